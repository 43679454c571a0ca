/*
 * Holds the behaviour common to the page's grids: headings, remembered column widths, and the link
 * between a cell row and its risk. The cell model reports width changes, edits and ticks through
 * hooks, which pass them on to the grid object. Risk rows are written through FillRiskRow, which
 * records the risk before the derived class fills the cells, so later lookups by row or by risk
 * agree with what is shown.
 */
#include "register/quantitative/quantitative_grid.h"

#include "core/resource_strings.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/risk_grids.h"
#include "register/window/register_options.h"

namespace quel {

QuantGrid::QuantGrid(CRiskRegisterQnt& page) : page_(page) {
  // The hook holds this object's address, so the grid must stay where it was built. A first width
  // for column 3 grows the list to four entries, with -1 in columns 0 to 2 for "none kept".
  cells_.SetColumnWidthHook([this](int column, int width) {
    if (column < 0) return;
    if (column >= static_cast<int>(keptWidths_.size())) keptWidths_.resize(static_cast<std::size_t>(column) + 1, -1);
    keptWidths_[static_cast<std::size_t>(column)] = width;
  });
}

int QuantGrid::KeptWidth(int column, int builtIn) const {
  // A kept width of 0 counts as a real width; only a negative entry falls back to the built-in
  // one.
  const bool kept = column >= 0 && column < static_cast<int>(keptWidths_.size()) &&
                    keptWidths_[static_cast<std::size_t>(column)] >= 0;
  return kept ? keptWidths_[static_cast<std::size_t>(column)] : builtIn;
}

void QuantGrid::SetHeading(int row, int column, unsigned int stringId) {
  cells_.SetItemText(row, column, stringId == 0 ? std::string() : LoadResString(stringId));
  cells_.SetReadOnly(row, column, true);
}

void QuantGrid::ColourHeadings(int columns, ColourRef colour) {
  // The first row is coloured at its first cell alone, the second row across all the given
  // columns.
  if (GridCell* cell = cells_.Cell(0, 0)) cell->background = colour;
  for (int column = 0; column < columns; ++column)
    if (GridCell* cell = cells_.Cell(1, column)) cell->background = colour;
}

void SetRiskTypeCell(GridCellModel& cells, int row, int column, const CQualitativeRisk& risk, const RR2Options& options) {
  cells.SetItemText(row, column, risk.GetTypeLetter());
  if (GridCell* type = cells.Cell(row, column))
    type->background = risk.Type == kRiskOpportunity ? options.rgbOpportunity : options.rgbThreat;
}

// Takes four columns from the first: ID, type, title and the quantified box. From column 1 that is
// 1 to 4.
void QuantRiskGrid::FillRiskCells(int row, int first, const CQualitativeRisk& risk) {
  cells_.SetItemText(row, first, risk.ID);
  SetRiskTypeCell(cells_, row, first + 1, risk, page_.Options());
  cells_.SetItemText(row, first + 2, risk.Title);
  cells_.SetCellClass(row, first + 3, GridCellClassName(GridCellType::checkBox));
  cells_.SetCheck(row, first + 3, risk.Quantified);
  if (GridCell* cell = cells_.Cell(row, first + 3)) cell->format = kCellFormatCentre;
}

QuantRiskGrid::QuantRiskGrid(CRiskRegisterQnt& page) : QuantGrid(page) {
  cells_.SetFixedRowCount(kQuantHeadingRows);
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) { return OnValidate(row, column, text); });
  cells_.SetCheckChangedHook([this](int row, int column, bool checked) { OnCheckChanged(row, column, checked); });
  cells_.SetBeginEditHook([this](int row, int column) { OnBeginEdit(row, column); });
}

// Heading rows and rows past the end are ignored, so callers must size rowRisks_ beforehand.
void QuantRiskGrid::FillRiskRow(int row, CQualitativeRisk* risk) {
  if (row < kQuantHeadingRows || row >= static_cast<int>(rowRisks_.size())) return;
  rowRisks_[static_cast<std::size_t>(row)] = risk;
  if (risk != nullptr) FillCells(row, *risk);
}

CQualitativeRisk* QuantRiskGrid::GetRowRisk(int row) const {
  return row >= kQuantHeadingRows && row < static_cast<int>(rowRisks_.size()) ? rowRisks_[static_cast<std::size_t>(row)]
                                                                               : nullptr;
}

// Null is turned away first, as it would otherwise match a row that has no risk yet.
int QuantRiskGrid::FindRiskRow(const CQualitativeRisk* risk) const {
  if (risk == nullptr) return -1;
  for (int row = kQuantHeadingRows; row < static_cast<int>(rowRisks_.size()); ++row)
    if (rowRisks_[static_cast<std::size_t>(row)] == risk) return row;
  return -1;
}

}  // namespace quel
