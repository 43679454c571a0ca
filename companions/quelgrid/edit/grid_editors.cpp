/*
 * Keeps the state of the cell editors and of the combo's list, without touching a window. Text
 * changes go through GridEditor, which keeps the caret and selection inside the text, while
 * GridEditors moves the selected and newest indexes along as items come and go. List calls check
 * their index before they change anything, so a thrown GridError leaves the list as it was.
 */
#include "companions/quelgrid/edit/grid_editors.h"

#include <algorithm>
#include <utility>

#include "companions/quelgrid/model/grid_error.h"
#include "core/text.h"

namespace quel {

void GridEditor::SetText(std::string text) {
  Text = std::move(text);
  SelStart = 0;
  SelLength = 0;
}

// Drops the selected length, so a caller setting both must set the start first.
void GridEditor::SetSelStart(std::int32_t start) {
  SelStart = std::clamp(start, 0, Utf16Length(Text));
  SelLength = 0;
}

void GridEditor::SetSelLength(std::int32_t length) {
  // With 10 units of text and SelStart 7, a length of 5 is cut to 3.
  SelLength = std::clamp(length, 0, Utf16Length(Text) - SelStart);
}

std::string GridEditor::SelectedText() const { return Utf16Mid(Text, SelStart, SelLength); }

void GridEditor::ReplaceSelection(const std::string& text) {
  // Both parts are cut from the old text with the old selection, so SelStart and SelLength may
  // change only afterwards.
  std::string changed = Utf16Left(Text, SelStart);
  changed += text;
  changed += Utf16Mid(Text, SelStart + SelLength);
  Text = std::move(changed);
  SelStart += Utf16Length(text);
  SelLength = 0;
}

std::optional<GridEditorKind> GridEditors::OpenEditor() const {
  for (GridEditorKind kind : {GridEditorKind::Combo, GridEditorKind::SingleLine, GridEditorKind::MultiLine,
                              GridEditorKind::MultiLineRight}) {
    if (Editor(kind).Visible) return kind;
  }
  return std::nullopt;
}

void GridEditors::HideAll(bool disable) {
  frame_.Visible = false;
  for (GridEditor& editor : editors_) {
    editor.Visible = false;
    if (disable) editor.Enabled = false;
  }
}

void GridEditors::CheckIndex(std::int16_t index) const {
  if (index < 0 || index >= ListCount()) throw GridError(GridErrorNumber::kInvalidCall);
}

void GridEditors::AddItem(const std::string& text, std::optional<std::int16_t> index) {
  const std::int16_t at = index.value_or(ListCount());
  // An index equal to ListCount() appends. The cap at 32767 keeps the count within the int16_t
  // that ListCount() returns.
  if (at < 0 || at > ListCount() || ListCount() == 32767) throw GridError(GridErrorNumber::kInvalidCall);
  items_.insert(items_.begin() + at, GridComboItem{text, 0});
  // Keeps the same item selected: with 2 selected, an insert at 1 makes it 3. An index of -1
  // stays, as the insert place is never negative.
  if (listIndex_ >= at) ++listIndex_;
  newIndex_ = at;
}

// Empties the list only; the combo's own text stays.
void GridEditors::Clear() {
  items_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
}

void GridEditors::RemoveItem(std::int16_t index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  if (listIndex_ == index) {
    listIndex_ = -1;
  } else if (listIndex_ > index) {
    --listIndex_;
  }
  if (newIndex_ == index) {
    newIndex_ = -1;
  } else if (newIndex_ > index) {
    --newIndex_;
  }
}

const std::string& GridEditors::ItemText(std::int16_t index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].Text;
}

void GridEditors::SetItemText(std::int16_t index, const std::string& text) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)].Text = text;
}

std::int32_t GridEditors::ItemData(std::int16_t index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].Data;
}

void GridEditors::SetItemData(std::int16_t index, std::int32_t data) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)].Data = data;
}

void GridEditors::SelectItem(std::int16_t index) {
  if (index != -1) CheckIndex(index);
  listIndex_ = index;
  Combo().SetText(index < 0 ? std::string() : items_[static_cast<std::size_t>(index)].Text);
}

void GridEditors::SetComboText(const std::string& text) {
  const auto found = std::find_if(items_.begin(), items_.end(), [&](const GridComboItem& item) { return item.Text == text; });
  listIndex_ = found == items_.end() ? std::int16_t{-1} : static_cast<std::int16_t>(found - items_.begin());
  Combo().SetText(text);
}

void GridEditors::TypeComboText(const std::string& text) {
  listIndex_ = -1;
  // Assigned directly because SetText would move the caret back to 0 while the user types.
  Combo().Text = text;
}

}  // namespace quel
