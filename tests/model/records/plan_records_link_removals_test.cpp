// Link records removed inside a removal pass end as the same removals made
// one at a time: the same link table, block starts (emptied and never-used
// blocks included) and removal indexes heard, and every block reads the
// same between removals.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"

namespace quel {
namespace {

class LinkRemovalLog final : public IRecordRenumberingObserver {
 public:
  void OnRecordInserted(PlanTable, int) override {}
  void OnRecordRemoved(PlanTable table, int index) override { heard.emplace_back(table, index); }
  std::vector<std::pair<PlanTable, int>> heard;
};

// Tasks with blocks of 0 to 3 predecessor and successor entries, laid out
// in task order; each record names a number of its own. Empty blocks hold
// starts that mean nothing and must stay as they are.
void Fill(PlanRecords& store, int tasks, unsigned seed) {
  std::mt19937 random(seed);
  int next = 0;
  for (int t = 0; t < tasks; ++t) {
    CTask task = store.GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    task.PredecessorCount = static_cast<std::int32_t>(random() % 4);
    task.SuccessorCount = static_cast<std::int32_t>(random() % 4);
    task.FirstLink = task.PredecessorCount + task.SuccessorCount > 0 ? store.GetLinkCount()
                                                                     : static_cast<std::int32_t>(random() % 50);
    for (int i = 0; i < task.PredecessorCount + task.SuccessorCount; ++i) {
      CLink link = store.GetDefaultLink();
      link.Task = next;
      link.Lag = next++;
      store.AppendLinkRecord(link);
    }
    store.AppendTask(task);
  }
}

// One removal as the network makes it: the owner's count first, then the
// record.
bool RemoveEntry(PlanRecords& store, int owner, int offset) {
  CTask& task = *store.GetTask(owner);
  std::int32_t& count = offset < task.PredecessorCount ? task.PredecessorCount : task.SuccessorCount;
  --count;
  if (store.RemoveLinkRecord(owner, task.FirstLink + offset)) return true;
  ++count;
  return false;
}

std::vector<std::int32_t> BlockLags(const PlanRecords& store, int owner) {
  const CTask& task = *store.GetTask(owner);
  std::vector<std::int32_t> lags;
  for (int i = 0; i < task.PredecessorCount + task.SuccessorCount; ++i)
    lags.push_back(store.GetLink(task.FirstLink + i)->Lag);
  return lags;
}

std::vector<std::int32_t> Starts(const PlanRecords& store) {
  std::vector<std::int32_t> starts;
  store.Tasks().ForEach([&](const CTask& task) { starts.push_back(task.FirstLink); });
  return starts;
}

std::vector<std::int32_t> AllLags(const PlanRecords& store) {
  std::vector<std::int32_t> lags;
  store.Links().ForEach([&](const CLink& link) { lags.push_back(link.Lag); });
  return lags;
}

TEST(PlanRecordsLinkRemovalsTest, RandomRemovalsEndAsOneByOne) {
  const int tasks = 60;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    PlanRecords plain;
    PlanRecords passed;
    Fill(plain, tasks, seed);
    Fill(passed, tasks, seed);
    LinkRemovalLog plainLog;
    LinkRemovalLog passedLog;
    plain.AddRecordObserver(&plainLog);
    passed.AddRecordObserver(&passedLog);
    ASSERT_TRUE(passed.BeginLinkRemovals());
    std::mt19937 random(seed * 31);
    // Up to every record; with small seeds nearly every block empties.
    const int removals = plain.GetLinkCount() * static_cast<int>(seed % 4 + 1) / 4;
    for (int r = 0; r < removals; ++r) {
      const int owner = static_cast<int>(random() % tasks);
      const CTask& task = *plain.GetTask(owner);
      const int count = task.PredecessorCount + task.SuccessorCount;
      if (count == 0) continue;
      const int offset = static_cast<int>(random() % static_cast<unsigned>(count));
      ASSERT_TRUE(RemoveEntry(plain, owner, offset));
      ASSERT_TRUE(RemoveEntry(passed, owner, offset));
      ASSERT_EQ(BlockLags(passed, owner), BlockLags(plain, owner));
    }
    for (int t = 0; t < tasks; ++t) EXPECT_EQ(BlockLags(passed, t), BlockLags(plain, t)) << t;
    passed.EndLinkRemovals();
    EXPECT_EQ(AllLags(passed), AllLags(plain));
    EXPECT_EQ(Starts(passed), Starts(plain));
    EXPECT_EQ(passed.GetLinkCount(), plain.GetLinkCount());
    EXPECT_TRUE(passedLog.heard == plainLog.heard);
    plain.RemoveRecordObserver(&plainLog);
    passed.RemoveRecordObserver(&passedLog);
  }
}

// A removal the pass cannot take (no owner, or a record outside the
// owner's block) ends the pass and goes as the ordinary removal.
TEST(PlanRecordsLinkRemovalsTest, RemovalOutsideTheOwnersBlockEndsThePass) {
  for (const bool withoutOwner : {true, false}) {
    SCOPED_TRACE(withoutOwner);
    PlanRecords plain;
    PlanRecords passed;
    Fill(plain, 20, 7);
    Fill(passed, 20, 7);
    ASSERT_TRUE(passed.BeginLinkRemovals());
    int owner = 0;
    while (plain.GetTask(owner)->PredecessorCount == 0) ++owner;
    ASSERT_TRUE(RemoveEntry(plain, owner, 0));
    ASSERT_TRUE(RemoveEntry(passed, owner, 0));
    const int at = plain.GetLinkCount() - 1;
    const int by = withoutOwner ? -1 : owner;
    ASSERT_TRUE(plain.RemoveLinkRecord(by, at));
    ASSERT_TRUE(passed.RemoveLinkRecord(by, at));
    EXPECT_EQ(AllLags(passed), AllLags(plain));
    EXPECT_EQ(Starts(passed), Starts(plain));
    passed.EndLinkRemovals();
    EXPECT_EQ(AllLags(passed), AllLags(plain));
  }
}

TEST(PlanRecordsLinkRemovalsTest, OverlappingOrOutsideBlocksOpenNoPass) {
  PlanRecords store;
  Fill(store, 10, 3);
  int withBlock = 0;
  while (store.GetTask(withBlock)->PredecessorCount + store.GetTask(withBlock)->SuccessorCount == 0) ++withBlock;
  const std::int32_t start = store.GetTask(withBlock)->FirstLink;
  store.GetTask(withBlock)->FirstLink = store.GetLinkCount();
  EXPECT_FALSE(store.BeginLinkRemovals());
  store.GetTask(withBlock)->FirstLink = start;
  EXPECT_TRUE(store.BeginLinkRemovals());
  store.EndLinkRemovals();
}

}  // namespace
}  // namespace quel
