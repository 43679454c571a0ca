#pragma once
// The exceptions grid of the Calendars dialog: a heading row, one row per
// exception of the calendar in list order (name, start, finish in the
// plan's date format) and one empty row at the end. Each row remembers the
// Key of its exception.
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;

class CGridCalExcept {
 public:
  void SetUp();
  void Fill(const CBrenmoDoc& plan, int calendar);
  // The Key of the row's exception; empty for the heading and the empty row.
  std::string KeyOfRow(int row) const;
  // The row of the exception with that Key; -1 when it is not listed.
  int RowOfKey(const std::string& key) const;
  // The empty row at the end.
  int EmptyRow() const { return cells_.RowCount() - 1; }

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }

 private:
  GridCellModel cells_;
  std::vector<std::string> keys_;  // by row below the heading
};

}  // namespace quel
