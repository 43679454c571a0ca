/*
 * Turns the loaded iteration values, line positions and quadrant shares into text for the
 * statistics grid, the point read-out and the clipboard. FillStatistics rebuilds the grid from the
 * window's current state, and copying the statistics takes the grid as last filled. Each value is
 * formatted by its own axis's reader with that axis's result type, so the grid, the read-out and
 * the copied data agree.
 */
#include "core/app/clipboard_port.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "platform/value_archive.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "risk/run/sensitivity/sensitivity_statistics.h"
#include "risk/string_ids.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/scatter/scatter_plan.h"
#include "outputs/scatter/scatter_settings.h"
#include "outputs/scatter/scatter_window.h"
#include "outputs/string_ids.h"

namespace quel {

void CScatterPlotDlg::FillStatistics() {
  using K = CScatterPlotSettings;
  // Dropping the old rows makes the call repeatable. Shares and line values are only read here, so
  // they must be up to date beforehand.
  grid_.SetRowCount(0);
  grid_.SetFont(TextToLogFont(settings_->GetBool(K::kAutoGridFont) ? std::string(kHistogramDefaultFontText)
                                                                   : settings_->GetValue(K::kGridFont)));
  const auto label = [](unsigned text) { return LoadResString(text) + ":"; };
  grid_.AddRow(LoadResString(kStrAnalysis), "", true, false);
  const bool hypercube = plan_.ResultsPlan().GetDocumentSettings().useLatinHypercube;
  grid_.AddRow(label(kStrSimulation), LoadResString(hypercube ? kStrLatinHypercube : kStrMonteCarlo), false, false);
  grid_.AddRow(label(kStrIterations), Format("%d", iterations_), false, false);
  grid_.AddRow("", "", false, false);

  grid_.AddRow(LoadResString(kStrRiskSummaryCorrelationColumn), "", true, false);
  const std::size_t n = PointCount();
  // Both spans are cut to the common length so that values pair up by iteration: with 1000 x and
  // 800 y values, the first 800 pairs are used.
  const std::span<const double> xs = std::span<const double>(xValues_).first(n);
  const std::span<const double> ys = std::span<const double>(yValues_).first(n);
  const bool enough = xValues_.size() >= 2 && n >= 2;
  // Below two points neither correlation is computed; the 0 passed in is ignored and the
  // not-applicable text shown. A coefficient of 0.873 reads "87.3%".
  const auto correlation = [enough](double r) {
    return enough ? Format("%.1f%%", r * 100) : LoadResString(kStrNotApplicable);
  };
  grid_.AddRow(LoadResString(kStrPearsons), correlation(enough ? ProductMomentCorrelation(xs, ys, n) : 0), false,
               false);
  grid_.AddRow(LoadResString(kStrSpearmans), correlation(enough ? RankCorrelation(xs, ys) : 0), false, false);
  grid_.AddRow("", "", false, false);

  grid_.AddRow(LoadResString(kStrHighlighters), "", true, false);
  grid_.AddRow(LoadResString(kStrXAxis),
               Format("%s (%s)", Percent(shares_.xShare), xFile_->FormatValue(xLineValue_, settings_->GetInt(K::kXType))),
               false, false);
  grid_.AddRow(LoadResString(kStrYAxis),
               Format("%s (%s)", Percent(shares_.yShare), yFile_->FormatValue(yLineValue_, settings_->GetInt(K::kYType))),
               false, false);
  // The lower-left quadrant counts as inside both limits, the upper-right one as outside both; the
  // other two get no row.
  grid_.AddRow(LoadResString(kStrInsideBothLimits), Percent(shares_.lowerLeft), false, false);
  grid_.AddRow(LoadResString(kStrOutsideBothLimits), Percent(shares_.upperRight), false, false);
}

std::string CScatterPlotDlg::GraphDataText() const {
  using K = CScatterPlotSettings;
  const int xType = settings_->GetInt(K::kXType);
  const int yType = settings_->GetInt(K::kYType);
  std::string text;
  // An item that failed to load has no values, which makes PointCount() 0 and the text empty.
  for (std::size_t i = 0; i < PointCount(); ++i)
    text += xFile_->FormatValue(xValues_[i], xType) + "\t" + yFile_->FormatValue(yValues_[i], yType) + "\r\n";
  return text;
}

std::string CScatterPlotDlg::PointValueText(std::size_t point) const {
  using K = CScatterPlotSettings;
  // An index past the last shared iteration gives an empty text instead of reading beyond the
  // shorter vector.
  if (point >= PointCount()) return {};
  return xFile_->FormatValue(xValues_[point], settings_->GetInt(K::kXType)) + ", " +
         yFile_->FormatValue(yValues_[point], settings_->GetInt(K::kYType));
}

void CScatterPlotDlg::CopyGraphData(ClipboardPort& clipboard) const { CopyTextToClipboard(clipboard, GraphDataText()); }

void CScatterPlotDlg::CopyStatisticsText(ClipboardPort& clipboard) const {
  CopyTextToClipboard(clipboard, grid_.GetText());
}

}  // namespace quel
