#pragma once
// The in-place editors as the grid keeps them: the frame laid over the edited
// cell, the single-line box, the two multi-line boxes (left and right
// aligned) and the combo box with its one list. The grid changes them and
// tells its host, which shows them and reports back what the user types.
// Selection places and lengths count UTF-16 code units.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quel {

// The editors by their index: the text boxes 0 to 2, then the combo box.
enum class GridEditorKind : int { SingleLine = 0, MultiLine = 1, MultiLineRight = 2, Combo = 3 };
inline constexpr int kGridEditorKinds = 4;

// Client pixels of the grid for the frame; frame pixels for an editor. A
// height below 0 is the editor's own height (the combo's).
struct GridEditPlace {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

struct GridEditorStyle {
  std::string FontName;
  bool Bold = false;
  bool Italic = false;
  std::int16_t Size = 0;
  std::int32_t ForeColor = 0;  // OLE colours, as the cell holds them
  std::int32_t BackColor = 0;
  bool RightToLeft = false;
};

struct GridEditor {
  bool Visible = false;
  bool Enabled = false;
  GridEditPlace Place;
  GridEditorStyle Style;
  std::string Text;
  std::int32_t SelStart = 0;
  std::int32_t SelLength = 0;

  // A new text puts the caret before it.
  void SetText(std::string text);
  // The caret moves there (within the text) and nothing stays selected.
  void SetSelStart(std::int32_t start);
  // As far as the text reaches after the start.
  void SetSelLength(std::int32_t length);
  std::string SelectedText() const;
  // The selection becomes `text`, with the caret after it.
  void ReplaceSelection(const std::string& text);
};

struct GridEditFrame {
  bool Visible = false;
  GridEditPlace Place;
  std::int32_t BackColor = 0;
};

struct GridComboItem {
  std::string Text;
  std::int32_t Data = 0;
};

class GridEditors {
 public:
  GridEditor& Editor(GridEditorKind kind) { return editors_[static_cast<std::size_t>(kind)]; }
  const GridEditor& Editor(GridEditorKind kind) const { return editors_[static_cast<std::size_t>(kind)]; }
  GridEditor& Combo() { return Editor(GridEditorKind::Combo); }
  const GridEditor& Combo() const { return Editor(GridEditorKind::Combo); }
  GridEditFrame& Frame() { return frame_; }
  const GridEditFrame& Frame() const { return frame_; }
  // The editor a selection member works on: the first shown of the combo and
  // the text boxes 0 to 2.
  std::optional<GridEditorKind> OpenEditor() const;
  // The frame and every editor hidden; with `disable`, the editors disabled too.
  void HideAll(bool disable);

  // The combo's list. Indexes run from 0; one outside the list is the
  // invalid-call error and changes nothing.
  const std::vector<GridComboItem>& Items() const { return items_; }
  std::int16_t ListCount() const { return static_cast<std::int16_t>(items_.size()); }
  std::int16_t ListIndex() const { return listIndex_; }
  std::int16_t NewIndex() const { return newIndex_; }
  void AddItem(const std::string& text, std::optional<std::int16_t> index);
  void Clear();
  void RemoveItem(std::int16_t index);
  const std::string& ItemText(std::int16_t index) const;
  void SetItemText(std::int16_t index, const std::string& text);
  std::int32_t ItemData(std::int16_t index) const;
  void SetItemData(std::int16_t index, std::int32_t data);
  // Selects an item (-1: none); its text becomes the combo's.
  void SelectItem(std::int16_t index);
  // The combo's text set from outside the list: the first item of exactly
  // that text becomes the selected one, else none.
  void SetComboText(const std::string& text);
  // The user typed into the combo: no item stays selected.
  void TypeComboText(const std::string& text);

 private:
  void CheckIndex(std::int16_t index) const;

  GridEditor editors_[kGridEditorKinds];
  GridEditFrame frame_;
  std::vector<GridComboItem> items_;
  std::int16_t listIndex_ = -1;
  std::int16_t newIndex_ = -1;
};

}  // namespace quel
