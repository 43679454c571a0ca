// The plan document's own commands: Save Scenario, the update dispatch and
// the import log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/commands/import_log_command.h"
#include "document/commands/plan_document_commands.h"
#include "document/editing/undo/undo_list.h"
#include "document/files/native/plan_file_parts.h"
#include "model/fields/task_field_ids.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Binary mode keeps each byte as the command wrote it, so the newline in "first\nsecond" compares
// exactly. A file that cannot be opened reads as an empty string, and the caller's comparison then
// fails on its text.
std::string ReadCommandTestFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two tasks with different values: A stays as the analysis left it, while B is changed by hand. A
// copy that took one task's values for both would therefore be noticed.
class SaveScenarioTest : public ::testing::Test {
 protected:
  SaveScenarioTest() {
    for (const char* id : {"A", "B"}) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.RemainingDuration = 4;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    // The analysis has to come before the hand-made changes to B, because it computes task starts
    // itself.
    plan->RunTimeAnalysis(0, 0);
    plan->GetTask(1)->Start += 3;
    plan->GetTask(1)->RemainingDuration = 2;
    // Cleared last, after the edits above, so that a set flag in a test comes from what the test
    // itself did.
    plan->SetModifiedFlag(false);
  }

  DocumentTestContext test;
  // Declared after the context because its initializer uses it; it is also destroyed first.
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(SaveScenarioTest, CopiesEveryTasksStartAndRemainingDurationAndMarksThePlanModified) {
  // Only the difference matters, so steps left by the fixture do no harm.
  const int undoSteps = plan->GetUndoHistory().GetUndoCount();
  OnSaveScenario(*plan);
  for (int t = 0; t < plan->GetTaskCount(); ++t) {
    const CTask& task = *plan->GetTask(t);
    EXPECT_EQ(task.SavedNudgeDate, task.Start) << t;
    EXPECT_EQ(task.SavedRemainingDuration, task.RemainingDuration) << t;
  }
  // The loop compares two fields of the same task, so it would also pass if the command had
  // changed the current duration. The fixed 2 rules that out.
  EXPECT_EQ(plan->GetTask(1)->SavedRemainingDuration, 2);
  // Otherwise the scenario is lost at close without a question.
  EXPECT_TRUE(plan->IsModified());
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), undoSteps);
}

// An ignored task's duration and nudge, kept aside in the same fields, are
// what it gets back when it is taken back into the plan.
TEST_F(SaveScenarioTest, AnIgnoredTaskKeepsWhatItKeptAside) {
  // Gives B a nudge to keep aside, so that the last checks compare with a date the test chose.
  plan->GetTask(1)->NudgeDate = plan->GetTask(1)->Start;
  const int nudge = plan->GetTask(1)->NudgeDate;
  // Ignoring the task sets its remaining duration to 0 and keeps the 2 in the saved fields. If
  // Save Scenario copied over them now, the 2 would become 0 and taking the task back would
  // restore nothing.
  plan->SetTaskField(1, task_field::kIgnoreTask, plan->GetTask(1), "Yes", false);
  ASSERT_EQ(plan->GetTask(1)->RemainingDuration, 0);
  OnSaveScenario(*plan);
  plan->SetTaskField(1, task_field::kIgnoreTask, plan->GetTask(1), "No", false);
  EXPECT_EQ(plan->GetTask(1)->RemainingDuration, 2);
  EXPECT_EQ(plan->GetTask(1)->NudgeDate, nudge);
  // The ignored task is passed over by itself: the other one still gets its start saved by the
  // same command.
  EXPECT_EQ(plan->GetTask(0)->SavedNudgeDate, plan->GetTask(0)->Start);
}

TEST_F(SaveScenarioTest, IsRefusedWhileARiskAnalysisRuns) {
  // The run keeps the values of the tasks it switches off in these fields.
  plan->GetTask(1)->SavedRemainingDuration = 9;
  // The 9 set above differs from B's current duration of 2, so a copy made despite the running
  // analysis would show.
  plan->SetRiskRunning(true);
  OnSaveScenario(*plan);
  plan->SetRiskRunning(false);
  EXPECT_EQ(plan->GetTask(1)->SavedRemainingDuration, 9);
  EXPECT_FALSE(plan->IsModified());
  // The refusal is told to the user in one message.
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
}

// One row per kind of source. An empty text or an id of -1 means the plan lacks that source, and
// expected is the name of the target that must open, empty for none.
struct DispatchCase {
  const char* name;
  const char* msProjectSource;
  int enterpriseId;
  const char* olderPlanner;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.name; }

class UpdateDispatchTest : public ::testing::TestWithParam<DispatchCase> {
 protected:
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_P(UpdateDispatchTest, OpensTheUpdateOfThePlansSource) {
  PlanFileValues& values = plan->GetFileCompanion().values;
  // The project id goes together with the source text: 3 when there is one, -1 when there is none.
  values.msProjectId = *GetParam().msProjectSource != '\0' ? 3 : -1;
  values.msProjectSource = GetParam().msProjectSource;
  values.vantryProjectId = GetParam().enterpriseId;
  values.olderPlannerSource = GetParam().olderPlanner;
  std::string opened;
  // Each target appends its name, so opening two would give a text such as "serverproject" and
  // fail. The name is captured by value, since the parameter ends when the outer lambda returns.
  const auto target = [&opened](const char* name) { return [&opened, name](CBrenmoDoc&) { opened += name; }; };
  OnFileUpdate(*plan, {target("server"), target("project"), target("enterprise"), target("older")});
  EXPECT_EQ(opened, GetParam().expected);
}

// The rows fix the precedence. With "/plans/a.mpp", 12 and "x" all present the project file wins;
// without it 12 wins over "x"; only then does the older planner get its turn. A web address as
// project source leads to the server instead of the file.
INSTANTIATE_TEST_SUITE_P(
    PlanDocumentCommands, UpdateDispatchTest,
    ::testing::Values(DispatchCase{"ServerBeatsEnterprise", "http://server/pwa", 12, "", "server"},
                      DispatchCase{"ProjectFile", "/plans/a.mpp", 12, "x", "project"},
                      DispatchCase{"Enterprise", "", 12, "x", "enterprise"},
                      DispatchCase{"OlderPlanner", "", -1, "x", "older"},
                      DispatchCase{"NoSourceDoesNothing", "", -1, "", ""}),
    [](const ::testing::TestParamInfo<DispatchCase>& param) { return std::string(param.param.name); });

// The import log in a program folder with its style sheet, the warnings in a
// private runtime folder, and a shell that records what it would open.
class ImportLogCommandTest : public ::testing::Test {
 protected:
  ImportLogCommandTest() {
    test.Context().SetShell(shell);
    test.Context().m_strProgramFolder = programFolder.path();
    // A copy, so that a test can overwrite the style sheet without touching the one in the source
    // tree.
    std::filesystem::copy_file(SourceTreePath("resources/ImportLog.xsl"), programFolder.path() / "ImportLog.xsl");
    plan->SetModifiedFlag(false);
  }

  // The folder comes before the variable that holds its path, and so outlives it.
  TempDir runtime;
  ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
  TempDir programFolder;
  DocumentTestContext test;
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

constexpr const char* kSampleImportLog =
    "<ImportLog Type=\"Varendel XER\" Title=\"Site\"><Tasks MaxItems=\"50000\" ItemsImported=\"2\">"
    "<Task ID=\"A1\" Descr=\"Dig\"><Issues><Issue ID=\"A1\" Descr=\"Dig\">Lag dropped</Issue></Issues></Task>"
    "</Tasks></ImportLog>";

// Both texts are set, and a single opened page shows that the XML log wins and the plain one is
// not opened as well.
TEST_F(ImportLogCommandTest, AnXmlLogIsShownAsItsPageEvenWithPlainWarnings) {
  plan->GetPlanTexts().SetPlanData("ImportWarnings", "plain warning");
  plan->GetPlanTexts().SetPlanData("XmlImportWarnings", kSampleImportLog);
  ShowImportWarnings(*plan);
  ASSERT_EQ(shell->opened.size(), 1u);
  EXPECT_EQ(shell->opened[0].target.filename(), "Import_Log.html");
  const std::string page = ReadCommandTestFile(shell->opened[0].target);
  EXPECT_NE(page.find("Lag dropped"), std::string::npos);
  EXPECT_NE(page.find("A1"), std::string::npos);
  EXPECT_TRUE(test.Prompt().Shown().empty());
}

TEST_F(ImportLogCommandTest, PlainWarningsOpenInTheUsersOwnTemporaryFolder) {
  plan->GetPlanTexts().SetPlanData("ImportWarnings", "first\nsecond");
  ShowImportWarnings(*plan);
  ASSERT_EQ(shell->opened.size(), 1u);
  const std::filesystem::path file = shell->opened[0].target;
  EXPECT_EQ(file.filename(), "ImportWarnings.txt");
  EXPECT_EQ(file.parent_path(), ImportWarningsFolder());
  // The warnings folder lies two levels below the runtime folder.
  EXPECT_EQ(file.parent_path().parent_path().parent_path(), runtime.path());
  EXPECT_EQ(ReadCommandTestFile(file), "first\nsecond");
  // The group and other bits must all be clear, so other accounts cannot read the log.
  const auto permissions = std::filesystem::status(file.parent_path()).permissions();
  EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
  // A second log replaces the first whole.
  plan->GetPlanTexts().SetPlanData("ImportWarnings", "third");
  ShowImportWarnings(*plan);
  // "third" is shorter than the first log, so a file overwritten without truncation would still
  // show its tail.
  EXPECT_EQ(ReadCommandTestFile(file), "third");
  // One entry means the second log reused the name and left no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(ImportLogCommandTest, ALogThatIsNotXmlShowsNothing) {
  // Two elements are left open, so the text does not parse. No plain warnings are set that could
  // be shown instead.
  plan->GetPlanTexts().SetPlanData("XmlImportWarnings", "<ImportLog><Tasks>");
  ShowImportWarnings(*plan);
  EXPECT_TRUE(shell->opened.empty());
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_FALSE(plan->IsModified());
}

TEST_F(ImportLogCommandTest, AFailedTransformationShowsItsMessageAndNoPage) {
  // The stream is a temporary that closes at the end of this statement, so the new sheet is
  // complete on disk before the command reads it. Its terminate="yes" makes the transformation
  // stop with an error.
  std::ofstream(programFolder.path() / "ImportLog.xsl", std::ios::trunc)
      << "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">no</xsl:message></xsl:template>"
         "</xsl:stylesheet>";
  plan->GetPlanTexts().SetPlanData("XmlImportWarnings", kSampleImportLog);
  ShowImportWarnings(*plan);
  EXPECT_TRUE(shell->opened.empty());
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
}

}  // namespace
}  // namespace quel
