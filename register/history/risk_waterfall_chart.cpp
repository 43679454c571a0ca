/*
 * Turns a risk's snapshots and actions into the points of four line series on a plot of score
 * against time. The constructor lays out axes, channels, scale and bands once. After that ShowRisk
 * refills the channels, RefreshBands rebuilds the background, and ShowSeries and SetLogScale
 * change just how the points are shown. Dates are day numbers throughout, which lets the data date
 * be compared with action dates and drawn on the same axis.
 */
#include "register/history/risk_waterfall_chart.h"

#include <algorithm>
#include <string>

#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "register/register_context.h"
#include "register/risk_action.h"
#include "register/risk_audit_item.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

namespace {

// "Data Date", shared with the result windows' texts.
constexpr unsigned int kDataDateText = 8591;
constexpr double kLinearScoreMin = -3;
// The logarithm of 1 is 0, and zero or less has none, so the log axis cannot start at the linear
// minimum.
constexpr double kLogScoreMin = 1;
constexpr double kScoreMax = 100;
// Indexed by WaterfallSeries, like the names in the constructor.
constexpr ColourRef kSeriesColours[] = {0x000000, 0xC00000, 0x008000, 0x0000C0};
constexpr ColourRef kDataDateColour = 0x0000FF;

// A date can be filled in and still not be valid, so both are asked before a point is made of it.
bool IsSet(const CAnyDate& date) { return !date.IsBlank() && date.IsValid(); }

// Dates go on the time axis as day numbers.
double DayNumber(const CAnyDate& date) { return date.GetOleDate().GetValue(); }

// "d mmm yyyy", in English month names whatever the machine's locale.
std::string DayText(double value) {
  // 45292 becomes "1 Jan 2024"; a value that is no valid date gives an empty label.
  const OleDateTime date(value);
  if (!date.IsValid()) return {};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Keeps the table index within 0 to 11.
  const int month = std::clamp(date.GetMonth(), 1, 12);
  return std::to_string(date.GetDay()) + " " + kMonths[month - 1] + " " + std::to_string(date.GetYear());
}

}  // namespace

CRiskRegisterQualChartsDlg::CRiskRegisterQualChartsDlg(CRiskRegisterDlg& owner) : register_(owner) {
  m_plot.SetTitle(LoadResString(kStrWaterfallTitle));
  m_plot.AddXAxis(kTimeAxis);
  m_plot.AddYAxis(kScoreAxis);
  m_plot.XAxes()[0].title = LoadResString(kStrTimeTab);
  m_plot.YAxes()[0].title = LoadResString(kStrScoreHeading);
  const unsigned names[] = {kStrBaseline, kStrWaterfallActual, kStrWaterfallEarned, kStrWaterfallHistory};
  // Runs in enum order so that a channel's index equals its series number, which Series() relies
  // on.
  for (int series = kWaterfallBaseline; series <= kWaterfallHistory; ++series) {
    const std::string name = LoadResString(names[series]);
    PlotChannel& channel = m_plot.Channels()[m_plot.AddChannel(name, PlotChannelKind::line, kTimeAxis, kScoreAxis)];
    channel.title = name;
    channel.colour = kSeriesColours[series];
    channel.lineWidth = 2;
    channel.markersShown = true;
  }
  // Dates as "d mmm yyyy" on the time axis.
  m_plot.SetLabelCallback([](std::size_t axis, double value, std::string& text) {
    // Labels of the other axis keep the text they came with.
    if (axis == 0) text = DayText(value);
  });
  SetLogScale(false);
  RefreshBands();
}

void CRiskRegisterQualChartsDlg::RefreshBands() {
  // Cleared first, so a repeat call replaces the line and the bands instead of stacking them.
  m_plot.Limits().clear();
  m_plot.Bands().clear();
  PlotLimit dataDate;
  dataDate.name = LoadResString(kDataDateText);
  dataDate.axis = kTimeAxis;
  dataDate.value = DataDateDay();
  dataDate.colour = kDataDateColour;
  dataDate.width = 2;
  m_nDataDateLimit = m_plot.AddLimit(dataDate);
  const CRiskPID& scheme = register_.m_PID;
  const int count = scheme.toleranceLevels.GetCount();
  // Levels count from 1. Thresholds 0, 10 and 30 give bands 0 to 10, 10 to 30 and 30 to kScoreMax.
  for (int level = 1; level <= count; ++level) {
    PlotBand band;
    band.name = scheme.toleranceLevels.fullNames[level];
    band.axis = kScoreAxis;
    band.colour = scheme.toleranceLevels.colours[level];
    band.from = scheme.tolerance.GetThresholdValue(level);
    // Out-of-order thresholds still give a band from each value to the next.
    band.to = level == count ? kScoreMax : scheme.tolerance.GetThresholdValue(level + 1);
    m_plot.AddBand(band);
  }
}

void CRiskRegisterQualChartsDlg::ShowRisk(CQualitativeRisk* risk) {
  // Comes before the early returns, so a risk without history leaves no points of the previous
  // one.
  for (PlotChannel& channel : m_plot.Channels()) channel.Clear();
  if (risk == nullptr) return;
  m_pRisk = risk;
  // The first snapshot gives the lines their start, so without one nothing is drawn, planned
  // actions included.
  if (risk->History.empty()) return;
  const CRiskAuditItem& first = *risk->History.front();
  const bool startDated = IsSet(first.AuditDate);
  // The 0 is a filler: startX is used only where startDated holds.
  const double startX = startDated ? DayNumber(first.AuditDate) : 0;
  const double startY = first.PreMitigation.Score;
  const double dataDate = DataDateDay();

  PlotChannel& baseline = Series(kWaterfallBaseline);
  if (risk->ResponseHasActions) {
    // The start point is left out when an action was due before the data date. With the data date
    // at 45300, a target of 45290 drops it, while targets from 45300 on keep it.
    const bool plannedBefore = std::any_of(risk->Actions.begin(), risk->Actions.end(), [dataDate](const auto& action) {
      return IsSet(action->TargetFinishDate) && DayNumber(action->TargetFinishDate) < dataDate;
    });
    if (!plannedBefore && startDated) baseline.AddPoint(startX, startY);
    for (const auto& action : risk->Actions)
      if (IsSet(action->TargetFinishDate)) baseline.AddPoint(DayNumber(action->TargetFinishDate), action->Score);
  } else if (IsSet(risk->EndDate)) {
    // Without actions the plan is a single point: the score after mitigation at the risk's end
    // date.
    baseline.AddPoint(DayNumber(risk->EndDate), risk->PostMitigation.Score);
  }

  // Without actions the start would stand alone on both lines, so it is left out.
  const bool withStart = !risk->Actions.empty() && startDated;
  PlotChannel& actual = Series(kWaterfallActual);
  PlotChannel& earned = Series(kWaterfallEarned);
  if (withStart) {
    actual.AddPoint(startX, startY);
    earned.AddPoint(startX, startY);
  }
  for (const auto& action : risk->Actions) {
    if (!IsSet(action->FinishDate)) continue;
    const double x = DayNumber(action->FinishDate);
    // Of three finished actions, one complete, one rejected and one of another status, Actual gets
    // one point and Earned two.
    if (action->Status == kActionComplete) actual.AddPoint(x, action->Score);
    // A rejected action earns nothing.
    if (action->Status != kActionRejected) earned.AddPoint(x, action->Score);
  }

  PlotChannel& history = Series(kWaterfallHistory);
  for (const auto& snapshot : risk->History)
    if (IsSet(snapshot->AuditDate)) history.AddPoint(DayNumber(snapshot->AuditDate), snapshot->PreMitigation.Score);
  // Comes after the series are filled, since the range is taken from their points.
  FitAxes();
}

double CRiskRegisterQualChartsDlg::DataDateDay() const {
  // Worked out on each call, so a line already drawn moves only with the next RefreshBands.
  const CBrenmoDoc& document = *register_.m_pDoc;
  return document.GetDates().DateToOleDate(RegisterDataDate(document), false, false).GetValue();
}

void CRiskRegisterQualChartsDlg::FitAxes() {
  m_plot.FitAxisToData(kTimeAxis);
  PlotAxis& time = m_plot.XAxes()[0];
  // SetRange takes a start and a length. A span of 100 becomes 101 and starts 0.505 earlier, which
  // leaves about half a percent free at either end; a span of a day or less stays as fitted.
  if (time.span > 1) {
    const double span = time.span * 1.01;
    time.SetRange(time.min - span * 0.005, span);
  }
}

void CRiskRegisterQualChartsDlg::ShowSeries(int series, bool shown) {
  if (series < kWaterfallBaseline || series > kWaterfallHistory) return;
  // The points are kept, so showing the series again needs no new ShowRisk.
  Series(series).visible = shown;
  Series(series).inLegend = shown;
}

bool CRiskRegisterQualChartsDlg::IsSeriesShown(int series) const {
  if (series < kWaterfallBaseline || series > kWaterfallHistory) return false;
  return m_plot.Channels()[static_cast<std::size_t>(series)].visible;
}

void CRiskRegisterQualChartsDlg::SetLogScale(bool log) {
  PlotAxis& score = m_plot.YAxes()[0];
  score.log10 = log;
  // The length is worked out from the minimum so that both scales end at 100: 1 plus 99, or -3
  // plus 103.
  const double min = log ? kLogScoreMin : kLinearScoreMin;
  score.SetRange(min, kScoreMax - min);
}

bool CRiskRegisterQualChartsDlg::IsLogScale() const { return m_plot.YAxes()[0].log10; }

}  // namespace quel
