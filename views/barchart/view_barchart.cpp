/*
 * Runs the bar chart view of a plan: which tasks are listed, how the chart is laid out, scrolled
 * and drawn, and how it follows changes. Task notices and document hints reach OnTaskChange() and
 * OnUpdate(), which update or refilter the task list. Refresh() then rebuilds the row index, tells
 * the watcher, sets the scroll bars and asks for a repaint. RecalcLayout() does the same job for
 * fonts, row heights and times. Settings hold the stored state and geometry_ the measures Draw()
 * uses. Without a document the list, cells and evaluator stay null, so methods test for them.
 */
#include "views/barchart/view_barchart.h"
#include "views/barchart/settings/barchart_version7.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_filter_access.h"
#include "model/records/plan_records.h"
#include "platform/commands/command_target.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/filters/filter.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/value_archive.h"
#include "views/barchart/painting/barchart_draw_driver.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/painting/barchart_free_texts.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/document_cell_plan.h"
#include "views/barchart/document_formula_evaluator.h"
#include "views/barchart/find/barchart_view_watcher.h"
#include "views/barchart/painting/document_paint_plan.h"
#include "views/barchart/printing/barchart_print.h"
#include "views/barchart/geometry/barchart_timescale.h"
#include "views/common/timescale/plan_view_start.h"
#include "views/barchart/geometry/row_geometry.h"
#include "views/barchart/styles/custom_bar_date_extent.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/timescale/document_timescale_plan.h"
#include "views/common/timescale/timescale_header.h"
#include "views/common/view_factory.h"
#include "views/common/follow/logic_view_settings.h"
#include "views/common/view_host.h"
#include "views/common/view_sync_hints.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Task-change notices the view answers itself, and the field they concern.
constexpr int kLevellingStepNotice = 9;
constexpr int kTaskListStructureChangedNotice = 10;
constexpr int kBeenScheduledField = 153;
// Codes 0 to 6 insert, delete, move, demote, promote, expand or append.
constexpr int kLastListChangeNotice = 6;

// The scroll bars by their place on the view's bottom edge.
enum HorizontalBar : int { kLeftSheetBar = 0, kChartBar = 1, kRightSheetBar = 2 };

}  // namespace

// The helpers are created in order of need: the list uses the filter access, the cell plan uses
// the list, and the cells use both the plan and the evaluator.
CViewBarchart::CViewBarchart(CBrenmoDoc* document) : CViewBase(document) {
  settings_.m_pageSetup.ownerView = this;
  settings_.m_pageSetup.document = document;
  settings_.m_pageSetup.pageCounter = this;
  if (document == nullptr) return;
  filterAccess_ = std::make_unique<PlanFilterAccess>(*document);
  taskList_ = std::make_unique<CTaskList>(filterAccess_->Get(), &document->GetTaskFields(), document->GetRecords());
  cellPlan_ = std::make_unique<DocumentCellPlan>(*document, *taskList_);
  evaluator_ = std::make_unique<DocumentFormulaEvaluator>(*document, settings_);
  cells_ = std::make_unique<BarchartCells>(settings_, *cellPlan_, *evaluator_);
  // Fills the list and the row index before the layout and the first selection use them.
  RefilterTasks();
  // The curtain calendar and the first time as a new view shows them.
  RecalcLayout();
  ShowPlanInChart();
  selection_.Select(0, 0);
}

// The watcher is told while the view's members still exist, as they are destroyed after this body.
CViewBarchart::~CViewBarchart() {
  if (watcher_ != nullptr) watcher_->OnViewClosing(*this);
}

// Until a measurer is set, RecalcLayout() leaves fonts and row heights alone and Draw() reports
// the view as not initialised.
void CViewBarchart::SetTextMeasurer(const TextMeasurer* measurer) {
  measurer_ = measurer;
  RecalcLayout();
}

CTaskList* CViewBarchart::GetTaskList() { return taskList_.get(); }

// After loading, the splitters are fitted at once if there is a host. Otherwise fitPending_ stays
// set and OnHostAttached() does it.
void CViewBarchart::SerializeWorkspace(CArchive& archive, int source) {
  SerializeWithClassRecord(archive, source);
  if (!archive.IsLoading()) return;
  fitPending_ = true;
  FitToScreen();
  // A view file shows the plan at once; a plan being read does so once its
  // dates are known, and a snapshot puts back the time it had.
  if (source == static_cast<int>(SettingsSource::PlanFile)) showPlanPending_ = true;
  if (source == static_cast<int>(SettingsSource::SeparateFile)) ShowPlanInChart();
}

// Serves both directions: the same parts are handed to settings_.Serialize(), and the work after
// the IsLoading() test is for reading alone.
int CViewBarchart::SerializeSettings(CArchive& archive, int source) {
  CValueArchive values;
  values.Attach(archive);
  PrintOptions* printOptions = &m_printOptions;
  // The switch travels as a 32-bit number and is turned back into a bool after loading; any value
  // but 0 counts as on.
  std::uint32_t synchronise = m_bSynchronise ? 1U : 0U;
  BarchartStreamParts parts;
  CBrenmoDoc* document = GetDocument();
  if (document != nullptr) parts.fields = &document->GetTaskFields();
  // A separate view file is handled without the task list.
  parts.taskList = source == static_cast<int>(SettingsSource::SeparateFile) ? nullptr : taskList_.get();
  parts.printOptions = printOptions;
  parts.synchronise = &synchronise;
  const BarchartLoadOutcome outcome = settings_.Serialize(values, static_cast<SettingsSource>(source), parts);
  if (!archive.IsLoading()) return 1;

  m_bSynchronise = synchronise != 0;
  // Numbers read from a file may lie outside the allowed levels, so they are limited before use.
  settings_.m_logicPredecessorLevels = ClampLogicLevels(settings_.m_logicPredecessorLevels);
  settings_.m_logicSuccessorLevels = ClampLogicLevels(settings_.m_logicSuccessorLevels);
  // Loading goes through settings_ as a whole, so the links to this view and its document are set
  // again.
  settings_.m_pageSetup.ownerView = this;
  settings_.m_pageSetup.document = document;
  settings_.m_pageSetup.pageCounter = this;
  if (outcome.bookmarkRestrictionDropped) RefilterTasks();
  if (outcome.startsAtDataDate) {
    // Every view of the plan starts at the data date.
    CViewSynchronizeTimescale atDataDate;
    atDataDate.m_nPosition = document != nullptr ? document->PlanInfo().TimeNow : 0;
    atDataDate.m_bPositionOnly = true;
    if (document != nullptr)
      document->UpdateViewBases(nullptr, kHintTimescaleSync, &atDataDate);
    else
      OnUpdate(nullptr, kHintTimescaleSync, &atDataDate);
  }
  // The layout comes before the totals because it compiles the column formulas.
  RecalcLayout();
  if (cells_ != nullptr) cells_->RecalcTotals();
  return 1;
}

// The splitters are fitted first, since RecalcLayout() calls OnSize(), which may widen the chart
// from where they stand. A plan still waiting for its dates is not shown yet.
void CViewBarchart::OnHostAttached() {
  FitToScreen();
  RecalcLayout();
  if (!showPlanPending_) ShowPlanInChart();
}

// Moves the chart's first time so that the plan can be seen. It does not call SendTimescale(), so
// synchronised views are not told.
void CViewBarchart::ShowPlanInChart() {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  const int unitsPerDay = document->GetSubUnitsPerDay();
  const ViewTimeSteps steps{BarchartTimeStep(settings_, unitsPerDay, true, false),
                            BarchartTimeStep(settings_, unitsPerDay, true, true)};
  const int first = FirstTimeShowingPlan(*document, MakeTimescalePlan(), settings_.m_firstVisibleTime, steps,
                                         settings_.m_zoomLevel, settings_.m_timescaleStyle);
  // Nothing is scrolled or repainted when the plan already shows.
  if (first == settings_.m_firstVisibleTime) return;
  settings_.m_firstVisibleTime = first;
  if (IViewHost* host = GetHost()) {
    host->SetScrollPosition(ViewScrollBar::Horizontal, kChartBar, settings_.m_firstVisibleTime);
    host->Invalidate();
  }
}

// Runs once for a load: the flag is cleared only when a host exists to give the screen width.
void CViewBarchart::FitToScreen() {
  if (!fitPending_ || GetHost() == nullptr) return;
  fitPending_ = false;
  settings_.FitSplittersToScreen(GetHost()->ScreenWidth());
}

// Sorts notices into three kinds: a selection to follow in the logic view, a change that needs the
// filter again, and a list change the task list can take step by step. The cached span is dropped
// first, as any of them may have moved dates.
void CViewBarchart::OnTaskChange(IDocumentView* sender, int task, int position, int code) {
  planSpan_.reset();
  if (taskList_ == nullptr) return;
  if (code == kLogicSelectionChange) {
    if (FollowsSelectionOf(sender, task)) FollowTaskInLogicView(task);
    return;
  }
  // The plan's structure changed, or a levelling step changed what a
  // "been scheduled" criterion tests: the list is filtered again.
  if (code == kTaskListStructureChangedNotice || (code == kLevellingStepNotice && FilterUsesBeenScheduled())) {
    RefilterTasks();
    return;
  }
  // Other notices (a reschedule, another view's current task) leave the
  // list as it is.
  const bool listChange = (code >= 0 && code <= kLastListChangeNotice) || code == kTaskChangeDeletedInRebuild ||
                          code == kTaskChangeDeletionsBegin || code == kTaskChangeDeletionsEnd ||
                          code == kTaskChangeInsertionsBegin || code == kTaskChangeInsertionsEnd;
  if (!listChange) return;
  taskList_->UpdateForTaskChange(sender == this, task, position, code);
  // Counting the notice here lets OnUpdate() tell later whether the list has kept up with the
  // plan.
  noticedTasks_.Hear(code);
  // Inside a run of insertions the rows are laid out once, at its end.
  if (code == kTaskChangeInsertionsBegin || code == kTaskChangeInsertionsEnd)
    insertionRun_ = code == kTaskChangeInsertionsBegin;
  // Begin sets the flag and End clears it before this test, so Begin, three insertions and End
  // lead to one Refresh().
  if (!insertionRun_) Refresh();
}

// True as soon as one criterion tests that field; a filter without criteria gives false.
bool CViewBarchart::FilterUsesBeenScheduled() const {
  if (taskList_ == nullptr) return false;
  const CFilter& filter = taskList_->GetFilter();
  for (int i = 0; i < filter.GetCriteriaCount(); ++i)
    if (filter.GetCriterion(i).FieldName.GetFieldId() == kBeenScheduledField) return true;
  return false;
}

// Filters the whole plan again while keeping summaries collapsed. The collapsed tasks are noted
// first, because applying the filter loses that state.
void CViewBarchart::RefilterTasks() {
  if (taskList_ == nullptr) return;
  // Applying the filter shows every summary's children again.
  std::vector<int> collapsed;
  const CBrenmoDoc* document = GetDocument();
  const int taskCount = document != nullptr ? document->GetTaskCount() : 0;
  for (int task = 0; task < taskCount; ++task)
    if (taskList_->IsTaskCollapsed(task)) collapsed.push_back(task);
  taskList_->ApplyFilter(true);
  noticedTasks_.Listed(taskCount);
  if (!collapsed.empty()) {
    // Tasks the filter has left out are skipped. The visible rows are built once after the loop
    // instead of after each collapse.
    for (const int task : collapsed)
      if (taskList_->IsTaskShown(task)) taskList_->CollapseTask(task, true);
    taskList_->BuildVisibleRows();
  }
  Refresh();
}

// Sorts without filtering again, so the set of listed tasks stays the same.
void CViewBarchart::RefreshTaskList(bool /*keepCurrentTask*/) {
  if (taskList_ == nullptr) return;
  taskList_->Sort();
  Refresh();
}

// For changes that affect only which listed tasks are visible, such as collapsing; neither filter
// nor sort runs.
void CViewBarchart::RebuildRows() {
  if (taskList_ == nullptr) return;
  taskList_->BuildVisibleRows();
  Refresh();
}

// A number without a record in the plan is ignored.
void CViewBarchart::ToggleExpand(int task) {
  if (taskList_ == nullptr || GetDocument() == nullptr || GetDocument()->GetRecords().TryGetTask(task) == nullptr) return;
  if (taskList_->IsTaskCollapsed(task))
    taskList_->ExpandTask(task, true);
  else
    taskList_->CollapseTask(task, true);
  RebuildRows();
}

int CViewBarchart::FindRowOfTask(std::string_view id, bool report) const {
  if (cellPlan_ == nullptr) return -1;
  // The qualifier is needed: inside the class the member of the same name hides the free function.
  return quel::FindRowOfTask(rows_, *cellPlan_, id, report);
}

void CViewBarchart::CompileColumnFormulas() {
  if (cells_ == nullptr) return;
  // Cached cell texts may come from the old formulas, so the cache is cleared right after
  // compiling.
  cells_->CompileColumnFormulas();
  const CBrenmoDoc* document = GetDocument();
  cells_->ClearLabelCache(document != nullptr ? document->GetTaskCount() : 0);
}

// Copies the list's visible tasks in order into rows_: with tasks 4, 7 and 2 visible, row 1 holds
// task 7.
void CViewBarchart::RebuildRowIndex() {
  if (taskList_ == nullptr) return;
  std::vector<int> visible(static_cast<std::size_t>(taskList_->GetVisibleCount()));
  for (std::size_t row = 0; row < visible.size(); ++row) visible[row] = taskList_->GetVisibleTaskAt(static_cast<int>(row));
  const CBrenmoDoc* document = GetDocument();
  rows_.Rebuild(visible, document != nullptr ? document->GetTaskCount() : 0);
}

// Updates the list and the row index without touching the scroll bars or asking for a repaint,
// unlike RefilterTasks().
void CViewBarchart::ReapplyFilterAndSort() {
  if (taskList_ == nullptr) return;
  taskList_->ApplyFilter(true);
  // The rows follow the list at once; the picture waits for the next update.
  RebuildRowIndex();
  if (watcher_ != nullptr) watcher_->OnViewChanged(*this);
}

// The row index comes first, because the vertical scroll range is computed from it and the watcher
// should find the new rows.
void CViewBarchart::Refresh() {
  RebuildRowIndex();
  if (watcher_ != nullptr) watcher_->OnViewChanged(*this);
  ResetScrollBars();
  if (GetHost() != nullptr) GetHost()->Invalidate();
}

// Recomputes everything that depends on settings, fonts or calendars. It can be called before a
// host, a measurer or a document is there; the steps that need one are then left out.
void CViewBarchart::RecalcLayout() {
  // Custom bars widen the span of the dates the chart scrolls over.
  planSpan_.reset();
  geometry_.m_timescaleRows = settings_.m_timescaleStyle == u'a' ? 3 : 2;
  if (measurer_ != nullptr) {
    // The fonts give the line height, from which the row height and the bars' offset are then
    // worked out.
    geometry_.RecalcFonts(settings_, *measurer_, true);
    const RowGeometry row = UpdateRowGeometry(settings_, geometry_.m_lineHeight);
    geometry_.m_rowHeight = row.rowHeight;
    geometry_.m_barOffset = row.barOffset;
  }
  if (GetHost() != nullptr) OnSize(GetHost()->ClientWidth(), GetHost()->ClientHeight());
  CompileColumnFormulas();
  if (const CBrenmoDoc* document = GetDocument()) {
    // Zoom or calendar changes can leave the first time between two steps of the timescale, so it
    // is snapped again.
    settings_.m_firstVisibleTime = SnapFirstVisibleTime(settings_, MakeTimescalePlan(), settings_.m_firstVisibleTime);
    const std::vector<std::string> calendars = document->GetCalendarNames();
    RefindCurtainCalendar(settings_, calendars);
  }
  SyncGeometry();
  ResetScrollBars();
}

void CViewBarchart::SetShowBaselineBars(bool show) {
  if (GetShowBaselineBars() == show) return;
  settings_.m_showBaseline = show ? 1 : 0;
  // The bars' place in the row depends on whether the baseline shows.
  RecalcLayout();
  if (GetHost() != nullptr) GetHost()->Invalidate();
}

// Turns selected screen rows into positions in the task list, which differ when listed tasks are
// hidden under collapsed summaries. The result follows the order of the selection.
std::vector<int> CViewBarchart::SelectedListRows() {
  std::vector<int> listRows;
  const CTaskList* list = GetTaskList();
  if (list == nullptr) return listRows;
  // A table from task to list position, with -1 for tasks not listed. A list of tasks 5, 2 and 9
  // gives ten entries, with 0 at 5, 1 at 2 and 2 at 9, so each selected row needs one lookup.
  std::vector<int> positionOfTask;
  for (int position = 0; position < list->GetCount(); ++position) {
    const int task = list->GetTaskAt(position);
    if (task < 0) continue;
    if (static_cast<std::size_t>(task) >= positionOfTask.size()) positionOfTask.resize(static_cast<std::size_t>(task) + 1, -1);
    positionOfTask[static_cast<std::size_t>(task)] = position;
  }
  for (const int row : selection_.GetSelectedRows()) {
    const int task = rows_.GetTaskAtRow(row);
    // Rows without a task and tasks that are not in the list are left out.
    if (task >= 0 && static_cast<std::size_t>(task) < positionOfTask.size() && positionOfTask[static_cast<std::size_t>(task)] >= 0)
      listRows.push_back(positionOfTask[static_cast<std::size_t>(task)]);
  }
  return listRows;
}

// The new time is stored before SendTimescale(), which reads it from the settings. An unchanged
// time sends nothing.
void CViewBarchart::ScrollChartTo(int time) {
  if (time == settings_.m_firstVisibleTime) return;
  settings_.m_firstVisibleTime = time;
  SendTimescale();
  if (GetHost() != nullptr) GetHost()->Invalidate();
}

void CViewBarchart::ScrollRowsTo(int row) {
  // With 12 rows the result lies in 0 to 11; with none the inner max turns -1 into 0, which keeps
  // the clamp's limits in order.
  row = std::clamp(row, 0, std::max(rows_.RowCount() - 1, 0));
  if (row == geometry_.m_firstVisibleRow) return;
  geometry_.m_firstVisibleRow = row;
  if (GetHost() != nullptr) GetHost()->Invalidate();
}

// A size without area, as a hidden window may have, is ignored, so the last real measures stay.
void CViewBarchart::OnSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  geometry_.SetClientSize(width, height, settings_.m_showTotals != 0);
  // Only a new window width moves the divider: a relayout keeps where the
  // user has just dragged it.
  if (width != sizedWidth_) WidenChartToFreeWidth();
  sizedWidth_ = width;
  SyncGeometry();
  ResetScrollBars();
  if (GetHost() != nullptr) GetHost()->Invalidate();
}

// Moves the right divider outwards when the right sheet's columns do not fill their space, and
// remembers the user's own position.
void CViewBarchart::WidenChartToFreeWidth() {
  // A divider this left where it was widened to goes back to where the user
  // had it before the window grows or shrinks again.
  if (widenedDivider_ >= 0 && settings_.m_rightSplitterX == widenedDivider_) settings_.m_rightSplitterX = userDivider_;
  widenedDivider_ = -1;
  // Nothing is widened while the chart is hidden, before character widths are known, or when the
  // right sheet is scrolled away from its first column.
  if (settings_.m_showGanttChart == 0 || geometry_.m_rowCharWidth <= 0 || firstRightColumn_ != 0) return;
  int rightSheet = 0;
  const int first = settings_.m_leftColumnCount;
  // The second test guards against settings that count more columns than there are.
  for (int c = first; c < first + settings_.m_rightColumnCount && c < static_cast<int>(settings_.m_columns.size()); ++c)
    rightSheet += settings_.m_columns[static_cast<std::size_t>(c)].m_nWidth * geometry_.m_rowCharWidth;
  // The right sheet's last column ends at the window's edge: the width it
  // leaves goes to the bars, not to an empty filler.
  const int divider = BarchartPainter::kScreenDivider - 1;
  const int widened = geometry_.m_chartWidth - rightSheet - divider;
  // The divider is only moved outwards, never inside the user's position.
  if (widened <= settings_.m_rightSplitterX) return;
  // Example: width 1000, columns 200 and a divider of 4 give 796. A divider at 600 moves there and
  // 600 is kept; at a new width of 900 it first returns to 600 and then goes to 696.
  userDivider_ = settings_.m_rightSplitterX;
  widenedDivider_ = widened;
  settings_.m_rightSplitterX = widened;
}

void CViewBarchart::ResetScrollBars() {
  IViewHost* host = GetHost();
  if (host == nullptr) return;
  // The sheets scroll by whole columns: four columns give 0 to 3, and none gives 0 to 0. The
  // chart's own bar is set in Draw(), where its range becomes known.
  host->SetScrollRange(ViewScrollBar::Horizontal, kLeftSheetBar, 0, std::max(settings_.m_leftColumnCount - 1, 0), 2);
  host->SetScrollRange(ViewScrollBar::Horizontal, kRightSheetBar, 0, std::max(settings_.m_rightColumnCount - 1, 0),
                       2);
  const ScrollRange rows = RowScrollRange(rows_, geometry_);
  host->SetScrollRange(ViewScrollBar::Vertical, 0, rows.minimum, rows.maximum, rows.page);
}

// The name is written through out, and the same pointer is returned.
std::string* CViewBarchart::GetSortName(std::string* out) {
  if (taskList_ == nullptr) return CViewBase::GetSortName(out);
  *out = taskList_->GetSortSpec().GetDisplayName();
  return out;
}

std::string* CViewBarchart::GetFilterName(std::string* out) {
  // The logic view's name wins over the bookmark restriction, and both win over the filter's own
  // name.
  if (settings_.m_logicView != 0)
    *out = LoadResString(kStrLogicViewFilter);
  else if (settings_.m_bookmarkedOnly != 0)
    *out = LoadResString(kStrBookmarkedOnlyFilter);
  else if (taskList_ != nullptr)
    *out = taskList_->GetFilter().GetDefinitionName();
  else
    return CViewBase::GetFilterName(out);
  return out;
}

// Ends the bookmark restriction if it is on; otherwise nothing happens.
void CViewBarchart::CancelSpecialMode() {
  if (settings_.m_bookmarkedOnly != 0) ToggleBookmarkedOnly();
}

void CViewBarchart::OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) {
  // Only the panes' own hints leave the plan's dates as they were.
  if (hint != kHintTimescaleSync && hint != kHintSplitterSync && hint != kHintViewScrolledSync) {
    planSpan_.reset();
    if (watcher_ != nullptr) watcher_->OnViewChanged(*this);
  }
  // Cases that return are finished here. Those that break go on to the cell cache and the task
  // list after the switch.
  switch (hint) {
    case kHintTimescaleSync:
      // The cast gives null for an absent hint object or one of another type, and the hint is then
      // ignored.
      if (const auto* timescale = dynamic_cast<const CViewSynchronizeTimescale*>(hintObject);
          timescale != nullptr && AcceptsSyncHint(sender, true))
        TakeTimescale(*timescale);
      return;
    case kHintSplitterSync:
      if (const auto* splitters = dynamic_cast<const CViewSynchronizeSplitters*>(hintObject);
          splitters != nullptr && AcceptsSyncHint(sender, false))
        TakeSplitters(*splitters);
      return;
    case kHintPlanInformation:
      // Formulas are compiled again before the plan is brought into view.
      CompileColumnFormulas();
      showPlanPending_ = false;
      ShowPlanInChart();
      break;
    case kHintCalendars:
      RecalcLayout();
      break;
    case kHintPlanRebuilt:
      showPlanPending_ = false;
      ShowPlanInChart();
      break;
    case kHintRescheduled:
      if (cells_ != nullptr) cells_->RecalcTotals();
      // A plan read from its file has its dates once it is scheduled, so the postponed showing
      // happens here, once.
      if (showPlanPending_) {
        showPlanPending_ = false;
        ShowPlanInChart();
      }
      break;
    case kHintCollapseTask:
    case kHintExpandTask:
      // The task number comes from the sender and is checked against the records before the list
      // uses it.
      if (const auto* task = dynamic_cast<const CPlanCollapseOrExpandTask*>(hintObject);
          task != nullptr && taskList_ != nullptr && GetDocument() != nullptr &&
          GetDocument()->GetRecords().IsTaskIndex(task->m_nTask)) {
        if (hint == kHintCollapseTask)
          taskList_->CollapseTask(task->m_nTask, true);
        else
          taskList_->ExpandTask(task->m_nTask, true);
        RebuildRows();
      }
      return;
    case kHintTaskRenumbered:
      if (const auto* renumber = dynamic_cast<const CPlanChangeMsgTaskRenumber*>(hintObject))
        RenameTextBoxTaskRefs(renumber->m_strOldId, renumber->m_strNewId);
      return;
    case kHintSubUnitsRestructured:
      if (const auto* change = dynamic_cast<const CPlanChangeMsgRestructureSubUnits*>(hintObject))
        TakeSubUnitRestructure(*change);
      return;
    // Another view has asked for the layout, so this one answers with its timescale and divider.
    case kHintViewScrolledSync:
      SendSynchronisedLayout(sender);
      return;
    default:
      break;
  }
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  // Calculated cells read the plan's values as they are now.
  if (cells_ != nullptr && hint != kHintRescheduled) cells_->ClearLabelCache(document->GetTaskCount());
  // While the list has followed every added and deleted task through the
  // task-change notices, only changed field values and a re-filter request
  // rebuild it: a rebuild would move a task the user inserted to the end of
  // the plan's order. Otherwise it is rebuilt over the plan's tasks as they are.
  const bool followed = noticedTasks_.Follows(document->GetTaskCount());
  // If tasks came or went without notices, followed is false and the last branch filters again. A
  // followed list is merely refreshed, unless field values changed or a refilter was requested.
  if (followed && hint != kHintTaskFieldValues && hint != kHintRefilterKeepingCurrentTask)
    Refresh();
  else if (hint == kHintRefilterKeepingCurrentTask)
    RefilterKeepingCurrentTask();
  else
    RefilterTasks();
  // Records the task count the list now matches, for the next comparison.
  noticedTasks_.Listed(document->GetTaskCount());
}

// Takes over another view's timescale. It does not send it on, so two synchronised views do not
// keep answering each other.
void CViewBarchart::TakeTimescale(const CViewSynchronizeTimescale& hint) {
  const TimescaleHint taken{hint.m_nUnit, hint.m_dScale, hint.m_nPosition, hint.m_bPositionOnly};
  if (!settings_.TakeTimescale(taken)) return;
  if (GetDocument() != nullptr)
    settings_.m_firstVisibleTime = SnapFirstVisibleTime(settings_, MakeTimescalePlan(), settings_.m_firstVisibleTime);
  if (IViewHost* host = GetHost()) {
    host->SetScrollPosition(ViewScrollBar::Horizontal, kChartBar, settings_.m_firstVisibleTime);
    host->Invalidate();
  }
}

void CViewBarchart::TakeSplitters(const CViewSynchronizeSplitters& hint) {
  // The dividers and the drag outline go through one structure, which the hint changes and which
  // is then copied back.
  SheetDividers dividers{settings_.m_leftSplitterX, settings_.m_rightSplitterX, dragOutline_};
  TakeSplitterHint(hint, dividers);
  settings_.m_leftSplitterX = dividers.left;
  settings_.m_rightSplitterX = dividers.right;
  dragOutline_ = dividers.dragOutline;
  SyncGeometry();
  if (GetHost() != nullptr) {
    // The full layout waits for the final hint; during a drag a repaint is enough.
    if (hint.m_bFinal) RecalcLayout();
    GetHost()->Invalidate();
  }
}

void CViewBarchart::SendSynchronisedLayout(IDocumentView* sender) {
  if (sender == nullptr || !AcceptsSyncHint(sender, false)) return;
  // The divider is read before the timescale hint goes out, so the position sent is the one from
  // the moment of the request.
  const int leftSplitter = settings_.m_leftSplitterX;
  SendTimescale();
  SendSplitters(leftSplitter, CViewSynchronizeSplitters::kFirstDivider, true);
}

void CViewBarchart::TakeSubUnitRestructure(const CPlanChangeMsgRestructureSubUnits& change) {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  // The stored time is converted from the old units per day to the new ones before it is snapped,
  // because the snapping already works in the plan's new units.
  settings_.m_firstVisibleTime = document->ConvertDateToSubUnits(
      settings_.m_firstVisibleTime, document->GetSubUnitsPerDay(), change.m_nOldSubUnits, change.m_nDayShift, false,
      false);
  settings_.m_firstVisibleTime = SnapFirstVisibleTime(settings_, MakeTimescalePlan(), settings_.m_firstVisibleTime);
  if (IViewHost* host = GetHost()) {
    host->SetScrollPosition(ViewScrollBar::Horizontal, kChartBar, settings_.m_firstVisibleTime);
    host->Invalidate();
  }
}

void CViewBarchart::SendTimescale() {
  CBrenmoDoc* document = GetDocument();
  if (!m_bSynchronise || document == nullptr) return;
  CViewSynchronizeTimescale hint;
  // The scale is looked up only for levels 1 to kZoomLevels; other levels send 1.0.
  hint.m_nUnit = settings_.m_zoomLevel;
  hint.m_dScale = settings_.m_zoomLevel >= 1 && settings_.m_zoomLevel <= BarchartSettings::kZoomLevels
                      ? settings_.ZoomScale(settings_.m_zoomLevel)
                      : 1.0;
  hint.m_nPosition = settings_.m_firstVisibleTime;
  // The view names itself as the sender, so receivers can tell where the hint comes from.
  document->UpdateViewBases(this, kHintTimescaleSync, &hint);
}

// Like SendTimescale(), it does nothing unless the view is synchronised and has a document. final
// marks the end of a drag.
void CViewBarchart::SendSplitters(int position, int divider, bool final) {
  CBrenmoDoc* document = GetDocument();
  if (!m_bSynchronise || document == nullptr) return;
  CViewSynchronizeSplitters hint;
  hint.m_nPosition = position;
  hint.m_nDivider = divider;
  hint.m_bFinal = final;
  document->UpdateViewBases(this, kHintSplitterSync, &hint);
}

TimescalePlan CViewBarchart::MakeTimescalePlan() const {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return TimescalePlan{};
  TimescalePlan plan = quel::MakeTimescalePlan(*document);
  // A start date of 0 counts as not given; the earliest time of the plan's span then stands in for
  // it.
  if (document->PlanInfo().StartDate == 0) plan.planStart = PlanSpan().first;
  return plan;
}

// Gives the earliest start and latest finish, widened by custom bars: tasks from 10 to 25 and from
// 4 to 12 give 4 to 25. The result is cached until a change of plan or layout resets it.
std::pair<int, int> CViewBarchart::PlanSpan() const {
  if (planSpan_.has_value()) return *planSpan_;
  const CBrenmoDoc* document = GetDocument();
  // Starting from the opposite extremes lets the first task set both ends, and first stays above
  // last when there is none.
  int first = std::numeric_limits<int>::max();
  int last = std::numeric_limits<int>::min();
  for (int task = 0; document != nullptr && task < document->GetTaskCount(); ++task) {
    const CTask* record = document->GetTask(task);
    first = std::min(first, record->Start);
    last = std::max(last, record->Finish);
  }
  // A plan without tasks spans the chart's first time.
  if (first > last) return {settings_.m_firstVisibleTime, settings_.m_firstVisibleTime};
  planSpan_ = WidenByCustomBars(*document, settings_.m_customBars, std::make_pair(first, last));
  return *planSpan_;
}

// Copies the current settings into the geometry, collects what the painter needs and draws. The
// scroll bar is set afterwards, as the chart's range comes out of the drawing.
void CViewBarchart::Draw(ChartCanvas& canvas, bool focused) {
  const CBrenmoDoc* document = GetDocument();
  geometry_.m_leftSplitterX = settings_.m_leftSplitterX;
  geometry_.m_rightSplitterX = settings_.m_rightSplitterX;
  geometry_.m_firstVisibleTime = settings_.m_firstVisibleTime;
  BarchartDrawState state;
  state.initialised = measurer_ != nullptr;
  state.planLoaded = document != nullptr;
  state.focused = focused;
  if (document != nullptr) {
    state.unitsPerDay = document->GetDates().GetUnitsPerDay();
    const std::pair<int, int> span = PlanSpan();
    state.planFirst = span.first;
    state.planLast = span.second;
  }
  const TimescalePlan plan = MakeTimescalePlan();
  BarchartDrawResult result;
  if (document != nullptr) {
    // The painter refers to the paint plan and the timescale plan, so both are created before it
    // and last until drawing is done.
    const DocumentPaintPlan paintPlan(*document, rows_, taskList_.get(), cells_.get(), IsFilterInForce(*taskList_));
    BarchartPainter painter(settings_, geometry_, paintPlan, usedStyles_, false);
    painter.SetHeadingOwner(this);
    painter.SetColumnEdges(&columnEdges_);
    painter.SetFirstColumns(firstLeftColumn_, firstRightColumn_);
    selection_.ResetAnchorRect();
    painter.SetSelection(&selection_);
    painter.SetLogicTask(logicTask_);
    painter.SetTimescale(&plan, m_bSynchronise);
    if (cellPlan_ != nullptr) {
      // The helper is created at the first drawing and kept, but its texts are resolved anew at
      // each one because rows may have moved.
      if (freeTexts_ == nullptr) freeTexts_ = std::make_unique<BarchartFreeTexts>();
      freeTexts_->Resolve(settings_.m_freeTextItems, *cellPlan_, rows_);
      painter.SetFreeTexts(freeTexts_.get());
    }
    result = DrawBarchart(geometry_, settings_, state, canvas, painter);
  }
  if (!result.drawn) return;
  // Drawn after the chart so that the dotted line of a divider being dragged lies on top of it,
  // over the full height.
  if (dragOutline_.has_value()) {
    canvas.SetPen(CanvasPen{PenStyle::dot, 1, 0});
    canvas.MoveTo({*dragOutline_, 0});
    canvas.LineTo({*dragOutline_, geometry_.m_fullHeight});
  }
  if (IViewHost* host = GetHost()) {
    host->SetScrollRange(ViewScrollBar::Horizontal, kChartBar, result.chartScroll.minimum, result.chartScroll.maximum,
                         result.chartScroll.page);
    host->SetScrollPosition(ViewScrollBar::Horizontal, kChartBar, settings_.m_firstVisibleTime);
  }
}

// Makes the view available under its stored kind. Version 7 data goes through a reader of its own.
void RegisterBarchartView(ViewFactory& factory) {
  factory.Register(StoredViewKind::Barchart,
                   [](CBrenmoDoc* document) { return std::make_unique<CViewBarchart>(document); });
  factory.RegisterVersion7(StoredViewKind::Barchart, ReadVersion7Barchart);
}

}  // namespace quel
