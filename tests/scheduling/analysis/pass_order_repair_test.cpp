// Links switched on and off one after the other, each time loaded as named
// changes: the kept order, mended in place where it can be and sorted again
// where it cannot (a link against the order, one closing a loop, a task
// entering a pass), schedules every time as a fresh load and order do.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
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

}  // namespace

}  // namespace quel
