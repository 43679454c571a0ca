// The PERT layout on random acyclic plans, checked against an independent
// longest-path computation and the frame and cell rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "model/records/plan_records.h"
#include "tests/views/pert/pert_test_plan.h"
#include "views/pert/pert_network_layout.h"

namespace quel {
namespace {

struct RandomLink {
  int from;
  int to;
};

// Builds a plan from a seed, lays it out and checks rules that must hold for any such plan. Build
// comes first in each test, as it fills the parents and links that the checks go by.
class PertNetworkPropertyTest : public PertTestPlan, public ::testing::WithParamInterface<unsigned> {
 protected:
  static constexpr int kTasks = 60;

  // Tasks with forward finish-to-start links; with summaries, some tasks
  // own the next few tasks without a parent (summaries nest).
  void Build(bool summaries) {
    // The seed fixes the numbers drawn, so a failing case can be repeated. Another standard
    // library may turn them into a different plan, as the distributions are not laid down exactly.
    std::mt19937 random(GetParam());
    std::bernoulli_distribution linked(0.06);
    std::bernoulli_distribution summary(0.15);
    std::uniform_int_distribution<int> childCount(1, 3);
    for (int i = 0; i < kTasks; ++i) Add("T" + std::to_string(i));
    parent.assign(kTasks, -1);
    if (summaries) {
      for (int i = 0; i < kTasks - 1; ++i) {
        if (!summary(random)) continue;
        int children = 0;
        const int wanted = childCount(random);
        // Takes the next tasks that have no parent yet: if task 3 wants two and 4 is taken, it
        // gets 5 and 6. A parent thus has a lower index than its children.
        for (int child = i + 1; child < kTasks && children < wanted; ++child) {
          if (parent[static_cast<std::size_t>(child)] >= 0 || IsAncestor(child, i)) continue;
          ASSERT_TRUE(plan->AddParentChildLinks(i, child));
          parent[static_cast<std::size_t>(child)] = i;
          ++children;
        }
        // A task becomes a summary only once it has a child, since the search may find none near
        // the end.
        if (children > 0) Task(i).TaskType = kTaskSummary;
      }
    }
    // Tries all 1770 forward pairs, of which about 106 are drawn. A task is not linked with its
    // own ancestors, and a link counts only if the plan accepted it.
    for (int from = 0; from < kTasks; ++from)
      for (int to = from + 1; to < kTasks; ++to)
        if (linked(random) && !IsAncestor(to, from) && !IsAncestor(from, to) &&
            plan->AddLink(from, to, 0, kLinkFinishToStart, false))
          links.push_back({from, to});
  }
  // Climbs from the task's parent, so a task is not its own ancestor. The climb ends because
  // indexes fall at each step until -1.
  bool IsAncestor(int task, int ancestor) const {
    for (int p = parent[static_cast<std::size_t>(task)]; p >= 0; p = parent[static_cast<std::size_t>(p)])
      if (p == ancestor) return true;
    return false;
  }
  void ShowAll() {
    listed.shown.assign(kTasks, 1);
    listed.passes.assign(kTasks, 1);
  }
  int Lay() {
    network = std::make_unique<PertNetworkLayout>(plan->GetRecords(), listed, grid);
    return network->Run();
  }
  bool Shown(int task) const { return listed.shown[static_cast<std::size_t>(task)] != 0; }

  void ExpectEveryShownTaskInExactlyOneCell() const {
    std::vector<int> seen(kTasks, 0);
    // Cells with a negative value are empty or covered, so a frame counts once, at its first cell.
    // Hidden tasks must not turn up at all.
    for (int row = 0; row < network->RowCount(); ++row)
      for (int column = 0; column < network->ColumnCount(); ++column)
        if (const int cell = network->CellAt(column, row); cell >= 0) ++seen[static_cast<std::size_t>(cell)];
    for (int task = 0; task < kTasks; ++task) EXPECT_EQ(seen[static_cast<std::size_t>(task)], Shown(task) ? 1 : 0) << task;
  }
  void ExpectFinishToStartSuccessorsRight() const {
    for (const RandomLink& link : links)
      if (Shown(link.from) && Shown(link.to)) {
        EXPECT_GT(network->Task(link.to).start, network->Task(link.from).start) << link.from << "->" << link.to;
      }
  }
  void ExpectFramesEncloseTheirChildren() const {
    for (int child = 0; child < kTasks; ++child) {
      const int p = parent[static_cast<std::size_t>(child)];
      if (p < 0 || !Shown(child) || !Shown(p)) continue;
      const PertNetworkTask& s = network->Task(p);
      const PertNetworkTask& c = network->Task(child);
      // Frame and child may share their first and last columns, but the child's row must be lower
      // down because the frame's top row is its own.
      EXPECT_LE(s.start, c.start) << child;
      EXPECT_LE(c.start + c.width, s.start + s.width) << child;
      EXPECT_LT(s.row, c.row) << child;
      EXPECT_LE(c.row + c.height, s.row + s.height) << child;
    }
  }

  std::vector<int> parent;
  std::vector<RandomLink> links;
  PertNetworkTasks listed;
  PertNetworkGrid grid;
  std::unique_ptr<PertNetworkLayout> network;
};

TEST_P(PertNetworkPropertyTest, ColumnsAreTheLongestPathLevels) {
  Build(false);
  ShowAll();
  ASSERT_EQ(Lay(), 0);
  // Links run from lower to higher indexes: index order is topological.
  std::sort(links.begin(), links.end(), [](RandomLink a, RandomLink b) { return a.to < b.to; });
  // Sorted by target, all links into a task come before those out of it, so its level is final
  // when used. For 0 to 1, 0 to 2 and 1 to 2, task 2 first gets level 1 and then 2.
  std::vector<int> level(kTasks, 0);
  for (const RandomLink& link : links)
    level[static_cast<std::size_t>(link.to)] =
        std::max(level[static_cast<std::size_t>(link.to)], level[static_cast<std::size_t>(link.from)] + 1);
  for (int task = 0; task < kTasks; ++task) EXPECT_EQ(network->Task(task).start, level[static_cast<std::size_t>(task)]) << task;
  ExpectEveryShownTaskInExactlyOneCell();
  ExpectFinishToStartSuccessorsRight();
}

TEST_P(PertNetworkPropertyTest, SummaryFramesHoldTheirChildrenAndEveryBoxOnce) {
  Build(true);
  ShowAll();
  ASSERT_EQ(Lay(), 0);
  ExpectEveryShownTaskInExactlyOneCell();
  ExpectFinishToStartSuccessorsRight();
  ExpectFramesEncloseTheirChildren();
}

TEST_P(PertNetworkPropertyTest, CollapsedSummariesHideTheirSubTasks) {
  Build(true);
  ShowAll();
  std::mt19937 random(GetParam() + 1000);
  std::bernoulli_distribution collapse(0.4);
  // Parents come before their children in index order, so one pass hides whole branches: a task
  // below a hidden parent is hidden too. Children are drawn one by one, so a frame may keep some
  // of them.
  for (int task = 0; task < kTasks; ++task) {
    const int p = parent[static_cast<std::size_t>(task)];
    if (p >= 0 && (!Shown(p) || collapse(random))) listed.shown[static_cast<std::size_t>(task)] = 0;
  }
  ASSERT_EQ(Lay(), 0);
  ExpectEveryShownTaskInExactlyOneCell();
  ExpectFinishToStartSuccessorsRight();
  ExpectFramesEncloseTheirChildren();
}

// The end of the range is not included: the seeds are 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, PertNetworkPropertyTest, ::testing::Range(1U, 21U));

}  // namespace
}  // namespace quel
