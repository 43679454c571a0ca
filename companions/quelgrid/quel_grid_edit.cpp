// In-place editing: the editor a cell's mode asks for opened over the cell
// and styled from it, the host's calls that open and close it, the editors'
// handlers that copy what is typed into the cell at once, the selection
// members and the combo's one list.
#include <algorithm>
#include <string>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/text/pattern_format.h"

namespace quel {

namespace {

constexpr std::int32_t kModeTextBox = 3;
constexpr std::int32_t kModeDropDown = 4;
constexpr std::int32_t kModeListBox = 5;
constexpr std::int32_t kModeCustom = 6;
constexpr std::int32_t kAlignRight = 2;
constexpr std::int32_t kAlignSingleLine = 32;
constexpr std::int32_t kAlignRightToLeft = 131072;

bool IsEditorMode(std::int32_t mode) { return mode >= kModeTextBox && mode <= kModeCustom; }

constexpr GridEditorKind kTextBoxes[] = {GridEditorKind::SingleLine, GridEditorKind::MultiLine,
                                         GridEditorKind::MultiLineRight};

}  // namespace

// --- Opening and closing -----------------------------------------------------

void QuelGrid::EnterEdit() {
  if (FocusRow < 0 || FocusCol < 0) return;
  // Emptying the boxes is no typing: nothing reaches a cell.
  for (GridEditorKind kind : kTextBoxes) editors_.Editor(kind).SetText({});
  EditorsChanged();
  if (!RowSelection.empty() || !ColSelection.empty()) {
    ClearColSelection();
    ClearRowSelection();
    RequestGridRepaint();
  }
  const Place focus{FocusRow, FocusCol};
  const GridCellLook& look = LookAt(focus);
  if (IsEditorMode(look.Mode)) {
    if (look.Disabled) return;
    BeginEdit(focus);
  } else {
    EnsureVisibleInternal(focus);
    HasFocus_ = true;
    if (LiveRedraw) RedrawCell(focus);
    host_.FocusGrid();
  }
  // The cell stays named even when no editor opened.
  EditRow = FocusRow;
  EditCol = FocusCol;
}

void QuelGrid::BeginEdit(Place place) {
  EnsureVisibleInternal(place);
  editors_.HideAll(false);
  EditorsChanged();
  if (LiveRedraw) RedrawCell(place);
  EditRow = place.row;
  EditCol = place.col;
  const std::int32_t mode = LookAt(place).Mode;
  // Every combo edit starts from an empty text, so one cell's text is never
  // carried into the next; what the host picks in BeforeEdit then stays.
  if (mode == kModeDropDown || mode == kModeListBox) editors_.SetComboText({});
  if (IsEditorMode(mode)) {
    host_.BeforeEdit(static_cast<std::int16_t>(place.row - fixedRows_), static_cast<std::int16_t>(place.col - fixedCols_));
  }
  // The host cancels by closing the edit or moving the current cell.
  if (!EditCellNamed()) {
    EditRow = EditCol = kGridNone;
    return;
  }
  // The cell as BeforeEdit left it decides the editor.
  const Place edited{EditRow, EditCol};
  if (LiveRedraw) RedrawCell(edited);
  const CellRect rect = CellRectOf(edited);
  switch (LookAt(edited).Mode) {
    case kModeTextBox: OpenTextEditor(edited, rect); break;
    case kModeDropDown:
    case kModeListBox: OpenComboEditor(edited, rect); break;
    case kModeCustom: OpenCustomWindow(edited, rect); break;
    default: EditRow = EditCol = kGridNone; break;
  }
  PendingSelStart = PendingSelLength = 0;
}

QuelGrid::CellRect QuelGrid::CellRectOf(Place place) const {
  const GridPoint corner = layout_.CalcCellOffset(LayoutShape(), place.row, place.col);
  const GridPoint size = SpannedSize(place);
  return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
}

void QuelGrid::OpenTextEditor(Place place, const CellRect& rect) {
  const GridCellLook& look = LookAt(place);
  const auto width =
      static_cast<std::int16_t>((rect.right - rect.left) - 7 - look.TextMarginLeft - look.TextMarginRight);
  if (width <= 0) return;  // no room: the cell stays named, nothing shows
  // Right alignment wins over a single line; a centred cell edits left-aligned.
  const int index = (look.TextAlignment & kAlignRight) != 0 ? 2 : (look.TextAlignment & kAlignSingleLine) != 0 ? 0 : 1;
  const auto kind = static_cast<GridEditorKind>(index);
  PrepareTextEditor(index, place, rect, width);
  GridEditor& box = editors_.Editor(kind);
  box.SetText(EditorTextOf(place));  // the frame is still hidden: nothing goes back into the cell
  box.Enabled = true;
  editors_.Frame().Visible = true;
  box.Visible = true;
  EditorsChanged();
  host_.FocusEditor(kind);
  ApplyPendingSelection(kind);
}

void QuelGrid::OpenComboEditor(Place place, const CellRect& rect) {
  const GridCellLook& look = LookAt(place);
  const auto width =
      static_cast<std::int16_t>((rect.right - rect.left) - 1 - look.TextMarginLeft - look.TextMarginRight);
  if (width <= 0) return;
  const std::int32_t mode = look.Mode;
  PrepareComboEditor(place, rect, width);
  if (editors_.Combo().Text.empty()) {
    const GridCellRecord* cell = FindCell(place);
    const std::string text = cell != nullptr ? cell->Text : std::string();
    if (mode == kModeDropDown) {
      editors_.SetComboText(text);
    } else {
      // A list cell shows its text only when an item has exactly that text.
      const auto& items = editors_.Items();
      const bool listed = !text.empty() && std::any_of(items.begin(), items.end(), [&](const GridComboItem& item) {
                            return item.Text == text;
                          });
      editors_.SetComboText(listed ? text : std::string());
    }
  }
  editors_.Combo().Enabled = true;
  editors_.Frame().Visible = true;
  editors_.Combo().Visible = true;
  EditorsChanged();
  host_.FocusEditor(GridEditorKind::Combo);
  ApplyPendingSelection(GridEditorKind::Combo);
}

void QuelGrid::OpenCustomWindow(Place place, const CellRect& rect) {
  const GridCellLook& look = LookAt(place);
  const std::int32_t width = (rect.right - rect.left) - 1 - look.TextMarginLeft - look.TextMarginRight;
  if (width <= 0) return;
  host_.HideCustomWindow(CustomhWnd_);
  GridEditFrame& frame = editors_.Frame();
  frame.Place = {rect.left + look.TextMarginLeft, rect.top, width, (rect.bottom - rect.top) - 1};
  // The window is offered one pixel more each way than the frame.
  auto x = static_cast<std::int16_t>(rect.left + look.TextMarginLeft);
  auto y = static_cast<std::int16_t>(rect.top);
  auto w = static_cast<std::int16_t>(width + 1);
  auto h = static_cast<std::int16_t>(rect.bottom - rect.top);
  frame.BackColor = look.BackColor;
  frame.Visible = true;
  EditorsChanged();
  host_.BeforeCustom(static_cast<std::int16_t>(place.row - fixedRows_), static_cast<std::int16_t>(place.col - fixedCols_),
                     x, y, w, h);
  host_.ShowCustomWindow(CustomhWnd_, x, y, w, h);
}

GridEditorStyle QuelGrid::EditorStyleOf(Place place) const {
  const GridCellLook& look = LookAt(place);
  GridEditorStyle style;
  style.FontName = look.FontName;
  style.Bold = look.FontBold;
  style.Italic = look.FontItalic;
  style.Size = look.FontSize;
  style.ForeColor = look.ForeColor;
  style.BackColor = look.BackColor;
  style.RightToLeft = (look.TextAlignment & kAlignRightToLeft) != 0;
  return style;
}

std::string QuelGrid::EditorTextOf(Place place) const {
  const GridCellRecord* cell = FindCell(place);
  const std::string text = cell != nullptr ? cell->Text : std::string();
  const std::string& format = ColumnTable[static_cast<std::size_t>(place.col)].ColFormat;
  return format.empty() ? text : FormatWithPattern(text, format);
}

void QuelGrid::PrepareTextEditor(int index, Place place, const CellRect& rect, std::int16_t width) {
  if (index < 0) {
    // The last shown of the three boxes.
    for (int i = 0; i < 3; ++i) {
      if (editors_.Editor(static_cast<GridEditorKind>(i)).Visible) index = i;
    }
    if (index < 0) return;
  }
  GridEditor& box = editors_.Editor(static_cast<GridEditorKind>(index));
  GridEditFrame& frame = editors_.Frame();
  if (width > 0) {
    const GridCellLook& look = LookAt(place);
    frame.Place = {rect.left + 4 + look.TextMarginLeft, rect.top + 2, width, (rect.bottom - rect.top) - 4};
    box.Place = {0, 0, width, frame.Place.Height};
  }
  box.Style = EditorStyleOf(place);
  frame.BackColor = box.Style.BackColor;  // a gap around the box shows the cell's colour
}

void QuelGrid::PrepareComboEditor(Place place, const CellRect& rect, std::int16_t width) {
  GridEditor& combo = editors_.Combo();
  GridEditFrame& frame = editors_.Frame();
  if (width > 0) {
    const GridCellLook& look = LookAt(place);
    frame.Place = {rect.left + look.TextMarginLeft, rect.top, width, (rect.bottom - rect.top) - 1};
    combo.Place = {0, 0, width, -1};
  }
  combo.Style = EditorStyleOf(place);
  frame.BackColor = combo.Style.BackColor;
}

void QuelGrid::ApplyPendingSelection(GridEditorKind kind) {
  if (!PendingSelection) return;
  PendingSelection = false;
  GridEditor& editor = editors_.Editor(kind);
  editor.SetSelStart(PendingSelStart);
  editor.SetSelLength(PendingSelLength);
  EditorsChanged();
}

void QuelGrid::EndEdit() {
  if (!editors_.Frame().Visible) return;
  editors_.HideAll(true);
  EditorsChanged();
  host_.HideCustomWindow(CustomhWnd_);
  host_.FocusGrid();
  if (EditCellNamed()) {
    RedrawCell({EditRow, EditCol});
    host_.AfterEdit(static_cast<std::int16_t>(EditRow - fixedRows_), static_cast<std::int16_t>(EditCol - fixedCols_));
  }
  EditRow = EditCol = kGridNone;
}

void QuelGrid::ExitEdit() {
  if (FocusRow < 0 || FocusCol < 0) return;
  editors_.HideAll(false);
  EditorsChanged();
  host_.HideCustomWindow(CustomhWnd_);
  CurReset = false;
  EditRow = EditCol = kGridNone;
}

void QuelGrid::RefreshCell(std::int16_t row, std::int16_t col) {
  const Place place = Locate(row, col);
  if (painting_) {
    repaintAfterPaint_ = true;
  } else {
    host_.RepaintCell(place.row, place.col);
  }
  if (!editors_.Frame().Visible || place.row != EditRow || place.col != EditCol) return;
  const CellRect rect = CellRectOf(place);
  PrepareTextEditor(-1, place, rect, 0);
  PrepareComboEditor(place, rect, 0);
  // The editors show the cell again as an edit start does; that is no typing,
  // so nothing is written back into the cell.
  const std::string text = EditorTextOf(place);
  for (GridEditorKind kind : kTextBoxes) editors_.Editor(kind).SetText(text);
  editors_.SetComboText(text);
  EditorsChanged();
}

// --- The editors' handlers -----------------------------------------------------

void QuelGrid::EditorsChanged() { host_.EditorsChanged(); }

bool QuelGrid::EditCellNamed() const {
  return EditRow >= 0 && EditCol >= 0 && EditRow <= TotalRows && EditCol <= TotalCols;
}

void QuelGrid::TextEditorChanged(GridEditorKind kind) {
  // Only the open box writes: a hidden one holds no edit of this cell.
  if (!EditCellNamed() || !editors_.Frame().Visible || !editors_.Editor(kind).Visible) return;
  const Place edited{EditRow, EditCol};
  const std::string& text = editors_.Editor(kind).Text;
  const GridCellRecord* cell = FindCell(edited);
  if ((cell != nullptr ? cell->Text : std::string()) == text) return;
  CellRecord(edited).Text = text;
  host_.TextChange(static_cast<std::int16_t>(EditRow - fixedRows_), static_cast<std::int16_t>(EditCol - fixedCols_));
}

void QuelGrid::ComboChanged() {
  if (!EditCellNamed() || !editors_.Frame().Visible || !editors_.Combo().Visible) return;
  const Place edited{EditRow, EditCol};
  // A list cell takes only what is picked from the list.
  if (LookAt(edited).Mode == kModeListBox) return;
  const std::string& text = editors_.Combo().Text;
  const GridCellRecord* cell = FindCell(edited);
  if ((cell != nullptr ? cell->Text : std::string()) == text) return;
  GridCellRecord& record = CellRecord(edited);
  record.Text = text;
  const std::int16_t picked = editors_.ListIndex();
  record.Key = picked < 0 ? std::string() : std::to_string(editors_.ItemData(picked));
  host_.TextChange(static_cast<std::int16_t>(EditRow - fixedRows_), static_cast<std::int16_t>(EditCol - fixedCols_));
}

void QuelGrid::ComboClicked() {
  if (!EditCellNamed()) return;
  GridCellRecord& record = CellRecord({EditRow, EditCol});
  const std::string old = record.Text;
  record.Text.clear();
  const std::int16_t picked = editors_.ListIndex();
  if (picked >= 0) {
    record.Text = editors_.Combo().Text;
    record.Key = std::to_string(editors_.ItemData(picked));
  }
  if (record.Text != old) {
    host_.TextChange(static_cast<std::int16_t>(EditRow - fixedRows_), static_cast<std::int16_t>(EditCol - fixedCols_));
  }
}

void QuelGrid::EditorTyped(GridEditorKind kind, const std::string& text, std::int32_t selStart,
                           std::int32_t selLength) {
  GridEditor& editor = editors_.Editor(kind);
  if (kind == GridEditorKind::Combo) {
    editors_.TypeComboText(text);
  } else {
    editor.Text = text;
  }
  editor.SetSelStart(selStart);
  editor.SetSelLength(selLength);
  if (kind == GridEditorKind::Combo) {
    ComboChanged();
  } else {
    TextEditorChanged(kind);
  }
}

void QuelGrid::EditorSelectionMoved(GridEditorKind kind, std::int32_t selStart, std::int32_t selLength) {
  GridEditor& editor = editors_.Editor(kind);
  editor.SetSelStart(selStart);
  editor.SetSelLength(selLength);
}

void QuelGrid::ComboPicked(std::int16_t index) {
  editors_.SelectItem(index);
  EditorsChanged();
  ComboClicked();
}

// --- Selection in the open editor ---------------------------------------------

std::int16_t QuelGrid::SelStart() const {
  const auto open = editors_.OpenEditor();
  return open ? static_cast<std::int16_t>(editors_.Editor(*open).SelStart) : PendingSelStart;
}

void QuelGrid::SetSelStart(std::int16_t start) {
  if (const auto open = editors_.OpenEditor()) {
    editors_.Editor(*open).SetSelStart(start);
    EditorsChanged();
    return;
  }
  PendingSelStart = start;
  PendingSelection = true;
}

std::int16_t QuelGrid::SelLength() const {
  const auto open = editors_.OpenEditor();
  return open ? static_cast<std::int16_t>(editors_.Editor(*open).SelLength) : PendingSelLength;
}

void QuelGrid::SetSelLength(std::int16_t length) {
  if (const auto open = editors_.OpenEditor()) {
    editors_.Editor(*open).SetSelLength(length);
    EditorsChanged();
    return;
  }
  PendingSelLength = length;
  PendingSelection = true;
}

std::string QuelGrid::SelText() const {
  const auto open = editors_.OpenEditor();
  return open ? editors_.Editor(*open).SelectedText() : std::string();
}

void QuelGrid::SetSelText(const std::string& text) {
  const auto open = editors_.OpenEditor();
  if (!open) return;
  GridEditor& editor = editors_.Editor(*open);
  editor.ReplaceSelection(text);
  EditorsChanged();
  // A changed text goes into the cell as typing does.
  if (*open == GridEditorKind::Combo) {
    editors_.TypeComboText(editor.Text);
    ComboChanged();
  } else {
    TextEditorChanged(*open);
  }
}

// --- The combo's list ----------------------------------------------------------

void QuelGrid::ComboAddItem(const std::string& item, std::optional<std::int16_t> index) {
  editors_.AddItem(item, index);
  EditorsChanged();
}

void QuelGrid::ComboClear() {
  editors_.Clear();
  EditorsChanged();
}

void QuelGrid::ComboRemoveItem(std::int16_t index) {
  editors_.RemoveItem(index);
  EditorsChanged();
}

void QuelGrid::SetComboList(std::int16_t index, const std::string& text) {
  editors_.SetItemText(index, text);
  EditorsChanged();
  Mark("ComboList");
}

void QuelGrid::SetComboItemData(std::int16_t index, std::int32_t data) {
  editors_.SetItemData(index, data);
  Mark("ComboItemData");
}

void QuelGrid::SetComboListIndex(std::int16_t index) {
  editors_.SelectItem(index);
  EditorsChanged();
  Mark("ComboListIndex");
  // Choosing by code is a pick: the edit cell takes the item.
  ComboClicked();
}

}  // namespace quel
