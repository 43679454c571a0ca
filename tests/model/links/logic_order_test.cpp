// Links added one by one, each settled through the kept order of what the
// tasks hang on, against the same links put to the check of the whole
// network in a twin plan: the same links kept, the same refused, the same
// records in the end, whatever else changes the plan in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/links/logic_order.h"
#include "tests/model/links/network_test_plan.h"
#include "tests/support/test_numbers.h"

namespace quel {

namespace {

// Two plans built alike: `ordered` adds links with AddLink; `walked` adds
// both halves and walks for a loop from the new link as AddLink did before
// it kept an order, taking the link out again when that finds one.
class TwinNetworks {
 public:
  void AddTask(const std::string& id, int type) {
    ordered.AddTask(id, type);
    walked.AddTask(id, type);
  }
  // Both plans refuse the same relations (a task already under the other,
  // say); a refused one leaves what its accepted halves added.
  void Child(int parent, int child) {
    loopFree = false;
    const bool added = ordered.network.AddParentChildLinks(parent, child);
    EXPECT_EQ(walked.network.AddParentChildLinks(parent, child), added) << parent << " over " << child;
    if (!added) return;
    ordered.store.GetTask(parent)->TaskType = kTaskSummary;
    walked.store.GetTask(parent)->TaskType = kTaskSummary;
  }
  // Both plans' answers for the link; false (with a failure) when they
  // differ.
  bool Link(int from, int to, const LinkValues& values, const std::string& trace) {
    const bool kept = ordered.network.AddLink(from, to, values, false);
    bool walkedKept = false;
    if (walked.network.AddLinkHalf(from, to, values, true)) {
      if (!walked.network.AddLinkHalf(to, from, values, false)) {
        walked.network.RemoveLinkHalf(from, to, values.lag, values.kind, true);
      } else if (walked.network.LinkClosesLoop(from, to, values.kind)) {
        walked.network.RemoveLink(from, to, values.lag, values.kind);
      } else {
        walkedKept = true;
        // In a plan without loops that is the whole network's answer too.
        if (loopFree) {
          EXPECT_EQ(walked.network.CheckLogicLoops(false), kNoLogicLoop) << trace;
        }
      }
    }
    EXPECT_EQ(kept, walkedKept) << trace << ": " << from << " -> " << to << " kind " << values.kind;
    kept ? ++keptCount : ++refusedCount;
    return kept == walkedKept;
  }
  ::testing::AssertionResult Alike() const {
    if (!(ordered.Take() == walked.Take())) return ::testing::AssertionFailure() << "the link tables differ";
    return ordered.NetworkIsSound();
  }

  NetworkTestPlan ordered;
  NetworkTestPlan walked;
  // No change without a loop check went in (parent-child links may close
  // a loop).
  bool loopFree = true;
  int keptCount = 0;
  int refusedCount = 0;
};

LinkValues KindOf(int kind) {
  LinkValues values;
  values.kind = kind;
  return values;
}

// A plan of `count` tasks, some hammocks, under a tree of summaries three
// levels deep.
void BuildTree(TwinNetworks& twins, TestNumbers& random, int count) {
  for (int i = 0; i < count; ++i)
    twins.AddTask("T" + std::to_string(i), random.Below(9) == 0 ? kTaskHammock : kTaskNormal);
  std::vector<int> level(static_cast<std::size_t>(count), 0);
  for (int child = 0; child < count; ++child) {
    if (twins.ordered.store.GetTask(child)->TaskType == kTaskHammock || random.Below(3) == 0) continue;
    const int parent = random.Below(count);
    const CTask& record = *twins.ordered.store.GetTask(parent);
    int existing = -1;
    if (parent == child || record.TaskType == kTaskHammock || level[static_cast<std::size_t>(parent)] >= 3 ||
        twins.ordered.store.GetTask(child)->GetParentIndex(existing) ||
        twins.ordered.store.GetTask(child)->TaskType == kTaskSummary)
      continue;
    // A parent takes children only while it has no parent itself, or its
    // own level is set: no tree runs round.
    if (level[static_cast<std::size_t>(parent)] == 0 && !record.GetParentIndex(existing))
      level[static_cast<std::size_t>(parent)] = 1;
    if (level[static_cast<std::size_t>(parent)] == 0) continue;
    twins.Child(parent, child);
    level[static_cast<std::size_t>(child)] = level[static_cast<std::size_t>(parent)] + 1;
  }
}

struct OrderCase {
  const char* name;
  int tasks;
  bool tree;
  // Adds the links (and any other changes) to the twins.
  std::function<void(TwinNetworks&, TestNumbers&)> steps;
};

TEST(LogicOrderTest, LinksAddedOneByOneMatchTheWholeNetworkCheck) {
  const std::vector<OrderCase> cases = {
      {"random links of every kind under a tree of summaries", 90, true,
       [](TwinNetworks& twins, TestNumbers& random) {
         for (int i = 0; i < 500; ++i)
           if (!twins.Link(random.Below(90), random.Below(90), KindOf(random.Below(4)), "link " + std::to_string(i)))
             return;
       }},
      {"links mostly forward in task order, a few back", 200, true,
       [](TwinNetworks& twins, TestNumbers& random) {
         for (int i = 0; i < 600; ++i) {
           const int from = random.Below(199);
           const int to = random.Below(10) == 0 ? random.Below(200) : from + 1 + random.Below(199 - from);
           if (!twins.Link(from, to, KindOf(random.Below(4)), "link " + std::to_string(i))) return;
         }
       }},
      {"every task put before the first (the same gap again and again)", 120, false,
       [](TwinNetworks& twins, TestNumbers&) {
         for (int t = 1; t < 120; ++t)
           if (!twins.Link(t, 0, KindOf(kLinkFinishToStart), "task " + std::to_string(t))) return;
         twins.Link(0, 119, KindOf(kLinkFinishToStart), "closing");
       }},
      {"a chain built backwards, then closed", 150, false,
       [](TwinNetworks& twins, TestNumbers&) {
         for (int t = 1; t < 150; ++t)
           if (!twins.Link(t, t - 1, KindOf(kLinkStartToStart), "task " + std::to_string(t))) return;
         twins.Link(0, 149, KindOf(kLinkFinishToFinish), "closing");
       }},
      {"links between changes the order does not follow", 60, true,
       [](TwinNetworks& twins, TestNumbers& random) {
         for (int i = 0; i < 400; ++i) {
           const int count = twins.ordered.store.GetTaskCount();
           switch (random.Below(12)) {
             case 0: {
               const int at = random.Below(count + 1);
               ASSERT_TRUE(twins.ordered.network.InsertTaskAt(twins.ordered.store.GetDefaultTask(), at));
               ASSERT_TRUE(twins.walked.network.InsertTaskAt(twins.walked.store.GetDefaultTask(), at));
               break;
             }
             case 1: {
               const int at = random.Below(count);
               ASSERT_TRUE(twins.ordered.network.DeleteTask(at));
               ASSERT_TRUE(twins.walked.network.DeleteTask(at));
               break;
             }
             case 2: {
               // A summary over a task with none yet (no loop check).
               const int parent = random.Below(count);
               const int child = random.Below(count);
               int existing = -1;
               if (parent == child || twins.ordered.store.GetTask(child)->GetParentIndex(existing)) break;
               twins.Child(parent, child);
               break;
             }
             case 3:
               twins.AddTask("N" + std::to_string(i), kTaskNormal);
               break;
             default: {
               const int from = random.Below(count);
               const int to = random.Below(count);
               const int kind = random.Below(4);
               if (!twins.Link(from, to, KindOf(kind), "step " + std::to_string(i))) return;
               // Some links go again at once (removing keeps the order).
               if (random.Below(4) == 0) {
                 twins.ordered.network.RemoveLink(from, to, 0, kind);
                 twins.walked.network.RemoveLink(from, to, 0, kind);
               }
             }
           }
           if (::testing::Test::HasFatalFailure()) return;
         }
       }},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      TwinNetworks twins;
      TestNumbers random(seed);
      if (c.tree) {
        BuildTree(twins, random, c.tasks);
        // The tree alone holds no loop.
        ASSERT_EQ(twins.walked.network.CheckLogicLoops(false), kNoLogicLoop);
        twins.loopFree = true;
      } else {
        for (int t = 0; t < c.tasks; ++t) twins.AddTask("T" + std::to_string(t), kTaskNormal);
      }
      c.steps(twins, random);
      EXPECT_TRUE(twins.Alike());
      if (c.tree) {
        EXPECT_GT(twins.refusedCount, 0);
      }
      EXPECT_GT(twins.keptCount, 0);
    }
  }
}

// A link the order cannot take but the walk lets in (a hammock spanning
// back over the tasks it hangs between) is kept, and the links after it
// are checked as before.
TEST(LogicOrderTest, ARingThroughAHammockIsNoLoopAndLaterLinksStillAnswerAlike) {
  TwinNetworks twins;
  for (const char* id : {"A", "B", "H", "C"}) twins.AddTask(id, std::string(id) == "H" ? kTaskHammock : kTaskNormal);
  ASSERT_TRUE(twins.Link(0, 2, KindOf(kLinkStartToStart), "A to the hammock"));
  ASSERT_TRUE(twins.Link(2, 1, KindOf(kLinkFinishToFinish), "the hammock to B"));
  ASSERT_TRUE(twins.Link(1, 0, KindOf(kLinkFinishToStart), "B before A"));
  EXPECT_EQ(twins.refusedCount, 0);
  ASSERT_TRUE(twins.Link(0, 3, KindOf(kLinkFinishToStart), "A to C"));
  ASSERT_TRUE(twins.Link(3, 1, KindOf(kLinkFinishToStart), "C to B: a loop"));
  EXPECT_EQ(twins.refusedCount, 1);
  EXPECT_TRUE(twins.Alike());
}

// The order itself: a ring is refused at once and leaves the order able to
// take the other links; made afresh it refuses a network in a ring.
TEST(LogicOrderTest, TheOrderRefusesRingsAndKeepsTakingOtherEntries) {
  NetworkTestPlan plan;
  for (int t = 0; t < 4; ++t) plan.AddTask("T" + std::to_string(t));
  plan.RawLink(0, 1);
  plan.RawLink(1, 2);
  LogicOrder order;
  ASSERT_TRUE(order.Rebuild(plan.store));
  EXPECT_EQ(order.NodeCount(), 8);
  plan.RawLink(2, 0);
  // The predecessor half on T0 naming T2 closes T0 -> T1 -> T2 -> T0.
  EXPECT_FALSE(order.TakeEntry(plan.store, 0, 2, kLinkFinishToStart));
  EXPECT_FALSE(order.Rebuild(plan.store));
  ASSERT_TRUE(plan.network.RemoveLink(2, 0, 0, kLinkFinishToStart));
  ASSERT_TRUE(order.Rebuild(plan.store));
  plan.RawLink(3, 0);
  EXPECT_TRUE(order.TakeEntry(plan.store, 0, 3, kLinkFinishToStart));
  plan.AddTask("T4");
  plan.RawLink(4, 3);
  EXPECT_TRUE(order.TakeEntry(plan.store, 3, 4, kLinkFinishToStart));
  EXPECT_EQ(order.NodeCount(), 10);
  plan.RawLink(2, 4);
  EXPECT_FALSE(order.TakeEntry(plan.store, 4, 2, kLinkFinishToStart));
}

}  // namespace

}  // namespace quel
