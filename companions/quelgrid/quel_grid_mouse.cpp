// The mouse over the grid: the hovered cell and its CellOver and CellOut, the
// press and release of cells and button cells, the click that makes a cell
// current and opens its editor, the double-click, and leaving the grid.
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/paint/cell_edges.h"
#include "companions/quelgrid/paint/cell_painter.h"
#include "companions/quelgrid/paint/cell_layers.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

constexpr std::int16_t kLeftButton = 1;
constexpr std::int16_t kRightButton = 2;
// Modes from this one up to kModeCustom open an editor when clicked.
constexpr std::int32_t kModeTextBox = 3;
constexpr std::int32_t kModeCustom = 6;
constexpr std::int16_t kNone = GridPointerState::kNone;

}  // namespace

// hitRow and hitCol hold the cell under the pointer, hoverRow and hoverCol the master of its span,
// so moving about inside a span raises neither CellOut nor CellOver. The host gets the raw move
// first, then CellOut for the old cell before CellOver for the new one.
void QuelGrid::MouseMove(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) {
  host_.MouseMove(button, shift, x, y);
  GridPointerState& p = pointer_;
  const std::int16_t oldRow = p.hoverRow;
  const std::int16_t oldCol = p.hoverCol;
  const GridShape shape = LayoutShape();
  bool hit = false;
  if (p.resizingCol || p.resizingRow) {
    const GridCellHit found = layout_.CellFromPoint(shape, x, y);
    hit = found.hit;
    if (hit) p.hitRow = ClampTo16(found.row), p.hitCol = ClampTo16(found.col);
  } else {
    const GridBorderHit found = layout_.HitTestBorders(shape, x, y);
    hit = found.hit;
    if (hit) p.hitRow = ClampTo16(found.row), p.hitCol = ClampTo16(found.col);
    p.borderRow = found.borderRow == kGridNoCell ? kNone : ClampTo16(found.borderRow);
    p.borderCol = found.borderCol == kGridNoCell ? kNone : ClampTo16(found.borderCol);
  }
  p.offCells = !hit;
  std::int16_t newRow = kNone;
  std::int16_t newCol = kNone;
  if (hit) {
    const GridCellRecord* cell = FindCell({p.hitRow, p.hitCol});
    newRow = static_cast<std::int16_t>(p.hitRow + (cell != nullptr ? cell->MasterRowOffset : 0));
    newCol = static_cast<std::int16_t>(p.hitCol + (cell != nullptr ? cell->MasterColOffset : 0));
  }
  // Must come before the return for an unchanged cell: the pointer can reach a border without
  // leaving the cell.
  TrackResize(x, y, button);
  if (p.resizingCol || p.resizingRow) return;
  if (hit && newRow == oldRow && newCol == oldCol) return;
  if (oldRow != kNone && oldCol != kNone) {
    // Leaving a held cell counts as letting it up, but mouseDownOnCell stays set, so coming back
    // presses it again. The flag is cleared before the repaint because the painter draws the cell
    // as held while it is set.
    if (p.cellDownRaised) {
      p.cellDownRaised = false;
      host_.CellUp(PublicRow(p.pressedRow), PublicCol(p.pressedCol));
      if (p.buttonCellDown) RepaintPressedCell();
    }
    host_.CellOut(PublicRow(oldRow), PublicCol(oldCol));
  }
  p.hoverRow = newRow;
  p.hoverCol = newCol;
  if (!hit) {
    p.cellDownRaised = false;
    return;
  }
  host_.CellOver(PublicRow(newRow), PublicCol(newCol));
  // Back on the held cell: it is pressed again.
  if (!p.cellDownRaised && p.mouseDownOnCell && newRow == p.pressedRow && newCol == p.pressedCol) {
    p.cellDownRaised = true;
    host_.CellDown(PublicRow(newRow), PublicCol(newCol));
    if (p.buttonCellDown) RepaintPressedCell();
  }
}

void QuelGrid::RepaintPressedCell() {
  // Painted at once by the host's own repaint: no pending input runs meanwhile.
  if (pointer_.pressedRow < 0 || pointer_.pressedCol < 0) return;
  // A host handler may have removed rows or columns since the press.
  if (pointer_.pressedRow >= TotalRows || pointer_.pressedCol >= TotalCols) return;
  RedrawCell({pointer_.pressedRow, pointer_.pressedCol});
}

void QuelGrid::MouseDown(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) {
  GridPointerState& p = pointer_;
  p.lastButton = button;
  p.mouseDownOnCell = false;
  p.buttonCellDown = false;
  if (p.sizer != GridSizer::None) {
    if (button == kLeftButton) {
      StartResize(x, y);
    } else if (button == kRightButton) {
      SetSizer(GridSizer::None);
    }
  }
  // A press that starts a resize ends here, without the host's MouseDown, a selection or a
  // CellDown.
  if (p.resizingCol || p.resizingRow) return;
  if (p.offCells || !p.Hovering()) {
    host_.MouseDown(button, shift, x, y);
    return;
  }
  if (button != kLeftButton) {
    host_.MouseDown(button, shift, x, y);
    return;
  }
  // In a span over rows 2 and 3, a press on row 3 gives downRow 3 and pressedRow 2. The current
  // cell and CellClick later take the first; the focus and the button state take the second.
  p.downRow = p.hitRow;
  p.downCol = p.hitCol;
  p.pressedRow = p.hoverRow;
  p.pressedCol = p.hoverCol;
  p.mouseDownOnCell = true;
  // Done before the host's MouseDown, whose handler then finds the new selection.
  SelectAt(p.pressedRow, p.pressedCol, shift);
  host_.MouseDown(button, shift, x, y);
  // The host's handler may have changed the grid: the hovered cell is read again.
  if (!p.Hovering() || p.hoverRow >= TotalRows || p.hoverCol >= TotalCols) return;
  p.cellDownRaised = true;
  host_.CellDown(PublicRow(p.hoverRow), PublicCol(p.hoverCol));
  if (p.hoverRow >= TotalRows || p.hoverCol >= TotalCols) return;
  const std::int32_t mode = LookAt({p.hoverRow, p.hoverCol}).Mode;
  if (mode == kGridModeCommandButton || mode == kGridModePressButton) {
    p.buttonCellDown = true;
    RepaintPressedCell();
  }
  if (OleDragMode_ == 1) StartAutomaticDrag();
}

// Arms the click when the left button comes up over the cell it went down on. The press flags are
// saved and cleared before the host is called, and CurMoved is reset so that Click can tell
// whether a handler has moved the current cell since the release.
void QuelGrid::MouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) {
  GridPointerState& p = pointer_;
  const bool wasDownOnCell = p.mouseDownOnCell;
  const bool wasHeld = p.cellDownRaised;
  p.doubleClicked = false;
  p.clickArmed = false;
  p.cellDownRaised = false;
  CurMoved = false;
  host_.MouseUp(button, shift, x, y);
  if (button == kRightButton) return;
  // After a resize the hover is forgotten, so the next move over a cell raises CellOver afresh,
  // and the click stays unarmed.
  if (p.resizingCol || p.resizingRow) {
    p.resizingCol = p.resizingRow = false;
    p.hoverRow = p.hoverCol = kNone;
    return;
  }
  p.mouseDownOnCell = false;
  if (!p.offCells && wasDownOnCell && p.Hovering() && p.pressedRow == p.hoverRow && p.pressedCol == p.hoverCol) {
    host_.CellUp(PublicRow(p.pressedRow), PublicCol(p.pressedCol));
    if (wasHeld && p.buttonCellDown) RepaintPressedCell();
    p.clickArmed = true;
  } else if (p.offCells && EditRow != kGridNone) {
    EndEdit();
  }
}

// Writes 0 over a text that counts as true and 1 over any other, then redraws before raising
// TextChange. A disabled cell keeps its text and raises nothing.
void QuelGrid::ToggleCheckCell(Place place) {
  if (LookAt(place).Disabled) return;
  GridCellRecord& cell = CellRecord(place);
  const char tick = GridCellTextIsTrue(cell.Text) ? '0' : '1';
  cell.Text.assign(1, tick);
  RedrawCell(place);
  host_.TextChange(PublicRow(place.row), PublicCol(place.col));
}

// Relies on MouseUp to arm it; unarmed, it passes on just the host's Click. Otherwise the focus
// moves first, then CellClick is raised, then the focus cell is shown or edited. The handlers
// called on the way may shrink the table, hence the repeated index checks.
void QuelGrid::Click() {
  GridPointerState& p = pointer_;
  if (!p.clickArmed || p.pressedRow >= TotalRows || p.pressedCol >= TotalCols) {
    host_.Click();
    return;
  }
  const Place pressed{p.pressedRow, p.pressedCol};
  if (LookAt(pressed).Mode == kGridModePressButton) {
    GridCellRecord& cell = CellRecord(pressed);
    cell.ButtonPressed = !cell.ButtonPressed;
  }
  bool cancel = false;
  if (pressed.row != FocusRow || pressed.col != FocusCol) {
    EndEdit();
    const bool hadFocus = FocusRow >= 0 && FocusCol >= 0;
    if (hadFocus) RedrawCell({FocusRow, FocusCol});
    // The row being left is validated when the press is in another row or on a fixed column,
    // provided the old focus was an inner cell. Going from one inner cell to another in the same
    // row skips this.
    if ((pressed.row != FocusRow || pressed.col < fixedCols_) && FocusRow >= fixedRows_ && FocusCol >= fixedCols_) {
      host_.ValidateRow();
    }
    host_.CellChange(PublicRow(pressed.row), PublicCol(pressed.col), cancel);
    // A handler that has set the current cell itself wins: the click must not move it elsewhere.
    const bool setByHost = CurMoved && !CurReset;
    if (!cancel && !setByHost && p.downRow < TotalRows && p.downCol < TotalCols && pressed.row < TotalRows &&
        pressed.col < TotalCols) {
      CurRow = p.downRow;
      CurCol = p.downCol;
      FocusRow = pressed.row;
      FocusCol = pressed.col;
    }
  }
  // A cancelled change skips the check box and CellClick, but the steps below still run for the
  // cell that has the focus.
  if (!cancel) {
    if (pressed.row < TotalRows && pressed.col < TotalCols && LookAt(pressed).Mode == kGridModeCheckBox) {
      ToggleCheckCell(pressed);
    }
    host_.CellClick(PublicRow(p.downRow), PublicCol(p.downCol));
  }
  if (FocusRow < 0 || FocusCol < 0 || FocusRow >= TotalRows || FocusCol >= TotalCols) return;
  const Place focus{FocusRow, FocusCol};
  EnsureVisibleInternal(focus);
  const GridCellLook& look = LookAt(focus);
  // Button cells, and disabled cells of the editor modes, return without the host's Click.
  switch (look.Mode) {
    case kGridModeCommandButton: return;
    case kGridModePressButton:
      RedrawCell(focus);
      return;
    default: break;
  }
  if (look.Mode >= kModeTextBox && look.Mode <= kModeCustom) {
    if (CurMoved && !CurReset) {
      RedrawCell(focus);
    } else if (look.Disabled) {
      RedrawCell(focus);
      return;
    } else {
      BeginEdit(focus);
    }
  } else {
    RedrawCell(focus);
  }
  host_.Click();
}

void QuelGrid::DblClick(std::int16_t button) {
  GridPointerState& p = pointer_;
  p.lastButton = button;
  if (p.clickArmed && FocusRow >= 0 && FocusCol >= 0) EnsureVisibleInternal({FocusRow, FocusCol});
  // A double-click on a border fits the column or row to its texts. The resize flags are cleared
  // afterwards, so no drag goes on from the second press.
  if (p.sizer != GridSizer::None) {
    if (p.lastButton == kLeftButton) {
      // The border under the pointer, which the first press grabbed.
      if (p.sizer == GridSizer::Column) {
        if (p.borderCol != kNone) p.sizingCol = p.borderCol;
        AdjustWidth(PublicCol(p.sizingCol), kGridNone);
      } else {
        if (p.borderRow != kNone) p.sizingRow = p.borderRow;
        AdjustHeight(PublicRow(p.sizingRow), kGridNone, false);
      }
    }
    p.resizingCol = p.resizingRow = false;
  }
  p.doubleClicked = true;
  if (!p.offCells && p.Hovering()) host_.CellDblClick(PublicRow(p.downRow), PublicCol(p.downCol));
  host_.DblClick();
}

// mouseDownOnCell is not touched, so returning to the pressed cell with the button still down
// presses it again.
void QuelGrid::LeaveHoveredCell() {
  GridPointerState& p = pointer_;
  p.cellDownRaised = false;
  if (p.Hovering()) host_.CellOut(PublicRow(p.hoverRow), PublicCol(p.hoverCol));
  p.hoverRow = p.hoverCol = kNone;
  p.offCells = true;
}

void QuelGrid::MouseLeft() {
  if (pointer_.resizingCol || pointer_.resizingRow) return;
  if (!pointer_.Hovering()) return;
  SetSizer(GridSizer::None);
  LeaveHoveredCell();
}

void QuelGrid::SetSizer(GridSizer sizer) {
  if (sizer == pointer_.sizer) return;
  pointer_.sizer = sizer;
  host_.ShowSizer(sizer);
}

void QuelGrid::FocusEntered() {
  HasFocus_ = true;
  // When a press on a cell brought the focus, the click does the repainting. Otherwise an open
  // editor gets the focus, and without one the cell is redrawn to show its mark.
  if (pointer_.mouseDownOnCell) return;
  if (editors_.Frame().Visible && EditCellNamed()) {
    if (const auto open = editors_.OpenEditor()) {
      host_.FocusEditor(*open);
      return;
    }
  }
  if (FocusRow >= 0 && FocusCol >= 0) RedrawCell({FocusRow, FocusCol});
}

}  // namespace quel
