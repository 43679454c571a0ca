/*
 * Places tasks on a grid and reports 0 or kPertLayoutFailed. Run takes the columns from the early
 * and late passes, then uses the grid as scratch space to size summary frames from the innermost
 * outwards, which leaves child rows relative to their frame. After clearing the grid it places the
 * top level, single boxes before frames, and turns the relative rows into chart rows. CopyTo then
 * hands the result to the layout. The row hints describe the grid's contents, so emptying cells
 * goes together with resetting them.
 */
#include "views/pert/pert_network_layout.h"

#include <algorithm>
#include <cstddef>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/pert/pert_layout.h"

namespace quel {

// The buffers are allocated at the first call and reused later; testing one is enough because both
// are made together.
void PertNetworkGrid::Clear() {
  if (first_ == nullptr) {
    first_ = std::make_unique<std::int32_t[]>(kPertGridStoreCells);
    second_ = std::make_unique<std::int32_t[]>(kPertGridStoreCells);
  }
  std::fill_n(first_.get(), kPertGridStoreCells, kPertCellEmpty);
  std::fill_n(second_.get(), kPertGridStoreCells, kPertCellEmpty);
}

PertNetworkLayout::PertNetworkLayout(const PlanRecords& records, const PertNetworkTasks& tasks, PertNetworkGrid& grid)
    : records_(records), tasks_(tasks), grid_(grid) {
  const int count = records.GetTaskCount();
  values_.assign(static_cast<std::size_t>(count), PertNetworkTask{});
  for (PertNetworkTask& v : values_) v.height = kPertHiddenTask;
  blocks_.resize(static_cast<std::size_t>(count));
  for (int task = 0; task < count; ++task) {
    const CTask& record = *records.GetTask(task);
    // A block outside the link table counts as no links at all.
    if (record.PredecessorCount + record.SuccessorCount == 0 || !records.IsLinkBlockInTable(record)) continue;
    blocks_[static_cast<std::size_t>(task)] = {record.FirstLink, record.PredecessorCount, record.SuccessorCount};
  }
  for (int task = 0; task < count && !anyShown_; ++task) anyShown_ = IsShown(task);
}

bool PertNetworkLayout::IsShown(int task) const {
  return static_cast<std::size_t>(task) < tasks_.shown.size() && tasks_.shown[static_cast<std::size_t>(task)] != 0;
}

int PertNetworkLayout::TypeOf(int task) const { return records_.GetTask(task)->TaskType; }

int PertNetworkLayout::CellAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= columnCount_ || row >= rowCount_) return kPertCellEmpty;
  return grid_.Get(row * columnCount_ + column);
}

// Writes without a range check, unlike CellAt: a column outside the grid would land in a
// neighbouring row.
void PertNetworkLayout::SetCell(int column, int row, int value) { grid_.Set(row * columnCount_ + column, value); }

int PertNetworkLayout::Run() {
  if (!anyShown_) {
    columnCount_ = rowCount_ = 0;
    return 0;
  }
  AssignEarlyColumns();
  AssignLateColumns();
  grid_.Clear();
  // While tasks are being placed, the grid has as many rows as its cells allow at this width; the
  // rows really used replace that number at the end.
  rowCount_ = columnCount_ > 0 ? kPertGridCells / columnCount_ : 0;
  lowestFree_.assign(static_cast<std::size_t>(columnCount_), 0);
  MarkTopLevel();

  for (int task = 0; task < Count(); ++task) {
    PertNetworkTask& v = At(task);
    if (!v.topLevel || TypeOf(task) != kTaskSummary || !IsInLayout(task)) continue;
    const int height = LayoutSummaryFrame(task);
    if (height == kPertLayoutFailed) return kPertLayoutFailed;
    v.height = height;
  }

  std::vector<int> candidates;
  for (int task = 0; task < Count(); ++task) {
    PertNetworkTask& v = At(task);
    // Hidden tasks fail this test through their negative height. A summary one column wide with no
    // children in the layout has height 1 and counts as a single box.
    v.pending = v.topLevel && v.width == 1 && v.height == 1;
    if (v.pending) candidates.push_back(task);
  }
  grid_.Clear();
  ResetHints(0, columnCount_);
  int rowsUsed = 0;
  if (!PlaceChains(candidates, rowsUsed)) return kPertLayoutFailed;
  for (int task = 0; task < Count(); ++task) {
    PertNetworkTask& v = At(task);
    // A sum above 2 marks a block: a summary 3 columns wide and 1 row high gives 4.
    if (!v.topLevel || !IsInLayout(task) || v.width + v.height <= 2) continue;
    const int row = FindBlock(v.start, v.width, v.height);
    if (row < 0) return kPertLayoutFailed;
    // Covering comes first, since PlaceSummaryFrame then writes the task indexes over the covered
    // cells.
    FillBlock(v.start, row, v.width, v.height, kPertCellCovered);
    v.row = row;
    rowsUsed = std::max(rowsUsed, row + v.height);
    PlaceSummaryFrame(task, v.start, row);
  }
  rowCount_ = rowsUsed;
  rowsReached_ = rowsUsed;
  // One row and one column beyond the used ones are counted: 4 rows by 9 columns need 50 cells.
  // The wide type keeps the product from overflowing.
  const long long cells = (static_cast<long long>(rowCount_) + 1) * (static_cast<long long>(columnCount_) + 1);
  return cells > kPertGridStoreCells ? kPertLayoutFailed : 0;
}

// Top level: a box in the list whose parent is not in it (or who has none).
void PertNetworkLayout::MarkTopLevel() {
  for (int task = 0; task < Count(); ++task) {
    PertNetworkTask& v = At(task);
    v.topLevel = false;
    if (!IsShown(task)) continue;
    int parent = -1;
    const bool hasParent = records_.GetTask(task)->GetParentIndex(parent) && parent >= 0 && parent < Count();
    v.topLevel = !hasParent || static_cast<std::size_t>(parent) >= tasks_.passes.size() ||
                 tasks_.passes[static_cast<std::size_t>(parent)] == 0;
  }
}

// Sizes one frame in scratch space from row 0 down and returns its height, the summary's own row
// included: children on rows 0 to 2 give 4. It expects the summary's columns empty with their
// hints at 0 and leaves them so for the next frame.
int PertNetworkLayout::LayoutSummaryFrame(int summary) {
  // A hierarchy that loops would never end.
  if (frameDepth_ > Count()) return kPertLayoutFailed;
  ++frameDepth_;
  const int entries = BlockOf(summary).successors;
  const auto child = [&](int i) -> const CLink* {
    const CLink* link = Entry(summary, i, true);
    return link != nullptr && link->Kind == kLinkParentEntry && IsInLayout(link->Task) ? link : nullptr;
  };
  // Inner summaries run before any child of this one is placed, because each clears its columns
  // from the top when done.
  for (int i = 0; i < entries; ++i) {
    const CLink* link = child(i);
    if (link == nullptr || TypeOf(link->Task) != kTaskSummary) continue;
    const int height = LayoutSummaryFrame(link->Task);
    if (height == kPertLayoutFailed) return kPertLayoutFailed;
    At(link->Task).height = height;
  }
  std::vector<int> candidates;
  for (int i = 0; i < entries; ++i) {
    const CLink* link = Entry(summary, i, true);
    if (link == nullptr) continue;
    PertNetworkTask& v = At(link->Task);
    v.pending = link->Kind == kLinkParentEntry && v.width == 1 && v.height == 1;
    if (v.pending) candidates.push_back(link->Task);
  }
  int rowsUsed = 0;
  if (!PlaceChains(candidates, rowsUsed)) return kPertLayoutFailed;
  for (int i = 0; i < entries; ++i) {
    const CLink* link = child(i);
    if (link == nullptr) continue;
    PertNetworkTask& v = At(link->Task);
    if (v.width + v.height <= 2) continue;
    const int row = FindBlock(v.start, v.width, v.height);
    if (row < 0) return kPertLayoutFailed;
    FillBlock(v.start, row, v.width, v.height, kPertCellCovered);
    v.row = row;
    rowsUsed = std::max(rowsUsed, row + v.height);
  }
  const PertNetworkTask& s = Task(summary);
  const int firstColumn = std::clamp(s.start, 0, columnCount_);
  const int lastColumn = std::clamp(s.start + s.width, firstColumn, columnCount_);
  // The children's rows are already stored in the tasks, so the cells can go. Filling with empty
  // cells leaves the hints alone, hence the separate reset.
  FillBlock(firstColumn, 0, lastColumn - firstColumn, std::min(rowsUsed + 1, rowCount_), kPertCellEmpty);
  ResetHints(firstColumn, lastColumn - firstColumn);
  --frameDepth_;
  return rowsUsed + 1;
}

// Turns rows relative to the frame into chart rows, in place, so it must run just once per frame.
// A child on relative row 2 of a frame at row 5 goes to 5 + 1 + 2 = 8.
void PertNetworkLayout::PlaceSummaryFrame(int summary, int column, int row) {
  SetCell(column, row, summary);
  At(summary).row = row;
  for (int i = 0; i < BlockOf(summary).successors; ++i) {
    const CLink* link = Entry(summary, i, true);
    if (link == nullptr || link->Kind != kLinkParentEntry || !IsInLayout(link->Task)) continue;
    PertNetworkTask& v = At(link->Task);
    const int childRow = row + 1 + v.row;
    if (TypeOf(link->Task) == kTaskSummary) {
      PlaceSummaryFrame(link->Task, v.start, childRow);
    } else {
      v.row = childRow;
      SetCell(v.start, childRow, link->Task);
    }
  }
}

// Follows pending predecessors of equal float, one column to the left at each step, so the walk
// must end.
int PertNetworkLayout::ChainHead(int task) const {
  const PertNetworkTask& t = Task(task);
  int current = task;
  for (;;) {
    int previous = -1;
    for (int i = 0; i < BlockOf(current).predecessors && previous < 0; ++i) {
      const CLink* link = Entry(current, i, false);
      if (link == nullptr) continue;
      const PertNetworkTask& p = Task(link->Task);
      if (p.pending && p.columnFloat == t.columnFloat && p.start == Task(current).start - 1) previous = link->Task;
    }
    if (previous < 0) return current;
    current = previous;
  }
}

// Puts linked tasks of equal float in successive columns into one row: starts 2, 3 and 4 take
// three cells from column 2 on. The caller marks the candidates pending, and placing a chain
// clears the mark so that its members are not placed again. The result is false when the chain
// fits no row or leaves the grid.
bool PertNetworkLayout::PlaceChains(const std::vector<int>& candidates, int& rowsUsed) {
  for (const int candidate : candidates) {
    if (!Task(candidate).pending) continue;
    chain_.clear();
    int current = ChainHead(candidate);
    const int columnFloat = Task(current).columnFloat;
    while (current >= 0) {
      chain_.push_back(current);
      At(current).pending = false;
      int next = -1;
      for (int i = 0; i < BlockOf(current).successors && next < 0; ++i) {
        const CLink* link = Entry(current, i, true);
        if (link == nullptr) continue;
        const PertNetworkTask& s = Task(link->Task);
        if (s.pending && s.columnFloat == columnFloat && s.start == Task(current).start + 1) next = link->Task;
      }
      current = next;
    }
    const int column = Task(chain_.front()).start;
    const int length = static_cast<int>(chain_.size());
    if (column < 0 || column + length > columnCount_) return false;
    // First fit; rows above the columns' hints are known to be taken.
    int row = StartHint(column, length);
    while (row < rowCount_ && !RowFree(column, row, length)) ++row;
    if (row >= rowCount_) return false;
    for (int i = 0; i < length; ++i) {
      At(chain_[static_cast<std::size_t>(i)]).row = row;
      SetCell(column + i, row, chain_[static_cast<std::size_t>(i)]);
    }
    AdvanceHints(column, length);
    rowsUsed = std::max(rowsUsed, row + 1);
    rowsReached_ = std::max(rowsReached_, rowsUsed);
  }
  return true;
}

// Rows lie one after another in the grid, so the span must end within columnCount_ or it would
// read into the next row.
bool PertNetworkLayout::RowFree(int column, int row, int width) const {
  const int base = row * columnCount_ + column;
  for (int i = 0; i < width; ++i)
    if (grid_.Get(base + i) != kPertCellEmpty) return false;
  return true;
}

int PertNetworkLayout::FindBlock(int column, int width, int height) {
  if (column < 0 || width < 1 || column + width > columnCount_) return -1;
  int run = 0;
  for (int row = StartHint(column, width); row < rowCount_; ++row) {
    // Counts free rows in succession: with height 3 and rows 4 to 6 free, row 6 completes the run
    // and 4 is returned.
    run = RowFree(column, row, width) ? run + 1 : 0;
    if (run == height) return row - height + 1;
  }
  return -1;
}

void PertNetworkLayout::FillBlock(int column, int row, int width, int height, int value) {
  for (int r = row; r < row + height; ++r)
    for (int c = column; c < column + width; ++c) SetCell(c, r, value);
  if (value != kPertCellEmpty) AdvanceHints(column, width);
  rowsReached_ = std::max(rowsReached_, row + height);
}

void PertNetworkLayout::ResetHints(int column, int width) {
  std::fill_n(lowestFree_.begin() + column, width, 0);
}

// Moves each hint down to the column's first empty cell, or to rowCount_ when the column is full.
// The rows passed stay taken until ResetHints.
void PertNetworkLayout::AdvanceHints(int column, int width) {
  for (int c = column; c < column + width; ++c) {
    int& hint = lowestFree_[static_cast<std::size_t>(c)];
    while (hint < rowCount_ && grid_.Get(hint * columnCount_ + c) != kPertCellEmpty) ++hint;
  }
}

// No row above the largest hint can be free in all the columns: hints 2, 5 and 3 start the search
// at row 5.
int PertNetworkLayout::StartHint(int column, int width) const {
  int row = 0;
  for (int c = column; c < column + width; ++c) row = std::max(row, lowestFree_[static_cast<std::size_t>(c)]);
  return row;
}

void PertNetworkLayout::CopyTo(PertLayout& layout) const {
  // A failed layout shows what it reached.
  const int rows = columnCount_ > 0 ? std::min(rowsReached_, kPertGridCells / columnCount_) : 0;
  // Reset hides all tasks, so it comes before the places are set; tasks not in the layout stay
  // hidden.
  layout.Reset(columnCount_, rows, Count());
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columnCount_; ++column)
      layout.SetCell(column, row, grid_.Get(row * columnCount_ + column));
  for (int task = 0; task < Count(); ++task) {
    const PertNetworkTask& v = Task(task);
    if (!IsInLayout(task)) continue;
    layout.SetPlace(task, {v.start, v.row, v.width, v.height});
  }
}

}  // namespace quel
