#pragma once
// The "Level Definitions" dialog apart from its window: the short name,
// full name and colour of every level of one scale, highest level first and
// the zero band last, edited on a copy that the caller takes back on OK.
#include "platform/grid/grid_cell_model.h"
#include "register/risk_level.h"

namespace quel {

class CRiskScoreLevels {
 public:
  CRiskScoreLevels();
  CRiskScoreLevels(const CRiskScoreLevels&) = delete;
  CRiskScoreLevels& operator=(const CRiskScoreLevels&) = delete;

  // Takes a copy of the levels and fills the grid.
  void SetLevels(const CRiskLevel& levels);
  void FillGrid();
  GridCellModel& Grid() { return grid_; }

  CRiskLevel m_Levels;

 private:
  bool OnEdit(int row, int column, const std::string& text);

  bool filled_ = false;
  GridCellModel grid_;
};

}  // namespace quel
