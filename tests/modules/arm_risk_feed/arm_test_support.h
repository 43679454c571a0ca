#pragma once
// What the ARM module's tests share: the service's answers (in the
// service's default namespace, as the loopback fake sends them) and the
// module's windows answered as a user would.
#include <deque>
#include <string>
#include <vector>

#include "modules/arm_risk_feed/arm_forms.h"
#include "modules/common/module_window.h"

namespace quel::arm {

std::string ItemAnswer(const std::vector<std::string>& ids);
// Risks R1 (impacts on `knownTask` and on "GONE") and R2 (on `knownTask`),
// durations in the service's units.
std::string ImpactsAnswer(const std::string& knownTask, const std::string& duration = "28800");

class ScriptedArmWindows final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override;

  // The retrieval dialog's buttons in turn: "start", "options", "close".
  std::deque<std::string> buttons;
  // The ID questions' answers in turn; "" is Cancel.
  std::deque<std::string> ids;
  // Options: the values Update stores, or none for Close.
  std::deque<ArmSettings> updates;
  std::vector<std::string> shown;
  std::vector<ArmSettings> optionsOpened;
};

}  // namespace quel::arm
