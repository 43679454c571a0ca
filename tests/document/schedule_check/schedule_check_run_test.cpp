// A whole schedule check run on a saved plan: the report written by the
// shipped style sheet and shown through the shell, the plan data, the check
// user fields and bookmarks, the questions before and after, and Cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "document/brenmo_doc.h"
#include "document/commands/document_update_rules.h"
#include "document/files/native/native_file_header.h"
#include "document/schedule_check/schedule_check.h"
#include "document/schedule_check/schedule_check_start.h"
#include "model/fields/task_fields.h"
#include "model/plan_texts.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/document/recording_plan_views.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Returns the whole file as text. A file that cannot be opened gives an empty string, so a search
// in it fails the test's check without throwing.
std::string ReadRunFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Cancels at its first sight of the run.
class CancellingView final : public IScheduleCheckProgressView {
 public:
  // Cancelling inside the call stops the run while it is under way. The counters let a test check
  // that the view was shown once and also closed.
  void ShowProgress(ScheduleCheckProgress& progress) override {
    ++shown;
    progress.Cancel();
  }
  void CloseProgress() override { ++closed; }
  int shown = 0;
  int closed = 0;
};

class ScheduleCheckRun : public ::testing::Test {
 protected:
  // Gives the run what it needs from outside: a shell that records what would be opened, the
  // shipped style sheet and rationale in a temporary program folder, and a path for the plan,
  // without which a run is refused.
  ScheduleCheckRun() {
    test.Context().SetShell(shell);
    test.Context().m_strProgramFolder = programFolder.path();
    std::filesystem::create_directories(programFolder.path() / "Others");
    for (const char* file : {kScheduleCheckStyleSheet, kScheduleRationaleFile})
      std::filesystem::copy_file(SourceTreePath(std::string("resources/Others/") + file),
                                 programFolder.path() / "Others" / file);
    plan->SetPathName(plans.path() / "Works.plan", false);
  }

  // Returns the index of the new task, which is the last one. EXPECT is used because ASSERT cannot
  // stand in a function that returns a value.
  int Add(const std::string& id, int type = kTaskNormal) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = id + " work";
    task.TaskType = type;
    task.RemainingDuration = 5;
    EXPECT_TRUE(plan->AppendTask(task, false));
    return plan->GetTaskCount() - 1;
  }
  void Option(const char* key, int value) { test.GetProfile().WriteProfileInt(kScheduleCheckSection, key, value); }
  // A linked chain A-B-C with a long lag on A and a lead on B.
  void Chain() {
    const int a = Add("A");
    const int b = Add("B");
    const int c = Add("C");
    ASSERT_TRUE(plan->AddLink(a, b, 4, kLinkFinishToStart, false));
    ASSERT_TRUE(plan->AddLink(b, c, -2, kLinkFinishToStart, false));
    // Switches off the checks this chain would otherwise set off, which leaves the -2 lead from B
    // to C as the finding the tests look for. A test that wants one of these checks must turn it
    // on after calling Chain().
    for (const char* key : {"ChkOpenEnded", "ChkLagsLonger", "ChkPosLags", "ChkLagsBetween"}) Option(key, 0);
  }
  std::string Data(const std::string& name) { return std::string(PlanDataIfPresent(*plan, name)); }
  // Worked out from the plan's present path on each call, so it follows a test that replaces the
  // plan.
  std::filesystem::path Report() const { return plan->GetPathName().string() + kScheduleCheckReportSuffix; }

  TempDir runtime;
  // Must come after the folder it points to and before the context and the plan, since members are
  // built in the order they are declared.
  ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
  TempDir programFolder;
  TempDir plans;
  DocumentTestContext test;
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
  // Made from the context and so declared last; it is destroyed first, while the context and the
  // folders still exist.
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(ScheduleCheckRun, AnUnsavedPlanIsRefused) {
  // An empty path is what makes the plan count as unsaved.
  plan->SetPathName({}, false);
  Add("A");
  // Taken before the run to show that a refused run adds no check fields to the plan.
  const int fields = plan->GetTaskFields().GetCount();
  OnRunScheduleCheck(*plan, {});
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, "Please save the plan before running the schedule check.");
  EXPECT_TRUE(shell->opened.empty());
  EXPECT_EQ(plan->GetTaskFields().GetCount(), fields);
}

TEST_F(ScheduleCheckRun, ARunWritesTheReportMarksTheTasksAndRecordsThePlanData) {
  Chain();
  OnRunScheduleCheck(*plan, {});
  ASSERT_EQ(shell->opened.size(), 1u);
  EXPECT_EQ(shell->opened[0].target, Report());
  EXPECT_EQ(Data("Schedule Check"), Report().string());
  // B's lead is a negative lag (reported on B); the start A lacks no
  // predecessor check here, so B alone is marked.
  EXPECT_EQ(Data("BookmarkTasks"), "B;");
  EXPECT_FALSE(plan->GetTask(0)->Bookmark);
  EXPECT_TRUE(plan->GetTask(1)->Bookmark);
  const std::string page = ReadRunFile(Report());
  EXPECT_NE(page.find("Negative lags"), std::string::npos);
  EXPECT_NE(page.find("B work"), std::string::npos) << page;
  // The eleven fields were made in table order.
  int previous = -1;
  for (const std::string& name : CScheduleCheck::CheckFieldNames()) {
    int id = -1;
    ASSERT_TRUE(plan->GetTaskFields().FindUserFieldByName(id, name)) << name;
    EXPECT_GT(id, previous) << name;
    previous = id;
  }
  // The note on B names the task at the other end of the link, the link type and the lag,
  // formatted by the plan itself so the test does not depend on the duration format.
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*plan->GetTask(1), "Negative Lags"),
            "(ID)C (Link)FS[" + plan->FormatDuration(-2, false) + "]");
}

TEST_F(ScheduleCheckRun, ALaterRunClearsTheBookmarksAndFieldsOfTheLastOne) {
  Chain();
  OnRunScheduleCheck(*plan, {});
  // Without this the second run would find the old report and ask whether to reload it.
  std::filesystem::remove(Report());
  // The lead is gone: nothing is found any more.
  CTask& b = *plan->GetTask(1);
  // A task's links lie in one block starting at FirstLink, predecessors first. B has one
  // predecessor, so FirstLink + 1 is its link to C, the one with the lead.
  plan->GetLink(b.FirstLink + b.PredecessorCount)->Lag = 0;
  OnRunScheduleCheck(*plan, {});
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_FALSE(plan->GetTask(1)->Bookmark);
  EXPECT_EQ(Data("BookmarkTasks"), "");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*plan->GetTask(1), "Negative Lags"), "");
}

TEST_F(ScheduleCheckRun, AnExistingReportIsOfferedFirst) {
  Chain();
  OnRunScheduleCheck(*plan, {});
  ASSERT_EQ(shell->opened.size(), 1u);
  // An unchanged time after answering Yes shows that the old file was opened again and not
  // rewritten.
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(Report());
  test.Prompt().Script(PromptResult::Yes);
  OnRunScheduleCheck(*plan, {});
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text,
            "A previous schedule check report has been created.  Would you like to reload this?");
  EXPECT_EQ(shell->opened.size(), 2u);
  EXPECT_EQ(std::filesystem::last_write_time(Report()), written);
  // No starts a fresh run, which opens its report as the third entry.
  test.Prompt().Script(PromptResult::No);
  OnRunScheduleCheck(*plan, {});
  EXPECT_EQ(test.Prompt().Shown().size(), 2u);
  EXPECT_EQ(shell->opened.size(), 3u);
}

TEST_F(ScheduleCheckRun, CancelLeavesNoReportAndTheLastReportEntryAlone) {
  Chain();
  // An entry from before, so that a cancelled run that overwrote or cleared it would be noticed.
  plan->GetPlanTexts().SetPlanData("Schedule Check", "earlier.html");
  auto view = std::make_shared<CancellingView>();
  ScheduleCheckHost host;
  host.progressView = view;
  // False reports the cancel; compare the failed transformation in the next test, which returns
  // true.
  EXPECT_FALSE(RunScheduleCheck(*plan, host));
  EXPECT_EQ(view->shown, 1);
  EXPECT_EQ(view->closed, 1);
  EXPECT_TRUE(shell->opened.empty());
  EXPECT_FALSE(std::filesystem::exists(Report()));
  EXPECT_EQ(Data("Schedule Check"), "earlier.html");
  ScheduleCheckProgress progress;
  progress.Cancel();
  // A cancel is not used up by the first call that sees it: each later call reports it again, so
  // nested loops can all stop.
  for (int call = 0; call < 3; ++call) EXPECT_EQ(PumpScheduleCheckMessages(test.Context(), progress, 1), 1);
}

TEST_F(ScheduleCheckRun, AMissingStyleSheetShowsTheTransformationProblem) {
  Chain();
  std::filesystem::remove(programFolder.path() / "Others" / kScheduleCheckStyleSheet);
  plan->GetPlanTexts().SetPlanData("Schedule Check", "earlier.html");
  // The checking itself was completed, so the result is true, but without a page the last report
  // entry stays and nothing is opened.
  EXPECT_TRUE(RunScheduleCheck(*plan, {}));
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, "There was a problem with the xml transformation.");
  EXPECT_EQ(Data("Schedule Check"), "earlier.html");
  EXPECT_TRUE(shell->opened.empty());
}

TEST_F(ScheduleCheckRun, ManyWarningsAskWhetherToSwitchInteractionOff) {
  // The two sides of the limit: 999 tasks pass quietly and 1000 bring up the question. The tasks
  // have no links and differ only in ID and description, so the warnings grow with their number.
  for (const int tasks : {999, 1000}) {
    SCOPED_TRACE(tasks);
    plan = test.MakeNewPlan();
    // A separate file name for each round keeps an earlier report from raising its own question
    // and upsetting the count.
    plan->SetPathName(plans.path() / ("Many" + std::to_string(tasks) + ".plan"), false);
    for (int t = 0; t < tasks; ++t) Add("T" + std::to_string(t));
    Option("ChkLackingPred", 0);
    // The list of prompts keeps growing over both rounds, so only the difference counts.
    const std::size_t asked = test.Prompt().Shown().size();
    EXPECT_TRUE(RunScheduleCheck(*plan, {}));
    EXPECT_EQ(test.Prompt().Shown().size(), asked + (tasks == 1000 ? 1 : 0));
    if (tasks == 1000) {
      // With a start position of 0, rfind matches at the beginning or not at all, so this tests
      // how the text starts.
      EXPECT_EQ(test.Prompt().Shown().back().text.rfind("There are a large number of warnings", 0), 0u);
    }
  }
}

TEST_F(ScheduleCheckRun, RationaleTextsFollowTheDialogsNumbersAndTheUserCopyWins) {
  Chain();
  TempDir appData;
  ScheduleCheckHost host;
  host.appDataFolder = appData.path();
  {
    CScheduleCheck check(plan.get(), host);
    const std::vector<xslParameterStruct> parameters = check.AddStyleSheetParameters();
    // Two switches followed by ten rationale texts. Check number n sits at index n + 1, so check 4
    // is at 5 and check 8 at 9.
    ASSERT_EQ(parameters.size(), 12u);
    EXPECT_EQ(parameters[0].name, "m_bSummaryOnly");
    EXPECT_EQ(parameters[0].value, "false");
    EXPECT_EQ(parameters[1].name, "m_bAddRationale");
    // Rationale 4 is "Lags longer than", 8 the positive FS lags.
    EXPECT_EQ(parameters[5].name, "LINKLAGS_COL");
    EXPECT_EQ(parameters[5].value, check.GetRationaleText(4));
    EXPECT_EQ(parameters[9].name, "POSLAG_COL");
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next check reads it.
  std::ofstream(appData.path() / kScheduleRationaleFile)
      << "<Rationale><Checks><Check name='4'>Typed under lags longer</Check></Checks></Rationale>";
  {
    CScheduleCheck check(plan.get(), host);
    const std::vector<xslParameterStruct> parameters = check.AddStyleSheetParameters();
    ASSERT_EQ(parameters.size(), 12u);
    EXPECT_EQ(parameters[5].value, "Typed under lags longer");
    // The user copy replaces the shipped file as a whole: check 1 is not in it and comes out
    // empty, with no fallback to the default text.
    EXPECT_EQ(parameters[2].value, "");
  }
  std::ofstream(appData.path() / kScheduleRationaleFile) << "not xml at all";
  {
    CScheduleCheck check(plan.get(), host);
    // A user copy that cannot be read does not bring the shipped texts back; just one parameter is
    // left.
    EXPECT_EQ(check.AddStyleSheetParameters().size(), 1u);
  }
  // With the rationale switched off, the list shrinks to its first parameter even though the
  // shipped file exists.
  Option("IncludeRationale", 0);
  Option("FullReport", 1);
  CScheduleCheck check(plan.get(), host);
  const std::vector<xslParameterStruct> parameters = check.AddStyleSheetParameters();
  ASSERT_EQ(parameters.size(), 1u);
  EXPECT_EQ(parameters[0].value, "true");
}

TEST_F(ScheduleCheckRun, TextUnderLagsLongerAppearsInTheLagsLongerSection) {
  Chain();
  // Chain() has just switched this check off, so the order of these two lines matters.
  Option("ChkLagsLonger", 1);
  TempDir appData;
  std::ofstream(appData.path() / kScheduleRationaleFile)
      << "<Rationale><Checks><Check name='4'>LONG-LAG-WHY</Check><Check name='8'>POS-LAG-WHY</Check>"
         "</Checks></Rationale>";
  ScheduleCheckHost host;
  host.appDataFolder = appData.path();
  ASSERT_TRUE(RunScheduleCheck(*plan, host));
  const std::string page = ReadRunFile(Report());
  // A section runs from its heading to the next one. The text of check 4 must lie between the two,
  // which catches a text placed under a neighbouring heading.
  const std::size_t section = page.find("<h3>Lags longer than");
  ASSERT_NE(section, std::string::npos) << page;
  const std::size_t why = page.find("LONG-LAG-WHY");
  ASSERT_NE(why, std::string::npos);
  EXPECT_LT(section, why);
  // If this were the last section, find would give npos, the largest value, and the comparison
  // would still hold.
  EXPECT_LT(why, page.find("<h3>", section + 1));
  EXPECT_GT(page.find("POS-LAG-WHY"), page.find("<h3>Positive lags"));
}

TEST_F(ScheduleCheckRun, TheSummaryCountsLogicLinksAndTotalCost) {
  Chain();
  const int parent = Add("P", kTaskSummary);
  (void)parent;
  // Takes the steps of a run by hand and in order, so the report tree can be read before any style
  // sheet is applied.
  CScheduleCheck check(plan.get());
  check.Prepare();
  ASSERT_TRUE(check.PreparePlan());
  ASSERT_TRUE(check.CheckPlan());
  check.WritePlanSummary();
  const CXmlNodeWrapper root = check.Report().GetRoot();
  EXPECT_EQ(root.FindNode("Plan/Links").GetText(), "2");
  // A, B and C plus the summary P. No task has an actual start, so all four also count as not
  // started.
  EXPECT_EQ(root.FindNode("TaskSummary/TaskTotal").GetText(), "4");
  EXPECT_EQ(root.FindNode("TaskSummary/Summary").GetText(), "1");
  EXPECT_EQ(root.FindNode("TaskSummary/NonStartTasks").GetText(), "4");
  // Compared through the check's own formatting, so the test does not depend on how costs are
  // written.
  EXPECT_EQ(root.FindNode("Plan/TotalCost").GetText(), check.FormatCostValue(0.0));
  EXPECT_EQ(root.GetChildAt(root.GetChildCount() - 1).GetBaseName(), "TaskSummary");
}

TEST_F(ScheduleCheckRun, TheCheckSheetIsLoadedOnlyWithoutATabOfItsName) {
  Chain();
  std::vector<std::filesystem::path> loaded;
  // The views write to a vector owned by the test, so sheets loaded through this plan and through
  // the later one add up in one place.
  plan->SetPlanViews(std::make_unique<RecordingPlanViews>(loaded, DocTypeSheet, 1));
  for (const bool hasTab : {false, true}) {
    ScheduleCheckHost host;
    host.hasSheetTab = [hasTab](const std::string& name) { return hasTab && name == "Schedule Check"; };
    // Keeps the second round from asking about the first round's report. In the first round there
    // is no file, and remove just returns false.
    std::filesystem::remove(Report());
    ASSERT_TRUE(RunScheduleCheck(*plan, host));
  }
  // Two runs but one load: the second host says that a tab named "Schedule Check" is already
  // there.
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], programFolder.path() / "Others" / "Schedule Check.sheet");
  // Without AddToPlan no sheet is loaded, and a finding still makes its field.
  Option("AddToPlan", 0);
  plan = test.MakeNewPlan();
  plan->SetPathName(plans.path() / "Fresh.plan", false);
  plan->SetPlanViews(std::make_unique<RecordingPlanViews>(loaded, DocTypeSheet, 1));
  Chain();
  ASSERT_TRUE(RunScheduleCheck(*plan, {}));
  EXPECT_EQ(loaded.size(), 1u);
  int id = -1;
  EXPECT_TRUE(plan->GetTaskFields().FindUserFieldByName(id, "Negative Lags"));
  // The finding's own field is made as it is needed, while the notes field is missing without
  // AddToPlan.
  EXPECT_FALSE(plan->GetTaskFields().FindUserFieldByName(id, "Schedule Check Notes"));
}

TEST_F(ScheduleCheckRun, AFilteredRunCountsItsTasksButTheProgressOfTheWholePlan) {
  Chain();
  // C has started but lies outside the view set below, so the two ways of counting give different
  // numbers.
  plan->GetTask(2)->ActualStart = 10;
  Option("AllTasks", 1);
  ScheduleCheckHost host;
  // Hands over index 1 alone, which is B.
  host.viewTasks = [] { return std::vector<int>{1}; };
  CScheduleCheck check(plan.get(), host);
  check.Prepare();
  ASSERT_TRUE(check.PreparePlan());
  ASSERT_TRUE(check.CheckPlan());
  check.WritePlanSummary();
  const CXmlNodeWrapper root = check.Report().GetRoot();
  // The total and the normal count cover the viewed task B. The progress figures below cover the
  // plan: C is in progress, and A and B have not started.
  EXPECT_EQ(root.FindNode("TaskSummary/TaskTotal").GetText(), "1");
  EXPECT_EQ(root.FindNode("TaskSummary/Normal").GetText(), "1");
  EXPECT_EQ(root.FindNode("TaskSummary/InprogressTasks").GetText(), "1");
  EXPECT_EQ(root.FindNode("TaskSummary/NonStartTasks").GetText(), "2");
  EXPECT_EQ(check.Progress().Range(), 4);
  EXPECT_EQ(check.Progress().TasksChecked(), 1);
}

}  // namespace
}  // namespace quel
