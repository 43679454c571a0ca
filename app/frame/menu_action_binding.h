#pragma once
// The menu action files on the main window's menus: each popup, as it
// opens, first loses what the actions did the last time and then takes them
// again, so a menu shows the files' entries once, for the menu bar in use.
#include <QObject>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/menu_actions.h"

class QMenu;
class QWidget;
class QMenuBar;

namespace quel {

class CommandBinder;
class CommandTarget;
class Profile;

inline constexpr int kMacroSecurityCommand = 33399;

class MenuActionBinding final : public QObject {
  Q_OBJECT

 public:
  struct Host {
    // The folders to read, in order, asked at each load.
    std::function<std::vector<std::filesystem::path>()> folders;
    // The menu without a plan is showing.
    std::function<bool()> isNoPlanMenu;
    // Names the entries whose programs were refused, once per load.
    std::function<void(const std::string&)> showStatus;
  };

  MenuActionBinding(CommandBinder& binder, Host host, QObject* parent = nullptr);

  // Applies the actions to every popup of the bar as it opens.
  void Watch(QMenuBar& bar);
  // Reads the files the first time, or again when forced.
  void Load(bool force);
  const MenuActionList& Actions() const { return actions_; }
  // Undoes the last pass on the popup and applies the actions again.
  void Apply(QMenu& menu);

 private:
  void WatchMenu(QMenu& menu);

  CommandBinder& binder_;
  Host host_;
  MenuActionList actions_;
  bool loaded_ = false;
};

// The module range 55000-57000 and Macro Security on the application, the
// reload of the menu files (33219) on the main window. A module method runs
// with the module-call flag set, when one is given.
void RegisterModuleCommands(CommandTarget& application, CommandTarget& frame, MenuActionBinding& binding,
                            Profile& profile, std::function<QWidget*()> parent, bool* moduleCallFlag = nullptr);

}  // namespace quel
