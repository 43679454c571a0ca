/*
 * Shows a level set in a three-column grid and writes edits straight back into the same set.
 * SetLevels copies the caller's levels and fills the grid; the edit hook then stores names and
 * colours in m_Levels, where the caller finds the result. Edits before the first fill are refused.
 */
#include "register/scoring/risk_score_levels.h"

#include "core/text/colour_text.h"

namespace quel {

CRiskScoreLevels::CRiskScoreLevels() {
  grid_.SetValidateEditHook([this](int row, int column, const std::string& text) { return OnEdit(row, column, text); });
}

void CRiskScoreLevels::SetLevels(const CRiskLevel& levels) {
  m_Levels.CopyLevels(levels);
  FillGrid();
}

void CRiskScoreLevels::FillGrid() {
  filled_ = true;
  const int count = m_Levels.GetCount();
  grid_.SetSize(0, 0);
  grid_.SetSize(count + 2, 3);
  grid_.SetFixedRowCount(1);
  grid_.SetItemText(0, 0, "Short Name");
  grid_.SetItemText(0, 1, "Full Name");
  grid_.SetItemText(0, 2, "Color");
  for (int level = 0; level <= count; ++level) {
    const int row = count - level + 1;
    grid_.SetItemText(row, 0, m_Levels.shortNames[level]);
    grid_.SetItemText(row, 1, m_Levels.fullNames[level]);
    grid_.SetCellClass(row, 2, "CGridCellColour");
    grid_.Cell(row, 2)->background = m_Levels.colours[level];
  }
}

bool CRiskScoreLevels::OnEdit(int row, int column, const std::string& text) {
  if (!filled_) return false;
  // Reverses FillGrid's row order: with 5 levels, row 6 is level 0, while heading row 0 would give
  // 6 and is refused.
  const int level = m_Levels.GetCount() + 1 - row;
  if (level < 0 || level > m_Levels.GetCount()) return false;
  if (column < 2 && text == kDeleteRowText) return false;
  if (column == 0) {
    m_Levels.shortNames[level] = text;
  } else if (column == 1) {
    m_Levels.fullNames[level] = text;
  } else if (column == 2) {
    // The chosen colour is read from the cell's background, and the text is rewritten to match it.
    GridCell* cell = grid_.Cell(row, 2);
    if (cell->background) m_Levels.colours[level] = *cell->background;
    cell->text = ColourToRgbText(m_Levels.colours[level]);
  }
  return true;
}

}  // namespace quel
