// The editor grid's keys and typing: moves commit the row left, a selected
// cell is typed over without an editor, F2 and a double click edit in
// place, Escape undoes, Delete deletes rows, and value columns take only
// the characters of numbers.
#include "companions/quelgrid/quel_grid.h"
#include "core/text.h"
#include "modules/risk_factors/editor/risk_factor_editor.h"
#include "modules/risk_factors/editor/value_texts.h"
#include "modules/risk_factors/grid_looks.h"

namespace quel::riskfactors {

namespace {

// KeyPress uses Backspace as a character code, while the other codes are keys that KeyDown
// compares. The two kinds overlap: 46 is the Delete key in KeyDown but "." in KeyPress.
constexpr std::int16_t kKeyBackspace = 8;
constexpr std::int16_t kKeyTab = 9;
constexpr std::int16_t kKeyEnter = 13;
constexpr std::int16_t kKeyEscape = 27;
constexpr std::int16_t kKeyLeft = 37;
constexpr std::int16_t kKeyUp = 38;
constexpr std::int16_t kKeyRight = 39;
constexpr std::int16_t kKeyDown = 40;
constexpr std::int16_t kKeyDelete = 46;
constexpr std::int16_t kKeyF2 = 113;
constexpr std::int16_t kNoShift = 0;
constexpr std::int16_t kShift = 1;
// "Dur Max": where Shift+Tab from a row's first column lands in the row above.
constexpr std::int16_t kShiftTabColumn = 3;

// The characters a value column takes: Backspace, "%&'(", ".", the digits,
// ":" and code 190.
bool ValueColumnTakes(std::int16_t c) {
  return c == kKeyBackspace || (c >= 37 && c <= 40) || c == 46 || (c >= 48 && c <= 58) || c == 190;
}

}  // namespace

// A key that is fully dealt with here has its code set to 0. Up and Down outside an edit keep
// theirs: VerticalKey selects the neighbouring row but leaves the key in place.
void RiskFactorEditor::KeyDown(std::int16_t& keyCode, std::int16_t shift) {
  const bool editing = grid_->IsEditMode();
  switch (keyCode) {
    case kKeyUp:
    case kKeyDown:
      if (editing) {
        keyCode = 0;  // an edit never leaves its cell by these
        return;
      }
      VerticalKey(keyCode);
      return;
    case kKeyRight:
    case kKeyLeft: {
      // In an open editor, unshifted arrows must not leave the cell at either end of the text.
      // With "50.00%" (length 6) and the caret at 6, Right is dropped and Left sets the caret to
      // 5; at 0, Left is dropped and Right sets it to 1. Between the ends the key passes
      // unchanged. The length is counted in UTF-16 units because it is compared with the caret
      // position.
      if (editing) {
        const std::int32_t row = grid_->CurrentRow();
        const std::int16_t start = grid_->SelStart();
        const auto length = static_cast<std::int16_t>(
            Utf16Length(grid_->Text(static_cast<std::int16_t>(row), grid_->CurrentCol())));
        const bool right = keyCode == kKeyRight;
        if (start != 0) {
          if (start >= length && shift == kNoShift) {
            if (!right) grid_->SetSelStart(static_cast<std::int16_t>(length - 1));
            keyCode = 0;
          }
        } else if (shift == kNoShift) {
          if (right) grid_->SetSelStart(1);
          keyCode = 0;
        }
        return;
      }
      typeOver_ = false;
      CommitCurrentRow();
      // Only Right completes the entry row and selects the current row; Left just commits.
      if (keyCode == kKeyRight) {
        CompleteEntryRow();
        SelectOnly(grid_->CurrentRow());
      }
      return;
    }
    case kKeyEnter:
      EnterKey(shift);
      keyCode = 0;
      return;
    case kKeyTab:
      TabKey(shift);
      keyCode = 0;
      return;
    case kKeyF2:
      if (!editing) F2Key();
      return;
    case kKeyEscape:
      EscapeKey(editing);
      keyCode = 0;
      return;
    case kKeyDelete:
      if (editing) return;  // the editor deletes text
      DeleteRisk();
      keyCode = 0;
      return;
    default:
      return;
  }
}

void RiskFactorEditor::VerticalKey(std::int16_t& keyCode) {
  CommitCurrentRow();
  typeOver_ = false;
  grid_->DeselectAll();
  multiSelect_ = false;
  // This may append a row, so Rows() has to be read again after it and not kept from before.
  CompleteEntryRow();
  const std::int32_t row = grid_->CurrentRow();
  if (keyCode == kKeyUp) {
    grid_->DeselectAll();
    // Row 1 is the top visible row, as row 0 is hidden. Up has nowhere to go from it, so it opens
    // the editor there and beeps.
    if (row == 1) {
      grid_->EnterEdit();
      SelectOnly(1);
      Beep();
    } else {
      SelectOnly(row - 1);
    }
  } else {
    // On a row above the entry row this does nothing. On a blank entry row it beeps and opens the
    // editor, so Down cannot pile up empty rows.
    AddEntryRow(true, false);
    if (grid_->CurrentRow() == Rows() - 1) {
      OpenEditorOnCurrent();
    } else {
      SelectOnly(grid_->CurrentRow() + 1);
    }
  }
  grid_->SetCurrentCol(grid_->CurrentCol());
}

void RiskFactorEditor::EnterKey(std::int16_t shift) {
  // The edit ends first because the commit reads the texts of the cells.
  if (grid_->IsEditMode()) grid_->EndEdit();
  CommitCurrentRow();
  const std::int32_t row = grid_->CurrentRow();
  const std::int16_t col = grid_->CurrentCol();
  if (row >= 0 && col >= 0) grid_->SetCellMode(static_cast<std::int16_t>(row), col, kGridFixedMode);
  CompleteEntryRow();
  if (shift == kNoShift) {
    AddEntryRow(false, false);
    // The row was read before a new entry row could be added, but Rows() is read now. With 5 rows,
    // Enter on a just described row 4 adds row 5 and moves to it; on a blank row 4 it stays there.
    grid_->SetCurrentRow(std::min<std::int32_t>(row + 1, Rows() - 1));
  } else if (shift == kShift) {
    if (row <= 1) {
      Beep();
    } else {
      grid_->SetCurrentRow(row - 1);
    }
  }
  grid_->DeselectAll();
  multiSelect_ = false;
  SelectOnly(grid_->CurrentRow());
  grid_->SetCurrentCol(grid_->CurrentCol());
  typeOver_ = false;
}

void RiskFactorEditor::TabKey(std::int16_t shift) {
  if (grid_->IsEditMode()) grid_->EndEdit();
  CommitCurrentRow();
  CompleteEntryRow();
  SelectOnly(grid_->CurrentRow());
  const std::int32_t row = grid_->CurrentRow();
  const std::int16_t col = grid_->CurrentCol();
  if (row >= 0 && col >= 0) grid_->SetCellMode(static_cast<std::int16_t>(row), col, kGridFixedMode);
  if (shift == kNoShift) {
    // Tab in the last column of the last row matches neither branch and stays where it is.
    if (col + 1 < kColumns) {
      grid_->SetCurrentCol(static_cast<std::int16_t>(col + 1));
    } else if (row + 1 < Rows()) {
      // From the last column to the next row's first.
      grid_->DeselectAll();
      grid_->SetCurrentRow(row + 1);
      SelectOnly(row + 1);
      grid_->SetCurrentCol(0);
    }
  } else if (shift == kShift) {
    if (col == 0) {
      grid_->DeselectAll();
      // There is no row to go back to above row 1, so Shift+Tab stays in its first column.
      if (row <= 1) {
        grid_->SetCurrentCol(0);
      } else {
        grid_->SetCurrentRow(row - 1);
        grid_->SetCurrentCol(kShiftTabColumn);
      }
      SelectOnly(grid_->CurrentRow());
    } else {
      grid_->SetCurrentCol(static_cast<std::int16_t>(col - 1));
    }
  }
  grid_->SetCurrentCol(grid_->CurrentCol());
  typeOver_ = false;
}

void RiskFactorEditor::F2Key() {
  const std::int32_t row = grid_->CurrentRow();
  const std::int16_t col = grid_->CurrentCol();
  if (row < 0 || col < 0) return;
  const auto at = static_cast<std::int16_t>(row);
  if (row == Rows() - 1 && !HasDescription(at) && col >= 1) {
    Beep();
    return;
  }
  // KeyPress drops characters in a disabled likelihood or correlation cell, so the cell is enabled
  // before it is edited. The next commit sets the look again from the correlations.
  SetCellEnabledLook(at, col, true);
  grid_->SetCellMode(at, col, kGridTextBoxMode);
  OpenEditorOnCurrent();
  typeOver_ = false;
  cellBefore_ = Cell(at, col);
}

// Escape works in two steps: with typing or an edit under way it only puts the cell's earlier text
// back, and otherwise it cancels the editor.
void RiskFactorEditor::EscapeKey(bool editing) {
  if (typeOver_ || editing) {
    grid_->ExitEdit();
    RestoreCellBefore();
    typeOver_ = false;
    return;
  }
  Cancel();
}

void RiskFactorEditor::KeyPress(std::int16_t& keyAscii) {
  const std::int32_t row32 = grid_->CurrentRow();
  const std::int16_t col = grid_->CurrentCol();
  if (row32 < 0 || col < 0) return;
  const auto row = static_cast<std::int16_t>(row32);
  if (row == Rows() - 1 && !HasDescription(row) && col >= 1) {
    // Values wait for a description.
    Beep();
    keyAscii = 0;
    return;
  }
  // "|" is refused in every column. A correlation is a whole row number, so it takes no point
  // either, and a disabled likelihood or correlation cell takes nothing.
  if ((col == kCorrelatedCol && keyAscii == '.') || keyAscii == '|' ||
      ((col == kLikelihoodCol || col == kCorrelatedCol) && !grid_->CellEnabled(row, col)) ||
      (col >= 1 && !ValueColumnTakes(keyAscii))) {
    keyAscii = 0;
    return;
  }
  // An open editor types itself; its text then becomes the cell's.
  if (grid_->IsEditMode()) return;
  const std::string text = Cell(row, col);
  if (keyAscii == kKeyBackspace) {
    if (!text.empty()) SetCell(row, col, WithoutLastCharacter(text));
    return;
  }
  // Beyond this point the code is printable ASCII and fits one char. Code 190 gets past the column
  // check but stops here.
  if (keyAscii < 32 || keyAscii > 126) return;
  const std::string typed(1, static_cast<char>(keyAscii));
  // The first character replaces the text and later ones add to it. Over "100.00%", typing 5 gives
  // "5" and then 0 gives "50"; Escape brings back "100.00%" from cellBefore_.
  if (typeOver_) {
    SetCell(row, col, text + typed);
  } else {
    typeOver_ = true;
    cellBefore_ = text;
    SetCell(row, col, typed);
  }
}

}  // namespace quel::riskfactors
