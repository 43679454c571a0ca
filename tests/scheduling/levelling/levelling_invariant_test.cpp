// Invariants of levelling on generated plans (fixed seeds): afterwards no
// levelled resource is asked for more than its supply in any period, no
// task starts before its links allow, no task starts before it did without
// levelling, and every task is marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/scheduling/levelling/levelling_test_plan.h"

namespace quel {

namespace {

// Kept beside the plan so that each link can be checked against the levelled dates.
struct GeneratedLink {
  int predecessor;
  int successor;
  int kind;
};

class LevellingInvariantTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(LevellingInvariantTest, SupplyIsRespectedAndLogicHolds) {
  std::mt19937 random(GetParam());
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  LevellingTestPlan p;
  std::vector<int> resources;
  std::vector<double> supplies;
  for (int r = 0; r < 3; ++r) {
    supplies.push_back(1.0 + below(3));
    resources.push_back(p.AddResource(supplies.back()));
  }
  const int taskCount = 40;
  std::vector<GeneratedLink> links;
  for (int t = 0; t < taskCount; ++t) {
    const int calendar = below(3) == 0 ? ScheduleTestPlan::kStandard : ScheduleTestPlan::kSevenDay;
    p.AddTask(1 + below(6), calendar);
    const int first = below(3);
    // The amount runs from 1 to the resource's whole supply, for instance 1 or 2 of 2. A task
    // asking for more than the supply would make the overload check below impossible to meet.
    p.Assign(t, resources[static_cast<std::size_t>(first)], 1.0 + below(static_cast<int>(supplies[static_cast<std::size_t>(first)])));
    if (below(3) == 0) {
      // Always one of the other two resources: first 2 with a draw of 1 gives (2 + 1 + 1) % 3 = 1.
      // Using the first again could push the task's own demand over the supply.
      const int second = (first + 1 + below(2)) % 3;
      p.Assign(t, resources[static_cast<std::size_t>(second)], 1.0);
    }
    // The t > 0 test must come first, as below(0) would divide by zero. Predecessors are older
    // than t, so links can't form a loop.
    if (t > 0 && below(5) < 3) {
      const int predecessor = below(t);
      const int kind = below(4) == 0 ? kLinkStartToStart : kLinkFinishToStart;
      p.plan.Link(predecessor, t, kind);
      links.push_back(GeneratedLink{predecessor, t, kind});
    }
  }
  p.Build();
  std::vector<int> unlevelled;
  // Copied after Build and before Level, because Result gives the levelled dates from then on.
  for (int t = 0; t < taskCount; ++t) unlevelled.push_back(p.Result(t).Start);

  p.Level();

  int lastFinish = 0;
  int moved = 0;
  for (int t = 0; t < taskCount; ++t) {
    const CTask& task = p.Result(t);
    if (task.Start > unlevelled[static_cast<std::size_t>(t)]) ++moved;
    // Bounds the overload search, so it has to reach the latest finish of the plan.
    lastFinish = std::max(lastFinish, task.Finish);
    EXPECT_GE(task.Start, unlevelled[static_cast<std::size_t>(t)]) << "task " << t;
    EXPECT_TRUE(task.ResourceScheduled) << "task " << t;
  }
  // The plans are tight enough that levelling has work to do.
  EXPECT_GT(moved, 5);
  for (const int r : resources) EXPECT_EQ(p.FirstOverload(r, lastFinish), -1) << "resource " << r;
  for (const GeneratedLink& link : links) {
    const CTask& predecessor = p.Result(link.predecessor);
    const CTask& successor = p.Result(link.successor);
    if (link.kind == kLinkFinishToStart) {
      // Strictly later: after a finish of 10, a start of 10 fails and 11 passes, while
      // start-to-start links accept equal starts.
      EXPECT_GT(successor.Start, predecessor.Finish) << link.predecessor << " -> " << link.successor;
    } else {
      EXPECT_GE(successor.Start, predecessor.Start) << link.predecessor << " -> " << link.successor;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevellingInvariantTest, ::testing::Values(1U, 7U, 42U, 1234U, 99991U),
                         [](const auto& param) { return "Seed" + std::to_string(param.param); });

}  // namespace

}  // namespace quel
