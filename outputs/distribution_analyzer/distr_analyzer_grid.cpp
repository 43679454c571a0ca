// The analyzer's grid: a row per drawn distribution of the active tab with
// its title, its Show box and one text per statistic column.

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "outputs/distribution_analyzer/analyzer_colours.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/string_ids.h"
#include "risk/results/result_statistics.h"
#include "risk/results/risk_results_file.h"

namespace quel {
namespace {

// The statistics of string 1817 by position; the deterministic probability
// has no place there and takes its own number.
constexpr int kStatDeterministicValue = 10;
constexpr int kStatBaselineValue = 11;
constexpr int kStatIterations = 12;
constexpr int kStatDeterministicProbability = 100;

constexpr int kDefaultColumns[] = {kStatDeterministicValue, kStatDeterministicProbability, 0, 1, 2};

std::string StatisticHeader(int statistic) {
  if (statistic == kStatDeterministicProbability) return LoadResString(kStrDeterministicProbability);
  return GetToken(LoadResString(kStrAnalyzerStatisticNames), statistic, '#');
}

std::string Decimal(double value) { return FormatFixed(value, 2); }

std::string Percent(double value) { return FormatFixed(value, 0) + "%"; }

}  // namespace

std::string CDistrAnalyzerDlg::GetColumnCellText(int statistic, const DistributionEntry& entry) const {
  const CRiskFile& results = *entry.results;
  const ResultDistribution& distribution = results.GetDistribution();
  if (distribution.distinctValues.empty() && statistic != kStatIterations) return "-";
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
      return FormatKindValue(distribution.stdDeviation, entry.kind, true);
    case 6:
      return Decimal(distribution.variance);
    case 7:
      return Decimal(distribution.skewness);
    case 8:
      return Decimal(distribution.kurtosis);
    case 9:
      return std::to_string(distribution.maxHits);
    case kStatDeterministicValue:
      return FormatKindValue(results.GetDeterministicValue(), entry.kind, false);
    case kStatBaselineValue:
      return "-";
    case kStatIterations:
      return std::to_string(static_cast<int>(results.GetIterationTotal()));
    case kStatDeterministicProbability: {
      const double deterministic = results.GetDeterministicValue();
      if (deterministic < distribution.minimum) return "<1%";
      if (deterministic >= distribution.maximum) return "100%";
      return Percent(GetResultConfidence(distribution, deterministic));
    }
    default:
      return {};
  }
}

void CDistrAnalyzerDlg::FillGrid() {
  grid_ = AnalyzerGrid();
  if (entries_.empty()) return;
  grid_.headers.emplace_back();
  grid_.headers.push_back(LoadResString(kStrAnalyzerShow));
  for (const int statistic : kDefaultColumns) grid_.headers.push_back(StatisticHeader(statistic));
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const DistributionEntry& entry = entries_[i];
    if (entry.curveChannel < 0) continue;
    AnalyzerGridRow row;
    row.entry = static_cast<int>(i);
    row.background = LighterShade(entry.colour);
    double h = 0, s = 0, l = 0;
    RgbToHsl(row.background, h, s, l);
    row.whiteText = l < 0.5;
    row.shown = entry.visible;
    row.cells.push_back(plot_.Channels()[static_cast<std::size_t>(entry.curveChannel)].title);
    row.cells.emplace_back();
    for (const int statistic : kDefaultColumns) row.cells.push_back(GetColumnCellText(statistic, entry));
    grid_.rows.push_back(std::move(row));
  }
  AnalyzerGridRow last;
  last.cells.resize(grid_.headers.size());
  grid_.rows.push_back(std::move(last));
}

}  // namespace quel
