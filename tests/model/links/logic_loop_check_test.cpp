// The loop check: whole-network results, repair mode, a chain as long as the
// task table allows, and the check of one new link agreeing with the check
// of the whole network.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/links/logic_loop_check.h"
#include "tests/model/links/network_test_plan.h"
#include "tests/support/test_numbers.h"

namespace quel {

namespace {

class LoopCheckTest : public ::testing::Test, public NetworkTestPlan {
 protected:
  void AddTasks(int count) {
    for (int i = 0; i < count; ++i) AddTask("T" + std::to_string(i));
  }
};

TEST_F(LoopCheckTest, ALoopIsFoundAndTheNetworkLeftAsItIs) {
  AddTasks(5);
  RawLink(0, 1);
  RawLink(1, 2);
  RawLink(3, 4);
  EXPECT_EQ(network.CheckLogicLoops(false), kNoLogicLoop);
  RawLink(2, 0, kLinkStartToStart);
  const Snapshot before = Take();
  EXPECT_EQ(network.CheckLogicLoops(false), kLogicLoopFound);
  EXPECT_EQ(Take(), before);
}

TEST_F(LoopCheckTest, RepairRemovesOneLinkOfEachLoopPerCall) {
  AddTasks(6);
  RawLink(0, 1);
  RawLink(1, 2);
  RawLink(2, 0);
  RawLink(3, 4);
  RawLink(4, 5);
  RawLink(5, 3, kLinkFinishToFinish, 2);
  const int links = store.GetLinkCount();
  EXPECT_EQ(network.CheckLogicLoops(true), kLogicLoopRemoved);
  EXPECT_EQ(store.GetLinkCount(), links - 2);
  EXPECT_EQ(network.CheckLogicLoops(true), kLogicLoopRemoved);
  EXPECT_EQ(store.GetLinkCount(), links - 4);
  EXPECT_EQ(network.CheckLogicLoops(true), kNoLogicLoop);
  EXPECT_EQ(network.CheckLogicLoops(false), kNoLogicLoop);
  EXPECT_TRUE(NetworkIsSound());
}

TEST_F(LoopCheckTest, ALoopOfHierarchyEntriesIsReportedButNotRepaired) {
  AddTasks(3);
  // A damaged tree: T0 is T1's parent, T1 is T2's and T2 is T0's.
  for (const auto& [parent, child] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}}) {
    ASSERT_TRUE(network.AddLinkHalf(parent, child, Values(kLinkParentEntry), true));
    ASSERT_TRUE(network.AddLinkHalf(child, parent, Values(kLinkParentEntry), false));
  }
  const Snapshot before = Take();
  EXPECT_EQ(network.CheckLogicLoops(true), kLogicLoopFound);
  EXPECT_EQ(Take(), before);
}

TEST_F(LoopCheckTest, EntriesNamingMissingTasksAreSkipped) {
  AddTasks(3);
  RawLink(0, 1);
  RawLink(1, 2);
  // A half left naming a task that is gone (a damaged plan).
  store.GetLink(Task("T1").FirstLink)->Task = 77;
  EXPECT_EQ(network.CheckLogicLoops(false), kNoLogicLoop);
  EXPECT_TRUE(Link("T2", "T0"));
}

// 160,000 tasks (the most a plan holds): a chain of all but the last, built
// on the bulk path. The walks go the whole length on their own stack.
class LongChainTest : public LoopCheckTest {
 protected:
  static constexpr int kTasks = PlanRecords::kMaxTasks;
  void SetUp() override {
    CTask task = store.GetDefaultTask();
    for (int i = 0; i < kTasks; ++i) {
      task.ID = "T" + std::to_string(i);
      task.FirstLink = kStagedFirstLink;
      ASSERT_TRUE(network.AppendTask(task, false));
    }
    for (int i = 0; i + 2 < kTasks; ++i) {
      ASSERT_TRUE(network.AddImportedLinkHalf(i, i + 1, 0, kLinkFinishToStart, true, 0.0));
      ASSERT_TRUE(network.AddImportedLinkHalf(i + 1, i, 0, kLinkFinishToStart, false, 0.0));
    }
    ASSERT_TRUE(network.FinishImportedLinks(true));
  }
};

TEST_F(LongChainTest, WalksTheWholeChainWithoutRecursion) {
  constexpr int last = kTasks - 2;
  constexpr int loose = kTasks - 1;
  EXPECT_EQ(network.CheckLogicLoops(false), kNoLogicLoop);
  // Closing the chain into a loop is refused, and nothing changes.
  const Snapshot before = Take();
  EXPECT_FALSE(network.AddLink(last, 0, Values(), true));
  EXPECT_EQ(Take(), before);
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text, "The Finish to Start link between\n\nT159998  and  T0\n\nwill cause a loop and "
                                     "will not be added.");
  // Extending it walks back along all of it.
  EXPECT_TRUE(network.AddLink(last, loose, Values(), false));
  EXPECT_EQ(network.CheckLogicLoops(false), kNoLogicLoop);
  // A loop through every task, repaired by taking one link out.
  RawLink(loose, 0);
  EXPECT_EQ(network.CheckLogicLoops(false), kLogicLoopFound);
  EXPECT_EQ(network.CheckLogicLoops(true), kLogicLoopRemoved);
  EXPECT_EQ(network.CheckLogicLoops(true), kNoLogicLoop);
  EXPECT_EQ(store.GetLinkCount(), 2 * (kTasks - 1));
}

TEST_F(LongChainTest, AFullTableRefusesInsertAndAppend) {
  const int links = store.GetLinkCount();
  EXPECT_FALSE(network.InsertTaskAt(store.GetDefaultTask(), 0));
  EXPECT_FALSE(network.AppendTask(store.GetDefaultTask(), false));
  EXPECT_EQ(store.GetTaskCount(), kTasks);
  EXPECT_EQ(store.GetLinkCount(), links);
  EXPECT_EQ(Task("T0").ID, "T0");
}

using Numbers = TestNumbers;

// A loop already in the plan (only a damaged file holds one) refuses a new
// link whose walk reaches it, and lets a link elsewhere in.
TEST_F(LoopCheckTest, AnOldLoopRefusesOnlyTheLinksThatReachIt) {
  AddTasks(6);
  RawLink(0, 1);
  RawLink(1, 2);
  RawLink(2, 0);
  RawLink(3, 4);
  ASSERT_EQ(network.CheckLogicLoops(false), kLogicLoopFound);
  EXPECT_TRUE(network.AddLink(4, 5, Values(kLinkFinishToStart), false));
  const Snapshot before = Take();
  EXPECT_FALSE(network.AddLink(2, 5, Values(kLinkFinishToStart), false));
  EXPECT_EQ(Take(), before);
}

// A chain through the children of many summaries: the walk back along it
// climbs into each child's summary, which walks its other children and so
// enters the chain again further down. The stack holds tasks many times
// over, yet the walk never goes round a loop.
TEST_F(LoopCheckTest, AChainThroughTheChildrenOfManySummariesIsNoLoop) {
  constexpr int kActivities = 600;
  constexpr int kNodes = kActivities / 10 + 1;
  constexpr int kWidth = 8;
  AddTasks(kActivities);
  for (int n = 0; n < kNodes; ++n) AddTask("W" + std::to_string(n), kTaskSummary);
  const auto node = [](int n) { return kActivities + n; };
  for (int n = 1; n < kNodes; ++n) ASSERT_TRUE(network.AddParentChildLinks(node((n - 1) / kWidth), node(n)));
  for (int a = 0; a < kActivities; ++a) ASSERT_TRUE(network.AddParentChildLinks(node(a % kNodes), a));
  for (int a = 1; a < kActivities; ++a)
    EXPECT_TRUE(network.AddLink(a - 1, a, Values(a % 3 == 0 ? kLinkStartToStart : kLinkFinishToStart), false)) << a;
  EXPECT_EQ(network.CheckLogicLoops(false), kNoLogicLoop);
  EXPECT_EQ(network.CheckLogicLoops(true), kNoLogicLoop);
  // Closing the chain is a loop all the same, and so is a link from the top
  // summary to a task under it.
  const Snapshot before = Take();
  EXPECT_FALSE(network.AddLink(kActivities - 1, 0, Values(), false));
  EXPECT_FALSE(network.AddLink(node(0), 5, Values(), false));
  EXPECT_EQ(Take(), before);
}

// Random plans with summaries, hammocks and every link kind: adding a link
// keeps it exactly when the check of the whole network with the link added
// finds no loop.
TEST_F(LoopCheckTest, TheCheckOfANewLinkAgreesWithTheWholeNetwork) {
  int kept = 0;
  int refused = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    NetworkTestPlan plan;
    Numbers random(seed);
    constexpr int kCount = 24;
    for (int i = 0; i < kCount; ++i) plan.AddTask("T" + std::to_string(i), random.Below(6) == 0 ? kTaskHammock : kTaskNormal);
    // A few summaries with children (never a hammock, never nested twice).
    for (int i = 0; i < 8; ++i) {
      const int parent = random.Below(kCount);
      const int child = random.Below(kCount);
      CTask& p = *plan.store.GetTask(parent);
      int hasParent = -1;
      if (parent == child || p.TaskType == kTaskHammock || plan.store.GetTask(child)->GetParentIndex(hasParent) ||
          p.GetParentIndex(hasParent) || plan.store.GetTask(child)->TaskType == kTaskSummary)
        continue;
      ASSERT_TRUE(plan.network.AddParentChildLinks(parent, child));
      p.TaskType = kTaskSummary;
    }
    ASSERT_EQ(plan.network.CheckLogicLoops(false), kNoLogicLoop);
    for (int trial = 0; trial < 160; ++trial) {
      const int from = random.Below(kCount);
      const int to = random.Below(kCount);
      const LinkValues values = Values(random.Below(4), random.Below(3));
      // The whole network's answer, from a trial copy of the link.
      if (!plan.network.AddLinkHalf(from, to, values, true)) continue;
      if (!plan.network.AddLinkHalf(to, from, values, false)) {
        plan.network.RemoveLinkHalf(from, to, values.lag, values.kind, true);
        continue;
      }
      const bool loop = plan.network.CheckLogicLoops(false) != kNoLogicLoop;
      ASSERT_TRUE(plan.network.RemoveLink(from, to, values.lag, values.kind));
      const NetworkTestPlan::Snapshot before = plan.Take();
      const bool added = plan.network.AddLink(from, to, values, false);
      ASSERT_EQ(added, !loop) << "seed " << seed << " trial " << trial << ": " << from << " -> " << to << " kind "
                              << values.kind;
      if (added) {
        ++kept;
      } else {
        EXPECT_EQ(plan.Take(), before);
        ++refused;
      }
    }
    EXPECT_TRUE(plan.NetworkIsSound());
  }
  // Both answers were exercised.
  EXPECT_GT(kept, 100);
  EXPECT_GT(refused, 100);
}

// A loop of logic and hierarchy entries (a summary linked to a task under
// it, directly or through a task outside): repair takes out a logic link of
// the loop, whichever entry closed it, and leaves the tree as it was.
TEST(LoopRepairTest, ALoopThroughTheTreeLosesALogicLinkNotAHierarchyEntry) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;
  };
  const std::vector<Case> cases = {
      {"summary to its child", {{"S", "C"}}},
      {"summary to a task outside, that task to the child", {{"S", "X"}, {"X", "C"}}},
      {"a task outside to the summary, the child to that task", {{"X", "S"}, {"C", "X"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetworkTestPlan plan;
    for (const char* id : {"S", "C", "D", "X"}) plan.AddTask(id);
    plan.Child("S", "C");
    plan.Child("S", "D");
    for (const auto& [from, to] : c.links) plan.RawLink(plan.Index(from), plan.Index(to));
    const int links = plan.store.GetLinkCount();
    EXPECT_EQ(plan.network.CheckLogicLoops(true), kLogicLoopRemoved);
    EXPECT_EQ(plan.store.GetLinkCount(), links - 2);
    EXPECT_EQ(plan.network.CheckLogicLoops(true), kNoLogicLoop);
    // Both children are still the summary's, and it still theirs.
    int parent = -1;
    EXPECT_TRUE(plan.Task("C").GetParentIndex(parent) && parent == plan.Index("S"));
    EXPECT_TRUE(plan.Task("D").GetParentIndex(parent) && parent == plan.Index("S"));
    EXPECT_EQ(plan.Task("S").TaskType, kTaskSummary);
    EXPECT_TRUE(plan.NetworkIsSound());
  }
}

}  // namespace

}  // namespace quel
