/*
 * Shows the engine's task list as a Qt table and carries the user's actions back to it. The table
 * model keeps no rows of its own: each cell, tick and heading is read from the TaskListModel when
 * Qt asks. Sorting, the current row and the column widths live in the engine too, so the control
 * changes them there and then calls ShowEngineState to bring the view into line. The loading_ flag
 * stops that update from coming back as if the user had made it.
 */
#include "document/task_select/ui/task_list_ctrl.h"

#include <QHeaderView>
#include <QMenu>

#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_select/task_list_model.h"
#include "document/task_select/ui/format_columns_dialog.h"
#include "document/task_select/ui/task_icons.h"
#include "platform/profile/profile.h"

namespace quel {

TaskListTableModel::TaskListTableModel(TaskListModel& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

int TaskListTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.RowCount(); }

int TaskListTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.Columns().size());
}

QVariant TaskListTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(list_.CellText(index.row(), index.column()));
    case Qt::DecorationRole:
      if (index.column() != 0) return {};
      return TaskSelectorIcon(list_.RowImage(index.row()));
    case Qt::CheckStateRole:
      // An empty value means no check box at all, which differs from Unchecked; rows without a
      // task (TaskAtRow below 0) get none.
      if (index.column() != 0 || !list_.HasCheckBoxes() || list_.TaskAtRow(index.row()) < 0) return {};
      return list_.IsRowTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    default:
      return {};
  }
}

// Reached when the user clicks a check box. The engine is changed first, then the view is told to
// repaint, and the callback runs last, so a listener already finds the new tick in the engine.
bool TaskListTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || index.column() != 0 || !list_.HasCheckBoxes()) return false;
  const int task = list_.TaskAtRow(index.row());
  if (task < 0) return false;
  const bool state = value.toInt() == Qt::Checked;
  list_.SetTick(task, state);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  if (ticked) ticked(task, state);
  return true;
}

QVariant TaskListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return QString::fromStdString(list_.ColumnHeading(section));
}

Qt::ItemFlags TaskListTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The delegate toggles a box only when this flag is set, so the condition has to match those in
  // data and setData.
  if (index.column() == 0 && list_.HasCheckBoxes() && list_.TaskAtRow(index.row()) >= 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

CTaskListCtrl::CTaskListCtrl(TaskListModel& list, QWidget* parent)
    : QTableView(parent), list_(list), model_(new TaskListTableModel(list, this)), menu_(new QMenu(this)) {
  // setModel also creates the selection model, so the currentRowChanged connection below must come
  // after it.
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // This blocks text editors only; check boxes still toggle, through the delegate and setData.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  // The control's own callback is looked up at each tick, so an owner may set it after
  // construction.
  model_->ticked = [this](int task, bool state) {
    if (ticked) ticked(task, state);
  };
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // Sorting moves rows, so the current task is remembered by its index and looked up again
    // afterwards: if it goes from row 2 to row 7, row 7 becomes current.
    const int task = list_.TaskAtRow(list_.CurrentRow());
    model_->BeginRebuild();
    list_.SortByColumn(column);
    model_->EndRebuild();
    list_.SetCurrentRow(task >= 0 ? list_.RowOfTask(task) : list_.CurrentRow());
    ShowEngineState();
  });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    // Only widths dragged by the user are stored; those that ShowEngineState sets are already the
    // engine's.
    if (!loading_ && column >= 0 && column < static_cast<int>(list_.Columns().size()))
      list_.Columns()[static_cast<std::size_t>(column)].width = width;
  });
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    if (loading_) return;
    list_.SetCurrentRow(current.isValid() ? current.row() : -1);
    if (currentChanged) currentChanged(list_.TaskAtRow(list_.CurrentRow()));
  });
  connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
    if (activated) activated();
  });
  menu_->addAction(QString::fromStdString(LoadResString(kStrFormatColumnsCommand)), this, [this] { FormatColumns(); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& point) { menu_->popup(viewport()->mapToGlobal(point)); });
}

// Reads the engine's columns and document, so the TaskListModel must outlive this control.
CTaskListCtrl::~CTaskListCtrl() {
  Profile* profile = list_.Document() != nullptr ? list_.Document()->Context().GetProfile() : nullptr;
  if (profile == nullptr) return;
  // Widths are keyed by position, not by field: the third column is written as "ColumnWidth-2".
  for (int column = 0; column < static_cast<int>(list_.Columns().size()); ++column)
    profile->WriteProfileInt("TaskListCtrl", "ColumnWidth-" + std::to_string(column),
                             list_.Columns()[static_cast<std::size_t>(column)].width);
}

void CTaskListCtrl::ShowEngineState() {
  // Setting widths and the current index fires the header and selection signals; with the flag up,
  // their handlers neither write to the engine nor call currentChanged.
  loading_ = true;
  for (int column = 0; column < static_cast<int>(list_.Columns().size()); ++column)
    setColumnWidth(column, list_.Columns()[static_cast<std::size_t>(column)].width);
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(list_.SortedColumn(),
                                       list_.IsDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
  const int row = list_.CurrentRow();
  if (row >= 0) {
    selectionModel()->setCurrentIndex(model_->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(model_->index(row, 0));
  } else {
    selectionModel()->clear();
  }
  loading_ = false;
}

bool CTaskListCtrl::FormatColumns() {
  if (list_.Document() == nullptr) return false;
  CTaskSelectorFormatColumnsDlg dialog(list_.Document()->GetTaskFields(), list_.Columns(), this);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The empty reset makes the view ask again for the column count, headings and cells. It also
  // drops the view's current index, which ShowEngineState then restores.
  model_->BeginRebuild();
  model_->EndRebuild();
  ShowEngineState();
  return true;
}

}  // namespace quel
