/*
 * Turns one popup of a context menu resource into a QMenu, runs it and returns the chosen
 * command's id. The overload taking PopupItemStates does the work; the others only prepare the
 * states for it.
 */
#include "views/common/ui/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/commands/context_menus.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

bool Holds(std::span<const int> ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

int ChooseFromPopup(QWidget* owner, int menuId, int subMenu, const QPoint& globalPoint) {
  return ChooseFromPopup(owner, menuId, subMenu, globalPoint, PopupItemStates{});
}

int ChooseFromPopup(QWidget* owner, int menuId, int subMenu, const QPoint& globalPoint,
                    const PopupItemStates& states) {
  const std::vector<MenuEntry>* entries = FindContextPopup(menuId, subMenu);
  if (entries == nullptr || entries->empty()) return 0;
  QMenu menu(owner);
  for (const MenuEntry& entry : *entries) {
    // Entries that are neither separators nor commands are left out of the popup.
    if (entry.kind == MenuEntry::Kind::Separator) {
      menu.addSeparator();
    } else if (entry.kind == MenuEntry::Kind::Command && !Holds(states.hidden, entry.id)) {
      QAction* action = menu.addAction(QString::fromStdString(entry.text));
      // The id travels in the action's data, from which the result is read after the menu closes.
      action->setData(entry.id);
      action->setEnabled(!Holds(states.disabled, entry.id));
      if (Holds(states.checked, entry.id)) {
        action->setCheckable(true);
        action->setChecked(true);
      }
    }
  }
  // exec waits until the menu closes and gives null when it is dismissed, which becomes 0; a
  // command with id 0 could not be told from that.
  const QAction* chosen = menu.exec(globalPoint);
  return chosen != nullptr ? chosen->data().toInt() : 0;
}

int ChooseFromPopup(QWidget* owner, int menuId, int subMenu, const QPoint& globalPoint,
                    const CommandEnabled& enabled) {
  std::vector<int> disabled;
  // An empty `enabled` greys nothing, so callers need not set one. An unknown popup is left to the
  // call below, which returns 0.
  if (const std::vector<MenuEntry>* entries = FindContextPopup(menuId, subMenu); entries != nullptr && enabled) {
    for (const MenuEntry& entry : *entries)
      if (entry.kind == MenuEntry::Kind::Command && !enabled(entry.id)) disabled.push_back(entry.id);
  }
  PopupItemStates states;
  states.disabled = disabled;
  return ChooseFromPopup(owner, menuId, subMenu, globalPoint, states);
}

}  // namespace quel
