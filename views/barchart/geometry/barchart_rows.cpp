/*
 * Keeps two tables that are inverses of each other, row to task and task to row, and answers
 * lookups with -1 when there is no match. Rebuild replaces both together, so they agree until the
 * visible rows or the task count change and it must run again. The free functions build on this to
 * find a task by ID and to size the vertical scroll bar.
 */
#include "views/barchart/geometry/barchart_rows.h"

#include <algorithm>

namespace quel {

void BarchartRows::Rebuild(std::span<const int> visibleRows, int taskCount) {
  rows_.assign(visibleRows.begin(), visibleRows.end());
  rowOfTask_.assign(static_cast<std::size_t>(std::max(taskCount, 0)), -1);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    const int task = rows_[row];
    // Visible rows {3, 1} with five tasks give {-1, 1, -1, 0, -1}. An index outside the plan keeps
    // its row but cannot be found by task.
    if (task >= 0 && task < taskCount) rowOfTask_[static_cast<std::size_t>(task)] = static_cast<int>(row);
  }
}

int BarchartRows::GetTaskAtRow(int row) const {
  return row >= 0 && row < RowCount() ? rows_[static_cast<std::size_t>(row)] : -1;
}

int BarchartRows::FindRowOfTaskIndex(int task) const {
  return task >= 0 && task < static_cast<int>(rowOfTask_.size()) ? rowOfTask_[static_cast<std::size_t>(task)] : -1;
}

int FindRowOfTask(const BarchartRows& rows, const TaskIdLookup& plan, std::string_view id, bool report) {
  int task = -1;
  if (!plan.FindTaskIndexById(id, task)) {
    if (report) plan.ReportEditError(kEditErrorNoSuchTask);
    return -1;
  }
  const int row = rows.FindRowOfTaskIndex(task);
  if (row < 0 && report) plan.ReportEditError(kEditErrorTaskNotInView);
  return row;
}

int RowsThatFit(const BarchartGeometry& geometry) {
  // Division drops a partly visible row: (300 - 40) / 18 gives 14.
  return geometry.m_rowHeight > 0 ? (geometry.m_chartHeight - geometry.m_headerHeight) / geometry.m_rowHeight : 0;
}

ScrollRange RowScrollRange(const BarchartRows& rows, const BarchartGeometry& geometry) {
  return {0, std::max(rows.RowCount() - 1, 0), RowsThatFit(geometry)};
}

}  // namespace quel
