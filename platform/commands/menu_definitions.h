#pragma once
// The program's menus and toolbars as data: the menu shown while no plan is
// open (5004), the menu of plan windows (5005) and the twelve toolbars. The
// user interface builds its menus and bars from these tables; handlers are
// registered separately on the command targets.
//
// An entry's text marks its access key with '&'; a shortcut follows a tab
// ("&Open...\tCtrl+O") and is also a key of the accelerator table.
#include <string>
#include <string_view>
#include <vector>

#include "platform/commands/accelerator_table.h"

namespace quel {

struct MenuEntry {
  enum class Kind { Command, Popup, Separator };
  Kind kind = Kind::Command;
  int id = 0;
  std::string text;
  std::vector<MenuEntry> children;
};

struct MenuDefinition {
  int id = 0;
  std::vector<MenuEntry> popups;
};

struct ToolbarButton {
  int id = 0;
  std::string text;
};

struct ToolbarDefinition {
  int id = 0;
  // String-table number of the bar's title; 0 for the placeholder.
  unsigned int titleString = 0;
  // The row it docks in (0: upper, 1: lower); buttons in table order.
  int row = 0;
  bool visibleAtStart = true;
  // The placeholder is never offered in the toolbar lists.
  bool listed = true;
  std::vector<ToolbarButton> buttons;
};

const MenuDefinition& NoPlanMenu();
// The toolbar list (View, Toolbars and the toolbars' context menu): one
// show-or-hide entry per listed toolbar, one per user toolbar, then
// Customize.
std::vector<MenuEntry> ToolbarListEntries();
const MenuDefinition& PlanMenu();
// In creation order: Standard, Risk, Plan, Gantt, Microsoft Project,
// Varendel, Format, Logic View, PERT chart, Resource, Timescale, placeholder.
// Within a row the bars dock left to right in `DockingOrder`.
const std::vector<ToolbarDefinition>& ApplicationToolbars();
std::vector<int> DockingOrder(int row);

// The shortcut after the tab of an entry's text; empty when none.
std::string_view MenuShortcut(std::string_view text);
// The shortcuts of every entry of the menu.
AcceleratorTable AcceleratorsOf(const MenuDefinition& menu);
// The keys of a plan window: those of its menu, Alt+Backspace for Undo,
// the undo keys (Ctrl+Z, Ctrl+Y) and the undo list (Alt+/).
AcceleratorTable PlanWindowAccelerators();
// The first entry with that id, searched depth first; null when none.
const MenuEntry* FindMenuEntry(const MenuDefinition& menu, int id);

}  // namespace quel
