// Adding tasks: a new row of a view joins the tree beside the task above it,
// tasks from the default task with checked IDs, tasks named in texts, and
// the notices that keep the views in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prompt.h"
#include "platform/profile/profile.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/editing/task_edit_test_support.h"

namespace quel {

namespace {

class TaskAdd : public TaskEditTest {
 protected:
  // S with children C1 and C2, then the top-level task T; the rows show
  // them in that order.
  TaskAdd() {
    s = AddTask("S");
    c1 = AddTask("C1");
    c2 = AddTask("C2");
    t = AddTask("T");
    MakeChildren(s, {c1, c2});
  }
  int s = -1;
  int c1 = -1;
  int c2 = -1;
  int t = -1;
};

TEST_F(TaskAdd, ANewRowJoinsTheTreeBesideTheTaskAtOrAboveIt) {
  const FixedTaskRows rows({s, c1, c2, t});
  const struct {
    int row;
    int parent;
    int level;
  } cases[] = {
      {2, s, 1},   // at the row of a child of S (below C1): a child of S
      {1, s, 1},
      {0, -1, 0},  // at S itself: top level
      {3, -1, 0},  // at T
      {4, -1, 0},  // at the end of the list: no reference task
  };
  for (const auto& c : cases) {
    const int index = plan->InsertNewTask(nullptr, c.row, false, &rows, true, false);
    ASSERT_GE(index, 0) << c.row;
    EXPECT_EQ(Parent(index), c.parent) << c.row;
    EXPECT_EQ(Task(index).SummaryLevel, c.level) << c.row;
  }
}

TEST_F(TaskAdd, MonitorsAndHammocksAreNotReferenceTasks) {
  const int monitor = AddTask("M");
  Task(monitor).TaskType = kTaskMonitor;
  const int hammock = AddTask("H");
  Task(hammock).TaskType = kTaskHammock;
  // The monitor and the hammock shown right below C1.
  const FixedTaskRows rows({s, c1, monitor, hammock, t});
  for (const int row : {2, 3}) {
    const int index = plan->InsertNewTask(nullptr, row, false, &rows, true, false);
    EXPECT_EQ(Parent(index), s) << row;
    EXPECT_EQ(Task(index).SummaryLevel, 1) << row;
  }
  // With nothing but monitors at and above the row, there is no reference.
  const FixedTaskRows onlyMonitors({monitor, hammock, c1});
  const int index = plan->InsertNewTask(nullptr, 1, false, &onlyMonitors, true, false);
  EXPECT_EQ(Parent(index), -1);
  EXPECT_EQ(Task(index).SummaryLevel, 0);
}

TEST_F(TaskAdd, WithoutTheInteractiveFlagOrAListTheTaskIsTopLevel) {
  const FixedTaskRows rows({s, c1, c2, t});
  const int quiet = plan->InsertNewTask(nullptr, 2, false, &rows, false, false);
  EXPECT_EQ(Parent(quiet), -1);
  EXPECT_EQ(Task(quiet).SummaryLevel, 0);
  const int noList = plan->InsertNewTask(nullptr, 2, false, nullptr, true, false);
  EXPECT_EQ(Parent(noList), -1);
}

TEST_F(TaskAdd, TheNewTaskIsMadeFromTheDefaultTaskAndTheViewsHearOfIt) {
  RecordingTaskListView sender;
  RecordingTaskListView other;
  RecordingTaskListView noList(false);
  for (RecordingTaskListView* view : {&sender, &other, &noList}) plan->AddView(view);
  const FixedTaskRows rows({s, c1, c2, t});
  const int count = plan->GetTaskCount();
  const int index = plan->InsertNewTask(&sender, 3, false, &rows, true, false);
  ASSERT_EQ(index, count);
  EXPECT_EQ(Task(index).ID, "0050");
  EXPECT_EQ(Task(index).Description, plan->GetRecords().GetDefaultTask().Description);
  // The insertion, then the time analysis it set off.
  const std::vector<TaskChangeNotice> expected{{&sender, index, 3, kTaskChangeInserted},
                                               {nullptr, -1, -1, kTaskListRecalculated}};
  EXPECT_EQ(sender.notices, expected);
  EXPECT_EQ(other.notices, expected);
  EXPECT_TRUE(noList.notices.empty());
  EXPECT_GE(other.CountHints(kHintGeneral), 1);
  EXPECT_GE(sender.CountHints(kHintGeneral), 1);
  EXPECT_TRUE(plan->IsModified());
  int found = -1;
  EXPECT_TRUE(plan->LookupTaskIndex("0050", found));
  EXPECT_EQ(found, index);

  // The no-hint flag leaves out the one hint 0 of its own.
  other.hints.clear();
  plan->InsertNewTask(&sender, 0, false, &rows, true, false);
  const int withHint = other.CountHints(kHintGeneral);
  other.hints.clear();
  plan->InsertNewTask(&sender, 0, true, &rows, true, false);
  EXPECT_EQ(other.CountHints(kHintGeneral), withHint - 1);
  for (RecordingTaskListView* view : {&sender, &other, &noList}) plan->RemoveView(view);
}

TEST_F(TaskAdd, NothingIsAddedDuringARiskAnalysis) {
  const FixedTaskRows rows({s, c1, c2, t});
  const int count = plan->GetTaskCount();
  plan->SetRiskRunning(true);
  EXPECT_EQ(plan->InsertNewTask(nullptr, 1, false, &rows, true, false), -1);
  plan->SetRiskRunning(false);
  EXPECT_EQ(plan->GetTaskCount(), count);
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "Sorry, this function is not available during a risk analysis");
}

TEST_F(TaskAdd, NewTaskFromDefaultChecksTheId) {
  const int count = plan->GetTaskCount();
  const struct {
    const char* id;
    bool kept;
  } cases[] = {{"NEW1", true}, {"A(1)", false}, {"A,B", false}, {"X[2]", false}, {"", false},
               {"0010", false},  // S has it
               {"É1", true}};
  for (const auto& c : cases) {
    CTask task;
    plan->NewTaskFromDefault(task, c.id);
    if (c.kept) {
      EXPECT_EQ(task.ID, c.id);
    } else {
      EXPECT_NE(task.ID, c.id);
      EXPECT_FALSE(task.ID.empty());
      int existing = -1;
      EXPECT_FALSE(plan->LookupTaskIndex(task.ID, existing)) << task.ID;
    }
    EXPECT_EQ(task.Description, plan->GetRecords().GetDefaultTask().Description);
    EXPECT_EQ(task.PredecessorCount + task.SuccessorCount + task.AssignmentCount + task.SplitCount, 0);
  }
  EXPECT_EQ(plan->GetTaskCount(), count);
}

TEST_F(TaskAdd, AddTaskByIdAsksThenAppendsTheIdUnchanged) {
  RecordingTaskListView view;
  plan->AddView(&view);
  const int count = plan->GetTaskCount();
  int index = 5;

  EXPECT_FALSE(plan->AddTaskById("", index));
  EXPECT_EQ(index, -1);

  context.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(plan->AddTaskById("new7", index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(plan->GetTaskCount(), count);
  ASSERT_EQ(context.Prompt().Shown().size(), 1U);
  EXPECT_EQ(context.Prompt().Shown()[0].text, "new7 does not exist.\n\nWould you like to create it?");
  EXPECT_EQ(context.Prompt().Shown()[0].buttons, PromptButtons::YesNo);

  context.Prompt().Script(PromptResult::Yes);
  EXPECT_TRUE(plan->AddTaskById("new7", index));
  EXPECT_EQ(index, count);
  EXPECT_EQ(Task(index).ID, "new7");
  const std::vector<TaskChangeNotice> expected{{nullptr, index, -1, kTaskChangeAppended}};
  EXPECT_EQ(view.notices, expected);

  // An ID a task has already is not made twice.
  EXPECT_FALSE(plan->AddTaskById("new7", index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(plan->GetTaskCount(), count + 1);

  // With the option off nothing is asked.
  context.GetProfile().WriteProfileString("Options", "PromptNewTask", "FALSE");
  const std::size_t shown = context.Prompt().Shown().size();
  EXPECT_TRUE(plan->AddTaskById("quiet", index));
  EXPECT_EQ(context.Prompt().Shown().size(), shown);
  plan->RemoveView(&view);
}

TEST_F(TaskAdd, HintFourFollowsTheSwitch) {
  RecordingTaskListView view;
  plan->AddView(&view);
  plan->SetViewRefreshPending(true);
  plan->SetViewHint4On(false);
  plan->SendViewHint4();
  EXPECT_EQ(view.CountHints(kHintTaskFieldValues), 0);
  EXPECT_TRUE(plan->IsViewRefreshPending());

  plan->SetViewHint4On(true);
  plan->SendViewHint4();
  EXPECT_EQ(view.CountHints(kHintTaskFieldValues), 1);
  EXPECT_FALSE(plan->IsViewRefreshPending());
  plan->RemoveView(&view);
}

TEST_F(TaskAdd, ViewsWithoutATaskListAreNotTold) {
  // A plan view that is not a task-list view.
  class PlainView final : public IDocumentView {
   public:
    void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
  } plain;
  RecordingTaskListView list;
  plan->AddView(&plain);
  plan->AddView(&list);
  EXPECT_EQ(plan->UpdateViewTaskLists(&plain, 2, 7, kTaskChangeMoved), 0);
  const std::vector<TaskChangeNotice> expected{{&plain, 2, 7, kTaskChangeMoved}};
  EXPECT_EQ(list.notices, expected);
  plan->RemoveView(&plain);
  plan->RemoveView(&list);
}

}  // namespace

}  // namespace quel
