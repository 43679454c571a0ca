#pragma once
// How the grids of the scoring scheme look: no header bars (the grids carry
// their own heading rows), and in an impact type grid a narrow first
// column and the rows of User types three rows high, their words wrapped.
namespace quel {

class CRiskPID;
class GridWidget;

void PrepareSchemeGrid(GridWidget& grid);
// After each refill; row r shows the scheme's impact type r - 1.
void ShowImpactTypeRows(GridWidget& grid, const CRiskPID& scheme, int firstColumnWidth);

}  // namespace quel
