// The Gantt view's current cell: moving it by keys, clicks and commands,
// the sheets' column scrolling, the rows' scrolling and bringing the current
// task's bar into the chart.
#include <algorithm>

#include "core/application_context.h"
#include "core/app/application_options.h"
#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/geometry/bar_ends.h"
#include "views/barchart/geometry/barchart_timescale.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

// Tasks the other views follow as the current task.
constexpr int kTaskChangeCurrent = 8;
enum HorizontalBar : int { kLeftSheetBar = 0, kChartBar = 1, kRightSheetBar = 2 };

}  // namespace

void CViewBarchart::InvalidateSelection() {
  if (GetHost() != nullptr) GetHost()->Invalidate();
}

// Lays out the columns now on screen, left sheet first, in pixels. Hidden columns of zero width
// give no span. A column that crosses its sheet's edge is clipped and marked cutOff: at x 50 with
// a width of 70 and a limit of 100 its span ends at 100. The result follows settings_ and the
// scroll positions of the moment, so it should not be kept across a change.
std::vector<SheetColumnSpan> CViewBarchart::SheetColumns() const {
  std::vector<SheetColumnSpan> spans;
  const int unit = geometry_.m_rowCharWidth;
  const auto walk = [&](int first, int end, int x, int limit) {
    for (int column = first; column < end && x < limit; ++column) {
      const int width = settings_.m_columns[static_cast<std::size_t>(column)].m_nWidth * unit;
      if (width <= 0) continue;
      spans.push_back({column, x, std::min(x + width, limit), x + width > limit});
      x += width;
    }
  };
  walk(firstLeftColumn_, settings_.m_leftColumnCount, BarchartPainter::kStripWidth, settings_.m_leftSplitterX);
  walk(settings_.m_leftColumnCount + firstRightColumn_, settings_.ColumnCount(),
       settings_.m_rightSplitterX + BarchartPainter::kScreenDivider - 1, geometry_.m_chartWidth);
  return spans;
}

bool CViewBarchart::GetCellRect(int column, int row, CanvasRect& rect) const {
  const int offset = row - geometry_.m_firstVisibleRow;
  if (offset < 0 || offset >= RowsThatFit(geometry_) || geometry_.m_rowHeight <= 0) return false;
  for (const SheetColumnSpan& span : SheetColumns()) {
    if (span.column != column) continue;
    const int y = geometry_.m_headerHeight + offset * geometry_.m_rowHeight + 1;
    rect = {span.left, y, span.right, y + geometry_.m_rowHeight};
    return true;
  }
  return false;
}

// Success does not promise a task or a column. Row is -1 over the heading and may lie beyond
// RowCount; column is -1 over the row buttons and the chart. With a header of 40, rows of 20 and
// row 5 on top, y 85 gives 44 / 20 + 5 = row 7. Callers have to test both values.
bool CViewBarchart::HitTestCell(int x, int y, int& column, int& row) const {
  if (geometry_.m_rowHeight <= 0) return false;
  const int down = y - geometry_.m_headerHeight - 1;
  row = down < 0 ? -1 : down / geometry_.m_rowHeight + geometry_.m_firstVisibleRow;
  column = -1;
  if (x < BarchartPainter::kStripWidth) return row < rows_.RowCount() + 1;
  const bool inChart = x >= settings_.m_leftSplitterX && x <= settings_.m_rightSplitterX + 4;
  if (inChart) return true;
  for (const SheetColumnSpan& span : SheetColumns())
    if (span.left <= x && x < span.right) {
      column = span.column;
      return true;
    }
  // Beside the last column of a sheet: no cell.
  return false;
}

// Unlike HitTestCell this looks for a column over the chart and past the last columns too, so a
// selection drag goes on there. A false result can also mean that a sheet was scrolled through
// OnKeyDown, which takes the selection along; MoveToCell must then leave it alone.
bool CViewBarchart::HitTestCellDragging(int x, int y, int& column, int& row) {
  if (!drag_.captured) return HitTestCell(x, y, column, row);
  if (geometry_.m_rowHeight <= 0) return false;
  const int down = y - geometry_.m_headerHeight - 1;
  row = down < 0 ? -1 : down / geometry_.m_rowHeight + geometry_.m_firstVisibleRow;
  column = -1;
  const int leftCount = settings_.m_leftColumnCount;
  const int w1 = settings_.m_leftSplitterX;
  const int x2 = settings_.m_rightSplitterX;
  // The sheet the selection began in decides how the chart is crossed: a selection from the left
  // stays on its last shown column, one from the right on the first shown column there.
  const bool anchorRight = selection_.GetAnchorColumn() >= leftCount;
  const std::vector<SheetColumnSpan> spans = SheetColumns();
  int lastLeft = -1;
  int firstRight = -1;
  bool leftCutOff = false;
  for (const SheetColumnSpan& span : spans) {
    if (span.column < leftCount) {
      lastLeft = span.column;
      leftCutOff = span.cutOff;
    } else if (firstRight < 0) {
      firstRight = span.column;
    }
  }
  // The sheets scroll a column at a time under the pointer, the selection
  // following.
  const auto scroll = [this](BarchartKey key) {
    OnKeyDown(key, true, false);
    return false;
  };
  const bool leftHidden = leftCutOff || (lastLeft >= 0 && lastLeft < leftCount - 1);
  if (x < BarchartPainter::kStripWidth) {
    if (firstLeftColumn_ > 0 && !selection_.IsRowMode()) return scroll(BarchartKey::Left);
    return row < rows_.RowCount() + 1;
  }
  if (x < w1) {
    for (const SheetColumnSpan& span : spans)
      if (span.column < leftCount && span.left <= x && x < span.right) column = span.column;
    if (column < 0) column = anchorRight && firstRight >= 0 ? firstRight : lastLeft;
    return true;
  }
  if (x <= x2 + 4) {
    column = anchorRight && firstRight >= 0 ? firstRight : lastLeft;
    if (x <= geometry_.m_chartWidth) {
      if (!anchorRight && leftHidden) return scroll(BarchartKey::Right);
      if (selection_.GetCurrentColumn() >= leftCount && firstRightColumn_ > 0) return scroll(BarchartKey::Left);
    }
    return true;
  }
  // Coming from the left while the right sheet is scrolled on, the drag steps with the Right key
  // instead of jumping to the column under the pointer.
  if (!anchorRight && firstRightColumn_ > 0 && selection_.GetCurrentColumn() == lastLeft && lastLeft >= 0)
    return scroll(BarchartKey::Right);
  for (const SheetColumnSpan& span : spans)
    if (span.column >= leftCount && span.left <= x && x < span.right) column = span.column;
  if (column < 0) column = settings_.ColumnCount() - 1;
  return true;
}

// Returns false when the column is wholly visible already or the number is out of range.
// firstLeftColumn_ and firstRightColumn_ count within their own sheets, so base is taken off
// first; MoveToCell sends the new positions to the scroll bars.
bool CViewBarchart::ScrollColumnIntoView(int column) {
  const bool left = column < settings_.m_leftColumnCount;
  const int base = left ? 0 : settings_.m_leftColumnCount;
  const int count = left ? settings_.m_leftColumnCount : settings_.m_rightColumnCount;
  int& first = left ? firstLeftColumn_ : firstRightColumn_;
  const int index = column - base;
  if (index < 0 || index >= count) return false;
  for (const SheetColumnSpan& span : SheetColumns())
    if (span.column == column && !span.cutOff) return false;
  const int room = left ? settings_.m_leftSplitterX - BarchartPainter::kStripWidth
                        : geometry_.m_chartWidth - settings_.m_rightSplitterX - BarchartPainter::kScreenDivider;
  const int unit = geometry_.m_rowCharWidth;
  const auto width = [&](int i) { return settings_.m_columns[static_cast<std::size_t>(base + i)].m_nWidth * unit; };
  if (index > first) {
    // The column becomes the last one shown, with as many before it as fit.
    first = index;
    // Takes earlier columns while they fit: with a room of 200 and columns of 60, index 5 uses 60,
    // then 120 and 180; 240 would be too much, so first becomes 3.
    int used = width(index);
    while (first > 0 && used + width(first - 1) <= room) used += width(--first);
  } else {
    first = index;
  }
  return true;
}

int CViewBarchart::NextWideColumn(int column) const {
  for (int c = column + 1; c < settings_.ColumnCount(); ++c)
    if (settings_.m_columns[static_cast<std::size_t>(c)].m_nWidth > 0) return c;
  // No wider column follows: the nearest earlier one with a width.
  for (int c = std::min(column, settings_.ColumnCount() - 1); c >= 0; --c)
    if (settings_.m_columns[static_cast<std::size_t>(c)].m_nWidth > 0) return c;
  return column;
}

int CViewBarchart::PreviousWideColumn(int column) const {
  for (int c = column - 1; c >= 0; --c)
    if (settings_.m_columns[static_cast<std::size_t>(c)].m_nWidth > 0) return c;
  return std::max(column, 0);
}

// Starting beyond the end leaves the forward search nothing to look at, so the backward one finds
// the last column with a width.
int CViewBarchart::LastWideColumn() const { return NextWideColumn(settings_.ColumnCount()); }

bool CViewBarchart::AlignsTaskBars() const {
  const CBrenmoDoc* document = GetDocument();
  return !holdAlignTaskBars_ && document != nullptr && document->Context().options.alignTaskBars;
}

// Settles the cell, scrolls to it, changes the selection, then tells the host and the other views.
// With column and row both kKeep the cell comes from x and y; otherwise x and y are ignored and a
// single kKeep stands for the present value. False means that the cell was refused or not found,
// and this call then selects nothing itself.
bool CViewBarchart::MoveToCell(int x, int y, int column, int row, bool scrollColumns, CellMove move) {
  const int n = rows_.RowCount();
  const int fit = std::max(RowsThatFit(geometry_), 1);
  const bool extend = move == CellMove::Extend;
  if (extend) {
    // The empty row n after the last task cannot be part of a range: extending from it is refused,
    // and extending down to it stops at row n - 1.
    if (selection_.GetAnchorRow() == n && n > 0) return false;
    if (row == n) row = n - 1;
  } else if (selection_.GetAnchorRow() == n && column == -1) {
    column = 0;
  }
  bool heading = false;
  if (column == CCellSelection::kKeep && row == CCellSelection::kKeep) {
    if (!HitTestCellDragging(x, y, column, row)) return false;
    heading = row == -1 && move == CellMove::New;
    // Dragging above the rows asks for the one just before the first visible: with row 7 on top
    // this gives 6, and the code below then scrolls up by one.
    if (extend && row == -1 && (selection_.IsRowMode() || selection_.IsCellMode()))
      row = geometry_.m_firstVisibleRow - 1;
  } else {
    if (column == CCellSelection::kKeep) column = extend ? selection_.GetCurrentColumn() : selection_.GetAnchorColumn();
    if (row == CCellSelection::kKeep) row = extend ? selection_.GetCurrentRow() : selection_.GetAnchorRow();
    column = std::min(column, settings_.ColumnCount() - 1);
    row = std::max(row, 0);
  }
  row = std::min(row, n);

  bool rowsScrolled = false;
  if ((selection_.IsRowMode() || selection_.IsCellMode()) && !heading && row >= 0) {
    // Scrolls no further than needed: with 10 rows fitting and row 0 on top, row 12 gives 12 - 10
    // + 1 = 3 as the new first. Column selections and heading clicks leave the rows where they
    // are.
    int first = geometry_.m_firstVisibleRow;
    if (row < first) first = row;
    if (row > first + fit - 1) first = row - fit + 1;
    first = std::clamp(first, 0, std::max(n - 1, 0));
    rowsScrolled = first != geometry_.m_firstVisibleRow;
    geometry_.m_firstVisibleRow = first;
  }
  const bool columnsScrolled = scrollColumns && column >= 0 && ScrollColumnIntoView(column);

  switch (move) {
    case CellMove::Extend:
      selection_.ExtendTo(column, row);
      break;
    case CellMove::New:
      // Saved before Select replaces the anchor. UpdateTaskBox follows Select, so the shell is
      // told once the new cell is in place.
      previousCell_ = {selection_.GetAnchorColumn(), selection_.GetAnchorRow()};
      selection_.Select(column, row);
      if (const CBrenmoDoc* document = GetDocument())
        if (IPlanDocumentShell* shell = document->GetDocumentShell()) shell->UpdateTaskBox();
      break;
    case CellMove::Add:
      selection_.AddCell(column, row);
      break;
    case CellMove::Toggle:
      selection_.ToggleCell(column, row);
      break;
  }

  if (IViewHost* host = GetHost()) {
    if (columnsScrolled) {
      host->SetScrollPosition(ViewScrollBar::Horizontal, kLeftSheetBar, firstLeftColumn_);
      host->SetScrollPosition(ViewScrollBar::Horizontal, kRightSheetBar, firstRightColumn_);
    }
    if (rowsScrolled) host->SetScrollPosition(ViewScrollBar::Vertical, 0, geometry_.m_firstVisibleRow);
  }
  if (row >= 0 && n > 0) ScrollBarIntoView();
  if (GetHost() != nullptr) GetHost()->Invalidate();
  // Other views follow a new current task, not a range being extended. followingLogic_ and a row
  // without a task suppress the message.
  if (move == CellMove::New && row >= 0 && !followingLogic_) {
    const int task = rows_.GetTaskAtRow(selection_.GetAnchorRow());
    if (CBrenmoDoc* document = GetDocument(); document != nullptr && task >= 0)
      document->UpdateViewTaskLists(this, task, 0, kTaskChangeCurrent);
  }
  return true;
}

void CViewBarchart::SelectCurrentCell() {
  MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, selection_.GetAnchorColumn(), selection_.GetAnchorRow(),
             false, CellMove::New);
}

// Marks the task for showing, and its chain of parents when the filter or the sort order keeps
// summaries. The rows are rebuilt at the end, so that GoToTask can look for the task afterwards.
void CViewBarchart::RevealTask(int task) {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr || task < 0 || task >= document->GetTaskCount()) return;
  const auto reveal = [this](int shown) {
    taskList_->ClearTaskFlags(shown);
    taskList_->SetTaskFiltered(shown, true);
  };
  reveal(task);
  if (taskList_->GetFilter().GetShowParentTasks() || taskList_->GetSortSpec().GetKeepSummaryStructure()) {
    // The chain ends at the top; a broken outline cannot loop it.
    int parent = document->GetParentTaskIndex(task);
    for (int steps = 0; parent >= 0 && steps < document->GetTaskCount(); ++steps) {
      reveal(parent);
      parent = document->GetParentTaskIndex(parent);
    }
  }
  RebuildRows();
  RefreshTaskList(false);
  if (IViewHost* host = GetHost()) host->Invalidate();
}

bool CViewBarchart::GetCurrentTask(int* task) {
  // While a double click opens a row's details, that row is the current one.
  const int row = pointedRow_ >= 0 ? pointedRow_ : selection_.GetAnchorRow();
  if (row >= rows_.RowCount()) {
    if (task != nullptr) *task = -1;
    return false;
  }
  const int current = rows_.GetTaskAtRow(row);
  if (task != nullptr) *task = current;
  return current >= 0;
}

// The row of a task: the current row when it shows the task, else its own.
static int RowOfTask(const BarchartRows& rows, int anchorRow, int task) {
  // A task without a row gets RowCount: in a list of 8 rows NextTask takes min(9, 7) and
  // PreviousTask 8 - 1, so both land on row 7.
  if (rows.GetTaskAtRow(anchorRow) == task) return anchorRow;
  const int row = rows.FindRowOfTaskIndex(task);
  return row >= 0 ? row : rows.RowCount();
}

// Unless the list is empty, this stops at the last task row and does not enter the empty one
// below. There it returns the same task again, so a loop over it has to notice the repeat. The
// passed task is the starting point and is replaced by the new one.
int CViewBarchart::NextTask(int* task) {
  if (task == nullptr) return -1;
  const int n = rows_.RowCount();
  const int row = std::min(RowOfTask(rows_, selection_.GetAnchorRow(), *task) + 1, std::max(n - 1, 0));
  MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, row, false, CellMove::New);
  *task = rows_.GetTaskAtRow(selection_.GetAnchorRow());
  return *task;
}

int CViewBarchart::PreviousTask(int* task) {
  if (task == nullptr) return -1;
  const int row = std::max(RowOfTask(rows_, selection_.GetAnchorRow(), *task) - 1, 0);
  MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, row, false, CellMove::New);
  *task = rows_.GetTaskAtRow(selection_.GetAnchorRow());
  return *task;
}

bool CViewBarchart::GoToTask(int task, bool report) {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr || task < 0 || task >= document->GetTaskCount()) return false;
  const CTask* record = document->GetTask(task);
  const int row = FindRowOfTask(record->ID, report);
  if (row < 0) return false;
  MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, row, false, CellMove::New);
  return true;
}

bool CViewBarchart::RevealAndGoToTask(int task) {
  if (GoToTask(task, false)) return true;
  RevealTask(task);
  return GoToTask(task, true);
}

// Glides the chart to the current task's bar when its chosen point, start, middle or finish, is
// off the chart. It keeps still during a drag, where the positions taken at the press would go
// wrong.
void CViewBarchart::ScrollBarIntoView() {
  const CBrenmoDoc* document = GetDocument();
  if (!AlignsTaskBars() || drag_.captured || settings_.m_showGanttChart == 0 || geometry_.m_pixelsPerUnit <= 0.0) return;
  const int task = rows_.GetTaskAtRow(selection_.GetAnchorRow());
  if (task < 0) return;
  const CTask& record = *document->GetTask(task);
  const int mode = document->Context().options.alignTaskMode;
  const int startX = geometry_.GetBarStartX(record.Start);
  const int finishX = geometry_.GetBarFinishX(record.Finish);
  const int aim = mode == 1 ? (finishX - startX) / 2 + startX : mode == 2 ? finishX : startX;
  if (aim >= settings_.m_leftSplitterX + 4 && aim <= settings_.m_rightSplitterX) return;
  const int start = record.ActualStart != 0 ? record.ActualStart : record.Start;
  const int finish = record.ActualFinish != 0 ? record.ActualFinish : record.Finish;
  const int day = document->GetDates().GetUnitsPerDay();
  // Room left beside the bar in time units: 4 units at level 1, 4 days at level 2 and 7 days
  // otherwise, so with 8 units a day level 3 leaves 56.
  const int margin = settings_.m_zoomLevel == 1 ? 4 : settings_.m_zoomLevel == 2 ? 4 * day : 7 * day;
  const int span = geometry_.m_lastVisibleTime - settings_.m_firstVisibleTime;
  int target = start - margin;
  // Puts the middle of the bar in the middle of the chart: start 200, finish 240 and a span of 100
  // give 200 - 50 + 20 = 170, and the bar's middle, 220, lies 50 units in.
  if (mode == 1) target = start - span / 2 + (finish - start) / 2;
  if (mode == 2) target = finish - span + margin + 1;
  StartChartGlide(target);
}

void CViewBarchart::OnHScrollBar(int code, int position, int bar) {
  if (bar == kLeftSheetBar || bar == kRightSheetBar) {
    int& first = bar == kLeftSheetBar ? firstLeftColumn_ : firstRightColumn_;
    const int count = bar == kLeftSheetBar ? settings_.m_leftColumnCount : settings_.m_rightColumnCount;
    if ((code == kLineUp || code == kPageUp) && first > 0) --first;
    if ((code == kLineDown || code == kPageDown) && first + 1 < count) ++first;
    if (code == kThumbTrack) first = std::clamp(position, 0, std::max(count - 1, 0));
    if (IViewHost* host = GetHost()) {
      host->SetScrollPosition(ViewScrollBar::Horizontal, bar, first);
      host->Invalidate();
    }
    return;
  }
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  const auto scrollTo = [this](int time) {
    ScrollChartTo(SnapFirstVisibleTime(settings_, MakeTimescalePlan(), time));
    if (IViewHost* host = GetHost())
      host->SetScrollPosition(ViewScrollBar::Horizontal, kChartBar, settings_.m_firstVisibleTime);
  };
  if (code == kThumbTrack) {
    scrollTo(position);
    return;
  }
  const bool left = code == kLineUp || code == kPageUp;
  const bool page = code == kPageUp || code == kPageDown;
  const int step = BarchartTimeStep(settings_, document->GetDates().GetUnitsPerDay(), left, page);
  int time = settings_.m_firstVisibleTime + (left ? -step : step);
  // A step past either end is dropped rather than shortened: a first time of 5 and a step of 7 to
  // the left would give -2, so it stays 5.
  if (time < 0) time = settings_.m_firstVisibleTime;
  if (!left && time > document->GetDates().GetTimeAxisLength()) time = settings_.m_firstVisibleTime;
  scrollTo(time);
}

// Moves the rows without touching the selection. For pages position is a number of rows, with 0
// meaning as many as fit. The last row may scroll up to the top. With redraw false the painting is
// left to the caller.
void CViewBarchart::ScrollRows(int code, int position, bool redraw) {
  const int n = rows_.RowCount();
  const int fit = std::max(RowsThatFit(geometry_), 1);
  int first = geometry_.m_firstVisibleRow;
  switch (code) {
    case kLineUp: first = std::max(first - 1, 0); break;
    case kLineDown: first = first < n - 1 ? first + 1 : first; break;
    case kPageUp: first = std::max(first - (position == 0 ? fit : position), 0); break;
    case kPageDown: first = std::min(first + (position == 0 ? fit : position), std::max(n - 1, 0)); break;
    case kThumbTrack: first = position; break;
    default: break;
  }
  // std::clamp needs its upper limit not below the lower one, so an empty list is settled on its
  // own.
  geometry_.m_firstVisibleRow = n == 0 ? 0 : std::clamp(first, 0, n - 1);
  if (IViewHost* host = GetHost()) {
    host->SetScrollPosition(ViewScrollBar::Vertical, 0, geometry_.m_firstVisibleRow);
    if (redraw) host->Invalidate();
  }
}

}  // namespace quel
