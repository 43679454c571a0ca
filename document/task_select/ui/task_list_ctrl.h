#pragma once
// The selector's column list in Qt: a table over the engine's list that
// asks only for the cells it shows, sorted by a click on a heading, with
// check boxes in its first column in multiple mode and "Format Columns..."
// on its context menu.
#include <QAbstractTableModel>
#include <QTableView>

#include <functional>

class QMenu;

namespace quel {

class TaskListModel;

class TaskListTableModel final : public QAbstractTableModel {
 public:
  TaskListTableModel(TaskListModel& list, QObject* parent);
  void BeginRebuild() { beginResetModel(); }
  void EndRebuild() { endResetModel(); }

  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  std::function<void(int task, bool state)> ticked;

 private:
  TaskListModel& list_;
};

class CTaskListCtrl final : public QTableView {
 public:
  CTaskListCtrl(TaskListModel& list, QWidget* parent);
  // Writes the column widths to the profile ("TaskListCtrl").
  ~CTaskListCtrl() override;
  TaskListTableModel& TableModel() { return *model_; }
  TaskListModel& Engine() { return list_; }
  // Columns, widths and the current row as the engine has them.
  void ShowEngineState();
  // "Format Columns...": the dialog on the list's columns; true on OK.
  bool FormatColumns();
  QMenu& ContextMenu() { return *menu_; }

  std::function<void(int task, bool state)> ticked;
  std::function<void(int task)> currentChanged;
  std::function<void()> activated;

 private:
  TaskListModel& list_;
  TaskListTableModel* model_;
  QMenu* menu_;
  bool loading_ = false;
};

}  // namespace quel
