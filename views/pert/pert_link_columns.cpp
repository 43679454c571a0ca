/*
 * Gives tasks a column by walking the logic links in dependency order, then stacks the shown tasks
 * of a column row by row. A task enters the queue once its count of waiting predecessors reaches
 * zero, and the finished columns go into the layout through Reset and Place. Hidden tasks take
 * part in the walk but get no cell.
 */
#include "views/pert/pert_link_columns.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "views/pert/pert_layout.h"

namespace quel {

void LayOutPertByLinkColumns(const CBrenmoDoc& document, const std::vector<int>& shown, PertLayout& layout) {
  const int count = document.GetTaskCount();
  const auto at = [](int index) { return static_cast<std::size_t>(index); };
  std::vector<int> column(at(count), 0);
  std::vector<int> waiting(at(count), 0);
  std::vector<int> ready;
  // Logic predecessors still to be placed, per task (a plan has no loops).
  for (int task = 0; task < count; ++task) {
    const CTask& record = *document.GetTask(task);
    for (int i = record.FirstLink; i < record.FirstLink + record.PredecessorCount; ++i)
      if (!IsHierarchyLinkKind(document.GetLink(i)->Kind)) ++waiting[at(task)];
    if (waiting[at(task)] == 0) ready.push_back(task);
  }
  // The queue grows inside the loop, so it is read by index; appending can invalidate iterators.
  for (std::size_t next = 0; next < ready.size(); ++next) {
    const int task = ready[next];
    const CTask& record = *document.GetTask(task);
    const int first = record.FirstLink + record.PredecessorCount;
    for (int i = first; i < first + record.SuccessorCount; ++i) {
      const CLink& link = *document.GetLink(i);
      if (IsHierarchyLinkKind(link.Kind) || link.Task < 0 || link.Task >= count) continue;
      // The furthest predecessor decides: after predecessors in columns 0 and 2 the task lands in
      // column 3.
      column[at(link.Task)] = std::max(column[at(link.Task)], column[at(task)] + 1);
      if (--waiting[at(link.Task)] == 0) ready.push_back(link.Task);
    }
  }
  int columns = 0;
  for (const int task : shown) columns = std::max(columns, column[at(task)] + 1);
  std::vector<int> rowsUsed(at(columns), 0);
  int rows = 0;
  for (const int task : shown) rows = std::max(rows, ++rowsUsed[at(column[at(task)])]);
  layout.Reset(columns, rows, count);
  // The counts now serve as the next free row of each column, so they start over.
  std::fill(rowsUsed.begin(), rowsUsed.end(), 0);
  for (const int task : shown) {
    const int c = column[at(task)];
    layout.Place(task, c, rowsUsed[at(c)]++);
  }
  layout.listTaskCount = static_cast<int>(shown.size());
  layout.longestIdLength = LongestTaskIdLength(document, shown);
}

}  // namespace quel
