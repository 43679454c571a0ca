// Writing plan values and risk results back to Project Server: the mapping
// rules, the value forms, and whole runs against the loopback server with
// the server database's write views read back by Python's sqlite3 module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/projectserver/writeback/msps_server_database.h"
#include "exchange/projectserver/writeback/msps_update_model.h"
#include "exchange/projectserver/writeback/msps_update_run.h"
#include "exchange/projectserver/writeback/msps_values.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/exchange/projectserver/server_import_fixture.h"
#include "tests/support/program_output.h"

namespace quel {
namespace {

// The parser is strict about its section marks: "<START>" in capitals and "<start> " with a
// trailing space open nothing, so rows 1 and 2 are dropped. Rows 4 and 5 go too, with three and
// five parts instead of four, and row 6 stands outside both sections. Only row 3 is left for tasks
// and row 7 for the project.
TEST(MspsMappings, TheDataMapsTwoSectionsAndTheMappingTexts) {
  std::vector<MspsDefinition> tasks;
  std::vector<MspsDefinition> project;
  ParseMspsDataMap("<START>\n1|A|TEXT|no\n<start> \n2|A|TEXT|no\n<start>\n3 |\tMSP_TEXT_FIELDS\t| TEXT|Text1\n"
                   "4|x|y\n5|a|b|c|d\n<end>\n6|B|NUM|out\n<start-project>\n7|MSP_NUMBER_FIELDS|NUM|P1\n<end-project>\n",
                   tasks, project);
  ASSERT_EQ(tasks.size(), 1u);
  // Tabs are stripped from the parts but spaces are kept, so the field number stays "3 " and the
  // kind " TEXT".
  EXPECT_EQ(tasks[0].fieldNumber, "3 ");
  EXPECT_EQ(tasks[0].tablePrefix, "MSP_TEXT_FIELDS");
  EXPECT_EQ(tasks[0].kind, " TEXT");
  ASSERT_EQ(project.size(), 1u);
  EXPECT_EQ(project[0].name, "P1");
  EXPECT_TRUE(MspsMappingItems("0").empty());
  // A mapping text is a count, then items divided by "#". Each item holds a field, a "|" and the
  // position of a definition in the data map. Spaces inside an item belong to it and must survive.
  EXPECT_EQ(MspsMappingItems("2#^^   2^^|0#a|1"), (std::vector<std::string>{"^^   2^^|0", "a|1"}));
  EXPECT_EQ(MspsMappingItems("5#only|1"), (std::vector<std::string>{"only|1"})) << "a count past the items";
  EXPECT_EQ(MspsMappingsText({}), "0");
  EXPECT_EQ(MspsMappingsText({"x|1", "y|2"}), "2#x|1#y|2");
}

TEST(MspsValues, DurationsInTenthsOfAMinuteAndTheLoggedStatement) {
  // The third argument is the number of plan units in a calendar day. With 1 the unit is a day: 2
  // x 480 minutes x 10 = 9600. With 24 it is an hour: 16 x 60 x 10 = 9600, where a plain division
  // by 24 would give 3200. With 96 it is a quarter of an hour: 4 x 15 x 10 = 600.
  EXPECT_EQ(MspsDurationTenths(2, 480, 1), 9600);
  EXPECT_EQ(MspsDurationTenths(16, 480, 24), 9600);
  EXPECT_EQ(MspsDurationTenths(4, 480, 96), 600);
  const MspsDefinition duration{"188743783", "MSP_DURATION_FIELDS", "DUR", "Duration1"};
  // The arguments 7 and 12 land in PROJ_ID and DUR_REF_UID. The 7 of DUR_FMT is a constant that
  // only happens to equal this project number; the run for project 1 below finds it too.
  EXPECT_EQ(MspsServerDatabase::DurationFormatText(duration, 7, 12),
            "Update MSP_DURATION_FIELDS_PROJ_WRITEVIEW Set DUR_FMT = 7 where PROJ_ID = 7 and DUR_CATEGORY = 0 and "
            "DUR_REF_UID = 12 and DUR_FIELD_ID = 188743783");
  // Table prefix and field number become part of the statement text, as the update above shows, so
  // a prefix that is more than a name or a number that is more than digits is refused.
  EXPECT_TRUE(IsUsableMspsDefinition(duration));
  EXPECT_FALSE(IsUsableMspsDefinition({"1", "MSP_TEXT_FIELDS; drop table x", "TEXT", "bad"}));
  EXPECT_FALSE(IsUsableMspsDefinition({"1 or 1=1", "MSP_TEXT_FIELDS", "TEXT", "bad"}));
}

// Fixture for whole runs. A test imports a plan, loads a model over it, adds mappings and calls
// Run, then looks at three places: the broker's requests through Accesses, the stored rows through
// Rows, and the log through Details. The requests are kept from the import onwards, so a test
// notes their number before the run and compares only what follows.
class ServerWriteBack : public ServerImport {
 protected:
  // The plan checked out from the server, as File > Microsoft Project >
  // Open Server Project... leaves it.
  CBrenmoDoc& ImportCheckedOut() {
    // The answers must be scripted before Import, which asks for them.
    ScriptLogonAndChoice(kMspAccessCheckOut);
    EXPECT_EQ(Import(), 1);
    return Plan();
  }
  // Turns a definition's name into its position in the data map, which is what a mapping stores.
  // An unknown name records a failure and gives 0, so the test goes on with a valid-looking index
  // but cannot pass.
  static int Definition(const std::vector<MspsDefinition>& definitions, const std::string& name) {
    for (std::size_t d = 0; d < definitions.size(); ++d)
      if (definitions[d].name == name) return static_cast<int>(d);
    ADD_FAILURE() << "no definition " << name;
    return 0;
  }
  // The rows of a query of the server database, as Python's sqlite3 reads them.
  std::string Rows(const std::string& query) {
    // Python opens its own connection in another process, so it sees only what the run has
    // committed. The file and the query travel as arguments and need no quoting inside the script.
    // Columns are joined with "|" and each row ends in a newline; no rows give an empty string.
    return ProgramOutput("python3", {"-c",
                                     "import sqlite3, sys\n"
                                     "for row in sqlite3.connect(sys.argv[1]).execute(sys.argv[2]):\n"
                                     "  print('|'.join(str(v) for v in row))\n",
                                     Database().string(), query})
        .value_or("python3 failed");
  }
  // The broker's access requests in order: "A<mode>" and "C<mode>".
  std::vector<std::string> Accesses() const {
    std::vector<std::string> seen;
    for (const PdsTestRequest& request : server_.Requests()) {
      // Searching backwards from position 0 is a test for a prefix. The closing ">" keeps
      // "ProjectsAccess" from also matching "ProjectsAccessCompleted".
      const bool access = request.request.rfind("<Request><ProjectsAccess>", 0) == 0;
      const bool completed = request.request.rfind("<Request><ProjectsAccessCompleted>", 0) == 0;
      if (!access && !completed) continue;
      // The 6 is the length of "<Mode>". A completed request with <Mode>5</Mode> thus becomes
      // "C5".
      const std::size_t mode = request.request.find("<Mode>") + 6;
      seen.push_back((access ? "A" : "C") + request.request.substr(mode, request.request.find('<', mode) - mode));
    }
    return seen;
  }
  bool Run(MspsUpdateModel& model) { return UpdateProjectServer(model, log_, {&registry_, &sessions_}); }
  std::string Details() const { return log_.Details(); }

  MallorProgressLog log_;
};

// Covers the life of a value over two runs: inserted first, then changed, or deleted when the text
// has become empty.
TEST_F(ServerWriteBack, TaskValuesGoInOnceTheProjectIsCheckedOutForWriting) {
  // Rows needs python3, so the tests that read rows are skipped without it; those that look only
  // at requests, messages or mappings run anyway.
  if (!ProgramOutput("python3", {"-c", "import sqlite3"})) GTEST_SKIP() << "python3 is not installed";
  CBrenmoDoc& plan = ImportCheckedOut();
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  model.AddTaskMapping(task_field::kDescription, Definition(model.TaskDefinitions(), "Text1"));
  model.AddTaskMapping(task_field::kRemainingDuration, Definition(model.TaskDefinitions(), "Duration1"));
  const std::vector<std::string> before = Accesses();
  ASSERT_TRUE(Run(model)) << Details();
  const std::vector<std::string> all = Accesses();
  const std::vector<std::string> run(all.begin() + static_cast<long>(before.size()), all.end());
  // C5 hands back the plan's read check-out and A3 asks for one for writing. After the update C6
  // hands that back and A2 takes the read check-out again, so the plan ends as it began.
  EXPECT_EQ(run, (std::vector<std::string>{"C5", "A3", "C6", "A2"})) << "the read check-out given back and taken again";
  EXPECT_EQ(Rows("select TEXT_REF_UID, TEXT_FIELD_ID, TEXT_VALUE from MSP_TEXT_FIELDS_PROJ_WRITEVIEW "
                 "where TEXT_REF_UID in (2, 3) order by TEXT_REF_UID"),
            "2|188743731|Dig\n3|188743731|Pour\n");
  // Pour: 2 days of 480 minutes.
  EXPECT_EQ(Rows("select DUR_VALUE, DUR_FMT from MSP_DURATION_FIELDS_PROJ_WRITEVIEW where DUR_REF_UID = 3"), "9600|7\n");
  // All five flags are raised, although only a text and a duration were mapped here.
  EXPECT_EQ(Rows("select PROJ_EXT_EDITED_DATE, PROJ_EXT_EDITED_DUR, PROJ_EXT_EDITED_NUM, PROJ_EXT_EDITED_TEXT, "
                 "PROJ_EXT_EDITED from MSP_PROJECTS_PROJ_WRITEVIEW"),
            "1|1|1|1|1\n");
  EXPECT_NE(Details().find("Update complete"), std::string::npos);
  EXPECT_EQ(GetMspServerTaskMappings(plan), "0") << "the run alone stores nothing; Update Now and OK do";

  // A second run changes the value it wrote; an empty text deletes its row.
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (plan.GetTask(t)->Description == "Dig") plan.GetTask(t)->Description = "Dig deeper";
    else if (plan.GetTask(t)->Description == "Pour") plan.GetTask(t)->Description = "";
  // The tables have a unique key over project, category, task and field, so a second insert for
  // Dig would be refused: the run has to change the existing row. Pour's row must be gone, not
  // left with an empty value.
  ASSERT_TRUE(Run(model)) << Details();
  EXPECT_EQ(Rows("select TEXT_REF_UID, TEXT_VALUE from MSP_TEXT_FIELDS_PROJ_WRITEVIEW where TEXT_REF_UID in (2, 3)"),
            "2|Dig deeper\n");
}

TEST_F(ServerWriteBack, ATaskTheProjectDidNotGiveIsPassedOver) {
  if (!ProgramOutput("python3", {"-c", "import sqlite3"})) GTEST_SKIP() << "python3 is not installed";
  CBrenmoDoc& plan = ImportCheckedOut();
  // ExternalUnique ties a plan task to its row on the server. With -1 in every task nothing can be
  // matched, yet the run counts as a success.
  for (int t = 0; t < plan.GetTaskCount(); ++t) plan.GetTask(t)->ExternalUnique = -1;
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  model.AddTaskMapping(task_field::kDescription, Definition(model.TaskDefinitions(), "Text1"));
  ASSERT_TRUE(Run(model)) << Details();
  EXPECT_EQ(Rows("select count(*) from MSP_TEXT_FIELDS_PROJ_WRITEVIEW"), "0\n");
  EXPECT_EQ(Rows("select PROJ_EXT_EDITED from MSP_PROJECTS_PROJ_WRITEVIEW"), "1\n") << "the flags still";
}

TEST_F(ServerWriteBack, NothingToUpdateWithoutATaskMapping) {
  CBrenmoDoc& plan = ImportCheckedOut();
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  // A project mapping alone is not enough: without a task mapping the run ends before it sends the
  // server anything.
  model.AddProjectMapping(27, 0);
  // Counts requests of every sort, not just the access requests, so a logon or a query would show
  // as well.
  const std::size_t before = server_.Requests().size();
  EXPECT_FALSE(Run(model));
  ASSERT_FALSE(prompt_->messages.empty());
  EXPECT_EQ(prompt_->messages.back(), "There is nothing to update.");
  EXPECT_EQ(server_.Requests().size(), before);
}

TEST_F(ServerWriteBack, AGoneDatabaseFailsAndStillChecksTheProjectIn) {
  CBrenmoDoc& plan = ImportCheckedOut();
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  model.AddTaskMapping(task_field::kDescription, 0);
  // The database goes only after the model is loaded and the server itself still answers, so the
  // check-out succeeds and the failure comes at opening the database. The four access requests
  // must then be the same as in a successful run.
  std::filesystem::remove(Database());
  const std::size_t before = Accesses().size();
  EXPECT_FALSE(Run(model));
  const std::vector<std::string> all = Accesses();
  const std::vector<std::string> run(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(run, (std::vector<std::string>{"C5", "A3", "C6", "A2"}));
  EXPECT_NE(Details().find("Could not open project..." + server_.ServerUrl()), std::string::npos) << Details();
  EXPECT_NE(Details().find("Update Failed"), std::string::npos);
}

// The read-only import leaves the plan with no check-out and no broker, so the run has to log on
// by itself. That is why the logon dialog's answer is scripted a second time, after the import.
TEST_F(ServerWriteBack, APlanWithoutBrokerLogsOnAndChecksOutForWriting) {
  if (!ProgramOutput("python3", {"-c", "import sqlite3"})) GTEST_SKIP() << "python3 is not installed";
  ScriptLogonAndChoice(kMspAccessReadOnly);
  ASSERT_EQ(Import(), 1);
  CBrenmoDoc& plan = Plan();
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  model.AddTaskMapping(task_field::kDescription, Definition(model.TaskDefinitions(), "Text1"));
  prompt_->Script(kMspServerLogonDialogId, Answer(kChoicePromptOk, {}, {false, false}, {server_.ServerUrl(), "ann", "pw"}));
  const std::size_t before = Accesses().size();
  ASSERT_TRUE(Run(model)) << Details();
  const std::vector<std::string> all = Accesses();
  const std::vector<std::string> run(all.begin() + static_cast<long>(before), all.end());
  // There was no read check-out to hand back, so C5 and A2 do not appear.
  EXPECT_EQ(run, (std::vector<std::string>{"A3", "C6"}));
  // One row for each task, which also means that no description in the imported plan is empty,
  // since empty texts have no row.
  EXPECT_EQ(Rows("select count(*) from MSP_TEXT_FIELDS_PROJ_WRITEVIEW"), std::to_string(plan.GetTaskCount()) + "\n");
  // Results of no analysis: the project level is left, the run ends normally.
  model.AddProjectMapping(27, 0);
  // Task values are written even though the project level has no results to draw on; the problem
  // is only logged and Run still returns true.
  ASSERT_TRUE(Run(model)) << Details();
  EXPECT_NE(Details().find("There is a problem with the rsk file - the project level cannot be updated"),
            std::string::npos);
}

// Follows one model through adding, removing, loading, saving and storing. The steps build on each
// other, so the counts expected later depend on the order here.
TEST_F(ServerWriteBack, TheMappingsDialogsRulesAndWhereTheyAreKept) {
  CBrenmoDoc& plan = ImportCheckedOut();
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  EXPECT_TRUE(model.TaskItems().empty()) << "the plan's \"0\"";
  model.AddTaskMapping(task_field::kDescription, 0);
  model.AddTaskMapping(task_field::kDescription, 0);
  // Duplicates are allowed; the list does not merge them.
  ASSERT_EQ(model.TaskItems().size(), 2u) << "the same pair twice";
  // The line's first tab must be the one directly before the arrow, so the field's name itself
  // holds no tab.
  EXPECT_EQ(model.TaskLines()[0].find("\t->            "), model.TaskLines()[0].find('\t'));
  // The return value is the row to select next, not a sign of success: removing row 1 of two gives
  // -1 even though row 0 is still there.
  EXPECT_EQ(model.RemoveTaskMapping(1), -1) << "the last row removed: none selected";
  EXPECT_EQ(model.RemoveTaskMapping(0), -1);
  model.AddTaskMapping(task_field::kDescription, 1);
  model.AddProjectMapping(27, 0);
  // Position 9999 lies past the end of the data map, so the item is not added but noted in
  // Skipped, and the one valid mapping stays.
  model.AddTaskMappingItem("^^   2^^|9999");
  EXPECT_EQ(model.TaskItems().size(), 1u) << "a definition outside the data map";
  EXPECT_EQ(model.Skipped().size(), 1u);
  // A mapping file of one line empties the project mappings.
  const std::filesystem::path file = test_.Files() / "one.mfMSPServer";
  std::ofstream(file) << "1#^^   2^^|0\n";
  // Loading replaces both lists instead of adding to them. The mapping to definition 1 gives way
  // to the file's 0, and since the file has no second line the project mapping added above is
  // dropped.
  ASSERT_TRUE(model.LoadMappingFile(file));
  EXPECT_EQ(model.TaskItems(), (std::vector<std::string>{"^^   2^^|0"}));
  EXPECT_TRUE(model.ProjectItems().empty());
  // A file that cannot be read must leave the current mappings alone.
  EXPECT_FALSE(model.LoadMappingFile(test_.Files() / "missing.mfMSPServer"));
  EXPECT_EQ(model.TaskItems().size(), 1u) << "unchanged";
  const std::filesystem::path saved = test_.Files() / "two.mfMSPServer";
  ASSERT_TRUE(model.SaveMappingFile(saved));
  // The task mappings stand on the first line and the project mappings on the second, with no
  // newline at the end. An empty list is written as "0".
  EXPECT_EQ(ReadImportTestFile(saved), "1#^^   2^^|0\n0");
  // OK with the box clear: only the plan.
  model.StoreMappings(false);
  EXPECT_EQ(GetMspServerTaskMappings(plan), "1#^^   2^^|0");
  EXPECT_EQ(test_.GetProfile().GetProfileString(kMspServerSection, "MappingsTasks", "none"), "none");
  model.StoreMappings(true);
  // The empty project list is stored as "0", which differs from the "none" returned when the key
  // was never written.
  EXPECT_EQ(test_.GetProfile().GetProfileString(kMspServerSection, "MappingsProj", "none"), "0");
  // Without the data map nothing is loaded, and OK keeps the plan's texts.
  std::filesystem::remove(test_.Context().m_strProgramFolder / kMspServerDataMapFileName);
  MspsUpdateModel lost(plan);
  EXPECT_FALSE(lost.Load());
  // A model that failed to load has empty lists. Storing them would overwrite the plan's mappings
  // with "0", so the call must leave the plan untouched.
  lost.StoreMappings(true);
  EXPECT_EQ(GetMspServerTaskMappings(plan), "1#^^   2^^|0");
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// Adds risk results to the fixture, since project mappings draw their values from an analysis.
// AnalysedPlan returns a reference, so it can only use EXPECT checks; a failed analysis is
// recorded and the test continues with the plan as it is.
class ServerProjectValues : public ServerWriteBack {
 protected:
  // The checked-out plan after a real risk analysis of 200 iterations.
  CBrenmoDoc& AnalysedPlan() {
    // The analysis comes last: the plan is saved, given its path, its risks and its iteration
    // count first.
    CBrenmoDoc& plan = ImportCheckedOut();
    EXPECT_TRUE(plan.OnSaveDocument(test_.Files() / "Oracle.plan"));
    plan.SetPathName(test_.Files() / "Oracle.plan", false);
    test_.GetProfile().WriteProfileInt("risk", "Threads", 1);
    // A duration risk on every normal task, so the finish has a spread.
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->RemainingDuration > 0 && plan.GetTask(t)->TaskType == kTaskNormal)
        AddDurationRisk(plan, t, kRiskTypeUniform, 1, 2, 4);
    plan.Settings().risk.m_nRiskIterations = 200;
    EXPECT_TRUE(plan.RunRiskAnalysis(&plan.Settings().risk.m_nRiskIterations, false, false))
        << test_.Context().m_strLastError << (prompt_->messages.empty() ? "" : prompt_->messages.back());
    plan.SetRiskRunning(false);
    return plan;
  }
};

// The mappings are added with cost before finish date, but the log must show the finish date
// first: the run follows its own order of measures, not that of the list.
TEST_F(ServerProjectValues, EachMeasureIsSelectedOnceAndWrittenInItsOrder) {
  if (!ProgramOutput("python3", {"-c", "import sqlite3"})) GTEST_SKIP() << "python3 is not installed";
  CBrenmoDoc& plan = AnalysedPlan();
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  model.AddTaskMapping(task_field::kDescription, Definition(model.TaskDefinitions(), "Text1"));
  // The mean cost first in the list, P10 of the finish date after it.
  model.AddProjectMapping(307, Definition(model.ProjectDefinitions(), "Project Text1"));
  model.AddProjectMapping(27, Definition(model.ProjectDefinitions(), "Project Date1"));
  ASSERT_TRUE(Run(model)) << Details();
  const std::string details = Details();
  const std::size_t finish = details.find("Updating Plan Finish Date (010%) -> Project Date1");
  const std::size_t cost = details.find("Updating Plan Cost Mean -> Project Text1");
  // Both positions are checked before they are compared. npos is the largest value there is, so a
  // cost line that was never logged would otherwise satisfy the comparison.
  ASSERT_NE(finish, std::string::npos) << details;
  ASSERT_NE(cost, std::string::npos) << details;
  EXPECT_LT(finish, cost) << "the finish date's distribution first";
  // The values come from a simulation, so the test asks only that they exist, not what they are.
  EXPECT_NE(Rows("select DATE_VALUE from MSP_DATE_FIELDS_PROJ_WRITEVIEW where DATE_REF_UID = 0"), "")
      << "the summary row's date";
  // Project Text1 has the same field number as the tasks' Text1. Only the reference 0 marks the
  // row as the summary row's.
  EXPECT_NE(Rows("select TEXT_VALUE from MSP_TEXT_FIELDS_PROJ_WRITEVIEW where TEXT_REF_UID = 0 and "
                 "TEXT_FIELD_ID = 188743731"),
            "");
}

TEST_F(ServerProjectValues, NoToStaleResultsStopsTheRunAndKeepsNothing) {
  if (!ProgramOutput("python3", {"-c", "import sqlite3"})) GTEST_SKIP() << "python3 is not installed";
  CBrenmoDoc& plan = AnalysedPlan();
  // Changing a duration after the analysis and scheduling again makes the stored results out of
  // date, which is what brings up the question.
  plan.GetTask(plan.GetTaskCount() - 1)->RemainingDuration += 3;
  plan.RunTimeAnalysis(1, 1);
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  model.AddTaskMapping(task_field::kDescription, Definition(model.TaskDefinitions(), "Text1"));
  model.AddProjectMapping(27, Definition(model.ProjectDefinitions(), "Project Date1"));
  EXPECT_FALSE(Run(model)) << "the question's default is No";
  ASSERT_FALSE(prompt_->messages.empty());
  EXPECT_EQ(prompt_->messages.back().rfind("The plan has changed since the risk analysis was run.", 0), 0u);
  // The Text1 mapping would have filled this table, so a count of 0 shows that task values are not
  // kept when the project level stops the run.
  EXPECT_EQ(Rows("select count(*) from MSP_TEXT_FIELDS_PROJ_WRITEVIEW"), "0\n") << "rolled back";
  const std::vector<std::string> all = Accesses();
  // Only the last request is compared: even a run that was broken off must end with the plan
  // holding its read check-out.
  EXPECT_EQ(all.back(), "A2") << "checked in, and the plan's read check-out taken back";
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(ServerWriteBack, WithoutTheProjectsRowADayHas480MinutesAndARefusedStatementIsLogged) {
  if (!ProgramOutput("python3", {"-c", "import sqlite3"})) GTEST_SKIP() << "python3 is not installed";
  CBrenmoDoc& plan = ImportCheckedOut();
  // The minutes are set to 600 before the row is deleted, so the two sources can be told apart: 2
  // days would give 12000 with 600 and give 9600 with the default of 480. Dropping the text table
  // makes each text insert fail.
  ASSERT_TRUE(RunPdsTestStatements(Database(), "UPDATE MSP_PROJECTS_PROJ_WRITEVIEW SET PROJ_OPT_MINUTES_PER_DAY = 600;"
                                               "DELETE FROM MSP_PROJECTS_PROJ_WRITEVIEW;"
                                               "DROP TABLE MSP_TEXT_FIELDS_PROJ_WRITEVIEW;"));
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  model.AddTaskMapping(task_field::kRemainingDuration, Definition(model.TaskDefinitions(), "Duration1"));
  model.AddTaskMapping(task_field::kDescription, Definition(model.TaskDefinitions(), "Text1"));
  // A refused statement does not end the run: the durations are still written and the result is
  // true.
  ASSERT_TRUE(Run(model)) << Details();
  EXPECT_EQ(Rows("select DUR_VALUE from MSP_DURATION_FIELDS_PROJ_WRITEVIEW where DUR_REF_UID = 3"), "9600\n");
  // Each refused insert: the statement with its value, then the database's reason.
  const std::string details = Details();
  EXPECT_NE(details.find("Error: Insert into MSP_TEXT_FIELDS_PROJ_WRITEVIEW (PROJ_ID, TEXT_CATEGORY, TEXT_REF_UID, "
                         "TEXT_FIELD_ID, TEXT_VALUE) values (1, 0, 2, 188743731, 'Dig')\r\nError: no such table"),
            std::string::npos)
      << details;
  EXPECT_NE(details.find("Update complete"), std::string::npos);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(ServerWriteBack, ARefusedWriteCheckOutGivesThePlanItsReadCheckOutBack) {
  CBrenmoDoc& plan = ImportCheckedOut();
  MspsUpdateModel model(plan);
  ASSERT_TRUE(model.Load());
  model.AddTaskMapping(task_field::kDescription, 0);
  // The server now answers access requests with status 1007, so the check-out for writing is
  // refused after the read check-out has already been handed back.
  server_.SetReply("ProjectsAccess", "<Reply><HRESULT>0</HRESULT><STATUS>1007</STATUS></Reply>");
  const std::size_t before = Accesses().size();
  EXPECT_FALSE(Run(model));
  const std::vector<std::string> all = Accesses();
  // There is no C6, as nothing was checked out for writing. Accesses lists requests and not
  // replies, so A2 shows that the read check-out was asked for again.
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
            (std::vector<std::string>{"C5", "A3", "A2"}));
  ASSERT_FALSE(prompt_->messages.empty());
  EXPECT_EQ(prompt_->messages.back(), "Server error: 1007");
  EXPECT_NE(Details().find("Update Failed"), std::string::npos);
}

}  // namespace
}  // namespace quel
