// The analyzer's commands on its distributions: importing a plan's result,
// the display fields the properties dialog edits, and the texts copied to
// the clipboard.
#include <algorithm>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "outputs/distribution_analyzer/analyzer_import.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/string_ids.h"
#include "platform/widgets/progress_window.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"

namespace quel {

bool CDistrAnalyzerDlg::ImportDistribution(IRiskResultsPlan& plan, int type, std::string_view taskId) {
  CRiskFile results(&plan);
  bool selected = false;
  if (type == kResultIrr)
    selected = results.LoadNpvDistribution(true);
  else if (type == kResultNpv)
    selected = results.LoadNpvDistribution(false);
  else if (type >= kResultDuration && type <= kResultCost)
    selected = results.LoadTaskDistribution(type, taskId);
  if (!selected) return false;
  results.BuildBars(-1);
  return results.SaveAnalyzerData(data_, {});
}

void CDistrAnalyzerDlg::ReloadAfterImport() {
  LoadDistributionList();
  RebuildChart();
}

namespace {

bool IsCashFlowType(int type) { return type == kResultIrr || type == kResultNpv; }

}  // namespace

int AnalyzerImportCount(const AnalyzerImportChoice& choice) {
  int perPlan = 0;
  for (int type : choice.types) perPlan += IsCashFlowType(type) ? 1 : static_cast<int>(choice.taskIds.size());
  return perPlan * static_cast<int>(choice.plans.size());
}

int CDistrAnalyzerDlg::ImportData(const AnalyzerImportChoice& choice, IProgressWindow* progress) {
  StoreDisplayStateInData();
  if (progress != nullptr) {
    progress->SetTitle(LoadResString(kStrAnalyzerImportingTitle));
    progress->SetRange(0, AnalyzerImportCount(choice));
  }
  const std::string step = LoadResString(kStrAnalyzerImporting);
  int made = 0;
  int added = 0;
  const auto importOne = [&](IRiskResultsPlan& plan, int type, std::string_view taskId) {
    if (progress != nullptr) {
      progress->SetProgress(made, step, {});
      progress->PumpProgressMessages();
    }
    if (ImportDistribution(plan, type, taskId)) ++added;
    ++made;
  };
  for (IRiskResultsPlan* plan : choice.plans) {
    for (int type : choice.types) {
      // A plan's IRR and NPV are the same whichever task is chosen.
      if (IsCashFlowType(type)) {
        importOne(*plan, type, {});
        continue;
      }
      for (const std::string& taskId : choice.taskIds) importOne(*plan, type, taskId);
    }
  }
  ReloadAfterImport();
  if (progress != nullptr) progress->Close();
  return added;
}

void CDistrAnalyzerDlg::SetDisplayFields(std::size_t entry, const std::string& name, ColourRef colour, int lineStyle) {
  if (entry >= entries_.size()) return;
  entries_[entry].name = name;
  entries_[entry].colour = colour;
  entries_[entry].lineStyle = std::clamp(lineStyle, 0, 4);
}

std::string CDistrAnalyzerDlg::PercentilesText() const {
  std::string text;
  for (const DistributionEntry& entry : entries_) text += "\t" + entry.name + " - " + entry.type;
  for (int q = 0; q <= 100; q += 5) {
    const double p = q / 100.0;
    text += "\r\n" + FormatFixed(p, 2);
    for (const DistributionEntry& entry : entries_) {
      if (entry.kind < 0) continue;
      const double value = GetPercentileValue(entry, p);
      text += "\t" + (entry.kind == kAnalyzerKindDate ? FormatKindValue(value, entry.kind, false) : FormatFixed(value, 2));
    }
  }
  return text;
}

std::string CDistrAnalyzerDlg::TableDataText() const {
  std::string text;
  const auto line = [&text](const std::vector<std::string>& cells) {
    if (!text.empty()) text += "\r\n";
    // Every cell but the Show switch.
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c == 1) continue;
      if (c > 0) text += "\t";
      text += cells[c];
    }
  };
  if (grid_.headers.empty()) return text;
  line(grid_.headers);
  for (std::size_t r = 0; r + 1 < grid_.rows.size(); ++r) line(grid_.rows[r].cells);
  return text;
}

}  // namespace quel
