#pragma once
// The state and rules of the module's "Options" window: what to do when the
// risk factor editor opens on a plan without factors (load the default
// file, browse for a file, start empty), the default file, and whether the
// analysis writes each iteration's explanation. The Qt window shows it.
#include <string>

namespace quel::riskfactors {

class ModuleSettings;
class RiskFactorsUi;

class OptionsForm {
 public:
  // Opens on the stored settings.
  void Open(ModuleSettings& settings);
  // 1, 2 or 3; the first enables the file controls, the others disable them.
  void SelectOption(int chosen) {
    option = chosen;
    fileControlsEnabled = chosen == 1;
  }
  // The browse button: an existing file chosen replaces the path.
  void Browse(RiskFactorsUi& ui, const std::string& programFolder);
  // OK: the path as typed, the option ("" for none), the check box.
  void Store(ModuleSettings& settings) const;
  // Help: the page, or the message that it could not be opened.
  void Help(RiskFactorsUi& ui, const std::string& programFolder) const;

  std::string fileName;
  int option = 0;  // 0: none selected
  bool fileControlsEnabled = true;
  bool showIterations = false;
};

// Opens a page of the module's help, or says it could not.
void ShowHelpTopic(RiskFactorsUi& ui, const std::string& programFolder, const std::string& topic);

inline constexpr const char* kOptionsHelpTopic = "Risk_Factors_behavior_during_Risk_Analysis.html";

}  // namespace quel::riskfactors
