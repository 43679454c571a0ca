// The waterfall chart's series, bands, data date line and axes, read from
// the plot model the widget draws.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "document/plan_settings.h"
#include "register/history/risk_waterfall_chart.h"
#include "register/risk_action.h"
#include "register/risk_audit_item.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

using WaterfallPoints = std::vector<std::pair<double, double>>;

// Sets up a risk with chosen snapshots, actions and dates, lets the chart build its plot model,
// and compares that model with expected points, axes and bands. The constructor opens a register,
// builds the chart on it and empties the new risk's history, so each snapshot in a test is one the
// test took itself. Risk data has to be in place before ShowRisk, since the series are read
// straight after that call. Axis, legend and band tests change a chart setting and read the same
// plot again.
class RiskWaterfallTest : public RegisterWindowTest {
 protected:
  RiskWaterfallTest() {
    SkipLoadOptions();
    dlg_ = OpenRegister();
    chart_ = std::make_unique<CRiskRegisterQualChartsDlg>(*dlg_);
    risk_ = &dlg_->AddRisk("R1");
    // A new risk starts with a snapshot at the data date.
    risk_->History.clear();
  }
  // Test days are days of March 2026, so Day(12) is 12 March 2026 in the plan's own calendar.
  CAnyDate Day(int day) { return CAnyDate(2026, 3, day, false, Doc().GetDates()); }
  double DayValue(int day) { return Day(day).GetOleDate().GetValue(); }
  // Day 0 makes an undated snapshot. The date and score are written after the snapshot is taken,
  // replacing whatever it was given.
  void Snapshot(int day, int score) {
    CRiskAuditItem& taken = risk_->TakeSnapshot();
    taken.AuditDate = day == 0 ? CAnyDate(&Doc().GetDates()) : Day(day);
    taken.PreMitigation.Score = score;
  }
  // A day of 0 leaves that date unset. The returned reference stays valid when more actions are
  // added, because the list holds pointers and growing it does not move the action itself.
  CRiskMitigationAction& Action(int targetDay, int finishDay, int status, int score) {
    risk_->Actions.push_back(std::make_unique<CRiskMitigationAction>(*risk_));
    CRiskMitigationAction& action = *risk_->Actions.back();
    action.TargetFinishDate = targetDay > 0 ? Day(targetDay) : CAnyDate(&Doc().GetDates());
    action.FinishDate = finishDay > 0 ? Day(finishDay) : CAnyDate(&Doc().GetDates());
    action.Status = status;
    action.Score = score;
    return action;
  }
  // The chart's series keep the scores it was given: none are worked out again.
  WaterfallPoints Points(int series) {
    const PlotChannel& channel = chart_->Plot().Channels()[static_cast<std::size_t>(series)];
    WaterfallPoints points;
    for (std::size_t i = 0; i < channel.Count(); ++i) points.emplace_back(channel.x[i], channel.y[i]);
    return points;
  }
  void SetDataDate(int day) { Doc().PlanInfo().TimeNow = Doc().GetDates().OleDateToDate(Day(day).GetOleDate(), false); }

  // The chart is built on the register, so it is declared after it: members are destroyed in
  // reverse order, and the chart goes first.
  std::unique_ptr<CRiskRegisterDlg> dlg_;
  std::unique_ptr<CRiskRegisterQualChartsDlg> chart_;
  CQualitativeRisk* risk_ = nullptr;
};

// The end date and the completed action would each be enough for a point. Without a snapshot to
// start from, neither is plotted.
TEST_F(RiskWaterfallTest, ARiskWithoutHistoryLeavesEverySeriesEmpty) {
  risk_->EndDate = Day(20);
  Action(10, 10, kActionComplete, 5);
  chart_->ShowRisk(risk_);
  for (int series = kWaterfallBaseline; series <= kWaterfallHistory; ++series) EXPECT_TRUE(Points(series).empty());
}

// With ResponseHasActions off, the baseline is a single point: the end date with the score after
// mitigation. It does not start from the snapshot at day 1, which appears in the history series
// alone.
TEST_F(RiskWaterfallTest, WithoutDetailedActionsTheBaselineIsTheEndDatesScore) {
  Snapshot(1, 20);
  risk_->EndDate = Day(20);
  risk_->ResponseHasActions = false;
  chart_->ShowRisk(risk_);
  EXPECT_EQ(Points(kWaterfallBaseline), (WaterfallPoints{{DayValue(20), risk_->PostMitigation.Score}}));
  EXPECT_TRUE(Points(kWaterfallActual).empty());
  EXPECT_EQ(Points(kWaterfallHistory), (WaterfallPoints{{DayValue(1), 20}}));
}

// The baseline takes actions by target date whatever their status, so the rejected one still gives
// (18, 4). The actual series takes the completed action at its finish date, and the earned series
// also takes the one in progress, at finish day 14 rather than target day 15. The action without
// dates adds no point anywhere.
TEST_F(RiskWaterfallTest, TheSeriesFollowTheActionsByTheirDatesAndStatus) {
  SetDataDate(8);
  Snapshot(1, 20);
  Snapshot(0, 18);
  risk_->ResponseHasActions = true;
  Action(12, 12, kActionComplete, 12);
  Action(15, 14, kActionInProgress, 9);
  Action(18, 16, kActionRejected, 4);
  Action(0, 0, kActionPlanned, 3);
  chart_->ShowRisk(risk_);
  const std::pair<double, double> start{DayValue(1), 20};
  EXPECT_EQ(Points(kWaterfallBaseline), (WaterfallPoints{start, {DayValue(12), 12}, {DayValue(15), 9}, {DayValue(18), 4}}));
  EXPECT_EQ(Points(kWaterfallActual), (WaterfallPoints{start, {DayValue(12), 12}}));
  EXPECT_EQ(Points(kWaterfallEarned), (WaterfallPoints{start, {DayValue(12), 12}, {DayValue(14), 9}}));
  // The undated snapshot is not plotted.
  EXPECT_EQ(Points(kWaterfallHistory), (WaterfallPoints{start}));
}

// Target day 5 lies before data date 8, so the baseline loses its start at day 1 and keeps only
// (5, 10). The actual and earned series still hold two points each.
TEST_F(RiskWaterfallTest, AnActionPlannedBeforeTheDataDateDropsOnlyTheBaselinesStart) {
  SetDataDate(8);
  Snapshot(1, 20);
  risk_->ResponseHasActions = true;
  Action(5, 6, kActionComplete, 10);
  chart_->ShowRisk(risk_);
  EXPECT_EQ(Points(kWaterfallBaseline), (WaterfallPoints{{DayValue(5), 10}}));
  EXPECT_EQ(Points(kWaterfallActual).size(), 2u);
  EXPECT_EQ(Points(kWaterfallEarned).size(), 2u);
}

TEST_F(RiskWaterfallTest, TheTimeAxisIsWidenedAroundItsPoints) {
  // Clearing the end date leaves the two snapshots as the only dates that can set the axis.
  risk_->EndDate = CAnyDate(&Doc().GetDates());
  Snapshot(1, 20);
  Snapshot(11, 15);
  chart_->ShowRisk(risk_);
  const PlotAxis& time = chart_->Plot().XAxes()[0];
  // Days 1 and 11 are 10 days apart, so the span becomes 10.1 days. The axis starts 0.5% of that,
  // 0.0505 days, before the first point, which leaves a little room at both ends.
  EXPECT_DOUBLE_EQ(time.span, 10 * 1.01);
  EXPECT_DOUBLE_EQ(time.min, DayValue(1) - 10 * 1.01 * 0.005);
  std::string text;
  chart_->Plot().LabelCallback()(0, DayValue(4), text);
  EXPECT_EQ(text, "4 Mar 2026");
}

TEST_F(RiskWaterfallTest, TheScoreAxisIsLinearFromMinusThreeOrLogFromOne) {
  // The reference is taken once and read again after the switch, so the scale has to change this
  // axis in place. A logarithmic axis cannot show zero or negative scores, hence its start at 1
  // instead of -3.
  const PlotAxis& score = chart_->Plot().YAxes()[0];
  EXPECT_FALSE(score.log10);
  EXPECT_DOUBLE_EQ(score.min, -3);
  EXPECT_DOUBLE_EQ(score.Max(), 100);
  chart_->SetLogScale(true);
  EXPECT_TRUE(score.log10);
  EXPECT_DOUBLE_EQ(score.min, 1);
  EXPECT_DOUBLE_EQ(score.Max(), 100);
}

TEST_F(RiskWaterfallTest, HidingASeriesHidesItsLegendEntry) {
  chart_->ShowSeries(kWaterfallHistory, false);
  const PlotChannel& history = chart_->Plot().Channels()[kWaterfallHistory];
  EXPECT_FALSE(history.visible);
  EXPECT_FALSE(history.inLegend);
  chart_->ShowSeries(kWaterfallHistory, true);
  EXPECT_TRUE(history.visible);
  EXPECT_TRUE(history.inLegend);
}

// Each threshold opens a band that runs to the next slot's value, and the last runs to 100. Values
// are not sorted: 0, 40, 20 gives a band from 40 down to 20.
TEST_F(RiskWaterfallTest, EachToleranceLevelGivesABandToTheNextTheTopOneTo100) {
  struct Case {
    std::vector<double> thresholds;
    std::vector<std::pair<double, double>> bands;
  };
  const Case cases[] = {
      {{0, 10, 30}, {{0, 10}, {10, 30}, {30, 100}}},
      // Out of order: still from each value to the next.
      {{0, 40, 20}, {{0, 40}, {40, 20}, {20, 100}}},
  };
  for (const Case& c : cases) {
    CRiskPID& scheme = dlg_->m_PID;
    scheme.toleranceLevels.SetCount(static_cast<int>(c.thresholds.size()));
    // Threshold slots count from 1, while the vector counts from 0. The colours below are shifted
    // the same way, so band 0 has the colour of level 1.
    for (std::size_t i = 0; i < c.thresholds.size(); ++i)
      scheme.tolerance.SetThresholdValue(static_cast<int>(i) + 1, c.thresholds[i]);
    chart_->RefreshBands();
    const std::vector<PlotBand>& bands = chart_->Plot().Bands();
    // On the second pass this also shows that a refresh replaces the bands: appending would give
    // six instead of three.
    ASSERT_EQ(bands.size(), c.bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_EQ(std::make_pair(bands[i].from, bands[i].to), c.bands[i]) << i;
      EXPECT_EQ(bands[i].colour, scheme.toleranceLevels.colours[i + 1]);
      EXPECT_EQ(bands[i].axis, CRiskRegisterQualChartsDlg::kScoreAxis);
    }
    // The data date line must survive each refresh and must not be added twice.
    ASSERT_EQ(chart_->Plot().Limits().size(), 1u);
    EXPECT_EQ(chart_->Plot().Limits()[0].name, "Data Date");
  }
}

}  // namespace
}  // namespace quel
