// Resource usage of the document: loadings over working time, started and
// finished tasks, crews, cost instead of units, supply, and the folding of
// usage into reporting periods with over-allocation marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/cashflow/period_types.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/plan_settings.h"
#include "document/resources/resource_quantities.h"
#include "document/resources/usage_histogram.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/resources/sub_resource_profiles.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

class ResourceUsageTest : public PlanComponentsTest {
 protected:
  ResourceUsageTest() {
    EXPECT_TRUE(document->AddResource("LAB", "", kLoadingNormal, 4.0, -1, false, true, false));
    labour = document->FindResourceById("LAB");
    task = AddTask("A", 5);
  }
  int Assign(int resource, double amount, int loading) {
    CAssignment assignment;
    document->NewAssignmentFromDefaults(assignment, resource);
    assignment.Amount = amount;
    assignment.Loading = loading;
    EXPECT_TRUE(document->InsertAssignment(task, assignment, kAssignmentGroupResources));
    return Task(task).FirstAssignment + Task(task).AssignmentCount - 1;
  }
  void Analyse() {
    document->RebuildResourceCalendars();
    document->RunTimeAnalysis(0, 0);
  }
  std::vector<double> Usage(int resource, int first, int last, int unitCode = 0) {
    std::vector<double> values;
    const std::vector<int> tasks = {task};
    document->GetResourceProfile(resource, first, last, tasks, unitCode, values);
    return values;
  }
  // perWorkingDay on each working day of [first, last], 0 elsewhere, and the
  // element after the range.
  std::vector<double> OnWorkingDays(int first, int last, double perWorkingDay) {
    std::vector<double> expected;
    for (int t = first; t <= last; ++t)
      expected.push_back(document->IsTaskNonWorkingSubUnit(Task(task), t) ? 0.0 : perWorkingDay);
    expected.push_back(0.0);
    return expected;
  }

  int labour = -1;
  int task = -1;
};

TEST_F(ResourceUsageTest, NormalAndSpreadLoadingsFollowWorkingTime) {
  const int a = Assign(labour, 2.0, kLoadingNormal);
  Analyse();
  const CTask& t = Task(task);
  ASSERT_EQ(document->CountTaskWorkingSubUnits(t, t.Start, t.Finish, true), 5);
  // Today is a Friday: the weekend lies inside the task.
  ASSERT_GT(t.Finish - t.Start + 1, 5);
  EXPECT_EQ(Usage(labour, t.Start, t.Finish), OnWorkingDays(t.Start, t.Finish, 2.0));

  document->GetAssignment(a)->Loading = kLoadingSpread;
  document->GetAssignment(a)->Amount = 10.0;
  EXPECT_EQ(Usage(labour, t.Start, t.Finish), OnWorkingDays(t.Start, t.Finish, 2.0));
}

TEST_F(ResourceUsageTest, StartedTasksCountFromTheDataDateAndFinishedOnesOnlyInActuals) {
  const int a = Assign(labour, 2.0, kLoadingNormal);
  Analyse();
  CTask& t = Task(task);
  const int start = t.Start;
  const int finish = t.Finish;
  t.ActualStart = start;
  document->PlanInfo().TimeNow = start + 4;  // the Tuesday
  EXPECT_EQ(Usage(labour, start, finish)[0], 0.0);
  EXPECT_EQ(Usage(labour, start, finish)[4], 2.0);
  // With retained logic the remaining work stays at its scheduled start.
  document->Settings().options.RetainedLogic = true;
  EXPECT_EQ(Usage(labour, start, finish)[0], 2.0);
  document->Settings().options.RetainedLogic = false;

  t.ActualFinish = finish;
  t.ActualDuration = 5;
  document->GetAssignment(a)->Actual = 10.0;
  EXPECT_EQ(Usage(labour, start, finish), std::vector<double>(static_cast<std::size_t>(finish - start + 2), 0.0));
  std::vector<double> actual;
  const std::vector<int> tasks = {task};
  document->GetResourceActualProfile(labour, start, finish, tasks, 0, actual);
  double sum = 0.0;
  for (const double v : actual) sum += v;
  EXPECT_DOUBLE_EQ(sum, 10.0);
  EXPECT_EQ(actual.size(), static_cast<std::size_t>(finish - start + 1));
}

TEST_F(ResourceUsageTest, CrewsShowOnTheirMembersAndCostCoversTheWholeRange) {
  ASSERT_TRUE(document->AddResource("CREW", "", kLoadingNormal, 0.0, -1, false, true, false));
  const int crew = document->FindResourceById("CREW");
  ASSERT_TRUE(document->AddSubResource(crew, labour, 3.0, kSubResourceConstant));
  Assign(crew, 1.0, kLoadingNormal);
  Analyse();
  const CTask& t = Task(task);
  EXPECT_EQ(Usage(labour, t.Start, t.Finish), OnWorkingDays(t.Start, t.Finish, 3.0));
  // In cost: every element of the range, the last one included.
  std::vector<double> cost = OnWorkingDays(t.Start, t.Finish, 3.0 * 4.0);
  EXPECT_EQ(Usage(labour, t.Start, t.Finish, kUsageUnitCodeCost), cost);
  EXPECT_EQ(Usage(crew, t.Start, t.Finish, kUsageUnitCodeCost), cost);

  // A profiled amount: 3 before the boundary, 5 from it on.
  const int boundary = t.Start + 4;
  const std::vector<int> starts = {0, boundary};
  document->GetProfiles().SetPeriodStarts(starts, document->GetTimeAxisLength());
  CSubResourceEntry& entry = document->GetResource(crew)->SubResources[0];
  document->AddSubResourceProfile(entry);
  document->SetSubResourceProfileValue(entry, 1, 5.0);
  std::vector<double> expected = OnWorkingDays(t.Start, t.Finish, 3.0);
  for (int k = boundary - t.Start; k <= t.Finish - t.Start; ++k)
    if (expected[static_cast<std::size_t>(k)] != 0.0) expected[static_cast<std::size_t>(k)] = 5.0;
  EXPECT_EQ(Usage(labour, t.Start, t.Finish), expected);
}

// The cost resource is where every resource's money ends up: its graph shows
// the money of the labour's unit cost, in units and in cost alike, without
// the cost resource's own unit cost applied on top.
TEST_F(ResourceUsageTest, TheCostResourceShowsTheMoneyOfEveryResource) {
  int cost = document->FindResourceById("_COST");
  if (cost < 0) {
    document->CreateDefaultCostResources();
    cost = document->FindResourceById("_COST");
  }
  ASSERT_GE(cost, 0);
  Assign(labour, 2.0, kLoadingNormal);
  Analyse();
  const CTask& t = Task(task);
  const std::vector<double> money = OnWorkingDays(t.Start, t.Finish, 2.0 * 4.0);
  EXPECT_EQ(Usage(cost, t.Start, t.Finish), money);
  EXPECT_EQ(Usage(cost, t.Start, t.Finish, kUsageUnitCodeCost), money);
}

TEST_F(ResourceUsageTest, AnAssignmentMovedToAnotherResourceIsFoundAfterTheChangeIsReported) {
  const int a = Assign(labour, 2.0, kLoadingNormal);
  ASSERT_TRUE(document->AddResource("PLANT", "", kLoadingNormal, 0.0, -1, false, true, false));
  const int plant = document->FindResourceById("PLANT");
  Analyse();
  const CTask& t = Task(task);
  EXPECT_EQ(Usage(labour, t.Start, t.Start)[0], 2.0);
  document->GetAssignment(a)->Resource = plant;
  document->SetModifiedAndUpdate(true, true, false, nullptr, 0);
  EXPECT_EQ(Usage(plant, t.Start, t.Start)[0], 2.0);
  EXPECT_EQ(Usage(labour, t.Start, t.Start)[0], 0.0);
}

TEST_F(ResourceUsageTest, SupplyIsZeroWhereNothingIsAvailable) {
  const int start = document->PlanInfo().StartDate;
  std::vector<double> supply;
  document->GetResourceSupplyProfile(labour, start - 2, start + 2, 0, supply);
  EXPECT_EQ(supply, std::vector<double>(6, 0.0));  // infinite supply
  CResource& resource = *document->GetResource(labour);
  resource.SupplyType = kSupplyConstant;
  resource.SupplyAmount = 3.0;
  document->GetResourceSupplyProfile(labour, start - 2, start + 2, 0, supply);
  EXPECT_EQ(supply, (std::vector<double>{0, 0, 3, 3, 3, 0}));
  resource.SupplyType = kSupplyProfiled;
  CBrenmoDoc::AddResourceSupplyPoint(resource, 1.0, start, 0);
  CBrenmoDoc::AddResourceSupplyPoint(resource, 6.0, start + 2, 0);
  document->GetResourceSupplyProfile(labour, start, start + 3, 0, supply);
  EXPECT_EQ(supply, (std::vector<double>{1, 1, 6, 6, 0}));
}

// The folds computed a period at a time agree with numbering every
// sub-unit on its own, for every period type, in plans of whole days and of
// hours, from a month's last day (months clip there).
TEST_F(ResourceUsageTest, PeriodFoldsAgreeWithNumberingEachSubUnit) {
  struct FoldCase {
    int subUnitsPerDay;
    int periodType;
  };
  const FoldCase cases[] = {
      {1, kPeriodTypeDay},     {1, kPeriodTypeWeek},     {1, kPeriodTypeFourWeeks}, {1, kPeriodTypeMonth},
      {1, kPeriodTypeTwelveWeeks}, {1, kPeriodTypeQuarter}, {1, kPeriodTypeYear},  {1, kPeriodTypeHour},
      {1, kPeriodTypeCustom},  {24, kPeriodTypeDay},    {24, kPeriodTypeWeek},     {24, kPeriodTypeMonth},
      {24, kPeriodTypeYear},   {24, kPeriodTypeHour},   {24, kPeriodTypeQuarterHour}, {24, kPeriodTypeCustom}};
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.subUnitsPerDay << " sub-units a day, period type " << c.periodType);
    std::string error;
    ASSERT_TRUE(document->RestructureSubUnits(c.subUnitsPerDay, nullptr, error)) << error;
    CashFlowPeriods& periods = document->GetCashFlow().Periods();
    const int u = c.subUnitsPerDay;
    // From 31 January 2024 on: the plan starts on 15 March 2024.
    const int first = document->PlanInfo().StartDate - 44 * u;
    periods.SetCustomPeriods({first + 3 * u, first + 40 * u, first + 41 * u, first + 400 * u});
    std::vector<double> values(static_cast<std::size_t>(500 * u));
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<double>((k * 7) % 11) - 3.0;
    const std::vector<double> supply(values.size(), 4.5);

    std::vector<double> sums;
    std::vector<double> means;
    std::vector<double> peaks;
    std::vector<int> marks;
    std::vector<int> counts;
    std::vector<int> expectedMarks;
    for (std::size_t k = 0; k < values.size(); ++k) {
      const auto p = static_cast<std::size_t>(periods.GetPeriodIndex(first + static_cast<int>(k), c.periodType, false, first));
      if (p >= sums.size()) {
        sums.resize(p + 1, 0.0);
        means.resize(p + 1, 0.0);
        peaks.resize(p + 1, std::numeric_limits<double>::lowest());
        counts.resize(p + 1, 0);
        expectedMarks.resize(p + 1, 0);
      }
      sums[p] += values[k];
      peaks[p] = std::max(peaks[p], values[k]);
      if (k + 1 < values.size()) {
        means[p] += values[k];
        ++counts[p];
        if (values[k] > supply[k]) expectedMarks[p] = 1;
      }
    }
    for (std::size_t p = 0; p < means.size(); ++p) {
      means[p] = counts[p] > 0 ? means[p] / counts[p] : 0.0;
      // A period no sub-unit lies in (hours of a plan of whole days) stays 0.
      if (peaks[p] == std::numeric_limits<double>::lowest()) peaks[p] = 0.0;
    }

    std::vector<double> out;
    AggregateByPeriod(periods, values, out, first, c.periodType, kAggregateSum, false, false);
    EXPECT_EQ(out, sums);
    AggregateByPeriod(periods, values, out, first, c.periodType, kAggregateMean, false, false);
    EXPECT_EQ(out, means);
    AggregateByPeriod(periods, values, out, first, c.periodType, kAggregateExtreme, false, false);
    EXPECT_EQ(out, peaks);
    EXPECT_TRUE(MarkOverallocatedPeriods(periods, false, first, c.periodType, 'U', marks, supply, values));
    EXPECT_EQ(marks, expectedMarks);
    periods.SetCustomPeriods({});
  }
}

TEST_F(ResourceUsageTest, UsageFoldsIntoPeriodsWithOverallocationMarks) {
  const CashFlowPeriods& periods = document->GetCashFlow().Periods();
  // Monday 18 March 2024 onwards, by week.
  const int monday = document->PlanInfo().StartDate + 3;
  std::vector<double> usage(15, 1.0);
  usage[3] = -4.0;
  std::vector<double> out;
  AggregateByPeriod(periods, usage, out, monday, kPeriodTypeWeek, kAggregateSum, false, false);
  EXPECT_EQ(out, (std::vector<double>{2.0, 7.0, 1.0}));
  // The largest value of a week of negatives is that negative value.
  const std::vector<double> negative(7, -3.0);
  AggregateByPeriod(periods, negative, out, monday, kPeriodTypeWeek, kAggregateExtreme, false, false);
  EXPECT_EQ(out, std::vector<double>{-3.0});
  AggregateByPeriod(periods, usage, out, monday, kPeriodTypeWeek, kAggregateExtreme, false, true);
  EXPECT_EQ(out, (std::vector<double>{-4.0, 1.0, 1.0}));
  // The mean leaves out the element after the range.
  AggregateByPeriod(periods, usage, out, monday, kPeriodTypeWeek, kAggregateMean, false, false);
  EXPECT_EQ(out, (std::vector<double>{2.0 / 7.0, 1.0, 0.0}));

  const std::vector<double> supply(15, 1.5);
  std::vector<double> load(15, 1.0);
  load[9] = 2.0;
  std::vector<int> marks;
  EXPECT_TRUE(MarkOverallocatedPeriods(periods, false, monday, kPeriodTypeWeek, 'U', marks, supply, load));
  EXPECT_EQ(marks, (std::vector<int>{0, 1, 0}));
  EXPECT_FALSE(MarkOverallocatedPeriods(periods, true, monday, kPeriodTypeWeek, 'U', marks, supply, load));
  EXPECT_EQ(marks, (std::vector<int>{0, 0, 0}));
  MarkOverallocatedPeriods(periods, true, monday, kPeriodTypeWeek, 'W', marks, supply, load);
  EXPECT_EQ(marks, (std::vector<int>{1, 1, 1}));

  double minimum = std::numeric_limits<double>::max();
  double maximum = std::numeric_limits<double>::lowest();
  GetRangeMinMax(2, 100, minimum, maximum, usage);
  EXPECT_EQ(minimum, -4.0);
  EXPECT_EQ(maximum, 1.0);

  // Cumulative weeks through the document.
  std::vector<double> perPeriod;
  std::vector<double> cumulative(15, 1.0);
  EXPECT_EQ(document->BuildUsageHistogram(labour, monday, monday + 13, 3, 0, true, false, {}, perPeriod, kAggregateSum,
                                          cumulative),
            3);
  EXPECT_EQ(perPeriod, (std::vector<double>{7.0, 14.0, 15.0}));
}

TEST_F(ResourceUsageTest, SupplyAccumulatesFromTheDataDateOnlyWhenNotFromThePlanStart) {
  // A day plan: one sub-unit per day, weeks from the Monday.
  const int monday = document->PlanInfo().StartDate + 3;
  document->PlanInfo().TimeNow = monday + 7;
  struct Case {
    bool fromPlanStart;
    int treatment;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {false, 1, {0.0, 7.0}},  // supply: the curve starts at the data date
      {false, 3, {0.0, 7.0}},  // budget likewise
      {true, 1, {7.0, 14.0}},  // from the plan start everything counts
      {true, 3, {7.0, 14.0}},
  };
  for (const Case& c : cases) {
    std::vector<double> usage(15, 1.0);
    usage.back() = 0.0;
    std::vector<double> perPeriod;
    // Treatment 3 keeps non-working days; treatment 1 clears them, so its
    // usage is made of working days only by a full-time calendar-free look.
    document->BuildUsageHistogram(labour, monday, monday + 13, 3, c.treatment, true, c.fromPlanStart, {},
                                  perPeriod, kAggregateSum, usage);
    ASSERT_GE(perPeriod.size(), 2U);
    if (c.treatment == 3) {
      EXPECT_EQ(perPeriod[0], c.expected[0]) << c.fromPlanStart;
      EXPECT_EQ(perPeriod[1], c.expected[1]) << c.fromPlanStart;
    } else {
      EXPECT_EQ(perPeriod[0] == 0.0, c.expected[0] == 0.0) << c.fromPlanStart;
    }
  }
  // Under treatment 0 the actuals are added only when accumulating from the
  // plan start.
  for (const bool fromPlanStart : {false, true}) {
    std::vector<double> usage(15, 1.0);
    const std::vector<double> actual(15, 2.0);
    std::vector<double> perPeriod;
    document->BuildUsageHistogram(labour, monday, monday + 13, 3, 0, true, fromPlanStart, actual, perPeriod,
                                  kAggregateSum, usage);
    EXPECT_EQ(perPeriod[0], fromPlanStart ? 21.0 : 7.0);
  }
}

}  // namespace

}  // namespace quel
