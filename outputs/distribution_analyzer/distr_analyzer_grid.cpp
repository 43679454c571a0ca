// The analyzer's grid: a row per drawn distribution of the active tab with
// its title, its Show box and one text per column of the column list (a
// statistic or a highlighter), then the row of highlighter switches.
#include <algorithm>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "outputs/distribution_analyzer/analyzer_colours.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/string_ids.h"
#include "risk/results/result_statistics.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"

namespace quel {
namespace {

// The names share one resource string split at '#', and the statistic number is the token index.
// Their order there must therefore follow the case numbers of GetStatisticCellText, or a header
// would stand over another statistic's values.
std::string StatisticHeader(int statistic) {
  return GetToken(LoadResString(kStrAnalyzerStatisticNames), statistic, '#');
}

std::string Decimal(double value) { return FormatFixed(value, 2); }

// A probability of meeting a value, in percent.
std::string ConfidenceText(double percent) { return percent < 1 ? "<1%" : FormatFixed(percent, 0) + "%"; }

}  // namespace

std::string CDistrAnalyzerDlg::GetStatisticCellText(int statistic, const DistributionEntry& entry) const {
  const CRiskFile& results = *entry.results;
  const ResultDistribution& distribution = results.GetDistribution();
  // Without values there is nothing to summarise, so the cell shows "-". The iteration count is
  // exempt because it comes from the results file and not from the distribution.
  if (distribution.distinctValues.empty() && statistic != kAnalyzerStatIterations) return "-";
  switch (statistic) {
    case 0:
      return FormatKindValue(distribution.minimum, entry.kind, false);
    case 1:
      return FormatKindValue(distribution.maximum, entry.kind, false);
    case 2:
      return FormatKindValue(distribution.mean, entry.kind, false);
    case 3:
      return FormatKindValue(distribution.median, entry.kind, false);
    case 4:
      return FormatKindValue(distribution.mode, entry.kind, false);
    case 5:
      // A deviation is a distance and not a point on the axis, so it is formatted as a difference,
      // unlike the mean or the mode.
      return FormatKindValue(distribution.stdDeviation, entry.kind, true);
    case 6:
      // Variance, skewness and kurtosis are not in the kind's own unit, so they are shown as plain
      // numbers with two decimals.
      return Decimal(distribution.variance);
    case 7:
      return Decimal(distribution.skewness);
    case 8:
      return Decimal(distribution.kurtosis);
    case kAnalyzerStatMaxHits:
      return std::to_string(distribution.maxHits);
    case kAnalyzerStatDeterministicValue:
      return FormatKindValue(results.GetDeterministicValue(), entry.kind, false);
    case kAnalyzerStatBaselineValue:
      return FormatKindValue(results.GetTargetValue(), entry.kind, false);
    case kAnalyzerStatIterations:
      return std::to_string(static_cast<int>(results.GetIterationTotal()));
    default:
      return {};
  }
}

std::string CDistrAnalyzerDlg::GetColumnCellText(const DistrAnalyzerColumn& column, const DistributionEntry& entry) const {
  if (!column.IsHighlighter()) return GetStatisticCellText(column.statType, entry);
  const CHighlighter* highlighter = highlighters_.FindById(column.highlighterId);
  return highlighter == nullptr ? std::string() : GetHighlighterCellText(*highlighter, entry);
}

// The percentile is given in percent and counts only when `which` is neither the deterministic nor
// the baseline value: 80 is looked up as probability 0.8.
double CDistrAnalyzerDlg::HighlighterValue(const DistributionEntry& entry, int which, double percentile) const {
  switch (which) {
    case HL_DETERMINISTIC:
      return entry.results->GetDeterministicValue();
    case HL_BASELINE:
      return entry.results->GetTargetValue();
    default:
      return GetPercentileValue(entry, percentile / 100.0);
  }
}

std::string CDistrAnalyzerDlg::GetHighlighterCellText(const CHighlighter& highlighter, const DistributionEntry& entry) const {
  const CRiskFile& results = *entry.results;
  const int value = highlighter.GetInt(CHighlighter::kEHLValue);
  switch (highlighter.GetType()) {
    case HL_ARROW:
    case HL_DYNAMIC_ARROW:
      // Arrows on a fixed value and arrows on a percentile read the curve in opposite directions.
      // For the deterministic or baseline value the cell tells the probability of meeting it; for
      // a percentile it tells the value reached there.
      if (value == HL_DETERMINISTIC) return ConfidenceText(results.GetDeterministicConfidence(false));
      if (value == HL_BASELINE) return ConfidenceText(results.GetTargetConfidence(false));
      return FormatKindValue(GetPercentileValue(entry, highlighter.GetDouble(CHighlighter::kDPercentile) / 100.0),
                             entry.kind, false);
    case HL_SHADE: {
      const int value2 = highlighter.GetInt(CHighlighter::kEHLValue2);
      const bool dates = IsDateResultType(results.GetResultType());
      const double baseline = results.GetTargetValue();
      // For date results a baseline of 0 counts as no baseline. A range with such an edge has no
      // usable length; for other types 0 is an ordinary amount.
      if (dates && baseline == 0 && (value == HL_BASELINE || value2 == HL_BASELINE)) return "-";
      const double first = HighlighterValue(entry, value, highlighter.GetDouble(CHighlighter::kDPercentile));
      const double second = HighlighterValue(entry, value2, highlighter.GetDouble(CHighlighter::kDPercentile2));
      // The sign is kept: edges 120 and 100 give 20, the same edges swapped give -20.
      return FormatKindValue(first - second, entry.kind, true);
    }
    default:
      return {};
  }
}

std::string CDistrAnalyzerDlg::GetHighlighterColumnHeader(const CHighlighter& highlighter) const {
  return highlighter.GetLabel();
}

const CHighlighter* CDistrAnalyzerDlg::ColumnHighlighter(std::size_t gridColumn) const {
  // Grid columns 0 and 1 are the title and the Show box, so grid column 2 is columns_[0]; with
  // three columns the valid range is 2 to 4. Testing for less than 2 first keeps the unsigned
  // subtraction from wrapping.
  if (gridColumn < 2 || gridColumn - 2 >= columns_.size()) return nullptr;
  const DistrAnalyzerColumn& column = columns_[gridColumn - 2];
  return column.IsHighlighter() ? highlighters_.FindById(column.highlighterId) : nullptr;
}

void CDistrAnalyzerDlg::FillGrid() {
  grid_ = AnalyzerGrid();
  // Columns of highlighters that are gone are dropped.
  std::erase_if(columns_, [this](const DistrAnalyzerColumn& column) {
    // This shortens columns_ itself and not just the grid. It has to come before the headers,
    // because headers, cells and switches all count through the same list.
    return column.IsHighlighter() && highlighters_.FindById(column.highlighterId) == nullptr;
  });
  if (entries_.empty()) return;
  grid_.headers.emplace_back();
  grid_.headers.push_back(LoadResString(kStrAnalyzerShow));
  for (const DistrAnalyzerColumn& column : columns_) {
    const CHighlighter* highlighter = column.IsHighlighter() ? highlighters_.FindById(column.highlighterId) : nullptr;
    grid_.headers.push_back(highlighter != nullptr ? GetHighlighterColumnHeader(*highlighter) : StatisticHeader(column.statType));
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const DistributionEntry& entry = entries_[i];
    // An entry without a curve gets no row, so row numbers and entry numbers differ: with entries
    // 0 and 2 drawn, row 1 holds entry 2. A drawn entry that is merely hidden keeps its row, so
    // that it can be shown again.
    if (entry.curveChannel < 0) continue;
    AnalyzerGridRow row;
    row.entry = static_cast<int>(i);
    row.background = LighterShade(entry.colour);
    double h = 0, s = 0, l = 0;
    RgbToHsl(row.background, h, s, l);
    // The lightness is taken from the lightened background, which is what lies behind the text:
    // 0.4 gives white text, 0.7 does not.
    row.whiteText = l < 0.5;
    row.shown = entry.visible;
    row.cells.push_back(plot_.Channels()[static_cast<std::size_t>(entry.curveChannel)].title);
    // The Show box state is in row.shown; this empty cell only holds its column, without which the
    // texts would slip one column left of their headers.
    row.cells.emplace_back();
    for (const DistrAnalyzerColumn& column : columns_) row.cells.push_back(GetColumnCellText(column, entry));
    grid_.rows.push_back(std::move(row));
  }
  AnalyzerGridRow last;
  last.cells.resize(grid_.headers.size());
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const CHighlighter* highlighter = ColumnHighlighter(c + 2);
    if (highlighter == nullptr) continue;
    // The grid column is stored, offset included, because ColumnHighlighter expects it in that
    // form.
    last.switches.emplace_back(c + 2, highlighter->IsShownInTab(settings_.selectedTab));
  }
  grid_.rows.push_back(std::move(last));
}

void CDistrAnalyzerDlg::OnHighlighterShownChanged(std::string_view highlighterId, bool shown) {
  if (rebuilding_) return;
  CHighlighter* highlighter = highlighters_.FindById(highlighterId);
  if (highlighter == nullptr) return;
  highlighter->SetShownInTab(settings_.selectedTab, shown);
  // The loop does not stop at the first match, so every column with this highlighter follows. The
  // cell texts do not depend on the flag, so the grid is not refilled.
  for (auto& [column, state] : grid_.rows.back().switches)
    if (const CHighlighter* h = ColumnHighlighter(column); h != nullptr && h->GetId() == highlighterId) state = shown;
  RedrawHighlighters();
}

}  // namespace quel
