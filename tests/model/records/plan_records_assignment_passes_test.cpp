// Assignment records removed inside a removal pass, or inserted at the end
// of the table inside an appends pass, end as the same changes made one at
// a time: the same assignment table, block starts (emptied and never-used
// blocks included), the same notices in the same order, and every block
// reads the same between changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"
#include "model/resources/plan_resources.h"

namespace quel {
namespace {

class NoticeLog final : public IRecordRenumberingObserver {
 public:
  void OnRecordInserted(PlanTable table, int index) override { heard.emplace_back(table, index + 1000000); }
  void OnRecordRemoved(PlanTable table, int index) override { heard.emplace_back(table, index); }
  std::vector<std::pair<PlanTable, int>> heard;
};

// A store with resources and its assignment blocks; one plan of the pair
// each test compares.
struct AssignmentPlan {
  explicit AssignmentPlan(int tasks, unsigned seed) {
    std::mt19937 random(seed);
    int serial = 0;
    for (int t = 0; t < tasks; ++t) {
      CTask task = store.GetDefaultTask();
      task.ID = "T" + std::to_string(t);
      task.AssignmentCount = static_cast<std::int32_t>(random() % 4);
      task.SummaryAssignmentCount = static_cast<std::int32_t>(random() % 3);
      // Empty blocks hold starts that mean nothing and must stay as they are.
      task.FirstAssignment = task.AssignmentCount + task.SummaryAssignmentCount > 0
                                 ? store.GetAssignmentCount()
                                 : static_cast<std::int32_t>(random() % 50);
      for (int i = 0; i < task.AssignmentCount + task.SummaryAssignmentCount; ++i) {
        CAssignment assignment;
        assignment.Resource = serial % 7;
        assignment.Amount = serial++;
        store.AppendAssignment(assignment);
      }
      store.AppendTask(task);
    }
    store.AddRecordObserver(&log);
  }
  ~AssignmentPlan() { store.RemoveRecordObserver(&log); }

  // One removal as the resources make it: the owner's count first, then
  // the record.
  bool Remove(int owner, int offset) {
    CTask& task = *store.GetTask(owner);
    std::int32_t& count = offset < task.AssignmentCount ? task.AssignmentCount : task.SummaryAssignmentCount;
    --count;
    if (store.RemoveAssignmentRecord(owner, task.FirstAssignment + offset)) return true;
    ++count;
    return false;
  }

  std::vector<double> Block(int owner) const {
    const CTask& task = *store.GetTask(owner);
    std::vector<double> amounts;
    for (int i = 0; i < task.AssignmentCount + task.SummaryAssignmentCount; ++i)
      amounts.push_back(store.GetAssignment(task.FirstAssignment + i)->Amount);
    return amounts;
  }
  std::vector<std::int32_t> Starts() const {
    std::vector<std::int32_t> starts;
    store.Tasks().ForEach([&](const CTask& task) { starts.push_back(task.FirstAssignment); });
    return starts;
  }
  std::vector<double> Table() const {
    std::vector<double> amounts;
    store.Assignments().ForEach([&](const CAssignment& a) { amounts.push_back(a.Amount); });
    return amounts;
  }

  ApplicationContext context;
  PlanRecords store;
  PlanNumberFormat numbers;
  PlanResources resources{context, store, numbers};
  NoticeLog log;
};

void ExpectSame(const AssignmentPlan& passed, const AssignmentPlan& plain) {
  EXPECT_EQ(passed.Table(), plain.Table());
  EXPECT_EQ(passed.Starts(), plain.Starts());
  EXPECT_TRUE(passed.log.heard == plain.log.heard) << "other notices, or in another order";
}

TEST(PlanRecordsAssignmentPassesTest, RemovalsInAPassEndAsOneByOne) {
  const int tasks = 60;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    AssignmentPlan plain(tasks, seed);
    AssignmentPlan passed(tasks, seed);
    ASSERT_TRUE(passed.store.BeginAssignmentRemovals());
    std::mt19937 random(seed * 31);
    // Up to every record; with small seeds nearly every block empties.
    const int removals = plain.store.GetAssignmentCount() * static_cast<int>(seed % 4 + 1) / 4;
    for (int r = 0; r < removals; ++r) {
      const int owner = static_cast<int>(random() % tasks);
      const CTask& task = *plain.store.GetTask(owner);
      const int count = task.AssignmentCount + task.SummaryAssignmentCount;
      if (count == 0) continue;
      const int offset = static_cast<int>(random() % static_cast<unsigned>(count));
      ASSERT_TRUE(plain.Remove(owner, offset));
      ASSERT_TRUE(passed.Remove(owner, offset));
      ASSERT_EQ(passed.Block(owner), plain.Block(owner));
    }
    for (int t = 0; t < tasks; ++t) EXPECT_EQ(passed.Block(t), plain.Block(t)) << t;
    passed.store.EndAssignmentRemovals();
    ExpectSame(passed, plain);
  }
}

// Inserting ends a removal pass first; a removal the pass cannot take (no
// owner, or a record outside the owner's block) ends it too and goes as
// the ordinary removal.
TEST(PlanRecordsAssignmentPassesTest, ChangesThePassCannotTakeEndIt) {
  enum class Next { Insert, RemoveWithoutOwner, RemoveOutsideBlock };
  for (const Next next : {Next::Insert, Next::RemoveWithoutOwner, Next::RemoveOutsideBlock}) {
    SCOPED_TRACE(static_cast<int>(next));
    AssignmentPlan plain(20, 7);
    AssignmentPlan passed(20, 7);
    ASSERT_TRUE(passed.store.BeginAssignmentRemovals());
    int owner = 0;
    while (plain.store.GetTask(owner)->AssignmentCount < 2) ++owner;
    ASSERT_TRUE(plain.Remove(owner, 0));
    ASSERT_TRUE(passed.Remove(owner, 0));
    // The last record as the table numbers it without the pass's gaps.
    const int last = plain.store.GetAssignmentCount() - 1;
    for (AssignmentPlan* plan : {&plain, &passed}) {
      if (next == Next::Insert) {
        CAssignment added;
        added.Amount = -1.0;
        ASSERT_TRUE(plan->resources.InsertAssignment(owner, added, kAssignmentGroupResources));
      } else {
        ASSERT_TRUE(plan->store.RemoveAssignmentRecord(next == Next::RemoveWithoutOwner ? -1 : owner, last));
      }
    }
    EXPECT_EQ(passed.Table(), plain.Table());
    EXPECT_EQ(passed.Starts(), plain.Starts());
    ASSERT_TRUE(plain.Remove(owner, 0));
    ASSERT_TRUE(passed.Remove(owner, 0));
    passed.store.EndAssignmentRemovals();
    ExpectSame(passed, plain);
  }
}

// Assignments added and taken away through the resources, as putting back
// deleted tasks does: new blocks at the table's end, records added to
// blocks in the middle, summary groups, removals between.
TEST(PlanRecordsAssignmentPassesTest, InsertionsInAnAppendsPassEndAsOneByOne) {
  const int tasks = 50;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    AssignmentPlan plain(tasks, seed);
    AssignmentPlan passed(tasks, seed);
    ASSERT_TRUE(passed.store.BeginAssignmentAppends());
    std::mt19937 random(seed * 7);
    for (int step = 0; step < 300; ++step) {
      const int owner = static_cast<int>(random() % tasks);
      const int group = random() % 3 == 0 ? kAssignmentGroupSummary : kAssignmentGroupResources;
      if (random() % 4 == 0) {
        const CTask& task = *plain.store.GetTask(owner);
        const int count = task.AssignmentCount + task.SummaryAssignmentCount;
        if (count == 0) continue;
        const int offset = static_cast<int>(random() % static_cast<unsigned>(count));
        const int resource = plain.store.GetAssignment(task.FirstAssignment + offset)->Resource;
        const int from = offset < task.AssignmentCount ? kAssignmentGroupResources : kAssignmentGroupSummary;
        ASSERT_EQ(passed.resources.RemoveAssignment(owner, resource, from),
                  plain.resources.RemoveAssignment(owner, resource, from));
      } else {
        CAssignment added;
        added.Resource = static_cast<std::int32_t>(random() % 7);
        added.Amount = 1000 + step;
        ASSERT_TRUE(plain.resources.InsertAssignment(owner, added, group));
        ASSERT_TRUE(passed.resources.InsertAssignment(owner, added, group));
      }
      ASSERT_EQ(passed.Block(owner), plain.Block(owner));
    }
    passed.store.EndAssignmentAppends();
    ExpectSame(passed, plain);
  }
}

TEST(PlanRecordsAssignmentPassesTest, OverlappingOrOutsideBlocksOpenNoPass) {
  AssignmentPlan plan(10, 3);
  int withBlock = 0;
  while (plan.store.GetTask(withBlock)->AssignmentCount == 0) ++withBlock;
  CTask& task = *plan.store.GetTask(withBlock);
  const std::int32_t start = task.FirstAssignment;
  for (const std::int32_t damaged : {plan.store.GetAssignmentCount(), std::int32_t{-1}}) {
    task.FirstAssignment = damaged;
    EXPECT_FALSE(plan.store.BeginAssignmentRemovals());
    EXPECT_FALSE(plan.store.BeginAssignmentAppends());
  }
  // Sharing a record with the block before it.
  task.FirstAssignment = start > 0 ? start - 1 : start + 1;
  EXPECT_FALSE(plan.store.BeginAssignmentRemovals());
  EXPECT_FALSE(plan.store.BeginAssignmentAppends());
  task.FirstAssignment = start;
  EXPECT_TRUE(plan.store.BeginAssignmentRemovals());
  plan.store.EndAssignmentRemovals();
  EXPECT_TRUE(plan.store.BeginAssignmentAppends());
  plan.store.EndAssignmentAppends();
}

}  // namespace
}  // namespace quel
