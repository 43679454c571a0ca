/*
 * Moves the options between the stored settings and the fields the window shows: `Open` fills
 * them, `Browse` may replace the path, and `Store` writes them back.
 */
#include "modules/risk_factors/options_form.h"

#include <filesystem>

#include "modules/risk_factors/module_settings.h"
#include "modules/risk_factors/module_ui.h"

namespace quel::riskfactors {

void OptionsForm::Open(ModuleSettings& settings) {
  fileName = settings.GetFileLocation();
  const std::string stored = settings.GetOptionSetting();
  option = 0;
  fileControlsEnabled = true;
  // Only these three texts select an option: "2" gives 2 and disables the file controls. Anything
  // else leaves option 0 with the controls enabled.
  if (stored == "1" || stored == "2" || stored == "3") SelectOption(stored[0] - '0');
  showIterations = settings.GetShowIterations();
}

void OptionsForm::Browse(RiskFactorsUi& ui, const std::string& programFolder) {
  const std::string folder = (std::filesystem::path(programFolder) / "Samples").string() + "/";
  const std::string chosen = ui.OpenFile("Risk Factors", folder, "Risk Factors (*.xml)", "*.xml");
  std::error_code error;
  // The `error_code` overload reports a failed check as false instead of throwing, so the old path
  // then stays.
  if (!chosen.empty() && std::filesystem::is_regular_file(chosen, error)) fileName = chosen;
}

void OptionsForm::Store(ModuleSettings& settings) const {
  settings.SaveFileLocation(fileName);
  // An option outside 1 to 3 is stored as empty text.
  settings.SaveOptionSetting(option >= 1 && option <= 3 ? std::to_string(option) : std::string());
  settings.SaveShowIterations(showIterations);
}

void OptionsForm::Help(RiskFactorsUi& ui, const std::string& programFolder) const {
  ShowHelpTopic(ui, programFolder, kOptionsHelpTopic);
}

void ShowHelpTopic(RiskFactorsUi& ui, const std::string& programFolder, const std::string& topic) {
  const std::filesystem::path page = std::filesystem::path(programFolder) / "Help" / topic;
  std::error_code error;
  // A missing page and a page that would not open end in the same message.
  if (std::filesystem::is_regular_file(page, error) && ui.OpenHelpPage(page.string())) return;
  ui.Message("There was a problem opening the Risk Factors on-line help.\r\nPlease contact Support for assistance.",
             "Risk Factors", MessageButtons::Ok);
}

}  // namespace quel::riskfactors
