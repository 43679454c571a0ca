// A run of insertion notices taken together (between the run's begin and
// end notices) leaves a task list exactly as the same notices one by one:
// for the sender's list, which places the tasks at their rows, and for
// another view's, which appends them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "model/sorting/task_list.h"
#include "tests/model/sorting/sort_test_plan.h"

namespace quel {
namespace {

struct InsertionListState {
  std::vector<int> rows;
  std::vector<int> visible;
  std::vector<int> flags;
  bool operator==(const InsertionListState&) const = default;
};

InsertionListState TakeInsertionState(const CTaskList& list, int tasks) {
  InsertionListState state;
  for (int r = 0; r < list.GetCount(); ++r) state.rows.push_back(list.GetTaskAt(r));
  for (int r = 0; r < list.GetVisibleCount(); ++r) state.visible.push_back(list.GetVisibleTaskAt(r));
  for (int t = 0; t < tasks; ++t) state.flags.push_back(list.GetTaskFlags(t));
  return state;
}

// Two lists over one plan of 30 tasks with summaries of three children
// (one collapsed) and filtered-out tasks.
struct InsertionLists {
  static constexpr int kTasks = 30;

  InsertionLists() {
    std::mt19937 random(7);
    for (int t = 0; t < kTasks; ++t)
      plan.AddTask("T" + std::to_string(t)).RemainingDuration = static_cast<std::int32_t>(random() % 5);
    for (int s = 0; s + 3 < kTasks; s += 8)
      for (int c = 1; c <= 3; ++c) plan.Child("T" + std::to_string(s), "T" + std::to_string(s + c));
    RecalcOutlineLevels(plan.store);
    for (CTaskList* list : {&oneByOne, &together}) {
      list->ApplyFilter(true);
      list->CollapseTask(8, true);
      list->SetTaskFiltered(13, false);
      list->BuildVisibleRows();
    }
  }

  // Adds `rows.size()` tasks to the plan and tells both lists of them, the
  // k-th at rows[k].
  void Insert(const std::vector<int>& rows, bool fromThisView) {
    const int first = plan.store.GetTaskCount();
    for (std::size_t k = 0; k < rows.size(); ++k) plan.AddTask("N" + std::to_string(k));
    for (std::size_t k = 0; k < rows.size(); ++k)
      oneByOne.UpdateForTaskChange(fromThisView, first + static_cast<int>(k), rows[k], kTaskListInserted);
    together.UpdateForTaskChange(fromThisView, -1, -1, kTaskListInsertionsBegin);
    for (std::size_t k = 0; k < rows.size(); ++k)
      together.UpdateForTaskChange(fromThisView, first + static_cast<int>(k), rows[k], kTaskListInserted);
    together.UpdateForTaskChange(fromThisView, -1, -1, kTaskListInsertionsEnd);
  }

  SortTestPlan plan;
  CTaskList oneByOne{plan.Access(), &plan.fields, plan.store};
  CTaskList together{plan.Access(), &plan.fields, plan.store};
};

TEST(TaskListInsertionRunTest, RunsEndAsTheNoticesOneByOne) {
  struct Case {
    const char* name;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {"at the top", {0, 1, 2, 3}},
      {"in the middle", {5, 6, 7}},
      {"below the collapsed summary", {7, 8, 9}},
      {"past the last row", {40, 41}},
      {"rows that do not follow", {3, 3, 10}},
      {"one task", {12}},
  };
  for (const Case& item : cases) {
    for (const bool fromThisView : {true, false}) {
      SCOPED_TRACE(::testing::Message() << item.name << (fromThisView ? ", the sender's list" : ", another list"));
      auto lists = std::make_unique<InsertionLists>();
      lists->Insert(item.rows, fromThisView);
      const int tasks = lists->plan.store.GetTaskCount();
      EXPECT_EQ(TakeInsertionState(lists->together, tasks), TakeInsertionState(lists->oneByOne, tasks));
      EXPECT_EQ(lists->together.GetCount(), lists->oneByOne.GetCount());
    }
  }
}

}  // namespace
}  // namespace quel
