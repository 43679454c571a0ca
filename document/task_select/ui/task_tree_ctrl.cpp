/*
 * Adapts the engine's task tree to Qt's item model and keeps the view and the engine in step both
 * ways. Expansion, selection and ticks made by the user change the engine first, and the owner's
 * hooks for ticks and the current item run after that. In the other direction ShowEngineState
 * copies expansion and the current item into the view, with syncing_ set so that the signals this
 * raises are not taken for user actions. Both classes keep a reference to the engine tree, which
 * has to outlive them.
 */
#include "document/task_select/ui/task_tree_ctrl.h"

#include <QFont>
#include <QHeaderView>
#include <QSignalBlocker>

#include "document/task_select/task_tree_model.h"
#include "document/task_select/ui/task_icons.h"

namespace quel {

TaskTreeItemModel::TaskTreeItemModel(TaskTreeModel& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {}

QModelIndex TaskTreeItemModel::IndexOfItem(int item) const {
  if (item < 0 || item >= tree_.ItemCount()) return {};
  // The engine's item number travels in the index as its internal id, and ItemOf reads it back:
  // item 5 in row 2 of its parent becomes row 2, column 0, id 5.
  return createIndex(tree_.Item(item).row, 0, static_cast<quintptr>(item));
}

QModelIndex TaskTreeItemModel::index(int row, int column, const QModelIndex& parent) const {
  const std::vector<int>& children = parent.isValid() ? tree_.Item(ItemOf(parent)).children : tree_.TopItems();
  if (column != 0 || row < 0 || row >= static_cast<int>(children.size())) return {};
  return createIndex(row, 0, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex TaskTreeItemModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  // A parent number outside the item range gives the invalid index, which Qt reads as the root.
  return IndexOfItem(tree_.Item(ItemOf(child)).parent);
}

int TaskTreeItemModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  return static_cast<int>(parent.isValid() ? tree_.Item(ItemOf(parent)).children.size() : tree_.TopItems().size());
}

QVariant TaskTreeItemModel::data(const QModelIndex& index, int role) const {
  const int item = ItemOf(index);
  if (item < 0 || item >= tree_.ItemCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(tree_.ItemText(item));
    case Qt::DecorationRole:
      return TaskSelectorIcon(tree_.ItemImage(item));
    case Qt::FontRole: {
      if (!tree_.IsItemBold(item)) return {};
      QFont font;
      font.setBold(true);
      return font;
    }
    case Qt::CheckStateRole:
      // An empty value, unlike Unchecked, makes the view draw no box at all; items with a negative
      // node get none even in multiple mode.
      if (!checkBoxes_ || tree_.Item(item).node < 0) return {};
      return tree_.IsItemTicked(item) ? Qt::Checked : Qt::Unchecked;
    case Qt::UserRole:
      return tree_.Item(item).node;
    default:
      return {};
  }
}

bool TaskTreeItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const int item = ItemOf(index);
  if (role != Qt::CheckStateRole || !checkBoxes_ || item < 0 || tree_.Item(item).node < 0) return false;
  const bool state = value.toInt() == Qt::Checked;
  const int task = tree_.Item(item).node;
  tree_.SetTick(task, state);
  // The engine already holds the new tick here, so the repaint and the hook both see the changed
  // state.
  emit dataChanged(index, index, {Qt::CheckStateRole});
  if (ticked) ticked(task, state);
  return true;
}

Qt::ItemFlags TaskTreeItemModel::flags(const QModelIndex& index) const {
  const int item = ItemOf(index);
  if (item < 0) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (checkBoxes_ && tree_.Item(item).node >= 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

CTaskTreeCtrl::CTaskTreeCtrl(TaskTreeModel& tree, QWidget* parent)
    : QTreeView(parent), tree_(tree), model_(new TaskTreeItemModel(tree, this)) {
  // setModel creates the selection model that is connected below, so it has to come first; a later
  // setModel would replace that selection model and lose the connection.
  setModel(model_);
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_->ticked = [this](int task, bool state) {
    // The control's own hook is looked up at each tick, so the owner may set it after
    // construction.
    if (ticked) ticked(task, state);
  };
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (!syncing_) tree_.SetItemExpanded(TaskTreeItemModel::ItemOf(index), true);
  });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    if (!syncing_) tree_.SetItemExpanded(TaskTreeItemModel::ItemOf(index), false);
  });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (syncing_) return;
    const int item = TaskTreeItemModel::ItemOf(current);
    tree_.SetCurrentItem(item);
    if (currentChanged) currentChanged(item >= 0 ? tree_.Item(item).node : -1);
  });
  connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    const int item = TaskTreeItemModel::ItemOf(index);
    if (item >= 0 && activated) activated(tree_.Item(item).node);
  });
}

void CTaskTreeCtrl::ShowEngineState() {
  syncing_ = true;
  for (int item = 0; item < tree_.ItemCount(); ++item)
    if (!tree_.Item(item).children.empty()) setExpanded(model_->IndexOfItem(item), tree_.IsItemExpanded(item));
  // The current item comes after the expansion loop, since it may have to open ancestors that the
  // engine holds closed.
  ShowCurrent();
  syncing_ = false;
}

void CTaskTreeCtrl::ShowCurrent() {
  const QModelIndex index = model_->IndexOfItem(tree_.CurrentItem());
  if (index.isValid()) {
    // The item shows: its ancestors open.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
      setExpanded(up, true);
      // With syncing_ set the expanded handler writes nothing, so the engine is told here that the
      // ancestor is open.
      tree_.SetItemExpanded(TaskTreeItemModel::ItemOf(up), true);
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
  } else {
    selectionModel()->clear();
  }
}

}  // namespace quel
