// Task records removed in one pass end as the same records removed one at a
// time from the highest: the same tasks left, link halves renumbered (those
// naming a removed task become -1, those beyond the table follow too), the
// same removals heard, and the ID index rebuilt.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kTasks = 30;

class RemovalLog final : public IRecordRenumberingObserver {
 public:
  void OnRecordInserted(PlanTable, int) override {}
  void OnRecordRemoved(PlanTable table, int index) override {
    if (table == PlanTable::Tasks) removed.push_back(index);
  }
  std::vector<int> removed;
};

struct Outcome {
  bool done = false;
  std::vector<std::string> ids;
  std::vector<int> linkTasks;
  std::vector<int> removed;
  std::vector<int> afterEach;
  int lastTaskByLookup = -2;
};

// Tasks T0..T29 and link halves naming none (-1), every task, and indexes
// beyond the table (a damaged plan's).
void Build(PlanRecords& store) {
  for (int t = 0; t < kTasks; ++t) {
    CTask task = store.GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    ASSERT_TRUE(store.AppendTask(task));
  }
  for (int held = -1; held < kTasks + 5; ++held) {
    CLink link = store.GetDefaultLink();
    link.Task = held;
    ASSERT_TRUE(store.AppendLinkRecord(link));
  }
}

Outcome Finish(PlanRecords& store, Outcome outcome, const RemovalLog& log) {
  store.Tasks().ForEach([&](const CTask& task) { outcome.ids.push_back(task.ID); });
  store.Links().ForEach([&](const CLink& link) { outcome.linkTasks.push_back(link.Task); });
  outcome.removed = log.removed;
  store.LookupTaskIndex("T" + std::to_string(kTasks - 1), outcome.lastTaskByLookup);
  return outcome;
}

Outcome OneByOne(const std::vector<int>& falling) {
  PlanRecords store;
  Build(store);
  // The lookup index is current before the removals.
  int unused = -1;
  store.LookupTaskIndex("T0", unused);
  RemovalLog log;
  store.AddRecordObserver(&log);
  Outcome outcome;
  outcome.done = true;
  for (const int index : falling) {
    outcome.done = store.RemoveTaskRecord(index) && outcome.done;
    outcome.afterEach.push_back(index);
  }
  store.RemoveRecordObserver(&log);
  return Finish(store, std::move(outcome), log);
}

Outcome InOnePass(const std::vector<int>& falling) {
  PlanRecords store;
  Build(store);
  int unused = -1;
  store.LookupTaskIndex("T0", unused);
  RemovalLog log;
  store.AddRecordObserver(&log);
  Outcome outcome;
  outcome.done = store.RemoveTaskRecords(falling, [&](int index) {
    // Each notice comes before its own afterEach call.
    EXPECT_EQ(log.removed.size(), outcome.afterEach.size() + 1);
    outcome.afterEach.push_back(index);
  });
  store.RemoveRecordObserver(&log);
  return Finish(store, std::move(outcome), log);
}

TEST(PlanRecordsBatchRemove, EndsAsTheRecordsRemovedOneByOneFromTheHighest) {
  const std::vector<std::vector<int>> cases = {
      {},           {0},      {29},         {29, 0},     {20, 19, 18, 5},
      {28, 14, 13}, {15, 3, 1}, {29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15,
                                 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0},
  };
  for (const std::vector<int>& falling : cases) {
    SCOPED_TRACE(::testing::PrintToString(falling));
    const Outcome expected = OneByOne(falling);
    const Outcome actual = InOnePass(falling);
    EXPECT_TRUE(actual.done);
    EXPECT_EQ(actual.ids, expected.ids);
    EXPECT_EQ(actual.linkTasks, expected.linkTasks);
    EXPECT_EQ(actual.removed, expected.removed);
    EXPECT_EQ(actual.afterEach, expected.afterEach);
    EXPECT_EQ(actual.lastTaskByLookup, expected.lastTaskByLookup);
  }
}

TEST(PlanRecordsBatchRemove, IndexesNotFallingOrOutsideChangeNothing) {
  for (const std::vector<int>& bad : {std::vector<int>{3, 5}, {5, 5}, {kTasks, 2}, {4, -1}}) {
    SCOPED_TRACE(::testing::PrintToString(bad));
    PlanRecords store;
    Build(store);
    RemovalLog log;
    store.AddRecordObserver(&log);
    int calls = 0;
    EXPECT_FALSE(store.RemoveTaskRecords(bad, [&](int) { ++calls; }));
    store.RemoveRecordObserver(&log);
    const Outcome after = Finish(store, Outcome{}, log);
    EXPECT_EQ(after.ids.size(), static_cast<std::size_t>(kTasks));
    EXPECT_EQ(after.linkTasks.front(), -1);
    EXPECT_EQ(after.linkTasks.back(), kTasks + 4);
    EXPECT_TRUE(log.removed.empty());
    EXPECT_EQ(calls, 0);
  }
}

}  // namespace
}  // namespace quel
