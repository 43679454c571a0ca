#pragma once
// The program's context menus (menu resource 5012): one popup per place
// that has a menu of its own, found by its index; and the plan window's
// sheet menus (2603).
#include "platform/commands/menu_definitions.h"

namespace quel {

inline constexpr int kContextMenus = 5012;
// The plan window's own menus: popup 0 on the sheet tabs, popup 1 on a
// sheet's active-pane strip.
inline constexpr int kSheetMenus = 2603;
inline constexpr int kSheetTabsPopup = 0;
inline constexpr int kSheetStripPopup = 1;

const MenuDefinition& ContextMenus();
// The entries of popup `subMenu` of menu `menuId`; null when there is none.
const std::vector<MenuEntry>* FindContextPopup(int menuId, int subMenu);

}  // namespace quel
