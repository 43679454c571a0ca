// What the Quantitative page keeps in the plan's texts: its grids' column
// widths in the window state text, and, read only, the risk plans, impacts
// and probabilities of the older register form.
#include <algorithm>
#include <string>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/impact_grids.h"
#include "register/quantitative/risk_grids.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// The tab is among the trimmed characters, which removes the one WidthsText puts before the first
// width.
constexpr std::string_view kPlanTextTrim = "\t\n ";
// The only state version whose widths the page takes.
constexpr std::string_view kWidthsVersion = "1.0";

std::string ReadValue(CBrenmoDoc& document, std::string_view name, std::string_view section, int key) {
  return Trim(document.GetPlanDataValue(name, section, std::to_string(key), ""), kPlanTextTrim);
}

// Widths of 50 and 30 become a tab, 50, a tab and 30. The position in the text is the column
// number, so widths saved before a change of columns would land on the wrong ones.
std::string WidthsText(const GridCellModel& cells) {
  std::string text;
  for (int column = 0; column < cells.ColumnCount(); ++column) text += '\t' + std::to_string(cells.GetColumnWidth(column));
  return text;
}

void ApplyWidths(GridCellModel& cells, const std::string& value) {
  int column = 0;
  std::size_t start = 0;
  // Stops at the end of the text or of the columns, whichever comes first. Extra widths are
  // ignored, and columns without one keep theirs.
  while (start <= value.size() && column < cells.ColumnCount()) {
    // With no further tab the search result is cut to the text's length, so the last width runs to
    // the end. For "50", a tab and "30", the tabs found are at 2 and then 5, after which start is
    // 6 and the loop ends.
    const std::size_t tab = std::min(value.find('\t', start), value.size());
    // A negative width is raised to 0.
    cells.SetColumnWidth(column++, std::max(0, ParseRegisterInt(std::string_view(value).substr(start, tab - start))));
    start = tab + 1;
  }
}

// Each line of the older per-plan sections "S1<kind>" and "S2<kind>" up to
// the first empty key, with the assessment it belongs to.
template <typename Each>
void ForEachOlderPlanLine(CBrenmoDoc& document, std::string_view kind, Each each) {
  // Sections count plans from 1 and assessments from 0, so a line in "S2Impacts" goes to
  // assessment 1. Keys must run without gaps: a value that is blank after trimming ends the
  // section, even if later keys hold something.
  for (int plan = 1; plan <= 2; ++plan) {
    const std::string section = "S" + std::to_string(plan) + std::string(kind);
    for (int key = 1;; ++key) {
      const std::string line = ReadValue(document, kRegisterOlderData, section, key);
      if (line.empty()) break;
      each(plan - 1, line);
    }
  }
}

}  // namespace

// Needs the dialog's document and all four grids to exist, as they are dereferenced directly.
void CRiskRegisterQnt::SaveColumnWidths() {
  CBrenmoDoc& document = *dlg_.m_pDoc;
  const auto write = [&](std::string_view key, const GridCellModel& cells) {
    document.SetPlanDataValue(kRegisterExtraData, kQuantColumnWidthsSection, key, WidthsText(cells));
  };
  write(kQuantRisksWidthsKey, m_gridRisks->Cells());
  write(kQuantTaskRisksWidthsKey, m_gridTaskRisks->Cells());
  write(kQuantImpactsWidthsKey, m_gridRiskImpacts->Cells());
  write(kQuantTaskImpactsWidthsKey, m_gridTaskImpacts->Cells());
}

void CRiskRegisterQnt::LoadColumnWidths() {
  CBrenmoDoc& document = *dlg_.m_pDoc;
  // A document with another version, or with none, leaves the widths as they are.
  if (Trim(document.GetPlanDataValue(kRegisterExtraData, "DETAILS", "version", ""), kPlanTextTrim) != kWidthsVersion)
    return;
  const auto read = [&](std::string_view key, GridCellModel& cells) {
    const std::string value = Trim(document.GetPlanDataValue(kRegisterExtraData, kQuantColumnWidthsSection, key, ""),
                                   kPlanTextTrim);
    // A grid without a stored text keeps its widths, where an empty one passed on would still be
    // read as a first width.
    if (!value.empty()) ApplyWidths(cells, value);
  };
  read(kQuantRisksWidthsKey, m_gridRisks->Cells());
  read(kQuantImpactsWidthsKey, m_gridRiskImpacts->Cells());
  read(kQuantTaskRisksWidthsKey, m_gridTaskRisks->Cells());
  read(kQuantTaskImpactsWidthsKey, m_gridTaskImpacts->Cells());
  NotifyGridsChanged();
}

void CRiskRegisterQnt::LoadLegacyRiskPlans() {
  CBrenmoDoc& document = *dlg_.m_pDoc;
  ClearPlans();
  for (int key = 1;; ++key) {
    std::string name = ReadValue(document, kRegisterOlderData, "QuantData", key);
    if (name.empty()) break;
    // The page takes two plans. A third name brings the message and ends the reading, and the two
    // already added stay.
    if (m_nRiskPlans >= 2) {
      ShowDocumentMessage(document.Context(), LoadResString(kStrTooManyRiskPlans), PromptButtons::Ok,
                          PromptIcon::Information);
      break;
    }
    // Only these two exact names are replaced by the program's own; other names are kept as
    // written.
    if (name == "Current Risk Plan") name = LoadResString(kStrPreMitigatedPlan);
    if (name == "Target Risk Plan") name = LoadResString(kStrPostMitigatedPlan);
    AddRiskPlan(name);
  }
  // The second test reads the count again, so a document with no plans can pass through both lines
  // and end up with a pair. A single plan, whatever its name, is followed by the post-mitigated
  // one.
  if (m_nRiskPlans == 0) AddRiskPlan(LoadResString(kStrPreMitigatedPlan));
  if (m_nRiskPlans == 1) AddRiskPlan(LoadResString(kStrPostMitigatedPlan));
  ShowPlans();
}

void CRiskRegisterQnt::LoadLegacyImpacts() {
  CBrenmoDoc& document = *dlg_.m_pDoc;
  ForEachOlderPlanLine(document, "Impacts", [&](int assessment, const std::string& line) {
    CRiskImpact impact(line, document);
    // An impact of a risk the register lacks is dropped.
    CQualitativeRisk* risk = dlg_.FindRisk(impact.RiskID);
    if (risk == nullptr) return;
    // The flag is read before SetOwner and written back to the stored impact, so the value from
    // the line holds whatever those steps do to it.
    const bool automatic = impact.NotQuantified;
    impact.SetOwner(risk);
    std::vector<CRiskImpact>& impacts = risk->Assessment(assessment).TaskImpacts;
    impacts.push_back(impact);
    impacts.back().NotQuantified = automatic;
    // One impact with given quantities is enough to mark the risk as quantified, and an automatic
    // one never takes the mark away.
    if (!automatic) risk->Quantified = true;
  });
}

void CRiskRegisterQnt::LoadLegacyMitigations() {
  CBrenmoDoc& document = *dlg_.m_pDoc;
  ForEachOlderPlanLine(document, "Mitigations", [&](int assessment, const std::string& line) {
    // The first field of the line is the risk's ID and the second its probability. Lines for a
    // risk the register does not have are skipped.
    CQualitativeRisk* risk = dlg_.FindRisk(GetToken(line, 0, U'\t'));
    if (risk == nullptr) return;
    // A line without a value gives no probability: the risk keeps "not
    // given" and is not taken for quantified.
    const std::string value = Trim(GetToken(line, 1, U'\t'), kPlanTextTrim);
    if (value.empty()) return;
    // The figure is a percentage held within 0 to 100, so 120 is stored as 100. A written 0 is
    // stored as a probability, unlike a missing value.
    risk->Assessment(assessment).ProbabilityPercent = std::clamp(document.ParseNumber(value, true), 0.0, 100.0);
  });
}

}  // namespace quel
