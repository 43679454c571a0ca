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
class QShortcut;
class QToolBar;
class QWidget;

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
  // An action of the command; the text may hold '&' and, after a tab, the
  // shortcut the menu shows beside it.
  QAction* CreateAction(int id, const std::string& text, QObject* parent);
  // Makes the table's keys run their commands while the window is active,
  // in place of the keys installed before.
  void InstallAccelerators(QWidget& window, const AcceleratorTable& table);

  void UpdateMenu(QMenu& menu);
  void UpdateAll();
  static void ApplyState(QAction& action, const CommandState& state);

  // The first live action of the command; null when none.
  QAction* FindAction(int id) const;
  // The command an action of a binder runs; 0 for any other action.
  static int CommandIdOf(const QAction& action);

 private:
  // The state, and the entry's key only where a handler runs the command:
  // a key that does nothing is not offered.
  void Refresh(QAction& action, int id);

  CommandRouter& router_;
  std::vector<std::pair<int, QPointer<QAction>>> actions_;
  std::vector<QPointer<QShortcut>> accelerators_;
};

}  // namespace quel
