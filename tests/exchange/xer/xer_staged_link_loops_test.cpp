// The check that lets links read from a file go in at once beside a summary
// tree, against the plan adding them one at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/xer/xer_staged_link_loops.h"
#include "tests/model/links/network_test_plan.h"
#include "tests/support/test_numbers.h"

namespace quel {
namespace {

using Numbers = TestNumbers;

// A plan of `tasks` tasks, some hammocks, hung in a summary tree: task i
// (from the second on) goes under an earlier task now and then.
void BuildTree(NetworkTestPlan& plan, Numbers& random, int tasks) {
  for (int t = 0; t < tasks; ++t)
    plan.AddTask("T" + std::to_string(t), random.Below(8) == 0 ? kTaskHammock : kTaskNormal);
  for (int t = 1; t < tasks; ++t) {
    const int parent = random.Below(t);
    CTask& p = *plan.store.GetTask(parent);
    if (random.Below(3) == 0 || p.TaskType == kTaskHammock) continue;
    ASSERT_TRUE(plan.network.AddParentChildLinks(parent, t));
    p.TaskType = kTaskSummary;
  }
}

// Links mostly from an earlier task to a later one (so many sets have no
// loop), some the other way, some to or from a summary.
std::vector<StagedLink> RandomStagedLinks(Numbers& random, int tasks, int count, int backwardShare) {
  std::vector<StagedLink> links;
  while (static_cast<int>(links.size()) < count) {
    int a = random.Below(tasks);
    int b = random.Below(tasks);
    if (a == b) continue;
    if (a > b && random.Below(backwardShare) != 0) std::swap(a, b);
    bool repeated = false;
    for (const StagedLink& link : links)
      repeated = repeated || (std::min(link.predecessor, link.successor) == std::min(a, b) &&
                              std::max(link.predecessor, link.successor) == std::max(a, b));
    if (!repeated) links.push_back({a, b});
  }
  return links;
}

TEST(XerStagedLinkLoopsTest, LinksPassedAtOnceAreEachAcceptedOneByOne) {
  int atOnce = 0;
  int refusedOneByOne = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    Numbers random(seed);
    NetworkTestPlan plan;
    constexpr int kTasks = 24;
    BuildTree(plan, random, kTasks);
    const std::vector<StagedLink> links = RandomStagedLinks(random, kTasks, 6 + random.Below(16), 4 + random.Below(60));
    const bool passed = StagedLinksCloseNoLoop(plan.store, links);
    std::vector<std::string> refused;
    for (const StagedLink& link : links)
      if (!plan.Link("T" + std::to_string(link.predecessor), "T" + std::to_string(link.successor)))
        refused.push_back(std::to_string(link.predecessor) + "->" + std::to_string(link.successor));
    // The only refusals here are loops: every pair is new.
    if (passed) {
      EXPECT_TRUE(refused.empty()) << "seed " << seed << ": " << refused.front();
      ++atOnce;
    }
    if (!refused.empty()) ++refusedOneByOne;
  }
  // Both kinds of set were met.
  EXPECT_GT(atOnce, 40);
  EXPECT_GT(refusedOneByOne, 60);
}

// Table of small plans: a parent P with children C1 and C2, a task X
// outside it, a hammock H and a second hammock K.
struct StagedCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> links;
  bool atOnce;
  bool acceptedOneByOne;
};

class XerStagedLinkCaseTest : public ::testing::TestWithParam<StagedCase> {};

TEST_P(XerStagedLinkCaseTest, TheCheckMatchesThePlansOwnAnswer) {
  const StagedCase& c = GetParam();
  NetworkTestPlan plan;
  for (const char* id : {"P", "C1", "C2", "X", "Y"}) plan.AddTask(id);
  plan.AddTask("H", kTaskHammock);
  plan.AddTask("K", kTaskHammock);
  plan.Child("P", "C1");
  plan.Child("P", "C2");
  std::vector<StagedLink> links;
  for (const auto& [from, to] : c.links) links.push_back({plan.Index(from), plan.Index(to)});
  EXPECT_EQ(StagedLinksCloseNoLoop(plan.store, links), c.atOnce);
  bool allAccepted = true;
  for (const auto& [from, to] : c.links) allAccepted = plan.Link(from, to) && allAccepted;
  EXPECT_EQ(allAccepted, c.acceptedOneByOne);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XerStagedLinkCaseTest,
    ::testing::Values(
        StagedCase{"AChain", {{"C1", "X"}, {"X", "Y"}}, true, true},
        // Out of the summary and back into it through another child.
        StagedCase{"SiblingsAroundAnOutsideTask", {{"C1", "X"}, {"X", "C2"}}, true, true},
        // The summary before a task that comes before its own child.
        StagedCase{"SummaryBeforeItsChildsPredecessor", {{"P", "X"}, {"X", "C1"}}, false, false},
        StagedCase{"ChildBeforeItsSummary", {{"C1", "P"}}, false, false},
        StagedCase{"TwoTasksEachWay", {{"X", "Y"}, {"Y", "C1"}, {"C1", "X"}}, false, false},
        // The walk passes no hammock, so a ring through one is no loop.
        StagedCase{"ARingThroughAHammock", {{"X", "H"}, {"H", "Y"}, {"Y", "X"}}, true, true},
        // Two hammocks joined are checked apart: never at once.
        StagedCase{"TwoHammocksJoined", {{"H", "K"}}, false, true}),
    [](const ::testing::TestParamInfo<StagedCase>& param) { return std::string(param.param.name); });

TEST(XerStagedLinkLoopsTest, APlanHoldingLogicLinksAlreadyTakesThemOneByOne) {
  NetworkTestPlan plan;
  for (const char* id : {"A", "B", "C"}) plan.AddTask(id);
  ASSERT_TRUE(plan.Link("A", "B"));
  EXPECT_FALSE(StagedLinksCloseNoLoop(plan.store, std::vector<StagedLink>{{plan.Index("B"), plan.Index("C")}}));
}

}  // namespace
}  // namespace quel
