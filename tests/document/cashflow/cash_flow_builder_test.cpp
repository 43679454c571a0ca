#include "document/cashflow/cash_flow_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/cashflow/discounting.h"
#include "document/resources/resource_usage_profiles.h"
#include "scheduling/calendars/resource_calendars.h"
#include "tests/document/cashflow/cash_flow_test_plan.h"
#include "tests/document/cashflow/prefix_filter.h"

namespace quel {

namespace {

constexpr int kStandardCalendar = 0;  // Saturdays and Sundays off

std::vector<double> CashFlowProfile(CashFlowTestPlan& plan, int resource, int start, int end) {
  std::vector<double> values;
  plan.cashFlow.Profiles().GetResourceProfile(resource, start, end, plan.cashFlow.Builder().ListTasks(nullptr), values);
  return values;
}

TEST(ResourceUsage, LoadingsSpreadOverWorkingTime) {
  CashFlowTestPlan plan;
  const int lab = plan.AddResource("LAB", 0.0);
  // Thursday 11 to Tuesday 16 January: four working days around a weekend.
  const int thursday = plan.Date(2024, 1, 11), tuesday = plan.Date(2024, 1, 16);
  struct Case {
    int loading;
    double amount;
    std::vector<double> expected;  // 11th to 17th, and one more
  };
  const std::vector<Case> cases = {
      {kLoadingNormal, 2.0, {2, 2, 0, 0, 2, 2, 0, 0}},
      {kLoadingSpread, 10.0, {2.5, 2.5, 0, 0, 2.5, 2.5, 0, 0}},
      {kLoadingFront, 7.0, {7, 0, 0, 0, 0, 0, 0, 0}},
      {kLoadingBack, 7.0, {0, 0, 0, 0, 0, 7, 0, 0}},
  };
  for (const Case& c : cases) {
    CashFlowTestPlan p;
    const int resource = p.AddResource("LAB", 0.0);
    ASSERT_EQ(resource, lab);
    const int task = p.AddTask("T", thursday, tuesday, kStandardCalendar);
    ASSERT_EQ(p.records.GetTask(task)->CalculatedDuration, 4);
    p.Assign(task, resource, c.amount, c.loading);
    EXPECT_EQ(CashFlowProfile(p, resource, thursday, tuesday + 1), c.expected) << "loading " << c.loading;
  }
  // Nothing for a range before the start.
  std::vector<double> untouched = {3.0};
  plan.cashFlow.Profiles().GetResourceProfile(lab, 10, 5, std::vector<int>{0}, untouched);
  EXPECT_EQ(untouched, (std::vector<double>{3.0}));
  plan.cashFlow.Profiles().GetResourceProfile(lab, 5, 10, std::vector<int>{}, untouched);
  EXPECT_EQ(untouched, (std::vector<double>{3.0}));
}

TEST(ResourceUsage, CostComesThroughSubResources) {
  CashFlowTestPlan plan;
  const int lab = plan.AddResource("LAB", 40.0);
  const int crew = plan.AddResource("CREW", 0.0);
  CSubResourceEntry entry;
  entry.Resource = lab;
  entry.Amount = 3.0;
  plan.records.GetResource(crew)->SubResources.push_back(entry);
  const int start = plan.Date(2024, 1, 8);
  const int task = plan.AddTask("T", start, start + 1);
  plan.Assign(task, crew, 2.0, kLoadingNormal);
  // Two crew units need six of labour a day, at 40 each.
  EXPECT_EQ(CashFlowProfile(plan, lab, start, start + 1), (std::vector<double>{6, 6, 0}));
  EXPECT_EQ(CashFlowProfile(plan, 0, start, start + 1), (std::vector<double>{240, 240, 0}));
  // A loop in the sub-resource lists is followed once.
  entry.Resource = crew;
  plan.records.GetResource(lab)->SubResources.push_back(entry);
  EXPECT_EQ(CashFlowProfile(plan, 0, start, start + 1), (std::vector<double>{240, 240, 0}));
}

// What the cost resource's series collects: each resource's own cost per
// unit (none of them lists the cost resource), money reaching the cost
// resource through sub-resources, and both on one path.
TEST(CostSeries, EveryResourcesOwnCostReachesTheCostResource) {
  struct Case {
    const char* name;
    double ownCost;       // of the assigned resource
    double viaCost;       // its sub-resource entry of the cost resource (0: none)
    double memberCost;    // own cost of a member below it (no member: 0)
    int loading;
    std::vector<double> expected;  // Monday to Saturday of one week, in money
  };
  const std::vector<Case> cases = {
      {"own cost only", 50.0, 0.0, 0.0, kLoadingNormal, {100, 100, 100, 100, 100, 0}},
      {"through the cost resource", 0.0, 30.0, 0.0, kLoadingNormal, {60, 60, 60, 60, 60, 0}},
      {"both", 50.0, 30.0, 0.0, kLoadingNormal, {160, 160, 160, 160, 160, 0}},
      {"a member's own cost", 0.0, 0.0, 10.0, kLoadingNormal, {60, 60, 60, 60, 60, 0}},
      {"front loaded", 50.0, 0.0, 0.0, kLoadingFront, {100, 0, 0, 0, 0, 0}},
      {"spread", 50.0, 0.0, 0.0, kLoadingSpread, {20, 20, 20, 20, 20, 0}},
  };
  for (const Case& c : cases) {
    CashFlowTestPlan plan;
    const int crew = plan.AddResource("CREW", c.viaCost);
    plan.records.GetResource(crew)->Cost = c.ownCost;
    if (c.memberCost != 0.0) {
      const int member = plan.AddResource("MEMBER", 0.0);
      plan.records.GetResource(member)->Cost = c.memberCost;
      CSubResourceEntry entry;
      entry.Resource = member;
      entry.Amount = 3.0;
      plan.records.GetResource(crew)->SubResources.push_back(entry);
    }
    const int monday = plan.Date(2024, 1, 8), friday = plan.Date(2024, 1, 12);
    const int task = plan.AddTask("T", monday, friday, kStandardCalendar);
    plan.Assign(task, crew, 2.0, c.loading);

    std::vector<double> daily;
    int latestFinish = 0;
    plan.cashFlow.BuildCashFlow(kPeriodTypeDay, monday, 0, daily, nullptr, latestFinish, true);
    EXPECT_EQ(daily, c.expected) << c.name;
    // The crew's own series stays in its units.
    plan.cashFlow.BuildCashFlow(kPeriodTypeWeek, monday, crew, daily, nullptr, latestFinish, true);
    const double units = c.loading == kLoadingNormal ? 10.0 : 2.0;
    EXPECT_EQ(daily, (std::vector<double>{units})) << c.name;
  }
}

// The cost resource's series over every form adds up to the tasks' own
// costs (quantity times the rolled-up cost per unit), whether the money comes
// from resources' own costs or through the cost resource.
TEST(CostSeries, TotalsAreTheTasksCosts) {
  CashFlowTestPlan plan;
  plan.records.GetResource(0)->Cost = 1.0;
  const int labour = plan.AddResource("LAB", 0.0);
  plan.records.GetResource(labour)->Cost = 220.0;
  const int crane = plan.AddResource("CRN", 15.0);
  plan.records.GetResource(crane)->Cost = 780.0;
  RollUpSubResourceCosts(plan.records);
  plan.info.TimeNow = plan.Date(2024, 1, 17);
  const int a = plan.AddTask("A", plan.Date(2024, 1, 8), plan.Date(2024, 1, 12), kStandardCalendar);
  plan.Assign(a, labour, 3.0, kLoadingSpread);
  plan.Assign(a, crane, 1.0, kLoadingNormal);
  const int b = plan.AddTask("B", plan.Date(2024, 1, 15), plan.Date(2024, 1, 19), kStandardCalendar);
  plan.Assign(b, labour, 2.0, kLoadingNormal);
  for (const int task : {a, b}) {
    CTask& record = *plan.records.GetTask(task);
    record.TargetStart = record.Start;
    record.TargetFinish = record.Finish;
    record.ActualStart = record.Start;
  }
  plan.records.GetTask(a)->ActualFinish = plan.Date(2024, 1, 12);
  plan.records.GetTask(a)->ActualDuration = 5;
  plan.records.GetTask(b)->ActualDuration = 2;
  // Budgets are totals; actual and earned quantities too.
  const std::vector<double> budgets = {3.0, 5.0, 10.0}, actuals = {3.0, 5.0, 4.0}, earned = {3.0, 5.0, 4.0};
  for (int i = 0; i < plan.records.GetAssignmentCount(); ++i) {
    CAssignment& assignment = *plan.records.GetAssignment(i);
    assignment.Budget = budgets[static_cast<std::size_t>(i)];
    assignment.Actual = actuals[static_cast<std::size_t>(i)];
    assignment.Earned = earned[static_cast<std::size_t>(i)];
  }
  const auto costOf = [&](double CAssignment::* quantity) {
    double total = 0.0;
    for (int i = 0; i < plan.records.GetAssignmentCount(); ++i) {
      const CAssignment& assignment = *plan.records.GetAssignment(i);
      total += assignment.*quantity * plan.records.GetResource(assignment.Resource)->UnitCost;
    }
    return total;
  };
  const auto sum = [](const std::vector<double>& series) {
    double total = 0.0;
    for (double value : series) total += value;
    return total;
  };
  const int start = plan.Date(2024, 1, 1);
  std::vector<double> series;
  double toDate = 0.0;
  int earliest = 0, span = 0;
  ASSERT_TRUE(plan.cashFlow.BuildBaselineCashFlow(kPeriodTypeWeek, start, 0, series, nullptr, toDate, earliest, span));
  EXPECT_DOUBLE_EQ(sum(series), costOf(&CAssignment::Budget));
  ASSERT_TRUE(plan.cashFlow.BuildActualCashFlow(kPeriodTypeWeek, start, 0, series, nullptr));
  EXPECT_DOUBLE_EQ(sum(series), costOf(&CAssignment::Actual));
  ASSERT_TRUE(plan.cashFlow.BuildToDateCashFlow(kPeriodTypeWeek, start, 0, series, nullptr));
  EXPECT_DOUBLE_EQ(sum(series), costOf(&CAssignment::Earned));
  // The plan's net present value at rate 0 is its cost: B's remaining three
  // days of two labourers, and what was spent to date.
  plan.settings.npv.DiscountRate = 0.0;
  plan.settings.npv.DiscountPeriod = kPeriodTypeWeek;
  plan.info.DCFStartDate = start;
  const PlanNetPresentValue npv = plan.cashFlow.ComputeNetPresentValue();
  EXPECT_DOUBLE_EQ(npv.netPresentValue, 3 * 2 * 220.0 + costOf(&CAssignment::Actual));
}

TEST(ResourceUsage, StartedAndFinishedTasks) {
  CashFlowTestPlan plan;
  const int lab = plan.AddResource("LAB", 0.0);
  plan.info.TimeNow = plan.Date(2024, 1, 10);
  const int started = plan.AddTask("S", plan.Date(2024, 1, 8), plan.Date(2024, 1, 12));
  plan.records.GetTask(started)->ActualStart = plan.Date(2024, 1, 8);
  plan.records.GetTask(started)->ActualDuration = 2;
  plan.Assign(started, lab, 1.0, kLoadingNormal);
  plan.records.GetAssignment(0)->Actual = 4.0;
  const int finished = plan.AddTask("F", plan.Date(2024, 1, 2), plan.Date(2024, 1, 3));
  plan.records.GetTask(finished)->ActualStart = plan.Date(2024, 1, 2);
  plan.records.GetTask(finished)->ActualFinish = plan.Date(2024, 1, 3);
  plan.records.GetTask(finished)->ActualDuration = 2;
  plan.Assign(finished, lab, 5.0, kLoadingNormal);
  plan.records.GetAssignment(1)->Actual = 10.0;

  const int start = plan.Date(2024, 1, 1);
  // Current usage: the started task from the data date on, the finished one
  // not at all.
  const std::vector<double> current = CashFlowProfile(plan, lab, start, plan.Date(2024, 1, 12));
  EXPECT_EQ(current, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}));
  // With retained logic the remaining work keeps its scheduled start.
  plan.settings.options.RetainedLogic = true;
  EXPECT_EQ(CashFlowProfile(plan, lab, start, plan.Date(2024, 1, 12))[7], 1.0);
  plan.settings.options.RetainedLogic = false;

  // Actual usage: up to the day before the data date, over the actual
  // duration.
  std::vector<double> actual;
  plan.cashFlow.Profiles().GetResourceActualProfile(lab, start, plan.Date(2024, 1, 9),
                                                    plan.cashFlow.Builder().ListTasks(nullptr), actual);
  EXPECT_EQ(actual, (std::vector<double>{0, 5, 5, 0, 0, 0, 0, 2, 2}));
}

class CashFlowSeries : public ::testing::Test {
 protected:
  CashFlowSeries() {
    plan.cashFlow.SetFilterFactory(&PrefixFilter::FromXml);
    lab = plan.AddResource("LAB", 100.0);
    // Week 1 (8-12 Jan): A, 1 unit a day; week 2: B, 2 a day; week 3: C,
    // 3 a day; all on the Standard calendar.
    const int a = plan.AddTask("A1", plan.Date(2024, 1, 8), plan.Date(2024, 1, 12), kStandardCalendar);
    plan.Assign(a, lab, 1.0, kLoadingNormal);
    const int b = plan.AddTask("B1", plan.Date(2024, 1, 15), plan.Date(2024, 1, 19), kStandardCalendar);
    plan.Assign(b, lab, 2.0, kLoadingNormal);
    const int c = plan.AddTask("A2", plan.Date(2024, 1, 22), plan.Date(2024, 1, 26), kStandardCalendar);
    plan.Assign(c, lab, 3.0, kLoadingNormal);
  }

  CashFlowTestPlan plan;
  int lab = -1;
};

TEST_F(CashFlowSeries, WeeklySeriesOfAResourceAndOfItsCost) {
  std::vector<double> series;
  int latestFinish = 0;
  const int monday = plan.Date(2024, 1, 8);
  plan.cashFlow.BuildCashFlow(kPeriodTypeWeek, monday, lab, series, nullptr, latestFinish, false);
  EXPECT_EQ(latestFinish, plan.Date(2024, 1, 26));
  EXPECT_EQ(series, (std::vector<double>{5, 10, 15}));
  plan.cashFlow.BuildCashFlow(kPeriodTypeWeek, monday, 0, series, nullptr, latestFinish, true);
  EXPECT_EQ(series, (std::vector<double>{500, 1000, 1500}));

  // A filter's tasks only; the latest finish is theirs.
  const PrefixFilter onlyA("A tasks", "A");
  plan.cashFlow.BuildCashFlow(kPeriodTypeWeek, monday, lab, series, &onlyA, latestFinish, true);
  EXPECT_EQ(series, (std::vector<double>{5, 0, 15}));
  const PrefixFilter onlyB("B tasks", "B");
  plan.cashFlow.BuildCashFlow(kPeriodTypeMonth, monday, lab, series, &onlyB, latestFinish, true);
  EXPECT_EQ(latestFinish, plan.Date(2024, 1, 19));
  EXPECT_EQ(series, (std::vector<double>{10}));

  // A start after every finish leaves the series as it was.
  series = {42.0};
  plan.cashFlow.BuildCashFlow(kPeriodTypeWeek, plan.Date(2024, 2, 1), lab, series, nullptr, latestFinish, true);
  EXPECT_EQ(series, (std::vector<double>{42.0}));
  EXPECT_EQ(latestFinish, plan.Date(2024, 1, 26));
  const PrefixFilter none("none", "Z");
  plan.cashFlow.BuildCashFlow(kPeriodTypeWeek, monday, lab, series, &none, latestFinish, true);
  EXPECT_EQ(latestFinish, 0);
  EXPECT_EQ(series, (std::vector<double>{42.0}));
}

TEST_F(CashFlowSeries, ActualsToDateAreAddedAlsoWhenEverythingFinishedLongAgo) {
  // Every task finished, the data date weeks later: the to-date part is the
  // whole cash flow.
  for (int i = 0; i < plan.records.GetTaskCount(); ++i) {
    CTask& task = *plan.records.GetTask(i);
    task.ActualStart = task.Start;
    task.ActualFinish = task.Finish;
    task.ActualDuration = task.CalculatedDuration;
  }
  for (int i = 0; i < plan.records.GetAssignmentCount(); ++i) {
    CAssignment& assignment = *plan.records.GetAssignment(i);
    assignment.Actual = assignment.Amount * 5;
  }
  plan.info.TimeNow = plan.Date(2024, 3, 1);
  std::vector<double> series;
  int latestFinish = 0;
  const int monday = plan.Date(2024, 1, 8);
  plan.cashFlow.BuildCashFlow(kPeriodTypeWeek, monday, lab, series, nullptr, latestFinish, true);
  EXPECT_EQ(series, (std::vector<double>{5, 10, 15}));
  plan.cashFlow.BuildCashFlow(kPeriodTypeWeek, monday, lab, series, nullptr, latestFinish, false);
  EXPECT_EQ(series, (std::vector<double>{0, 0, 0}));
  EXPECT_TRUE(plan.cashFlow.BuildActualCashFlow(kPeriodTypeMonth, monday, lab, series, nullptr));
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0], 30.0);
  EXPECT_EQ(series[1], 0.0);
}

TEST_F(CashFlowSeries, BaselineSeries) {
  std::vector<double> series = {1.0};
  double toDate = -1.0;
  int earliest = 0, span = 0;
  EXPECT_FALSE(plan.cashFlow.BuildBaselineCashFlow(kPeriodTypeWeek, plan.Date(2024, 1, 8), lab, series, nullptr, toDate,
                                                   earliest, span));
  EXPECT_EQ(toDate, 0.0);
  EXPECT_EQ(series, (std::vector<double>{1.0}));

  // Budgets are totals: five days of each task's daily quantity.
  for (int i = 0; i < plan.records.GetTaskCount(); ++i) {
    CTask& task = *plan.records.GetTask(i);
    task.TargetStart = task.Start;
    task.TargetFinish = task.Finish;
    plan.records.GetAssignment(i)->Budget *= 5;
  }
  plan.info.TimeNow = plan.Date(2024, 1, 17);
  ASSERT_TRUE(plan.cashFlow.BuildBaselineCashFlow(kPeriodTypeWeek, plan.Date(2024, 1, 8), lab, series, nullptr, toDate,
                                                  earliest, span));
  EXPECT_EQ(series, (std::vector<double>{5, 10, 15}));
  EXPECT_EQ(earliest, plan.Date(2024, 1, 8));
  EXPECT_EQ(span, plan.Date(2024, 1, 26) - plan.Date(2024, 1, 8) + 1);
  // 8 to 14 January (5) and 15 January (2): up to two days before the data
  // date, as the sum runs to the day before the data date, exclusive.
  EXPECT_EQ(toDate, 7.0);
}

TEST_F(CashFlowSeries, EarnedToDate) {
  plan.info.TimeNow = plan.Date(2024, 1, 13);
  CTask& a = *plan.records.GetTask(0);
  a.ActualStart = a.Start;
  a.ActualDuration = 5;
  plan.records.GetAssignment(0)->Earned = 4.0;
  std::vector<double> series;
  EXPECT_TRUE(plan.cashFlow.BuildToDateCashFlow(kPeriodTypeDay, plan.Date(2024, 1, 8), lab, series, nullptr));
  // The profile runs one sub-unit past its end, which gives a last, empty day.
  EXPECT_EQ(series, (std::vector<double>{0.8, 0.8, 0.8, 0.8, 0.8, 0}));
  plan.info.TimeNow = plan.Date(2024, 1, 8);
  EXPECT_TRUE(plan.cashFlow.BuildToDateCashFlow(kPeriodTypeDay, plan.Date(2024, 1, 8), lab, series, nullptr));
  EXPECT_TRUE(series.empty());
}

// The plan's net present value against the closed form of its monthly
// costs, and its rate of return against bisection.
TEST(PlanNetPresentValue, AgreesWithAnIndependentComputation) {
  CashFlowTestPlan plan;
  const int work = plan.AddResource("WORK", 10.0);
  const int sale = plan.AddResource("SALE", -1.0);
  // 31 days of work in January (10 a day), 29 in February (5 a day), then a
  // sale of 9000 on 15 April.
  const int january = plan.AddTask("J", plan.Date(2024, 1, 1), plan.Date(2024, 1, 31));
  plan.Assign(january, work, 1.0, kLoadingNormal);
  const int february = plan.AddTask("F", plan.Date(2024, 2, 1), plan.Date(2024, 2, 29));
  plan.Assign(february, work, 0.5, kLoadingNormal);
  const int sold = plan.AddTask("S", plan.Date(2024, 4, 15), plan.Date(2024, 4, 15));
  plan.Assign(sold, sale, 9000.0, kLoadingFront);
  plan.info.DCFStartDate = plan.Date(2024, 1, 1);
  plan.settings.npv.DiscountPeriod = kPeriodTypeMonth;
  plan.settings.npv.DiscountRate = 0.1;
  plan.settings.npv.Direction = kCashOutgoing;

  const PlanNetPresentValue result = plan.cashFlow.ComputeNetPresentValue();
  const std::vector<double> expected = {310, 145, 0, -9000};
  ASSERT_EQ(result.series, expected);
  EXPECT_EQ(result.latestFinish, plan.Date(2024, 4, 15));
  double closedForm = 0.0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    closedForm += expected[i] * std::pow(1.1, -static_cast<double>(i) / 12.0);
  EXPECT_NEAR(result.netPresentValue, closedForm, 1e-9);
  plan.settings.risk.m_bNPVDiscountFirstPeriod = true;
  EXPECT_NEAR(plan.cashFlow.ComputeNetPresentValue().netPresentValue, closedForm * std::pow(1.1, -1.0 / 12.0), 1e-9);
  // The form that reuses a result starts afresh.
  PlanNetPresentValue reused;
  reused.series = {1, 2, 3, 4, 5, 6};
  reused.latestFinish = 99;
  plan.cashFlow.ComputeNetPresentValue(reused);
  EXPECT_EQ(reused.series, expected);
  EXPECT_EQ(reused.latestFinish, result.latestFinish);

  // Root of 310 + 145 v + 0 v^2 - 9000 v^3 = 0 with v = 1 / (1 + x), by
  // bisection on the monthly rate.
  const auto pv = [&](double x) {
    double sum = 0.0;
    for (std::size_t i = 0; i < expected.size(); ++i) sum += expected[i] / std::pow(1.0 + x, static_cast<double>(i));
    return sum;
  };
  double low = 0.0, high = 10.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (low + high);
    (pv(mid) < 0.0 ? low : high) = mid;
  }
  ASSERT_EQ(result.irrResult, kIrrOk);
  EXPECT_NEAR(std::pow(1.0 + result.irr, 1.0 / 12.0) - 1.0, low, 5e-5);
}

TEST(PlanNetPresentValue, WithoutACostResourceThereIsNoCashFlow) {
  CashFlowTestPlan plan;
  plan.records.GetResource(0)->ID = "OTHER";
  const PlanNetPresentValue result = plan.cashFlow.ComputeNetPresentValue();
  EXPECT_TRUE(result.series.empty());
  EXPECT_EQ(result.netPresentValue, 0.0);
  EXPECT_EQ(result.irrResult, kIrrTooFewPeriods);
}

}  // namespace

}  // namespace quel
