/*
 * Checks the cash flow series and earned value figures, first through the arithmetic helpers alone
 * and then through BuildPcfSeries on a one-task plan. SeriesTestPlan puts the IPcfPlan interface
 * over a CashFlowTestPlan, and the PcfEstimate fixture fills that plan. A test sets progress and
 * baseline on the records first and calls Build afterwards, because the series are computed from
 * the records as they stand at that call. Round weekly and daily amounts let the expected figures
 * be worked out by hand.
 */
#include "outputs/cashflow/pcf_series.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "document/cashflow/period_types.h"
#include "outputs/cashflow/pcf_plan.h"
#include "tests/document/cashflow/cash_flow_test_plan.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

TEST(PcfEarnedValue, RatiosNeverDivideByZero) {
  // The first row shows the plain formulas: CPI = BCWP / ACWP = 50 / 100 = 0.5, EAC = BAC / CPI =
  // 400 / 0.5 = 800, and SPI = BCWP / BCWS = 50 / 200 = 0.25. In the last row nothing is earned,
  // so CPI is 0 and EAC falls back to BAC, which is 0 too.
  const struct {
    double acwp, bcwp, bcws, bac;
    double cpi, eac, spi;
  } cases[] = {
      {100.0, 50.0, 200.0, 400.0, 0.5, 800.0, 0.25},
      {0.0, 50.0, 200.0, 400.0, 0.0, 400.0, 0.25},  // no actuals: CPI 0, EAC = BAC
      {100.0, 50.0, 0.0, 400.0, 0.5, 800.0, 0.0},   // no planned value to date: SPI 0
      {100.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    PcfEarnedValue ev;
    ev.acwp = c.acwp;
    ev.bcwp = c.bcwp;
    ev.bcws = c.bcws;
    ev.bac = c.bac;
    ComputeEarnedValueRatios(ev);
    EXPECT_DOUBLE_EQ(ev.cpi, c.cpi);
    EXPECT_DOUBLE_EQ(ev.eac, c.eac);
    EXPECT_DOUBLE_EQ(ev.spi, c.spi);
  }
}

TEST(PcfSpreading, FractionalRangesAndStretching) {
  const std::vector<double> source = {10.0, 20.0, 30.0};
  // Positions count in periods from 0, and a partly covered period gives its share: 0.5 to 1.5
  // takes half of 10 and half of 20, while 1.25 to 1.75 takes half of 20.
  EXPECT_DOUBLE_EQ(SumPcfSeriesRange(source, 0.0, 3.0), 60.0);
  EXPECT_DOUBLE_EQ(SumPcfSeriesRange(source, 0.5, 1.5), 5.0 + 10.0);
  EXPECT_DOUBLE_EQ(SumPcfSeriesRange(source, 1.25, 1.75), 10.0);
  // Copying periods [0, 2] onto [0, 2] keeps them.
  std::vector<double> copy(3, 0.0);
  SpreadPcfSeries(source, 0.0, 2.0, copy, 0.0, 2.0);
  // The range ends at 2.0, the boundary after the second period, so the third period's 30 is not
  // copied.
  EXPECT_EQ(copy, (std::vector<double>{10.0, 20.0, 0.0}));
  // One period's 90 spread evenly over [1, 4] keeps its total.
  std::vector<double> target(4, 0.0);
  SpreadPcfSeries({90.0}, 0.0, 1.0, target, 1.0, 4.0);
  const std::vector<double> even = {0.0, 30.0, 30.0, 30.0};
  // Compared with a tolerance, since spreading over fractions can leave rounding in the last
  // digits.
  for (std::size_t i = 0; i < even.size(); ++i) EXPECT_NEAR(target[i], even[i], 1e-9) << i;
}

// The window's plan over a small plan of records: its schedule is what the
// test sets (the time analysis changes nothing).
class SeriesTestPlan final : public IPcfPlan {
 public:
  explicit SeriesTestPlan(CashFlowTestPlan& plan) : plan_(plan) {}
  PlanCashFlow& CashFlow() override { return plan_.cashFlow; }
  PlanRecords& Records() override { return plan_.records; }
  IPrompt& Prompt() override { return prompt_; }
  std::filesystem::path ResultsFile() override { return {}; }
  std::string StoredSettings() override { return {}; }
  std::filesystem::path DefaultSettingsFile() override { return {}; }
  void StoreSettings(std::string_view) override {}
  double DiscountRate() override { return 0.0; }
  int DiscountPeriod() override { return kPeriodTypeWeek; }
  int DiscountStartDate() override { return plan_.info.DCFStartDate; }
  bool DiscountFirstPeriod() override { return false; }
  void StoreDiscount(double, int, int) override {}
  int DataDate() override { return plan_.info.TimeNow; }
  // Doing nothing here keeps the start and finish dates the fixture gave the task, on which the
  // expected weeks depend.
  void RunTimeAnalysis() override {}
  std::string StoredPlotLook() override { return {}; }
  void StorePlotLook(std::string_view) override {}
  int ParseDate(std::string_view) override { return 0; }
  bool TryParseDate(std::string_view, int&) override { return false; }
  void ShowHelp(std::string_view) override {}
  CPageSetup* GraphPageSetup() override { return nullptr; }
  std::string FormatValue(double value, std::string_view) override { return std::to_string(value); }
  std::string FormatStartDate(int date) override { return std::to_string(date); }
  std::string FormatCost(double value) override { return std::to_string(value); }
  std::string FormatPlain(double value, int) override { return std::to_string(value); }
  std::string FormatTrimmed(double value) override { return std::to_string(value); }
  bool ParseNumber(std::string_view, double&) override { return false; }
  std::string PlanTitle() override { return {}; }
  std::string PathName() override { return {}; }
  std::string CostUnits() override { return {}; }
  std::string ResourceText(int) override { return {}; }
  // Each index gives "_COST", so the series for resource 0 are in money, not in units of labour.
  std::string ResourceId(int) override { return "_COST"; }
  std::string ResourceDescription(int) override { return "Cost"; }
  int DefaultCashFlowResource() override { return 0; }
  int CollectionPeriod() override { return kPeriodTypeWeek; }
  bool RunRiskAnalysisCollectingBy(int) override { return false; }

 private:
  // Held by reference, so edits a test makes to the plan's records after construction are seen by
  // the next Build.
  CashFlowTestPlan& plan_;
  ScriptedPrompt prompt_;
};

// One task of 21 days from Monday 1 January 2024, every day worked, with
// 210 units of labour at 10 spread over it; the data date is the 11th, ten
// days in, with the actual and earned quantities each case gives.
class PcfEstimate : public ::testing::Test {
 protected:
  PcfEstimate() {
    lab = plan.AddResource("LAB", 10.0);
    start = plan.Date(2024, 1, 1);
    plan.info.DCFStartDate = start;
    plan.info.TimeNow = plan.Date(2024, 1, 11);
    // The finish is the last day worked, so start + 20 makes 21 days, exactly three weeks. The 210
    // units come to 10 a day, and at a rate of 10 that is 100 of cost a day and 2100 in total.
    task = plan.AddTask("A", start, start + 20);
    plan.Assign(task, lab, 210.0, kLoadingSpread);
    CTask& record = *plan.records.GetTask(task);
    record.ActualStart = start;
    record.ActualDuration = 10;
    record.TargetStart = start;
    record.TargetFinish = start + 20;
  }
  // Both arguments are quantities, not money: 120 units at a rate of 10 become an ACWP of 1200.
  // Assignment 0 is the only one the fixture makes.
  void Progress(double actual, double earned) {
    CAssignment& assignment = *plan.records.GetAssignment(0);
    assignment.Actual = actual;
    assignment.Earned = earned;
  }
  PcfSeriesSet Build() {
    PcfSeriesInput input;
    input.collectionPeriod = kPeriodTypeWeek;
    input.start = start;
    input.resource = 0;
    return BuildPcfSeries(window, input);
  }

  CashFlowTestPlan plan;
  // Refers to plan, which is declared before it and so is destroyed after it.
  SeriesTestPlan window{plan};
  int lab = -1;
  int start = 0;
  int task = -1;
};

// The start value has to be 0.0: with an integer 0, accumulate would add up in int and drop the
// fractions.
double SumOf(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

TEST_F(PcfEstimate, BehindScheduleAndOverBudgetTheEstimateEndsLaterAtEac) {
  Progress(120.0, 80.0);
  const PcfSeriesSet set = Build();
  const PcfEarnedValue& ev = set.ev;
  EXPECT_DOUBLE_EQ(ev.acwp, 1200.0);
  EXPECT_DOUBLE_EQ(ev.bcwp, 800.0);
  EXPECT_DOUBLE_EQ(ev.bac, 2100.0);
  // The baseline's value of the 1st to the 9th.
  EXPECT_DOUBLE_EQ(ev.bcws, 900.0);
  // CPI is 800 / 1200, so the budget of 2100 grows to an estimate of 3150.
  EXPECT_DOUBLE_EQ(ev.eac, 2100.0 * 1200.0 / 800.0);
  // Ends the test when there is no estimate, as back() and perPeriod[0] below need a series that
  // is not empty.
  ASSERT_TRUE(ev.estimated);
  // 21 days at SPI 8/9: 23.625, rounded to 24 days from the start.
  EXPECT_EQ(ev.estimatedFinish, start + 24);
  const PcfSeriesValues& estimate = set.series[kPcfEstimated];
  // The baseline fills three weeks, but start + 24 lies in the fourth, which covers start + 21 to
  // start + 27.
  EXPECT_EQ(estimate.perPeriod.size(), 4u);
  EXPECT_NEAR(SumOf(estimate.perPeriod), ev.eac, 1e-6);
  EXPECT_NEAR(estimate.cumulative.back(), ev.eac, 1e-6);
  // The first week, before the data date's week, is what was spent.
  EXPECT_DOUBLE_EQ(estimate.perPeriod[0], set.series[kPcfActual].perPeriod[0]);
}

TEST_F(PcfEstimate, CasesWithoutAnEstimate) {
  struct Case {
    const char* name;
    double actual, earned;
    bool baseline;
  };
  // With nothing earned, SPI is 0 and gives no finish to project. In the third row 200 units earn
  // 2000 against 900 planned, so 21 days shrink to 21 x 900 / 2000 = 9.45, while the data date is
  // already ten days after the start.
  const Case cases[] = {
      {"everything earned", 210.0, 210.0, true},
      {"nothing earned", 50.0, 0.0, true},
      // Far ahead of the baseline: the estimated finish is not after the
      // data date.
      {"estimated finish passed", 100.0, 200.0, true},
      {"no baseline", 120.0, 80.0, false},
  };
  for (const Case& c : cases) {
    Progress(c.actual, c.earned);
    CTask& record = *plan.records.GetTask(task);
    // Zero target dates stand for a task without a baseline. Both are set on every pass, so no row
    // depends on what the one before it left.
    record.TargetStart = c.baseline ? start : 0;
    record.TargetFinish = c.baseline ? start + 20 : 0;
    const PcfSeriesSet set = Build();
    EXPECT_FALSE(set.ev.estimated) << c.name;
    EXPECT_TRUE(set.series[kPcfEstimated].perPeriod.empty()) << c.name;
    // Without a baseline there is no budget or planned value, so BAC is 0 and SPI takes its zero
    // fallback, even though 80 units are earned.
    if (!c.baseline) {
      EXPECT_TRUE(set.series[kPcfPlanned].perPeriod.empty());
      EXPECT_EQ(set.ev.bac, 0.0);
      EXPECT_EQ(set.ev.spi, 0.0);
    }
  }
}

}  // namespace
}  // namespace quel
