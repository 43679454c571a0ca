#pragma once
// The user of the module's windows in tests: every message is written down
// and answered from a script (then with its first button), file dialogs
// give the paths scripted for them, the chooser and the options window run
// the scripted steps.
#include <deque>
#include <functional>
#include <string>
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
  bool ChooseCommand(std::string& command) override {
    ++chooserShown;
    command = chosenCommand;
    return chooserOk;
  }
  bool ShowOptions(OptionsForm& form, const OptionsActions& actions) override {
    optionsOpened = form;
    if (onOptions) return onOptions(form, actions);
    return false;
  }
  bool OpenHelpPage(const std::string& path) override {
    pages.push_back(path);
    return true;
  }

  void ShowDrivingRisks(DrivingRisksChart& chart, const std::function<void()>& help) override {
    ++chartsShown;
    if (onChart) onChart(chart, help);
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
  std::function<void(DrivingRisksChart&, const std::function<void()>&)> onChart;

 private:
  std::string Next() {
    if (paths.empty()) return {};
    std::string path = paths.front();
    paths.pop_front();
    return path;
  }
};

}  // namespace quel::riskfactors
