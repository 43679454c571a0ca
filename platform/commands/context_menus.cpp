#include "platform/commands/context_menus.h"

namespace quel {

namespace {

MenuEntry Item(int id, std::string text) { return {MenuEntry::Kind::Command, id, std::move(text), {}}; }
MenuEntry Popup(std::string text, std::vector<MenuEntry> children) {
  return {MenuEntry::Kind::Popup, 0, std::move(text), std::move(children)};
}

}  // namespace

const MenuDefinition& ContextMenus() {
  // Popups are found by index; places whose menu is not built yet hold an
  // empty popup.
  static const MenuDefinition menu{
      kContextMenus,
      {Popup("Placeholder 0", {}),
       Popup("PERTCHART", {Item(33034, "&Delete Task"), Item(33037, "Task Details...")})}};
  return menu;
}

const std::vector<MenuEntry>* FindContextPopup(int menuId, int subMenu) {
  if (menuId != kContextMenus) return nullptr;
  const auto& popups = ContextMenus().popups;
  if (subMenu < 0 || static_cast<std::size_t>(subMenu) >= popups.size()) return nullptr;
  return &popups[static_cast<std::size_t>(subMenu)].children;
}

}  // namespace quel
