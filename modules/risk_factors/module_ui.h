#pragma once
// What the module shows the user: its message boxes, the file dialogs, its
// own windows (the command chooser, the options) and its help pages. The
// module's Qt library gives the windows; without a visible program (a
// script driving it) the headless answers below are taken.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quel::riskfactors {

class DrivingRisksChart;
class OptionsForm;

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
  // The command chooser: true with the chosen word after OK.
  virtual bool ChooseCommand(std::string& command) = 0;
  // The options window over the form; its browse and help buttons run the
  // actions. True after OK.
  struct OptionsActions {
    std::function<void()> browse;
    std::function<void()> help;
  };
  virtual bool ShowOptions(OptionsForm& form, const OptionsActions& actions) = 0;
  // Opens a page of the program's help; false when it could not be shown.
  virtual bool OpenHelpPage(const std::string& path) = 0;
  // The "Driving Risks" window over the chart until the user closes it;
  // its Help button runs `help`.
  virtual void ShowDrivingRisks(DrivingRisksChart& chart, const std::function<void()>& help) = 0;
};

// No user: messages take their first button (OK, Yes), dialogs are
// cancelled, pages are not shown. The last message is kept for whoever
// reports on the run.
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
  bool ChooseCommand(std::string&) override { return false; }
  bool ShowOptions(OptionsForm&, const OptionsActions&) override { return false; }
  bool OpenHelpPage(const std::string&) override { return false; }
  void ShowDrivingRisks(DrivingRisksChart&, const std::function<void()>&) override {}
  const std::string& LastMessage() const { return lastMessage_; }

 private:
  std::string lastMessage_;
};

// The module's windows library when the program shows windows; null when
// it is missing or the process has no widgets.
std::unique_ptr<RiskFactorsUi> LoadWindowsUi();

}  // namespace quel::riskfactors
