#pragma once
// The selector's outline in Qt: a tree view over the engine's items, with
// check boxes in multiple mode. It follows the user's expand, collapse and
// selection into the engine and reports ticks, current items and
// double-clicks through its hooks (task index, -1 the entire plan).
#include <QAbstractItemModel>
#include <QTreeView>

#include <functional>

namespace quel {

class TaskTreeModel;

class TaskTreeItemModel final : public QAbstractItemModel {
 public:
  TaskTreeItemModel(TaskTreeModel& tree, QObject* parent);
  void SetCheckBoxes(bool on) { checkBoxes_ = on; }
  // Around a population of the engine's items.
  void BeginRebuild() { beginResetModel(); }
  void EndRebuild() { endResetModel(); }
  QModelIndex IndexOfItem(int item) const;
  static int ItemOf(const QModelIndex& index) { return index.isValid() ? static_cast<int>(index.internalId()) : -1; }

  QModelIndex index(int row, int column, const QModelIndex& parent) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex&) const override { return 1; }
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  std::function<void(int task, bool state)> ticked;

 private:
  TaskTreeModel& tree_;
  bool checkBoxes_ = false;
};

class CTaskTreeCtrl final : public QTreeView {
 public:
  CTaskTreeCtrl(TaskTreeModel& tree, QWidget* parent);
  TaskTreeItemModel& ItemModel() { return *model_; }
  TaskTreeModel& Engine() { return tree_; }
  void SetCheckBoxes(bool on) { model_->SetCheckBoxes(on); }
  // After the engine rebuilt or re-flagged its items: expansion and the
  // current item shown as the engine has them.
  void ShowEngineState();

  std::function<void(int task, bool state)> ticked;
  std::function<void(int task)> currentChanged;
  std::function<void(int task)> activated;

 private:
  void ShowCurrent();

  TaskTreeModel& tree_;
  TaskTreeItemModel* model_;
  bool syncing_ = false;
};

}  // namespace quel
