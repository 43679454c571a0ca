#pragma once
// The engine half of the User Defined Plan Data dialog: the names of the
// plan's named texts in the order they were first stored, the text of the
// chosen one as raw text, and storing it back. While an edit is unsaved the
// choice of entry is locked. Nothing is ever stored under the empty name (it
// would replace the directory of names), and nothing marks the plan
// changed: the texts are saved with the plan's next save.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;

class CCustomDataDlg {
 public:
  // Opens on the first name, or on none in a plan without entries.
  explicit CCustomDataDlg(CBrenmoDoc& plan);

  const std::vector<std::string>& GetNames() const { return names_; }
  // The chosen name; empty when the plan has none.
  const std::string& GetSelectedName() const { return selected_; }
  const std::string& GetText() const { return text_; }
  bool IsSaveEnabled() const { return dirty_; }
  bool IsChoiceEnabled() const { return !dirty_; }
  // Editing needs an entry to edit.
  bool IsEditEnabled() const { return !selected_.empty(); }

  // Shows the entry at the position; refused (false) while an edit is unsaved.
  bool Select(int position);
  // The edit's text changed.
  void EditText(std::string_view text);
  // Stores the edit's text under the chosen name.
  void Save();
  // OK: stores the text as Save does; the dialog then closes.
  void Ok();

 private:
  void Show();

  CBrenmoDoc& plan_;
  std::vector<std::string> names_;
  std::string selected_;
  std::string text_;
  bool dirty_ = false;
};

}  // namespace quel
