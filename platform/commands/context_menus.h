#pragma once
// The program's context menus (menu resource 5012): one popup per place
// that has a menu of its own, found by its index.
#include "platform/commands/menu_definitions.h"

namespace quel {

inline constexpr int kContextMenus = 5012;

const MenuDefinition& ContextMenus();
// The entries of popup `subMenu` of menu `menuId`; null when there is none.
const std::vector<MenuEntry>* FindContextPopup(int menuId, int subMenu);

}  // namespace quel
