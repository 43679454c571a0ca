#include "views/common/ui/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QWidget>

#include <vector>

#include "platform/commands/context_menus.h"

namespace quel {

int ChooseFromPopup(QWidget* owner, int menuId, int subMenu, const QPoint& globalPoint) {
  const std::vector<MenuEntry>* entries = FindContextPopup(menuId, subMenu);
  if (entries == nullptr || entries->empty()) return 0;
  QMenu menu(owner);
  for (const MenuEntry& entry : *entries) {
    if (entry.kind == MenuEntry::Kind::Separator) {
      menu.addSeparator();
    } else if (entry.kind == MenuEntry::Kind::Command) {
      QAction* action = menu.addAction(QString::fromStdString(entry.text));
      action->setData(entry.id);
    }
  }
  const QAction* chosen = menu.exec(globalPoint);
  return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace quel
