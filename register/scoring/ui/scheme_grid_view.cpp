/*
 * Sets the common look of the scheme grids and the row heights of an impact type grid.
 */
#include "register/scoring/ui/scheme_grid_view.h"

#include <QHeaderView>

#include "platform/ui/widgets/grid_widget.h"
#include "register/risk_pid.h"

namespace quel {

void PrepareSchemeGrid(GridWidget& grid) {
  grid.horizontalHeader()->hide();
  grid.verticalHeader()->hide();
  grid.setWordWrap(true);
}

void ShowImpactTypeRows(GridWidget& grid, const CRiskPID& scheme, int firstColumnWidth) {
  grid.setColumnWidth(0, firstColumnWidth);
  const int height = grid.verticalHeader()->defaultSectionSize();
  // Row 0 is the heading and keeps its height. A row without a type behind it gets the normal
  // height, as the index check comes before the list is read.
  for (int row = 1; row < grid.ItemModel().rowCount(); ++row) {
    const auto type = static_cast<std::size_t>(row - 1);
    const bool tall = type < scheme.impactTypes.size() && scheme.impactTypes[type].type == RiskScoreType::User;
    grid.setRowHeight(row, tall ? 3 * height : height);
  }
}

}  // namespace quel
