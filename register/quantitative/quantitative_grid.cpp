#include "register/quantitative/quantitative_grid.h"

#include "core/resource_strings.h"
#include "register/quantitative/risk_grids.h"

namespace quel {

QuantGrid::QuantGrid(CRiskRegisterQnt& page) : page_(page) {
  cells_.SetColumnWidthHook([this](int column, int width) {
    if (column < 0) return;
    if (column >= static_cast<int>(keptWidths_.size())) keptWidths_.resize(static_cast<std::size_t>(column) + 1, -1);
    keptWidths_[static_cast<std::size_t>(column)] = width;
  });
}

int QuantGrid::KeptWidth(int column, int builtIn) const {
  const bool kept = column >= 0 && column < static_cast<int>(keptWidths_.size()) &&
                    keptWidths_[static_cast<std::size_t>(column)] >= 0;
  return kept ? keptWidths_[static_cast<std::size_t>(column)] : builtIn;
}

void QuantGrid::SetHeading(int row, int column, unsigned int stringId) {
  cells_.SetItemText(row, column, stringId == 0 ? std::string() : LoadResString(stringId));
  cells_.SetReadOnly(row, column, true);
}

void QuantGrid::ColourHeadings(int columns, ColourRef colour) {
  if (GridCell* cell = cells_.Cell(0, 0)) cell->background = colour;
  for (int column = 0; column < columns; ++column)
    if (GridCell* cell = cells_.Cell(1, column)) cell->background = colour;
}

CQualitativeRisk* QuantRiskGrid::GetRowRisk(int row) const {
  return row >= kQuantHeadingRows && row < static_cast<int>(rowRisks_.size()) ? rowRisks_[static_cast<std::size_t>(row)]
                                                                               : nullptr;
}

int QuantRiskGrid::FindRiskRow(const CQualitativeRisk* risk) const {
  if (risk == nullptr) return -1;
  for (int row = kQuantHeadingRows; row < static_cast<int>(rowRisks_.size()); ++row)
    if (rowRisks_[static_cast<std::size_t>(row)] == risk) return row;
  return -1;
}

}  // namespace quel
