#pragma once
// Binds Qt actions to command ids: menus and toolbar buttons are built from
// the engine's definitions, each action runs its command through the router,
// and shows the command's state (enabled, check, radio, text). A menu asks
// for the states of its entries when it is about to show; UpdateAll asks for
// every action, on state changes.
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

#include "platform/commands/menu_definitions.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace quel {

class CommandRouter;
class CommandState;

class CommandBinder : public QObject {
  Q_OBJECT

 public:
  explicit CommandBinder(CommandRouter& router, QObject* parent = nullptr);

  // Replaces the bar's menus by those of the definition.
  void BuildMenuBar(QMenuBar& bar, const MenuDefinition& menu);
  // Fills the menu with the entries (sub-menus included).
  void FillMenu(QMenu& menu, const std::vector<MenuEntry>& entries);
  void FillToolbar(QToolBar& toolbar, const ToolbarDefinition& definition);
  // An action of the command; the text may hold '&' and a tab with the
  // shortcut, which becomes the action's key sequence.
  QAction* CreateAction(int id, const std::string& text, QObject* parent);

  void UpdateMenu(QMenu& menu);
  void UpdateAll();
  static void ApplyState(QAction& action, const CommandState& state);

  // The first live action of the command; null when none.
  QAction* FindAction(int id) const;

 private:
  CommandRouter& router_;
  std::vector<std::pair<int, QPointer<QAction>>> actions_;
};

}  // namespace quel
