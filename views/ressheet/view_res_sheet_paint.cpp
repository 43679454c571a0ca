// The resource sheet's size, metrics, time geometry, paint and scroll bars.
#include <algorithm>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/sorting/task_list.h"
#include "scheduling/analysis/time_analysis.h"
#include "platform/drawing/chart_canvas.h"
#include "views/common/timescale/document_timescale_plan.h"
#include "views/common/view_host.h"
#include "views/resgraph/res_graph_series.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

// The result is at least 1, also without a document, so the time geometry can use it as a divisor.
int CViewResSheet::SubUnitsPerDay() const {
  return GetDocument() != nullptr ? std::max(GetDocument()->GetSubUnitsPerDay(), 1) : 1;
}

// The last position on the time axis, counted from 0: a length of 1000 gives 999. Without a
// document it is 0.
int CViewResSheet::CalendarEnd() const {
  return GetDocument() != nullptr ? GetDocument()->GetTimeAxisLength() - 1 : 0;
}

// A height of zero or less leaves the previous size in force. A width of zero or less is replaced
// by 800, so the time geometry still has a width to work with.
void CViewResSheet::OnSize(int clientWidth, int clientHeight) {
  if (clientHeight <= 0) return;
  width_ = clientWidth > 0 ? clientWidth - kResSheetScrollBarSize : 800;
  height_ = clientHeight - kResSheetScrollBarSize;
  UpdateTimeGeometry();
  SetScrollBars();
}

// The scale must come first, because the last visible date is computed from it. Call this after a
// change to the zoom, width factor, divider, view width or first date.
void CViewResSheet::UpdateTimeGeometry() {
  pixelsPerSubUnit_ = ResSheetPixelsPerSubUnit(settings_, metrics_, SubUnitsPerDay());
  lastVisible_ = ResGraphLastVisibleDate(settings_.firstVisibleDate, width_, settings_.fixedAreaWidth,
                                         pixelsPerSubUnit_);
}

// Moves the first date to a boundary of the unit shown, then renews the geometry that depends on
// it. Without a document neither happens.
void CViewResSheet::RoundFirstDate() {
  if (GetDocument() == nullptr) return;
  const TimescalePlan plan = MakeTimescalePlan(*GetDocument());
  settings_.firstVisibleDate = RoundToUnit(plan, settings_.firstVisibleDate, settings_.zoomLevel,
                                           settings_.displayCode);
  UpdateTimeGeometry();
}

// Counts whole lines below the header: a height of 400, a header of 40 and lines of 15 give 24. A
// view lower than its header gives 0.
int CViewResSheet::VisibleLines() const {
  return std::max((height_ - metrics_.headerHeight) / std::max(metrics_.lineHeight, 1), 0);
}

void CViewResSheet::OnDraw(ChartCanvas& canvas) {
  CBrenmoDoc* document = GetDocument();
  if (!initialised_ || document == nullptr || taskList_ == nullptr) return;
  ++paintCount_;
  // Measuring fonts needs a canvas, so metrics wait for the first paint. Code that changes the
  // fonts or header rows clears metricsKnown_ to have them measured again.
  if (!metricsKnown_) {
    metrics_ = ComputeResSheetMetrics(settings_, canvas.Measurer());
    metricsKnown_ = true;
  }
  UpdateTimeGeometry();
  std::vector<int> tasks;
  tasks.reserve(static_cast<std::size_t>(taskList_->GetCount()));
  for (int row = 0; row < taskList_->GetCount(); ++row) tasks.push_back(taskList_->GetTaskAt(row));
  const std::vector<int> rows = RowResources();

  ResSheetFrame frame;
  frame.width = width_;
  frame.height = height_;
  frame.fixedAreaWidth = settings_.fixedAreaWidth;
  frame.firstVisible = settings_.firstVisibleDate;
  frame.lastVisible = lastVisible_;
  frame.pixelsPerSubUnit = pixelsPerSubUnit_;
  frame.firstVisibleRow = firstVisibleRow_;
  frame.firstVisibleColumn = firstVisibleColumn_;
  ResSheetPainter painter(*document, settings_, metrics_, frame, rows, tasks);
  painter.UseSeriesCache(*seriesCache_);
  painter.Paint(canvas);
  // The mouse handlers test against these extents, so they describe the columns as last painted.
  drawnColumns_ = painter.Columns();
  SetScrollBars();
}

void CViewResSheet::SetScrollBars() {
  IViewHost* host = GetHost();
  CBrenmoDoc* document = GetDocument();
  if (host == nullptr || document == nullptr) return;
  const int columns = std::clamp(settings_.columnCount, 1, ResSheetSettings::kMaxColumns);
  host->SetScrollRange(ViewScrollBar::Horizontal, kSheetBarColumns, 0, columns - 1, 1);
  host->SetScrollPosition(ViewScrollBar::Horizontal, kSheetBarColumns, firstVisibleColumn_);
  host->SetScrollRange(ViewScrollBar::Vertical, 0, 0, std::max(RowCount() - 1, 0), 1);
  host->SetScrollPosition(ViewScrollBar::Vertical, 0, firstVisibleRow_);
  const int start = document->PlanInfo().StartDate;
  const int finish = document->GetTimeAnalysis().GetPlanFinish();
  // Both end dates are visible, hence the 1 added: first date 100 and last date 129 make a page of
  // 30.
  const int page = std::max(lastVisible_ - settings_.firstVisibleDate + 1, 1);
  // The range leaves a margin around the plan: start 100 and finish 130 give 97 to 135. A finish
  // before the start is replaced by the start, so the range cannot turn round.
  host->SetScrollRange(ViewScrollBar::Horizontal, kSheetBarTime, start - 3, std::max(finish, start) + 5, page);
  host->SetScrollPosition(ViewScrollBar::Horizontal, kSheetBarTime, settings_.firstVisibleDate);
}

}  // namespace quel
