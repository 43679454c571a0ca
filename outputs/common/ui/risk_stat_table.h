#pragma once
// The statistics rows in a two-column table: heading rows bold and shaded
// across both columns, rows without a value across both columns.
class QTableWidget;
class QWidget;

namespace quel {

class CGridRiskStat;

// Replaces the table's rows with the grid's.
void ShowRiskStatRows(QTableWidget& table, const CGridRiskStat& grid);

// A read-only two-column table without headers or selection for the rows.
QTableWidget* MakeRiskStatTable(QWidget* parent);

}  // namespace quel
