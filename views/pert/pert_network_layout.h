#pragma once
// The PERT chart's automatic layout. Columns follow the plan's logic (an
// early and a late longest-path pass over the links), rows are filled by
// packing chains of linked boxes of equal column float first-fit, and a
// summary whose sub-tasks are shown becomes a frame around their own
// sub-layout. The cells live in a grid of two fixed stores allocated once;
// a network that does not fit fails the layout.
#include <cstdint>
#include <memory>
#include <vector>

#include "views/pert/pert_layout.h"

namespace quel {

class PlanRecords;
struct CLink;

inline constexpr int kPertGridStoreCells = 327000;
inline constexpr int kPertGridCells = 2 * kPertGridStoreCells;
inline constexpr int kPertLayoutFailed = -5;

// The cells of a layout: linear index r x columnCount + c, the first
// kPertGridStoreCells in the first store, the rest in the second.
class PertNetworkGrid {
 public:
  int Get(int index) const {
    return index < kPertGridStoreCells ? first_[static_cast<std::size_t>(index)]
                                       : second_[static_cast<std::size_t>(index - kPertGridStoreCells)];
  }
  void Set(int index, int value) {
    (index < kPertGridStoreCells ? first_[static_cast<std::size_t>(index)]
                                 : second_[static_cast<std::size_t>(index - kPertGridStoreCells)]) = value;
  }
  // Every cell empty; the stores are made at the first call and kept.
  void Clear();
  bool IsAllocated() const { return first_ != nullptr; }

 private:
  std::unique_ptr<std::int32_t[]> first_;
  std::unique_ptr<std::int32_t[]> second_;
};

// Which tasks the view's list shows, one byte per task of the plan.
struct PertNetworkTasks {
  std::vector<std::uint8_t> shown;   // at a visible position of the list
  std::vector<std::uint8_t> passes;  // passes the list's filter
  // The filter hides tasks and links to them are drawn: shown tasks start
  // one column right, leaving column 0 to the hidden ends.
  bool shiftForHiddenTasks = false;
};

// Per-task values of a layout. Start column and row are the box's cell (a
// frame's top left); width and height the cells covered, height
// kPertHiddenTask for a task outside the layout.
struct PertNetworkTask {
  int start = 0;
  int earlyFinish = 0;
  int lateStart = 0;
  int lateFinish = 0;
  int row = 0;
  int width = 0;
  int height = 0;
  int columnFloat = 0;
  int predecessorCursor = 0;
  int successorCursor = 0;
  bool topLevel = false;
  bool pending = false;
};

class PertNetworkLayout {
 public:
  PertNetworkLayout(const PlanRecords& records, const PertNetworkTasks& tasks, PertNetworkGrid& grid);

  // 0, or kPertLayoutFailed when the network does not fit the grid (the
  // grid keeps what was written so far).
  int Run();
  // The cells and places into the chart's layout record.
  void CopyTo(PertLayout& layout) const;

  int ColumnCount() const { return columnCount_; }
  int RowCount() const { return rowCount_; }
  int CellAt(int column, int row) const;
  const PertNetworkTask& Task(int task) const { return values_[static_cast<std::size_t>(task)]; }

  // The steps of Run, open for tests.
  void AssignEarlyColumns();
  void AssignLateColumns();
  // The leftmost start column of the summary's sub-tasks; a summary without
  // any keeps its own.
  int SummaryStartFromChildren(int summary) const;
  // Lays the summary's sub-tasks out in rows relative to the frame; the
  // frame's height, or kPertLayoutFailed.
  int LayoutSummaryFrame(int summary);
  void PlaceSummaryFrame(int summary, int column, int row);

 private:
  struct Block {
    int first = 0;
    int predecessors = 0;
    int successors = 0;
  };
  int Count() const { return static_cast<int>(values_.size()); }
  PertNetworkTask& At(int task) { return values_[static_cast<std::size_t>(task)]; }
  const Block& BlockOf(int task) const { return blocks_[static_cast<std::size_t>(task)]; }
  bool IsShown(int task) const;
  bool IsInLayout(int task) const { return values_[static_cast<std::size_t>(task)].height != kPertHiddenTask; }
  int TypeOf(int task) const;
  // Entry i of the predecessor or successor part of the task's block; null
  // when it names no task of the plan.
  const CLink* Entry(int task, int i, bool successors) const;
  template <class Process, class Descend>
  void Walk(bool successors, Process&& process, Descend&& descend);
  void MarkTopLevel();
  // Chains of the pending tasks taken in that order; true when all found rows.
  bool PlaceChains(const std::vector<int>& candidates, int& rowsUsed);
  int ChainHead(int task) const;
  bool RowFree(int column, int row, int width) const;
  // The lowest row from which `height` rows have `width` free cells from
  // the column; -1 when none within the grid.
  int FindBlock(int column, int width, int height);
  void FillBlock(int column, int row, int width, int height, int value);
  void SetCell(int column, int row, int value);
  void ResetHints(int column, int width);
  void AdvanceHints(int column, int width);
  int StartHint(int column, int width) const;

  const PlanRecords& records_;
  const PertNetworkTasks& tasks_;
  PertNetworkGrid& grid_;
  std::vector<PertNetworkTask> values_;
  std::vector<Block> blocks_;
  std::vector<int> stack_;
  std::vector<int> chain_;
  // Per column: every row above it holds something, so a search may start there.
  std::vector<int> lowestFree_;
  int columnCount_ = 0;
  int rowCount_ = 0;
  int rowsReached_ = 0;
  int frameDepth_ = 0;
  bool anyShown_ = false;
};

}  // namespace quel
