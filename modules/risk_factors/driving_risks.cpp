/*
 * Ranks risk factors by their sensitivity and draws the top of the ranking as a bar chart. The
 * constructor ranks the factors once for duration and once for cost; changing the mode or the
 * number shown only redraws from those two tables. The number shown is held between 0 and the
 * number of factors, which keeps the row lookups in DrawChart and ComputeSensitivityRange within
 * both tables.
 */
#include "modules/risk_factors/driving_risks.h"

#include <algorithm>
#include <charconv>

namespace quel::riskfactors {

namespace {

constexpr ColourRef kBarColour = 0x0000FF;  // red
constexpr ColourRef kBlack = 0x000000;
constexpr const char* kCategoryAxis = "X-Axis 1";
constexpr const char* kValueAxis = "Y-Axis 1";

}  // namespace

// The text does not depend on the locale, since to_chars writes a point as the decimal sign:
// 0.4567 becomes "45.67%".
std::string ImportanceText(double sensitivity) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, sensitivity * 100.0, std::chars_format::fixed, 2);
  std::string text(buffer, written.ptr);
  // A tiny negative value rounds to a signed zero: -0.00001 is -0.001 percent and would print as
  // "-0.00".
  if (text == "-0.00") text = "0.00";
  return text + "%";
}

std::vector<DrivingRisksRow> RankDrivingRisks(const std::vector<clsRiskFactor>& factors, bool cost) {
  std::vector<DrivingRisksRow> rows;
  rows.reserve(factors.size());
  for (std::size_t i = 0; i < factors.size(); ++i) {
    DrivingRisksRow row;
    // Taken before the sort, so it still names the factor's place in the list once the rows have
    // moved.
    row.number = static_cast<std::int32_t>(i + 1);
    row.description = factors[i].strDescription;
    row.sensitivity = cost ? factors[i].m_dCostSens : factors[i].dblDurSens;
    row.importance = ImportanceText(row.sensitivity);
    rows.push_back(std::move(row));
  }
  // Squares compare strength without regard to sign: -0.8 gives 0.64 and goes ahead of 0.5 with
  // 0.25.
  std::stable_sort(rows.begin(), rows.end(), [](const DrivingRisksRow& a, const DrivingRisksRow& b) {
    return a.sensitivity * a.sensitivity > b.sensitivity * b.sensitivity;
  });
  return rows;
}

std::string DrivingRisksCopyText(const std::vector<DrivingRisksRow>& rows) {
  std::string text;
  for (const DrivingRisksRow& row : rows)
    text += std::to_string(row.number) + "\t" + row.description + "\t" + row.importance + "\t\r\n";
  return text;
}

DrivingRisksChart::DrivingRisksChart(const std::vector<clsRiskFactor>& factors, std::int32_t showTop,
                                     std::string planTitle, std::function<void()> help)
    : factors_(factors),
      durationRows_(RankDrivingRisks(factors, false)),
      costRows_(RankDrivingRisks(factors, true)),
      showTop_(std::max(0, std::min(showTop, static_cast<std::int32_t>(factors.size())))),
      planTitle_(std::move(planTitle)),
      help_(std::move(help)) {
  DrawChart();
}

void DrivingRisksChart::SetCostMode(bool cost) {
  cost_ = cost;
  DrawChart();
}

bool DrivingRisksChart::SpinUp() {
  if (showTop_ >= RiskCount()) return false;
  ++showTop_;
  DrawChart();
  return true;
}

bool DrivingRisksChart::SpinDown() {
  // One bar is the least this leaves: at 1 it refuses and draws nothing.
  if (showTop_ < 2) return false;
  --showTop_;
  DrawChart();
  return true;
}

SensitivityRange DrivingRisksChart::ComputeSensitivityRange() const {
  // The range starts at zeros, so sensitivities of 0.3 and 0.6 give 0 to 0.6, and the bars keep
  // their base line in view.
  SensitivityRange range;
  for (std::int32_t i = 0; i < showTop_; ++i) {
    const double duration = durationRows_[static_cast<std::size_t>(i)].sensitivity;
    range.durationMin = std::min(range.durationMin, duration);
    range.durationMax = std::max(range.durationMax, duration);
    const double cost = costRows_[static_cast<std::size_t>(i)].sensitivity;
    range.costMin = std::min(range.costMin, cost);
    range.costMax = std::max(range.costMax, cost);
  }
  return range;
}

void DrivingRisksChart::DrawChart() {
  // Every drawing starts from an empty plot with one channel.
  plot_ = PlotModel();
  // With the X axis upright the factors are listed down the side and the bars run sideways.
  plot_.SetXAxisVertical(true);
  plot_.SetToolbarVisible(true);
  PlotAxis& category = plot_.XAxes()[plot_.AddXAxis(kCategoryAxis)];
  category.title = "Correlation";
  category.titleVisible = false;
  category.ownLabelsOnly = true;
  category.colour = kBlack;
  PlotAxis& value = plot_.YAxes()[plot_.AddYAxis(kValueAxis)];
  value.title = "Correlation";
  value.precision = 2;
  value.colour = kBlack;
  PlotChannel& bars = plot_.Channels()[plot_.AddChannel("Channel 1", PlotChannelKind::bars, kCategoryAxis, kValueAxis)];
  bars.colour = kBarColour;
  bars.fillColour = kBarColour;
  bars.borderColour = kBlack;
  bars.barWidth = 0.5;
  bars.inLegend = false;
  const std::vector<DrivingRisksRow>& rows = Rows();
  for (std::int32_t i = 1; i <= showTop_; ++i) {
    const DrivingRisksRow& row = rows[static_cast<std::size_t>(i - 1)];
    // The title is set inside the loop, so a chart with no bars gets none.
    plot_.SetTitle(cost_ ? "Risk Factors Driving Project Cost" : "Risk Factors Driving Project Schedule");
    // Position 1 at the top: the axis runs downwards.
    bars.AddPoint(-i, row.sensitivity);
    category.AddLabel(-i, std::to_string(row.number) + " - " + row.description);
  }
  // The second argument is a span, not an end. Three bars stand at -1, -2 and -3, and the range
  // starts at -4 and spans 4, so it ends at 0 and leaves one free place above and below the bars.
  category.SetRange(-(showTop_ + 1), showTop_ + 1);
  const SensitivityRange range = ComputeSensitivityRange();
  const double low = cost_ ? range.costMin : range.durationMin;
  const double high = cost_ ? range.costMax : range.durationMax;
  value.SetRange(low, high - low);
}

}  // namespace quel::riskfactors
