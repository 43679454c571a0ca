// The distribution graph's statistics rows: what is shown, how the analysis
// was run, whether it converged, the statistics of the distribution, the
// bar width and the values of the highlighters.
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"
#include "platform/value_archive.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "risk/string_ids.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

// Ties a display switch of the window settings to the label's string id and the statistic that
// CRiskFile is asked for.
struct StatisticRow {
  int key;
  unsigned int label;
  int statistic;
};

// AddStatisticRows goes through this table from top to bottom, so its order is the order in the
// grid; another statistic of this kind needs one more entry here.
constexpr StatisticRow kStatisticRows[] = {
    {CHistogramSettings::kShowMin, 1883, CRiskFile::kMinimum},
    {CHistogramSettings::kShowMax, 1884, CRiskFile::kMaximum},
    {CHistogramSettings::kShowMean, 1885, CRiskFile::kMean},
    {CHistogramSettings::kShowMedian, 1886, CRiskFile::kMedian},
    {CHistogramSettings::kShowMode, 1887, CRiskFile::kMode},
    {CHistogramSettings::kShowMaxHits, 1888, CRiskFile::kMaxHits},
    {CHistogramSettings::kShowStdDev, 1889, CRiskFile::kStdDeviation},
    {CHistogramSettings::kShowVariance, 1890, CRiskFile::kVariance},
    {CHistogramSettings::kShowSkewness, 1891, CRiskFile::kSkewness},
    {CHistogramSettings::kShowKurtosis, 1892, CRiskFile::kKurtosis},
};

std::string Labelled(unsigned int text) { return LoadResString(text) + ":"; }

}  // namespace

// Refills the grid from nothing, section by section, each under its own switches. With the
// statistics hidden it returns at once and leaves the grid as it was. Headings are the rows added
// with true as the third argument.
void CHistogramDlg::FillStatisticsGrid() {
  const CHistogramSettings& window = settings_->Window();
  if (!window.GetBool(CHistogramSettings::kShowStats)) return;
  // Without data a single heading row says so, and the sections below, which read the results, are
  // not reached.
  if (noData_) {
    grid_.SetRowCount(0);
    grid_.AddRow(LoadResString(kStrNoData), "", true, false);
    return;
  }
  grid_.SetFont(TextToLogFont(window.GetBool(CHistogramSettings::kAutoGridFont)
                                  ? std::string(kHistogramDefaultFontText)
                                  : window.GetValue(CHistogramSettings::kGridFont)));
  grid_.SetRowCount(0);

  const int type = GetResultType();
  if (window.GetBool(CHistogramSettings::kShowData)) {
    grid_.AddRow(LoadResString(kStrData), "", true, false);
    const PlanRecords& records = plan_.ResultsPlan().GetRecords();
    if (type == kResultResources) {
      grid_.AddRow(LoadResString(kStrResourceUnits), "", false, false);
      const std::string id = window.GetValue(CHistogramSettings::kSelectedResource);
      // Stays empty when the id matches no resource; the row then shows the id and a dash with
      // nothing after it.
      std::string description;
      for (int i = 0; i < records.GetResourceCount(); ++i)
        if (records.GetResource(i)->ID == id) description = records.GetResource(i)->Description;
      grid_.AddRow(Format("%s - %s", id, description), "", false, false);
    } else {
      const std::string typeName = HistogramTabName(window.GetInt(CHistogramSettings::kSelectedPlotTab));
      grid_.AddRow(Format(LoadResString(kStrTypeOf), typeName), "", false, false);
      const std::string id = window.GetValue(CHistogramSettings::kSelectedTask);
      // An empty id stands for the entire plan. An id that no task has is shown the same way, so a
      // null task is not read.
      const CTask* task = id.empty() ? nullptr : records.FindTaskById(id);
      grid_.AddRow(task == nullptr ? LoadResString(kStrEntirePlan) : Format("%s - %s", task->ID, task->Description),
                   "", false, false);
    }
    if (type == kResultNpv) {
      const HistogramRunFacts facts = plan_.RunFacts();
      // The rate is held as a fraction: 0.08 is shown as 8 percent.
      grid_.AddRow(Labelled(kStrDiscountRate),
                   plan_.FormatNumber(facts.discountRate * 100.0, PlanNumberFormat::kStylePercent, facts.decimals),
                   false, false);
    }
    grid_.AddRow("", "", false, false);
  }
  // Called without a test here because it checks its two switches itself.
  AddAnalysisRows();
  if (window.GetBool(CHistogramSettings::kShowConverg)) AddConvergenceRows();
  AddStatisticRows();

  // HasValues is tested as well as the switch, because the rows below show values that the
  // highlighters take from the results.
  if (window.GetBool(CHistogramSettings::kShowHighLighters) && HasValues()) {
    grid_.AddRow("", "", false, false);
    grid_.AddRow(LoadResString(kStrHighlighters), "", true, false);
    const CHighlighterCollection& highlighters = settings_->Highlighters();
    for (int n = 0; n < highlighters.GetCount(); ++n) {
      const CHighlighter& highlighter = highlighters.GetAt(n);
      if (highlighter.IsShownInTab(type))
        grid_.AddRow(GetHighlighterLabel(highlighter), GetHighlighterValueText(highlighter), false, false);
    }
  }
}

// Adds nothing when both switches are off, not even the blank row that otherwise closes the
// section.
void CHistogramDlg::AddAnalysisRows() {
  const CHistogramSettings& window = settings_->Window();
  const bool simulations = window.GetBool(CHistogramSettings::kShowSimulations);
  const bool iterations = window.GetBool(CHistogramSettings::kShowIters);
  if (!simulations && !iterations) return;
  grid_.AddRow(LoadResString(kStrAnalysis), "", true, false);
  if (simulations) {
    const bool latin = plan_.ResultsPlan().GetDocumentSettings().useLatinHypercube;
    grid_.AddRow(Labelled(kStrSimulation), LoadResString(latin ? kStrLatinHypercube : kStrMonteCarlo), false, false);
  }
  const int total = results_->GetIterationCount();
  if (iterations) grid_.AddRow(Labelled(kStrIterations), Format("%d", total), false, false);
  const int valued = results_->GetIterationsCounted();
  // Some iterations may have no value for this result. When 940 of 1000 counted, this row gives
  // the 940, even if the iterations row is switched off.
  if (valued != total)
    grid_.AddRow(LoadResString(GetResultType() == kResultIrr ? kStrIrrCalculated : kStrTaskExisted),
                 Format("%d", valued), false, false);
  grid_.AddRow("", "", false, false);
}

void CHistogramDlg::AddConvergenceRows() {
  const HistogramRunFacts facts = plan_.RunFacts();
  grid_.AddRow(LoadResString(kStrConvergence), "", true, false);
  // `slot` picks the tolerance and the number of iterations tested: 0 for the finish, 1 for the
  // cost, so it must match the title and the count passed with it. A `convergedAt` of 0 or less
  // means that the measure did not converge.
  const auto measure = [&](unsigned int title, int slot, int convergedAt) {
    grid_.AddRow(LoadResString(title), "", false, false);
    const std::string tolerance = plan_.FormatDecimal(facts.convergenceTolerance[slot]);
    const int tested = facts.convergenceTestIterations[slot];
    if (convergedAt > 0) {
      grid_.AddRow(Format(LoadResString(kStrConvergedIn), convergedAt), "", false, false);
      grid_.AddRow(Format(LoadResString(kStrVariationBelow), tolerance, tested), "", false, false);
    } else {
      grid_.AddRow(LoadResString(kStrNotConverged), "", false, false);
      grid_.AddRow(Format(LoadResString(kStrVariationAbove), tolerance, tested), "", false, false);
    }
  };
  measure(kStrMeanFinish, 0, results_->GetDurationConvergedAt());
  measure(kStrMeanCost, 1, results_->GetCostConvergedAt());
  grid_.AddRow("", "", false, false);
}

void CHistogramDlg::AddStatisticRows() {
  const CHistogramSettings& window = settings_->Window();
  // AddRow returns the row's index, kept so that the heading can be taken off again at the end.
  const int heading = grid_.AddRow(LoadResString(kStrStatistics), "", true, false);
  for (const StatisticRow& row : kStatisticRows) {
    if (!window.GetBool(row.key)) continue;
    std::string value;
    results_->GetStatisticText(value, row.statistic);
    grid_.AddRow(Labelled(row.label), value, false, false);
  }
  if (window.GetBool(CHistogramSettings::kShowBarWidth)) {
    const ResultBars& bars = results_->GetBars();
    const int type = GetResultType();
    // Time results show the width as a count of whole periods, the others as a formatted amount.
    const std::string value = IsTimeResultType(type)
                                  ? GetHashToken(LoadResString(kStrBarWidthPeriods), static_cast<int>(bars.unitsPerBar))
                                  : results_->FormatValue(bars.width);
    grid_.AddRow(LoadResString(kStrBarWidth), value, false, false);
  }
  // A heading over nothing is dropped again.
  if (grid_.GetRowCount() == heading + 1) grid_.SetRowCount(heading);
}

}  // namespace quel
