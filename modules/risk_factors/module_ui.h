#pragma once
// What the module shows the user: its message boxes, the file dialogs, its
// own windows (the command chooser, the options, the driving risks) and its
// help pages. While the program shows its window they go through what the
// program gives every module (its prompt, its file dialogs, its module
// window port); without a visible program (a script driving it) the
// headless answers below are taken.
#include <string>

#include "modules/risk_factors/module_windows.h"

namespace quel::riskfactors {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class RiskFactorsUi {
 public:
  virtual ~RiskFactorsUi() = default;
  virtual MessageAnswer Message(const std::string& text, const std::string& title, MessageButtons buttons) = 0;
  // The chosen path; empty when cancelled.
  virtual std::string OpenFile(const std::string& title, const std::string& folder, const std::string& filterName,
                               const std::string& pattern) = 0;
  virtual std::string SaveFile(const std::string& title, const std::string& folder, const std::string& filterName,
                               const std::string& pattern, const std::string& defaultExtension) = 0;
  // Opens a page of the program's help; false when it could not be shown.
  virtual bool OpenHelpPage(const std::string& path) = 0;
  // One of the module's windows, until the user closes it; false when it
  // could not be shown.
  virtual bool ShowWindow(ModuleWindow& form) = 0;

  // The command chooser: true with the chosen word after OK.
  bool ChooseCommand(std::string& command);
  // The options window over the form; true after OK.
  bool ShowOptions(OptionsForm& form, const OptionsActions& actions);
};

// No user: messages take their first button (OK, Yes), dialogs are
// cancelled, pages and windows are not shown. The last message is kept for
// whoever reports on the run.
class HeadlessRiskFactorsUi final : public RiskFactorsUi {
 public:
  MessageAnswer Message(const std::string& text, const std::string& title, MessageButtons buttons) override;
  std::string OpenFile(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  std::string SaveFile(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {
    return {};
  }
  bool OpenHelpPage(const std::string&) override { return false; }
  bool ShowWindow(ModuleWindow&) override { return false; }
  const std::string& LastMessage() const { return lastMessage_; }

 private:
  std::string lastMessage_;
};

// The program's prompt, file dialogs, pages and module windows.
class ProgramRiskFactorsUi final : public RiskFactorsUi {
 public:
  MessageAnswer Message(const std::string& text, const std::string& title, MessageButtons buttons) override;
  std::string OpenFile(const std::string& title, const std::string& folder, const std::string& filterName,
                       const std::string& pattern) override;
  std::string SaveFile(const std::string& title, const std::string& folder, const std::string& filterName,
                       const std::string& pattern, const std::string& defaultExtension) override;
  bool OpenHelpPage(const std::string& path) override;
  bool ShowWindow(ModuleWindow& form) override;
};

}  // namespace quel::riskfactors
