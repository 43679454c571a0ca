#pragma once
// The PERT chart's layout as the view lays it out: which task sits in which
// cell, how many cells a summary's frame spans, and the boxes the user
// placed freely by a double click. The painter and the mouse read it.
#include <cstddef>
#include <span>
#include <vector>

namespace quel {

class CBrenmoDoc;

// Cell contents besides a task index.
inline constexpr int kPertCellEmpty = -1;
inline constexpr int kPertCellCovered = -2;  // inside a summary's frame
// Row span of a task the view's filter hides; column span of a box placed
// freely.
inline constexpr int kPertHiddenTask = -2;
inline constexpr int kPertFreePlaced = -99;
inline constexpr int kPertMaxFreeBoxes = 99;

struct PertTaskPlace {
  int column = 0;
  int row = 0;
  int columnSpan = 1;
  int rowSpan = kPertHiddenTask;  // tasks the layout does not place are hidden
};

// A box placed freely: offsets from the box position of its task's cell.
struct PertFreeBox {
  int task = 0;
  int offsetX = 0;
  int offsetY = 0;
};

class PertLayout {
 public:
  // An empty grid of that size; every task of a plan of `taskCount` tasks
  // hidden until placed.
  void Reset(int columnCount, int rowCount, int taskCount);
  // Puts the task into its cell and covers the rest of its frame.
  void Place(int task, int column, int row, int columnSpan = 1, int rowSpan = 1);
  // A cell and a place as the network layout found them (the cell outside
  // the grid is ignored).
  void SetCell(int column, int row, int value);
  void SetPlace(int task, const PertTaskPlace& place);
  // Empties the cell that holds the task's box (a box the user places
  // freely leaves its cell).
  void ClearCellOf(int task);

  int ColumnCount() const { return columnCount_; }
  int RowCount() const { return rowCount_; }
  // kPertCellEmpty outside the grid.
  int TaskAt(int column, int row) const;
  // A hidden placement for an index outside the plan.
  const PertTaskPlace& PlaceOf(int task) const;
  PertTaskPlace& MutablePlaceOf(int task);
  bool IsShown(int task) const { return PlaceOf(task).rowSpan >= -1; }
  bool IsFreePlaced(int task) const { return PlaceOf(task).columnSpan == kPertFreePlaced; }

  // The freely placed boxes, oldest first. Lowering the count keeps the
  // boxes past it, so that raising it again (as undo and redo of an added
  // task do) brings the same boxes back; adding a box drops them.
  std::span<const PertFreeBox> FreeBoxes() const;
  int FreeBoxCount() const { return freeBoxCount_; }
  // Every box the list holds, those past the count included.
  std::span<const PertFreeBox> AllFreeBoxes() const { return freeBoxes_; }
  void SetFreeBoxCount(int count);
  void AddFreeBox(const PertFreeBox& box);
  // Tasks whose frame spans more than their cell, in column-then-row order.
  const std::vector<int>& FramedTasks() const;

  // The plan's task table lost or gained the task at `task`: indexes above
  // it move down or up. A removed task leaves its cell empty and its free
  // boxes go, except one kept past the count (undo took it back with the
  // count), which waits with the task's place for the task to come back at
  // the same index (redo).
  void FollowTaskRemoved(int task);
  void FollowTaskInserted(int task);

  // The last free box of the task; null when it has none.
  const PertFreeBox* FindFreeBox(int task) const;

  // The number of tasks the view's list holds (links to the others are
  // labelled when it differs from the plan's count) and the length of the
  // longest of their IDs in characters.
  int listTaskCount = 0;
  int longestIdLength = 0;

 private:
  int columnCount_ = 0;
  int rowCount_ = 0;
  std::vector<int> cells_;  // column after column
  std::vector<PertTaskPlace> places_;
  std::vector<PertFreeBox> freeBoxes_;
  int freeBoxCount_ = 0;
  int removedTask_ = -1;
  PertTaskPlace removedPlace_;
  mutable std::vector<int> framed_;
  mutable bool framedSorted_ = true;
};

// The length of the longest task ID in characters (UTF-16 units) among the
// tasks of the list.
int LongestTaskIdLength(const CBrenmoDoc& document, const std::vector<int>& tasks);

}  // namespace quel
