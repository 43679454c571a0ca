// The Gantt view's mouse: what lies under the pointer and its cursor, the
// drags a left press starts and what their release does to the view, the
// double clicks and the place of a right click's popup.
#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "core/application_context.h"
#include "core/app/application_options.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/add_task_undo.h"
#include "document/editing/undo/undo_task_numbering.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "views/barchart/commands/barchart_layout_undo.h"
#include "views/barchart/editing/bar_drops.h"
#include "views/barchart/geometry/bar_ends.h"
#include "views/barchart/geometry/bar_hit_test.h"
#include "views/barchart/geometry/barchart_timescale.h"
#include "views/barchart/editing/alignment_hold.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/common/view_sync_hints.h"

namespace quel {

namespace {

// How near a divider or heading border the pointer grips it.
constexpr int kDividerGrip = 4;
constexpr int kColumnGrip = 3;
// A right click this close to a bar's ends still counts as on the bar.
constexpr int kBarSlack = 20;
constexpr int kStrip = BarchartPainter::kStripWidth;


CanvasRect VerticalLine(int x, int width, int height) { return {x, 0, x + width, height}; }

}  // namespace

// Copies the splitters and the first visible time from settings_ into geometry_, then refits the
// time scale. Code that changes a splitter, the first visible time or the zoom has to call this
// before it asks geometry_ for a position, or the answer belongs to the old layout. Without a
// document or a measurer the copies are still made and the scale stays as it was.
void CViewBarchart::SyncGeometry() {
  geometry_.m_leftSplitterX = settings_.m_leftSplitterX;
  geometry_.m_rightSplitterX = settings_.m_rightSplitterX;
  geometry_.m_firstVisibleTime = settings_.m_firstVisibleTime;
  if (const CBrenmoDoc* document = GetDocument(); document != nullptr && measurer_ != nullptr)
    geometry_.UpdateTimeScale(settings_, document->GetDates().GetUnitsPerDay());
}

// The pair is start and finish in pixels, in that order. Which dates count depends on the baseline
// settings, and the result holds just for the scroll position and scale now in geometry_, so
// TrackBarDrag asks again after it scrolls the chart.
std::pair<int, int> CViewBarchart::BarEndsOf(const CTask& task) const {
  const BarEndsMode mode{settings_.m_showBaseline != 0, settings_.m_baselineMode};
  return {geometry_.GetBarStartX(GetBarStartTime(task, mode)), geometry_.GetBarFinishX(GetBarFinishTime(task, mode))};
}

// Narrows the point down step by step: row, height within the row, task, then where x falls
// between the bar's ends. A step that fails gives BarZone::None, which BeginDrag treats as beside
// the bar. With the baseline alone on show there is nothing to grip, so that mode answers None at
// once.
BarZone CViewBarchart::HitTestBar(int x, int y) {
  const CBrenmoDoc* document = GetDocument();
  const BarEndsMode mode{settings_.m_showBaseline != 0, settings_.m_baselineMode};
  if (document == nullptr || mode.BaselineOnly()) return BarZone::None;
  const int offset = RowOffsetAt(geometry_, y);
  if (offset < 0 || geometry_.m_firstVisibleRow + offset >= rows_.RowCount()) return BarZone::None;
  if (!IsWithinBarHeight(geometry_, y, offset)) return BarZone::None;
  const int task = rows_.GetTaskAtRow(geometry_.m_firstVisibleRow + offset);
  const CTask* record = task >= 0 ? document->GetTask(task) : nullptr;
  if (record == nullptr) return BarZone::None;
  const auto [start, finish] = BarEndsOf(*record);
  return ClassifyBarPoint(record->TaskType, start, finish, x, document->Context().options.allowMouseTaskMove);
}

BarchartDrag CViewBarchart::HitTestBarDrag(int x, int y) { return DragOfZone(HitTestBar(x, y)); }

// Over the chart HitTestCell also succeeds with column -1, so in row mode a point beside a
// selected row's bar counts as inside the selection, just as its row button does. A heading has
// row -1 and gives false here; OnRButtonDown tests headings for itself.
bool CViewBarchart::IsPointInSelection(int x, int y) const {
  int column = 0;
  int row = 0;
  if (!HitTestCell(x, y, column, row) || row < 0) return false;
  // The row buttons and the headings stand for the whole row or column.
  if (column < 0) return selection_.IsRowMode() && selection_.Contains(0, row);
  return selection_.Contains(column, row);
}

// Has two halves. With no drag captured it works out what a press here would start and leaves it
// in drag_.hover, which BeginDrag later obeys. During a drag it leaves hover alone and refreshes
// outside and target, which shape the cursor.
void CViewBarchart::UpdateHoverCursor(int x, int y) {
  CBrenmoDoc* document = GetDocument();
  IViewHost* host = GetHost();
  if (document == nullptr || geometry_.m_rowHeight <= 0) return;
  if (!drag_.captured && HitTestTextBox(x, y) >= 0) {
    drag_.hover = BarchartDrag::None;
    return;
  }
  const int w1 = settings_.m_leftSplitterX;
  const int x2 = settings_.m_rightSplitterX;
  const int h = geometry_.m_headerHeight;
  const int r = geometry_.m_rowHeight;
  const bool chartShown = settings_.m_showGanttChart != 0;
  bool setCursor = true;
  if (!drag_.captured) {
    BarchartDrag kind = BarchartDrag::None;
    const int offset = RowOffsetAt(geometry_, y);
    const int row = geometry_.m_firstVisibleRow + offset;
    const bool namesRow = offset >= 0 && row < rows_.RowCount();
    if (w1 + 4 < x && x < x2 - 4 && y < h) {
      kind = y < h / 2 ? BarchartDrag::Pan : BarchartDrag::Zoom;
    } else if (chartShown && w1 < x && x < x2 && namesRow) {
      const int task = rows_.GetTaskAtRow(row);
      const CTask* record = task >= 0 ? document->GetTask(task) : nullptr;
      if (document->IsRiskRunning() || (record != nullptr && (record->TaskType == kTaskMonitor || record->IgnoreTask)))
        setCursor = false;
      else if (settings_.m_customBarsOnly == 0)
        kind = HitTestBarDrag(x, y);
    } else if (x < kStrip && y > h + r - 4 && ((y - h) % r < 5 || (y - h) % r >= r - 4)) {
      // The grip straddles the line between two row buttons. With a header of 40 and rows of 20, y
      // 58 gives 18, which is at least 16, and y 63 gives 3, which is below 5. The test y > h + r
      // - 4 keeps the header's own lower edge from counting.
      kind = BarchartDrag::RowHeight;
    } else if (w1 - kDividerGrip <= x && x <= w1 + kDividerGrip) {
      kind = BarchartDrag::SheetDivider;
    } else if (chartShown && x2 <= x && x <= x2 + kDividerGrip) {
      kind = BarchartDrag::ChartDivider;
    } else {
      for (const SheetColumnSpan& span : SheetColumns()) {
        // A column cut off by the sheet's edge has its real border out of sight, so its clipped
        // right edge must not be gripped.
        if (span.cutOff || x < span.right - kColumnGrip || x > span.right + kColumnGrip) continue;
        kind = BarchartDrag::ColumnWidth;
        drag_.borderColumn = span.column;
        drag_.borderLeft = span.left;
        break;
      }
    }
    drag_.hover = kind;
  } else {
    drag_.outside = x < 0 || y < 0 || x > geometry_.m_chartWidth + BarchartGeometry::kScrollBarSize - 1 ||
                    y > geometry_.m_fullHeight + BarchartGeometry::kScrollBarSize - 1;
    // Cleared on each move of a drag, so a link loses its target once the pointer leaves a task's
    // row. The task the link began on is never a target; for others the side of the bar on which x
    // lies picks the half.
    drag_.target = LinkTarget::None;
    const BarEndsMode mode{settings_.m_showBaseline != 0, settings_.m_baselineMode};
    const int offset = RowOffsetAt(geometry_, y);
    if (IsLinkDrag(drag_.mode) && !mode.BaselineOnly() && offset >= 0 &&
        geometry_.m_firstVisibleRow + offset < rows_.RowCount()) {
      const int task = rows_.GetTaskAtRow(geometry_.m_firstVisibleRow + offset);
      if (task >= 0 && task != drag_.task) {
        const auto [start, finish] = BarEndsOf(*document->GetTask(task));
        drag_.target = IsInLeftHalf(x, start, finish) ? LinkTarget::LeftHalf : LinkTarget::RightHalf;
      }
    }
  }
  if (setCursor && host != nullptr) host->SetCursor(HoverCursor(drag_.hover, drag_.outside, drag_.target));
}

void CViewBarchart::OnLButtonDown(int x, int y, bool shift, bool control) {
  if (GetDocument() == nullptr) return;
  ForgetSkippedMove();
  SyncGeometry();
  BeginDrag(x, y, shift, control);
}

// A press goes to the first taker in this order: text box, divider or border, bar or timescale,
// then cell. Dividers, borders and row heights rely on drag_.hover from the last
// UpdateHoverCursor, while bars are tested afresh. Branches that start a drag call capture;
// without it TrackDrag treats moves as hovering and EndDrag ignores the release.
void CViewBarchart::BeginDrag(int x, int y, bool shift, bool control) {
  CBrenmoDoc* document = GetDocument();
  IViewHost* host = GetHost();
  const int box = HitTestTextBox(x, y);
  if (box >= 0) {
    SelectFreeText(box);
    BeginTextBoxTrack(box, x, y);
    return;
  }
  if (m_selectedFreeText >= 0) SelectFreeText(-1);
  if (geometry_.m_rowHeight <= 0) return;
  drag_.mode = BarchartDrag::None;
  drag_.tipWidth = 0;
  drag_.outside = false;
  drag_.target = LinkTarget::None;
  const int w1 = settings_.m_leftSplitterX;
  const int x2 = settings_.m_rightSplitterX;
  const int h = geometry_.m_headerHeight;
  // The empty space right of a sheet's last column takes no press.
  int leftEnd = 0;
  // Spans arrive from left to right, so after the loop each end holds the right edge of its
  // sheet's last shown column. Zero means no column was shown: the left sheet then refuses
  // nothing, and the right one falls back to just beyond its splitter.
  int rightEnd = 0;
  for (const SheetColumnSpan& span : SheetColumns())
    (span.column < settings_.m_leftColumnCount ? leftEnd : rightEnd) = span.right;
  if (rightEnd == 0) rightEnd = x2 + 4;
  if ((leftEnd > 0 && leftEnd + 2 < x && x < w1) || (rightEnd > 0 && rightEnd + 2 < x && x < geometry_.m_chartWidth))
    return;
  const auto capture = [&] {
    drag_.captured = true;
    if (host != nullptr) host->SetCapture();
  };
  const int height = geometry_.m_fullHeight;
  switch (drag_.hover) {
    case BarchartDrag::SheetDivider:
    case BarchartDrag::ChartDivider:
    case BarchartDrag::ColumnWidth:
    case BarchartDrag::RowHeight: {
      drag_.mode = drag_.hover;
      if (drag_.mode == BarchartDrag::RowHeight) {
        // Zero stands for no press yet. A value already there is kept, so linePosition follows the
        // pointer while rowPressY stays at the first press; CancelMouseDrag sets it back to zero.
        if (drag_.rowPressY == 0) drag_.rowPressY = y;
        drag_.linePosition = y;
        overlay_.focus = CanvasRect{0, y, geometry_.m_chartWidth, y + 2};
      } else {
        const bool column = drag_.mode == BarchartDrag::ColumnWidth;
        drag_.linePosition = drag_.mode == BarchartDrag::SheetDivider ? w1 : drag_.mode == BarchartDrag::ChartDivider ? x2 : 0;
        if (column)
          for (const SheetColumnSpan& span : SheetColumns())
            if (span.column == drag_.borderColumn) drag_.linePosition = span.right;
        overlay_.focus = VerticalLine(drag_.linePosition, column ? 2 : 3, height);
      }
      overlay_.focusClip = {0, 0, geometry_.m_chartWidth + BarchartGeometry::kScrollBarSize, height};
      drag_.lineStart = drag_.linePosition;
      capture();
      ShowOverlay();
      return;
    }
    default:
      break;
  }
  if (w1 + 3 < x && x < x2) {
    if (y > h + 1 && settings_.m_customBarsOnly == 0) {
      const int offset = RowOffsetAt(geometry_, y);
      const int row = geometry_.m_firstVisibleRow + offset;
      // A row equal to RowCount is let through: it is the empty row after the last task, and a
      // press there has to make it current. Rows further down are refused, and so is the whole
      // chart while a risk run is going.
      if (offset < 0 || row > rows_.RowCount() || document->IsRiskRunning()) return;
      const int task = row < rows_.RowCount() ? rows_.GetTaskAtRow(row) : -1;
      CTask* record = task >= 0 ? document->GetTask(task) : nullptr;
      if (record == nullptr) {
        // The empty row after the last task.
        const AlignmentHold hold(holdAlignTaskBars_);
        MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, row, false, CellMove::New);
        return;
      }
      const auto [start, finish] = BarEndsOf(*record);
      drag_.task = task;
      drag_.barWidth = std::max(5, finish - start);
      // Measured from the top of the view: header 40, offset 3, rows of 20 and a line height of 16
      // give 40 + 60 + 2 + 10 = 112, and m_barOffset comes on top after the switch. The link modes
      // take one pixel off first.
      drag_.anchorY = h + offset * geometry_.m_rowHeight + 2 + geometry_.m_lineHeight * 65 / 100;
      drag_.feedbackDrawn = false;
      switch (HitTestBar(x, y)) {
        case BarZone::StartHandle:
          drag_.anchorX = start - 1;
          drag_.mode = BarchartDrag::LinkFromStart;
          --drag_.anchorY;
          break;
        case BarZone::StartEdge:
        case BarZone::Body:
          // No real anchor is needed, since the box hangs on the pointer. The -1 marks that no
          // move has been tracked yet; TrackBarDrag changes it to 1.
          drag_.anchorX = -1;
          drag_.mode = BarchartDrag::MoveBar;
          break;
        case BarZone::FinishEdge:
          drag_.anchorX = start;
          drag_.mode = BarchartDrag::StretchBar;
          break;
        case BarZone::FinishHandle:
          drag_.anchorX = finish - 1;
          drag_.mode = BarchartDrag::LinkFromFinish;
          --drag_.anchorY;
          break;
        case BarZone::None: {
          // Beside the bars a press only makes the row current.
          const AlignmentHold hold(holdAlignTaskBars_);
          MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, row, false, CellMove::New);
          return;
        }
      }
      // UpdateHoverCursor leaves hover as it is during a drag, so copying the mode here holds the
      // right cursor until the release.
      drag_.hover = drag_.mode;
      drag_.anchorY += geometry_.m_barOffset;
      // The distance from the bar's start to the pointer keeps the bar from jumping under the
      // grip: a bar starting at 100 and gripped at 112 has an offset of 12, so at x 150 its box
      // begins at 138.
      drag_.grabOffset = x - start;
      drag_.pressX = x;
      drag_.pressY = y;
      drag_.currentX = drag_.anchorX;
      drag_.currentY = drag_.anchorY;
      overlay_.focusClip = {w1 + 4, h + 1, x2, geometry_.m_chartHeight};
      capture();
      return;
    }
    drag_.pressX = x;
    drag_.pressY = y;
    if (y < h / 2) {
      drag_.mode = BarchartDrag::Pan;
      // The first time at the press is kept so that TrackDrag can work from the whole distance at
      // each move; adding up small snapped steps would drift.
      drag_.pressStart = settings_.m_firstVisibleTime;
    } else {
      drag_.mode = BarchartDrag::Zoom;
      drag_.pressZoom = settings_.m_zoomLevel >= 1 && settings_.m_zoomLevel <= BarchartSettings::kZoomLevels
                            ? settings_.ZoomScale(settings_.m_zoomLevel)
                            : 1.0;
    }
    drag_.hover = drag_.mode;
    capture();
    return;
  }
  // The sheets and the row buttons select cells.
  CellMove move = CellMove::New;
  if (shift && !control) move = CellMove::Extend;
  if (control && !shift) move = IsPointInSelection(x, y) ? CellMove::Toggle : CellMove::Add;
  // The hold keeps AlignsTaskBars false while it lives, so selecting a cell by mouse does not make
  // the chart glide under the pointer.
  const AlignmentHold hold(holdAlignTaskBars_);
  if (MoveToCell(x, y, CCellSelection::kKeep, CCellSelection::kKeep, true, move) && !control) {
    drag_.mode = BarchartDrag::CellSelection;
    capture();
  }
}

void CViewBarchart::OnMouseMove(int x, int y) {
  if (GetDocument() == nullptr) return;
  TrackDrag(x, y);
}

void CViewBarchart::TrackDrag(int x, int y) {
  UpdateHoverCursor(x, y);
  if (!drag_.captured) {
    ShowConstraintTip(x, y);
    ShowCellTip(x, y);
    return;
  }
  if (skipNextMove_) {
    skipNextMove_ = false;
    return;
  }
  if (drag_.textBox >= 0) {
    TrackTextBox(x, y);
    return;
  }
  IViewHost* host = GetHost();
  const int height = geometry_.m_fullHeight;
  switch (drag_.mode) {
    case BarchartDrag::SheetDivider:
    case BarchartDrag::ChartDivider:
      drag_.linePosition = x;
      overlay_.focus = VerticalLine(x, 3, height);
      SendSplitters(x, drag_.mode == BarchartDrag::SheetDivider ? CViewSynchronizeSplitters::kFirstDivider : 2, false);
      ShowOverlay();
      return;
    case BarchartDrag::ColumnWidth: {
      // A left column's border stops short of the sheet divider.
      const bool left = drag_.borderColumn < settings_.m_leftColumnCount;
      drag_.linePosition = left ? std::min(x, settings_.m_leftSplitterX - 1) : x;
      overlay_.focus = VerticalLine(drag_.linePosition, 2, height);
      ShowOverlay();
      return;
    }
    case BarchartDrag::RowHeight:
      drag_.linePosition = y;
      overlay_.focus = CanvasRect{0, y, geometry_.m_chartWidth, y + 2};
      ShowOverlay();
      return;
    case BarchartDrag::Pan:
    case BarchartDrag::Zoom: {
      if (x == drag_.pressX) return;
      if (drag_.mode == BarchartDrag::Pan) {
        const int first = PannedFirstTime(drag_.pressStart, x - drag_.pressX, geometry_.m_pixelsPerUnit,
                                          GetDocument()->GetTimeAxisLength() - 1);
        settings_.m_firstVisibleTime = SnapFirstVisibleTime(settings_, MakeTimescalePlan(), first);
      } else if (settings_.m_zoomLevel >= 1 && settings_.m_zoomLevel <= BarchartSettings::kZoomLevels) {
        settings_.ZoomScale(settings_.m_zoomLevel) = ZoomedScale(drag_.pressZoom, x - drag_.pressX);
      }
      SyncGeometry();
      SendTimescale();
      if (host != nullptr) host->Invalidate();
      return;
    }
    case BarchartDrag::MoveBar:
    case BarchartDrag::StretchBar:
    case BarchartDrag::LinkFromStart:
    case BarchartDrag::LinkFromFinish:
      TrackBarDrag(x, y);
      return;
    default: {
      const AlignmentHold hold(holdAlignTaskBars_);
      MoveToCell(x, y, CCellSelection::kKeep, CCellSelection::kKeep, true, CellMove::Extend);
      return;
    }
  }
}

void CViewBarchart::TrackBarDrag(int x, int y) {
  CBrenmoDoc* document = GetDocument();
  const CTask* record = drag_.task >= 0 ? document->GetTask(drag_.task) : nullptr;
  if (record == nullptr) return;
  const int w1 = settings_.m_leftSplitterX;
  const int x2 = settings_.m_rightSplitterX;
  const int r = geometry_.m_rowHeight;
  const int barHeight = geometry_.m_lineHeight;
  if (drag_.mode == BarchartDrag::StretchBar) drag_.feedbackDrawn = true;
  // For MoveBar anchorX is -1 at the first tracked move and 1 afterwards, so feedbackDrawn turns
  // true from the second move on; a stretch sets it at the first.
  if (drag_.mode == BarchartDrag::MoveBar && drag_.anchorX > 0) drag_.feedbackDrawn = true;
  // The chart scrolls under a pointer beyond its edges; the anchor follows
  // the bar.
  if (x < w1 + 4 || x > x2) {
    // One step of the chart's own bar, number 1 in OnHScrollBar, for each move beyond the edge.
    // SyncGeometry has to come next, because BarEndsOf reads the scroll position from geometry_.
    OnHScrollBar(x < w1 + 4 ? kLineUp : kLineDown, 0, 1);
    SyncGeometry();
    const auto [start, finish] = BarEndsOf(*record);
    if (drag_.mode == BarchartDrag::StretchBar || drag_.mode == BarchartDrag::LinkFromStart)
      drag_.anchorX = drag_.mode == BarchartDrag::StretchBar ? start : start - 1;
    if (drag_.mode == BarchartDrag::LinkFromFinish) drag_.anchorX = finish - 1;
  }
  drag_.currentX = x;
  drag_.currentY = y;
  // Division drops the fraction towards zero, so -5 / 20 would give row 0; the explicit test makes
  // a point above the rows -1 instead. The std::max keeps a row height of zero from dividing by
  // zero.
  const int offset = y - geometry_.m_headerHeight - 1 < 0 ? -1 : (y - geometry_.m_headerHeight - 1) / std::max(r, 1);
  const int fullRows = (geometry_.m_chartHeight - geometry_.m_headerHeight) / std::max(r, 1);
  switch (drag_.mode) {
    case BarchartDrag::LinkFromStart:
    case BarchartDrag::LinkFromFinish:
      if (offset < 0 && geometry_.m_firstVisibleRow > 0) {
        ScrollRows(kLineUp, 0, true);
        // Scrolling up one row moves the content down by r pixels, and the anchor with it. The
        // guards match the limits in ScrollRows, so the anchor shifts just when the rows really
        // do.
        drag_.anchorY += r;
      } else if (offset >= fullRows && geometry_.m_firstVisibleRow < rows_.RowCount() - 1) {
        ScrollRows(kLineDown, 0, true);
        drag_.anchorY -= r;
      }
      overlay_.link = std::make_pair(CanvasPoint{drag_.anchorX, drag_.anchorY}, CanvasPoint{x, y});
      if (IViewHost* host = GetHost()) host->ShowRubberLine(drag_.anchorX, drag_.anchorY, x, y);
      break;
    case BarchartDrag::StretchBar:
      overlay_.focus = CanvasRect{std::min(drag_.anchorX, x), drag_.anchorY - barHeight / 2, std::max(drag_.anchorX, x),
                                  drag_.anchorY};
      UpdateDragTip(x);
      break;
    case BarchartDrag::MoveBar:
      overlay_.focus = CanvasRect{x - drag_.grabOffset, drag_.anchorY - barHeight / 2,
                                  x - drag_.grabOffset + drag_.barWidth, drag_.anchorY};
      drag_.anchorX = 1;
      UpdateDragTip(x);
      break;
    default:
      break;
  }
  ShowOverlay();
}

void CViewBarchart::OnLButtonUp(int x, int y) {
  if (GetDocument() == nullptr) return;
  EndDrag(x, y);
}

// The order matters: release the capture, clear the overlay, apply the drop for the mode, then
// reset drag_. The drops work from drag_ and settings_ as the last move left them, so the reset
// has to stay behind them.
void CViewBarchart::EndDrag(int x, int y) {
  if (!drag_.captured) return;
  drag_.captured = false;
  IViewHost* host = GetHost();
  if (host != nullptr) host->ReleaseCapture();
  if (drag_.textBox >= 0) {
    EndTextBoxTrack();
    ShowOverlay();
    return;
  }
  CBrenmoDoc* document = GetDocument();
  const BarchartDrag mode = drag_.mode;
  const bool outside = x < 0 || y < 0 || x > geometry_.m_chartWidth + BarchartGeometry::kScrollBarSize - 1 ||
                       y > geometry_.m_fullHeight + BarchartGeometry::kScrollBarSize - 1;
  overlay_.focus.reset();
  overlay_.link.reset();
  overlay_.dragTip.reset();
  if (host != nullptr) host->HideRubberLine();
  bool relayout = false;
  switch (mode) {
    case BarchartDrag::Pan:
    case BarchartDrag::Zoom:
      SendTimescale();
      document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
      break;
    case BarchartDrag::SheetDivider:
      DropSheetDivider(x);
      relayout = true;
      break;
    case BarchartDrag::ChartDivider:
      settings_.m_rightSplitterX = DroppedChartDivider(x, settings_.m_leftSplitterX, geometry_.m_chartWidth + 14);
      SendSplitters(settings_.m_rightSplitterX, 2, true);
      relayout = true;
      break;
    case BarchartDrag::ColumnWidth:
      DropColumnWidth();
      relayout = true;
      break;
    case BarchartDrag::RowHeight:
      DropRowHeight(y);
      break;
    case BarchartDrag::MoveBar:
    case BarchartDrag::StretchBar:
    case BarchartDrag::LinkFromStart:
    case BarchartDrag::LinkFromFinish:
      // Letting go outside the view gives up the move or link, and the layout is just refreshed.
      // Dividers, column borders and row heights are dropped wherever the release falls.
      if (outside)
        relayout = true;
      else
        EndBarDrag(x, y);
      break;
    default:
      break;
  }
  if (relayout) {
    RecalcLayout();
    SyncGeometry();
  }
  drag_.mode = BarchartDrag::None;
  drag_.feedbackDrawn = false;
  drag_.task = -1;
  if (host != nullptr) {
    host->Invalidate();
    host->SetCursor(ViewCursor::Arrow);
  }
  ShowOverlay();
}

// Gives up a drag without dropping it, so no new divider, column width or row height is stored and
// no task is moved. It also does its work when capture is gone but a mode is left. With neither it
// returns at once and calls neither host nor views.
void CViewBarchart::CancelMouseDrag() {
  if (!drag_.captured && drag_.mode == BarchartDrag::None) return;
  drag_.captured = false;
  drag_.textBox = -1;
  drag_.mode = BarchartDrag::None;
  drag_.feedbackDrawn = false;
  drag_.task = -1;
  drag_.rowPressY = 0;
  overlay_.focus.reset();
  overlay_.link.reset();
  overlay_.dragTip.reset();
  if (IViewHost* host = GetHost()) {
    host->HideRubberLine();
    host->ReleaseCapture();
    host->SetCursor(ViewCursor::Arrow);
  }
  // Panning and zooming show as they go: they stay.
  SendTimescale();
  ShowOverlay();
}

// snap stays empty when snapToColumn is off, and DroppedSheetDivider then gets no borders to snap
// to. With the chart hidden both splitters are set to the same x, so no gap opens where the chart
// would be.
void CViewBarchart::DropSheetDivider(int x) {
  std::vector<int> snap;
  if (GetDocument()->Context().options.snapToColumn) {
    const std::vector<int> widths = LeftColumnWidths();
    snap = LeftSheetBorders(widths, geometry_.m_rowCharWidth);
  }
  const bool chartShown = settings_.m_showGanttChart != 0;
  settings_.m_leftSplitterX =
      DroppedSheetDivider(x, chartShown, settings_.m_rightSplitterX, geometry_.m_chartWidth + 14, snap);
  if (!chartShown) settings_.m_rightSplitterX = settings_.m_leftSplitterX;
  SendSplitters(settings_.m_leftSplitterX, CViewSynchronizeSplitters::kFirstDivider, true);
}

// Starts at the first column scrolled into view, so the widths match what stands on the screen.
// They are in character units; LeftSheetBorders gets m_rowCharWidth with them to arrive at pixels.
std::vector<int> CViewBarchart::LeftColumnWidths() const {
  std::vector<int> widths;
  for (int column = firstLeftColumn_; column < settings_.m_leftColumnCount; ++column)
    widths.push_back(settings_.m_columns[static_cast<std::size_t>(column)].m_nWidth);
  return widths;
}

void CViewBarchart::OnLButtonDblClk(int x, int y) {
  if (GetDocument() == nullptr) return;
  SyncGeometry();
  HandleDoubleClick(x, y);
}

void CViewBarchart::HandleDoubleClick(int x, int y) {
  CBrenmoDoc* document = GetDocument();
  if (geometry_.m_rowHeight <= 0 || HitTestTextBox(x, y) >= 0) return;
  const int w1 = settings_.m_leftSplitterX;
  const int x2 = settings_.m_rightSplitterX;
  const bool chartShown = settings_.m_showGanttChart != 0;
  const int unit = geometry_.m_rowCharWidth;
  if (chartShown && x > w1 - kDividerGrip && x < w1 + kDividerGrip) {
    const std::vector<int> borders = LeftSheetBorders(LeftColumnWidths(), unit);
    settings_.m_leftSplitterX = FittedSheetDivider(w1, std::span<const int>(borders).subspan(1));
    SendSplitters(settings_.m_leftSplitterX, CViewSynchronizeSplitters::kFirstDivider, true);
    RecalcLayout();
    if (GetHost() != nullptr) GetHost()->Invalidate();
    return;
  }
  if (x > x2 - kDividerGrip && x < x2 + kDividerGrip) {
    if (chartShown) return;
    const std::vector<int> borders = LeftSheetBorders(LeftColumnWidths(), unit);
    settings_.m_leftSplitterX = borders.back();
    settings_.m_rightSplitterX = borders.back() + 1;
    SendSplitters(settings_.m_rightSplitterX, 2, true);
    RecalcLayout();
    if (GetHost() != nullptr) GetHost()->Invalidate();
    return;
  }
  if (drag_.hover == BarchartDrag::RowHeight) {
    if (settings_.m_rowSpacing != 0) {
      // The undo entry takes the old spacing, so it has to be built before SetRowSpacing replaces
      // it. With a spacing of zero nothing changes, and neither an undo entry nor a modified mark
      // is made.
      document->AddUndo(std::make_unique<CUndoRowHeight>(*document, *this, 0, settings_.m_rowSpacing), this);
      SetRowSpacing(0);
      document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
    }
    return;
  }
  if (y < geometry_.m_headerHeight) {
    for (const SheetColumnSpan& span : SheetColumns())
      if (!span.cutOff && x >= span.right - kDividerGrip && x <= span.right + kDividerGrip) {
        BestFitColumn(span.column);
        return;
      }
    // Elsewhere over a sheet's heading: the column setup on the column
    // under the mouse (the heading menu's Format Column(s)...).
    constexpr int kFormatColumnCommand = 33177;
    if ((x < w1 || x > x2) && GetHost() != nullptr) {
      headingMenuX_ = x;
      GetHost()->PostCommand(kFormatColumnCommand);
    }
    // Over the chart's timescale: its Timescale dialog.
    constexpr int kFormatTimescaleCommand = 33063;
    if (x > w1 + kDividerGrip && x < x2 && GetHost() != nullptr) GetHost()->PostCommand(kFormatTimescaleCommand);
    return;
  }
  int column = 0;
  int row = 0;
  if (!HitTestCell(x, y, column, row) || row < 0) return;
  const int task = rows_.GetTaskAtRow(row);
  if (row < rows_.RowCount() && task >= 0) {
    if (x < kStrip) {
      ToggleExpand(task);
      return;
    }
    // The row's task becomes current and its details open.
    {
      const AlignmentHold hold(holdAlignTaskBars_);
      MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, row, false, CellMove::New);
    }
    if (GetHost() != nullptr) {
      // GetCurrentTask answers with pointedRow_ while it is set, so the details open for this row
      // whatever the selection says. It goes back to -1 straight after, or later calls would keep
      // naming this row.
      pointedRow_ = row;
      GetHost()->ShowTaskDetails();
      pointedRow_ = -1;
    }
    return;
  }
  if (row < rows_.RowCount() || x < 15) return;
  // Below the last row: a new task, its cell current.
  const SavedTaskNumbering numbering = SavedTaskNumbering::Save(*document);
  const BarchartTaskRows taskRows(rows_);
  const int newRow = rows_.RowCount();
  const int index = document->InsertNewTask(this, newRow, false, &taskRows, true, true);
  if (index < 0) return;
  document->AddUndo(std::make_unique<CUndoAddTask>(*document, this, document->GetTask(index)->ID, newRow, numbering),
                    this);
  const AlignmentHold hold(holdAlignTaskBars_);
  MoveToCell(x, y, CCellSelection::kKeep, CCellSelection::kKeep, false, CellMove::New);
}

// Each list names command numbers. Levels map to consecutive commands: zoom level 3 checks 33298 +
// 3 - 1 = 33300, which is Weeks. With one unit per day there are no hours to show, so the first
// level is hidden. A level outside 1 to kZoomLevels checks none.
CViewBarchart::TimescaleMenuStates CViewBarchart::PrepareTimescaleMenu() const {
  // Synchronize Timescales, then Hours, Days, Weeks, Months and Years.
  constexpr int kSynchronise = 33085;
  constexpr int kFirstLevel = 33298;
  TimescaleMenuStates states;
  const CBrenmoDoc* document = GetDocument();
  if (document != nullptr && document->GetDates().GetUnitsPerDay() == 1) states.hidden.push_back(kFirstLevel);
  if (m_bSynchronise) states.checked.push_back(kSynchronise);
  if (settings_.m_zoomLevel >= 1 && settings_.m_zoomLevel <= BarchartSettings::kZoomLevels)
    states.checked.push_back(kFirstLevel + settings_.m_zoomLevel - 1);
  return states;
}

// Returns the number of the popup to show, or -1 for none. A click inside the selection leaves it
// whole, so a command can apply to the lot; a click on a cell or row elsewhere first makes that
// one current. Nothing happens while a left drag is captured.
int CViewBarchart::OnRButtonDown(int x, int y) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || geometry_.m_rowHeight <= 0 || drag_.captured) return -1;
  ForgetSkippedMove();
  headingMenuX_ = x;
  SyncGeometry();
  // Hover is cleared too, because the next left press obeys it and would otherwise start a drag
  // found before the popup.
  drag_.mode = BarchartDrag::None;
  drag_.hover = BarchartDrag::None;
  const int box = HitTestTextBox(x, y);
  if (box >= 0) {
    SelectFreeText(box);
    SelectCurrentCell();
    return 2;
  }
  const int w1 = settings_.m_leftSplitterX;
  const int x2 = settings_.m_rightSplitterX;
  const int h = geometry_.m_headerHeight;
  if (w1 <= x && x <= x2 && y < h) return kTimescalePopup;
  const bool inSelection = IsPointInSelection(x, y) || (y < h && selection_.IsColumnMode());
  if (y < h && !inSelection && (x < w1 || x > x2)) return 5;
  if (inSelection) {
    const bool severalRows = selection_.HasMultipleRows(false);
    if (selection_.IsRowMode()) return severalRows ? 6 : 9;
    if (selection_.IsColumnMode() || severalRows) return y < h ? 13 : 3;
    return 0;
  }
  {
    const bool align = document->Context().options.alignTaskBars;
    // With alignment on, MoveToCell could glide the chart, and the bar would no longer lie where x
    // was clicked. The option is put back right after the move, so no return may be placed in
    // between.
    document->Context().options.alignTaskBars = false;
    const AlignmentHold hold(holdAlignTaskBars_);
    const bool inChart = x > w1 && x < x2;
    if (inChart) {
      const int offset = RowOffsetAt(geometry_, y);
      if (offset >= 0)
        MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep,
                   std::min(geometry_.m_firstVisibleRow + offset, rows_.RowCount()), false, CellMove::New);
    } else {
      MoveToCell(x, y, CCellSelection::kKeep, CCellSelection::kKeep, false, CellMove::New);
    }
    document->Context().options.alignTaskBars = align;
  }
  const bool inChart = x > w1 && x < x2;
  if (!inChart && selection_.IsRowMode()) return 9;
  if (y <= h + 1) return -1;
  const int offset = RowOffsetAt(geometry_, y);
  const int row = geometry_.m_firstVisibleRow + offset;
  const int task = offset >= 0 && row < rows_.RowCount() ? rows_.GetTaskAtRow(row) : -1;
  const CTask* record = task >= 0 ? document->GetTask(task) : nullptr;
  if (inChart) {
    if (record == nullptr) return kChartNoBarPopup;
    const auto [start, finish] = BarEndsOf(*record);
    // With a slack of 20, a bar from 100 to 160 is hit from x 81 to 179; both limits are strict.
    return start - kBarSlack < x && x < finish + kBarSlack ? kChartBarPopup : kChartNoBarPopup;
  }
  return record != nullptr ? 0 : 7;
}

}  // namespace quel
