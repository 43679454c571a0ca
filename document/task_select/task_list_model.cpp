/*
 * Presents the plan's tasks as numbered rows by steering a CTaskList through its filter and sort
 * key. SetUpColumns must come first, as it sets the document, and Populate then decides which
 * tasks show. Two arrays run by task index: the ticks, and the row of each task, which is
 * rewritten whenever rows are filtered or sorted. When the entire-plan row is on, it takes row 0
 * and the tasks start at row 1, so methods taking a row go through TaskAtRow to remove that
 * offset.
 */
#include "document/task_select/task_list_model.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/plan_filter_access.h"
#include "document/string_ids.h"
#include "document/task_select/task_image_rule.h"
#include "model/filters/filter.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

struct DefaultColumn {
  int field;
  int width;
};
constexpr DefaultColumn kDefaultSelectorColumns[] = {{0, 75}, {2, 150}, {8, 150}};

}  // namespace

// Defined here because the header only declares the classes behind the unique pointers, and
// destroying those needs the full types.
TaskListModel::TaskListModel() = default;
TaskListModel::~TaskListModel() = default;

void TaskListModel::SetUpColumns(CBrenmoDoc* document) {
  document_ = document;
  columns_.clear();
  if (document_ != nullptr)
    for (const DefaultColumn column : kDefaultSelectorColumns)
      columns_.push_back({CFieldName(document_->GetTaskFields(), column.field), column.width});
  sortedColumn_ = 0;
  descending_ = false;
  ticks_.clear();
  MakeTaskList();
}

// The list goes before the access object it was made with. Without a document the index is built
// empty and no list exists, which the other methods test for.
void TaskListModel::MakeTaskList() {
  list_.reset();
  access_.reset();
  ids_.Build(document_);
  rowOfTask_.clear();
  current_ = -1;
  if (document_ == nullptr) return;
  access_ = std::make_unique<PlanFilterAccess>(*document_);
  list_ = std::make_unique<CTaskList>(access_->Get(), &document_->GetTaskFields(), document_->GetRecords());
  // Growing keeps the old entries, so both callers empty the ticks first and start with every task
  // unticked.
  ticks_.resize(static_cast<std::size_t>(document_->GetTaskCount()), 0);
  // The heading last clicked keeps its order.
  SetOrder(sortedColumn_ < static_cast<int>(columns_.size()) ? sortedColumn_ : 0, descending_);
}

void TaskListModel::Reload() {
  const std::vector<std::string> ticked = GetCheckedIds();
  ticks_.clear();
  MakeTaskList();
  for (const std::string& id : ticked) SetCheckById(id, true);
}

int TaskListModel::FieldOfColumn(int column) const {
  if (document_ == nullptr || column < 0 || column >= static_cast<int>(columns_.size())) return -1;
  return columns_[static_cast<std::size_t>(column)].field.FindCurrentId(document_->GetTaskFields());
}

// Only writes the sort key; the rows move when the list is next sorted. A column that resolves to
// no field falls back to field 0, so there is always one key.
void TaskListModel::SetOrder(int column, bool descending) {
  if (list_ == nullptr) return;
  CSortSpec& sort = list_->GetSortSpec();
  sort.ClearKeys();
  sort.AddKey();
  CSortKey& key = sort.GetKey(0);
  const int field = FieldOfColumn(column);
  key.Field = CFieldName(document_->GetTaskFields(), field >= 0 ? field : 0);
  key.Descending = descending;
  key.Position = 1;
  key.Length = kSortKeyLengthAll;
  sort.SetKeepSummaryStructure(false);
}

// Filters first, then drops visible rows that fail the search, then maps tasks to rows. The
// current row is lost here, so a caller that wants it back must select the task again.
bool TaskListModel::Populate(bool entirePlan, std::string_view search, const CFilter* filter) {
  entirePlan_ = entirePlan;
  current_ = -1;
  if (list_ == nullptr) return true;
  // A plan that changed size under the list is read afresh first.
  if (static_cast<int>(ticks_.size()) != document_->GetTaskCount()) Reload();
  if (filter != nullptr)
    list_->GetFilter() = *filter;
  else
    list_->GetFilter() = CFilter(&document_->GetTaskFields());
  // Starts from the full filter result, so tasks hidden by an earlier search can come back.
  list_->ApplyFilter(true);
  if (!search.empty()) {
    const std::string upper = MakeUpper(search);
    for (int row = 0; row < list_->GetVisibleCount(); ++row) {
      const int task = list_->GetVisibleTaskAt(row);
      const CTask& record = *document_->GetTask(task);
      // Both sides are in upper case, so the search ignores case.
      if (MakeUpper(record.ID + record.Description).find(upper) == std::string::npos)
        list_->SetTaskFiltered(task, false);
    }
    // The loop walks the visible rows by place, so they are rebuilt once, after all tasks have
    // been marked.
    list_->BuildVisibleRows();
  }
  // Hidden tasks stay at -1. With the entire-plan row on and tasks 4 and 2 visible in that order,
  // task 4 gets row 1 and task 2 gets row 2.
  rowOfTask_.assign(static_cast<std::size_t>(document_->GetTaskCount()), -1);
  const int offset = entirePlan_ ? 1 : 0;
  for (int row = 0; row < list_->GetVisibleCount(); ++row)
    rowOfTask_[static_cast<std::size_t>(list_->GetVisibleTaskAt(row))] = row + offset;
  return true;
}

int TaskListModel::RowCount() const {
  return (list_ != nullptr ? list_->GetVisibleCount() : 0) + (entirePlan_ ? 1 : 0);
}

// Row 0 becomes -1 when the entire-plan row is on, and so fails the range test. The last test
// covers a plan that has shrunk since the rows were built.
int TaskListModel::TaskAtRow(int row) const {
  if (entirePlan_) --row;
  if (list_ == nullptr || row < 0 || row >= list_->GetVisibleCount()) return -1;
  const int task = list_->GetVisibleTaskAt(row);
  return task < document_->GetTaskCount() ? task : -1;
}

int TaskListModel::RowOfTask(int task) const {
  return task >= 0 && task < static_cast<int>(rowOfTask_.size()) ? rowOfTask_[static_cast<std::size_t>(task)] : -1;
}

std::string TaskListModel::CellText(int row, int column) const {
  if (entirePlan_ && row == 0) return column == 0 ? LoadResString(kStrEntirePlanChoice) : std::string();
  const int task = TaskAtRow(row);
  const int field = FieldOfColumn(column);
  if (task < 0 || field < 0) return {};
  return document_->GetTaskFieldText(field, *document_->GetTask(task));
}

// A row without a task, even one out of range, gets the entire-plan image.
int TaskListModel::RowImage(int row) const {
  const int task = TaskAtRow(row);
  return task >= 0 ? TaskImageIndex(*document_->GetTask(task)) : kTaskImageEntirePlan;
}

bool TaskListModel::IsRowTicked(int row) const { return IsTicked(TaskAtRow(row)); }

void TaskListModel::SortByColumn(int column) {
  if (list_ == nullptr || column < 0 || column >= static_cast<int>(columns_.size())) return;
  // Another heading starts ascending. Column 0 is already sorted ascending after set-up, so the
  // first click on it gives descending order.
  descending_ = column == sortedColumn_ ? !descending_ : false;
  sortedColumn_ = column;
  SetOrder(column, descending_);
  list_->Sort();
  const int offset = entirePlan_ ? 1 : 0;
  // The rows have moved, so the map from task to row is rebuilt with the same offset as in
  // Populate.
  rowOfTask_.assign(rowOfTask_.size(), -1);
  for (int row = 0; row < list_->GetVisibleCount(); ++row)
    if (const int task = list_->GetVisibleTaskAt(row); task < static_cast<int>(rowOfTask_.size()))
      rowOfTask_[static_cast<std::size_t>(task)] = row + offset;
}

// An unknown ID and a task hidden by the filter or search both end as -1.
int TaskListModel::SelectTaskById(std::string_view id) {
  current_ = RowOfTask(ids_.Find(id));
  return current_;
}

std::string TaskListModel::GetCurrentKey() const { return current_ >= 0 ? CellText(current_, 0) : std::string(); }

int TaskListModel::GetCurrentIndex() const {
  const int task = TaskAtRow(current_);
  if (task < 0) return -1;
  // The row's task found again by its ID, as the plan may have changed.
  return ids_.Find(document_->GetTask(task)->ID);
}

std::vector<std::string> TaskListModel::GetCheckedIds() const {
  std::vector<std::string> ids;
  if (document_ == nullptr) return ids;
  const int count = std::min(static_cast<int>(ticks_.size()), document_->GetTaskCount());
  for (int task = 0; task < count; ++task)
    if (ticks_[static_cast<std::size_t>(task)] != 0) ids.push_back(document_->GetTask(task)->ID);
  return ids;
}

void TaskListModel::ClearChecks() { ticks_.assign(ticks_.size(), 0); }

void TaskListModel::SetCheckById(std::string_view id, bool state) { SetTick(ids_.Find(id), state); }

// Ignores indices out of range, so SetCheckById can pass on the -1 of an unknown ID.
void TaskListModel::SetTick(int task, bool state) {
  if (task >= 0 && task < static_cast<int>(ticks_.size())) ticks_[static_cast<std::size_t>(task)] = state ? 1 : 0;
}

bool TaskListModel::IsTicked(int task) const {
  return task >= 0 && task < static_cast<int>(ticks_.size()) && ticks_[static_cast<std::size_t>(task)] != 0;
}

int TaskListModel::ToggleTickAtRow(int row) {
  const int task = TaskAtRow(row);
  if (task >= 0) SetTick(task, !IsTicked(task));
  return task;
}

std::string TaskListModel::ColumnHeading(int column) const {
  if (document_ == nullptr || column < 0 || column >= static_cast<int>(columns_.size())) return {};
  return columns_[static_cast<std::size_t>(column)].field.GetDisplayName(document_->GetTaskFields());
}

void TaskListModel::WriteColumns(CXmlNodeWrapper& list) const {
  CXmlNodeWrapper columns = list.AppendChildElement("Columns");
  for (const TaskSelectorColumn& column : columns_) {
    CXmlNodeWrapper element = columns.AppendChildElement("Column");
    element.SetChildInt("Width", column.width);
    element.SetChildText("FieldName", column.field.ToText());
  }
}

// A missing element keeps the present columns, but a valid one replaces them all, even when it
// holds none. The sorted column may then be gone, so it is checked and the key written again.
void TaskListModel::ReadColumns(const CXmlNodeWrapper& list) {
  if (!list.IsValid()) return;
  const CXmlNodeListWrapper found = list.SelectNodes("Columns/Column");
  std::vector<TaskSelectorColumn> read;
  for (int i = 0; i < found.GetCount(); ++i) {
    const CXmlNodeWrapper element = found.GetItem(i);
    TaskSelectorColumn column;
    column.field.FromText(element.GetChildText("FieldName"));
    if (document_ != nullptr) column.field.Resolve(document_->GetTaskFields());
    column.width = element.GetChildInt("Width", 0);
    read.push_back(std::move(column));
  }
  columns_ = std::move(read);
  if (sortedColumn_ >= static_cast<int>(columns_.size())) sortedColumn_ = 0;
  SetOrder(sortedColumn_, descending_);
}

}  // namespace quel
