// Monitor tasks: making and removing them, the 300 slots, the recomputation
// from the tasks a filter selects, and the slots following task deletion.
#include "model/summaries/monitor_tasks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/resource_strings.h"
#include "model/summaries/outline_levels.h"
#include "tests/model/summaries/summary_test_plan.h"

namespace quel {

namespace {

// Deriving from the plan as well lets the tests use its store, monitors, filters and prompt as
// their own members. The test framework builds a new object for each test, so slots, counters and
// shown messages start afresh.
class MonitorTasksTest : public ::testing::Test, public SummaryTestPlan {
 protected:
  // M is the monitor candidate; P is a summary of C; X and Y are plain.
  void SetUp() override {
    for (const char* id : {"M", "P", "C", "X", "Y"}) AddTask(id);
    Child("P", "C");
    RecalcOutlineLevels(store);
  }
  // Makes M a monitor over the listed tasks.
  void Monitor(std::set<std::string> ids, int method) {
    // The order matters: FindMonitorTask has no entry to return until the monitor is made, and
    // making it sets the percent complete method to the plan's own, so the wanted method is
    // assigned last. Making it also clears M's durations and percentages, which is why tests set
    // those after this call.
    ASSERT_EQ(monitors.MakeMonitorTask(Index("M"), false), kMonitorDone);
    monitors.FindMonitorTask(Index("M"))->SetFilter(IdFilter(std::move(ids)));
    Task("M").PercentCompleteDefinition = method;
  }
  // Durations left out are set to 0, not kept, so a second call for the same task resets them.
  void Schedule(const char* id, std::int32_t start, std::int32_t finish, std::int32_t original = 0,
                std::int32_t calculated = 0) {
    Task(id).Start = start;
    Task(id).Finish = finish;
    Task(id).OriginalDuration = original;
    Task(id).CalculatedDuration = calculated;
  }
  void Costs(const char* id, double budget, double remaining, double earned, double actual) {
    Task(id).BudgetCost = budget;
    Task(id).RemainingCost = remaining;
    Task(id).EarnedCost = earned;
    Task(id).ActualCost = actual;
  }
};

TEST_F(MonitorTasksTest, MakingAMonitorClearsItsLinksAssignmentsAndRisk) {
  ASSERT_TRUE(Link("X", "M"));
  ASSERT_TRUE(Link("M", "Y", kLinkStartToStart));
  ASSERT_TRUE(resources.AddResource("R1", "", kLoadingNormal, 1.0, -1, false, false, false));
  CAssignment assignment = store.GetDefaultAssignment();
  assignment.Resource = 0;
  // M now has a predecessor, a successor and an assignment, one of each kind of thing that must
  // go.
  ASSERT_TRUE(resources.InsertAssignment(Index("M"), assignment, kAssignmentGroupResources));
  CTask& m = Task("M");
  m.RemainingDuration = 5;
  m.OriginalDuration = 6;
  m.PercentComplete = 40.0;
  m.EnteredPercentComplete = 40.0;
  // The risk is held as an index, so 0 is a real entry and -1 means none. The plan must be told to
  // delete entry 0 before the task lets go of it.
  m.DurationRisk = 0;

  // The answer is scripted ahead, since the question is asked and answered inside the call that
  // follows.
  prompt->Script(PromptResult::Ok);
  EXPECT_EQ(monitors.MakeMonitorTask(Index("M"), true), kMonitorDone);
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text, "Warning - Any links or resource assignments on this task will be deleted.");
  EXPECT_EQ(prompt->Shown()[0].buttons, PromptButtons::OkCancel);

  EXPECT_EQ(m.TaskType, kTaskMonitor);
  EXPECT_EQ(m.RemainingDuration, 0);
  EXPECT_EQ(m.OriginalDuration, 0);
  EXPECT_EQ(m.PercentComplete, 0.0);
  EXPECT_EQ(m.EnteredPercentComplete, 0.0);
  EXPECT_EQ(m.PercentCompleteDefinition, plan.summaryMethod);
  EXPECT_EQ(m.PredecessorCount + m.SuccessorCount, 0);
  EXPECT_EQ(m.AssignmentCount, 0);
  EXPECT_EQ(m.DurationRisk, -1);
  EXPECT_EQ(plan.deletedRisks, (std::vector<int>{0}));
  EXPECT_TRUE(NetworkIsSound());
  EXPECT_EQ(monitors.GetMonitorCount(), 1);
  ASSERT_NE(monitors.GetMonitorSlot(0), nullptr);
  EXPECT_EQ(monitors.GetMonitorSlot(0)->GetTaskIndex(), Index("M"));
  // A new monitor gets a filter of its own at once, before any test sets one.
  EXPECT_EQ(filters.made, 1);
}

TEST_F(MonitorTasksTest, RefusalsAndCancelChangeNothing) {
  Task("X").RemainingDuration = 5;
  // Cancel.
  prompt->Script(PromptResult::Cancel);
  // Cancelling leaves the remaining duration at 5, so nothing may be cleared before the question
  // is answered.
  EXPECT_EQ(monitors.MakeMonitorTask(Index("X"), true), kMonitorRefused);
  EXPECT_EQ(Task("X").TaskType, kTaskNormal);
  EXPECT_EQ(Task("X").RemainingDuration, 5);
  // An indented task.
  EXPECT_EQ(monitors.MakeMonitorTask(Index("C"), true), kMonitorRefused);
  EXPECT_EQ(prompt->Shown().back().text, "Can't make this task a monitor because it is indented.");
  // The refusal is recorded as the context's last error as well as shown.
  EXPECT_EQ(context.m_strLastError, "Can't make this task a monitor because it is indented.");
  EXPECT_EQ(Task("C").TaskType, kTaskNormal);
  // Quietly: no message, no question.
  const std::size_t shown = prompt->Shown().size();
  EXPECT_EQ(monitors.MakeMonitorTask(Index("C"), false), kMonitorRefused);
  // An index that belongs to no task is refused like any other unsuitable task.
  EXPECT_EQ(monitors.MakeMonitorTask(99, false), kMonitorRefused);
  EXPECT_EQ(prompt->Shown().size(), shown);
  EXPECT_EQ(monitors.GetMonitorCount(), 0);
}

TEST_F(MonitorTasksTest, TheThreeHundredAndFirstIsRefusedUntilASlotIsFree) {
  for (int i = 0; i < PlanMonitors::kMaxMonitorTasks; ++i) {
    const int task = AddTask("T" + std::to_string(i));
    // Slots fill from 0 upwards in the order the monitors are made, so T7 holds slot 7.
    ASSERT_EQ(monitors.MakeMonitorTask(task, false), kMonitorDone);
  }
  EXPECT_EQ(monitors.GetMonitorCount(), 300);
  EXPECT_EQ(monitors.MakeMonitorTask(Index("X"), true), kMonitorRefused);
  EXPECT_EQ(prompt->Shown().back().text, "Too many monitor tasks.");
  EXPECT_EQ(Task("X").TaskType, kTaskNormal);

  EXPECT_EQ(monitors.RemoveMonitorTask(Index("T7"), false), kMonitorDone);
  EXPECT_EQ(monitors.GetMonitorCount(), 299);
  EXPECT_EQ(monitors.GetMonitorSlot(7), nullptr);
  // X takes the slot that T7 gave up; the other monitors keep theirs.
  EXPECT_EQ(monitors.MakeMonitorTask(Index("X"), false), kMonitorDone);
  ASSERT_NE(monitors.GetMonitorSlot(7), nullptr);
  EXPECT_EQ(monitors.GetMonitorSlot(7)->GetTaskIndex(), Index("X"));
}

TEST_F(MonitorTasksTest, RemovingAsksAndAnswersForMissingEntries) {
  EXPECT_EQ(monitors.RemoveMonitorTask(Index("M"), true), kMonitorNotFound);
  // Without an entry there is nothing to lose, so the missing entry is reported before any
  // question is asked.
  EXPECT_TRUE(prompt->Shown().empty());
  ASSERT_EQ(monitors.MakeMonitorTask(Index("M"), false), kMonitorDone);
  prompt->Script(PromptResult::No);
  EXPECT_EQ(monitors.RemoveMonitorTask(Index("M"), true), kMonitorRefused);
  EXPECT_EQ(prompt->Shown().back().text,
            "This task is currently a monitor task. If you continue to change its type the monitor filter will be "
            "deleted.\n\nDo you want to continue?");
  EXPECT_EQ(monitors.GetMonitorCount(), 1);
  prompt->Script(PromptResult::Yes);
  EXPECT_EQ(monitors.RemoveMonitorTask(Index("M"), true), kMonitorDone);
  EXPECT_EQ(monitors.GetMonitorCount(), 0);
  EXPECT_EQ(monitors.FindMonitorTask(Index("M")), nullptr);
}

TEST_F(MonitorTasksTest, AMonitorSpansTheSelectedTasks) {
  Schedule("X", 120, 180);
  Schedule("Y", 110, 150);
  Task("X").ActualStart = 115;
  Task("Y").ActualStart = 112;
  Task("Y").ActualFinish = 150;
  Schedule("P", 90, 300);  // not selected
  Monitor({"X", "Y"}, 0);
  Task("M").EnteredPercentComplete = 33.0;
  // Start is the earliest selected one, 110 from Y, and finish the latest, 180 from X; P would
  // have widened this to 90 .. 300. The actual start is likewise the earlier of 115 and 112.
  monitors.UpdateMonitorTask(Index("M"));
  const CTask& m = Task("M");
  EXPECT_EQ(m.Start, 110);
  EXPECT_EQ(m.Finish, 180);
  EXPECT_EQ(m.EarlyStart, 110);
  EXPECT_EQ(m.LateStart, 110);
  EXPECT_EQ(m.EarlyFinish, 180);
  EXPECT_EQ(m.LateFinish, 180);
  EXPECT_EQ(m.JustInTimeStart, 110);
  EXPECT_EQ(m.JustInTimeFinish, 180);
  EXPECT_EQ(m.ActualStart, 112);
  EXPECT_EQ(m.ActualFinish, 0);  // X is not finished
  // From the data date (100 < start 110): 110 .. 180.
  EXPECT_EQ(m.CalculatedDuration, 71);
  EXPECT_EQ(m.RemainingDuration, 71);
  // Method 0 takes the entered percentage as it stands.
  EXPECT_EQ(m.PercentComplete, 33.0);

  Task("X").ActualFinish = 170;
  plan.dataDate = 130;
  monitors.UpdateMonitorTask(Index("M"));
  EXPECT_EQ(m.ActualFinish, 170);
  // Now that both tasks are finished nothing remains. Counting from the data date would still have
  // given 180 - 130 + 1 = 51.
  EXPECT_EQ(m.CalculatedDuration, 0);
  EXPECT_EQ(m.RemainingDuration, 0);
}

TEST_F(MonitorTasksTest, NothingSelectedSpansTheDayBeforeTheDataDate) {
  Monitor({}, 1);
  Task("M").OriginalDuration = 10;
  monitors.UpdateMonitorTask(Index("M"));
  const CTask& m = Task("M");
  EXPECT_EQ(m.Start, plan.dataDate);
  // A finish one day before the start makes the inclusive length zero, as in 99 - 100 + 1.
  EXPECT_EQ(m.Finish, plan.dataDate - 1);
  EXPECT_EQ(m.CalculatedDuration, 0);
  EXPECT_EQ(m.ActualStart, 0);
  EXPECT_EQ(m.ActualFinish, 0);
  EXPECT_EQ(m.PercentComplete, 100.0);  // (10 - 0) x 100 / 10
  // The zero duration is reached without asking the plan to count days.
  EXPECT_TRUE(plan.countCalls.empty());
}

TEST_F(MonitorTasksTest, PercentCompleteByMethod) {
  Schedule("X", 100, 109, 10, 5);
  Schedule("Y", 100, 129, 30, 15);
  Task("X").PercentComplete = 10.0;
  Task("Y").PercentComplete = 20.0;
  Task("P").PercentComplete = 25.0;
  Schedule("P", 100, 119, 0, 0);
  struct Case {
    std::set<std::string> ids;
    int method;
    std::int32_t original;
    double entered;
    double want;
  };
  // Method 2 adds up the selected tasks' durations, 10 + 30 = 40 original and 5 + 15 = 20
  // calculated. Method 1 uses M's own: the span 100 .. 129 is 30 days, so (120 - 30) x 100 / 120 =
  // 75. Method 3 averages the percentages, (10 + 20 + 25) / 3. The last two cases would divide by
  // zero and must give 0.
  const Case cases[] = {
      {{"X", "Y"}, 2, 0, 0.0, 50.0},          // (40 - 20) x 100 / 40
      {{"X", "Y", "P"}, 3, 0, 0.0, 18.0},     // 55 / 3 truncated
      {{"X", "Y"}, 1, 120, 0.0, 75.0},        // CD 30 of OD 120
      {{"X", "Y"}, 4, 7, 0.0, 0.0},           // clamped: 7 - 30 below 0
      {{"X", "Y"}, 0, 0, 250.0, 100.0},       // entered, clamped
      {{}, 3, 0, 0.0, 0.0},                   // no task to average
      {{"P"}, 2, 0, 0.0, 0.0},                // zero durations
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // M is still a monitor from the previous case and has to be released before it can be made one
    // again.
    monitors.RemoveAllMonitors();
    Monitor(c.ids, c.method);
    Task("M").OriginalDuration = c.original;
    Task("M").EnteredPercentComplete = c.entered;
    monitors.UpdateMonitorTask(Index("M"));
    EXPECT_EQ(Task("M").PercentComplete, c.want);
  }
}

TEST_F(MonitorTasksTest, ASelectedParentCarriesItsChildrensCost) {
  AddTask("G");
  Child("C", "G");  // P > C > G
  RecalcOutlineLevels(store);
  Costs("P", 100, 60, 40, 30);
  Costs("C", 70, 50, 20, 10);
  Costs("G", 7, 5, 2, 1);
  Costs("X", 1, 2, 3, 4);
  Task("Y").IgnoreTask = true;
  Costs("Y", 1000, 1000, 1000, 1000);
  struct Case {
    std::set<std::string> ids;
    double budget, remaining, earned, actual;
  };
  // A task counts when none of its ancestors is selected too. In the third case G is covered by C,
  // so the budget is 70 + 1 = 71. Y is marked as ignored and adds nothing, although the filter
  // selects it.
  const Case cases[] = {
      {{"P", "C"}, 100, 60, 40, 30},
      {{"C"}, 70, 50, 20, 10},
      {{"C", "G", "X"}, 71, 52, 23, 14},
      {{"P", "G"}, 100, 60, 40, 30},  // the grandparent holds the grandchild's
      {{"Y", "X"}, 1, 2, 3, 4},
  };
  for (const Case& c : cases) {
    monitors.RemoveAllMonitors();
    Monitor(c.ids, 0);
    // The -1 values would show up in the checks if an update left one of the four costs unwritten.
    Costs("M", -1, -1, -1, -1);
    monitors.UpdateMonitorTask(Index("M"));
    EXPECT_EQ(Task("M").BudgetCost, c.budget);
    EXPECT_EQ(Task("M").RemainingCost, c.remaining);
    EXPECT_EQ(Task("M").EarnedCost, c.earned);
    EXPECT_EQ(Task("M").ActualCost, c.actual);
  }
}

TEST_F(MonitorTasksTest, OtherMonitorsAndItselfAreNeverSelected) {
  Schedule("X", 200, 210);
  Schedule("Y", 150, 400);
  Schedule("M", 10, 20);
  ASSERT_EQ(monitors.MakeMonitorTask(Index("Y"), false), kMonitorDone);
  Monitor({"M", "X", "Y"}, 0);
  // X alone remains. Counting M itself would pull the start to 10, and counting Y would push the
  // finish to 400.
  monitors.UpdateMonitorTask(Index("M"));
  EXPECT_EQ(Task("M").Start, 200);
  EXPECT_EQ(Task("M").Finish, 210);
}

TEST_F(MonitorTasksTest, SlotsFollowTaskInsertionAndDeletion) {
  Schedule("Y", 200, 210);
  Monitor({"Y"}, 0);
  ASSERT_EQ(monitors.MakeMonitorTask(Index("X"), false), kMonitorDone);
  // Inserting in front of everything moves each task's index up by one, and the slot must follow
  // M.
  EXPECT_TRUE(network.InsertTaskAt(store.GetDefaultTask(), 0));
  EXPECT_EQ(monitors.GetMonitorSlot(0)->GetTaskIndex(), Index("M"));
  EXPECT_TRUE(network.DeleteTask(Index("P")));
  EXPECT_EQ(monitors.GetMonitorSlot(0)->GetTaskIndex(), Index("M"));
  // X stands behind the deleted P, so its index drops while its slot stays the same.
  EXPECT_EQ(monitors.GetMonitorSlot(1)->GetTaskIndex(), Index("X"));
  EXPECT_TRUE(network.DeleteTask(Index("X")));
  EXPECT_EQ(monitors.GetMonitorCount(), 1);
  // Deleting a monitor's task empties its slot, and M stays in slot 0.
  EXPECT_EQ(monitors.GetMonitorSlot(1), nullptr);

  monitors.UpdateAllMonitorTasks();
  EXPECT_EQ(Task("M").Start, 200);
}

TEST_F(MonitorTasksTest, SetFilterKeepsACopyOfItsOwn) {
  Monitor({"X"}, 0);
  EXPECT_EQ(filters.copied, 1);
  MonitorTaskFilter* entry = monitors.FindMonitorTask(Index("M"));
  // Assigning the entry its own filter is safe.
  entry->SetFilter(*entry->GetFilter());
  const auto* filter = dynamic_cast<const IdFilter*>(entry->GetFilter());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->ids, (std::set<std::string>{"X"}));
  // Valid slots run from 0 to 299; an index on either side gives null and leaves the count alone.
  EXPECT_EQ(monitors.SetMonitorSlot(300, 1), nullptr);
  EXPECT_EQ(monitors.SetMonitorSlot(-1, 1), nullptr);
  // Slots need not be filled in order: M is in slot 0 and this one goes straight to 5.
  ASSERT_NE(monitors.SetMonitorSlot(5, Index("Y")), nullptr);
  EXPECT_EQ(monitors.GetMonitorCount(), 2);
  ASSERT_NE(monitors.SetMonitorSlot(5, Index("X")), nullptr);  // replaces
  EXPECT_EQ(monitors.GetMonitorCount(), 2);
}

}  // namespace

}  // namespace quel
