// Tasks deleted in one pass end exactly as the same tasks deleted one at a
// time from the last: the same task and link tables, block starts (an
// emptied block's start included), summary types and rolled-up dates, and
// the same removals heard by index holders, table by table, in the same
// order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/records/record_renumbering.h"
#include "tests/model/links/network_test_plan.h"

namespace quel {
namespace {

// The removals heard, per table.
class TaskRemovalLog final : public IRecordRenumberingObserver {
 public:
  void OnRecordInserted(PlanTable, int) override { ++inserts; }
  void OnRecordRemoved(PlanTable table, int index) override {
    (table == PlanTable::Tasks ? tasks : table == PlanTable::Links ? links : others).push_back(index);
    if (table != PlanTable::Tasks) linksAndOthers.emplace_back(table, index);
  }
  std::vector<int> tasks;
  std::vector<int> links;
  std::vector<int> others;
  // Link and other removals in the order heard across those tables.
  std::vector<std::pair<PlanTable, int>> linksAndOthers;
  int inserts = 0;
};

using TaskRow = std::tuple<std::string, int, int, int, int, int, int, int>;

struct DeleteOutcome {
  std::vector<TaskRow> tasks;
  std::vector<CLink> links;
  TaskRemovalLog log;
  std::vector<int> afterEach;
  bool done = false;
};

// Tasks T0..T{n-1} with random logic links of every kind (a link the
// network refuses is left out), parents with several children and nested
// summaries.
void BuildDeletePlan(NetworkTestPlan& plan, int tasks, unsigned seed) {
  for (int t = 0; t < tasks; ++t) plan.AddTask("T" + std::to_string(t));
  std::mt19937 random(seed);
  const auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  for (int l = 0; l < 2 * tasks; ++l) {
    const int from = pick(tasks - 1);
    const int to = from + 1 + pick(std::min(8, tasks - from - 1));
    plan.network.AddLink(from, to, NetworkTestPlan::Values(l % 4, l % 3 == 0 ? 0 : 1), false);
  }
  for (int parent = 0; parent + 3 < tasks; parent += 9) {
    plan.Child("T" + std::to_string(parent), "T" + std::to_string(parent + 1));
    plan.Child("T" + std::to_string(parent), "T" + std::to_string(parent + 2));
    plan.Child("T" + std::to_string(parent + 2), "T" + std::to_string(parent + 3));
  }
  // Actual dates that differ task by task, some tasks finished: a parent
  // left with other children rolls up dates of its own.
  for (int t = 0; t < tasks; ++t) {
    CTask& task = *plan.store.GetTask(t);
    task.ActualStart = 100 + pick(50);
    task.ActualFinish = t % 3 == 0 ? 0 : task.ActualStart + 1 + pick(20);
  }
}

DeleteOutcome FinishDelete(NetworkTestPlan& plan, DeleteOutcome outcome) {
  // The block starts as the table taken whole has them.
  plan.store.CompactLinks();
  plan.store.Tasks().ForEach([&](const CTask& task) {
    outcome.tasks.emplace_back(task.ID, task.FirstLink, task.PredecessorCount, task.SuccessorCount, task.TaskType,
                               task.PercentCompleteDefinition, task.ActualStart, task.ActualFinish);
  });
  plan.store.Links().ForEach([&](const CLink& link) { outcome.links.push_back(link); });
  return outcome;
}

DeleteOutcome DeleteOneByOne(int tasks, unsigned seed, const std::vector<int>& falling) {
  NetworkTestPlan plan;
  BuildDeletePlan(plan, tasks, seed);
  DeleteOutcome outcome;
  plan.store.AddRecordObserver(&outcome.log);
  outcome.done = true;
  for (const int index : falling) {
    outcome.done = plan.network.DeleteTask(index) && outcome.done;
    outcome.afterEach.push_back(index);
  }
  plan.store.RemoveRecordObserver(&outcome.log);
  return FinishDelete(plan, std::move(outcome));
}

DeleteOutcome DeleteInOnePass(int tasks, unsigned seed, const std::vector<int>& falling) {
  NetworkTestPlan plan;
  BuildDeletePlan(plan, tasks, seed);
  DeleteOutcome outcome;
  plan.store.AddRecordObserver(&outcome.log);
  std::vector<int> before;
  outcome.done = plan.network.DeleteTasks(
      falling, [&before](int index) { before.push_back(index); },
      [&outcome](int index) { outcome.afterEach.push_back(index); });
  EXPECT_TRUE(!outcome.done || before == falling);
  plan.store.RemoveRecordObserver(&outcome.log);
  return FinishDelete(plan, std::move(outcome));
}

void ExpectSameDeletes(const DeleteOutcome& expected, const DeleteOutcome& actual) {
  EXPECT_EQ(actual.done, expected.done);
  EXPECT_EQ(actual.tasks, expected.tasks);
  EXPECT_TRUE(actual.links == expected.links) << "the link tables differ";
  EXPECT_EQ(actual.log.tasks, expected.log.tasks);
  EXPECT_EQ(actual.log.links, expected.log.links);
  EXPECT_EQ(actual.log.others, expected.log.others);
  EXPECT_TRUE(actual.log.linksAndOthers == expected.log.linksAndOthers) << "removals heard in another order";
  EXPECT_EQ(actual.log.inserts, expected.log.inserts);
  EXPECT_EQ(actual.afterEach, expected.afterEach);
}

TEST(TaskBatchDeleteTest, EndsAsTheTasksDeletedOneByOneFromTheLast) {
  struct Case {
    const char* name;
    std::vector<int> falling;
  };
  const int tasks = 40;
  const std::vector<Case> cases = {
      {"one task", {5}},
      {"a summary with all its children and grandchild", {12, 11, 10, 9}},
      {"the children of a summary, which becomes a normal task", {11, 10}},
      {"a child whose parent stays a summary", {10}},
      {"linked neighbours", {8, 7, 6, 5, 4}},
      {"the last task and the first", {39, 0}},
      {"every task", [] {
         std::vector<int> all;
         for (int t = 39; t >= 0; --t) all.push_back(t);
         return all;
       }()},
      {"none", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameDeletes(DeleteOneByOne(tasks, 3, c.falling), DeleteInOnePass(tasks, 3, c.falling));
  }
}

TEST(TaskBatchDeleteTest, RandomSetsEndAsOneByOne) {
  const int tasks = 150;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed * 17);
    std::vector<int> falling;
    for (int t = tasks - 1; t >= 0; --t)
      if (random() % (seed % 3 + 2) == 0) falling.push_back(t);
    const DeleteOutcome expected = DeleteOneByOne(tasks, seed, falling);
    ExpectSameDeletes(expected, DeleteInOnePass(tasks, seed, falling));
  }
}

// The comparisons above mean something only if the deletion took its one
// pass over the links: a sound table opens it, a damaged one does not.
TEST(TaskBatchDeleteTest, LinkRemovalPassOpensOnlyOnDisjointBlocks) {
  NetworkTestPlan plan;
  BuildDeletePlan(plan, 40, 5);
  EXPECT_TRUE(plan.store.BeginLinkRemovals());
  plan.store.EndLinkRemovals();
  CTask& second = *plan.store.GetTask(1);
  ASSERT_GT(second.PredecessorCount + second.SuccessorCount, 0);
  second.FirstLink = plan.store.GetTask(0)->FirstLink;  // shares the first task's records
  EXPECT_FALSE(plan.store.BeginLinkRemovals());
}

TEST(TaskBatchDeleteTest, IndexesNotFallingOrOutsideChangeNothing) {
  for (const std::vector<int>& bad : {std::vector<int>{3, 5}, {5, 5}, {40, 2}, {4, -1}}) {
    NetworkTestPlan plan;
    BuildDeletePlan(plan, 40, 9);
    const NetworkTestPlan::Snapshot before = plan.Take();
    EXPECT_FALSE(plan.network.DeleteTasks(bad, nullptr, nullptr));
    EXPECT_EQ(plan.store.GetTaskCount(), 40);
    EXPECT_TRUE(plan.Take() == before);
  }
}

}  // namespace
}  // namespace quel
