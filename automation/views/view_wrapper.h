#pragma once
// What a script does with one Gantt chart pane, over its view handle: the
// sheet's cells by 1-based row and column (rows: the visible rows of the
// view's task list in its order; columns: the left sheet's, then the right
// sheet's), the active cell and the selection, the row of a task, the
// direct print and the filter and sort applied again. A refused operation
// changes nothing and keeps its number and text until the next operation.
#include <string>
#include <string_view>

namespace quel {

class CGhostViewBase;
class CViewBarchart;

class CViewWrapper {
 public:
  explicit CViewWrapper(const CGhostViewBase& view) : view_(view) {}

  int GetErrorNumber() const { return errorNumber_; }
  const std::string& GetErrorText() const { return errorText_; }

  // N and C: the rows and columns of the sheet; 0 for a view that is gone
  // or is no Gantt chart.
  int RowCount() const;
  int ColumnCount() const;
  // The task shown in 0-based row `row`; -1 for none.
  int TaskAtRow(int row) const;

  // The cell's text as the sheet shows it; row 1..N, column 1..C, else
  // 5001 with an empty text.
  bool GetCellText(int row, int column, std::string& text);
  // The active cell, 1-based; a missing part (no current cell, a whole row
  // selected) counts as the first; the empty row below the last task is
  // N + 1.
  void GetActiveCell(int& row, int& column) const;
  // A plain move to the cell: row 1..N, column 1..C, else 5001.
  bool SetActiveCell(int row, int column);
  // Row 0..N (0: the first row), column 0..C (0: the whole row), else
  // 5001. `keep`: the cell or row is added to the selection where the
  // selection takes it, else it stays as it was; otherwise a plain move.
  bool SetSelection(int row, int column, bool keep);
  // The 1-based row that shows the task with exactly that ID; 0 when no
  // task has it or its task has no row.
  int GetTaskRow(std::string_view id) const;
  // Prints at once on the view's page setup; the outcome is not reported.
  void PrintDirect();
  // The view's filter and sort applied again and its rows rebuilt, without
  // a repaint.
  void ApplyFilterAndSort();

 private:
  CViewBarchart* Chart() const;
  bool Refuse(int number, unsigned int stringId);
  void Clear();

  const CGhostViewBase& view_;
  int errorNumber_ = 0;
  std::string errorText_;
};

}  // namespace quel
