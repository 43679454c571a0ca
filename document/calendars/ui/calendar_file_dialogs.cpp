/*
 * Builds the export and import dialogs, each a check-box grid over a model that the caller keeps
 * alive. Both constructors get their grid from one helper, which sizes it from the model's column
 * widths. On acceptance the model's Ok() does the work first, and the dialog closes only if that
 * returns true.
 */
#include "document/calendars/ui/calendar_file_dialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "document/calendars/calendar_files.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/dialog_helpers.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {
namespace {

GridWidget* MakeCheckGridWidget(GridCellModel& cells, QWidget* parent) {
  auto* widget = new GridWidget(cells, parent);
  widget->horizontalHeader()->hide();
  widget->verticalHeader()->hide();
  widget->SetUseModelWidths(true);
  // The frame counts on both sides: with a frame of 1 and columns of 20 and 200, the minimum width
  // is 2 + 20 + 220 = 242. It is only a minimum, so the layout may still enlarge the grid.
  int width = 2 * widget->frameWidth() + 20;
  for (int column = 0; column < cells.ColumnCount(); ++column) width += cells.GetColumnWidth(column);
  widget->setMinimumSize(width, 240);
  return widget;
}

}  // namespace

CCalendarExportDlg::CCalendarExportDlg(CalendarExportModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Calendar Export"));
  auto* layout = new QVBoxLayout(this);
  grid_ = MakeCheckGridWidget(model_.Grid(), this);
  layout->addWidget(grid_);
  AddOkCancelButtons(*this, *layout);
}

void CCalendarExportDlg::accept() {
  // A cancelled file prompt keeps the dialog open.
  if (!model_.Ok()) return;
  QDialog::accept();
}

CCalendarImportDlg::CCalendarImportDlg(CalendarImportModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Calendar Import"));
  auto* layout = new QVBoxLayout(this);
  grid_ = MakeCheckGridWidget(model_.Grid(), this);
  layout->addWidget(grid_);
  layout->addWidget(new QLabel(QStringLiteral("Note - Calendars with the same name will be replaced."), this));
  AddOkCancelButtons(*this, *layout);
}

void CCalendarImportDlg::accept() {
  // A false result leaves the dialog open with the check boxes as they were, so the user can try
  // again or cancel.
  if (!model_.Ok()) return;
  QDialog::accept();
}

}  // namespace quel
