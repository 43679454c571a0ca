#pragma once
// The shown rows of a Gantt view as the rows of a task list, where a new
// task is placed by the row it is typed into.
#include "document/editing/tasks/task_add_view_lists.h"
#include "views/barchart/geometry/barchart_rows.h"

namespace quel {

class BarchartTaskRows final : public ITaskListRows {
 public:
  explicit BarchartTaskRows(const BarchartRows& rows) : rows_(rows) {}
  int GetVisibleCount() const override { return rows_.RowCount(); }
  int GetVisibleTask(int row) const override { return rows_.GetTaskAtRow(row); }

 private:
  const BarchartRows& rows_;
};

}  // namespace quel
