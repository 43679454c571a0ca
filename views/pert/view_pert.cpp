/*
 * Runs a network chart over a plan, keeping the task list, the box layout, the scroll positions
 * and the current task in step with it. Filter changes only mark the layout dirty; the next
 * DrawView places the boxes, paints them and sets the scroll bars from the result. A rescheduled
 * plan is laid out at once instead. Mouse and scroll input goes through a short-lived
 * PertInteraction that works on the shared state_. As a record observer the view also adjusts
 * stored task indices when tasks are removed.
 */
#include "views/pert/view_pert.h"
#include "views/pert/version7/pert_version7.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "document/plan_filter_access.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "platform/commands/command_target.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/value_archive.h"
#include "views/common/view_factory.h"
#include "views/common/follow/logic_view_settings.h"
#include "views/common/view_host.h"
#include "views/pert/pert_network_layout.h"
#include "views/pert/print/pert_print.h"
#include "views/pert/pert_settings_stream.h"

namespace quel {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kEditErrorLayout = 39;
constexpr int kPointsPerInch = 72;

constexpr int kCmdDeleteTask = 33034;

// Task-change codes the view answers itself.
constexpr int kChangeLinkedByMouse = 7;
constexpr int kChangeCurrentTask = 8;
// Every view expands the hint's summary.
constexpr int kHintExpandTaskAll = 14;

}  // namespace

CViewPERT::CViewPERT(CBrenmoDoc* document) : CViewBase(document) {
  pageSetup_.pageSetupKind = kPageSetupPert;
  pageSetup_.document = document;
  pageSetup_.ownerView = this;
  pageSetup_.pageCounter = this;
  if (document != nullptr) {
    document->GetRecords().AddRecordObserver(this);
    // Must be made before the task list, which is built on the filter it gives.
    filterAccess_ = std::make_unique<PlanFilterAccess>(*document);
    taskList_ = std::make_unique<CTaskList>(filterAccess_->Get(), &document->GetTaskFields(), document->GetRecords());
    // A summary above a shown task stays in the list, so frames hold
    // their sub-tasks.
    taskList_->GetFilter().SetShowParentTasks(true);
  }
  RecalcLayout();
}

// A view without a document has no task list and answers with its own filter_, so callers always
// get a filter.
CFilter& CViewPERT::Filter() { return taskList_ != nullptr ? taskList_->GetFilter() : filter_; }

std::string* CViewPERT::GetSortName(std::string* out) {
  *out = LoadResString(kStrNotApplicable);
  return out;
}

std::string* CViewPERT::GetFilterName(std::string* out) {
  if (taskList_ == nullptr) return CViewBase::GetFilterName(out);
  *out = taskList_->GetFilter().GetDisplayText();
  return out;
}

void CViewPERT::ApplyListFilter() {
  if (taskList_ == nullptr) return;
  // The filter has to run before the visible rows are built from its result. No box is placed
  // here; the dirty flag leaves that to the next paint.
  taskList_->ApplyFilter(true);
  taskList_->BuildVisibleRows();
  layoutDirty_ = true;
}

CViewPERT::~CViewPERT() {
  // Without this the records would go on notifying a destroyed view.
  if (GetDocument() != nullptr) GetDocument()->GetRecords().RemoveRecordObserver(this);
}

// One call serves both loading and storing; the archive's direction decides which. Only loading
// needs the corrections at the end.
int CViewPERT::SerializeSettings(CArchive& archive, int /*source*/) {
  CValueArchive values;
  values.Attach(archive);
  CTaskFields* fields = GetDocument() != nullptr ? &GetDocument()->GetTaskFields() : nullptr;
  SerializePertSettings(values, settings_, Filter(), pageSetup_, fields);
  // These links belong to the running view, not to the stored settings, so they are set again
  // after the stream has handled the page setup.
  pageSetup_.document = GetDocument();
  pageSetup_.ownerView = this;
  pageSetup_.pageCounter = this;
  if (archive.IsLoading()) {
    // A stored level count may lie outside what the logic view accepts, so it is clamped before
    // anything uses it.
    settings_.backwardRelationships = ClampLogicLevels(settings_.backwardRelationships);
    settings_.forwardRelationships = ClampLogicLevels(settings_.forwardRelationships);
    // This flag is derived from two settings and must be worked out again when they are loaded; it
    // is on only when both are.
    state_.tracksLogicItself = settings_.logicView && settings_.trackLogicWithinItself;
    // The loaded filter may carry another value than the one set in the constructor, and frames
    // rely on this one.
    if (taskList_ != nullptr) taskList_->GetFilter().SetShowParentTasks(true);
    RecalcLayout();  // the loaded filter chooses the boxes
  }
  return 1;
}

void CViewPERT::RecalcLayout() {
  RecalcFonts();
  ApplyListFilter();
}

void CViewPERT::RecalcFonts() {
  // Turns points into pixels at 96 dpi, adding 36 before the division to round to nearest: 10
  // points give 996 / 72 = 13 and 8 points give 804 / 72 = 11. By the Windows font convention a
  // negative height means the height of the characters, not of the whole line cell.
  const int height = -((kScreenDpi * settings_.fontSize + kPointsPerInch / 2) / kPointsPerInch);
  boxFonts_ = MakePertBoxFonts(settings_.faceName, height);
}

bool CViewPERT::GetCurrentTask(int* task) {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return false;
  // The box whose details a double click is opening answers first.
  if (document->GetRecords().TryGetTask(detailsTask_) != nullptr) {
    *task = detailsTask_;
    return true;
  }
  if (state_.currentTask < 0) return false;
  if (state_.currentTask >= document->GetTaskCount()) {
    // An index past the end is reset to the first task, but this call still reports none. With
    // task 7 current in a plan of five, the first call returns false and the next one gives task
    // 0.
    state_.currentTask = 0;
    return false;
  }
  *task = state_.currentTask;
  return true;
}

void CViewPERT::OnTaskChange(IDocumentView* sender, int task, int position, int code) {
  // A link drawn in another view moves boxes here; the view where it was
  // drawn keeps its layout.
  if (code == kChangeLinkedByMouse) {
    // The view with the focus is taken as the one where the link was drawn; a view without a host
    // cannot have it.
    if (GetHost() == nullptr || !GetHost()->HasFocus()) layoutDirty_ = true;
    return;
  }
  // Another view's current task concerns only a logic view.
  if (code == kChangeCurrentTask) {
    if (FollowsSelectionOf(sender, task)) SetLogicFocusTask(task);
    return;
  }
  // All other codes go to the task list, which is told whether the change came from this view. The
  // layout is not marked dirty here.
  if (taskList_ != nullptr) taskList_->UpdateForTaskChange(sender == this, task, position, code);
}

void CViewPERT::OnUpdate(IDocumentView* /*sender*/, int hint, const CUpdateHintObject* hintObject) {
  // A risk analysis holds the views: they follow its end, not its steps.
  if (GetDocument() == nullptr || GetDocument()->IsRiskRunning()) return;
  switch (hint) {
    case kHintRescheduled:
      // New links move the boxes at once; those the user placed stay.
      // A failure shows its message at the next paint.
      if (taskList_ != nullptr && LayoutNetwork(true) != 0) layoutFailed_ = true;
      break;
    case kHintPlanRebuilt: ApplyListFilter(); break;
    case kHintCollapseTask:
    case kHintExpandTaskAll:
      // The hint must bring an object of this type that names an existing task; otherwise the list
      // and the layout stay as they are.
      if (const auto* change = dynamic_cast<const CPlanCollapseOrExpandTask*>(hintObject);
          change != nullptr && taskList_ != nullptr && GetDocument() != nullptr &&
          GetDocument()->GetRecords().IsTaskIndex(change->m_nTask)) {
        if (hint == kHintCollapseTask)
          taskList_->CollapseTask(change->m_nTask, true);
        else
          taskList_->ExpandTask(change->m_nTask, true);
        layoutDirty_ = true;
      }
      break;
    default: break;
  }
  // Every hint that gets past the risk check repaints, including those the switch does not handle.
  if (GetHost() != nullptr) GetHost()->Invalidate(false);
}

void CViewPERT::OnRecordInserted(PlanTable table, int index) {
  if (table == PlanTable::Tasks) state_.layout.FollowTaskInserted(index);
}

void CViewPERT::OnRecordRemoved(PlanTable table, int index) {
  if (table != PlanTable::Tasks) return;
  state_.layout.FollowTaskRemoved(index);
  // Clears a reference to the removed task and moves later ones down by one. When task 4 goes, 4
  // becomes -1, 6 becomes 5 and 2 stays.
  const auto follow = [index](int& task) {
    if (task == index)
      task = -1;
    else if (task > index)
      --task;
  };
  follow(state_.currentTask);
  follow(state_.lastPlacedTask);
  // A link drag cannot go on without its source box, so it is reset.
  if (state_.drag.source == index) state_.drag = PertLinkDrag{};
}

// Gives each task two separate flags, because a summary can be shown for the sake of a task below
// it without passing the filter itself. Without a task list both arrays keep one zero per task.
PertNetworkTasks CViewPERT::ListedTasks() const {
  PertNetworkTasks tasks;
  const CBrenmoDoc* document = GetDocument();
  const int count = document != nullptr ? document->GetTaskCount() : 0;
  tasks.shown.assign(static_cast<std::size_t>(count), 0);
  tasks.passes.assign(static_cast<std::size_t>(count), 0);
  if (taskList_ == nullptr) return tasks;
  for (int task = 0; task < count; ++task) {
    tasks.shown[static_cast<std::size_t>(task)] = taskList_->IsTaskShown(task) ? 1 : 0;
    tasks.passes[static_cast<std::size_t>(task)] = taskList_->IsTaskPassingFilter(task) ? 1 : 0;
  }
  int passing = 0;
  for (const std::uint8_t passes : tasks.passes) passing += passes;
  // The flags are 0 or 1, so their sum is the number of passing tasks. With 8 of 10 passing,
  // something is hidden and the switch takes effect; with 10 of 10 there is no hidden task to
  // shift for.
  tasks.shiftForHiddenTasks = settings_.showLinksToHidden && passing != count;
  return tasks;
}

// Returns 0 on success and also when there is no document or list to lay out; any other value is
// the failure from the network run. What the user placed is saved before CopyTo writes the new
// layout and put back afterwards, but only with keepFreeBoxes.
int CViewPERT::LayoutNetwork(bool keepFreeBoxes) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return 0;
  PertLayout& layout = state_.layout;
  // Tasks placed by hand keep their places; the boxes past the count wait
  // for a redo to bring them back.
  std::vector<std::pair<int, PertTaskPlace>> placedByHand;
  std::vector<PertFreeBox> boxes;
  int boxCount = 0;
  if (keepFreeBoxes) {
    for (int task = 0; task < document->GetTaskCount(); ++task)
      if (layout.IsFreePlaced(task)) placedByHand.emplace_back(task, layout.PlaceOf(task));
    boxes.assign(layout.AllFreeBoxes().begin(), layout.AllFreeBoxes().end());
    boxCount = layout.FreeBoxCount();
  }
  const PertNetworkTasks tasks = ListedTasks();
  PertNetworkLayout network(document->GetRecords(), tasks, grid_);
  const int result = network.Run();
  network.CopyTo(layout);
  for (const auto& [task, place] : placedByHand) {
    // The run gave this task a cell too. It is cleared first, so the task stands only at the place
    // the user chose.
    layout.ClearCellOf(task);
    layout.MutablePlaceOf(task) = place;
  }
  for (const PertFreeBox& box : boxes) layout.AddFreeBox(box);
  // Set after all boxes are back, because the list can be longer than the count. With five boxes
  // and a count of three, all five return and the last two stay past the count.
  layout.SetFreeBoxCount(boxCount);
  layout.listTaskCount = 0;
  for (const std::uint8_t passes : tasks.passes) layout.listTaskCount += passes;
  std::vector<int> shown;
  for (std::size_t task = 0; task < tasks.shown.size(); ++task)
    if (tasks.shown[task] != 0) shown.push_back(static_cast<int>(task));
  // Measured over the shown tasks only, so a long id on a hidden task does not count.
  layout.longestIdLength = LongestTaskIdLength(*document, shown);
  // After a failure the flag keeps its value; DrawView clears it when it reports the error.
  if (result == 0) layoutDirty_ = false;
  return result;
}

void CViewPERT::DrawView(ChartCanvas& canvas) {
  CBrenmoDoc* document = GetDocument();
  IViewHost* host = GetHost();
  if (document == nullptr || host == nullptr) return;
  if (layoutDirty_) {
    // A dirty layout is built from nothing, without the hand-placed boxes that a reschedule keeps.
    layoutFailed_ = LayoutNetwork(false) != 0;
    state_.layout.SetFreeBoxCount(0);
  }
  const PertDrawingSize area = PertDrawingArea(*host);
  PertPaintSetup setup;
  setup.areaWidth = area.width;
  setup.areaHeight = area.height;
  setup.clipHeight = area.height;
  setup.boxFonts = boxFonts_;
  setup.charWidth = canvas.Measurer().TextWidth(boxFonts_[0], "0");
  setup.lineHeight = canvas.Measurer().Metrics(boxFonts_[0]).height + 2;
  setup.horizontalPosition = state_.horizontalPosition;
  setup.verticalPosition = state_.verticalPosition;
  setup.hasFocus = host->HasFocus();
  setup.currentTask = state_.currentTask;
  // A first geometry from the font measures alone; the one the painter returns replaces it after
  // the paint.
  state_.geometry = ComputeBoxMetrics(setup.charWidth, setup.lineHeight);
  if (taskList_ != nullptr && state_.layout.listTaskCount == 0) {
    // With no task passing the filter there is nothing to select or scroll to, so the current task
    // is dropped and both positions return to the start.
    state_.currentTask = -1;
    state_.horizontalPosition = state_.verticalPosition = 0;
  } else if (!IsBoxOnChart(state_.currentTask)) {
    ChooseCurrentTaskFromCentre();
  }
  // Copied again because the branches above may have changed the positions and the current task
  // since setup was filled.
  setup.horizontalPosition = state_.horizontalPosition;
  setup.verticalPosition = state_.verticalPosition;
  setup.currentTask = state_.currentTask;
  setup.logicFocusTask = logicFocusTask_;
  lastPaint_ = PERTPainter(canvas, *document, state_.layout, settings_, setup, buffers_).Paint();
  state_.geometry = lastPaint_.geometry;

  // Scroll ranges in half cells: a page is the cells the area shows.
  const PertGeometry& g = lastPaint_.geometry;
  // Rounds to the nearest whole cell: a size of 450 with a pitch of 120 is 3.75 and gives 4. A
  // pitch of zero gives 0, which avoids the division.
  const auto page = [](int size, int pitch) {
    return pitch > 0 ? static_cast<int>(std::lround(static_cast<double>(size) / pitch)) : 0;
  };
  // Each column has two positions counted from 0, so six columns give 0 to 11. With no columns the
  // formula yields -1, which is raised to 0.
  host->SetScrollRange(ViewScrollBar::Horizontal, 0, 0, std::max(2 * state_.layout.ColumnCount() - 1, 0),
                       page(area.width, g.CellWidth()));
  host->SetScrollRange(ViewScrollBar::Vertical, 0, 0, std::max(2 * state_.layout.RowCount() - 1, 0),
                       page(area.height, g.CellHeight()));
  // Follows the new ranges, so that the positions handed to the bars fit them.
  ClampScrollPositions();
  if (lastPaint_.currentTaskDrawn) {
    if (IPlanDocumentShell* shell = document->GetDocumentShell()) shell->UpdateTaskBox();
  }
  // Once per failed layout, not at every paint.
  if (layoutFailed_) {
    // Both flags are cleared before the message, since showing it can cause another paint that
    // would lay out and report again. A failed layout is therefore not retried until something
    // marks it dirty.
    layoutFailed_ = false;
    layoutDirty_ = false;
    ShowEditError(document->Context(), kEditErrorLayout, true);
  }
}

// Scroll positions outside the bars' ranges (a smaller layout, a stored
// position) come back to the last position the bars can show.
void CViewPERT::ClampScrollPositions() {
  const int lastColumn = std::max(2 * state_.layout.ColumnCount() - 1, 0);
  const int lastRow = std::max(2 * state_.layout.RowCount() - 1, 0);
  state_.horizontalPosition = std::clamp(state_.horizontalPosition, 0, lastColumn);
  state_.verticalPosition = std::clamp(state_.verticalPosition, 0, lastRow);
  if (IViewHost* host = GetHost()) {
    host->SetScrollPosition(ViewScrollBar::Horizontal, 0, state_.horizontalPosition);
    host->SetScrollPosition(ViewScrollBar::Vertical, 0, state_.verticalPosition);
  }
}

// True while an entry in the edit bar is unfinished; the mouse handlers then leave the chart
// alone. A view without a document or shell never blocks.
bool CViewPERT::IsEditBlocking() const {
  const CBrenmoDoc* document = GetDocument();
  const IPlanDocumentShell* shell = document != nullptr ? document->GetDocumentShell() : nullptr;
  return shell != nullptr && shell->IsEditBarEditing();
}

// Makes a new PertInteraction for each event, so whatever must last from press to release, such as
// a drag, has to live in state_. Does nothing without both a document and a host.
void CViewPERT::WithMouse(const std::function<void(PertInteraction&)>& action) {
  if (GetDocument() == nullptr || GetHost() == nullptr) return;
  PertInteraction mouse(*GetDocument(), state_, *this, *GetHost());
  action(mouse);
}

void CViewPERT::OnLButtonDown(CanvasPoint point) {
  if (IsEditBlocking()) return;
  WithMouse([point](PertInteraction& mouse) { mouse.OnLButtonDown(point); });
}

void CViewPERT::OnLButtonUp(CanvasPoint point) {
  if (IsEditBlocking()) return;
  WithMouse([point](PertInteraction& mouse) { mouse.OnLButtonUp(point); });
}

void CViewPERT::OnLButtonDblClk(CanvasPoint point) {
  if (IsEditBlocking()) return;
  // The task details opening for a box read it as the current task.
  detailsTask_ = HitTestPertView(state_, point).task;
  WithMouse([point](PertInteraction& mouse) { mouse.OnLButtonDblClk(point); });
  // Cleared as soon as the handler returns, so that GetCurrentTask goes back to the selected task.
  detailsTask_ = -1;
}

// Does not ask IsEditBlocking, so a drag can be ended even while the edit bar is in use.
void CViewPERT::CancelMouseDrag() {
  WithMouse([](PertInteraction& mouse) { mouse.CancelDrag(); });
}

void CViewPERT::OnMouseMove(CanvasPoint point) {
  if (IsEditBlocking()) {
    if (GetHost() != nullptr) GetHost()->SetCursor(ViewCursor::Arrow);
    return;
  }
  WithMouse([point](PertInteraction& mouse) { mouse.OnMouseMove(point); });
}

void CViewPERT::OnRButtonDown(CanvasPoint point) {
  // The box menu only for the focused view that is not dragging.
  IViewHost* host = GetHost();
  if (host == nullptr || !host->HasFocus() || host->HasCapture() || IsEditBlocking()) return;
  WithMouse([this, point](PertInteraction& mouse) {
    // The box menu reschedules once after a command that changed the plan.
    mouse.OnBoxContextMenu(point, [this](int command) {
      // A deletion has already reported the change of the plan's data.
      if (command == kCmdDeleteTask) {
        DeleteCurrentTask();
        return false;
      }
      return OnCommand(command);
    });
  });
}

void CViewPERT::OnMouseWheel(bool towardsUser, bool horizontal) {
  const int position = horizontal ? state_.horizontalPosition : state_.verticalPosition;
  const int last = horizontal ? std::max(2 * state_.layout.ColumnCount() - 1, 0)
                              : std::max(2 * state_.layout.RowCount() - 1, 0);
  // One wheel step moves half a cell and stops at the ends: with a last position of 11, another
  // step towards the user stays at 11.
  const int next = std::clamp(position + (towardsUser ? 1 : -1), 0, last);
  OnScroll(!horizontal, towardsUser ? PertScroll::lineForward : PertScroll::lineBack, next);
}

// Not held back by the edit bar, so the chart can still be scrolled during an entry.
void CViewPERT::OnScroll(bool vertical, PertScroll action, int thumb) {
  WithMouse([=](PertInteraction& mouse) { mouse.OnScroll(vertical, action, thumb); });
}

// Returns true only if tasks were really removed. A missing document, list or current task, a
// running risk analysis or a deletion that removes nothing gives false.
bool CViewPERT::DeleteCurrentTask() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr || document->GetRecords().TryGetTask(state_.currentTask) == nullptr)
    return false;
  if (document->IsRiskRunning(true)) return false;
  // The task and, for a summary, everything below it.
  taskList_->ClearMarks();
  taskList_->MarkTask(state_.currentTask, false, false, true);
  taskList_->MarkTask(state_.currentTask, false, true, true);
  std::vector<int> marked;
  for (int task = 0; task < document->GetTaskCount(); ++task)
    if (taskList_->IsTaskMarked(task)) marked.push_back(task);
  // The marks are now held in the vector, so they are cleared before the deletion and none remain
  // even if it removes nothing.
  taskList_->ClearMarks();
  // Has to be asked before the deletion, while the index still names this task; OnRecordRemoved
  // changes it during the removal.
  const bool placedByHand = state_.layout.FindFreeBox(state_.currentTask) != nullptr;

  // Removed together; the plan is analysed once, as any data change is
  // (not at all while automatic analysis is off).
  if (DeleteTasksAsOneStep(*document, this, marked) == 0) return false;
  document->UpdateTaskLinkEnds(-1);
  document->OnPlanDataChanged(1, false);
  // The layout already follows the removal; only a box of the automatic
  // layout leaves a gap that a new layout closes.
  if (!placedByHand) layoutDirty_ = true;
  state_.currentTask = kPertNoCurrentTask;
  if (GetHost() != nullptr) GetHost()->Invalidate(false);
  // The rescheduled hint makes a view that receives it lay out at once, and OnUpdate keeps the
  // boxes placed by hand while doing so.
  document->SetModifiedAndUpdate(false, true, true, nullptr, kHintRescheduled);
  return true;
}

// Registers the maker of new views and the version 7 reader under the same kind, so the reader
// meets views of the type it casts to.
void RegisterPertView(ViewFactory& factory) {
  factory.Register(StoredViewKind::Pert, [](CBrenmoDoc* document) { return std::make_unique<CViewPERT>(document); });
  factory.RegisterVersion7(StoredViewKind::Pert, ReadVersion7Pert);
}

}  // namespace quel
