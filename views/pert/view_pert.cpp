#include "views/pert/view_pert.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "document/plan_filter_access.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_children.h"
#include "platform/archive.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/value_archive.h"
#include "views/common/view_factory.h"
#include "views/common/view_host.h"
#include "views/pert/pert_link_columns.h"
#include "views/pert/pert_print.h"
#include "views/pert/pert_settings_stream.h"

namespace quel {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr int kSpacingStep = 5;
constexpr int kSmallestSpacing = 10;
constexpr int kBoxContentsKinds = 3;

// Commands of the view.
constexpr int kCmdLayoutNow = 33091;
constexpr int kCmdLayoutNowKey = 33001;
constexpr int kCmdBoxSize = 33003;
constexpr int kCmdIncreaseFont = 33007;
constexpr int kCmdReduceFont = 33008;
constexpr int kCmdIncreaseSpacing = 33009;
constexpr int kCmdReduceSpacing = 33010;
constexpr int kCmdTaskDetails = 33037;
constexpr int kCmdDeleteTask = 33034;
constexpr int kCmdDeleteTaskKey = 33032;

// Task-change codes the view answers itself.
constexpr int kChangeLinkedByMouse = 7;

}  // namespace

CViewPERT::CViewPERT(CBrenmoDoc* document) : CViewBase(document) {
  pageSetup_.pageSetupKind = kPageSetupPert;
  pageSetup_.document = document;
  pageSetup_.ownerView = this;
  pageSetup_.pageCounter = this;
  if (document != nullptr) document->GetRecords().AddRecordObserver(this);
  RecalcLayout();
}

CViewPERT::~CViewPERT() {
  if (GetDocument() != nullptr) GetDocument()->GetRecords().RemoveRecordObserver(this);
}

int CViewPERT::SerializeSettings(CArchive& archive, int /*source*/) {
  CValueArchive values;
  values.Attach(archive);
  CTaskFields* fields = GetDocument() != nullptr ? &GetDocument()->GetTaskFields() : nullptr;
  SerializePertSettings(values, settings_, filter_, pageSetup_, fields);
  pageSetup_.document = GetDocument();
  pageSetup_.ownerView = this;
  pageSetup_.pageCounter = this;
  if (archive.IsLoading()) {
    RecalcLayout();
    layoutDirty_ = true;  // the loaded filter chooses the boxes
  }
  return 1;
}

void CViewPERT::RecalcLayout() {
  const int height = -static_cast<int>(std::lround(settings_.fontSize * static_cast<double>(kScreenDpi) /
                                                   kPointsPerInch));
  boxFonts_ = MakePertBoxFonts(settings_.faceName, height);
}

bool CViewPERT::GetCurrentTask(int* task) {
  if (GetDocument() == nullptr || GetDocument()->GetRecords().TryGetTask(state_.currentTask) == nullptr)
    return false;
  *task = state_.currentTask;
  return true;
}

void CViewPERT::OnTaskChange(IDocumentView* /*sender*/, int /*task*/, int /*position*/, int code) {
  // A link drawn in another view moves boxes here; the view where it was
  // drawn keeps its layout.
  if (code == kChangeLinkedByMouse && (GetHost() == nullptr || !GetHost()->HasFocus())) layoutDirty_ = true;
}

void CViewPERT::OnUpdate(IDocumentView* /*sender*/, int hint, const CUpdateHintObject* /*hintObject*/) {
  if (GetDocument() == nullptr) return;
  // A rescheduled plan may have new links: the boxes move at once, those
  // the user placed stay.
  if (hint == kHintRescheduled && !layoutDirty_) LayOut(true);
  if (hint == kHintPlanRebuilt) layoutDirty_ = true;
  if (GetHost() != nullptr) GetHost()->Invalidate(false);
}

void CViewPERT::OnRecordInserted(PlanTable table, int index) {
  if (table == PlanTable::Tasks) state_.layout.FollowTaskInserted(index);
}

void CViewPERT::OnRecordRemoved(PlanTable table, int index) {
  if (table != PlanTable::Tasks) return;
  state_.layout.FollowTaskRemoved(index);
  const auto follow = [index](int& task) {
    if (task == index)
      task = -1;
    else if (task > index)
      --task;
  };
  follow(state_.currentTask);
  follow(state_.lastPlacedTask);
  if (state_.drag.source == index) state_.drag = PertLinkDrag{};
}

void CViewPERT::LayOut(bool keepFreeBoxes) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  SelectPlanTasks(*document, filter_, false, shownTasks_);
  PertLayout& layout = state_.layout;
  // Tasks placed by hand keep their places; the boxes past the count wait
  // for a redo to bring them back.
  std::vector<std::pair<int, PertTaskPlace>> placedByHand;
  std::vector<PertFreeBox> boxes;
  int boxCount = 0;
  if (keepFreeBoxes) {
    for (const int task : shownTasks_)
      if (layout.IsFreePlaced(task)) placedByHand.emplace_back(task, layout.PlaceOf(task));
    std::erase_if(shownTasks_, [&layout](int task) { return layout.IsFreePlaced(task); });
    boxes.assign(layout.AllFreeBoxes().begin(), layout.AllFreeBoxes().end());
    boxCount = layout.FreeBoxCount();
  }
  LayOutPertByLinkColumns(*document, shownTasks_, layout);
  for (const auto& [task, place] : placedByHand) layout.MutablePlaceOf(task) = place;
  for (const PertFreeBox& box : boxes) layout.AddFreeBox(box);
  layout.SetFreeBoxCount(boxCount);
  layout.listTaskCount += static_cast<int>(placedByHand.size());
  layoutDirty_ = false;
}

void CViewPERT::DrawView(ChartCanvas& canvas) {
  CBrenmoDoc* document = GetDocument();
  IViewHost* host = GetHost();
  if (document == nullptr || host == nullptr) return;
  if (layoutDirty_) LayOut(false);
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
  lastPaint_ = PERTPainter(canvas, *document, state_.layout, settings_, setup, buffers_).Paint();
  state_.geometry = lastPaint_.geometry;

  // Scroll ranges in half cells: a page is the cells the area shows.
  const PertGeometry& g = lastPaint_.geometry;
  const auto page = [](int size, int pitch) {
    return pitch > 0 ? static_cast<int>(std::lround(static_cast<double>(size) / pitch)) : 0;
  };
  host->SetScrollRange(ViewScrollBar::Horizontal, 0, 0, std::max(2 * state_.layout.ColumnCount() - 1, 0),
                       page(area.width, g.CellWidth()));
  host->SetScrollRange(ViewScrollBar::Vertical, 0, 0, std::max(2 * state_.layout.RowCount() - 1, 0),
                       page(area.height, g.CellHeight()));
  ClampScrollPositions();
  if (lastPaint_.currentTaskDrawn) {
    if (IPlanDocumentShell* shell = document->GetDocumentShell()) shell->UpdateTaskBox();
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

bool CViewPERT::IsEditBlocking() const {
  const CBrenmoDoc* document = GetDocument();
  const IPlanDocumentShell* shell = document != nullptr ? document->GetDocumentShell() : nullptr;
  return shell != nullptr && shell->IsEditBarEditing();
}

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
  WithMouse([point](PertInteraction& mouse) { mouse.OnLButtonDblClk(point); });
}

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
  const int next = std::clamp(position + (towardsUser ? 1 : -1), 0, last);
  OnScroll(!horizontal, towardsUser ? PertScroll::lineForward : PertScroll::lineBack, next);
}

void CViewPERT::OnScroll(bool vertical, PertScroll action, int thumb) {
  WithMouse([=](PertInteraction& mouse) { mouse.OnScroll(vertical, action, thumb); });
}

bool CViewPERT::OnCommand(int command) {
  IViewHost* host = GetHost();
  switch (command) {
    case kCmdLayoutNow:
    case kCmdLayoutNowKey:
      // Undo records made against the old layout would put boxes back
      // where they no longer belong.
      if (GetDocument() != nullptr) GetDocument()->ClearUndoList();
      layoutDirty_ = true;
      break;
    case kCmdBoxSize:
      settings_.contentsKind = (settings_.contentsKind + 1) % kBoxContentsKinds;
      break;
    case kCmdIncreaseFont:
      ++settings_.fontSize;
      RecalcLayout();
      break;
    case kCmdReduceFont:
      if (settings_.fontSize > 1) --settings_.fontSize;
      RecalcLayout();
      break;
    case kCmdIncreaseSpacing:
      settings_.verticalSpacing += kSpacingStep;
      settings_.horizontalSpacing += kSpacingStep;
      break;
    case kCmdReduceSpacing:
      if (settings_.verticalSpacing > kSmallestSpacing && settings_.horizontalSpacing > kSmallestSpacing) {
        settings_.verticalSpacing -= kSpacingStep;
        settings_.horizontalSpacing -= kSpacingStep;
      }
      break;
    case kCmdDeleteTask:
    case kCmdDeleteTaskKey:
      return DeleteCurrentTask();
    case kCmdTaskDetails:
      if (host != nullptr) host->ShowTaskDetails();
      return false;
    default:
      return false;
  }
  if (host != nullptr) host->Invalidate(false);
  return false;
}

bool CViewPERT::DeleteCurrentTask() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || document->GetRecords().TryGetTask(state_.currentTask) == nullptr) return false;
  if (document->IsRiskRunning(true)) return false;
  // The task and, for a summary, everything below it, in index order.
  std::vector<int> marked{state_.currentTask};
  for (std::size_t next = 0; next < marked.size(); ++next)
    ForEachChildTask(document->GetRecords(), *document->GetTask(marked[next]),
                     [&marked](int child) { marked.push_back(child); });
  std::sort(marked.begin(), marked.end());
  marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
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
  document->SetModifiedAndUpdate(false, true, true, nullptr, kHintRescheduled);
  return true;
}

void RegisterPertView(ViewFactory& factory) {
  factory.Register(StoredViewKind::Pert, [](CBrenmoDoc* document) { return std::make_unique<CViewPERT>(document); });
}

}  // namespace quel
