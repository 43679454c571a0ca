// The PERT view's current box: the arrow keys, the box chosen when the
// current one left the chart, Go To and the visible positions of the list.
#include <algorithm>
#include <vector>

#include "core/edit_error.h"
#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "model/records/plan_records.h"
#include "model/sorting/task_list.h"
#include "views/common/view_host.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

constexpr int kEditErrorNoSuchTask = 18;
constexpr int kEditErrorTaskNotShown = 114;

}  // namespace

// Works in two steps: the box is first measured in characters, then converted to pixels with the
// given character width and line height. The longest ID length comes from the current layout, so
// these metrics can change after the network is laid out again. The area passed on is empty.
PertGeometry CViewPERT::ComputeBoxMetrics(int charWidth, int lineHeight) const {
  const PertBoxCharacters box =
      PertBoxSizeInCharacters(settings_.contentsKind, state_.layout.longestIdLength, settings_.customWidth,
                              settings_.ShowDescription(), settings_.EmptyCellRows());
  return ComputePertGeometry(box, charWidth, lineHeight, settings_.horizontalSpacing, settings_.verticalSpacing,
                             PertArea{});
}

// The record lookup comes first, so a task index left over from a deleted task gives false before
// the layout is asked about it. A box counts as on the chart when it spans at least one row, is
// marked as placed free or has a free box.
bool CViewPERT::IsBoxOnChart(int task) const {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr || document->GetRecords().TryGetTask(task) == nullptr) return false;
  return state_.layout.PlaceOf(task).rowSpan >= 1 || state_.layout.IsFreePlaced(task) ||
         state_.layout.FindFreeBox(task) != nullptr;
}

// The box nearest above the middle of the screen.
void CViewPERT::ChooseCurrentTaskFromCentre() {
  const IViewHost* host = GetHost();
  if (host == nullptr) return;
  const PertDrawingSize area = PertDrawingArea(*host);
  const PertGeometry& g = state_.geometry;
  // A cell size of zero gives a count of 0 instead of a division by zero. Scroll positions are
  // halved to get cells: with horizontal position 6, an area 800 wide and cells 200 wide, the
  // column is 6 / 2 + 4 / 2 + 1 = 6.
  const int columns = g.CellWidth() > 0 ? area.width / g.CellWidth() : 0;
  const int rows = g.CellHeight() > 0 ? area.height / g.CellHeight() : 0;
  MoveSelection(-1, state_.horizontalPosition / 2 + columns / 2 + 1, state_.verticalPosition / 2 + rows / 2 + 1,
                PertMove::FromCell, true);
}

void CViewPERT::OnKeyDown(PertKey key, bool shift) {
  switch (key) {
    case PertKey::Left: MoveSelection(state_.currentTask, 0, 0, PertMove::Left, true); break;
    case PertKey::Up: MoveSelection(state_.currentTask, 0, 0, PertMove::Up, true); break;
    case PertKey::Right: MoveSelection(state_.currentTask, 0, 0, PertMove::Right, true); break;
    case PertKey::Down: MoveSelection(state_.currentTask, 0, 0, PertMove::Down, true); break;
    // Shift+Delete does nothing here; only the plain key deletes the current task.
    case PertKey::Delete:
      if (!shift) DeleteCurrentTask();
      break;
    case PertKey::Other: break;
  }
}

// Moves from the given task, or from the given cell when that task has no box on the chart. If no
// target is found the current task stays as it was, but the view is still repainted and the
// shell's task box still updated.
void CViewPERT::MoveSelection(int task, int column, int row, PertMove move, bool scroll) {
  const int reference = IsBoxOnChart(task) ? task : -1;
  const int found = FindPertMoveTarget(state_.layout, state_.geometry, reference, column, row, move);
  if (found >= 0) {
    state_.currentTask = found;
    if (scroll) {
      const PertTaskPlace& place = state_.layout.PlaceOf(found);
      const IViewHost* host = GetHost();
      const PertDrawingSize area = host != nullptr ? PertDrawingArea(*host) : PertDrawingSize{};
      ScrollToCell(ScrollPertCellIntoView({state_.horizontalPosition, state_.verticalPosition}, state_.geometry,
                                          area.width, area.height, place.column, place.row));
    }
  }
  if (IViewHost* host = GetHost()) host->Invalidate(false);
  if (CBrenmoDoc* document = GetDocument())
    if (IPlanDocumentShell* shell = document->GetDocumentShell()) shell->UpdateTaskBox();
}

// Stores the new positions and moves the host's scroll bars, or does nothing when both are
// unchanged. It does not repaint: callers invalidate the view themselves, after they have also set
// the current task.
void CViewPERT::ScrollToCell(PertScrollPositions positions) {
  if (positions.horizontal == state_.horizontalPosition && positions.vertical == state_.verticalPosition) return;
  state_.horizontalPosition = positions.horizontal;
  state_.verticalPosition = positions.vertical;
  if (IViewHost* host = GetHost()) {
    host->SetScrollPosition(ViewScrollBar::Horizontal, 0, state_.horizontalPosition);
    host->SetScrollPosition(ViewScrollBar::Vertical, 0, state_.verticalPosition);
  }
}

// An unknown ID changes nothing. A known one becomes the current task without any change to the
// filter or the layout; GoToPickedTask is the variant that first brings the task into the list.
void CViewPERT::GoToTaskById(const std::string& id) {
  CBrenmoDoc* document = GetDocument();
  int task = -1;
  if (document == nullptr || !document->FindTaskIndexById(id, task)) return;
  const PertTaskPlace& place = state_.layout.PlaceOf(task);
  ScrollToCell(PertPositionsShowingCell(place.column, place.row));
  state_.currentTask = task;
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

// Overrides the filter for this task and rebuilds the visible rows, but does not lay out the
// network. A caller that needs the new box's cell must see to that, as GoToPickedTask does.
void CViewPERT::MakeTaskVisible(int task) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr || document->GetRecords().TryGetTask(task) == nullptr) return;
  const auto reveal = [this](int shown) {
    taskList_->SetTaskFiltered(shown, true);
    taskList_->ClearTaskFlags(shown);
  };
  reveal(task);
  // When the list shows parents or keeps the summary structure, the ancestors are revealed as
  // well, up to the top level.
  if (taskList_->GetFilter().GetShowParentTasks() || taskList_->GetSortSpec().GetKeepSummaryStructure()) {
    // No chain of parents can be longer than the number of tasks, so this bound ends the climb
    // even if the parent links form a loop.
    int guard = document->GetTaskCount();
    for (int parent = document->GetParentTaskIndex(task); parent >= 0 && guard-- > 0;
         parent = document->GetParentTaskIndex(parent))
      reveal(parent);
  }
  taskList_->BuildVisibleRows();
  if (IViewHost* host = GetHost()) host->Invalidate(true);
}

// Searches the visible rows one by one. Both failures, an unknown ID and a task that is not shown,
// return -1; the show flag only decides whether the matching message appears.
int CViewPERT::FindVisiblePosition(const std::string& id, bool show) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return -1;
  int task = -1;
  if (!document->FindTaskIndexById(id, task)) {
    if (show) ShowEditError(document->Context(), kEditErrorNoSuchTask, true);
    return -1;
  }
  for (int position = 0; position < taskList_->GetVisibleCount(); ++position)
    if (taskList_->GetVisibleTaskAt(position) == task) return position;
  if (show) ShowEditError(document->Context(), kEditErrorTaskNotShown, true);
  return -1;
}

int CViewPERT::GetVisibleTaskAt(int position) const {
  if (taskList_ == nullptr || position < 0 || position >= taskList_->GetVisibleCount()) return -1;
  return taskList_->GetVisibleTaskAt(position);
}

bool CViewPERT::GoToPickedTask(const std::string& id) {
  CBrenmoDoc* document = GetDocument();
  int task = -1;
  if (document == nullptr || !document->FindTaskIndexById(id, task)) return false;
  // The order matters: revealing the task rebuilds the visible rows that the next call searches,
  // and the place is read further down only after any new layout.
  MakeTaskVisible(task);
  const int position = FindVisiblePosition(id, false);
  if (position < 0) return false;
  // A box the list did not show before has no cell until laid out; the
  // boxes placed by hand stay.
  if (!IsBoxOnChart(task)) LayoutNetwork(true);
  state_.currentTask = GetVisibleTaskAt(position);
  const PertTaskPlace& place = state_.layout.PlaceOf(state_.currentTask);
  ScrollToCell(PertPositionsShowingCell(place.column, place.row));
  if (IViewHost* host = GetHost()) host->Invalidate(false);
  return true;
}

}  // namespace quel
