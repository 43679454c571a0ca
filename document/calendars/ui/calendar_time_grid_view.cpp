/*
 * Puts the time-of-day grid on screen and translates the widget's selection back into the grid's
 * own terms. The view is read-only and fixed in size, so it never scrolls. The label helper goes
 * through the selection helper, so the text always describes the same rectangle that an edit would
 * use.
 */
#include "document/calendars/ui/calendar_time_grid_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

#include "platform/ui/widgets/grid_widget.h"

namespace quel {

GridWidget* MakeTimeGridWidget(CGridCalTime& grid, QWidget* parent) {
  auto* widget = new GridWidget(grid.Cells(), parent);
  widget->horizontalHeader()->hide();
  // Qt's default minimum section size could otherwise widen narrow time columns beyond the model's
  // widths.
  widget->horizontalHeader()->setMinimumSectionSize(1);
  widget->verticalHeader()->hide();
  widget->verticalHeader()->setDefaultSectionSize(CGridCalTime::kRowHeight);
  widget->setSelectionMode(QAbstractItemView::ContiguousSelection);
  widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
  widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The hour headings in the grid's small bold font, never cut short.
  QFont headings = widget->font();
  headings.setFamily(QStringLiteral("Arial"));
  headings.setPixelSize(11);
  headings.setBold(true);
  widget->setFont(headings);
  widget->setTextElideMode(Qt::ElideNone);
  widget->SetUseModelWidths(true);
  int width = 2 * widget->frameWidth();
  for (int column = 0; column < grid.Cells().ColumnCount(); ++column) width += grid.Cells().GetColumnWidth(column);
  // Header and scroll bars take no room, so cells plus both frame edges are the full size. With a
  // frame of 1, ten rows of 18 would need 182 pixels.
  widget->setFixedSize(width, grid.Cells().RowCount() * CGridCalTime::kRowHeight + 2 * widget->frameWidth());
  return widget;
}

TimeGridSelection TimeGridWidgetSelection(const GridWidget& widget) {
  const QModelIndexList selected = widget.selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return {};
  TimeGridSelection box{selected.front().row(), selected.front().column(), selected.front().row(),
                        selected.front().column()};
  // Qt does not promise an order for selected indexes, so every cell is compared. Cells (2,5) and
  // (1,3) give rows 1 to 2 and columns 3 to 5.
  for (const QModelIndex& index : selected) {
    box.topRow = std::min(box.topRow, index.row());
    box.bottomRow = std::max(box.bottomRow, index.row());
    box.leftColumn = std::min(box.leftColumn, index.column());
    box.rightColumn = std::max(box.rightColumn, index.column());
  }
  return box;
}

QString TimeGridSelectionLabel(const CGridCalTime& grid, const GridWidget& widget, const QString& none) {
  const std::string text = grid.SelectionText(TimeGridWidgetSelection(widget));
  return text.empty() ? none : QString::fromStdString(text);
}

}  // namespace quel
