// The Gantt view's keys and mouse: moving and extending the sheet's cell
// selection, the row buttons, the headings, the outline marks and the wheel.
#include <algorithm>
#include <memory>

#include "core/application_context.h"
#include "core/app/application_options.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "views/barchart/geometry/bar_ends.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/editing/column_width_undo.h"
#include "views/barchart/editing/alignment_hold.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Rows or columns per wheel event; only the sign of the delta counts, not its size.
constexpr int kWheelStep = 3;


}  // namespace

// A key passes through stages, each of which may end the handling: the clipboard, a selected text
// box, the task keys, then movement of the cell. Moves without Shift start from the anchor, those
// with Shift from the moving end of the newest block.
void CViewBarchart::OnKeyDown(BarchartKey key, bool shift, bool control, int repeat) {
  if (GetDocument() == nullptr) return;
  // Must come before the clipboard keys, so that every later test sees Shift as held.
  if (repeat == kKeyRepeatAsShift) shift = true;
  if (OnClipboardKey(key, shift, control)) return;
  const bool modifier = key == BarchartKey::Shift || key == BarchartKey::Control || key == BarchartKey::Alt;
  if (!modifier && key != BarchartKey::Delete && !shift && !control) {
    const AlignmentHold hold(holdAlignTaskBars_, true);
    SelectCurrentCell();
  }
  // Tab becomes Right and Shift+Tab becomes Left. Shift is then cleared, or the move would extend
  // the selection instead of moving the cell.
  if (key == BarchartKey::Tab && !control) {
    key = shift ? BarchartKey::Left : BarchartKey::Right;
    shift = false;
  }
  // While a text box is selected the keys leave the sheet's cell alone.
  if (m_selectedFreeText >= 0) return;
  if (OnTaskKey(key, shift, control)) {
    if (GetHost() != nullptr) GetHost()->Invalidate(true);
    return;
  }
  const int n = rows_.RowCount();
  // At least 1, so that the page keys still move when no full row fits.
  const int fit = std::max(RowsThatFit(geometry_), 1);
  // Read only now, because SelectCurrentCell and OnTaskKey above may have changed the selection.
  const int anchorRow = selection_.GetAnchorRow();
  const int anchorColumn = selection_.GetAnchorColumn();
  const int currentRow = selection_.GetCurrentRow();
  const int currentColumn = selection_.GetCurrentColumn();
  const CellMove move = shift ? CellMove::Extend : CellMove::New;
  constexpr int keep = CCellSelection::kKeep;
  const auto moveTo = [&](int column, int row) { MoveToCell(keep, keep, column, row, true, move); };
  switch (key) {
    case BarchartKey::PageUp:
      moveTo(keep, std::max((shift ? currentRow : anchorRow) - fit, 0));
      break;
    case BarchartKey::PageDown: {
      // With 30 rows and 10 that fit, row 25 goes to min(35, 29) = 29. An empty list gives -1
      // here, which the max below turns into 0.
      const int row = std::min((shift ? currentRow : anchorRow) + fit, n - 1);
      if (!(shift && row == currentRow)) moveTo(keep, std::max(row, 0));
      break;
    }
    case BarchartKey::End:
      moveTo(LastWideColumn(), control ? std::max(n - 1, 0) : keep);
      break;
    case BarchartKey::Home:
      if (shift && control) geometry_.m_firstVisibleRow = 0;
      moveTo(0, control ? 0 : keep);
      break;
    case BarchartKey::Left:
      if (!control) moveTo(PreviousWideColumn(shift ? currentColumn : anchorColumn), keep);
      break;
    case BarchartKey::Right:
      // From a whole-row selection, Right without Shift enters the sheet at its first column.
      if (!control) moveTo(selection_.IsRowMode() && !shift ? 0 : NextWideColumn(shift ? currentColumn : anchorColumn),
                           keep);
      break;
    case BarchartKey::Up:
      if (control) {
        moveTo(keep, 0);
      } else {
        const AlignmentHold hold(holdAlignTaskBars_, !shift);
        moveTo(keep, std::max((shift ? currentRow : anchorRow) - 1, 0));
      }
      break;
    case BarchartKey::Enter:
      // When the option is 0, Enter does not move the cell; otherwise it acts as Down, including
      // with Control.
      if (GetDocument()->Context().options.cursor == 0) break;
      [[fallthrough]];
    case BarchartKey::Down:
      if (control) {
        moveTo(keep, std::max(n - 1, 0));
      } else {
        const AlignmentHold hold(holdAlignTaskBars_, !shift);
        // Not capped at n - 1, unlike Page Down: from row 29 of 30 it asks for row 30.
        moveTo(keep, (shift ? currentRow : anchorRow) + 1);
      }
      break;
    default:
      return;
  }
  if (GetHost() != nullptr) GetHost()->Invalidate(true);
}

// The chart is brought to the current bar only when the key is released, so a held key moves
// through the rows without this scroll at every repeat.
void CViewBarchart::OnKeyUp(BarchartKey key) {
  if (m_selectedFreeText >= 0) return;
  switch (key) {
    case BarchartKey::PageUp:
    case BarchartKey::PageDown:
    case BarchartKey::End:
    case BarchartKey::Home:
    case BarchartKey::Up:
    case BarchartKey::Down:
      ScrollBarIntoView();
      if (GetHost() != nullptr) GetHost()->Invalidate();
      break;
    default:
      break;
  }
}

void CViewBarchart::BestFitColumn(int column) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || cells_ == nullptr || measurer_ == nullptr || column < 0 ||
      column >= settings_.ColumnCount())
    return;
  // The call sets the new width itself and returns the old one, which is why the new width is read
  // back from the settings below. A negative result means there is nothing to record.
  const int oldWidth = cells_->BestFitColumn(column, rows_, geometry_, *measurer_);
  if (oldWidth < 0) return;
  const int newWidth = settings_.m_columns[static_cast<std::size_t>(column)].m_nWidth;
  document->AddUndo(
      std::make_unique<CUndoColWidth>(*document, this, column, oldWidth, newWidth, LoadResString(kStrBestFit)),
      this);
  RecalcLayout();
  if (GetHost() != nullptr) GetHost()->Invalidate();
}

void CViewBarchart::OnMouseWheel(int delta, int x, bool control) {
  const int code = delta >= 0 ? kPageUp : kPageDown;
  if (!control) {
    ScrollRows(code, kWheelStep, true);
    return;
  }
  // 0 is the left sheet, 1 the chart and 2 the right sheet, chosen by where the pointer is between
  // the splitters.
  const int bar = x < settings_.m_leftSplitterX ? 0 : x < settings_.m_rightSplitterX ? 1 : 2;
  if (bar == 1) {
    OnHScrollBar(code, 0, bar);
    return;
  }
  int& first = bar == 0 ? firstLeftColumn_ : firstRightColumn_;
  const int count = bar == 0 ? settings_.m_leftColumnCount : settings_.m_rightColumnCount;
  // The sheets take a column position rather than a page code: first 8 of 10 columns, wheeled
  // down, gives 11, clamped to 9. The inner max keeps the upper bound from falling below 0 when a
  // sheet has no columns, which std::clamp does not allow.
  OnHScrollBar(kThumbTrack, std::clamp(first + (delta >= 0 ? -kWheelStep : kWheelStep), 0, std::max(count - 1, 0)),
               bar);
}

}  // namespace quel
