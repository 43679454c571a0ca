// The "Driving Risks" chart: ranking, the top N, the value ranges, the
// copied table, and the "show" command over a plan after a real run.
#include <gtest/gtest.h>

#include "modules/risk_factors/driving_risks.h"
#include "tests/modules/risk_factors/analysis_plan_fixture.h"

namespace quel::riskfactors {
namespace {

std::vector<clsRiskFactor> WithSensitivities(const std::vector<double>& duration, const std::vector<double>& cost) {
  std::vector<clsRiskFactor> factors(duration.size());
  for (std::size_t i = 0; i < factors.size(); ++i) {
    factors[i].strDescription = "F" + std::to_string(i + 1);
    factors[i].dblDurSens = duration[i];
    factors[i].m_dCostSens = cost[i];
  }
  return factors;
}

TEST(DrivingRisksChart, RanksByTheSquareAndSpansTheValueAxisFromZero) {
  DrivingRisksChart chart(WithSensitivities({-0.8, 0.3, 0.5}, {0.1, 0.2, 0.9}), 10, "Plan");
  ASSERT_EQ(chart.ShowTop(), 3);
  std::vector<double> order;
  for (const DrivingRisksRow& row : chart.Rows()) order.push_back(row.sensitivity);
  EXPECT_EQ(order, (std::vector<double>{-0.8, 0.5, 0.3}));
  const PlotModel& plot = chart.Plot();
  EXPECT_EQ(plot.Title(), "Risk Factors Driving Project Schedule");
  EXPECT_TRUE(plot.XAxisVertical()) << "horizontal bars";
  ASSERT_EQ(plot.Channels().size(), 1u);
  EXPECT_EQ(plot.Channels()[0].fillColour, 0x0000FFu) << "red";
  EXPECT_EQ(plot.Channels()[0].y, (std::vector<double>{-0.8, 0.5, 0.3}));
  ASSERT_EQ(plot.XAxes()[0].labels.size(), 3u);
  EXPECT_EQ(plot.XAxes()[0].labels[0].text, "1 - F1");
  EXPECT_EQ(plot.XAxes()[0].labels[1].text, "3 - F3");
  EXPECT_DOUBLE_EQ(plot.XAxes()[0].span, 4);
  EXPECT_DOUBLE_EQ(plot.YAxes()[0].min, -0.8);
  EXPECT_DOUBLE_EQ(plot.YAxes()[0].span, 1.3);
  // The cost range is the cost table's own.
  chart.SetCostMode(true);
  EXPECT_EQ(chart.Plot().Title(), "Risk Factors Driving Project Cost");
  EXPECT_DOUBLE_EQ(chart.Plot().YAxes()[0].min, 0);
  EXPECT_DOUBLE_EQ(chart.Plot().YAxes()[0].span, 0.9);
  EXPECT_EQ(chart.CopyText(), "3\tF3\t90.00%\t\r\n2\tF2\t20.00%\t\r\n1\tF1\t10.00%\t\r\n");
}

TEST(DrivingRisksChart, TheTopNStopsAtOneAndAtTheFactorCount) {
  DrivingRisksChart chart(WithSensitivities({0.1, 0.2, 0.3}, {0, 0, 0}), 10, "Plan");
  EXPECT_EQ(chart.ShowTop(), 3);
  EXPECT_FALSE(chart.SpinUp());
  EXPECT_TRUE(chart.SpinDown());
  EXPECT_TRUE(chart.SpinDown());
  EXPECT_EQ(chart.ShowTop(), 1);
  EXPECT_FALSE(chart.SpinDown());
  EXPECT_EQ(chart.Plot().Channels()[0].Count(), 1u);
  // Every bar of the whole table is copied, not only the drawn ones.
  EXPECT_EQ(chart.CopyText(), "3\tF3\t30.00%\t\r\n2\tF2\t20.00%\t\r\n1\tF1\t10.00%\t\r\n");
}

TEST(DrivingRisksChart, NoFactorsOrAllZeroDrawWithoutFailing) {
  DrivingRisksChart none({}, 10, "Plan");
  EXPECT_EQ(none.ShowTop(), 0);
  EXPECT_FALSE(none.SpinUp());
  EXPECT_FALSE(none.SpinDown());
  EXPECT_EQ(none.Plot().Channels()[0].Count(), 0u);
  EXPECT_DOUBLE_EQ(none.Plot().XAxes()[0].span, 1);
  EXPECT_EQ(none.CopyText(), "");
  DrivingRisksChart zeros(WithSensitivities({0, 0}, {0, 0}), 10, "Plan");
  EXPECT_DOUBLE_EQ(zeros.Plot().YAxes()[0].min, 0);
  EXPECT_EQ(zeros.CopyText(), "1\tF1\t0.00%\t\r\n2\tF2\t0.00%\t\r\n");
  EXPECT_EQ(ImportanceText(0.4567), "45.67%");
  EXPECT_EQ(ImportanceText(-0.123), "-12.30%");
}

using ShowCommandTest = AnalysisPlanTest;

TEST_F(ShowCommandTest, AsksWhenTheResultsAreOutOfDateAndShowsTheLastRunsSensitivities) {
  AddTask("A", 10);
  SetFactors({Factor("Ground", 90, 100, 130, 100), Factor("Idle", 90, 100, 130, 100)});
  SetAssignments("A", "1");
  // No results yet: No ends the command.
  ui_->answers.push_back(MessageAnswer::No);
  module_->RunCommand("show");
  ASSERT_EQ(ui_->shown.size(), 1u);
  EXPECT_EQ(ui_->shown[0].text,
            "The risk analysis is out of date.  To update the risk analysis you need to run it again.\r\n\r\n"
            "Do you wish to continue anyway?");
  EXPECT_EQ(ui_->chartsShown, 0);
  // Right after a run it is not asked, and the chart holds what the run stored.
  Run(200);
  std::string copied;
  std::int32_t top = -1;
  ui_->onChart = [&](DrivingRisksChart& chart) {
    copied = chart.CopyText();
    top = chart.ShowTop();
  };
  module_->RunCommand("show");
  EXPECT_EQ(ui_->shown.size(), 1u);
  EXPECT_EQ(ui_->chartsShown, 1);
  EXPECT_EQ(top, 2) << "ShowTopRisks 10 and two factors";
  EXPECT_EQ(copied.rfind("1\tGround\t", 0), 0u) << copied;
  EXPECT_NE(copied.find("2\tIdle\t0.00%\t\r\n"), std::string::npos) << copied;
}

}  // namespace
}  // namespace quel::riskfactors
