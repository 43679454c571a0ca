// The passes' kept order: built again when the network changed (an active
// mark, a task type, links added), kept when only values the passes read
// along it changed (durations, lags, progress, a link's logic type), and an
// analysis after a change gives what a fresh analysis of the changed plan
// gives. Copies of a plan share the order sorted, and the results their
// records hold, while theirs are the same.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "scheduling/analysis/schedule_data_io.h"
#include "scheduling/analysis/shared_pass_order.h"

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

// Changes both halves of the link from `predecessor` to `successor` in the
// records.
void ChangeOrderedLink(ScheduleTestPlan& plan, int predecessor, int successor, const std::function<void(CLink&)>& change) {
  for (const auto& [owner, other] : {std::pair{successor, predecessor}, std::pair{predecessor, successor}}) {
    const CTask& task = *plan.records.GetTask(owner);
    for (int i = 0; i < task.PredecessorCount + task.SuccessorCount; ++i) {
      CLink& link = *plan.records.GetLink(task.FirstLink + i);
      if (link.Task == other && !IsHierarchyLinkKind(link.Kind)) change(link);
    }
  }
}

struct OrderChangeCase {
  std::string name;
  bool rebuilt;
  std::function<void(ScheduleTestPlan&)> change;
};

// A -> B -> C, D alone; A 2 days, B 3, C 1, D 4 on the "7 Day" calendar.
void BuildOrderedPlan(ScheduleTestPlan& plan) {
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int a = plan.AddTask(2, ScheduleTestPlan::kSevenDay);
  const int b = plan.AddTask(3, ScheduleTestPlan::kSevenDay);
  const int c = plan.AddTask(1, ScheduleTestPlan::kSevenDay);
  plan.AddTask(4, ScheduleTestPlan::kSevenDay);
  plan.Link(a, b);
  plan.Link(b, c);
}

// The dates of `plan` are those of `alone`, task by task.
void ExpectSameDates(ScheduleTestPlan& plan, ScheduleTestPlan& alone) {
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
    const CTask& got = *plan.records.GetTask(t);
    const CTask& want = *alone.records.GetTask(t);
    EXPECT_EQ(got.Start, want.Start) << "task " << t;
    EXPECT_EQ(got.Finish, want.Finish) << "task " << t;
    EXPECT_EQ(got.LateFinish, want.LateFinish) << "task " << t;
    EXPECT_EQ(got.TotalFloat, want.TotalFloat) << "task " << t;
  }
}

// The dates of `plan` are those of a fresh plan with `change` made before
// its first analysis.
void ExpectDatesOfAFreshPlanChanged(ScheduleTestPlan& plan, const std::function<void(ScheduleTestPlan&)>& change) {
  ScheduleTestPlan fresh;
  BuildOrderedPlan(fresh);
  fresh.Build();
  change(fresh);
  fresh.analysis.RunTimeAnalysis(0, 0);
  ExpectSameDates(plan, fresh);
}

std::string NameOrderChangeCase(const ::testing::TestParamInfo<OrderChangeCase>& info) { return info.param.name; }

class PassOrderChangeTest : public ::testing::TestWithParam<OrderChangeCase> {};

TEST_P(PassOrderChangeTest, RebuiltOnlyAfterANetworkChangeAndGivesAFreshAnalysisResults) {
  ScheduleTestPlan plan;
  BuildOrderedPlan(plan);
  plan.Run();
  const int builds = plan.analysis.Data().order.builds;
  ASSERT_GT(builds, 0);
  plan.Run();
  EXPECT_EQ(plan.analysis.Data().order.builds, builds) << "an unchanged plan keeps its order";

  GetParam().change(plan);
  plan.analysis.RunTimeAnalysis(0, 0);
  EXPECT_EQ(plan.analysis.Data().order.builds, builds + (GetParam().rebuilt ? 1 : 0));

  // The same change made before the first analysis of a fresh plan.
  ExpectDatesOfAFreshPlanChanged(plan, GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PassOrderChangeTest,
    ::testing::Values(
        OrderChangeCase{"LinkTypeChanged", false,
                        [](ScheduleTestPlan& plan) {
                          ChangeOrderedLink(plan, 0, 1, [](CLink& link) { link.Kind = kLinkStartToStart; });
                        }},
        // B now pushed at its finish by A: it keeps its duration and starts
        // late instead of stretching.
        OrderChangeCase{"LinkTypeChangedToPushTheFinish", false,
                        [](ScheduleTestPlan& plan) {
                          ChangeOrderedLink(plan, 0, 1, [](CLink& link) { link.Kind = kLinkFinishToFinish; });
                          plan.records.GetTask(0)->RemainingDuration = 6;
                        }},
        OrderChangeCase{"LinkIgnored", true,
                        [](ScheduleTestPlan& plan) {
                          ChangeOrderedLink(plan, 1, 2, [](CLink& link) { link.Ignore = 1; });
                        }},
        OrderChangeCase{"TaskBecameAHammock", true,
                        [](ScheduleTestPlan& plan) { plan.records.GetTask(1)->TaskType = kTaskHammock; }},
        OrderChangeCase{"DurationChanged", false,
                        [](ScheduleTestPlan& plan) { plan.records.GetTask(0)->RemainingDuration = 5; }},
        OrderChangeCase{"LagChanged", false,
                        [](ScheduleTestPlan& plan) {
                          ChangeOrderedLink(plan, 0, 1, [](CLink& link) { link.Lag = 2; });
                        }},
        // The float pass then needs its walk, which the sorted order left
        // out.
        OrderChangeCase{"AsLateAsPossibleSet", false,
                        [](ScheduleTestPlan& plan) {
                          plan.records.GetTask(3)->ConstraintType = kConstraintAsLateAsPossible;
                        }},
        OrderChangeCase{"ProgressSet", false,
                        [](ScheduleTestPlan& plan) {
                          plan.records.GetTask(0)->ActualStart = plan.Date(2024, 6, 1);
                        }}),
    NameOrderChangeCase);

// Links added (the tables grow): the order is built for the new network.
TEST(PassOrderTest, LinksAddedBuildTheOrderAgain) {
  ScheduleTestPlan plan;
  BuildOrderedPlan(plan);
  plan.Run();
  const int builds = plan.analysis.Data().order.builds;
  // D -> A, both halves put into the records as an edit puts them.
  CLink predecessorHalf;
  predecessorHalf.Task = 3;
  predecessorHalf.Kind = kLinkFinishToStart;
  CLink successorHalf = predecessorHalf;
  successorHalf.Task = 0;
  ASSERT_TRUE(plan.records.InsertLinkRecord(0, plan.records.GetTask(0)->FirstLink, predecessorHalf));
  ++plan.records.GetTask(0)->PredecessorCount;
  CTask& d = *plan.records.GetTask(3);
  ASSERT_TRUE(plan.records.InsertLinkRecord(3, d.FirstLink + d.PredecessorCount + d.SuccessorCount, successorHalf));
  ++d.SuccessorCount;
  plan.analysis.RunTimeAnalysis(0, 0);
  EXPECT_EQ(plan.analysis.Data().order.builds, builds + 1);
  // D (4 days from 3 June) now drives A, B and C.
  EXPECT_EQ(plan.Result(0).Start, plan.Date(2024, 6, 7));
  EXPECT_EQ(plan.Result(2).Start, plan.Date(2024, 6, 12));
}

// A risk iteration with new durations keeps the order of the full analysis.
TEST(PassOrderTest, RiskIterationsKeepTheOrder) {
  ScheduleTestPlan plan;
  BuildOrderedPlan(plan);
  plan.Run();
  const int builds = plan.analysis.Data().order.builds;
  for (int i = 0; i < 3; ++i) {
    plan.records.GetTask(1)->RemainingDuration = 3 + i;
    plan.analysis.RunRiskIterationTimeAnalysis(i);
  }
  EXPECT_EQ(plan.analysis.Data().order.builds, builds);
  EXPECT_EQ(plan.Result(2).Start, plan.Date(2024, 6, 10));
}


// Plans loaded alike that share one order (the copies of a risk run): the
// first sorts, the others read its steps in place where their network is
// the same and sort their own where it is not; every plan's dates are
// those of an analysis of its own, and a network changed later takes an
// order of its own without touching the one shared.
struct SharedOrderCase {
  std::string name;
  bool shared;
  std::function<void(ScheduleTestPlan&)> change;
};

std::string NameSharedOrderCase(const ::testing::TestParamInfo<SharedOrderCase>& info) { return info.param.name; }

class SharedPassOrderTest : public ::testing::TestWithParam<SharedOrderCase> {};

TEST_P(SharedPassOrderTest, OnlyTheSameNetworkReadsTheOrderSorted) {
  const auto shared = std::make_shared<SharedPassOrder>();
  ScheduleTestPlan first;
  BuildOrderedPlan(first);
  first.analysis.ShareWorkerOrder(shared);
  first.Run();
  ASSERT_TRUE(shared->Holds());

  ScheduleTestPlan second;
  BuildOrderedPlan(second);
  second.Build();
  GetParam().change(second);
  second.analysis.ShareWorkerOrder(shared);
  second.analysis.RunTimeAnalysis(0, 0);
  const PassOrder& order = second.analysis.Data().order;
  EXPECT_EQ(order.forward.SharesWith(first.analysis.Data().order.forward), GetParam().shared);
  EXPECT_EQ(order.backward.SharesWith(first.analysis.Data().order.backward), GetParam().shared);

  ExpectDatesOfAFreshPlanChanged(second, GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, SharedPassOrderTest,
    ::testing::Values(SharedOrderCase{"Same", true, [](ScheduleTestPlan&) {}},
                      // What the passes read along the order, not the order.
                      SharedOrderCase{"OtherDurationAndLinkType", true,
                                      [](ScheduleTestPlan& plan) {
                                        plan.records.GetTask(1)->RemainingDuration = 9;
                                        ChangeOrderedLink(plan, 0, 1, [](CLink& link) { link.Kind = kLinkStartToStart; });
                                      }},
                      SharedOrderCase{"LinkIgnored", false,
                                      [](ScheduleTestPlan& plan) {
                                        ChangeOrderedLink(plan, 1, 2, [](CLink& link) { link.Ignore = 1; });
                                      }},
                      SharedOrderCase{"TaskBecameAHammock", false,
                                      [](ScheduleTestPlan& plan) { plan.records.GetTask(1)->TaskType = kTaskHammock; }}),
    NameSharedOrderCase);

TEST(SharedPassOrderTest, ANetworkChangedAfterSharingTakesAnOrderOfItsOwn) {
  const auto shared = std::make_shared<SharedPassOrder>();
  ScheduleTestPlan first;
  ScheduleTestPlan second;
  for (ScheduleTestPlan* plan : {&first, &second}) {
    BuildOrderedPlan(*plan);
    plan->analysis.ShareWorkerOrder(shared);
    plan->Run();
  }
  ASSERT_TRUE(second.analysis.Data().order.forward.SharesWith(first.analysis.Data().order.forward));
  const std::vector<PassStep> before = first.analysis.Data().order.forward.Values();

  ChangeOrderedLink(second, 1, 2, [](CLink& link) { link.Ignore = 1; });
  second.analysis.RunTimeAnalysis(0, 0);
  EXPECT_FALSE(second.analysis.Data().order.forward.SharesWith(first.analysis.Data().order.forward));
  const std::vector<PassStep>& after = first.analysis.Data().order.forward.Values();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].task, before[i].task) << "step " << i;
    EXPECT_EQ(after[i].what, before[i].what) << "step " << i;
  }
  ExpectDatesOfAFreshPlanChanged(
      second, [](ScheduleTestPlan& plan) { ChangeOrderedLink(plan, 1, 2, [](CLink& link) { link.Ignore = 1; }); });
}

// Plans analysed side by side on threads of their own: one sorts, the
// others wait for its order and read it.
TEST(SharedPassOrderTest, PlansOnThreadsWaitForTheOneSorting) {
  const auto shared = std::make_shared<SharedPassOrder>();
  constexpr int kPlans = 6;
  std::vector<std::unique_ptr<ScheduleTestPlan>> plans;
  for (int p = 0; p < kPlans; ++p) {
    plans.push_back(std::make_unique<ScheduleTestPlan>());
    BuildOrderedPlan(*plans.back());
    plans.back()->Build();
    plans.back()->analysis.ShareWorkerOrder(shared);
  }
  {
    std::vector<std::jthread> threads;
    for (auto& plan : plans) threads.emplace_back([&plan] { plan->analysis.RunTimeAnalysis(0, 0); });
  }
  ScheduleTestPlan alone;
  BuildOrderedPlan(alone);
  alone.Run();
  for (auto& plan : plans) {
    EXPECT_TRUE(plan->analysis.Data().order.forward.SharesWith(plans.front()->analysis.Data().order.forward));
    ExpectSameDates(*plan, alone);
  }
}

// Copies of one plan read one column of the results their records hold
// while those stay the same: an analysis that leaves the results as they
// were keeps reading it, one that writes other results takes a column of
// its own, and the shared one stays as it was.
TEST(SharedRecordedResultsTest, ReadUntilAnAnalysisWritesOtherResults) {
  ScheduleTestPlan plan;
  BuildOrderedPlan(plan);
  plan.Run();
  const SharedColumn<TaskResultValues> column = ReadRecordedResults(plan.records);
  ASSERT_EQ(column.size(), 4U);
  const std::vector<TaskResultValues> before = column.Values();

  // A second analysis of the same records, as a copy's own would be.
  TimeAnalysis copy(plan.context, plan.records, plan.calendars, plan.splits);
  copy.Settings() = plan.analysis.Settings();
  copy.ShareRecordedResults(column);
  copy.RunTimeAnalysis(0, 0);
  EXPECT_TRUE(copy.Data().recorded.SharesWith(column)) << "the same results, read in place";

  plan.records.GetTask(1)->RemainingDuration = 6;
  copy.RunTimeAnalysis(0, 0);
  EXPECT_FALSE(copy.Data().recorded.SharesWith(column));
  EXPECT_TRUE(column.Values() == before) << "the shared column is never written";
  // C follows B's six days from 5 June.
  EXPECT_EQ(plan.Result(2).Start, plan.Date(2024, 6, 11));
}

}  // namespace

}  // namespace quel
