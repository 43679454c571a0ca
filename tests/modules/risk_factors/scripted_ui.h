/*
 * Plays the user behind the module's windows so that tests run without a screen. A test fills the
 * answer and path queues and sets the callbacks before it drives the module. Each call then
 * records what it was given, takes its reply from the script, and leaves the records for the test
 * to read. Messages, file dialogs and windows keep separate records, while open and save dialogs
 * draw on one shared path queue.
 */
#pragma once
// The user of the module's windows in tests: every message is written down
// and answered from a script (then with its first button), file dialogs
// give the paths scripted for them, the chooser and the options window run
// the scripted steps.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/driving_risks.h"
#include "modules/risk_factors/options_form.h"

namespace quel::riskfactors {

class ScriptedUi final : public RiskFactorsUi {
 public:
  struct Shown {
    std::string text;
    std::string title;
    MessageButtons buttons;
  };
  MessageAnswer Message(const std::string& text, const std::string& title, MessageButtons buttons) override {
    shown.push_back({text, title, buttons});
    // Answers are used up front to back and not checked against the buttons shown. Once the queue
    // is empty, a YesNo message gets Yes and any other gets Ok.
    if (!answers.empty()) {
      const MessageAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  }
  std::string OpenFile(const std::string& title, const std::string&, const std::string&, const std::string&) override {
    dialogs.push_back(title);
    return Next();
  }
  std::string SaveFile(const std::string& title, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {
    dialogs.push_back(title);
    return Next();
  }
  bool OpenHelpPage(const std::string& path) override {
    pages.push_back(path);
    return true;
  }
  // The module's windows by their form names.
  bool ShowWindow(ModuleWindow& form) override {
    // The form name alone decides the static_cast below, so a window must carry the name that
    // belongs to its type.
    const std::string_view name = form.FormName();
    if (name == kCommandChooserFormName) {
      auto& chooser = static_cast<CommandChooserForm&>(form);
      ++chooserShown;
      chooser.command = chosenCommand;
      chooser.ok = chooserOk;
    } else if (name == kOptionsFormName) {
      auto& window = static_cast<OptionsWindow&>(form);
      // Copied before the callback runs, so it keeps the form as it was opened even if the
      // callback edits window.form.
      optionsOpened = window.form;
      // Without an onOptions callback the window counts as not accepted.
      window.accepted = onOptions && onOptions(window.form, window.actions);
    } else if (name == kDrivingRisksFormName) {
      ++chartsShown;
      if (onChart) onChart(static_cast<DrivingRisksChart&>(form));
    } else if (onWindow) {
      return onWindow(form);
    } else {
      return false;
    }
    return true;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& message : shown) texts.push_back(message.text);
    return texts;
  }

  std::vector<Shown> shown;
  std::deque<MessageAnswer> answers;
  std::deque<std::string> paths;
  std::vector<std::string> dialogs;
  std::vector<std::string> pages;
  int chooserShown = 0;
  std::string chosenCommand = "edit";
  bool chooserOk = false;
  OptionsForm optionsOpened;
  std::function<bool(OptionsForm&, const OptionsActions&)> onOptions;
  int chartsShown = 0;
  std::function<void(DrivingRisksChart&)> onChart;
  // Any other window (false: not shown).
  std::function<bool(ModuleWindow&)> onWindow;

 private:
  std::string Next() {
    // An exhausted script gives an empty path. Paths must be queued in the order the dialogs come
    // up, whichever kind they are.
    if (paths.empty()) return {};
    std::string path = paths.front();
    paths.pop_front();
    return path;
  }
};

}  // namespace quel::riskfactors
