/*
 * Puts two modal dialogs over edit models that hold the data: a grid of one task's resource
 * assignments and a list for picking a resource. Widget signals carry the current cell or row into
 * the model, and after a deletion the grid is refreshed from it. The models are passed by
 * reference and must outlive their dialogs, since the callers read the outcome from them and get
 * only OK or not from the Run functions.
 */
#include "document/editing/ui/task_resources_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "core/resource_strings.h"
#include "document/editing/task_resources_edit.h"
#include "document/resources/resource_pick_list.h"
#include "document/string_ids.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {

namespace {

// Widths in pixels in column order. They add up to 385, and with the 4 added below the grid is at
// least 389 wide.
constexpr int kColumnWidths[CTaskResGrid3::kColumns] = {102, 198, 85};

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CTopEditResDlg::CTopEditResDlg(TaskResourcesEdit& edit, QWidget* parent) : QDialog(parent), edit_(edit) {
  setWindowTitle(FromUtf8(edit.Title()));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  CTaskResGrid3& grid = edit.Grid();
  grid_ = new GridWidget(grid.Cells(), this);
  for (int column = 0; column < CTaskResGrid3::kColumns; ++column) grid_->setColumnWidth(column, kColumnWidths[column]);
  // The header is the grid's first row; the columns fill the grid's width.
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setMinimumSize(kColumnWidths[0] + kColumnWidths[1] + kColumnWidths[2] + 4, 160);
  layout->addWidget(grid_, 1);
  // The focus cell gets its drop-down list once the grid has moved to it.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            // The model must know the focus cell before the view is told that the cell changed, or
            // the cell would be drawn from its former state.
            edit_.Grid().SetFocusCell(current.row(), current.column());
            grid_->ItemModel().CellChanged(current.row(), current.column());
          });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // A button with the action role triggers neither accepted nor rejected, so Delete leaves the
  // dialog open.
  delete_ = buttons->addButton(FromUtf8(LoadResString(kStrDeleteButton)), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CTopEditResDlg::reject);
  connect(delete_, &QPushButton::clicked, this, [this] {
    const QModelIndex current = grid_->currentIndex();
    // The model may refuse to delete the row, and then neither the view nor the current cell is
    // touched.
    if (!current.isValid() || !edit_.Grid().DeleteFocusRow()) return;
    grid_->ItemModel().Refresh();
    // The same row number stays current unless the last row went away: deleting row 4 of rows 0 to
    // 4 leaves a count of 4, and min(4, 3) selects row 3.
    const int row = std::min(current.row(), edit_.Grid().Cells().RowCount() - 1);
    grid_->setCurrentIndex(grid_->ItemModel().index(row, current.column()));
  });
  // Opens on the ID cell of the last row. This comes after the connect above so that the model
  // also hears of this first focus cell.
  grid_->setCurrentIndex(grid_->ItemModel().index(grid.Cells().RowCount() - 1, CTaskResGrid3::kId));
}

// Edits are already in the task, so closing without OK has to take them back first. Escape and the
// caption's close button also end up here, through QDialog.
void CTopEditResDlg::reject() {
  edit_.Cancel();
  QDialog::reject();
}

CTopEditResResDlg::CTopEditResResDlg(ResourcePickList& list, QWidget* parent) : QDialog(parent), list_(list) {
  setWindowTitle(FromUtf8(LoadResString(kStrSelectResourceTitle)));
  auto* layout = new QVBoxLayout(this);
  // The tab between ID and description is a column stop.
  listBox_ = new QTreeWidget(this);
  listBox_->setColumnCount(2);
  listBox_->setHeaderHidden(true);
  listBox_->setRootIsDecorated(false);
  listBox_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const ResourcePickEntry& entry : list.Entries()) {
    // An entry "R1\tCrane" fills the columns with "R1" and "Crane". Without a tab, find() gives
    // npos, substr() then takes the whole text for the first column and the second stays empty.
    const std::size_t tab = entry.text.find('\t');
    auto* item = new QTreeWidgetItem(listBox_);
    item->setText(0, FromUtf8(entry.text.substr(0, tab)));
    if (tab != std::string::npos) item->setText(1, FromUtf8(entry.text.substr(tab + 1)));
  }
  listBox_->resizeColumnToContents(0);
  // Set before the signal is connected, so showing the model's own selection does not report it
  // back as a user's choice. A negative row means there is none to show.
  if (list.SelectedRow() >= 0) listBox_->setCurrentItem(listBox_->topLevelItem(list.SelectedRow()));
  layout->addWidget(listBox_, 1);
  connect(listBox_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
            // The item's position is passed as the row, which holds because the items were added
            // in the order of the entries; -1 stands for no current item.
            list_.Select(current != nullptr ? listBox_->indexOfTopLevelItem(current) : -1);
          });
  connect(listBox_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CTopEditResResDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CTopEditResResDlg::accept() {
  // Both OK and a double click arrive here. Rejecting when no resource is chosen lets callers rely
  // on true meaning that the list has one.
  if (list_.ChosenResource() < 0) {
    QDialog::reject();
    return;
  }
  QDialog::accept();
}

bool RunTaskResourcesDialog(TaskResourcesEdit& edit, QWidget* parent) {
  CTopEditResDlg dialog(edit, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool RunSelectResourceDialog(ResourcePickList& list, QWidget* parent) {
  CTopEditResResDlg dialog(list, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel
