// Links switched on and off one after the other, each time loaded as named
// changes: the kept order, mended in place where it can be and sorted again
// where it cannot (a link against the order, one closing a loop, a task
// entering a pass), schedules every time as a fresh load and order do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/scheduling/analysis/schedule_values.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

// Tasks in table order linked mostly forwards, a few links against the
// table order, and now and then a task with a single predecessor, so that a
// switch takes it out of the forward pass.
void GenerateSwitchPlan(unsigned seed, ScheduleTestPlan& plan) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int tasks = 70;
  for (int t = 0; t < tasks; ++t) plan.AddTask(below(4) == 0 ? 0 : 1 + below(6), below(2));
  const int kinds[] = {kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish, kLinkStartToFinish};
  for (int successor = 1; successor < tasks; ++successor) {
    const int count = below(3) == 0 ? 1 : 2 + below(2);
    for (int l = 0; l < count; ++l)
      plan.Link(successor - 1 - below(std::min(successor, 10)), successor, kinds[below(4)], below(3) - 1);
  }
  // Against the table order: the sort cannot keep its table-order layout.
  for (int l = 0; l < 6; ++l) {
    const int predecessor = 20 + below(45);
    plan.Link(predecessor, predecessor - 5 - below(10), kLinkFinishToStart, 0);
    // Switched off, so that the plan starts without a loop: switching it
    // on may close one.
    plan.LastLink().Ignore = 1;
  }
  plan.Build();
}

class PassOrderRepairTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(PassOrderRepairTest, SwitchedLinksScheduleAsAFreshOrder) {
  ScheduleTestPlan plan;
  GenerateSwitchPlan(GetParam(), plan);
  const ScheduleSettings& settings = plan.analysis.Settings();
  LoadedSchedule kept;
  kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, kept.sets, kept.data);
  ScheduleValuesAfterRun(kept, settings);
  std::mt19937 random(GetParam() * 7919u);
  const int halves = plan.records.GetLinkCount();
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE("switch " + std::to_string(step));
    // One link, both halves, and now and then a second.
    std::vector<int> changed;
    for (int l = 0; l < 1 + (step % 5 == 0 ? 1 : 0); ++l) {
      const int half = static_cast<int>(random() % static_cast<unsigned>(halves));
      for (const int h : {half, kept.data.links[static_cast<std::size_t>(half)].Twin}) {
        if (h < 0) continue;
        CLink& link = *plan.records.GetLink(h);
        link.Ignore = link.Ignore == 0 ? 1 : 0;
        changed.push_back(h);
      }
    }
    ASSERT_TRUE(kept.loader.LoadNetworkChanges(plan.records, plan.calendars, plan.splits, settings, kept.sets,
                                               kept.data, {}, changed));
    const std::vector<std::int64_t> got = ScheduleValuesAfterRun(kept, settings);
    LoadedSchedule fresh;
    fresh.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, fresh.sets, fresh.data);
    const std::vector<std::int64_t> want = ScheduleValuesAfterRun(fresh, settings);
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(want[i], got[i]) << "value " << i;
  }
  EXPECT_GT(kept.data.order.repairs, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PassOrderRepairTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

struct AgainstOrderCase {
  const char* name;
  int from;  // the link switched on
  int to;
  bool loops;
};

class PassOrderRepairAgainstOrderTest : public ::testing::TestWithParam<AgainstOrderCase> {};

// A link switched on against the kept order is not mended into it: the
// order is sorted again, and a link that closes a loop is reported as a
// fresh load reports it.
TEST_P(PassOrderRepairAgainstOrderTest, SortsAgainAsAFreshOrder) {
  const AgainstOrderCase& against = GetParam();
  ScheduleTestPlan plan;
  for (int t = 0; t < 5; ++t) plan.AddTask(2 + t);
  plan.Link(0, 1);
  plan.Link(1, 2);
  plan.Link(3, 4);
  plan.Link(against.from, against.to);
  plan.LastLink().Ignore = 1;
  plan.Build();
  const ScheduleSettings& settings = plan.analysis.Settings();
  LoadedSchedule kept;
  kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, kept.sets, kept.data);
  ScheduleValuesAfterRun(kept, settings);
  EXPECT_EQ(kept.data.LoopLinks, 0);
  std::vector<int> changed;
  for (int h = 0; h < plan.records.GetLinkCount(); ++h) {
    CLink& link = *plan.records.GetLink(h);
    if (link.Ignore == 0) continue;
    link.Ignore = 0;
    changed.push_back(h);
  }
  ASSERT_EQ(changed.size(), 2u);
  ASSERT_TRUE(kept.loader.LoadNetworkChanges(plan.records, plan.calendars, plan.splits, settings, kept.sets,
                                             kept.data, {}, changed));
  const std::vector<std::int64_t> got = ScheduleValuesAfterRun(kept, settings);
  EXPECT_EQ(kept.data.order.repairs, 0);
  EXPECT_EQ(kept.data.LoopLinks > 0, against.loops);
  LoadedSchedule fresh;
  fresh.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, fresh.sets, fresh.data);
  EXPECT_EQ(ScheduleValuesAfterRun(fresh, settings), got);
}

INSTANTIATE_TEST_SUITE_P(Links, PassOrderRepairAgainstOrderTest,
                         ::testing::Values(AgainstOrderCase{"ClosesALoop", 2, 1, true},
                                           AgainstOrderCase{"RunsBackWithoutALoop", 4, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// One link switched on or off in a sequence, and whether the kept order
// takes it by a mend.
struct LinkSwitch {
  int from;
  int to;
  bool on;
  bool mended;
};

struct SwitchSequenceCase {
  const char* name;
  std::vector<LinkSwitch> switches;
};

// Both halves of the link from `predecessor` to `successor` in the records.
std::vector<int> HalvesOfRepairLink(const PlanRecords& records, int predecessor, int successor) {
  std::vector<int> halves;
  const CTask& to = *records.GetTask(successor);
  for (int h = to.FirstLink; h < to.FirstLink + to.PredecessorCount; ++h)
    if (records.GetLink(h)->Task == predecessor) halves.push_back(h);
  const CTask& from = *records.GetTask(predecessor);
  const int successors = from.FirstLink + from.PredecessorCount;
  for (int h = successors; h < successors + from.SuccessorCount; ++h)
    if (records.GetLink(h)->Task == successor) halves.push_back(h);
  return halves;
}

class PassOrderRepairSequenceTest : public ::testing::TestWithParam<SwitchSequenceCase> {};

// Tasks entering a pass at the same place stand apart in the kept order:
// each later switch finds each task's own steps, mends where the order
// allows and sorts again where a link runs against it.
TEST_P(PassOrderRepairSequenceTest, SchedulesAsAFreshOrderAfterEverySwitch) {
  const SwitchSequenceCase& sequence = GetParam();
  ScheduleTestPlan plan;
  for (int t = 0; t < 5; ++t) plan.AddTask(2 + t);
  // Every link of the sequence, switched off to begin with.
  std::vector<std::pair<int, int>> made;
  for (const LinkSwitch& change : sequence.switches) {
    if (std::find(made.begin(), made.end(), std::pair<int, int>{change.from, change.to}) != made.end()) continue;
    made.emplace_back(change.from, change.to);
    plan.Link(change.from, change.to);
    plan.LastLink().Ignore = 1;
  }
  plan.Build();
  const ScheduleSettings& settings = plan.analysis.Settings();
  LoadedSchedule kept;
  kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, kept.sets, kept.data);
  ScheduleValuesAfterRun(kept, settings);
  for (std::size_t i = 0; i < sequence.switches.size(); ++i) {
    const LinkSwitch& change = sequence.switches[i];
    SCOPED_TRACE("switch " + std::to_string(i));
    const std::vector<int> halves = HalvesOfRepairLink(plan.records, change.from, change.to);
    ASSERT_EQ(halves.size(), 2u);
    for (const int h : halves) plan.records.GetLink(h)->Ignore = change.on ? 0 : 1;
    const int repairs = kept.data.order.repairs;
    ASSERT_TRUE(kept.loader.LoadNetworkChanges(plan.records, plan.calendars, plan.splits, settings, kept.sets,
                                               kept.data, {}, halves));
    const std::vector<std::int64_t> got = ScheduleValuesAfterRun(kept, settings);
    EXPECT_EQ(kept.data.order.repairs - repairs, change.mended ? 1 : 0);
    LoadedSchedule fresh;
    fresh.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, fresh.sets, fresh.data);
    EXPECT_EQ(ScheduleValuesAfterRun(fresh, settings), got);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PassOrderRepairSequenceTest,
    ::testing::Values(
        // 2 enters just after 0, ahead of 1, which entered there first.
        SwitchSequenceCase{"EnteringAtOnePlaceThenAgainstIt", {{0, 1, true, true}, {0, 2, true, true}, {1, 2, true, false}}},
        SwitchSequenceCase{"EnteringAtOnePlaceThenWithIt", {{0, 1, true, true}, {0, 2, true, true}, {2, 1, true, true}}},
        // 2 leaves the forward pass and enters again ahead of 1.
        SwitchSequenceCase{"LeavingAndEnteringAgain",
                           {{0, 1, true, true}, {0, 2, true, true}, {0, 2, false, true}, {0, 2, true, true},
                            {1, 2, true, false}}},
        // Three tasks entering after 0, then a chain between them.
        SwitchSequenceCase{"ThreeAtOnePlace",
                           {{0, 1, true, true}, {0, 2, true, true}, {0, 3, true, true}, {3, 2, true, true},
                            {2, 1, true, true}, {1, 4, true, true}, {4, 3, true, false}}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

}  // namespace quel
