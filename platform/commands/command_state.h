#pragma once
// What a menu entry or toolbar button of one command shows: enabled, check
// mark, radio mark and text. Update handlers fill it; the user interface
// applies it when a menu is about to show and when the program's state
// changes.
#include <optional>
#include <string>

namespace quel {

class CommandState {
 public:
  explicit CommandState(int id, bool editBarEditing = false) : m_nID(id), editBarEditing_(editBarEditing) {}

  void Enable(bool enable = true) { enabled = enable; }
  // 0 clear, 1 checked, 2 indeterminate.
  void SetCheck(int check = 1) { checked = check; }
  void SetRadio(bool on = true) { radio = on; }
  void SetText(std::string newText) { text = std::move(newText); }
  // A hidden entry takes no room in its menu (a list entry with nothing in it).
  void Show(bool show = true) { visible = show; }
  // The top edit bar has an edit open while this state is asked for.
  bool IsEditBarEditing() const { return editBarEditing_; }

  int m_nID;
  bool enabled = true;
  int checked = 0;
  bool radio = false;
  bool visible = true;
  // Unset: the entry keeps its own text.
  std::optional<std::string> text;

 private:
  bool editBarEditing_;
};

// Disables the command while the top edit bar edits and returns false;
// otherwise enables it as `state` says and returns `state`.
bool DisableCmdWhileEditing(CommandState& cmdUI, bool state);

}  // namespace quel
