/*
 * Records where each task lies in two forms that must agree: a grid of cells holding task indexes
 * or codes, and a place for each task. Place fills both, while SetCell and SetPlace each change
 * one and leave the other to the caller. Free boxes lie in a separate list whose count may be
 * lower than its size, so that boxes past the count are kept but not shown to callers. The Follow
 * methods renumber all of this when a task index disappears or appears, without a new layout.
 */
#include "views/pert/pert_layout.h"

#include <algorithm>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// PlaceOf returns a reference, so its answer for an unknown task must outlive the call.
const PertTaskPlace kHiddenPlace{};

}  // namespace

void PertLayout::Reset(int columnCount, int rowCount, int taskCount) {
  columnCount_ = std::max(columnCount, 0);
  rowCount_ = std::max(rowCount, 0);
  // Cells are stored column by column: with 5 rows, column 2, row 3 is at 2 x 5 + 3 = 13.
  cells_.assign(static_cast<std::size_t>(columnCount_) * static_cast<std::size_t>(rowCount_), kPertCellEmpty);
  places_.assign(static_cast<std::size_t>(std::max(taskCount, 0)), PertTaskPlace{});
  freeBoxes_.clear();
  freeBoxCount_ = 0;
  framed_.clear();
  framedSorted_ = true;
}

void PertLayout::Place(int task, int column, int row, int columnSpan, int rowSpan) {
  if (task < 0 || static_cast<std::size_t>(task) >= places_.size()) return;
  places_[static_cast<std::size_t>(task)] = {column, row, columnSpan, rowSpan};
  if (columnSpan > 1 || rowSpan > 1) {
    framed_.push_back(task);
    framedSorted_ = false;
  }
  // The top left cell gets the task and the rest of the span the covered code, clipped to the
  // grid. On a shared cell the last call wins, so a frame placed after a task inside it would hide
  // that task's cell.
  for (int c = column; c < column + std::max(columnSpan, 1); ++c) {
    for (int r = row; r < row + std::max(rowSpan, 1); ++r) {
      if (c < 0 || r < 0 || c >= columnCount_ || r >= rowCount_) continue;
      cells_[static_cast<std::size_t>(c) * static_cast<std::size_t>(rowCount_) + static_cast<std::size_t>(r)] =
          c == column && r == row ? task : kPertCellCovered;
    }
  }
}

void PertLayout::SetCell(int column, int row, int value) {
  if (column < 0 || row < 0 || column >= columnCount_ || row >= rowCount_) return;
  cells_[static_cast<std::size_t>(column) * static_cast<std::size_t>(rowCount_) + static_cast<std::size_t>(row)] =
      value;
}

void PertLayout::SetPlace(int task, const PertTaskPlace& place) {
  if (task < 0 || static_cast<std::size_t>(task) >= places_.size()) return;
  places_[static_cast<std::size_t>(task)] = place;
  if (place.columnSpan > 1 || place.rowSpan > 1) {
    framed_.push_back(task);
    framedSorted_ = false;
  }
}

void PertLayout::ClearCellOf(int task) {
  const PertTaskPlace& place = PlaceOf(task);
  // The cell may meanwhile belong to another task, which must not be erased.
  if (TaskAt(place.column, place.row) != task) return;
  cells_[static_cast<std::size_t>(place.column) * static_cast<std::size_t>(rowCount_) +
         static_cast<std::size_t>(place.row)] = kPertCellEmpty;
}

int PertLayout::TaskAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= columnCount_ || row >= rowCount_) return kPertCellEmpty;
  return cells_[static_cast<std::size_t>(column) * static_cast<std::size_t>(rowCount_) + static_cast<std::size_t>(row)];
}

const PertTaskPlace& PertLayout::PlaceOf(int task) const {
  if (task < 0 || static_cast<std::size_t>(task) >= places_.size()) return kHiddenPlace;
  return places_[static_cast<std::size_t>(task)];
}

PertTaskPlace& PertLayout::MutablePlaceOf(int task) {
  // Makes room for a task appended since the last Reset: task 12 with ten places grows the vector
  // to 13. Growing may move the entries, so references from PlaceOf do not survive it.
  if (task >= 0 && static_cast<std::size_t>(task) >= places_.size())
    places_.resize(static_cast<std::size_t>(task) + 1);
  return places_.at(static_cast<std::size_t>(std::max(task, 0)));
}

// Sorts by column, then row, on the first request after a frame was added; repeated entries from
// placing a task twice are dropped then.
const std::vector<int>& PertLayout::FramedTasks() const {
  if (!framedSorted_) {
    std::sort(framed_.begin(), framed_.end(), [this](int a, int b) {
      const PertTaskPlace& pa = PlaceOf(a);
      const PertTaskPlace& pb = PlaceOf(b);
      return pa.column != pb.column ? pa.column < pb.column : pa.row < pb.row;
    });
    framed_.erase(std::unique(framed_.begin(), framed_.end()), framed_.end());
    framedSorted_ = true;
  }
  return framed_;
}

std::span<const PertFreeBox> PertLayout::FreeBoxes() const {
  return std::span<const PertFreeBox>(freeBoxes_).first(static_cast<std::size_t>(freeBoxCount_));
}

void PertLayout::SetFreeBoxCount(int count) {
  // Lowering the count hides the last boxes without deleting them, and raising it brings them
  // back; it cannot exceed what is stored.
  freeBoxCount_ = std::clamp(count, 0, static_cast<int>(freeBoxes_.size()));
}

void PertLayout::AddFreeBox(const PertFreeBox& box) {
  // Hidden boxes past the count are discarded here, as the new box must directly follow the
  // counted ones.
  freeBoxes_.resize(static_cast<std::size_t>(freeBoxCount_));
  freeBoxes_.push_back(box);
  ++freeBoxCount_;
}

const PertFreeBox* PertLayout::FindFreeBox(int task) const {
  const std::span<const PertFreeBox> boxes = FreeBoxes();
  // Searched from the end, so the newest box of a task wins.
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
    if (it->task == task) return &*it;
  return nullptr;
}

// Indexes above the removed one move down: after removing task 4, a cell with 6 holds 5 and one
// with 3 is unchanged.
void PertLayout::FollowTaskRemoved(int task) {
  for (int& cell : cells_) {
    if (cell == task)
      cell = kPertCellEmpty;
    else if (cell > task)
      --cell;
  }
  if (task >= 0 && static_cast<std::size_t>(task) < places_.size()) {
    // Remembered so that inserting the same index next can restore the place.
    removedTask_ = task;
    removedPlace_ = places_[static_cast<std::size_t>(task)];
    places_.erase(places_.begin() + task);
  }
  std::erase(framed_, task);
  for (int& framed : framed_)
    if (framed > task) --framed;
  std::vector<PertFreeBox> kept;
  int count = 0;
  for (std::size_t i = 0; i < freeBoxes_.size(); ++i) {
    PertFreeBox box = freeBoxes_[i];
    const bool counted = static_cast<int>(i) < freeBoxCount_;
    // A counted box goes with its task. A hidden one stays under its old number, waiting for the
    // task to be inserted again.
    if (box.task == task && counted) continue;
    if (box.task > task) --box.task;
    kept.push_back(box);
    if (counted) ++count;
  }
  freeBoxes_ = std::move(kept);
  freeBoxCount_ = count;
}

void PertLayout::FollowTaskInserted(int task) {
  if (task < 0) return;
  for (int& cell : cells_)
    if (cell >= task) ++cell;
  if (static_cast<std::size_t>(task) <= places_.size()) {
    // The remembered place serves one insertion at most, and an insertion at another index forgets
    // it too.
    const PertTaskPlace place = task == removedTask_ ? removedPlace_ : PertTaskPlace{};
    places_.insert(places_.begin() + task, place);
  }
  removedTask_ = -1;
  for (int& framed : framed_)
    if (framed >= task) ++framed;
  for (std::size_t i = 0; i < freeBoxes_.size(); ++i) {
    PertFreeBox& box = freeBoxes_[i];
    // A waiting box already carries the index being inserted, so raising it would tie it to the
    // next task.
    const bool waiting = static_cast<int>(i) >= freeBoxCount_ && box.task == task;
    if (box.task >= task && !waiting) ++box.task;
  }
}

// Counts UTF-16 units and skips indexes without a record; an empty list gives 0.
int LongestTaskIdLength(const CBrenmoDoc& document, const std::vector<int>& tasks) {
  int longest = 0;
  for (const int index : tasks)
    if (const CTask* task = document.GetRecords().TryGetTask(index))
      longest = std::max(longest, Utf16Length(task->ID));
  return longest;
}

}  // namespace quel
