// The distribution graph window's commands that need no window on screen:
// the graph data file, the percentile copy, the XML snapshot, the view and
// format commands and the picture with the statistics.
#include <algorithm>
#include <memory>

#include "core/resource_strings.h"
#include "core/text/csv_text.h"
#include "core/text_format.h"
#include "document/print/page_setup.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/plot/plot_snapshot.h"
#include "platform/value_archive.h"
#include "platform/xml/xml_document_wrapper.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/common/risk_stat_format.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

// The word that heads the value column of a task result type.
unsigned int HistogramValueWord(int type) {
  // Start and finish both fall to the default and share the date word.
  switch (type) {
    case kResultDuration: return kStrDurationWord;
    case kResultFloat: return kStrFloatWord;
    case kResultCost: return kStrCostWord;
    case kResultIrr: return kStrIrrWord;
    case kResultNpv: return kStrNpvWord;
    default: return kStrDateWord;
  }
}

}  // namespace

CHistogramSettings& CHistogramDlg::GetSettings() { return settings_->Window(); }

int CHistogramDlg::SelectedPlotTab() const {
  return settings_->Window().GetInt(CHistogramSettings::kSelectedPlotTab);
}

// Fails until results are loaded, and leaves the caller's text untouched on failure.
bool CHistogramDlg::GetSnapshotXml(std::string& xml) {
  if (!loaded_) return false;
  CXmlDocumentWrapper document;
  if (!results_->WriteDistributionXml(document, "") || !document.IsValid()) return false;
  xml = document.GetXml();
  return true;
}

// Writes the header for the selected resource or task, then one row for each bar with its start,
// its hits and the running total of hits.
std::string CHistogramDlg::GraphDataCsv() const {
  const CHistogramSettings& window = settings_->Window();
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  const int type = GetResultType();
  std::string text;
  if (type == kResultResources) {
    const std::string id = window.GetValue(CHistogramSettings::kSelectedResource);
    std::string name;
    // Scans all resources by ID; the name stays empty when none matches.
    for (int r = 0; r < records.GetResourceCount(); ++r)
      if (records.GetResource(r)->ID == id) name = records.GetResource(r)->Description;
    text = Format("%s,%s\n", id, name) + LoadResString(kStrUnitsUsed);
  } else {
    const std::string tab = HistogramTabName(SelectedPlotTab());
    const std::string id = window.GetValue(CHistogramSettings::kSelectedTask);
    // An empty ID stands for the entire plan. An ID that the records do not find gets the same
    // plan header.
    const CTask* task = id.empty() ? nullptr : records.FindTaskById(id);
    text = task == nullptr
               ? Format("%s,%s,%s\n", tab, LoadResString(kStrEntirePlan), plan_.ResultsPlan().GetPlanTitle())
               : Format("%s,%s,%s\n", tab, task->ID, task->Description);
    text += LoadResString(HistogramValueWord(type));
  }
  text += LoadResString(kStrGraphDataHeaderTail);

  IDistributionGraphPlan& plan = plan_;
  const int decimals = plan_.ResultsPlan().GetCurrencyDecimals();
  // Turns a bar's start into text in the unit of the result type, matching the word in the header.
  const auto startText = [&](double value) -> std::string {
    switch (type) {
      case kResultDuration:
      case kResultFloat:
        // Durations and floats are counted in the results' time units and written in days: 1,200
        // units at 480 a day become 2.5 days.
        return plan.FormatNumber(value / results_->DurationUnitsPerDay(), PlanNumberFormat::kStylePlain, 2);
      case kResultStart:
      case kResultFinish:
        // Dates are whole numbers of plan time, so any fraction of the bar start is dropped.
        return plan.ResultsPlan().FormatDate(static_cast<int>(value), false);
      case kResultIrr:
        // The bins hold percentages already (12.5 is 12.5 %).
        return plan.FormatNumber(value, PlanNumberFormat::kStylePercent, 2);
      default:
        return plan.FormatNumber(value, PlanNumberFormat::kStylePlain, decimals);
    }
  };
  const ResultBars& bars = results_->GetBars();
  int cumulative = 0;
  // Stops at the shorter of the two vectors, so a start without hits is not read.
  for (std::size_t i = 0; i < bars.starts.size() && i < bars.hits.size(); ++i) {
    cumulative += bars.hits[i];
    // The start is quoted because a comma in its text would split the column. Hits of 3, 5 and 2
    // give running totals of 3, 8 and 10.
    text += Format("%s,%d,%d\n", CsvQuote(startText(bars.starts[i])), bars.hits[i], cumulative);
  }
  return text;
}

// Sets the error text only on failure, and then to a fixed message; the detail from the file
// writer is dropped.
bool CHistogramDlg::ExportGraphData(const std::filesystem::path& file, std::string& error) const {
  std::string ignored;
  if (WriteFileAtomically(file, GraphDataCsv(), ignored)) return true;
  error = LoadResString(kStrGraphDataExportFailed);
  return false;
}

// Lists percentiles as tab-separated lines, with the same step and direction as the labels of the
// cumulative axis.
std::string CHistogramDlg::PercentilesText() const {
  // A step below 1 (a hand-edited document) would never reach 100 %.
  const int step = std::max(1, settings_->GetTabInt(CHistogramTabSettings::kVARIncrement));
  const bool fromTop = Reversed();
  std::string text;
  // 100% appears only when the step divides 100: a step of 30 ends at 90%.
  for (int p = 0; p <= 100; p += step) {
    const double value = results_->GetPercentileValue(p / 100.0, false, fromTop);
    text += Format("%d%%\t%s\r\n", p, results_->FormatValue(value));
  }
  return text;
}

// Shows a result tab as if the user had picked it: the host's controls are moved when there is a
// host, and the change handlers are called in either case. Numbers outside the known tabs are
// ignored.
void CHistogramDlg::OnViewTab(int tab) {
  if (tab < 0 || tab > kHistogramResourcesTab) return;
  // Resources are reached through the tree's own tab, so no plot tab is activated for them.
  if (tab == kHistogramResourcesTab) {
    if (host_ != nullptr) host_->ActivateTreeTab(kHistogramTreeTabResources);
    OnTreeTabChanged(kHistogramTreeTabResources);
    return;
  }
  // The tree must be back on tasks before the plot tab changes, so that the requested tab is the
  // last selection made. When tasks are already shown this step is skipped.
  if (settings_->Window().GetInt(CHistogramSettings::kSelectedTreeTab) != kHistogramTreeTabTasks ||
      GetResultType() == kResultResources) {
    if (host_ != nullptr) host_->ActivateTreeTab(kHistogramTreeTabTasks);
    OnTreeTabChanged(kHistogramTreeTabTasks);
  }
  if (host_ != nullptr) host_->ActivatePlotTab(tab);
  OnPlotTabChanged(tab);
}

// Writes the selection straight into the settings and refreshes once, without moving the host's
// controls. The result is that of the refresh.
bool CHistogramDlg::ShowItem(int resultType, std::string_view itemId) {
  CHistogramSettings& window = settings_->Window();
  const int tab = HistogramTabOfResultType(resultType);
  if (resultType == kResultResources) {
    window.SetInt(CHistogramSettings::kSelectedTreeTab, kHistogramTreeTabResources, false);
    settings_->SetSelectedResource(itemId);
  } else {
    window.SetInt(CHistogramSettings::kSelectedTreeTab, kHistogramTreeTabTasks, false);
    const bool cashFlow = resultType == kResultIrr || resultType == kResultNpv;
    // IRR and NPV are shown for the entire plan, so the given item is replaced by an empty task
    // ID.
    settings_->SetSelectedTask(cashFlow ? std::string_view() : itemId);
    // A result type without a tab gives a negative number, and the tab selected before is kept.
    if (tab >= 0) window.SetInt(CHistogramSettings::kSelectedTaskPlotTab, tab, false);
  }
  settings_->SetResultType(resultType);
  return RefreshGraph();
}

bool CHistogramDlg::ShowsTotals() const { return plan_.ShowsTotals(); }

// The flag belongs to the plan and must be set before the refresh, which reads the results with
// it.
void CHistogramDlg::OnViewTotals(bool totals) {
  plan_.SetShowsTotals(totals);
  // Every item is read again with or without its actual part.
  loaded_ = false;
  // The remembered items were read under the old flag, so they are forgotten along with the loaded
  // state.
  shownItems_.clear();
  RefreshGraph();
}

// Brings the pane shares in line with the show flags chosen in the layout settings. This is the
// reverse of OnLButtonUp, which derives the flags from the shares with the same limits of 0.99 and
// 0.01.
void CHistogramDlg::OnFormatLayoutDone() {
  const CHistogramSettings& window = settings_->Window();
  // A hidden tree gives the plot the full width. A tree switched on again at a share of 1.0 would
  // have no room, so the plot goes back to 0.8; a share such as 0.6 is kept.
  if (!window.GetBool(CHistogramSettings::kShowTree))
    settings_->SetPlotProportion(1.0);
  else if (settings_->PlotProportion() > 0.99)
    settings_->SetPlotProportion(0.8);
  // The grid works the other way round: 0.0 is hidden, and a shown grid with less than 0.01 gets
  // 0.3.
  if (!window.GetBool(CHistogramSettings::kShowStats))
    settings_->SetGridProportion(0.0);
  else if (settings_->GridProportion() < 0.01)
    settings_->SetGridProportion(0.3);
  RefreshGraph();
}

void CHistogramDlg::OnFormatGraphDone() { RefreshGraph(); }

CRiskStatFormatState CHistogramDlg::StatisticsFormat() const {
  return StatisticsFormatOf(settings_->Window());
}

// All four values are stored before the single refresh, so the graph is not redrawn with half of
// the new format.
void CHistogramDlg::SetStatisticsFormat(const CRiskStatFormatState& format) {
  CHistogramSettings& window = settings_->Window();
  window.SetBool(CHistogramSettings::kAutoPlotFont, format.autoPlotFont, false);
  window.SetFont(CHistogramSettings::kPlotFont, format.plotFont, false);
  window.SetBool(CHistogramSettings::kAutoGridFont, format.autoGridFont, false);
  window.SetFont(CHistogramSettings::kGridFont, format.gridFont, false);
  RefreshGraph();
}

// Resets the settings first, then moves the host's controls to match them, and refreshes last.
void CHistogramDlg::OnResetFormatting() {
  settings_->ResetFormatting();
  // Read after the reset, so the host activates the tab that the settings hold now.
  const int tab = SelectedPlotTab();
  if (host_ != nullptr) {
    host_->ActivateTreeTab(kHistogramTreeTabTasks);
    host_->ShowPlotTabs(true);
    host_->ActivatePlotTab(tab);
    host_->SelectTaskInPicker("");
  }
  RefreshGraph();
}

void CHistogramDlg::PaintGraph(ChartCanvas& canvas, const CanvasRect& area) {
  PaintPlotSnapshot(canvas, plot_, area, true);
}

// Composes the picture from the graph and, if wanted, the statistics grid; a null grid means graph
// only. The graph is drawn by PaintGraph in the area the composer passes to it.
void CHistogramDlg::RenderGraphAndStatistics(ChartCanvas& canvas, const CanvasRect& body, bool withStatistics) {
  ComposeGraphPicture(canvas, body, withStatistics ? &grid_ : nullptr,
                      [this](ChartCanvas& c, const CanvasRect& area) { PaintGraph(c, area); });
}

// Prefers the plan's page setup, so changes made through the reference reach the plan. Otherwise
// the window makes one of its own on first use and returns that same object on later calls.
CPageSetup& CHistogramDlg::PageSetup() {
  if (CPageSetup* plans = plan_.GraphPageSetup()) return *plans;
  if (ownPageSetup_ == nullptr) {
    ownPageSetup_ = std::make_unique<CPageSetup>();
    // The kind marks the new setup as the distribution graph's, the same kind under which a plan
    // document looks up its own.
    ownPageSetup_->pageSetupKind = kPageSetupDistributionGraph;
  }
  return *ownPageSetup_;
}

}  // namespace quel
