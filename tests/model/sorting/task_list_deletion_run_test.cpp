// A run of deletion notices taken together (between the run's begin and end
// notices) leaves a task list exactly as the same notices taken one by one:
// the same rows in the same order, visible rows, count, and flag and mark
// bytes, for lists that sort on every notice and for the sender's own list.
#include <gtest/gtest.h>

#include <algorithm>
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

struct ListState {
  int count = 0;
  std::vector<int> rows;
  std::vector<int> visible;
  std::vector<int> flags;
  std::vector<int> marks;
  bool operator==(const ListState&) const = default;
};

ListState Take(const CTaskList& list, int tasks) {
  ListState state;
  state.count = list.GetCount();
  for (int r = 0; r < list.GetCount(); ++r) state.rows.push_back(list.GetTaskAt(r));
  for (int r = 0; r < list.GetVisibleCount(); ++r) state.visible.push_back(list.GetVisibleTaskAt(r));
  for (int t = 0; t < tasks; ++t) {
    state.flags.push_back(list.GetTaskFlags(t));
    state.marks.push_back(list.IsTaskMarked(t) ? 1 : 0);
  }
  return state;
}

struct Notice {
  int task;
  bool fromThisView;
};

// Two lists over one plan of 40 tasks (durations with ties, summaries of
// three children each, one collapsed, some tasks filtered out or marked),
// sorted by remaining duration, with or without the summary structure.
struct TwoLists {
  static constexpr int kTasks = 40;

  TwoLists(unsigned seed, bool keepSummaryStructure) {
    std::mt19937 random(seed);
    for (int t = 0; t < kTasks; ++t)
      plan.AddTask("T" + std::to_string(t)).RemainingDuration = static_cast<std::int32_t>(random() % 5);
    for (int s = 0; s + 3 < kTasks; s += 8)
      for (int c = 1; c <= 3; ++c) plan.Child("T" + std::to_string(s), "T" + std::to_string(s + c));
    RecalcOutlineLevels(plan.store);
    for (CTaskList* list : {&oneByOne, &together}) {
      list->GetSortSpec().SetKeepSummaryStructure(keepSummaryStructure);
      plan.AddKey(list->GetSortSpec(), task_field::kRemainingDuration, true);
      list->ApplyFilter(true);
      list->CollapseTask(8, true);
      list->SetTaskFiltered(13, false);
      list->SetTaskFiltered(30, false);
      list->MarkTask(5, false, false, true);
      list->MarkTask(39, false, false, true);
      list->Sort();
    }
  }

  // The plan loses the tasks first: the notices come after all are gone.
  void DeleteFromPlan(std::vector<int> tasks) {
    std::sort(tasks.rbegin(), tasks.rend());
    tasks.erase(std::unique(tasks.begin(), tasks.end()), tasks.end());
    for (const int task : tasks) ASSERT_TRUE(plan.network.DeleteTask(task));
  }

  void Tell(const std::vector<Notice>& notices) {
    for (const Notice& notice : notices)
      oneByOne.UpdateForTaskChange(notice.fromThisView, notice.task, -1, kTaskListDeleted);
    const ListState before = Take(together, kTasks);
    together.UpdateForTaskChange(false, -1, -1, kTaskListDeletionsBegin);
    for (const Notice& notice : notices)
      together.UpdateForTaskChange(notice.fromThisView, notice.task, -1, kTaskListDeleted);
    // Nothing is taken before the run ends.
    EXPECT_TRUE(Take(together, kTasks) == before);
    together.UpdateForTaskChange(false, -1, -1, kTaskListDeletionsEnd);
  }

  void ExpectSame() {
    const ListState expected = Take(oneByOne, kTasks);
    const ListState actual = Take(together, kTasks);
    EXPECT_EQ(actual.count, expected.count);
    EXPECT_EQ(actual.rows, expected.rows);
    EXPECT_EQ(actual.visible, expected.visible);
    EXPECT_EQ(actual.flags, expected.flags);
    EXPECT_EQ(actual.marks, expected.marks);
  }

  SortTestPlan plan;
  CTaskList oneByOne{plan.Access(), &plan.fields, plan.store};
  CTaskList together{plan.Access(), &plan.fields, plan.store};
};

class TaskListDeletionRunTest : public ::testing::TestWithParam<bool> {};

TEST_P(TaskListDeletionRunTest, FallingDeletionsEndAsOneByOne) {
  for (unsigned seed = 1; seed <= 16; ++seed) {
    for (const bool fromThisView : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << (fromThisView ? ", the sender's list" : ""));
      auto lists = std::make_unique<TwoLists>(seed, GetParam());
      std::mt19937 random(seed * 13);
      std::vector<Notice> notices;
      for (int t = TwoLists::kTasks - 1; t >= 0; --t)
        if (random() % (seed % 4 + 2) == 0) notices.push_back({t, fromThisView});
      std::vector<int> tasks;
      for (const Notice& notice : notices) tasks.push_back(notice.task);
      lists->DeleteFromPlan(tasks);
      lists->Tell(notices);
      lists->ExpectSame();
    }
  }
}

// Indexes not falling, or notices from different senders, are taken one by
// one at the end of the run; another notice inside the run takes what was
// noted first.
TEST_P(TaskListDeletionRunTest, OtherRunsAreTakenOneByOne) {
  struct Case {
    const char* name;
    std::vector<Notice> notices;
  };
  const std::vector<Case> cases = {
      {"rising", {{3, false}, {9, false}, {20, false}}},
      {"a task told twice", {{20, false}, {20, false}}},
      {"two senders", {{20, false}, {9, true}, {3, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto lists = std::make_unique<TwoLists>(5, GetParam());
    // The plan is not changed: the lists follow the notices alone.
    lists->Tell(c.notices);
    lists->ExpectSame();
  }
  auto lists = std::make_unique<TwoLists>(7, GetParam());
  lists->DeleteFromPlan({30, 12});
  lists->plan.AddTask("N");
  const int added = lists->plan.store.GetTaskCount() - 1;
  for (const int task : {30, 12}) lists->oneByOne.UpdateForTaskChange(false, task, -1, kTaskListDeleted);
  lists->oneByOne.UpdateForTaskChange(false, added, -1, kTaskListAppended);
  lists->together.UpdateForTaskChange(false, -1, -1, kTaskListDeletionsBegin);
  for (const int task : {30, 12}) lists->together.UpdateForTaskChange(false, task, -1, kTaskListDeleted);
  lists->together.UpdateForTaskChange(false, added, -1, kTaskListAppended);
  lists->ExpectSame();
  // The run ended with the other notice: its end notice finds nothing noted.
  lists->together.UpdateForTaskChange(false, -1, -1, kTaskListDeletionsEnd);
  lists->ExpectSame();
}

INSTANTIATE_TEST_SUITE_P(Sorting, TaskListDeletionRunTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& tested) {
                           return tested.param ? std::string("KeepingSummaryStructure") : std::string("ByDurationOnly");
                         });

}  // namespace
}  // namespace quel
