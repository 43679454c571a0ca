#pragma once
// What the Quantitative page's four grids share: the cell model, the rows
// the user selected (the Qt grid reports them) and whether it takes input.
#include <vector>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CQualitativeRisk;
class CRiskRegisterQnt;
struct RR2Options;

// A risk's type letter on the threat or opportunity colour.
void SetRiskTypeCell(GridCellModel& cells, int row, int column, const CQualitativeRisk& risk, const RR2Options& options);

// Two heading rows above the rows of risks or impacts.
inline constexpr int kQuantHeadingRows = 2;

class QuantGrid {
 public:
  QuantGrid(const QuantGrid&) = delete;
  QuantGrid& operator=(const QuantGrid&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  const std::vector<int>& SelectedRows() const { return selected_; }
  void SetSelectedRows(std::vector<int> rows) { selected_ = std::move(rows); }
  void SelectRow(int row) { selected_.assign(1, row); }
  void ClearSelection() { selected_.clear(); }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  int FocusRow() const { return cells_.FocusCell().row; }
  // The width the column keeps when the grid is laid out again (loaded or
  // set by the user); the built-in one until then.
  int KeptWidth(int column, int builtIn) const;

 protected:
  explicit QuantGrid(CRiskRegisterQnt& page);
  ~QuantGrid() = default;
  // Heading cells: read-only, the given background.
  void SetHeading(int row, int column, unsigned int stringId);
  void ColourHeadings(int columns, ColourRef colour);

  CRiskRegisterQnt& page_;
  GridCellModel cells_;
  std::vector<int> selected_;
  bool enabled_ = true;
  std::vector<int> keptWidths_;
};

}  // namespace quel
