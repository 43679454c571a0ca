// Link records inserted into and removed from the tasks' blocks one at a
// time: every other block start moves exactly as a look at every task
// would move it, through the kept order of blocks and past it (blocks laid
// out anew, emptied blocks filled again, damaged layouts).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "model/records/plan_records.h"
#include "tests/support/test_numbers.h"

namespace quel {

namespace {

using BlockLayout = std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>;

// Random link edits run against a PlanRecords store, and after each one the whole block layout is
// compared with a prediction from a plain loop over the tasks. InsertAt and Remove share one
// order: change the owner's count, take the layout, shift that copy with ShiftAll, let the store
// edit the record, then compare. Between edits, each case may disturb the blocks, so the
// prediction starts from whatever layout the store holds at that moment.
class LinkBlockEdits {
 public:
  explicit LinkBlockEdits(int tasks) {
    for (int t = 0; t < tasks; ++t) {
      CTask task = store.GetDefaultTask();
      task.ID = "T" + std::to_string(t);
      store.AppendTask(task);
    }
  }

  // The block starts as the table taken whole has them.
  BlockLayout Layout() {
    // Starts are only comparable once the slack between blocks is closed. Since every edit ends by
    // coming through here, the next one also works out its position from a closed table.
    store.CompactLinks();
    BlockLayout layout;
    store.Tasks().ForEach([&](const CTask& task) {
      layout.emplace_back(task.FirstLink, task.PredecessorCount, task.SuccessorCount);
    });
    return layout;
  }
  // What the change does to the other blocks: each non-empty one starting
  // at or after `from` moves by delta.
  static void ShiftAll(BlockLayout& layout, int owner, int from, int delta) {
    for (std::size_t t = 0; t < layout.size(); ++t) {
      auto& [first, predecessors, successors] = layout[t];
      // The owner keeps its start even when the record goes in right there, and an empty block's
      // start is left alone because it covers no record.
      if (static_cast<int>(t) != owner && predecessors + successors > 0 && first >= from) first += delta;
    }
  }

  // As a network adds a half: an empty block starts at the table's end.
  void Insert(int owner, bool successorSide, int offset) {
    CTask& task = *store.GetTask(owner);
    if (task.PredecessorCount + task.SuccessorCount == 0) task.FirstLink = store.GetLinkCount();
    const int sideFirst = task.FirstLink + (successorSide ? task.PredecessorCount : 0);
    const int sideCount = successorSide ? task.SuccessorCount : task.PredecessorCount;
    // One more place than the side has entries, so a record can also go after the last one, and an
    // empty side never divides by zero. With a start of 4, two predecessors and one successor,
    // successor offset 7 gives 6 + 7 % 2 = 7, and a neighbour starting at 7 moves to 8.
    const int at = sideFirst + offset % (sideCount + 1);
    InsertAt(owner, successorSide, at);
  }
  void InsertAt(int owner, bool successorSide, int at) {
    CTask& task = *store.GetTask(owner);
    // Counted before the layout is taken, so the owner's new count is already in the expected
    // layout and only the starts remain to be predicted.
    ++(successorSide ? task.SuccessorCount : task.PredecessorCount);
    BlockLayout expected = Layout();
    ShiftAll(expected, owner, at, 1);
    CLink link;
    link.Task = owner;
    link.Lag = ++serial;
    ASSERT_TRUE(store.InsertLinkRecord(owner, at, link));
    EXPECT_EQ(Layout(), expected) << "insert at " << at << " into task " << owner;
  }
  void Remove(int owner, int offset) {
    CTask& task = *store.GetTask(owner);
    const int size = task.PredecessorCount + task.SuccessorCount;
    if (size == 0) return;
    const int at = task.FirstLink + offset % size;
    // The side is chosen with the counts as they were. For a block at 4 with two predecessors and
    // one successor, offset 5 gives 4 + 5 % 3 = 6, which is not below 6, so a successor goes.
    --(at < task.FirstLink + task.PredecessorCount ? task.PredecessorCount : task.SuccessorCount);
    BlockLayout expected = Layout();
    ShiftAll(expected, owner, at + 1, -1);
    ASSERT_TRUE(store.RemoveLinkRecord(owner, at));
    EXPECT_EQ(Layout(), expected) << "remove at " << at << " from task " << owner;
  }

  PlanRecords store;
  std::int32_t serial = 0;
};

// Two neighbouring blocks swap places (the records stay where they are).
void SwapNeighbourBlocks(LinkBlockEdits& edits, TestNumbers& random, bool tellStore) {
  int a = -1;
  int b = -1;
  for (int t = 0; t < edits.store.GetTaskCount() && b < 0; ++t) {
    const CTask& task = *edits.store.GetTask(t);
    if (task.PredecessorCount + task.SuccessorCount == 0 || random.Below(3) != 0) continue;
    for (int u = 0; u < edits.store.GetTaskCount(); ++u) {
      const CTask& other = *edits.store.GetTask(u);
      // Only a block starting exactly where the first one ends will do, so the swapped pair covers
      // the same records as before.
      if (u != t && other.PredecessorCount + other.SuccessorCount > 0 &&
          other.FirstLink == task.FirstLink + task.PredecessorCount + task.SuccessorCount) {
        a = t;
        b = u;
        break;
      }
    }
  }
  if (b < 0) return;
  CTask& first = *edits.store.GetTask(a);
  CTask& second = *edits.store.GetTask(b);
  // The second start is written first because the next line builds on it: blocks at 4 (three
  // records) and 7 (two) become 6 and 4.
  second.FirstLink = first.FirstLink;
  first.FirstLink = second.FirstLink + second.PredecessorCount + second.SuccessorCount;
  if (tellStore) edits.store.MarkNetworkChanged();
}

struct BlockEditCase {
  const char* name;
  // Runs between the edits, every 25th step.
  std::function<void(LinkBlockEdits&, TestNumbers&)> meanwhile;
};

TEST(LinkBlockOrder, EveryEditMovesTheOtherBlocksAsALookAtEveryTaskWould) {
  const std::vector<BlockEditCase> cases = {
      {"edits only", [](LinkBlockEdits&, TestNumbers&) {}},
      {"a task inserted in front (every index moves)",
       [](LinkBlockEdits& edits, TestNumbers&) { ASSERT_TRUE(edits.store.InsertTaskRecord(0, edits.store.GetDefaultTask())); }},
      {"a block emptied and filled again where it stood",
       [](LinkBlockEdits& edits, TestNumbers& random) {
         const int owner = random.Below(edits.store.GetTaskCount());
         const CTask& task = *edits.store.GetTask(owner);
         if (task.PredecessorCount + task.SuccessorCount == 0) return;
         const int first = task.FirstLink;
         while (edits.store.GetTask(owner)->PredecessorCount + edits.store.GetTask(owner)->SuccessorCount > 0) {
           edits.Remove(owner, 0);
           if (::testing::Test::HasFatalFailure()) return;
         }
         // InsertAt leaves FirstLink as it is, whereas Insert would send the empty block to the
         // table's end. The refilled block therefore stands in the middle again and pushes the
         // blocks that had closed up to its start.
         edits.InsertAt(owner, true, first);
       }},
      {"blocks laid out anew by hand, the store told",
       [](LinkBlockEdits& edits, TestNumbers& random) { SwapNeighbourBlocks(edits, random, true); }},
      {"blocks laid out anew by hand, the store not told",
       [](LinkBlockEdits& edits, TestNumbers& random) { SwapNeighbourBlocks(edits, random, false); }},
      {"a damaged plan: two blocks overlap",
       [](LinkBlockEdits& edits, TestNumbers& random) {
         CTask task = *edits.store.GetTask(random.Below(edits.store.GetTaskCount()));
         if (edits.store.GetLinkCount() < 2 || task.PredecessorCount + task.SuccessorCount == 0) return;
         // The single record lies inside the table but usually in some other task's block, which
         // makes the overlap.
         task.FirstLink = random.Below(edits.store.GetLinkCount() - 1);
         task.PredecessorCount = 1;
         task.SuccessorCount = 0;
         ASSERT_TRUE(edits.store.SetTask(random.Below(edits.store.GetTaskCount()), task));
       }},
  };
  for (const BlockEditCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      LinkBlockEdits edits(40);
      TestNumbers random(seed);
      // A failure stays set for the whole test, so later seeds and cases make no edits and the
      // trace names the first one that failed.
      for (int step = 0; step < 600 && !::testing::Test::HasFailure(); ++step) {
        const int owner = random.Below(edits.store.GetTaskCount());
        if (random.Below(3) == 0) edits.Remove(owner, random.Below(50));
        else edits.Insert(owner, random.Below(2) == 0, random.Below(50));
        if (step % 25 == 24) c.meanwhile(edits, random);
      }
    }
  }
}

}  // namespace

}  // namespace quel
