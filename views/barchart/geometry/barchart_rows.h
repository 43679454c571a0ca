#pragma once
// The rows of a Gantt view: the visible tasks of its task list in order,
// with the row of each task kept beside them so that finding a task's row
// costs the same on any plan size.
#include <span>
#include <string_view>
#include <vector>

#include "views/barchart/geometry/barchart_geometry.h"

namespace quel {

class BarchartRows {
 public:
  // After the task list rebuilt its visible rows.
  void Rebuild(std::span<const int> visibleRows, int taskCount);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // -1 for a row outside the rows.
  int GetTaskAtRow(int row) const;
  // -1 when the task has no row (filtered out, hidden, or not a task).
  int FindRowOfTaskIndex(int task) const;

 private:
  std::vector<int> rows_;
  std::vector<int> rowOfTask_;
};

// What finding a task by its ID reads of the plan.
class TaskIdLookup {
 public:
  virtual ~TaskIdLookup() = default;
  virtual bool FindTaskIndexById(std::string_view id, int& index) const = 0;
  // Shows (or, unattended, records) an edit error.
  virtual void ReportEditError(int code) const = 0;
};

inline constexpr int kEditErrorNoSuchTask = 18;
inline constexpr int kEditErrorTaskNotInView = 114;

// The row of the task with that ID; -1 when there is none (with `report`,
// edit error 18) or it is not shown (edit error 114).
int FindRowOfTask(const BarchartRows& rows, const TaskIdLookup& plan, std::string_view id, bool report);

// The rows that fit between the header and the chart's bottom.
int RowsThatFit(const BarchartGeometry& geometry);
// The vertical scroll bar: 0 to the last row (at least 0), a page of the
// rows that fit.
ScrollRange RowScrollRange(const BarchartRows& rows, const BarchartGeometry& geometry);

}  // namespace quel
