/*
 * Copies the grid's finished rows into a Qt table that only displays them. MakeRiskStatTable sets
 * up the empty table once, and ShowRiskStatRows can then be called again for every new set of
 * rows.
 */
#include "outputs/common/ui/risk_stat_table.h"

#include <QHeaderView>
#include <QTableWidget>

#include "platform/ui/qt_colour.h"
#include "platform/ui/qt_fonts.h"
#include "outputs/common/risk_stat_grid.h"

namespace quel {

QTableWidget* MakeRiskStatTable(QWidget* parent) {
  auto* table = new QTableWidget(0, 2, parent);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  return table;
}

void ShowRiskStatRows(QTableWidget& table, const CGridRiskStat& grid) {
  table.setFont(ToQFont(grid.GetFont()));
  // Spans outlast a refill; one left from an earlier heading would hide the value of an ordinary
  // row now in its place.
  table.clearSpans();
  table.setRowCount(grid.GetRowCount());
  for (int row = 0; row < grid.GetRowCount(); ++row) {
    const RiskStatRow& entry = grid.GetRow(row);
    auto* label = new QTableWidgetItem(QString::fromStdString(entry.label));
    auto* value = new QTableWidgetItem(QString::fromStdString(entry.value));
    if (entry.heading) {
      // A new item has no font of its own, so only the weight is set here; family and size still
      // come from the table.
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      label->setBackground(ToQColor(entry.background));
    }
    // The table takes ownership of the items and deletes those they replace.
    table.setItem(row, 0, label);
    table.setItem(row, 1, value);
    if (entry.heading || entry.merged) table.setSpan(row, 0, 1, 2);
    // Wrapped rows are as tall as the grid made them for their lines.
    if (entry.wrap && entry.height > 0) table.setRowHeight(row, entry.height);
  }
}

}  // namespace quel
