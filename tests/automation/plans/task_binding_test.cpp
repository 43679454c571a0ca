// The task handle and the task wrapper on the sample plan of the headless
// host: finding a task again after it moved, refusing one that is gone, and
// the wrapper's checked writes.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "automation/binding/ghost_task.h"
#include "automation/binding/task_wrapper.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/plan_automation_link.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "tests/support/program_folder.h"

namespace quel {
namespace {

// The tests open a copy of the sample plan in the headless host and work on its tasks through
// handles and wrappers. A handle is bound to a row number and a document reference, the plan is
// then changed directly or through another handle, and Revalidate tells whether the handle still
// stands for its task. Expected values are mostly read straight from the plan's own records, so a
// wrapper is not checked only against itself. Each test has its own host, context and folder, so a
// changed plan does not reach the next test.
class TaskBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that overlap in time from sharing, or deleting,
    // each other's copy of the plan.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_task_binding_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", folder_ / "Building Plan.plan");
    host_.EventHub().SetStartupComplete(true);
  }
  void TearDown() override {
    // With an error code remove_all does not throw on a file system error, so a failed clean-up
    // does not fail the test.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  CBrenmoDoc& OpenTaskSample() {
    CBrenmoDoc* plan = host_.OpenPlanDocument((folder_ / "Building Plan.plan").string());
    EXPECT_NE(plan, nullptr);
    return *plan;
  }
  PlanDocumentRef RefOf(CBrenmoDoc& plan) { return PlanAutomationLink::Of(host_, plan).DocumentRef(); }
  // The first ordinary task without progress.
  static int FirstNormalTask(const CBrenmoDoc& plan) {
    for (int i = 0; i < plan.GetTaskCount(); ++i) {
      const CTask& task = *plan.GetTask(i);
      // An ActualStart of 0 means not started. The remaining duration test relies on this when it
      // expects no actual start.
      if (task.TaskType == kTaskNormal && task.ActualStart == 0) return i;
    }
    // No row has this number, so it must not be passed on as an index.
    return -1;
  }

  std::filesystem::path folder_;
  ApplicationContext context_;
  // The host is built from context_, so it has to be declared after it. Members are destroyed in
  // reverse order, which also ends the host before its context.
  HeadlessHost host_{context_};
};

TEST_F(TaskBindingTest, AHandleFindsItsTaskAgainAfterAnInsertAbove) {
  CBrenmoDoc& plan = OpenTaskSample();
  CGhostTask ghost;
  ghost.Init(2, RefOf(plan));
  // The ID is copied before the insert, because row 2 holds a different task afterwards.
  const std::string id = plan.GetTask(2)->ID;
  EXPECT_EQ(ghost.GetKey(), id);
  CTask inserted;
  // Inserting at row 0 pushes the others down by one, so the bound task goes from row 2 to row 3.
  ASSERT_TRUE(plan.InsertTaskAt(plan.NewTaskFromDefault(inserted, ""), 0));
  EXPECT_TRUE(ghost.Revalidate());
  EXPECT_EQ(ghost.GetIndex(), 3);
  EXPECT_EQ(ghost.GetWrapper()->GetIndex(), 3) << "the wrapper moves with its handle";
  EXPECT_EQ(ghost.GetWrapper()->GetID(), id);
  CGhostTask copy(ghost);
  EXPECT_EQ(copy.GetIndex(), 3);
  EXPECT_NE(copy.GetWrapper(), ghost.GetWrapper()) << "a copy has a wrapper of its own";
}

TEST_F(TaskBindingTest, AHandleWhoseTaskWasRenamedOrDeletedIsNotValid) {
  CBrenmoDoc& plan = OpenTaskSample();
  CGhostTask renamed;
  renamed.Init(1, RefOf(plan));
  CGhostTask other;
  // Both handles now stand for the same task, but only the one that writes the ID can learn of the
  // new one.
  other.InitFrom(renamed);
  ASSERT_TRUE(other.GetWrapper()->SetID("zz99"));
  EXPECT_EQ(plan.GetTask(1)->ID, "ZZ99") << "IDs are stored in upper case";
  EXPECT_FALSE(renamed.Revalidate()) << "the ID changed through another object";
  CGhostTask deleted;
  deleted.Init(3, RefOf(plan));
  const int count = plan.GetTaskCount();
  ASSERT_TRUE(plan.DeleteTask(nullptr, 3, true, false, false));
  ASSERT_EQ(plan.GetTaskCount(), count - 1);
  // Being in range is not enough: the row number may now belong to the task that followed the
  // deleted one.
  EXPECT_FALSE(deleted.Revalidate());
  // Past the end of the table the handle starts again from the top.
  CGhostTask last;
  // With 10 tasks left the handle is bound to row 9. Deleting row 0 leaves 9 tasks, so row 9 no
  // longer exists and the task is found at row 8.
  last.Init(plan.GetTaskCount() - 1, RefOf(plan));
  ASSERT_TRUE(plan.DeleteTask(nullptr, 0, true, false, false));
  EXPECT_TRUE(last.Revalidate());
  EXPECT_EQ(last.GetIndex(), plan.GetTaskCount() - 1);
}

TEST_F(TaskBindingTest, AHandleOfAClosedPlanRefusesWithoutReachingIt) {
  CBrenmoDoc& plan = OpenTaskSample();
  CGhostTask ghost;
  ghost.Init(0, RefOf(plan));
  // The plan reference must not be used after this call; the rest of the test goes through the
  // handle alone.
  host_.ClosePlanDocument(plan);
  EXPECT_FALSE(ghost.Revalidate());
  EXPECT_EQ(ghost.GetTask(), nullptr);
  // The handle still gives out a wrapper for a closed plan. Its reads answer with empty or zero
  // values, and its writes return false and set the error.
  CTaskWrapper& wrapper = *ghost.GetWrapper();
  EXPECT_EQ(wrapper.GetID(), "");
  EXPECT_EQ(wrapper.GetFinish(), 0.0);
  EXPECT_FALSE(wrapper.SetDescription("gone"));
  EXPECT_EQ(wrapper.GetErrorNumber(), kErrorTaskNotValid);
  EXPECT_EQ(wrapper.GetErrorText(), "The task object is no longer valid.");
  EXPECT_FALSE(wrapper.SetBookMark(true));
}

TEST_F(TaskBindingTest, RangedWritesRefuseOutsideTheirRangeAndChangeNothing) {
  CBrenmoDoc& plan = OpenTaskSample();
  const int index = FirstNormalTask(plan);
  ASSERT_GE(index, 0);
  CGhostTask ghost;
  ghost.Init(index, RefOf(plan));
  CTaskWrapper& task = *ghost.GetWrapper();
  struct RangedTaskWrite {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    bool (*write)(CTaskWrapper&);
    int error;
  };
  // The rows run in order on one task, and the checks after the loop expect what the last accepted
  // or rounded write left. Moving the row for priority 0 below the one for 100, for example, would
  // break the final priority check.
  const RangedTaskWrite cases[] = {
      // Entered percentages only: the others are calculated.
      {"definition 5", [](CTaskWrapper& t) { return t.SetPercentCompleteDefinition(5); }, 5001},
      {"definition 0", [](CTaskWrapper& t) { return t.SetPercentCompleteDefinition(0); }, 0},
      {"priority 101", [](CTaskWrapper& t) { return t.SetPriority(101); }, 5001},
      {"priority -1", [](CTaskWrapper& t) { return t.SetPriority(-1); }, 5001},
      {"priority 0", [](CTaskWrapper& t) { return t.SetPriority(0); }, 0},
      {"priority 100", [](CTaskWrapper& t) { return t.SetPriority(100); }, 0},
      {"percent 150", [](CTaskWrapper& t) { return t.SetPercentComplete(150); }, 5001},
      {"percent -0.5", [](CTaskWrapper& t) { return t.SetPercentComplete(-0.5); }, 5001},
      {"percent 12.3456", [](CTaskWrapper& t) { return t.SetPercentComplete(12.3456); }, 5200},
      {"task type 6", [](CTaskWrapper& t) { return t.SetTaskType(6); }, 5001},
      {"task type -1", [](CTaskWrapper& t) { return t.SetTaskType(-1); }, 5001},
      {"constraint 10", [](CTaskWrapper& t) { return t.SetConstraint(10); }, 5001},
      {"constraint -1", [](CTaskWrapper& t) { return t.SetConstraint(-1); }, 5001},
      {"constraint 9", [](CTaskWrapper& t) { return t.SetConstraint(9); }, 0},
  };
  for (const RangedTaskWrite& row : cases) {
    const double percentBefore = task.GetPercentComplete();
    EXPECT_EQ(row.write(task), row.error == 0) << row.name;
    EXPECT_EQ(task.GetErrorNumber(), row.error) << row.name;
    // Error 5200 is left out here: that write also returns false, yet it stores 12.3456 rounded to
    // 12.35, so the percentage does change.
    if (row.error == 5001) {
      EXPECT_EQ(task.GetErrorText(), "Value is out of range.") << row.name;
      EXPECT_EQ(task.GetPercentComplete(), percentBefore) << row.name;
    }
  }
  EXPECT_EQ(task.GetPriority(), 100);
  EXPECT_EQ(task.GetPercentComplete(), 12.35) << "the refused value leaves the rounded one";
  EXPECT_EQ(task.GetConstraint(), 9);
  EXPECT_EQ(plan.GetTaskFieldText(task_field::kConstraintType, *plan.GetTask(index)), "As late as possible");
  EXPECT_EQ(task.GetPercentCompleteDefinition(), 0);
}

TEST_F(TaskBindingTest, TheTaskTypeIsWrittenAsItsLowerCaseName) {
  CBrenmoDoc& plan = OpenTaskSample();
  // A monitor stands outside the summary hierarchy: a new top-level task.
  CTask added;
  ASSERT_TRUE(plan.InsertTaskAt(plan.NewTaskFromDefault(added, ""), 0));
  const int index = 0;
  CGhostTask ghost;
  ghost.Init(index, RefOf(plan));
  ASSERT_TRUE(ghost.GetWrapper()->SetTaskType(3)) << ghost.GetWrapper()->GetErrorText();
  EXPECT_EQ(ghost.GetWrapper()->GetTaskType(), kTaskMonitor);
  EXPECT_EQ(plan.GetTaskFieldText(task_field::kTaskType, *plan.GetTask(index)), "Monitor") << "shown by its name";
}

TEST_F(TaskBindingTest, MoreRemainingDurationMovesTheFinishByThoseWorkingUnits) {
  CBrenmoDoc& plan = OpenTaskSample();
  const int index = FirstNormalTask(plan);
  ASSERT_GE(index, 0);
  // The finish read below is the baseline, so it has to come from a calculated schedule.
  plan.RunTimeAnalysis(0, 0);
  CGhostTask ghost;
  ghost.Init(index, RefOf(plan));
  CTaskWrapper& task = *ghost.GetWrapper();
  EXPECT_EQ(task.GetActualStart(), 0.0) << "an unstarted task has no actual start";
  const double finish = task.GetFinish();
  const int remaining = task.GetRemainingDuration();
  // Durations are counted in the plan's units, so five days are converted before they are added.
  const int fiveDays = 5 * plan.GetDates().GetUnitsPerDay();
  ASSERT_TRUE(task.SetRemainingDuration(remaining + fiveDays)) << task.GetErrorText();
  EXPECT_EQ(task.GetRemainingDuration(), remaining + fiveDays);
  plan.RunTimeAnalysis(0, 0);
  // Finish dates count in days. The lower bound of 4.0 holds wherever the week end falls, while an
  // exact difference would depend on it.
  EXPECT_GT(task.GetFinish(), finish + 4.0) << "five working days, some of them past a week end";
  EXPECT_EQ(task.GetBudgetCost(), plan.GetTask(index)->BudgetCost);
  // The field text is empty for a task that is not critical, so any text counts as true.
  EXPECT_EQ(task.GetCritical(), !plan.GetTaskFieldText(task_field::kCritical, *plan.GetTask(index)).empty());
}

TEST_F(TaskBindingTest, TheBookmarkIsWrittenOnTheRecordAndMarksThePlan) {
  CBrenmoDoc& plan = OpenTaskSample();
  CGhostTask ghost;
  ghost.Init(0, RefOf(plan));
  ASSERT_TRUE(ghost.GetWrapper()->SetBookMark(true));
  EXPECT_TRUE(plan.GetTask(0)->Bookmark);
  EXPECT_TRUE(ghost.GetWrapper()->GetBookMark());
  EXPECT_TRUE(plan.IsModified());
}

TEST_F(TaskBindingTest, TheDurationRiskIsMadeKeptAndDeletedByItsAction) {
  CBrenmoDoc& plan = OpenTaskSample();
  const int index = FirstNormalTask(plan);
  CTaskWrapper wrapper(index, RefOf(plan));
  // The first step expects no risk, so one that the sample already holds is removed. A
  // DurationRisk of -1 means none.
  if (plan.GetTask(index)->DurationRisk >= 0) plan.DeleteRisk(plan.GetTask(index)->DurationRisk);
  struct DurationRiskActionCase {
    int action;
    bool exists;
  };
  // 0 and unknown actions change nothing; -1 twice keeps the one risk.
  const DurationRiskActionCase steps[] = {{0, false}, {-1, true}, {-1, true}, {0, true},
                                          {7, true},  {1, false}, {1, false}};
  int made = -1;
  for (const DurationRiskActionCase& step : steps) {
    // The flag starts as the opposite of the expected answer, so a call that leaves it unwritten
    // fails the check.
    bool exists = !step.exists;
    ASSERT_TRUE(wrapper.RiskRemainingDuration(step.action, exists));
    EXPECT_EQ(exists, step.exists) << step.action;
    // Only the first -1 records the risk's number. The second -1 and the actions 0 and 7 must then
    // still show that number.
    if (step.action == -1 && made < 0) made = plan.GetTask(index)->DurationRisk;
    if (step.exists) {
      EXPECT_EQ(plan.GetTask(index)->DurationRisk, made) << "the same risk";
    }
  }
  EXPECT_EQ(plan.GetTask(index)->DurationRisk, -1);
}

}  // namespace
}  // namespace quel
