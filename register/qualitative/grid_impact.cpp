/*
 * Shows one risk's probability and impact levels as a two-column grid and writes picked levels
 * back into the risk. Row 0 is the probability and row r the impact type r - 1 of the scheme;
 * Build, ShowRisk and ValidateEdit all rely on that offset. Build sizes the rows, then ShowRisk
 * fills in text, colour and lock, and those locks decide where OnFocusCellChanged offers a list.
 * m_bPost selects assessment 1 instead of 0 for both reading and writing.
 */
#include "register/qualitative/grid_impact.h"

#include "register/qualitative/risk_grid_cells.h"
#include "register/qualitative_risk.h"
#include "register/risk_pid.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

CGridImpact::CGridImpact(CRiskRegisterDlg& owner, bool post) : register_(owner), m_bPost(post) {
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
}

// Has to run again when the scheme's impact types change: ShowRisk walks the rows laid out here
// and indexes impactTypes without a bounds check. Three impact types give four rows, the last
// showing impactTypes[2].
void CGridImpact::Build() {
  const CRiskPID& scheme = register_.m_PID;
  const int rows = 1 + static_cast<int>(scheme.impactTypes.size());
  cells_.SetSize(rows, 2);
  cells_.SetColumnWidth(0, 120);
  cells_.SetColumnWidth(1, 90);
  const ColourRef fixed = m_bPost ? register_.m_Options.rgbTarget : register_.m_Options.rgbCurrent;
  for (int row = 0; row < rows; ++row) {
    const std::string& name = row == 0 ? scheme.probability.name : scheme.impactTypes[static_cast<std::size_t>(row - 1)].name;
    cells_.SetItemText(row, 0, name);
    cells_.SetReadOnly(row, 0, true);
    if (GridCell* cell = cells_.Cell(row, 0)) cell->background = fixed;
  }
  ShowRisk(m_pRisk);
}

void CGridImpact::ShowRisk(CQualitativeRisk* risk) {
  m_pRisk = risk;
  const CRiskPID& scheme = register_.m_PID;
  for (int row = 0; row < cells_.RowCount(); ++row) {
    if (risk == nullptr) {
      cells_.SetItemText(row, 1, "");
      SetCellReadOnly(cells_, row, 1, true, kWhiteCell);
      if (GridCell* cell = cells_.Cell(row, 1)) cell->background = kWhiteCell;
      continue;
    }
    const bool deleted = risk->Status == kRiskDeleted;
    // A quantified risk locks its probability on both sides. The post side is also locked while
    // actions drive the response or the risk is accepted.
    const bool preLock = deleted || risk->Quantified;
    const bool postLock = preLock || risk->ResponseHasActions || risk->Response == kResponseAccept;
    const RiskAssessment& assessment = risk->Assessment(m_bPost ? 1 : 0);
    if (row == 0) {
      const int level = CheckedRiskLevel(assessment.ProbabilityLevel);
      cells_.SetItemText(row, 1, scheme.probabilityLevels.shortNames[level]);
      SetCellReadOnly(cells_, row, 1, m_bPost ? postLock : preLock, scheme.probabilityLevels.colours[level]);
      continue;
    }
    const CRiskScore& type = scheme.impactTypes[static_cast<std::size_t>(row - 1)];
    const int level = CheckedRiskLevel(assessment.GetImpactLevel(type.name));
    // Before mitigation a quantified risk locks only its cost and schedule impacts, so other
    // impact types stay editable. After mitigation postLock already includes Quantified, so every
    // impact row is locked.
    const bool quantity = risk->Quantified && (type.type == RiskScoreType::Cost || type.type == RiskScoreType::Schedule);
    cells_.SetItemText(row, 1, scheme.impactLevels.shortNames[level]);
    SetCellReadOnly(cells_, row, 1, deleted || quantity || (m_bPost && postLock), scheme.impactLevels.colours[level]);
  }
}

bool CGridImpact::ValidateEdit(int row, int /*column*/, const std::string& typed) {
  if (m_pRisk == nullptr) return false;
  const std::string text = typed;
  const CRiskPID& scheme = register_.m_PID;
  RiskAssessment& assessment = m_pRisk->Assessment(m_bPost ? 1 : 0);
  if (row == 0) {
    assessment.ProbabilityLevel = scheme.FindProbabilityLevelFromText(text);
  } else if (row - 1 < static_cast<int>(scheme.impactTypes.size())) {
    assessment.ImpactLevels[scheme.impactTypes[static_cast<std::size_t>(row - 1)].name] = scheme.FindImpactLevelByName(text);
  }
  // Runs after the store, so a hook that reads the risk finds the new level.
  if (changed_) changed_();
  return true;
}

void CGridImpact::OnFocusCellChanged(int row, int column) {
  cells_.SetFocusCell({row, column});
  if (column != 1 || !cells_.IsCellEditable(row, column)) return;
  const CRiskLevel& levels = row == 0 ? register_.m_PID.probabilityLevels : register_.m_PID.impactLevels;
  std::vector<std::string> names;
  // Starts at 1, so level 0 is never offered as a choice.
  for (int level = 1; level <= levels.GetCount(); ++level) names.push_back(levels.shortNames[level]);
  cells_.SetCellClass(row, column, GridCellClassName(GridCellType::combo));
  cells_.SetChoices(row, column, std::move(names));
}

}  // namespace quel
