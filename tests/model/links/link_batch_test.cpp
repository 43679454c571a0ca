// Links recorded in a batch end exactly as the same links recorded one at
// a time: the same link table, block starts, counts, refusals and the same
// inserted positions heard by index holders.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/links/link_batch.h"
#include "model/records/record_renumbering.h"
#include "model/summaries/summary_children.h"
#include "tests/model/links/network_test_plan.h"

namespace quel {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// A parent-child relation (kind -1), or one half of a logic link of that
// kind on task a naming b.
struct LinkStep {
  int kind = -1;
  int a = 0;
  int b = 0;
  bool successorSide = false;
};
using LinkSteps = std::vector<LinkStep>;

LinkSteps RelationsOf(const Pairs& pairs) {
  LinkSteps steps;
  for (const auto& [parent, child] : pairs) steps.push_back({-1, parent, child, false});
  return steps;
}

// Holds one index per link record there was at the start and follows the
// inserts it hears.
class LinkIndexHolder final : public IRecordRenumberingObserver {
 public:
  explicit LinkIndexHolder(int count) {
    for (int i = 0; i < count; ++i) held.push_back(i);
  }
  void OnRecordInserted(PlanTable table, int index) override {
    if (table != PlanTable::Links) return;
    for (int& entry : held) entry = RenumberAfterInsert(entry, index);
    ++inserts;
  }
  void OnRecordRemoved(PlanTable, int) override {}
  std::vector<int> held;
  int inserts = 0;
};

// Tasks T0..T{n-1}: logic links in random order (so blocks lie anywhere in
// the table), a few parent-child relations, some tasks without entries.
void BuildLinkPlan(NetworkTestPlan& plan, int tasks, unsigned seed) {
  for (int t = 0; t < tasks; ++t) plan.AddTask("T" + std::to_string(t));
  std::mt19937 random(seed);
  const auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  for (int l = 0; l < tasks; ++l) {
    const int from = pick(tasks - 1);
    const int to = from + 1 + pick(tasks - from - 1);
    if (from % 5 == 4 || to % 5 == 4) continue;  // every fifth task stays without logic links
    plan.network.AddLink(from, to, NetworkTestPlan::Values(l % 4, l % 3), false);
  }
  for (int child = 3; child < tasks; child += 7) ASSERT_TRUE(plan.network.AddParentChildLinks(child - 3, child));
}

struct LinkReplay {
  std::vector<char> results;
  std::vector<int> parents;  // after each step, the parent of the pair's child
  NetworkTestPlan::Snapshot snapshot;
  std::vector<int> held;
  int inserts = 0;
  bool sound = false;
};

// The replay with the plan's end state; the holder stops listening.
LinkReplay FinishLinks(NetworkTestPlan& plan, LinkIndexHolder& holder, LinkReplay replay) {
  replay.sound = plan.NetworkIsSound();
  replay.snapshot = plan.Take();
  replay.held = holder.held;
  replay.inserts = holder.inserts;
  plan.store.RemoveRecordObserver(&holder);
  return replay;
}

LinkReplay LinkOneByOne(int tasks, unsigned seed, const LinkSteps& steps) {
  NetworkTestPlan plan;
  BuildLinkPlan(plan, tasks, seed);
  LinkIndexHolder holder(plan.store.GetLinkCount());
  plan.store.AddRecordObserver(&holder);
  LinkReplay replay;
  for (const LinkStep& step : steps) {
    const bool added = step.kind < 0 ? plan.network.AddParentChildLinks(step.a, step.b)
                                     : plan.network.AddLinkHalf(step.a, step.b, NetworkTestPlan::Values(step.kind),
                                                                step.successorSide);
    replay.results.push_back(added ? 1 : 0);
    replay.parents.push_back(GetParentTaskIndex(plan.store, step.b));
  }
  return FinishLinks(plan, holder, std::move(replay));
}

// Room made for halves before a step, with the number of halves and tasks.
struct ReserveAt {
  std::size_t step = 0;
  std::size_t halves = 0;
  std::size_t tasks = 0;
};

LinkReplay Batched(int tasks, unsigned seed, const LinkSteps& steps, LinkPlacement placement,
               const std::vector<ReserveAt>& reserves = {}) {
  NetworkTestPlan plan;
  BuildLinkPlan(plan, tasks, seed);
  LinkIndexHolder holder(plan.store.GetLinkCount());
  plan.store.AddRecordObserver(&holder);
  LinkReplay replay;
  {
    LinkBatch batch(plan.store, plan.network, placement);
    for (std::size_t s = 0; s < steps.size(); ++s) {
      for (const ReserveAt& reserve : reserves)
        if (reserve.step == s) batch.Reserve(reserve.halves, reserve.tasks);
      const LinkStep& step = steps[s];
      const bool added = step.kind < 0 ? batch.AddParentChildLinks(step.a, step.b)
                                       : batch.AddLinkHalf(step.a, step.b, NetworkTestPlan::Values(step.kind),
                                                           step.successorSide);
      replay.results.push_back(added ? 1 : 0);
      replay.parents.push_back(batch.ParentOf(step.b));
    }
    batch.Commit();
  }
  return FinishLinks(plan, holder, std::move(replay));
}

void ExpectSameLinks(const LinkReplay& expected, const LinkReplay& actual) {
  EXPECT_EQ(actual.results, expected.results);
  EXPECT_EQ(actual.parents, expected.parents);
  EXPECT_EQ(actual.snapshot.blocks, expected.snapshot.blocks);
  EXPECT_TRUE(actual.snapshot.links == expected.snapshot.links) << "the link tables differ";
  EXPECT_EQ(actual.held, expected.held);
  EXPECT_EQ(actual.inserts, expected.inserts);
  EXPECT_EQ(actual.sound, expected.sound);
}

TEST(LinkBatchTest, EndsAsTheRelationsAddedOneByOne) {
  struct Case {
    const char* name;
    Pairs pairs;
  };
  const int tasks = 40;
  const std::vector<Case> cases = {
      {"children of a task with links and of a task without", {{1, 2}, {1, 5}, {4, 6}, {4, 9}, {4, 2}}},
      {"a parent that had children gets more", {{0, 8}, {0, 12}, {0, 13}}},
      {"a chain of new summaries", {{9, 14}, {14, 19}, {19, 24}, {24, 29}}},
      {"refused: itself, bad indexes, a relation twice, its mirror",
       {{5, 5}, {-1, 3}, {3, tasks}, {1, 2}, {1, 2}, {2, 1}, {0, 3}}},
      {"first entries of tasks without links in a row", {{4, 9}, {14, 19}, {9, 24}, {4, 29}, {34, 39}}},
      {"the last task and the first", {{39, 0}, {0, 39}, {38, 39}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinkReplay expected = LinkOneByOne(tasks, 7, RelationsOf(c.pairs));
    EXPECT_TRUE(expected.sound);
    ExpectSameLinks(expected, Batched(tasks, 7, RelationsOf(c.pairs), LinkPlacement::OnePass));
    ExpectSameLinks(expected, Batched(tasks, 7, RelationsOf(c.pairs), LinkPlacement::OneByOne));
  }
}

TEST(LinkBatchTest, RandomRelationsAndLogicHalvesEndAsOneByOne) {
  const int tasks = 120;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed * 31);
    LinkSteps steps;
    for (int i = 0; i < 200; ++i) {
      const int a = static_cast<int>(random() % tasks);
      const int b = static_cast<int>(random() % tasks);
      // Half the steps are relations, the others logic halves of every
      // kind on either side, mostly with their mirrors (duplicates and
      // mirrored kinds among them).
      const int kind = random() % 2 == 0 ? -1 : static_cast<int>(random() % 4);
      const bool successorSide = random() % 2 == 0;
      steps.push_back({kind, a, b, successorSide});
      if (kind >= 0 && random() % 4 != 0) steps.push_back({kind, b, a, !successorSide});
    }
    ExpectSameLinks(LinkOneByOne(tasks, seed, steps), Batched(tasks, seed, steps, LinkPlacement::OnePass));
  }
}

// One task naming hundreds of others, each link twice over and some as
// their mirrors, with relations among them that are refused half way: the
// duplicate check grows and takes halves back many times.
TEST(LinkBatchTest, AHubWithManyHalvesEndsAsOneByOne) {
  const int tasks = 600;
  LinkSteps steps;
  for (int other = 1; other < tasks; ++other) {
    const int kind = other % 4;
    const bool successorSide = other % 2 == 0;
    steps.push_back({kind, 0, other, successorSide});
    steps.push_back({kind, other, 0, !successorSide});
    if (other % 3 == 0) steps.push_back({kind, 0, other, successorSide});
    if (other % 5 == 0) steps.push_back({kind, other, 0, successorSide});
    if (other % 7 == 0) steps.push_back({-1, other, other - 1, false});
    if (other % 7 == 0) steps.push_back({-1, other - 1, other, false});
  }
  ExpectSameLinks(LinkOneByOne(tasks, 4, steps), Batched(tasks, 4, steps, LinkPlacement::OnePass));
}

// Room made up front or half way, too little or far too much: the duplicate
// check is placed anew while it holds the halves seen so far, and the
// batch must still refuse exactly what one by one refuses.
TEST(LinkBatchTest, MakingRoomChangesNothingTheBatchRecords) {
  const int tasks = 600;
  LinkSteps steps;
  for (int other = 1; other < tasks; ++other) {
    const int kind = other % 4;
    steps.push_back({kind, 0, other, other % 2 == 0});
    steps.push_back({kind, other, 0, other % 2 != 0});
    if (other % 3 == 0) steps.push_back({kind, 0, other, other % 2 == 0});
    if (other % 7 == 0) steps.push_back({-1, other, other - 1, false});
  }
  const LinkReplay expected = LinkOneByOne(tasks, 9, steps);
  const std::size_t half = steps.size() / 2;
  const std::vector<std::vector<ReserveAt>> cases = {
      {{0, 4 * steps.size(), tasks}},
      {{0, 8, 2}},
      {{half, 100000, 1000}},
      {{0, 16, 4}, {half, 4 * steps.size(), tasks}, {half + 1, 0, 0}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    ExpectSameLinks(expected, Batched(tasks, 9, steps, LinkPlacement::OnePass, cases[c]));
  }
  // Asked of a batch that places link by link, it changes nothing either.
  ExpectSameLinks(expected, Batched(tasks, 9, steps, LinkPlacement::OneByOne, cases[0]));
}

TEST(LinkBatchTest, ADamagedTableIsChangedOneRelationAtATime) {
  NetworkTestPlan plan;
  BuildLinkPlan(plan, 20, 3);
  // The table as a file would bring it, then two blocks sharing records:
  // only the one-by-one path knows what that gives.
  plan.store.CompactLinks();
  ASSERT_GT(plan.store.GetTask(0)->SuccessorCount, 0) << "the parent of T3";
  plan.store.GetTask(6)->FirstLink = plan.store.GetTask(0)->FirstLink;
  plan.store.GetTask(6)->PredecessorCount = 1;
  plan.store.GetTask(6)->SuccessorCount = 0;
  const int links = plan.store.GetLinkCount();
  LinkBatch batch(plan.store, plan.network);
  EXPECT_TRUE(batch.AddParentChildLinks(9, 14));
  EXPECT_EQ(plan.store.GetLinkCount(), links + 4) << "written at once";
  EXPECT_EQ(batch.ParentOf(14), 9);
}

TEST(LinkBatchTest, TasksAppendedDuringTheBatchTakeChildren) {
  NetworkTestPlan expected;
  NetworkTestPlan actual;
  BuildLinkPlan(expected, 30, 5);
  BuildLinkPlan(actual, 30, 5);
  LinkBatch batch(actual.store, actual.network);
  for (NetworkTestPlan* plan : {&expected, &actual}) {
    for (const char* id : {"N1", "N2"}) plan->AddTask(id);
  }
  for (const auto& [parent, child] : Pairs{{30, 31}, {31, 2}, {31, 4}, {30, 7}}) {
    EXPECT_EQ(batch.AddParentChildLinks(parent, child), expected.network.AddParentChildLinks(parent, child));
  }
  batch.Commit();
  EXPECT_EQ(actual.Take(), expected.Take());
  EXPECT_TRUE(actual.NetworkIsSound());
}

TEST(LinkBatchTest, ParentsReadFromTheTableAreReadAgainAfterACommit) {
  NetworkTestPlan plan;
  BuildLinkPlan(plan, 30, 7);
  ASSERT_EQ(GetParentTaskIndex(plan.store, 13), -1);
  ASSERT_EQ(GetParentTaskIndex(plan.store, 15), -1);
  LinkBatch batch(plan.store, plan.network);
  // Asked while the table holds no parent for it, then attached by the
  // batch: after the commit the table's answer is the new one.
  EXPECT_EQ(batch.ParentOf(13), -1);
  EXPECT_EQ(batch.ParentOf(10), GetParentTaskIndex(plan.store, 10)) << "a parent the table holds";
  ASSERT_TRUE(batch.AddParentChildLinks(11, 13));
  EXPECT_EQ(batch.ParentOf(13), 11);
  batch.Commit();
  EXPECT_EQ(batch.ParentOf(13), 11);
  ASSERT_TRUE(batch.AddParentChildLinks(13, 15));
  EXPECT_EQ(batch.ParentOf(15), 13);
  batch.Commit();
  EXPECT_EQ(GetParentTaskIndex(plan.store, 13), 11);
  EXPECT_EQ(GetParentTaskIndex(plan.store, 15), 13);
  EXPECT_TRUE(plan.NetworkIsSound());
}

// Used again after a commit and after links the network added directly:
// the new blocks start after the table as it is then, not as it was at the
// commit.
TEST(LinkBatchTest, ABatchUsedAgainAfterOthersChangedTheTableEndsAsOneByOne) {
  NetworkTestPlan expected;
  NetworkTestPlan actual;
  BuildLinkPlan(expected, 30, 11);
  BuildLinkPlan(actual, 30, 11);
  LinkBatch batch(actual.store, actual.network);
  EXPECT_TRUE(batch.AddParentChildLinks(4, 9));
  EXPECT_TRUE(expected.network.AddParentChildLinks(4, 9));
  batch.Commit();
  for (NetworkTestPlan* plan : {&expected, &actual}) {
    EXPECT_TRUE(plan->network.AddParentChildLinks(14, 19));
    plan->network.AddLink(24, 29, NetworkTestPlan::Values(1, 2), false);
  }
  for (const auto& [parent, child] : Pairs{{19, 24}, {9, 29}, {29, 14}}) {
    EXPECT_EQ(batch.AddParentChildLinks(parent, child), expected.network.AddParentChildLinks(parent, child));
  }
  batch.Commit();
  EXPECT_EQ(actual.Take(), expected.Take());
  EXPECT_TRUE(actual.NetworkIsSound());
}

}  // namespace
}  // namespace quel
