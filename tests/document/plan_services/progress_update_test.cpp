// The automatic progress update on a real plan: which tasks a new data date
// overtakes, what OK does to a finished and to a half-done task, its
// refusals, the log and its file, and Set Data Date taking the update back
// as one undo step.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/data_date_undo.h"
#include "document/editing/undo/undo_list.h"
#include "document/levelling/plan_level_commands.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_services/data_date/progress_update.h"
#include "document/plan_services/data_date/set_data_date.h"
#include "document/plan_settings.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/comparable_plan_stream.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/support/recording_shell.h"

namespace quel {

namespace {

// A (2 days) lies wholly before the new date five working days on; B (10
// days, started) is half done there; C follows B and is not reached.
class ProgressUpdateTest : public PlanComponentsTest {
 protected:
  // Builds the three tasks, the link and the two crew assignments, then schedules them and derives
  // the new date. The resource is added first because the assignments refer to it by the index
  // that FindResourceById returns.
  ProgressUpdateTest() {
    context.Context().SetShell(shell);
    EXPECT_TRUE(document->AddResource("R1", "Crew", kLoadingNormal, 0.0, -1, false, true, false));
    a = AddTask("A", 2);
    Task(a).Description = "Survey";
    b = AddTask("B", 10);
    Task(b).Description = "Build";
    c = AddTask("C", 3);
    EXPECT_TRUE(document->AddLink(b, c, 0, kLinkFinishToStart, false));
    CAssignment crew;
    crew.Resource = document->FindResourceById("R1");
    crew.Amount = 8.0;
    crew.Remaining = 8.0;
    // Spread units are a total for the whole task: 8 units over A's two days, not 8 a day.
    crew.Loading = kLoadingSpread;
    EXPECT_TRUE(document->InsertAssignment(a, crew, 0));
    crew.Amount = 1.0;
    crew.Remaining = 10.0;
    // With normal loading the amount is a daily rate: 1 a day over B's 10 days gives the 10 units
    // remaining.
    crew.Loading = kLoadingNormal;
    EXPECT_TRUE(document->InsertAssignment(b, crew, 0));
    // The first analysis gives B its scheduled start, which is then copied as its actual start;
    // the second schedules the plan again with B in progress.
    document->RunTimeAnalysis(0, 0);
    Task(b).ActualStart = Task(b).Start;
    document->RunTimeAnalysis(0, 0);
    // Counts five days of working time on B's own calendar from its start, so exactly half of its
    // ten days lies before the date.
    newDate = document->AddWorkingSubUnits(Task(b), Task(b).Start, 5 * document->SubUnitsPerDay());
  }
  // Returns the texts in list order. The position is also the index SetTicked takes, so in the
  // plain fixture 0 is A and 1 is B.
  std::vector<std::string> Listed(const CProgressUpdate& update) {
    std::vector<std::string> texts;
    for (const CProgressUpdate::Item& item : update.GetItems()) texts.push_back(item.text);
    return texts;
  }
  void TickAll(CProgressUpdate& update) {
    for (std::size_t i = 0; i < update.GetItems().size(); ++i) update.SetTicked(i, true);
  }
  // Gives the live record of the task's first assignment, so writing to it changes the plan. Only
  // A and B have one; the task passed in must have an assignment.
  CAssignment& AssignmentOf(int task) { return *document->GetAssignment(Task(task).FirstAssignment); }
  // Collects the texts in the order shown, so comparing the whole list also proves that no further
  // message appeared.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : context.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }

  // Shared with the context, so the tests can read which files the code under test asked to open.
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
  int a = -1;
  int b = -1;
  int c = -1;
  int newDate = 0;
};

TEST_F(ProgressUpdateTest, ListsTheTasksTheDateOvertakesSortedByText) {
  // The third argument is the undo object that receives a record of each changed task; with null
  // the update runs without keeping any.
  CProgressUpdate update(*document, newDate, nullptr);
  EXPECT_EQ(Listed(update), (std::vector<std::string>{"   A - Survey", "   B - Build"}));
  for (const CProgressUpdate::Item& item : update.GetItems()) EXPECT_FALSE(item.ticked);
  // Strictly before: a date on A's start lists only the started task.
  EXPECT_EQ(Listed(CProgressUpdate(*document, Task(a).Start, nullptr)), std::vector<std::string>{"   B - Build"});
}

// The caption names what the next press will do, so once everything is ticked it reads "Unselect
// All".
TEST_F(ProgressUpdateTest, SelectAllTicksThenUnticksAndNamesItsNextStep) {
  CProgressUpdate update(*document, newDate, nullptr);
  EXPECT_EQ(update.GetSelectAllCaption(), "Select All");
  EXPECT_EQ(update.ToggleSelectAll(), "Unselect All");
  for (const CProgressUpdate::Item& item : update.GetItems()) EXPECT_TRUE(item.ticked);
  EXPECT_EQ(update.ToggleSelectAll(), "Select All");
  for (const CProgressUpdate::Item& item : update.GetItems()) EXPECT_FALSE(item.ticked);
}

TEST_F(ProgressUpdateTest, RefusalsKeepTheDialogOpenAndThePlanAsItWas) {
  const std::string before = ComparablePlanStream(*document);
  CProgressUpdate update(*document, newDate, nullptr);
  // The option is checked on one OK and the ticks on the next, each refusal adding its own
  // message.
  update.SetAction(-1);
  EXPECT_FALSE(update.OnOk());
  update.SetAction(kProgressApplyActuals);
  EXPECT_FALSE(update.OnOk());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Please select an option.", "You have not selected any tasks to update"}));
  // Compared inside EXPECT_TRUE so that a failure does not print two whole plan streams.
  EXPECT_TRUE(ComparablePlanStream(*document) == before);
  // The default of -1 comes back because the key was not written: a refused OK stores no settings.
  EXPECT_EQ(context.GetProfile().GetProfileInt("AutoProgressUpdate", "RessAss", -1), -1);
}

TEST_F(ProgressUpdateTest, AFinishedTaskGetsItsActualsAndItsRisksSwitchedOff) {
  document->SetTaskDurationRisk(1, 2, 3, a, true);
  ASSERT_GE(Task(a).DurationRisk, 0);
  ASSERT_EQ(document->AddQuickAssignmentRisk("A", Task(a).FirstAssignment), 1);
  // Switched on explicitly, so that switching it off is a real change and earns its line in the
  // log.
  document->GetRisk(AssignmentOf(a).Risk)->m_bRiskOn = 1;
  Task(a).PercentCompleteDefinition = 0;
  // The scheduled dates are copied before OK, since they are what the actual dates have to equal
  // afterwards.
  const int start = Task(a).Start;
  const int finish = Task(a).Finish;
  CUndoTimeNow undo(*document, document->PlanInfo().TimeNow);
  CProgressUpdate update(*document, newDate, &undo);
  update.SetTicked(0, true);
  ASSERT_TRUE(update.OnOk());
  EXPECT_EQ(Task(a).ActualStart, start);
  EXPECT_EQ(Task(a).ActualFinish, finish);
  EXPECT_EQ(Task(a).RemainingDuration, 0);
  EXPECT_EQ(Task(a).EnteredPercentComplete, 100.0);
  EXPECT_EQ(document->GetRisk(Task(a).DurationRisk)->m_bRiskOn, 0);
  EXPECT_EQ(document->GetRisk(AssignmentOf(a).Risk)->m_bRiskOn, 0);
  // The 8 spread units are the total, so finishing the task books 8 and not 8 * 2 days = 16.
  EXPECT_EQ(AssignmentOf(a).Actual, 8.0);
  // The log holds the task as a heading, then its changes indented by three spaces: dates first,
  // then the duration risk, then each assignment with its units before its risk.
  EXPECT_EQ(update.GetChangesLog(),
            (std::vector<std::string>{"A - Survey", "   Actual Start = " + document->FormatDate(start, false),
                                      "   Actual Finish = " + document->FormatDate(finish, false),
                                      "   Duration risk set to off", "   Resource R1, actual units set from 0 to 8",
                                      "   Resource R1, risk set to off"}));
  // Only the ticked task leaves a record, although B was listed too.
  ASSERT_EQ(undo.GetProgressRecords().size(), 1u);
  EXPECT_EQ(undo.GetProgressRecords()[0]->GetTask(), a);
  // The settings are stored on OK.
  EXPECT_EQ(context.GetProfile().GetProfileInt("AutoProgressUpdate", "AutoProgress", -1), 1);
}

TEST_F(ProgressUpdateTest, AHalfDoneTaskKeepsTheRemainingWorkAndHalvesItsRisk) {
  document->SetTaskDurationRisk(8, 10, 14, b, true);
  CRisk& risk = *document->GetRisk(Task(b).DurationRisk);
  // Both the value and the text are taken now because the reference follows the live risk, which
  // OK rescales.
  const double mostLikely = risk.Param(1);
  const std::string riskBefore = FormatDistribution(risk);
  const int basis = Task(b).RemainingDuration;
  const int remaining = document->CountTaskWorkingSubUnits(Task(b), newDate, Task(b).Finish, true);
  // Secures the premise of the test: 5 of 10 days remain, so the factor applied to the risk is 5 /
  // 10 = 0.5.
  ASSERT_EQ(remaining * 2, basis);
  CProgressUpdate update(*document, newDate, nullptr);
  update.SetTicked(1, true);
  ASSERT_TRUE(update.OnOk());
  EXPECT_EQ(Task(b).RemainingDuration, remaining);
  // Zero means no actual finish, so the task stays in progress.
  EXPECT_EQ(Task(b).ActualFinish, 0);
  EXPECT_DOUBLE_EQ(risk.Param(1), mostLikely / 2);
  // Normal loading: half the remaining units are done, once.
  EXPECT_DOUBLE_EQ(AssignmentOf(b).Actual, 5.0);
  // No actual start is logged, since B already had one before the update.
  const std::vector<std::string> expected = {
      "B - Build",
      "   Remaining Duration changed from " + document->FormatDuration(basis, false) + " to " +
          document->FormatDuration(remaining, false),
      "   Duration Risk changed from " + riskBefore + " to " + FormatDistribution(risk),
      "   Resource R1, actual units set from 0 to 5"};
  EXPECT_EQ(update.GetChangesLog(), expected);
}

TEST_F(ProgressUpdateTest, LoadingDecidesTheActualUnitsOfATaskInProgress) {
  // Back-loaded units fall due at the end of the task, so the 3 already booked stay as they are.
  // Front-loaded units fall due at its start, so all 10 count as used.
  for (const auto& [loading, actual] : {std::pair{kLoadingBack, 3.0}, std::pair{kLoadingFront, 10.0}}) {
    SCOPED_TRACE(loading);
    AssignmentOf(b).Loading = loading;
    // Both rounds work on the same plan, so loading and units are set afresh each time. The value
    // 3 differs from both 0 and 10, which makes a kept value recognisable.
    AssignmentOf(b).Actual = 3.0;
    CProgressUpdate update(*document, newDate, nullptr);
    // A is never ticked and so stays listed, which keeps B at index 1 in the second round.
    update.SetTicked(1, true);
    ASSERT_TRUE(update.OnOk());
    EXPECT_EQ(AssignmentOf(b).Actual, actual);
  }
}

TEST_F(ProgressUpdateTest, AFinishBeyondTheRemainingDurationNeverTakesUnitsBack) {
  AssignmentOf(b).Actual = 2.0;
  // The analysis is not run again, so the finish still lies 5 working days past the new date while
  // only 1 day is said to remain. The part done would come out as 1 - 5 = -4 days, and the 2 units
  // booked must survive that.
  Task(b).RemainingDuration = document->SubUnitsPerDay();
  CProgressUpdate update(*document, newDate, nullptr);
  update.SetTicked(1, true);
  ASSERT_TRUE(update.OnOk());
  EXPECT_EQ(AssignmentOf(b).Actual, 2.0);
}

TEST_F(ProgressUpdateTest, SummariesAreUpdatedOnlyAfterTheirChildren) {
  const int summary = AddTask("S", 1);
  ASSERT_TRUE(document->AddParentChildLinks(summary, a));
  // The link alone is not enough: type and outline levels are refreshed before the analysis, and
  // the assertion below makes sure S really is a summary.
  document->UpdateSummaryType(summary);
  document->RecalcOutlineLevels();
  document->RunTimeAnalysis(0, 0);
  ASSERT_EQ(Task(summary).TaskType, kTaskSummary);
  // Records are kept in the order the tasks are updated, so reading them back reveals that order.
  CUndoTimeNow undo(*document, document->PlanInfo().TimeNow);
  CProgressUpdate update(*document, newDate, &undo);
  TickAll(update);
  ASSERT_TRUE(update.OnOk());
  std::vector<int> order;
  for (const auto& record : undo.GetProgressRecords()) order.push_back(record->GetTask());
  EXPECT_EQ(order.back(), summary);
  // The three are A, B and S; C starts after the new date and is not listed.
  EXPECT_EQ(order.size(), 3u);
}

// Points XDG_RUNTIME_DIR, where the working files go, at a folder for the
// life of the object.
class ProgressLogRuntimeDir {
 public:
  explicit ProgressLogRuntimeDir(const std::filesystem::path& folder) {
    // Copied into a string before setenv runs, because the pointer from getenv may no longer be
    // valid after the environment changes.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) previous_ = old;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  ~ProgressLogRuntimeDir() {
    if (previous_) {
      ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }
  // A copy would restore the variable a second time, possibly while another object still relies on
  // its own setting.
  ProgressLogRuntimeDir(const ProgressLogRuntimeDir&) = delete;
  ProgressLogRuntimeDir& operator=(const ProgressLogRuntimeDir&) = delete;

 private:
  // Empty when the variable was not set at all, which is different from set to an empty text; the
  // destructor then removes it.
  std::optional<std::string> previous_;
};

TEST_F(ProgressUpdateTest, TakeNoActionWritesOnlyTheHeadingAndOpensIt) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("progress-log-ok-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  const ProgressLogRuntimeDir runtime(root);
  context.Prompt().Script(PromptResult::Yes);
  CProgressUpdate update(*document, newDate, nullptr);
  update.SetAction(kProgressNoAction);
  ASSERT_TRUE(update.OnOk());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Do you want to see a log of the changes made?"});
  ASSERT_EQ(shell->OpenedFiles().size(), 1u);
  const std::filesystem::path file = shell->OpenedFiles()[0];
  EXPECT_EQ(file.filename(), "QuellarionAutoProgressChanges.txt");
  // Binary mode and reading by single characters keep each carriage return, so the line ends are
  // compared exactly as written.
  std::ifstream in(file, std::ios::binary);
  std::string text;
  for (char ch = 0; in.get(ch);) text += ch;
  EXPECT_EQ(text, "Varendel Risk Analysis AutoProgress Changes Log\r\n" + std::string(35, '-') + "\r\nPlan: \r\n" +
                      "Last Data Date: " + document->FormatDate(document->PlanInfo().TimeNow, false) + "\r\n" +
                      "New Data Date: " + document->FormatDate(newDate, false) + "\r\nChanges made:\r\n" +
                      std::string(13, '-') + "\r\n");
  EXPECT_EQ(file.parent_path(), root / "Quellarion" / "Working Files");
  // Taking no action is stored as 0, where applying actuals stores 1.
  EXPECT_EQ(context.GetProfile().GetProfileInt("AutoProgressUpdate", "AutoProgress", -1), 0);
  EXPECT_EQ(Task(a).ActualStart, 0);
  std::filesystem::remove_all(root);
}

TEST_F(ProgressUpdateTest, ALogThatCannotBeWrittenIsReportedAndNotOpened) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("progress-log-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "elsewhere");
  // Another's folder in the place of ours: nothing is written through it.
  std::filesystem::create_directory_symlink(root / "elsewhere", root / "Quellarion");
  {
    // The inner block puts the environment variable back before the results are checked.
    const ProgressLogRuntimeDir runtime(root);
    context.Prompt().Script(PromptResult::Yes);
    CProgressUpdate update(*document, newDate, nullptr);
    update.SetAction(kProgressNoAction);
    // OK still succeeds: a log that cannot be written is reported but does not refuse the update.
    ASSERT_TRUE(update.OnOk());
  }
  EXPECT_TRUE(shell->OpenedFiles().empty());
  ASSERT_EQ(Messages().size(), 2u);
  // Only the start of the message is compared, since the reason after the colon can differ between
  // systems.
  EXPECT_EQ(Messages()[1].rfind("The file QuellarionAutoProgressChanges.txt could not be written: ", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_empty(root / "elsewhere"));
  std::filesystem::remove_all(root);
}

TEST_F(ProgressUpdateTest, NoLogIsOpenedWhenNoIsAnswered) {
  context.Prompt().Script(PromptResult::No);
  CProgressUpdate update(*document, newDate, nullptr);
  update.SetAction(kProgressNoAction);
  ASSERT_TRUE(update.OnOk());
  EXPECT_TRUE(shell->OpenedFiles().empty());
}

// Set Data Date with the update: one step that takes everything back.
class SetDataDateProgressTest : public ProgressUpdateTest {
 protected:
  // Ticks the listed item (-1: none) and confirms.
  bool RunWithUpdate(int date, int item) {
    // The two callbacks play the user in the two dialogs: the first types the date in the plan's
    // own format, the second ticks and confirms. What each returns tells the command whether its
    // dialog was accepted.
    return RunSetDataDate(
        *document, [&](CTimeNow& dialog) { return dialog.OnOk(document->FormatDate(date, false)); },
        [item](CProgressUpdate& update) {
          // Tested before the cast, as -1 turned into a size_t would become a huge index.
          if (item >= 0) update.SetTicked(static_cast<std::size_t>(item), true);
          return update.OnOk();
        });
  }
  int UndoCount() const { return document->GetUndoHistory().GetUndoCount(); }
  // The date the command is then asked to keep.
  void MoveDataDateTo(int date) { SetPlanDataDate(*document, date); }
};

TEST_F(SetDataDateProgressTest, UndoTakesBackTheDateAndTheProgress) {
  const std::string before = ComparablePlanStream(*document);
  const int dataDate = document->PlanInfo().TimeNow;
  ASSERT_TRUE(RunWithUpdate(newDate, 0));
  EXPECT_EQ(document->PlanInfo().TimeNow, newDate);
  EXPECT_NE(Task(a).ActualFinish, 0);
  const std::string after = ComparablePlanStream(*document);
  // The date and the task changes share one step, so a single undo has to restore both; the stream
  // comparison covers the rest of the plan.
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(document->GetUndoHistory().GetUndoDescriptions(), std::vector<std::string>{"set Data Date"});
  document->OnUndo();
  EXPECT_EQ(document->PlanInfo().TimeNow, dataDate);
  EXPECT_EQ(Task(a).ActualStart, 0);
  EXPECT_EQ(Task(a).ActualFinish, 0);
  EXPECT_EQ(AssignmentOf(a).Actual, 0.0);
  EXPECT_TRUE(ComparablePlanStream(*document) == before);
  document->OnRedo();
  EXPECT_TRUE(ComparablePlanStream(*document) == after);
}

TEST_F(SetDataDateProgressTest, UndoPutsBackTheUnitsOfASpreadAssignmentInProgress) {
  AssignmentOf(b).Loading = kLoadingSpread;
  AssignmentOf(b).Amount = 10.0;
  document->RunTimeAnalysis(0, 0);
  // Taken after the assignment is altered and the plan rescheduled, so undo is measured against
  // this setup and not the fixture's.
  const std::string before = ComparablePlanStream(*document);
  ASSERT_TRUE(RunWithUpdate(newDate, 1));
  // Makes sure the update really rewrites the amount of a spread assignment; otherwise finding 10
  // after the undo would prove nothing.
  ASSERT_NE(AssignmentOf(b).Amount, 10.0);
  document->OnUndo();
  EXPECT_EQ(AssignmentOf(b).Amount, 10.0);
  EXPECT_TRUE(ComparablePlanStream(*document) == before);
}

TEST_F(SetDataDateProgressTest, AnUnchangedDateKeepsTheStepWhenTheUpdateChangedTasks) {
  // The date is moved beforehand, so the command is given the date the plan already has and only
  // the task changes can justify the step.
  MoveDataDateTo(newDate);
  ASSERT_TRUE(RunWithUpdate(newDate, 0));
  EXPECT_EQ(UndoCount(), 1);
  document->OnUndo();
  EXPECT_EQ(Task(a).ActualStart, 0);
}

TEST_F(SetDataDateProgressTest, AnUnchangedDateWithoutChangesLeavesNoStep) {
  MoveDataDateTo(newDate);
  // Nothing ticked: the update refuses, the command is cancelled.
  EXPECT_FALSE(RunWithUpdate(newDate, -1));
  // With automatic progress off, no update callback is needed. The command succeeds, but neither
  // date nor tasks changed, so no step remains.
  ASSERT_TRUE(RunSetDataDate(*document, [&](CTimeNow& dialog) {
    dialog.SetUseAutoProgress(false);
    return dialog.OnOk(document->FormatDate(newDate, false));
  }));
  EXPECT_EQ(UndoCount(), 0);
}

}  // namespace

}  // namespace quel
