// The keyboard: the grid's own five keys (the arrows move the current cell
// and open the editor it lands on, Space ticks a check box), the editors'
// keys that leave the cell at the edge of their text, and the type-ahead of
// list combos. Every key reaches the host first, with its code to change.
#include <algorithm>
#include <cctype>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/paint/cell_painter.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/text.h"

namespace quel {

namespace {

constexpr std::int16_t kKeySpace = 32;
constexpr std::int16_t kKeyLeft = 37;
constexpr std::int16_t kKeyUp = 38;
constexpr std::int16_t kKeyRight = 39;
constexpr std::int16_t kKeyDown = 40;
constexpr std::int16_t kShiftAlone = 1;
constexpr std::int32_t kModeTextBox = 3;
constexpr std::int32_t kModeListBox = 5;
constexpr std::int32_t kModeCustom = 6;
// Characters typed with shorter pauses than this search on together.
constexpr std::int32_t kTypeAheadMilliseconds = 500;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

}  // namespace

void QuelGrid::KeyDown(std::int16_t& keyCode, std::int16_t shift) {
  host_.KeyDown(keyCode, shift);
  HandleGridKey(keyCode);
}

void QuelGrid::KeyPress(std::int16_t& keyAscii) { host_.KeyPress(keyAscii); }

void QuelGrid::KeyUp(std::int16_t& keyCode, std::int16_t shift) { host_.KeyUp(keyCode, shift); }

void QuelGrid::HandleGridKey(std::int16_t keyCode) {
  switch (keyCode) {
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown: MoveByKey(keyCode); break;
    case kKeySpace:
      if (FocusRow >= 0 && FocusCol >= 0 && FocusRow < TotalRows && FocusCol < TotalCols &&
          LookAt({FocusRow, FocusCol}).Mode == kGridModeCheckBox) {
        ToggleCheckCell({FocusRow, FocusCol});
      }
      break;
    default: break;
  }
}

void QuelGrid::MoveByKey(int key) {
  if (FocusRow < 0 || FocusCol < 0 || CurRow < 0 || CurCol < 0) return;
  CurMoved = false;
  if (VirtualPageSize_ > 0 && !FindVirtualCurrentRow()) return;
  std::int16_t row = CurRow;
  std::int16_t col = CurCol;
  NavigateCell(key, row, col);
  if (row == CurRow && col == CurCol) {
    EnsureVisibleInternal({CurRow, CurCol});
    return;
  }
  if (editors_.Frame().Visible) {
    EndEdit();
    if (CurRow < 0 || CurCol < 0) return;  // the host's AfterEdit took the current cell away
  }
  RedrawCell({FocusRow, FocusCol});
  if (row != CurRow && CurRow >= 0) host_.ValidateRow();
  bool cancel = false;
  host_.CellChange(PublicRow(row), PublicCol(col), cancel);
  const bool setByHost = CurMoved && !CurReset;
  if (!cancel && !setByHost && row < TotalRows && col < TotalCols) {
    CurRow = FocusRow = row;
    CurCol = FocusCol = col;
    const bool scrolled = EnsureVisibleInternal({row, col});
    if (scrolled && (key == kKeyUp || key == kKeyDown) && ScrollVirtualPage(false)) RedrawView();
    // A key that scrolls the view leaves the hovered cell behind the pointer.
    if (scrolled && pointer_.Hovering()) LeaveHoveredCell();
  }
  if (FocusRow >= 0) VirtualCurRow = FocusRow + VirtualOffset_;
  if (FocusCol < 0 || FocusRow < 0 || FocusRow >= TotalRows || FocusCol >= TotalCols) return;
  const Place focus{FocusRow, FocusCol};
  const GridCellLook& look = LookAt(focus);
  if (look.Mode < kModeTextBox || look.Mode > kModeCustom) {
    if (!EnsureVisibleInternal({CurRow, CurCol})) RedrawCell(focus);
  } else {
    if (look.Disabled) return;
    BeginEdit(focus);
  }
  CurMoved = true;
}

void QuelGrid::EditorKeyDown(GridEditorKind kind, std::int16_t& keyCode, std::int16_t shift) {
  CurMoved = false;
  host_.KeyDown(keyCode, shift);
  const GridEditor& editor = editors_.Editor(kind);
  if (editor.SelLength > 0 || shift == kShiftAlone) return;
  const auto length = static_cast<std::int32_t>(Utf16Length(editor.Text));
  const bool atStart = editor.SelStart == 0;
  const bool atEnd = editor.SelStart >= length;
  if (kind == GridEditorKind::Combo) {
    if (!atStart && !atEnd) return;
    // Up and Down stay in the combo's list.
    if ((keyCode == kKeyLeft && atStart) || (keyCode == kKeyRight && atEnd)) HandleGridKey(keyCode);
  } else if ((keyCode == kKeyRight && atEnd) || (keyCode == kKeyLeft && atStart) || keyCode == kKeyUp ||
             keyCode == kKeyDown) {
    HandleGridKey(keyCode);
  }
  if (CurMoved) keyCode = 0;
}

void QuelGrid::EditorKeyPress(GridEditorKind kind, std::int16_t& keyAscii) {
  if (kind != GridEditorKind::Combo) {
    host_.KeyPress(keyAscii);
    if (CurMoved) keyAscii = 0;
    return;
  }
  CurMoved = false;
  host_.KeyPress(keyAscii);
  if (!EditCellNamed()) return;
  if (LookAt({EditRow, EditCol}).Mode == kModeListBox && keyAscii != 0) ComboTypeAhead(keyAscii);
  pointer_.comboLastText = editors_.Combo().Text;
  if (CurMoved) keyAscii = 0;
}

void QuelGrid::ComboTypeAhead(std::int16_t& keyAscii) {
  GridPointerState& p = pointer_;
  p.comboSearch.push_back(static_cast<char>(keyAscii));
  host_.StartTimer(kTypeAheadMilliseconds);
  const auto& items = editors_.Items();
  const auto found = std::find_if(items.begin(), items.end(),
                                  [&](const GridComboItem& item) { return StartsWithNoCase(item.Text, p.comboSearch); });
  if (found != items.end()) {
    ComboPicked(static_cast<std::int16_t>(found - items.begin()));
  } else if (editors_.Combo().Text != p.comboLastText) {
    // Nothing matches: the combo shows what it showed.
    editors_.SetComboText(p.comboLastText);
  }
  // The character itself never reaches the combo's text.
  keyAscii = 0;
  GridEditor& combo = editors_.Combo();
  combo.SetSelStart(0);
  combo.SetSelLength(static_cast<std::int32_t>(Utf16Length(combo.Text)));
  EditorsChanged();
}

void QuelGrid::EditorKeyUp(GridEditorKind kind, std::int16_t& keyCode, std::int16_t shift) {
  if (kind == GridEditorKind::Combo) CurMoved = false;
  host_.KeyUp(keyCode, shift);
  if (CurMoved) keyCode = 0;
}

void QuelGrid::EditorDblClick() {
  if (!EditCellNamed() || !editors_.Frame().Visible) return;
  host_.CellDblClick(PublicRow(EditRow), PublicCol(EditCol));
  if (!EditCellNamed()) return;
  // A look the handler gave the cell shows in the box at once.
  PrepareTextEditor(-1, {EditRow, EditCol}, CellRectOf({EditRow, EditCol}), 0);
  EditorsChanged();
}

void QuelGrid::TimerTick() { pointer_.comboSearch.clear(); }

}  // namespace quel
