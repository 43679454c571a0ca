// The task details box with the real plan, field setter and undo history:
// which pages a task supports, bringing a page forward, following the view,
// and the page protocol's commits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/string_ids.h"
#include "document/task_edit/general_page.h"
#include "document/task_edit/percent_complete_definition.h"
#include "document/task_edit/task_box.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "model/summaries/percent_complete.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

namespace tf = task_field;
namespace tp = task_pages;

constexpr char kUnsupported[] = "This task does not support this property.";

// Keeps the task index of each event in arrival order, so a test can check how often the event was
// raised as well as for which task. A box that shows no task is recorded as -1.
class SelectionListener final : public IApplicationEvents {
 public:
  void SelectedTaskChange(CBrenmoDoc* /*plan*/, int task) override { tasks.push_back(task); }
  std::vector<int> tasks;
};

// Holds a plan with six tasks, one of each type, and a real box over the same context. The members
// are declared in the order they depend on each other: the plan and the box are both built from
// the context, so it must come first.
class TaskBoxTest : public ::testing::Test {
 protected:
  TaskBoxTest() : plan(context.MakeNewPlan()), box(context.Context()) {
    // The order matters. The tests address tasks by index, and the page support test passes the
    // type constant itself as the index, so each type has to sit at the position equal to its
    // value.
    for (int type : {kTaskNormal, kTaskSummary, kTaskStartMilestone, kTaskMonitor, kTaskHammock, kTaskFinishMilestone}) {
      CTask task;
      task.ID = "T" + std::to_string(type);
      task.TaskType = type;
      task.RemainingDuration = 3;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    context.Context().events.SetStartupComplete(true);
    // Joined only after the tasks are appended, so the listener hears nothing of the set-up. The
    // destructor leaves again while the listener still exists.
    context.Context().events.Join(listener);
  }
  ~TaskBoxTest() override { context.Context().events.Leave(listener); }

  // Builds the state of a bar chart view on this plan. A negative index also clears the flag for a
  // current task, so Barchart(-1) means a plan view with no task selected.
  TaskBoxViewState Barchart(int task) { return {true, CTaskBox::kBarchartView, plan.get(), task >= 0, task}; }
  const PlanUndoHistory& History() const { return plan->GetUndoHistory(); }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  CTaskBox box;
  SelectionListener listener;
};

TEST_F(TaskBoxTest, TheNoticeTextIsTheProgramsOwn) {
  EXPECT_EQ(LoadResString(kStrTaskPropertyUnsupported), kUnsupported);
  EXPECT_EQ(box.Box().Pages()[tp::kRiskGroup].label, "Risk and Uncertainty");
}

// The unsupported page numbers must be listed in ascending order, because the test sorts what it
// collects before comparing.
struct SupportCase {
  const char* name;
  int type;
  std::vector<int> unsupported;
};

class TaskPageSupportTest : public TaskBoxTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(TaskPageSupportTest, PagesATaskTypeDoesNotSupportShowTheNotice) {
  box.Follow(Barchart(GetParam().type));
  std::vector<int> unsupported;
  // Pages are spread over the outer box and three nested groups, so all four are walked. That
  // yields the numbers group by group, hence the sort below. Comparing whole vectors also catches
  // a page that is listed twice.
  for (TaskPageGroup* group : {&box.Box(), &box.RiskGroup(), &box.UserGroup(), &box.SplitGroup()})
    for (const auto& page : group->Pages())
      if (!page.supported) unsupported.push_back(page.number);
  std::sort(unsupported.begin(), unsupported.end());
  EXPECT_EQ(unsupported, GetParam().unsupported);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TaskPageSupportTest,
    ::testing::Values(SupportCase{"Normal", kTaskNormal, {}},
                      SupportCase{"Summary", kTaskSummary, {8, 9, 21, 22}},
                      SupportCase{"StartMilestone", kTaskStartMilestone, {8, 9, 21, 22}},
                      SupportCase{"Monitor", kTaskMonitor, {3, 4, 6, 8, 9, 10, 11, 12, 13, 21, 22}},
                      SupportCase{"Hammock", kTaskHammock, {8, 9, 21, 22}},
                      SupportCase{"FinishMilestone", kTaskFinishMilestone, {8, 9, 21, 22}}),
    [](const auto& param) { return std::string(param.param.name); });

// One page number selects two tabs, the group's tab in the outer box and the page's tab inside the
// group. Both indexes count from zero, so page 11 is outer tab 6 and inner tab 2.
TEST_F(TaskBoxTest, GoingToPageElevenSelectsTheRiskTabAndItsThirdPage) {
  box.Follow(Barchart(0));
  ASSERT_TRUE(box.GoToPage(tp::kResourceUncertainty));
  EXPECT_EQ(box.Box().GetActiveTab(), 6);
  EXPECT_EQ(box.RiskGroup().GetActiveTab(), 2);
  // The choice survives the next task.
  box.Follow(Barchart(4));
  EXPECT_EQ(box.Box().GetActiveTab(), 6);
  EXPECT_FALSE(box.GoToPage(99));
}

// Three calls give two events: following task 2 a second time changes nothing and stays silent,
// then task 4 is reported.
TEST_F(TaskBoxTest, SelectedTaskChangeIsRaisedOnceWhenTheTaskChanges) {
  box.Follow(Barchart(2));
  box.Follow(Barchart(2));
  box.Follow(Barchart(4));
  EXPECT_EQ(listener.tasks, (std::vector<int>{2, 4}));
  EXPECT_EQ(box.GetTaskIndex(), 4);
}

TEST_F(TaskBoxTest, AResourceViewOrNoCurrentTaskEmptiesTheBox) {
  box.Follow(Barchart(1));
  // The plan and the task are the same as in the call before. Only the view number differs, so it
  // is the view that empties the box.
  box.Follow({true, 1, plan.get(), true, 1});
  EXPECT_FALSE(box.IsShowingTask());
  // Fills the box again, so that the next call has a shown task to remove.
  box.Follow(Barchart(1));
  box.Follow(Barchart(-1));
  EXPECT_FALSE(box.IsShowingTask());
  // No current task in a plan view: the event with no task.
  EXPECT_EQ(listener.tasks.back(), -1);
}

// Drives the general page directly, without going through the box. All calls to Page reuse one
// page object, so a view has to be read before Page is called for the next check.
class GeneralPageTest : public TaskBoxTest {
 protected:
  CTaskBoxGeneral& Page(int task) {
    page.SetTask(plan.get(), task);
    // The tests write to task records directly, and the page shows such a change only after this
    // reload. That is why they call Page again after each write.
    page.UpdatePage();
    return page;
  }
  CTaskBoxGeneral page;
};

TEST_F(GeneralPageTest, AnUnchangedTextRecordsNothing) {
  Page(0);
  // CommitFieldText also returns false when the text equals what the field already shows. Unlike a
  // refusal, this is no error, and the empty history shows that no step was made.
  EXPECT_FALSE(page.CommitFieldText(page.GetFieldText(tf::kDescription), tf::kDescription));
  EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(GeneralPageTest, APriorityChangeIsOneStepNamedAfterTheField) {
  Page(0);
  EXPECT_TRUE(page.CommitFieldText("7", tf::kPriority));
  EXPECT_EQ(page.GetFieldText(tf::kPriority), "7");
  ASSERT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(History().GetUndoDescriptions().front(), "Priority");
}

TEST_F(GeneralPageTest, ARefusedTextShowsTheWritersMessageAndRecordsNothing) {
  Page(0);
  const std::string before = page.GetFieldText(tf::kRemainingDuration);
  EXPECT_FALSE(page.CommitFieldText("soon", tf::kRemainingDuration));
  // The single prompt is what tells a refused text from an unchanged one, since both return false.
  EXPECT_EQ(context.Prompt().Shown().size(), 1U);
  EXPECT_EQ(page.GetFieldText(tf::kRemainingDuration), before);
  EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(GeneralPageTest, IgnoreClickedTwiceIsTwoSteps) {
  Page(0);
  EXPECT_TRUE(page.CommitCheckField(true, tf::kIgnoreTask));
  EXPECT_TRUE(plan->GetTask(0)->IgnoreTask);
  EXPECT_TRUE(page.CommitCheckField(false, tf::kIgnoreTask));
  EXPECT_FALSE(plan->GetTask(0)->IgnoreTask);
  // Two opposite changes to the same field are neither merged nor cancelled out; each commit keeps
  // its own step under the same name.
  EXPECT_EQ(History().GetUndoDescriptions(), (std::vector<std::string>{"Ignore Task", "Ignore Task"}));
}

TEST_F(GeneralPageTest, ASummaryOffersOnlySummaryDisabled) {
  const GeneralPageView& view = Page(1).View();
  ASSERT_EQ(view.types.size(), 1U);
  EXPECT_EQ(view.types[0].text, "Summary");
  EXPECT_FALSE(view.typeEnabled);
  EXPECT_EQ(Page(0).View().types.size(), 5U);
  EXPECT_TRUE(Page(3).View().monitorDefineVisible);
  EXPECT_FALSE(Page(4).View().monitorDefineVisible);
}

// The index is a position in the list, while data holds the calendar's number. -1 selects the
// entry for no calendar, 0 the entry whose data is 0, and a number without an entry, here 250, the
// last one in the list.
TEST_F(GeneralPageTest, CalendarsAreFoundByTheirNumber) {
  plan->GetTask(0)->Calendar = -1;
  const GeneralPageView& none = Page(0).View();
  EXPECT_EQ(none.calendars[static_cast<std::size_t>(none.calendarIndex)].text, "<No Calendar>");
  plan->GetTask(0)->Calendar = 0;
  const GeneralPageView& first = Page(0).View();
  EXPECT_EQ(first.calendars[static_cast<std::size_t>(first.calendarIndex)].data, 0);
  plan->GetTask(0)->Calendar = 250;
  const GeneralPageView& unknown = Page(0).View();
  EXPECT_EQ(unknown.calendarIndex, static_cast<int>(unknown.calendars.size()) - 1);
}

TEST_F(GeneralPageTest, AFinishedNormalTaskHasRemainingDurationDisabled) {
  EXPECT_TRUE(Page(0).View().remainingEnabled);
  // Any actual finish other than zero will do here; the value itself is not checked.
  plan->GetTask(0)->ActualFinish = 100;
  EXPECT_FALSE(Page(0).View().remainingEnabled);
  EXPECT_FALSE(Page(2).View().remainingEnabled);
  EXPECT_FALSE(Page(2).View().canStretchEnabled);
}

TEST_F(GeneralPageTest, ARefusedTypeReloadsThePage) {
  Page(3);
  const int before = page.View().typeIndex;
  // Commits the index that is already selected on the monitor task. The call must return false and
  // leave the selection where it was.
  EXPECT_FALSE(page.CommitType(before));
  EXPECT_EQ(page.View().typeIndex, before);
}

// The what-if has to work out figures for the methods without leaving a trace in the record. All
// three fields are set beforehand and compared afterwards, and the result must still carry the
// task's own method and entered value.
TEST_F(GeneralPageTest, TheWhatIfLeavesMethodEnteredValueAndPercentUnchanged) {
  CTask& task = *plan->GetTask(0);
  task.PercentCompleteDefinition = kPercentCompleteEntered;
  task.EnteredPercentComplete = 40.0;
  task.PercentComplete = 40.0;
  Page(0);
  const PercentCompleteWhatIf values = page.WhatIfPercentComplete();
  EXPECT_EQ(values.method, kPercentCompleteEntered);
  EXPECT_EQ(values.entered, 40.0);
  EXPECT_EQ(plan->GetTask(0)->PercentCompleteDefinition, kPercentCompleteEntered);
  EXPECT_EQ(plan->GetTask(0)->EnteredPercentComplete, 40.0);
  EXPECT_EQ(plan->GetTask(0)->PercentComplete, 40.0);
}

TEST_F(GeneralPageTest, ANewMethodMarksThePlanChanged) {
  // Clears the flag first, so that a change left over from building the plan cannot make the last
  // check pass.
  plan->SetModifiedFlag(false);
  Page(0);
  page.ApplyPercentCompleteMethod(kPercentCompleteChildMean);
  EXPECT_EQ(plan->GetTask(0)->PercentCompleteDefinition, kPercentCompleteChildMean);
  EXPECT_TRUE(plan->IsModified());
}

struct DialogCase {
  const char* name;
  int type;
  int method;
  int checked;
};

class PercentCompleteDialogTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(PercentCompleteDialogTest, OpensOnTheButtonOfTheMethod) {
  CPComplt dialog;
  dialog.m_nTaskType = GetParam().type;
  dialog.m_nMethod = GetParam().method;
  EXPECT_EQ(dialog.CheckedRadio(), GetParam().checked);
}

// The button depends on type and method together. Method 4 opens on the durations button for a
// summary, on the entered button for a monitor and on the data date button for a milestone, while
// methods 1 and 2 share one button on hammock and normal tasks.
INSTANTIATE_TEST_SUITE_P(
    Methods, PercentCompleteDialogTest,
    ::testing::Values(DialogCase{"SummaryDataDate", kTaskSummary, 4, CPComplt::kSummaryDurations},
                      DialogCase{"MonitorDataDate", kTaskMonitor, 4, CPComplt::kSummaryEntered},
                      DialogCase{"SummaryMean", kTaskSummary, 3, CPComplt::kSummaryPercentages},
                      DialogCase{"SummaryRemaining", kTaskSummary, 1, CPComplt::kSummaryRemaining},
                      DialogCase{"NormalEntered", kTaskNormal, 0, CPComplt::kNormalEntered},
                      DialogCase{"NormalCalculated", kTaskNormal, 2, CPComplt::kNormalRemaining},
                      DialogCase{"HammockCalculated", kTaskHammock, 1, CPComplt::kNormalRemaining},
                      DialogCase{"Milestone", kTaskStartMilestone, 4, CPComplt::kMilestoneDataDate}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PercentCompleteDialog, OkWithoutAClickKeepsTheMethodAndTheMilestoneButtonSetsNothing) {
  CPComplt dialog;
  dialog.m_nTaskType = kTaskFinishMilestone;
  dialog.m_nMethod = 4;
  // Passes back the button the dialog opened on, as OK without a click would. For a milestone this
  // must leave method 4 alone.
  dialog.OnRadio(dialog.CheckedRadio());
  EXPECT_EQ(dialog.m_nMethod, 4);
  dialog.m_nTaskType = kTaskSummary;
  dialog.OnRadio(CPComplt::kSummaryPercentages);
  EXPECT_EQ(dialog.m_nMethod, 3);
  // Four different values show which slot a button reads. The two remaining-duration buttons use
  // different ones, the second for normal tasks and the fourth for summaries.
  dialog.m_values = {10, 20, 30, 40};
  EXPECT_EQ(dialog.ValueOf(CPComplt::kNormalRemaining), 20);
  EXPECT_EQ(dialog.ValueOf(CPComplt::kSummaryRemaining), 40);
}

}  // namespace
}  // namespace quel
