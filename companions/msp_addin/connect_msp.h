#pragma once
// The add-in object the host connects: on connection it puts the risk
// commands into the host as a tool bar and as a menu (found again by name
// and tag when the host still shows them), on disconnection it saves the
// tool bar's place; a click refreshes the settings and runs the command
// whose caption matches exactly.
#include <filesystem>
#include <functional>
#include <string>

#include "companions/msp_addin/addin_commands.h"
#include "companions/msp_addin/addin_settings.h"

namespace quel {

class ApplicationSettings;
class CommandBar;
class CommandBars;
class IPrompt;
struct CommandBarControl;

class ConnectMSP {
 public:
  using CommandRunner = std::function<void(const AddinCommandRow& row)>;
  ConnectMSP(IPrompt& prompt, ApplicationSettings& settings, std::filesystem::path addinFolder,
             CommandRunner runner);

  void AddinInstance_OnConnection(CommandBars& bars);
  void AddinInstance_OnDisconnection();
  bool IsConnected() const { return toolBar_ != nullptr; }

  void ToolBar_ButtonClick(const CommandBarControl& button);
  void MenuBar_ButtonClick(const CommandBarControl& button);

  CommandBar* ToolBar() const { return toolBar_; }
  CommandBarControl* MenuPopup() const { return menu_; }
  const AddinSettings& Settings() const { return settings_; }

 private:
  void ConnectToolBar(CommandBars& bars);
  void ConnectMenu(CommandBar& menuBar);
  void SaveToolBarLayout();
  void Route(const CommandBarControl& button, bool fromMenu);

  IPrompt& prompt_;
  ApplicationSettings& store_;
  std::filesystem::path addinFolder_;
  CommandRunner runner_;
  AddinSettings settings_;
  CommandBar* toolBar_ = nullptr;
  CommandBarControl* menu_ = nullptr;
};

}  // namespace quel
