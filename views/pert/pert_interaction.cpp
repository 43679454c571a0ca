/*
 * Turns mouse and scroll events into changes of the shared PertViewState and of the document. A
 * press selects a box and may arm a link drag, moves draw the rubber line, and the release links
 * the source to the box under the point or to a task newly added there. The mouse capture ties
 * these steps together: without it a move does no more than set the cursor, and a release does
 * nothing. AddTaskAt serves both the double click and the drop on empty space, and leaves the undo
 * record to its caller, because a drop has a link to add first.
 */
#include "views/pert/pert_interaction.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/editing/tasks/add_task_undo.h"
#include "document/editing/text_edit_undo.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// Codes of the views' task-list notices.
constexpr int kListInserted = 0;
constexpr int kListLinksChanged = 7;
constexpr int kListSelection = 8;
constexpr int kDragThreshold = 5;
// Applies to the left edge alone; ScrollWhileDragging has its own limits for the other three.
constexpr int kScrollMargin = 10;

bool Contains(const CanvasRect& box, CanvasPoint point) {
  return point.x >= box.left && point.x <= box.right && point.y >= box.top && point.y <= box.bottom;
}

}  // namespace

// The scroll goes into a copy, so the geometry kept from the last paint stays unaltered.
PertGeometry PertViewState::ScrolledGeometry() const {
  PertGeometry g = geometry;
  ScrollPertGeometry(g, horizontalPosition, verticalPosition);
  return g;
}

PertHit HitTestPertView(const PertViewState& state, CanvasPoint point) {
  const PertGeometry g = state.ScrolledGeometry();
  const PertLayout& layout = state.layout;
  const PertCellHit cell = HitTestPertCell(g, layout.ColumnCount(), layout.RowCount(), point);
  // A point beside the box, or a negative cell code, gives task -1, but the cell's column, row and
  // box are reported all the same.
  PertHit hit{cell.inBox ? std::max(layout.TaskAt(cell.column, cell.row), -1) : -1, cell.column, cell.row,
              cell.box, cell.middleX};
  // Free boxes may overlap the grid, so they are tested even after a cell was hit. An anchor cell
  // at (200, 100) with offsets 30 and 40 puts the box's top left at (230, 140).
  for (const PertFreeBox& free : layout.FreeBoxes()) {
    const PertTaskPlace& place = layout.PlaceOf(free.task);
    const CanvasPoint at = g.BoxPosition(place.column, place.row);
    const CanvasRect box{at.x + free.offsetX, at.y + free.offsetY, at.x + free.offsetX + g.boxWidth,
                         at.y + free.offsetY + g.boxHeight};
    if (Contains(box, point)) hit = {free.task, place.column, place.row, box, box.left + (g.boxWidth + 1) / 2};
  }
  return hit;
}

// The width falls back only when the difference is negative: a client 10 wide gives -4 and so 800,
// while one exactly 14 wide gives 0. The height stops at 0 instead.
PertDrawingSize PertDrawingArea(int clientWidth, int clientHeight) {
  const int width = clientWidth - kPertScrollBarSpace;
  return {width < 0 ? kPertNarrowDrawingWidth : width, std::max(clientHeight - kPertScrollBarSpace, 0)};
}

PertDrawingSize PertDrawingArea(const IViewHost& host) {
  return PertDrawingArea(host.ClientWidth(), host.ClientHeight());
}

PertInteraction::PertInteraction(CBrenmoDoc& document, PertViewState& state, IDocumentView& view,
                                 IViewHost& host)
    : document_(document), state_(state), view_(view), host_(host) {}

PertInteraction::~PertInteraction() = default;

void PertInteraction::UpdateTaskBox() {
  if (IPlanDocumentShell* shell = document_.GetDocumentShell()) shell->UpdateTaskBox();
}

void PertInteraction::OnScroll(bool vertical, PertScroll action, int thumb) {
  // A reference, so the new position lands in the state that the next hit test and DragLineStart
  // read.
  int& position = vertical ? state_.verticalPosition : state_.horizontalPosition;
  position = PertScrollPosition(action, position, thumb, vertical, state_.layout.RowCount());
  host_.SetScrollPosition(vertical ? ViewScrollBar::Vertical : ViewScrollBar::Horizontal, 0, position);
  host_.Invalidate(false);
}

// Selecting the current task again skips the repaint but still sends the selection notice to the
// views.
void PertInteraction::Select(int task) {
  if (task != state_.currentTask) {
    state_.currentTaskVisible = true;
    host_.Invalidate(false);
  }
  state_.currentTask = task;
  document_.UpdateViewTaskLists(&view_, task, -1, kListSelection);
}

void PertInteraction::OnLButtonDown(CanvasPoint point) {
  if (!host_.HasFocus()) host_.TakeFocus();
  const PertHit hit = HitTestPertView(state_, point);
  if (hit.task < 0) return;
  Select(hit.task);
  // Such a view selects only: no drag is armed and no capture is taken.
  if (state_.tracksLogicItself) return;
  PertLinkDrag& drag = state_.drag;
  // Starting from a fresh record also clears the line end and the dragging flag of an earlier
  // drag.
  drag = PertLinkDrag{};
  drag.armed = true;
  drag.source = hit.task;
  drag.column = hit.column;
  drag.row = hit.row;
  drag.press = point;
  // A monitor cannot start a link. Without the capture, OnMouseMove stops before its threshold
  // test and OnLButtonUp returns at once.
  const CTask* source = document_.GetRecords().TryGetTask(hit.task);
  if (source != nullptr && source->TaskType != kTaskMonitor) {
    host_.SetCapture();
    // The half of the box that was pressed decides which end of the source the link leaves, and
    // the line starts at the middle of that edge.
    drag.side = point.x < hit.middleX ? 0 : 1;
    drag.lineStart = {drag.side == 0 ? hit.box.left : hit.box.right, (hit.box.top + hit.box.bottom) / 2};
  }
  UpdateTaskBox();
}

// The side of the source box the rubber line leaves, where the source's
// cell lies now.
CanvasPoint PertInteraction::DragLineStart() const {
  const PertGeometry g = state_.ScrolledGeometry();
  const CanvasPoint at = g.BoxPosition(state_.drag.column, state_.drag.row);
  return {state_.drag.side == 0 ? at.x : at.x + g.boxWidth, at.y + g.boxHeight / 2};
}

// Scrolls by one line for each edge the point has reached or passed, once per mouse move. The line
// start is computed again after each step, since the source box has moved on the drawing area
// while the pointer has not.
void PertInteraction::ScrollWhileDragging(CanvasPoint point) {
  const auto step = [this](bool vertical, PertScroll action) {
    OnScroll(vertical, action, 0);
    state_.drag.lineStart = DragLineStart();
  };
  if (point.x < kScrollMargin) step(false, PertScroll::lineBack);
  const PertDrawingSize area = PertDrawingArea(host_);
  if (point.x > host_.ClientWidth()) step(false, PertScroll::lineForward);
  if (point.y <= 0) step(true, PertScroll::lineBack);
  if (point.y >= area.height) step(true, PertScroll::lineForward);
}

// The cursor is chosen first, from the dragging flag as the previous move left it, so the move
// that crosses the threshold still shows the arrow. While dragging, the cursor names the link a
// release would make: side 1 over the left half of another box shows finish to start.
void PertInteraction::OnMouseMove(CanvasPoint point) {
  PertLinkDrag& drag = state_.drag;
  const PertHit hit = HitTestPertView(state_, point);
  const bool overTarget = hit.task >= 0 && hit.task != drag.source;
  if (drag.dragging) {
    if (!overTarget)
      host_.SetCursor(drag.side == 0 ? ViewCursor::LinkFromStart : ViewCursor::LinkFromFinish);
    else if (point.x < hit.middleX)
      host_.SetCursor(drag.side == 0 ? ViewCursor::LinkStartToStart : ViewCursor::LinkFinishToStart);
    else
      host_.SetCursor(drag.side == 0 ? ViewCursor::LinkStartToFinish : ViewCursor::LinkFinishToFinish);
  } else {
    host_.SetCursor(ViewCursor::Arrow);
  }
  const CTask* source = document_.GetRecords().TryGetTask(drag.source);
  if (!drag.armed || !host_.HasCapture() || source == nullptr || source->TaskType == kTaskMonitor) return;
  // Sideways travel of 5 pixels still counts as a click and 6 starts the drag; any vertical change
  // starts it at once. The flag then stays set until the drag record is reset, even if the pointer
  // returns to the press point.
  if (!drag.dragging && (std::abs(point.x - drag.press.x) > kDragThreshold || point.y != drag.press.y))
    drag.dragging = true;
  if (!drag.dragging) return;
  ScrollWhileDragging(point);
  host_.ShowRubberLine(drag.lineStart.x, drag.lineStart.y, point.x, point.y);
  drag.lineEnd = point;
}

// EndDrag needs the drag record, so it runs before the reset. A press that never became a drag
// skips it and merely cleans up.
void PertInteraction::OnLButtonUp(CanvasPoint point) {
  if (!host_.HasCapture()) return;
  if (state_.drag.dragging) EndDrag(point);
  // The line is an overlay: a drop that linked two boxes ends it too.
  host_.HideRubberLine();
  state_.drag = PertLinkDrag{};
  host_.ReleaseCapture();
  UpdateTaskBox();
}

void PertInteraction::CancelDrag() {
  // Read before the reset below. It tests armed, so the arrow also comes back after a press that
  // has not moved yet.
  const bool wasDragging = state_.drag.armed;
  host_.HideRubberLine();
  state_.drag = PertLinkDrag{};
  host_.ReleaseCapture();
  if (wasDragging) host_.SetCursor(ViewCursor::Arrow);
}

void PertInteraction::EndDrag(CanvasPoint point) {
  const int source = state_.drag.source;
  const int side = state_.drag.side;
  const PertHit hit = HitTestPertView(state_, point);
  const auto isMonitor = [this](int task) {
    const CTask* record = document_.GetRecords().TryGetTask(task);
    return record != nullptr && record->TaskType == kTaskMonitor;
  };
  const CTask* sourceTask = document_.GetRecords().TryGetTask(source);
  const bool onEmpty = hit.task < 0;
  // A drop on the source itself, or a link with a monitor at either end, changes nothing in the
  // plan.
  if (sourceTask == nullptr || (!onEmpty && (hit.task == source || isMonitor(hit.task) || isMonitor(source)))) {
    host_.HideRubberLine();
    return;
  }
  int target = hit.task;
  // The link kind is 2 x source side + target side, with 0 for start and 1 for finish. Leaving the
  // finish (side 1) and dropping on a left half gives 2, finish to start; on a right half 3. A new
  // task is linked at its start, so its kind stays 0 or 2.
  int kind = 2 * side;
  AddedTask added;
  if (onEmpty) {
    // The line and the capture go before the plan changes; a full free box list or task table then
    // ends the drop without a link.
    host_.HideRubberLine();
    host_.ReleaseCapture();
    added = AddTaskAt(point, true);
    if (added.task < 0) return;
    target = added.task;
    document_.UpdateViewTaskLists(&view_, target, -1, kListInserted);
  } else {
    kind += point.x < hit.middleX ? 0 : 1;
  }
  state_.currentTask = target;

  // The old text must be read before AddLink, because the undo record pairs it with the text read
  // afterwards. The record names the source by its ID, not by its index.
  const std::string sourceId = document_.GetTask(source)->ID;
  std::string oldText = document_.GetTaskFieldText(task_field::kSucceedingTasks, *document_.GetTask(source));
  document_.AddLink(source, target, 0, kind, true);
  document_.UpdateTaskLinkEnds(-1);
  document_.RunTimeAnalysis(1, 0);
  document_.UpdateViewTaskLists(&view_, source, -1, kListLinksChanged);
  document_.SetModifiedAndUpdate(true, true, true, nullptr, 0);

  if (onEmpty) {
    // Made now, so that it keeps the new task's predecessor (the link).
    KeepAddTaskUndo(added);
    return;
  }
  std::string newText = document_.GetTaskFieldText(task_field::kSucceedingTasks, *document_.GetTask(source));
  auto record = std::make_unique<CUndoTextEdit>(document_, sourceId, task_field::kSucceedingTasks,
                                                std::move(oldText), std::move(newText));
  record->SetDescription(LoadResString(kStrAddLink));
  document_.AddUndo(std::move(record), &view_);
}

// Only a point that hits no box adds a task; a box opens its details and reports -1, as a failed
// addition does.
int PertInteraction::OnLButtonDblClk(CanvasPoint point) {
  const PertHit hit = HitTestPertView(state_, point);
  if (hit.task >= 0) {
    host_.ShowTaskDetails();
    return -1;
  }
  const AddedTask added = AddTaskAt(point, false);
  if (added.task < 0) return -1;
  KeepAddTaskUndo(added);
  document_.UpdateViewTaskLists(&view_, added.task, -1, kListInserted);
  document_.UpdateViewBases(&view_, kHintGeneral);
  UpdateTaskBox();
  return added.task;
}

void PertInteraction::KeepAddTaskUndo(const AddedTask& added) {
  document_.AddUndo(std::make_unique<CUndoAddPertTask>(document_, &view_, added.task, added.numbering,
                                                       added.previousLastPlaced),
                    &view_);
}

// Places the new box with its top left at the point, anchored to a cell and carried by offsets.
// For a drop the point first moves up half a box: with a height of 60, a drop at y = 140 puts the
// top at 110 and so centres the box on the pointer.
PertInteraction::AddedTask PertInteraction::AddTaskAt(CanvasPoint point, bool fromDrop) {
  AddedTask added;
  PertLayout& layout = state_.layout;
  if (layout.FreeBoxCount() >= kPertMaxFreeBoxes) return added;
  const PertGeometry g = state_.ScrolledGeometry();
  if (fromDrop) point.y -= g.boxHeight / 2;
  const PertCellHit cell = HitTestPertCell(g, layout.ColumnCount(), layout.RowCount(), point);
  int column = cell.column;
  int row = cell.row;
  // Tested on the raw cell, before the clamp below: a point outside the layout has no parent,
  // though it still gets an anchor cell.
  const bool inGrid = column >= 0 && row >= 0 && column < layout.ColumnCount() && row < layout.RowCount();
  const int parent = inGrid ? FindParentAt(point, column, row) : -1;

  // Both values must be taken before the task is appended, as the undo record needs the state from
  // before it.
  added.numbering = SavedTaskNumbering::Save(document_);
  added.previousLastPlaced = state_.lastPlacedTask;
  added.task = document_.AppendNewTask(true);
  // A full task table adds nothing: no box, no link, no undo step.
  if (added.task < 0) return added;
  CTask& task = *document_.GetTask(added.task);
  task.SummaryLevel = 0;
  if (parent >= 0 && document_.AddParentChildLinks(parent, added.task))
    document_.GetTask(added.task)->SummaryLevel = document_.GetTask(parent)->SummaryLevel + 1;
  document_.RunTimeAnalysis(1, 0);
  document_.SetModifiedAndUpdate(true, true, true, nullptr, 0);

  // The nearest cell becomes the anchor and the offsets make up the rest. The inner max keeps the
  // upper bound at 0 for an empty layout, since std::clamp needs bounds in order.
  column = std::clamp(column, 0, std::max(layout.ColumnCount() - 1, 0));
  row = std::clamp(row, 0, std::max(layout.RowCount() - 1, 0));
  // Rescheduling may have laid the new task out in a cell already.
  layout.ClearCellOf(added.task);
  // The free-placed mark goes where a column span would stand. ClearCellOf had to run first,
  // because it finds the cell through the old place.
  layout.MutablePlaceOf(added.task) = {column, row, kPertFreePlaced, 1};
  const CanvasPoint at = g.BoxPosition(column, row);
  layout.AddFreeBox({added.task, point.x - at.x, point.y - at.y});
  state_.currentTask = added.task;
  state_.lastPlacedTask = added.task;
  return added;
}

// The last gap is taken off, as it lies outside the frame: three columns with boxes 100 wide and
// gaps of 22 give 3 x 122 - 22 = 344. A span below 1 counts as one cell.
bool PertInteraction::FrameContains(int summary, CanvasPoint point) const {
  const PertGeometry g = state_.ScrolledGeometry();
  const PertTaskPlace& place = state_.layout.PlaceOf(summary);
  const CanvasPoint at = g.BoxPosition(place.column, place.row);
  const CanvasRect frame{at.x, at.y, at.x + g.CellWidth() * std::max(place.columnSpan, 1) - g.gapX,
                         at.y + g.CellHeight() * std::max(place.rowSpan, 1) - g.gapY};
  return Contains(frame, point);
}

// The summary whose frame holds the point: up the clicked column, a cell
// inside a frame asks the nearest summary left of it in its row, a
// summary's own cell ends the search.
int PertInteraction::FindParentAt(CanvasPoint point, int column, int row) const {
  const PertLayout& layout = state_.layout;
  const auto isSummary = [this](int task) {
    const CTask* record = document_.GetRecords().TryGetTask(task);
    return record != nullptr && record->TaskType == kTaskSummary;
  };
  // With a summary at column 1, row 2 spanning three columns and two rows, a point in cell (3, 3)
  // finds no summary to the left in row 3, moves up to row 2 and meets it there.
  for (int r = row; r >= 0; --r) {
    const int cell = layout.TaskAt(column, r);
    if (cell == kPertCellCovered) {
      for (int c = column - 1; c >= 0; --c) {
        const int left = layout.TaskAt(c, r);
        if (left < 0 || !isSummary(left)) continue;
        if (FrameContains(left, point)) return left;
        // The nearest summary in this row does not hold the point, so the search goes on one row
        // up.
        break;
      }
    } else if (cell >= 0 && isSummary(cell)) {
      return FrameContains(cell, point) ? cell : -1;
    }
  }
  return -1;
}

void PertInteraction::OnBoxContextMenu(CanvasPoint point, const std::function<bool(int command)>& runCommand) {
  if (HitTestPertView(state_, point).task < 0) return;
  // A plain click selects the box, and its release comes before the menu, so a capture taken by
  // the press is not held while the menu is open.
  OnLButtonDown(point);
  OnLButtonUp(point);
  const int command = host_.ChoosePopupCommand(kPertBoxMenu, kPertBoxSubMenu, point.x, point.y, {});
  // Only a command that changed the plan marks it changed and reschedules.
  if (command == 0 || !runCommand || !runCommand(command)) return;
  document_.OnPlanDataChanged(1, false);
  document_.SetModifiedAndUpdate(true, true, true, nullptr, 0);
}

}  // namespace quel
