// Single link records put into and taken out of their blocks with slack,
// against a dense table written out plainly beside them: every block reads
// the same records all along, the table once closed holds the same records
// in the same order with the same block starts (emptied blocks included),
// and a holder of link indexes that follows the notices holds the indexes
// of the dense table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"
#include "tests/support/test_numbers.h"

namespace quel {

namespace {

// The dense table: each change moves every later record and block start.
struct DenseLinkTable {
  struct Block {
    std::int32_t first = 0;
    std::int32_t predecessors = 0;
    std::int32_t successors = 0;
    int Size() const { return predecessors + successors; }
  };
  std::vector<CLink> links;
  std::vector<Block> blocks;

  void Shift(int owner, int from, int delta) {
    for (std::size_t t = 0; t < blocks.size(); ++t)
      if (static_cast<int>(t) != owner && blocks[t].Size() > 0 && blocks[t].first >= from) blocks[t].first += delta;
  }
  // Returns where the record went.
  int Insert(int owner, bool successorSide, int offset, const CLink& link) {
    Block& block = blocks[static_cast<std::size_t>(owner)];
    if (block.Size() == 0) block.first = static_cast<std::int32_t>(links.size());
    const int count = successorSide ? block.successors : block.predecessors;
    const int at = block.first + (successorSide ? block.predecessors : 0) + offset % (count + 1);
    ++(successorSide ? block.successors : block.predecessors);
    links.insert(links.begin() + at, link);
    Shift(owner, at, 1);
    return at;
  }
  void Remove(int owner, int offset) {
    Block& block = blocks[static_cast<std::size_t>(owner)];
    const int at = block.first + offset % block.Size();
    --(at < block.first + block.predecessors ? block.predecessors : block.successors);
    links.erase(links.begin() + at);
    Shift(owner, at + 1, -1);
  }
};

// Holds the index of every record it has seen put in, by its serial (the
// record's lag), and follows the store's notices.
class DenseIndexHolder : public IRecordRenumberingObserver {
 public:
  void OnRecordInserted(PlanTable table, int index) override {
    if (table != PlanTable::Links) return;
    for (int& held : held_) held = RenumberAfterInsert(held, index);
  }
  void OnRecordRemoved(PlanTable table, int index) override {
    if (table != PlanTable::Links) return;
    for (int& held : held_) held = RenumberAfterRemove(held, index);
  }
  void OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) override {
    if (table != PlanTable::Links) return;
    for (int& held : held_) held = RenumberThroughMap(held, oldToNew);
  }
  void Hold(int serial, int index) {
    if (held_.size() <= static_cast<std::size_t>(serial)) held_.resize(static_cast<std::size_t>(serial) + 1, -1);
    held_[static_cast<std::size_t>(serial)] = index;
  }
  void Forget(int serial) { held_[static_cast<std::size_t>(serial)] = -1; }
  // Every held index names the record with its serial in the table.
  ::testing::AssertionResult FindsItsRecords(const std::vector<CLink>& table) const {
    for (std::size_t serial = 1; serial < held_.size(); ++serial) {
      const int held = held_[serial];
      if (held < 0) continue;
      if (held >= static_cast<int>(table.size()) ||
          table[static_cast<std::size_t>(held)].Lag != static_cast<std::int32_t>(serial))
        return ::testing::AssertionFailure() << "record " << serial << " held at " << held;
    }
    return ::testing::AssertionSuccess();
  }

 private:
  std::vector<int> held_;
};

class SlackTwins {
 public:
  explicit SlackTwins(int tasks) {
    for (int t = 0; t < tasks; ++t) {
      CTask task = store.GetDefaultTask();
      task.ID = "T" + std::to_string(t);
      store.AppendTask(task);
    }
    dense.blocks.resize(static_cast<std::size_t>(tasks));
    store.AddRecordObserver(&holder);
  }
  ~SlackTwins() { store.RemoveRecordObserver(&holder); }
  SlackTwins(const SlackTwins&) = delete;
  SlackTwins& operator=(const SlackTwins&) = delete;

  // As a network adds a half: an empty block starts at the table's end.
  void Insert(int owner, bool successorSide, int offset) {
    CLink link;
    link.Task = (owner + 1) % store.GetTaskCount();
    link.Lag = ++serial;
    const int denseAt = dense.Insert(owner, successorSide, offset, link);
    CTask& task = *store.GetTask(owner);
    if (task.PredecessorCount + task.SuccessorCount == 0) task.FirstLink = store.GetLinkSlotCount();
    const int count = successorSide ? task.SuccessorCount : task.PredecessorCount;
    const int at = task.FirstLink + (successorSide ? task.PredecessorCount : 0) + offset % (count + 1);
    ++(successorSide ? task.SuccessorCount : task.PredecessorCount);
    ASSERT_TRUE(store.InsertLinkRecord(owner, at, link));
    holder.Hold(serial, denseAt);
  }
  void Remove(int owner, int offset) {
    CTask& task = *store.GetTask(owner);
    const int size = task.PredecessorCount + task.SuccessorCount;
    if (size == 0) return;
    dense.Remove(owner, offset);
    const int at = task.FirstLink + offset % size;
    holder.Forget(store.GetLink(at)->Lag);
    --(at < task.FirstLink + task.PredecessorCount ? task.PredecessorCount : task.SuccessorCount);
    ASSERT_TRUE(store.RemoveLinkRecord(owner, at));
  }

  // Each block reads the same records as its dense twin, slack or not.
  ::testing::AssertionResult BlocksMatch() const {
    for (int t = 0; t < store.GetTaskCount(); ++t) {
      const CTask& task = *store.GetTask(t);
      const DenseLinkTable::Block& twin = dense.blocks[static_cast<std::size_t>(t)];
      if (task.PredecessorCount != twin.predecessors || task.SuccessorCount != twin.successors)
        return ::testing::AssertionFailure() << "counts of task " << t;
      if (!store.IsLinkBlockInTable(task)) return ::testing::AssertionFailure() << "block of task " << t;
      for (int k = 0; k < twin.Size(); ++k)
        if (store.GetLink(task.FirstLink + k)->Lag != dense.links[static_cast<std::size_t>(twin.first + k)].Lag)
          return ::testing::AssertionFailure() << "entry " << k << " of task " << t;
    }
    return ::testing::AssertionSuccess();
  }
  // The table taken whole: the dense one, every block start included.
  ::testing::AssertionResult TableMatches() const {
    if (store.GetLinkCount() != static_cast<int>(dense.links.size()))
      return ::testing::AssertionFailure() << store.GetLinkCount() << " links, not " << dense.links.size();
    for (int i = 0; i < store.GetLinkCount(); ++i)
      if (store.GetLink(i)->Lag != dense.links[static_cast<std::size_t>(i)].Lag ||
          store.GetLink(i)->Task != dense.links[static_cast<std::size_t>(i)].Task)
        return ::testing::AssertionFailure() << "link " << i;
    for (int t = 0; t < store.GetTaskCount(); ++t)
      if (store.GetTask(t)->FirstLink != dense.blocks[static_cast<std::size_t>(t)].first)
        return ::testing::AssertionFailure() << "start of task " << t << ": " << store.GetTask(t)->FirstLink
                                             << ", not " << dense.blocks[static_cast<std::size_t>(t)].first;
    return ::testing::AssertionSuccess();
  }

  PlanRecords store;
  DenseLinkTable dense;
  DenseIndexHolder holder;
  std::int32_t serial = 0;
};

struct SlackCase {
  const char* name;
  int tasks;
  int steps;
  // In every three changes, how many take a record out.
  int removalsInThree;
  // Runs between the changes, every 20th step.
  std::function<void(SlackTwins&, TestNumbers&)> meanwhile;
};

TEST(LinkSlack, ChangesReadAndCloseAsTheDenseTable) {
  const std::vector<SlackCase> cases = {
      {"inserts only, closed at the end", 60, 800, 0, [](SlackTwins&, TestNumbers&) {}},
      {"inserts and removals", 60, 800, 1, [](SlackTwins&, TestNumbers&) {}},
      {"mostly removals: blocks empty and fill again", 12, 600, 2, [](SlackTwins&, TestNumbers&) {}},
      {"the table read whole now and then", 60, 800, 1,
       [](SlackTwins& twins, TestNumbers&) { ASSERT_TRUE(twins.TableMatches()); }},
      {"a task changed without its block keeps the slack", 60, 800, 1,
       [](SlackTwins& twins, TestNumbers& random) {
         const int t = random.Below(twins.store.GetTaskCount());
         CTask task = *twins.store.GetTask(t);
         task.Description = "changed";
         const bool slack = twins.store.HasLinkSlack();
         ASSERT_TRUE(twins.store.SetTask(t, task));
         EXPECT_EQ(twins.store.HasLinkSlack(), slack);
       }},
      {"a task inserted in front", 60, 800, 1,
       [](SlackTwins& twins, TestNumbers&) {
         ASSERT_TRUE(twins.store.InsertTaskRecord(0, twins.store.GetDefaultTask()));
         // The new empty block goes first.
         auto& blocks = twins.dense.blocks;
         blocks.emplace_back();
         std::rotate(blocks.rbegin(), blocks.rbegin() + 1, blocks.rend());
         for (CLink& link : twins.dense.links) link.Task = RenumberAfterInsert(link.Task, 0);
       }},
      {"a large plan: the slack closes itself as it fills", 3000, 12000, 0, [](SlackTwins&, TestNumbers&) {}},
      {"more blocks begun than the slack keeps places for", 12000, 9000, 0, [](SlackTwins&, TestNumbers&) {}},
  };
  for (const SlackCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      SlackTwins twins(c.tasks);
      TestNumbers random(seed);
      for (int step = 0; step < c.steps && !::testing::Test::HasFailure(); ++step) {
        const int owner = random.Below(twins.store.GetTaskCount());
        if (random.Below(3) < c.removalsInThree) twins.Remove(owner, random.Below(50));
        else twins.Insert(owner, random.Below(2) == 0, random.Below(50));
        if (c.tasks <= 100) {
          EXPECT_TRUE(twins.BlocksMatch()) << "step " << step;
          EXPECT_TRUE(twins.holder.FindsItsRecords(twins.dense.links)) << "step " << step;
        }
        if (step % 20 == 19) c.meanwhile(twins, random);
      }
      EXPECT_TRUE(twins.BlocksMatch());
      EXPECT_TRUE(twins.TableMatches());
      EXPECT_FALSE(twins.store.HasLinkSlack());
      std::vector<CLink> table;
      twins.store.Links().ForEach([&](const CLink& link) { table.push_back(link); });
      EXPECT_TRUE(twins.holder.FindsItsRecords(table));
    }
  }
}

// A block that outgrows its place moves to the table's end and the other
// blocks stay where they are: one change moves no other block's start.
TEST(LinkSlack, OneRecordMovesNoOtherBlock) {
  SlackTwins twins(200);
  for (int t = 0; t < 200; ++t) twins.Insert(t, true, 0);
  twins.store.CompactLinks();
  std::vector<std::int32_t> starts;
  for (int t = 0; t < 200; ++t) starts.push_back(twins.store.GetTask(t)->FirstLink);
  twins.Insert(3, false, 0);
  ASSERT_TRUE(twins.store.HasLinkSlack());
  for (int t = 0; t < 200; ++t)
    if (t != 3) {
      EXPECT_EQ(twins.store.GetTask(t)->FirstLink, starts[static_cast<std::size_t>(t)]) << t;
    }
  // It grows in the room it took along.
  const std::int32_t moved = twins.store.GetTask(3)->FirstLink;
  twins.Insert(3, true, 1);
  EXPECT_EQ(twins.store.GetTask(3)->FirstLink, moved);
  EXPECT_TRUE(twins.BlocksMatch());
  EXPECT_TRUE(twins.TableMatches());
}

// A block whose counts do not fit the table leaves the slack closed, and
// the change goes as before.
TEST(LinkSlack, DamagedBlocksTakeTheDensePath) {
  SlackTwins twins(10);
  for (int t = 0; t < 10; ++t) twins.Insert(t, true, 0);
  twins.store.CompactLinks();
  // Task 9's block claims a record of task 8's as well.
  CTask& last = *twins.store.GetTask(9);
  last.FirstLink -= 1;
  last.PredecessorCount = 1;
  last.SuccessorCount = 1;
  CTask& owner = *twins.store.GetTask(2);
  ++owner.SuccessorCount;
  CLink link;
  link.Lag = 99;
  ASSERT_TRUE(twins.store.InsertLinkRecord(2, owner.FirstLink + 1, link));
  EXPECT_FALSE(twins.store.HasLinkSlack());
  EXPECT_EQ(twins.store.GetLinkCount(), 11);
  EXPECT_EQ(twins.store.GetLink(3)->Lag, 99);
  EXPECT_EQ(twins.store.GetTask(9)->FirstLink, 9);
}

}  // namespace

}  // namespace quel
