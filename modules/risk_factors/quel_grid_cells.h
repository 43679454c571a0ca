#pragma once
// The editor's grid (the grid control's engine) as the risk factor store
// reads it. Header only: only the code that holds such a grid compiles it.
#include "companions/quelgrid/quel_grid.h"
#include "modules/risk_factors/grid_looks.h"
#include "modules/risk_factors/grid_store.h"

namespace quel::riskfactors {

class QuelGridCells final : public RiskFactorGridCells {
 public:
  explicit QuelGridCells(QuelGrid& grid) : grid_(grid) {}
  std::int32_t Rows() const override { return grid_.Rows(); }
  std::int32_t Cols() const override { return grid_.Cols(); }
  std::string Text(std::int32_t row, std::int32_t col) const override {
    return grid_.Text(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
  }
  void OpenCellForEditing(std::int32_t row, std::int32_t col) override {
    const auto r = static_cast<std::int16_t>(row);
    const auto c = static_cast<std::int16_t>(col);
    grid_.CurrentPos(r, c);
    grid_.SetCellMode(r, c, kGridTextBoxMode);
    grid_.EnterEdit();
    grid_.DeselectAll();
    grid_.SetRowSelected(r, true);
  }

 private:
  QuelGrid& grid_;
};

}  // namespace quel::riskfactors
