/*
 * Keeps a private copy of the scoring scheme and shows its manageability and proximity scales in
 * two grid models. A typed cell reaches OnEdit through the grid's validate hook, is stored in the
 * scheme copy, and the grid is then written again from that copy. The setters follow the same
 * path: change m_PID first, then call FillGrid. The grids therefore hold no state of their own,
 * and the caller's scheme stays as it was until it copies m_PID back.
 */
#include "register/scoring/scoring_adv_dlg.h"

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "register/scoring/scale_cell_texts.h"
#include "register/string_ids.h"

namespace quel {

namespace {

// A cell that the scale's use flag or its kind keeps from editing: its
// white darkened by 60 in each part.
constexpr ColourRef kShadedCell = MakeRgb(0xFF - 60, 0xFF - 60, 0xFF - 60);

// Sets both states outright, so a cell that becomes editable again also gets its white background
// back.
void SetShaded(GridCellModel& grid, int row, int column, bool shaded) {
  grid.SetReadOnly(row, column, shaded);
  grid.Cell(row, column)->background = shaded ? kShadedCell : kWhiteCell;
}

}  // namespace

CRR2ScoringAdvDlg::CRR2ScoringAdvDlg(CBrenmoDoc* document, const CRiskPID& scheme) : m_PID(document) {
  m_PID.CopyFrom(scheme);
  for (const AdvancedScale scale : {AdvancedScale::manageability, AdvancedScale::proximity}) {
    // The hook keeps `this`, so the object must stay at its address while the grids live. OnEdit
    // gets its own copy of the text, which stays valid while the grid is refilled.
    Grid(scale).SetValidateEditHook([this, scale](int row, int column, const std::string& text) {
      return OnEdit(scale, row, column, std::string(text));
    });
    FillGrid(scale);
  }
}

CRiskLevel& CRR2ScoringAdvDlg::Levels(AdvancedScale scale) {
  return scale == AdvancedScale::manageability ? m_PID.manageabilityLevels : m_PID.proximityLevels;
}

const CRiskLevel& CRR2ScoringAdvDlg::Levels(AdvancedScale scale) const {
  return scale == AdvancedScale::manageability ? m_PID.manageabilityLevels : m_PID.proximityLevels;
}

CRiskScore& CRR2ScoringAdvDlg::Score(AdvancedScale scale) {
  return scale == AdvancedScale::manageability ? m_PID.manageability : m_PID.proximity;
}

const CRiskScore& CRR2ScoringAdvDlg::Score(AdvancedScale scale) const {
  return scale == AdvancedScale::manageability ? m_PID.manageability : m_PID.proximity;
}

void CRR2ScoringAdvDlg::FillGrid(AdvancedScale scale) {
  GridCellModel& grid = Grid(scale);
  const CRiskLevel& levels = Levels(scale);
  const CRiskScore& score = Score(scale);
  const bool proximity = scale == AdvancedScale::proximity;
  const int count = levels.GetCount();
  grid.SetSize(0, 0);
  // A scale of n levels needs n + 1 item rows, for levels 0 to n, plus the heading row.
  grid.SetSize(count + 2, 3);
  grid.SetFixedRowCount(1);
  grid.SetItemText(0, 1, LoadResString(kStrFactorHeading));
  grid.SetItemText(0, 2, LoadResString(proximity ? kStrProximityHeading : kStrDescriptionHeading));
  for (int level = 0; level <= count; ++level) {
    // Highest level first: with a count of 4, level 4 lands in row 1 and level 0 in row 5.
    const int row = count - level + 1;
    grid.SetItemText(row, 0, levels.shortNames[level]);
    grid.SetReadOnly(row, 0, true);
    // OnEdit reads the level back from here, so it need not know the row order.
    grid.SetItemData(row, 0, level);
    grid.SetItemText(row, 1, score.GetWeightText(level));
    SetShaded(grid, row, 1, !score.useImpact);
    if (!proximity) {
      grid.SetItemText(row, 2, score.GetThresholdText(level, true));
    } else if (level > 0) {
      grid.SetItemText(row, 2, ">" + score.GetThresholdText(level, true));
    } else {
      // The lowest proximity band has no limit of its own. It shows the limit of level 1 and is
      // locked, as that limit is edited in the level 1 row.
      grid.SetItemText(row, 2, "<=" + score.GetThresholdText(1, true));
      SetShaded(grid, row, 2, true);
    }
  }
}

// Refuses the heading row, rows past the end and the name column; otherwise stores the text and
// answers true.
bool CRR2ScoringAdvDlg::OnEdit(AdvancedScale scale, int row, int column, const std::string& text) {
  GridCellModel& grid = Grid(scale);
  if (row < 1 || row >= grid.RowCount()) return false;
  const int level = static_cast<int>(grid.GetItemData(row, 0));
  CRiskScore& score = Score(scale);
  if (column == 1) {
    score.SetWeightFromText(level, text);
  } else if (column == 2) {
    score.SetThresholdText(level, scale == AdvancedScale::proximity ? WithoutSigns(text, ">") : text);
  } else {
    return false;
  }
  // Shows the value as the scheme formats it, and updates the level 0 text when the proximity
  // limit of level 1 has changed.
  FillGrid(scale);
  return true;
}

void CRR2ScoringAdvDlg::SetItemIndex(AdvancedScale scale, int position) {
  // Drops a position such as the -1 of an empty selection. Position 3 sets four levels, which
  // makes five items.
  if (position < 0 || position >= kRiskMaxLevels) return;
  Levels(scale).SetCount(position + 1);
  FillGrid(scale);
}

void CRR2ScoringAdvDlg::SetUsed(AdvancedScale scale, bool used) {
  Score(scale).useImpact = used;
  FillGrid(scale);
}

void CRR2ScoringAdvDlg::SetLevels(AdvancedScale scale, const CRiskLevel& levels) {
  Levels(scale).CopyLevels(levels);
  FillGrid(scale);
}

}  // namespace quel
