#include "document/definitions/ui/definition_menu_buttons.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "document/definitions/definition_menus.h"
#include "platform/ui/commands/command_binder.h"

namespace quel {

void FillDefinitionMenu(QMenu& menu, const DefinitionMenu& entries, CommandBinder& binder) {
  menu.clear();
  for (const DefinitionMenuEntry& entry : entries.Entries()) {
    QAction* action = binder.CreateAction(entry.id, entry.text, &menu);
    // Texts are names, not menu texts: an '&' in one is shown as it stands.
    action->setText(QString::fromStdString(entry.text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    menu.addAction(action);
  }
  binder.UpdateMenu(menu);
}

bool MakeDefinitionMenuButton(QToolBar& bar, int command, CommandBinder& binder,
                              std::function<const DefinitionMenu*()> current) {
  QToolButton* button = nullptr;
  for (QAction* action : bar.actions())
    if (CommandBinder::CommandIdOf(*action) == command) button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
  if (button == nullptr) return false;
  auto* menu = new QMenu(button);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &binder, current = std::move(current)] {
    if (const DefinitionMenu* entries = current()) {
      FillDefinitionMenu(*menu, *entries, binder);
    } else {
      menu->clear();
    }
  });
  button->setMenu(menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
  return true;
}

}  // namespace quel
