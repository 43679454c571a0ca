// Redo of a deletion of several tasks keeps a view's task list in step: its
// rows are the tasks left, and the marks and collapsed summaries stay on
// their own tasks, those after the deleted ones included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/plan_filter_access.h"
#include "model/sorting/task_list.h"
#include "tests/document/editing/undo_command_table.h"

namespace quel {
namespace {

// A view whose task list follows the notices as the plan's list views do.
class TaskListFollowingView final : public IDocumentView, public ITaskListView {
 public:
  explicit TaskListFollowingView(CBrenmoDoc& plan)
      : access(plan), list(access.Get(), &plan.GetTaskFields(), plan.GetRecords()) {}
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
  bool HasTaskList() const override { return true; }
  void OnTaskChange(IDocumentView* sender, int task, int row, int code) override {
    list.UpdateForTaskChange(sender == this, task, row, code);
  }

  PlanFilterAccess access;
  CTaskList list;
};

TEST_F(UndoPlanTest, RedoOfSeveralDeletionsKeepsAViewsTaskListOnItsTasks) {
  undo_commands::DeleteTasks(*this, {Index("A4"), Index("A6")});
  plan->OnUndo();
  ASSERT_EQ(plan->GetTaskCount(), 10);

  TaskListFollowingView follower(*plan);
  plan->AddView(&follower);
  CTaskList& list = follower.list;
  list.ApplyFilter(true);
  list.MarkTask(Index("M1"), false, false, true);
  list.MarkTask(Index("A8"), false, false, true);
  list.CollapseTask(Index("S1"), true);

  plan->OnRedo();
  plan->RemoveView(&follower);

  ASSERT_EQ(plan->GetTaskCount(), 8);
  std::vector<std::string> rows;
  for (int r = 0; r < list.GetCount(); ++r) rows.push_back(plan->GetTask(list.GetTaskAt(r))->ID);
  EXPECT_EQ(rows, (std::vector<std::string>{"A1", "A2", "A3", "A5", "A7", "A8", "S1", "M1"}));
  std::vector<std::string> marked;
  std::vector<std::string> collapsed;
  for (int t = 0; t < plan->GetTaskCount(); ++t) {
    if (list.IsTaskMarked(t)) marked.push_back(plan->GetTask(t)->ID);
    if (list.IsTaskCollapsed(t)) collapsed.push_back(plan->GetTask(t)->ID);
  }
  EXPECT_EQ(marked, (std::vector<std::string>{"A8", "M1"}));
  EXPECT_EQ(collapsed, (std::vector<std::string>{"S1"}));
}

}  // namespace
}  // namespace quel
