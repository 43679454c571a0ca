#pragma once
// The column half of the task selector: the plan's tasks that pass the
// search and the filter, one row each, in the order of a sort on one column
// (a heading clicked twice sorts descending), with columns of task fields.
// The rows are not kept as objects: a row is a place in the task list, and
// the view asks for the texts of the cells it shows. Ticks are kept here, by
// task index, so that no other window's marks are touched.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/task_select/task_id_index.h"
#include "model/fields/field_name.h"

namespace quel {

class CBrenmoDoc;
class CFilter;
class CTaskList;
class CXmlNodeWrapper;
class PlanFilterAccess;

struct TaskSelectorColumn {
  CFieldName field;
  int width = 0;  // pixels
};

class TaskListModel {
 public:
  TaskListModel();
  ~TaskListModel();
  TaskListModel(const TaskListModel&) = delete;
  TaskListModel& operator=(const TaskListModel&) = delete;

  // The default columns (ID 75, Description 150, Remaining Duration 150),
  // the document's tasks and the default order by ID; a null document
  // leaves the list empty.
  void SetUpColumns(CBrenmoDoc* document);
  // The plan changed: the task list is made again for it, the ticks of the
  // tasks still there (by ID) kept.
  void Reload();
  void SetCheckBoxes(bool on) { checkBoxes_ = on; }
  bool HasCheckBoxes() const { return checkBoxes_; }

  bool Populate(bool entirePlan, std::string_view search, const CFilter* filter);
  int RowCount() const;
  bool HasEntirePlanRow() const { return entirePlan_; }
  // The task of a row; -1 for the entire-plan row or a row outside.
  int TaskAtRow(int row) const;
  int RowOfTask(int task) const;
  std::string CellText(int row, int column) const;
  int RowImage(int row) const;
  bool IsRowTicked(int row) const;

  // A click on the heading of the column.
  void SortByColumn(int column);
  int SortedColumn() const { return sortedColumn_; }
  bool IsDescending() const { return descending_; }

  // Selects the row of the task with exactly that ID; its row, or -1 (and
  // no row selected).
  int SelectTaskById(std::string_view id);
  void SetCurrentRow(int row) { current_ = row >= 0 && row < RowCount() ? row : -1; }
  int CurrentRow() const { return current_; }
  // The first column's text of the current row; empty without one.
  std::string GetCurrentKey() const;
  // -1 for no row, the entire-plan row, or a task no longer found by ID.
  int GetCurrentIndex() const;

  std::vector<std::string> GetCheckedIds() const;
  void ClearChecks();
  void SetCheckById(std::string_view id, bool state);
  void SetTick(int task, bool state);
  bool IsTicked(int task) const;
  // A click on a row's check box: the tick flips; the task, or -1 for the
  // entire-plan row (which has none) and rows outside.
  int ToggleTickAtRow(int row);

  std::vector<TaskSelectorColumn>& Columns() { return columns_; }
  const std::vector<TaskSelectorColumn>& Columns() const { return columns_; }
  std::string ColumnHeading(int column) const;
  // The "List" element: "Columns" with one "Column" ("Width", "FieldName")
  // per column.
  void WriteColumns(CXmlNodeWrapper& list) const;
  void ReadColumns(const CXmlNodeWrapper& list);

  CBrenmoDoc* Document() const { return document_; }
  int FindTask(std::string_view id) const { return ids_.Find(id); }

 private:
  void MakeTaskList();
  void SetOrder(int column, bool descending);
  int FieldOfColumn(int column) const;

  CBrenmoDoc* document_ = nullptr;
  std::unique_ptr<PlanFilterAccess> access_;
  std::unique_ptr<CTaskList> list_;
  TaskIdIndex ids_;
  std::vector<char> ticks_;
  std::vector<int> rowOfTask_;
  std::vector<TaskSelectorColumn> columns_;
  bool entirePlan_ = false;
  bool checkBoxes_ = false;
  int sortedColumn_ = 0;
  bool descending_ = false;
  int current_ = -1;
};

}  // namespace quel
