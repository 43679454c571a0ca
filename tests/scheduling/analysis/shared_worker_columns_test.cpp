// Copies of one plan (a risk run's workers) read the link halves, task
// inputs, fixed and rare task fields and recorded link floats of the first
// copy's working data
// from their first load on where theirs would be the same, and hold their
// own where they differ; a copy that loads other halves later takes its
// own without touching the ones read by the others, and every copy's dates
// are those of an analysis of its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scheduling/analysis/shared_worker_columns.h"

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

// A -> B (2 days' lag) -> C, D a summary of A and B, on the "7 Day" calendar.
void BuildWorkerPlan(ScheduleTestPlan& plan) {
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int a = plan.AddTask(2, ScheduleTestPlan::kSevenDay);
  const int b = plan.AddTask(3, ScheduleTestPlan::kSevenDay);
  const int c = plan.AddTask(1, ScheduleTestPlan::kSevenDay);
  const int d = plan.AddTask(0, ScheduleTestPlan::kSevenDay, kTaskSummary);
  plan.Link(a, b, kLinkFinishToStart, 2);
  plan.Link(b, c);
  plan.Parent(d, a);
  plan.Parent(d, b);
}

// Sets the lag of every half of the link from task 0 to task 1.
void SetFirstLag(ScheduleTestPlan& plan, int lag) {
  for (int h = 0; h < plan.records.GetLinkCount(); ++h) {
    CLink& link = *plan.records.GetLink(h);
    if (!IsHierarchyLinkKind(link.Kind) && link.Lag != 0) link.Lag = lag;
  }
}

// Every task's dates and floats and every half's float as the records
// hold them.
std::vector<int> RecordedResults(const ScheduleTestPlan& plan) {
  std::vector<int> values;
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
    const CTask& task = plan.Result(t);
    for (const int value : {task.Start, task.Finish, task.LateFinish, task.TotalFloat, task.FreeFloat})
      values.push_back(value);
  }
  for (int h = 0; h < plan.records.GetLinkCount(); ++h)
    values.push_back(std::as_const(plan.records).GetLink(h)->RelativeFloat);
  return values;
}

// A risk iteration as a worker's copy runs it: the results kept in the
// working data (stored by the caller when it reads them).
void RunWorkerIteration(ScheduleTestPlan& plan, int iteration) {
  plan.analysis.SetKeepRiskResults(true);
  plan.analysis.RunRiskIterationTimeAnalysis(iteration);
}

// The results of a plan of its own with `change` made before its first
// iteration.
std::vector<int> ResultsOfAPlanOfItsOwn(const std::function<void(ScheduleTestPlan&)>& change) {
  ScheduleTestPlan alone;
  BuildWorkerPlan(alone);
  alone.Build();
  change(alone);
  RunWorkerIteration(alone, 0);
  alone.analysis.StoreKeptResults();
  return RecordedResults(alone);
}

struct WorkerColumnsCase {
  std::string name;
  bool linksShared;
  bool inputsShared;
  bool fixedShared;
  bool rareShared;
  std::function<void(ScheduleTestPlan&)> change;
};

std::string NameWorkerColumnsCase(const ::testing::TestParamInfo<WorkerColumnsCase>& info) {
  return info.param.name;
}

class SharedWorkerColumnsTest : public ::testing::TestWithParam<WorkerColumnsCase> {};

// Two copies of the worker plan, each through a first iteration with the
// columns they share (the analyses keep the shared set alive).
void RunTwoCopiesSharingColumns(ScheduleTestPlan& first, ScheduleTestPlan& second) {
  const auto shared = std::make_shared<SharedWorkerColumns>();
  for (ScheduleTestPlan* plan : {&first, &second}) {
    BuildWorkerPlan(*plan);
    plan->Build();
    plan->analysis.ShareWorkerColumns(shared);
    RunWorkerIteration(*plan, 0);
  }
}

TEST_P(SharedWorkerColumnsTest, OnlyTheSameColumnsAreReadInPlace) {
  const auto shared = std::make_shared<SharedWorkerColumns>();
  ScheduleTestPlan first;
  BuildWorkerPlan(first);
  first.Build();
  first.analysis.ShareWorkerColumns(shared);
  RunWorkerIteration(first, 0);

  ScheduleTestPlan second;
  BuildWorkerPlan(second);
  second.Build();
  GetParam().change(second);
  second.analysis.ShareWorkerColumns(shared);
  RunWorkerIteration(second, 0);
  const ScheduleData& own = second.analysis.Data();
  const ScheduleData& held = first.analysis.Data();
  EXPECT_EQ(own.links.SharesWith(held.links), GetParam().linksShared);
  EXPECT_EQ(own.inputs.SharesWith(held.inputs), GetParam().inputsShared);
  EXPECT_EQ(own.fixed.SharesWith(held.fixed), GetParam().fixedShared);
  EXPECT_EQ(own.rare.SharesWith(held.rare), GetParam().rareShared);
  EXPECT_TRUE(own.recordedLinkFloats.SharesWith(held.recordedLinkFloats)) << "both plans' records hold the same floats";

  for (ScheduleTestPlan* plan : {&first, &second}) plan->analysis.StoreKeptResults();
  EXPECT_EQ(RecordedResults(second), ResultsOfAPlanOfItsOwn(GetParam().change));
  EXPECT_EQ(RecordedResults(first), ResultsOfAPlanOfItsOwn([](ScheduleTestPlan&) {}));
}

INSTANTIATE_TEST_SUITE_P(
    Plans, SharedWorkerColumnsTest,
    ::testing::Values(WorkerColumnsCase{"Same", true, true, true, true, [](ScheduleTestPlan&) {}},
                      // The durations are the tasks' own columns'.
                      WorkerColumnsCase{"OtherDuration", true, true, true, true,
                                        [](ScheduleTestPlan& plan) { plan.records.GetTask(1)->RemainingDuration = 7; }},
                      WorkerColumnsCase{"OtherNudgeDate", true, true, true, false,
                                        [](ScheduleTestPlan& plan) {
                                          plan.records.GetTask(2)->NudgeDate = plan.Date(2024, 6, 20);
                                        }},
                      // The roll-up order reads the outline levels from the
                      // fixed fields; the actual start is an input.
                      WorkerColumnsCase{"OtherOutlineLevel", true, false, false, true,
                                        [](ScheduleTestPlan& plan) {
                                          plan.records.GetTask(0)->ActualStart = plan.Date(2024, 5, 31);
                                          plan.records.GetTask(3)->SummaryLevel = -1;
                                        }},
                      WorkerColumnsCase{"OtherCalendar", true, true, false, true,
                                        [](ScheduleTestPlan& plan) {
                                          plan.records.GetTask(1)->Calendar = ScheduleTestPlan::kSixDay;
                                        }},
                      WorkerColumnsCase{"OtherStretch", true, false, true, true,
                                        [](ScheduleTestPlan& plan) { plan.records.GetTask(1)->CanStretch = 0; }},
                      WorkerColumnsCase{"OtherConstraint", true, true, true, false,
                                        [](ScheduleTestPlan& plan) {
                                          CTask& task = *plan.records.GetTask(2);
                                          task.ConstraintType = kConstraintStartOnOrAfter;
                                          task.ConstraintDate = plan.Date(2024, 6, 24);
                                        }},
                      WorkerColumnsCase{"OtherLag", false, true, true, true,
                                        [](ScheduleTestPlan& plan) { SetFirstLag(plan, 4); }},
                      WorkerColumnsCase{"LinkIgnored", false, true, true, true,
                                        [](ScheduleTestPlan& plan) {
                                          for (int h = 0; h < plan.records.GetLinkCount(); ++h)
                                            if (plan.records.GetLink(h)->Lag != 0) plan.records.GetLink(h)->Ignore = 1;
                                        }}),
    NameWorkerColumnsCase);

// A copy whose later iteration loads another lag takes halves of its own;
// the halves the others read stay as they were.
TEST(SharedWorkerColumnsTest, ALagSampledLaterTakesHalvesOfItsOwn) {
  ScheduleTestPlan first;
  ScheduleTestPlan second;
  RunTwoCopiesSharingColumns(first, second);
  ASSERT_TRUE(second.analysis.Data().links.SharesWith(first.analysis.Data().links));
  const std::vector<ScheduleLink> before = first.analysis.Data().links.Values();

  // An iteration that samples the lag names the halves it wrote.
  SetFirstLag(second, 5);
  std::vector<int> written;
  for (int h = 0; h < second.records.GetLinkCount(); ++h)
    if (second.records.GetLink(h)->Lag != 0) written.push_back(h);
  second.analysis.SetRiskIterationChanges({{}, written});
  RunWorkerIteration(second, 1);

  EXPECT_FALSE(second.analysis.Data().links.SharesWith(first.analysis.Data().links));
  EXPECT_TRUE(first.analysis.Data().links.Values() == before) << "the halves read by others are never written";
  second.analysis.StoreKeptResults();
  EXPECT_EQ(RecordedResults(second), ResultsOfAPlanOfItsOwn([](ScheduleTestPlan& plan) { SetFirstLag(plan, 5); }));
}

// A copy whose later iteration gives a task other calendars takes fixed
// task fields of its own; those the others read stay as they were.
TEST(SharedWorkerColumnsTest, ACalendarChangedLaterTakesFixedFieldsOfItsOwn) {
  ScheduleTestPlan first;
  ScheduleTestPlan second;
  RunTwoCopiesSharingColumns(first, second);
  ASSERT_TRUE(second.analysis.Data().fixed.SharesWith(first.analysis.Data().fixed));
  const std::vector<FixedTaskFields> before = first.analysis.Data().fixed.Values();

  const auto sixDays = [](ScheduleTestPlan& plan) { plan.records.GetTask(1)->Calendar = ScheduleTestPlan::kSixDay; };
  sixDays(second);
  const std::vector<int> written = {1};
  second.analysis.SetRiskIterationChanges({written, {}});
  second.analysis.InvalidateCalendarSets();
  RunWorkerIteration(second, 1);

  EXPECT_FALSE(second.analysis.Data().fixed.SharesWith(first.analysis.Data().fixed));
  EXPECT_TRUE(first.analysis.Data().fixed.Values() == before) << "the fields read by others are never written";
  second.analysis.StoreKeptResults();
  EXPECT_EQ(RecordedResults(second), ResultsOfAPlanOfItsOwn(sixDays));
  first.analysis.StoreKeptResults();
  EXPECT_EQ(RecordedResults(first), ResultsOfAPlanOfItsOwn([](ScheduleTestPlan&) {}));
}

// A copy whose later iteration loads a task with progress of its own takes
// inputs of its own; those the others read stay as they were.
TEST(SharedWorkerColumnsTest, ProgressLoadedLaterTakesInputsOfItsOwn) {
  ScheduleTestPlan first;
  ScheduleTestPlan second;
  RunTwoCopiesSharingColumns(first, second);
  ASSERT_TRUE(second.analysis.Data().inputs.SharesWith(first.analysis.Data().inputs));
  const std::vector<TaskInputFields> before = first.analysis.Data().inputs.Values();

  const auto started = [](ScheduleTestPlan& plan) { plan.records.GetTask(1)->ActualStart = plan.Date(2024, 5, 31); };
  started(second);
  const std::vector<int> written = {1};
  second.analysis.SetRiskIterationChanges({written, {}});
  RunWorkerIteration(second, 1);

  EXPECT_FALSE(second.analysis.Data().inputs.SharesWith(first.analysis.Data().inputs));
  EXPECT_TRUE(first.analysis.Data().inputs.Values() == before) << "the inputs read by others are never written";
  EXPECT_TRUE(second.analysis.Data().tasks[1].IsStarted());
  EXPECT_FALSE(first.analysis.Data().tasks[1].IsStarted());
  second.analysis.StoreKeptResults();
  EXPECT_EQ(RecordedResults(second), ResultsOfAPlanOfItsOwn(started));
  first.analysis.StoreKeptResults();
  EXPECT_EQ(RecordedResults(first), ResultsOfAPlanOfItsOwn([](ScheduleTestPlan&) {}));
}

// Copies analysed side by side on threads of their own: the first to load
// offers its columns, the others wait for them and all read one set.
TEST(SharedWorkerColumnsTest, CopiesOnThreadsReadOneSetOfColumns) {
  const auto shared = std::make_shared<SharedWorkerColumns>();
  constexpr int kPlans = 6;
  std::vector<std::unique_ptr<ScheduleTestPlan>> plans;
  for (int p = 0; p < kPlans; ++p) {
    plans.push_back(std::make_unique<ScheduleTestPlan>());
    BuildWorkerPlan(*plans.back());
    plans.back()->Build();
    plans.back()->analysis.ShareWorkerColumns(shared);
  }
  {
    std::vector<std::jthread> threads;
    for (auto& plan : plans) threads.emplace_back([&plan] { RunWorkerIteration(*plan, 0); });
  }
  const std::vector<int> alone = ResultsOfAPlanOfItsOwn([](ScheduleTestPlan&) {});
  const ScheduleData& front = plans.front()->analysis.Data();
  for (auto& plan : plans) {
    const ScheduleData& data = plan->analysis.Data();
    EXPECT_TRUE(data.links.SharesWith(front.links));
    EXPECT_TRUE(data.inputs.SharesWith(front.inputs));
    EXPECT_TRUE(data.fixed.SharesWith(front.fixed));
    EXPECT_TRUE(data.rare.SharesWith(front.rare));
    EXPECT_TRUE(data.recordedLinkFloats.SharesWith(front.recordedLinkFloats));
  }
  for (auto& plan : plans) {
    plan->analysis.StoreKeptResults();
    EXPECT_EQ(RecordedResults(*plan), alone);
  }
}

}  // namespace

}  // namespace quel
