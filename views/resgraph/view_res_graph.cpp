/*
 * Keeps one resource's graph in step with the plan, its filter and its window, and draws it. Most
 * changes follow one path: settings_ is edited, UpdateTimeGeometry derives the pixel scale and
 * last visible date, and Repaint asks the host for a paint. OnDraw then resolves the shown
 * resource, fills a frame from this state and hands it to a painter that reuses seriesCache_. That
 * cache outlives single paints, so whatever alters plan data must invalidate it. Filter changes go
 * through Refilter, which builds a new task list, so references to the old list or its filter must
 * not be kept.
 */
#include "views/resgraph/view_res_graph.h"
#include "views/resgraph/res_graph_version7.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/view_notification.h"
#include "document/files/native/plan_views_store.h"
#include "document/plan_settings.h"
#include "document/plan_filter_access.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/records/resource_record.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "platform/commands/command_target.h"
#include "scheduling/analysis/time_analysis.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/value_archive.h"
#include "views/common/timescale/plan_view_start.h"
#include "views/common/timescale/timescale_header.h"
#include "views/common/view_factory.h"
#include "views/common/view_host.h"
#include "views/common/view_sync_hints.h"
#include "views/resgraph/res_graph_painter.h"
#include "views/resgraph/res_graph_print.h"
#include "views/resgraph/res_time_axis.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Names this module when SerializeSettings reports a failed check.
constexpr std::string_view kCheckModule = "resource graph";

}  // namespace

// A view without a plan gets no task list: Filter() then falls back to standaloneFilter_, and the
// methods that need a plan return early.
CViewResGraph::CViewResGraph(CBrenmoDoc* document)
    : CViewBase(document),
      standaloneFilter_(std::make_unique<CFilter>()),
      seriesCache_(std::make_unique<ResGraphSeriesCache>()) {
  pageSetup_.pageSetupKind = kPageSetupResGraph;
  pageSetup_.document = document;
  pageSetup_.ownerView = this;
  pageSetup_.pageCounter = this;
  if (document != nullptr) {
    settings_.firstVisibleDate = document->PlanInfo().TimeNow - 2;
    MakeTaskList();
    ShowPlanInGraph();
  }
}

CViewResGraph::~CViewResGraph() = default;

// Builds a fresh list and carries the present filter over by value. Needs a plan, so callers test
// for one first.
void CViewResGraph::MakeTaskList() {
  CBrenmoDoc& document = *GetDocument();
  CFilter filter = taskList_ != nullptr ? taskList_->GetFilter() : *standaloneFilter_;
  auto access = std::make_unique<PlanFilterAccess>(document);
  auto list = std::make_unique<CTaskList>(access->Get(), &document.GetTaskFields(), document.GetRecords());
  // The old list goes before the access object it reads the plan through; replacing filterAccess_
  // first would leave that list with a dangling reference for a moment.
  taskList_.reset();
  filterAccess_ = std::move(access);
  taskList_ = std::move(list);
  // Parent tasks are switched on again at each rebuild, whatever the filter brought in from an
  // archive or a dialog says.
  filter.SetShowParentTasks(true);
  taskList_->GetFilter() = filter;
}

CFilter& CViewResGraph::Filter() { return taskList_ != nullptr ? taskList_->GetFilter() : *standaloneFilter_; }

CTaskList* CViewResGraph::GetTaskList() { return taskList_.get(); }

void CViewResGraph::Refilter() {
  if (GetDocument() == nullptr) return;
  // The filter reads calendars and settings as they are now.
  MakeTaskList();
  taskList_->ApplyFilter(false);
  taskList_->BuildVisibleRows();
}

int CViewResGraph::SubUnitsPerDay() const {
  return GetDocument() != nullptr ? std::max(GetDocument()->GetSubUnitsPerDay(), 1) : 1;
}

int CViewResGraph::CalendarEnd() const {
  return GetDocument() != nullptr ? GetDocument()->GetTimeAxisLength() - 1 : 0;
}

// Reads or writes, by the archive's direction, in a fixed order: filter, settings, then the page
// setup if the settings say one follows. A failed filter check is reported, and the rest is still
// processed.
int CViewResGraph::SerializeSettings(CArchive& archive, int source) {
  CValueArchive values;
  values.Attach(archive);
  std::string error;
  if (!Filter().Serialize(values, &error)) values.ReportCheckFailure(kCheckModule, 1);
  // The base class holds the live flag and settings_ only carries it through the archive: copied
  // in before the call for saving, copied out after it for loading.
  settings_.synchronise = m_bSynchronise ? 1 : 0;
  const bool pageSetupFollows = SerializeResGraphSettings(values, settings_);
  m_bSynchronise = settings_.synchronise != 0;
  // The filter just read sits in the old list; Refilter copies it to a new one and applies it.
  if (archive.IsLoading()) Refilter();
  if (pageSetupFollows) pageSetup_.Serialize(values);
  // Set again after Serialize, so the kind and the links back to this view hold whatever was read.
  pageSetup_.pageSetupKind = kPageSetupResGraph;
  pageSetup_.document = GetDocument();
  pageSetup_.ownerView = this;
  pageSetup_.pageCounter = this;
  if (archive.IsLoading()) RecalcLayout();
  // A view file shows the plan at once; a plan being read does so once its
  // dates are known, and a snapshot puts back the date it had.
  if (archive.IsLoading() && source == kViewSourcePlanFile) showPlanPending_ = true;
  if (archive.IsLoading() && source == kViewSourceSeparateFile) ShowPlanInGraph();
  return 1;
}

void CViewResGraph::OnTaskChange(IDocumentView* sender, int task, int position, int code) {
  seriesCache_->Invalidate();
  if (taskList_ != nullptr) taskList_->UpdateForTaskChange(sender == this, task, position, code);
}

// The next paint measures the text again. Until then the geometry uses the old character width,
// and OnDraw recomputes it once the new metrics are in.
void CViewResGraph::RecalcLayout() {
  metricsKnown_ = false;
  RoundFirstDate();
}

// Fills the caller's string, which must not be null, and returns the same pointer.
std::string* CViewResGraph::GetFilterName(std::string* out) {
  *out = Filter().GetDisplayText();
  return out;
}

void CViewResGraph::ApplyFilter(CFilter* filter) {
  if (filter == nullptr) return;
  ChangeFilter([&] { Filter() = *filter; }, {});
}

void CViewResGraph::ToggleIgnoreFilter() {
  // Worked out once up front, so the new state and the undo text agree.
  const bool ignore = !Filter().GetIgnoreFilter();
  ChangeFilter([&] { Filter().SetIgnoreFilter(ignore); }, LoadResString(ignore ? kStrResGraphIgnoreFilter : kStrResGraphCancelIgnoreFilter));
}

// The undo record is made before the change and completed by SaveAfterState after refiltering, so
// it spans both states. An empty description leaves the record's own text. Without a plan the
// filter still changes, but there is no undo step and nothing is marked modified.
void CViewResGraph::ChangeFilter(const std::function<void()>& change, std::string description) {
  CBrenmoDoc* document = GetDocument();
  std::unique_ptr<CUndoFilter> record;
  if (document != nullptr) {
    record = std::make_unique<CUndoFilter>(*document, *this);
    if (!description.empty()) record->SetDescription(std::move(description));
  }
  change();
  Refilter();
  Repaint();
  if (document == nullptr) return;
  record->SaveAfterState();
  document->AddUndo(std::move(record));
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
}

void CViewResGraph::OnInitialUpdate() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  initialised_ = true;
  Refilter();
  SetResourceScrollBar();
  RoundFirstDate();
  // A view read from a plan file waits for OnUpdate to do this, since the plan's dates are not
  // known yet.
  if (!showPlanPending_) ShowPlanInGraph();
  SetTimeScrollBar();
  Repaint();
}

// Expects a height that includes the scroll bar and ignores empty sizes, keeping the last
// geometry. A widget of 800 by 400 passes 400 plus the bar height, which gives clientWidth_ 801
// and graphBottom_ 400.
void CViewResGraph::OnSize(int clientWidth, int clientHeight) {
  if (clientWidth <= 0 || clientHeight <= 0) return;
  clientWidth_ = clientWidth + 1;
  clientHeight_ = clientHeight - kResGraphScrollBarHeight;
  graphBottom_ = clientHeight_;
  UpdateTimeGeometry();
}

// The pixel scale comes first because the last visible date is computed from it. Call this after a
// change of zoom, first date, pane width, size or metrics.
void CViewResGraph::UpdateTimeGeometry() {
  pixelsPerSubUnit_ = ResGraphPixelsPerSubUnit(settings_, metrics_.charWidth, SubUnitsPerDay());
  lastVisible_ = ResGraphLastVisibleDate(settings_.firstVisibleDate, clientWidth_, settings_.leftPaneWidth,
                                         pixelsPerSubUnit_);
}

void CViewResGraph::ResolveCurrentResource() {
  CBrenmoDoc* document = GetDocument();
  const int count = document != nullptr ? document->GetRecords().GetResourceCount() : 0;
  if (count <= 0) {
    // The stored ID is left alone, so the same resource can be found again if it returns.
    currentResource_ = -1;
    return;
  }
  // Brings the index into range before it is used to look up a resource.
  if (currentResource_ < 0 || currentResource_ >= count) currentResource_ = 0;
  // The ID decides, not the index. If the shown resource moves from index 2 to 3, the ID at 2 no
  // longer matches and the search gives 3. If it is gone, the first resource is shown and its ID
  // is stored below.
  if (document->GetResource(currentResource_)->ID != settings_.currentResourceId) {
    const int found = document->FindResourceById(settings_.currentResourceId);
    currentResource_ = found >= 0 ? found : 0;
  }
  settings_.currentResourceId = document->GetResource(currentResource_)->ID;
}

void CViewResGraph::OnDraw(ChartCanvas& canvas) {
  CBrenmoDoc* document = GetDocument();
  if (!initialised_ || document == nullptr) return;
  ++paintCount_;
  // Measured here because the text measurer comes with the canvas; the geometry below depends on
  // the result.
  if (!metricsKnown_) {
    metrics_ = ComputeResGraphMetrics(settings_, canvas.Measurer());
    metricsKnown_ = true;
  }
  ResolveCurrentResource();
  SetResourceScrollBar();
  UpdateTimeGeometry();

  std::vector<int> tasks;
  tasks.reserve(static_cast<std::size_t>(taskList_->GetCount()));
  for (int row = 0; row < taskList_->GetCount(); ++row) tasks.push_back(taskList_->GetTaskAt(row));
  ResGraphFrame frame;
  frame.rightEdge = clientWidth_;
  frame.graphBottom = graphBottom_;
  frame.clipHeight = clientHeight_;
  frame.leftPaneWidth = settings_.leftPaneWidth;
  frame.firstVisible = settings_.firstVisibleDate;
  frame.lastVisible = lastVisible_;
  frame.pixelsPerSubUnit = pixelsPerSubUnit_;
  frame.resource = currentResource_;
  // The painter lives for this paint only. It gets every row of the list in list order, with the
  // visible count passed separately.
  ResGraphPainter painter(*document, settings_, metrics_, frame, tasks, taskList_->GetVisibleCount());
  painter.UseSeriesCache(*seriesCache_);
  painter.Paint(canvas);
  // Comes last, as the page size depends on the last visible date recomputed above.
  SetTimeScrollBar();
}

void CViewResGraph::SetResourceScrollBar() {
  IViewHost* host = GetHost();
  if (host == nullptr) return;
  const int count = GetDocument() != nullptr ? GetDocument()->GetRecords().GetResourceCount() : 0;
  // The bar steps by resource: five resources give 0 to 4, none gives 0 to 0.
  host->SetScrollRange(ViewScrollBar::Horizontal, kBarResources, 0, std::max(count - 1, 0), 1);
  if (currentResource_ < 0 || GetDocument() == nullptr) return;
  CBrenmoDoc& document = *GetDocument();
  // Only a differing size triggers a rebuild; an order of the right size is used as it stands.
  if (document.GetPlanResources().GetResourceSortOrder().size() != static_cast<std::size_t>(count))
    document.BuildResourceSortOrder();
  const std::vector<int>& order = document.GetPlanResources().GetResourceSortOrder();
  // The bar shows the place in the sort order, not the index. With the order 2, 0, 1, resource 0
  // sits at position 1.
  const auto found = std::find(order.begin(), order.end(), currentResource_);
  if (found != order.end())
    host->SetScrollPosition(ViewScrollBar::Horizontal, kBarResources, static_cast<int>(found - order.begin()));
}

void CViewResGraph::SetTimeScrollBar() {
  IViewHost* host = GetHost();
  CBrenmoDoc* document = GetDocument();
  if (host == nullptr || document == nullptr) return;
  const int start = document->PlanInfo().StartDate;
  const int finish = document->GetTimeAnalysis().GetPlanFinish();
  // Both ends count: dates 100 to 129 make a page of 30.
  const int page = std::max(lastVisible_ - settings_.firstVisibleDate + 1, 1);
  // Leaves 3 units before the plan and 5 after it. Start 10 and finish 50 give 7 to 55; a finish
  // before the start counts as the start, giving 7 to 15.
  host->SetScrollRange(ViewScrollBar::Horizontal, kBarTime, start - 3, std::max(finish, start) + 5, page);
  host->SetScrollPosition(ViewScrollBar::Horizontal, kBarTime, settings_.firstVisibleDate);
}

void CViewResGraph::Repaint() {
  if (GetHost() != nullptr) GetHost()->Invalidate();
}

// Snaps the first date to a unit of the current zoom and updates the geometry, but leaves the
// repaint to the caller.
void CViewResGraph::RoundFirstDate() {
  if (GetDocument() == nullptr) return;
  const TimescalePlan plan = MakeTimescalePlan(*GetDocument());
  settings_.firstVisibleDate = RoundToUnit(plan, settings_.firstVisibleDate, settings_.zoomLevel,
                                           settings_.displayCode);
  UpdateTimeGeometry();
}

void CViewResGraph::ShowPlanInGraph() {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  const ResGraphScrollSteps steps = ResGraphTimeSteps(settings_.zoomLevel, settings_.displayCode, SubUnitsPerDay());
  const int first = FirstTimeShowingPlan(*document, MakeTimescalePlan(*document), settings_.firstVisibleDate,
                                         {steps.line - steps.backOff, steps.page - steps.backOff},
                                         settings_.zoomLevel, settings_.displayCode);
  // When the date already fits, neither scroll bar nor window is touched.
  if (first == settings_.firstVisibleDate) return;
  settings_.firstVisibleDate = first;
  UpdateTimeGeometry();
  SetTimeScrollBar();
  Repaint();
}

bool CViewResGraph::CanZoomIn() const { return ResCanZoomIn(settings_.zoomLevel, SubUnitsPerDay()); }

void CViewResGraph::Zoom(int level) {
  // False means the zoom did not change, so nothing is redrawn or sent to other panes.
  if (!ZoomResView(*this, ResTimeAxis::Of(settings_), level, SubUnitsPerDay())) return;
  RoundFirstDate();
  Repaint();
  // Sent after rounding, so that synchronised panes receive the date this one really shows.
  BroadcastTimescale();
}

void CViewResGraph::RestoreZoom(int level, int firstVisibleTime) {
  // Out-of-range levels are clamped rather than refused: 0 becomes 1. No undo step is added here.
  settings_.zoomLevel = std::clamp(level, 1, ResGraphSettings::kZoomLevels);
  settings_.firstVisibleDate = firstVisibleTime;
  RoundFirstDate();
  Repaint();
  BroadcastTimescale();
}

std::vector<int> CViewResGraph::HeaderMenuZoomLevels() const { return ResTimescaleMenuLevels(SubUnitsPerDay()); }

// The case of the letter is the flag, upper for on and lower for off, and the letter itself is
// kept: x becomes X. A code that is not a letter from a to z stays unchanged.
void CViewResGraph::SetAccumulate(bool on) {
  const char16_t code = static_cast<char16_t>(settings_.accumulateCode);
  if (on && code >= u'a' && code <= u'z') settings_.accumulateCode = static_cast<std::uint16_t>(code - u'a' + u'A');
  if (!on && code >= u'A' && code <= u'Z') settings_.accumulateCode = static_cast<std::uint16_t>(code - u'A' + u'a');
  Repaint();
}

void CViewResGraph::SetValueKind(char16_t kind) {
  // Any kind other than c is stored as v.
  settings_.valueKind = kind == u'c' ? u'c' : u'v';
  Repaint();
}

void CViewResGraph::ToggleSynchronise() {
  ToggleResSynchronise(*this, ResTimeAxis::Of(settings_));
  Repaint();
}

// Synchronisation hints return early and keep the cached series, since they concern the view and
// not the plan's data.
void CViewResGraph::OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  switch (hint) {
    case kHintSubUnitsRestructured:
      seriesCache_->Invalidate();
      // The first date is stored in sub-units, so it must be converted when their number per day
      // changes. Without the change object it stays as it is, and no repaint is asked for here.
      if (const auto* change = dynamic_cast<const CPlanChangeMsgRestructureSubUnits*>(hintObject))
        settings_.firstVisibleDate = document->ConvertDateToSubUnits(
            settings_.firstVisibleDate, document->GetSubUnitsPerDay(), change->m_nOldSubUnits, change->m_nDayShift,
            false, false);
      return;
    case kHintTimescaleSync:
      TakeTimescaleHint(sender, hintObject);
      return;
    case kHintSplitterSync:
      TakeSplitterHint(sender, hintObject);
      return;
    case kHintViewScrolledSync:
      TakeSynchroniseOn(sender);
      return;
    default:
      break;
  }
  // Any other hint may come from a change of the plan's data.
  seriesCache_->Invalidate();
  // Nothing is redrawn while a risk analysis holds the views.
  if (document->IsRiskRunning()) return;
  if (hint == kHintPlanRebuilt) Refilter();
  // A rebuilt plan forces new text metrics; other hints keep whatever state the flag had.
  metricsKnown_ = metricsKnown_ && hint != kHintPlanRebuilt;
  // A reschedule moves the graph only while a view from a plan file is still waiting for its
  // dates. Clearing the flag makes that happen once, so later reschedules leave the user's
  // position alone.
  if (hint == kHintPlanInformation || hint == kHintPlanRebuilt || (hint == kHintRescheduled && showPlanPending_)) {
    showPlanPending_ = false;
    ShowPlanInGraph();
  }
  Repaint();
}

// Registers two ways to get this view: the normal constructor and a separate reader for version 7
// data.
void RegisterResGraphView(ViewFactory& factory) {
  factory.Register(StoredViewKind::ResourceGraph, [](CBrenmoDoc* document) { return std::make_unique<CViewResGraph>(document); });
  factory.RegisterVersion7(StoredViewKind::ResourceGraph, ReadVersion7ResGraph);
}

}  // namespace quel
