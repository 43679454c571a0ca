#pragma once
// The rules of toolbar customisation: which commands the Customize dialog
// offers and under which category, the ten user toolbars and their names,
// and the stored form of the toolbars the user changed or made, which the
// profile keeps beside the bars' layout.
#include <string>
#include <string_view>
#include <vector>

#include "platform/commands/command_ids.h"

namespace quel {

struct MenuDefinition;
struct ToolbarDefinition;

inline constexpr int kFirstUserToolbarCommand = commands::kFirstUserToolbar;
inline constexpr int kUserToolbarLimit = commands::kUserToolbarCount;
// The entry of the toolbar list that stands for the user toolbars.
inline constexpr int kUserToolbarListPlaceholder = 33449;
inline constexpr int kMacroButtonCommand = 33216;

// The show-or-hide command of user toolbar `index` (0-9), and back: -1 for
// a command that is no user toolbar's.
int UserToolbarCommand(int index);
int UserToolbarIndex(int command);

// Whether a button of the command may sit on a toolbar: not the toolbar
// list's user-toolbar entries, nor the recent files or the module range,
// whose meanings change while the program runs.
bool MayGoOnToolbar(int command);

// A menu entry's text as a button shows it: no access-key marks, no
// shortcut.
std::string ButtonTextOf(std::string_view menuText);

// A button: `id` 0 is a separator; a macro button has `macro` 1.
struct ToolbarButtonRecord {
  int id = 0;
  std::string text;
  int macro = 0;
  bool operator==(const ToolbarButtonRecord&) const = default;
};

struct CustomizeCategory {
  std::string name;
  std::vector<ToolbarButtonRecord> commands;
};

// One category per top-level menu of the menus, in their order (the same
// menu name of a later menu adds to the first's), each command once in menu
// order; then "Macros" with its one "Macro Button".
std::vector<CustomizeCategory> CustomizeCategories(const std::vector<const MenuDefinition*>& menus);

// The buttons a toolbar is made with.
std::vector<ToolbarButtonRecord> DefaultButtons(const ToolbarDefinition& definition);

// ---- User toolbar names -----------------------------------------------------

enum class ToolbarNameProblem { None, Empty, Taken };

// Blanks at both ends do not count.
std::string TrimToolbarName(std::string_view name);
// `others` are the titles of every other toolbar; a name differing from one
// only in letter case is taken.
ToolbarNameProblem CheckToolbarName(std::string_view name, const std::vector<std::string>& others);
// The text telling the user why the name cannot be used; empty for None.
std::string ToolbarNameProblemText(ToolbarNameProblem problem, std::string_view name);
// "Custom N" with the lowest N from 1 that no toolbar has.
std::string DefaultUserToolbarName(const std::vector<std::string>& taken);
// The lowest index 0-9 that `used` lacks; -1 when all ten exist.
int FreeUserToolbarIndex(const std::vector<int>& used);

// ---- Stored form ------------------------------------------------------------

// An application toolbar (its id) whose buttons the user changed, or a user
// toolbar (its show-or-hide command) with its name.
struct StoredToolbar {
  int id = 0;
  std::string name;
  std::vector<ToolbarButtonRecord> buttons;
  bool operator==(const StoredToolbar&) const = default;
};

struct StoredToolbarsRead {
  std::vector<StoredToolbar> toolbars;
  // The numbers (from 1) of the lines that could not be used; the other
  // lines are read all the same.
  std::vector<int> unreadLines;
};

// Lines of "toolbar<TAB>id<TAB>name", "button<TAB>command<TAB>macro<TAB>text"
// and "separator"; names and texts are escaped so that no tab or line break
// of theirs can end a field.
std::string WriteStoredToolbars(const std::vector<StoredToolbar>& toolbars);
// `applicationToolbars` are the ids of the toolbars whose buttons may be
// stored; a toolbar of any other id, a second toolbar of an id or name, and
// a button of a command that may not go on a toolbar are left out.
StoredToolbarsRead ReadStoredToolbars(std::string_view text, const std::vector<int>& applicationToolbars);

}  // namespace quel
