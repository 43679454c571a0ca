// Generated acyclic plans organised in summaries two to four levels deep,
// logic running between tasks under different summaries in both
// directions, summaries linked to and from, the four link types with lags
// and leads, links in random order: no link is taken for a loop, every
// link holds on the early and the late dates, the results do not depend
// on the order of any task's entries, and the analysis allocates nothing
// once warm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/scheduling/allocation_counter.h"
#include "tests/scheduling/analysis/link_entry_orders.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

struct NetworkLink {
  int predecessor;
  int successor;
  int kind;
  int lag;
};

struct NetworkShape {
  unsigned seed;
  int tasks;
};

// Fills the plan; returns its logic links. Every task works on "7 Day", so
// every lag calendar counts every period and the link rules are plain sums.
std::vector<NetworkLink> GenerateSummaryNetwork(const NetworkShape& shape, Plan& plan) {
  std::mt19937 random(shape.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int levels = 2 + below(3);

  // The outline in table order: a path of open summaries; a new summary or
  // a work task goes under the innermost.
  std::vector<int> parent;
  std::vector<std::vector<int>> children;
  std::vector<int> path;
  for (int t = 0; t < shape.tasks; ++t) {
    while (!path.empty() && !children[static_cast<std::size_t>(path.back())].empty() && below(4) == 0)
      path.pop_back();
    const bool summary = static_cast<int>(path.size()) < levels && t + 1 < shape.tasks && below(3) == 0;
    const int task = summary ? plan.AddTask(0, Plan::kSevenDay, kTaskSummary) : plan.AddTask(1 + below(8), Plan::kSevenDay);
    plan.Task(task).SummaryLevel = static_cast<std::int32_t>(path.size());
    parent.push_back(path.empty() ? -1 : path.back());
    children.emplace_back();
    if (!path.empty()) {
      plan.Parent(path.back(), task);
      children[static_cast<std::size_t>(path.back())].push_back(task);
    }
    if (summary) path.push_back(task);
  }
  // A summary left without children becomes a work task.
  for (int t = 0; t < shape.tasks; ++t) {
    CTask& task = plan.Task(t);
    if (task.TaskType == kTaskSummary && children[static_cast<std::size_t>(t)].empty()) {
      task.TaskType = kTaskNormal;
      task.RemainingDuration = 1 + below(8);
    }
  }

  // An order in which every task may be worked out: a summary's start
  // before its children, its finish after them, the subtrees interleaved
  // at random. A link may run from a task whose finish comes before its
  // successor's start.
  std::vector<int> startAt(static_cast<std::size_t>(shape.tasks));
  std::vector<int> finishAt(static_cast<std::size_t>(shape.tasks));
  std::vector<int> finishedBy;  // the task whose finish is at each position, or -1
  std::vector<int> ready;
  std::vector<int> childrenLeft(static_cast<std::size_t>(shape.tasks));
  for (int t = 0; t < shape.tasks; ++t)
    if (parent[static_cast<std::size_t>(t)] < 0) ready.push_back(t);
  while (!ready.empty()) {
    const std::size_t pick = static_cast<std::size_t>(below(static_cast<int>(ready.size())));
    const int item = ready[pick];
    ready.erase(ready.begin() + static_cast<std::ptrdiff_t>(pick));
    const int position = static_cast<int>(finishedBy.size());
    // An item is a task's start (t) or a summary's finish (-1 - t).
    const int task = item >= 0 ? item : -1 - item;
    const std::vector<int>& kids = children[static_cast<std::size_t>(task)];
    int finished = -1;
    if (item >= 0) {
      startAt[static_cast<std::size_t>(task)] = position;
      if (plan.Task(task).TaskType == kTaskSummary) {
        childrenLeft[static_cast<std::size_t>(task)] = static_cast<int>(kids.size());
        ready.insert(ready.end(), kids.begin(), kids.end());
      } else {
        finished = task;
      }
    } else {
      finished = task;
    }
    finishedBy.push_back(finished);
    if (finished < 0) continue;
    finishAt[static_cast<std::size_t>(finished)] = position;
    const int up = parent[static_cast<std::size_t>(finished)];
    if (up >= 0 && --childrenLeft[static_cast<std::size_t>(up)] == 0) ready.push_back(-1 - up);
  }

  std::vector<NetworkLink> links;
  const int kinds[] = {kLinkFinishToStart, kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish,
                       kLinkStartToFinish};
  for (int successor = 0; successor < shape.tasks; ++successor) {
    const int start = startAt[static_cast<std::size_t>(successor)];
    // Summaries get links in (and, as predecessors, out) as often as work.
    const int wanted = below(4);
    for (int tries = 0, made = 0; tries < 12 && made < wanted && start > 0; ++tries) {
      const int window = std::min(start, 40);
      const int predecessor = finishedBy[static_cast<std::size_t>(start - 1 - below(window))];
      if (predecessor < 0) continue;
      const bool known = std::any_of(links.begin(), links.end(), [&](const NetworkLink& l) {
        return l.predecessor == predecessor && l.successor == successor;
      });
      if (known) continue;
      const int roll = below(10);
      const int lag = roll < 6 ? 0 : roll < 9 ? 1 + below(5) : -1 - below(3);
      links.push_back({predecessor, successor, kinds[below(5)], lag});
      ++made;
    }
  }
  std::shuffle(links.begin(), links.end(), random);
  const int lagCodes[] = {0, -1, -2, -3};
  for (const NetworkLink& link : links)
    plan.Link(link.predecessor, link.successor, link.kind, link.lag, lagCodes[below(4)]);
  return links;
}

// The links a plan's early or late dates break, described.
std::string BrokenLinks(const Plan& plan, const std::vector<NetworkLink>& links) {
  std::string broken;
  for (const NetworkLink& link : links) {
    const CTask& p = plan.Result(link.predecessor);
    const CTask& s = plan.Result(link.successor);
    bool early = true;
    bool late = true;
    switch (link.kind) {
      case kLinkFinishToStart:
        early = s.EarlyStart >= p.Finish + 1 + link.lag;
        late = p.LateFinish <= s.LateStart - 1 - link.lag;
        break;
      case kLinkStartToStart:
        early = s.EarlyStart >= p.Start + link.lag;
        late = p.LateStart <= s.LateStart - link.lag;
        break;
      case kLinkFinishToFinish:
        early = s.EarlyFinish >= p.Finish + link.lag;
        late = p.LateFinish <= s.LateFinish - link.lag;
        break;
      default:  // SF
        early = s.EarlyFinish >= p.Start - 1 + link.lag;
        late = p.LateStart <= s.LateFinish + 1 - link.lag;
        break;
    }
    if (!early || !late)
      broken += std::to_string(link.predecessor) + "->" + std::to_string(link.successor) + " kind " +
                std::to_string(link.kind) + " lag " + std::to_string(link.lag) + (early ? "" : " early") +
                (late ? "" : " late") + "; ";
  }
  return broken;
}

std::vector<std::int32_t> Results(const Plan& plan) {
  std::vector<std::int32_t> values;
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
    const CTask& task = plan.Result(t);
    for (const std::int32_t value :
         {task.Start, task.Finish, task.EarlyStart, task.EarlyFinish, task.LateStart, task.LateFinish,
          task.JustInTimeStart, task.JustInTimeFinish, task.TotalFloat, task.TotalStartFloat, task.FreeFloat,
          task.FreeStartFloat, static_cast<std::int32_t>(task.Critical)})
      values.push_back(value);
  }
  return values;
}

// The first result two runs differ in, described; empty when none.
std::string FirstDifference(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
  static const char* const kFields[] = {"Start",          "Finish",          "EarlyStart", "EarlyFinish",
                                        "LateStart",      "LateFinish",      "JustInTimeStart",
                                        "JustInTimeFinish", "TotalFloat",    "TotalStartFloat",
                                        "FreeFloat",      "FreeStartFloat",  "Critical"};
  constexpr std::size_t kFieldCount = sizeof(kFields) / sizeof(kFields[0]);
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i])
      return "task " + std::to_string(i / kFieldCount) + " " + kFields[i % kFieldCount] + " " +
             std::to_string(a[i]) + " then " + std::to_string(b[i]);
  return a.size() == b.size() ? "" : "result counts differ";
}

class SummaryNetworkTest : public ::testing::TestWithParam<int> {};

TEST_P(SummaryNetworkTest, NoLoopNoBrokenLinkAndResultsBlindToEntryOrder) {
  const int tasks = GetParam();
  const int plans = tasks <= 30 ? 300 : tasks <= 300 ? 40 : 8;
  int summaryLinks = 0;
  for (int n = 0; n < plans; ++n) {
    const NetworkShape shape{static_cast<unsigned>(tasks * 1000 + n), tasks};
    SCOPED_TRACE("seed " + std::to_string(shape.seed));
    Plan plan;
    plan.analysis.Settings().DataDate = plan.Date(2024, 3, 15);
    const std::vector<NetworkLink> links = GenerateSummaryNetwork(shape, plan);
    for (const NetworkLink& link : links)
      if (plan.Task(link.predecessor).TaskType == kTaskSummary || plan.Task(link.successor).TaskType == kTaskSummary)
        ++summaryLinks;
    plan.parentEntriesFirst = n % 2 == 1;
    plan.Build();
    EntryOrders orders(plan.records);
    std::mt19937 random(shape.seed);
    orders.Shuffle(random);
    orders.Apply(plan.records);
    ASSERT_EQ(plan.analysis.RunTimeAnalysis(0, 0), 0);
    ASSERT_EQ(plan.analysis.Data().LoopLinks, 0);
    ASSERT_EQ(BrokenLinks(plan, links), "");
    const std::vector<std::int32_t> first = Results(plan);
    for (int reorder = 0; reorder < 2; ++reorder) {
      orders.Shuffle(random);
      orders.Apply(plan.records);
      // Warm, the analysis allocates nothing, whatever way it walks.
      const long allocations = AllocationCount();
      ASSERT_EQ(plan.analysis.RunTimeAnalysis(0, 0), 0);
      ASSERT_EQ(AllocationCount(), allocations);
      ASSERT_EQ(plan.analysis.Data().LoopLinks, 0);
      ASSERT_EQ(FirstDifference(first, Results(plan)), "");
    }
  }
  // The plans have summaries linked to and from.
  EXPECT_GT(summaryLinks, plans);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SummaryNetworkTest, ::testing::Values(10, 12, 25, 60, 300, 2000));

}  // namespace

}  // namespace quel
