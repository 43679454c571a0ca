#pragma once
// The module's windows as the engine fills them: the retrieval dialog
// (Start runs the retrieval, which closes the dialog when it went through;
// Close, or the window's close box, ends it), the two ID questions and the
// options dialog. The program shows them through its module window port.
#include <functional>
#include <string>
#include <string_view>

#include "modules/arm_risk_feed/arm_settings.h"
#include "modules/common/module_window.h"

namespace quel::arm {

inline constexpr std::string_view kGetArmRisksFormName = "ArmRiskFeed.frmGetARMRisks";
inline constexpr std::string_view kProjectIdFormName = "ArmRiskFeed.frmProjectID";
inline constexpr std::string_view kArmIdFormName = "ArmRiskFeed.frmARMID";
inline constexpr std::string_view kArmOptionsFormName = "ArmRiskFeed.frmOptions";

class FrmGetArmRisks final : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kGetArmRisksFormName; }
  // Start: true when the retrieval went through (the dialog then closes).
  std::function<bool()> start;
  std::function<void()> options;
  // Close while a request runs ends the request.
  bool closeRequested = false;
};

// "Please provide the Project ID" or "Please provide the ARM ID".
class FrmAskId final : public ModuleWindow {
 public:
  explicit FrmAskId(std::string_view form) : form_(form) {}
  std::string_view FormName() const override { return form_; }
  std::string text;
  bool bCancelled = true;

 private:
  std::string_view form_;
};

class FrmArmOptions final : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kArmOptionsFormName; }
  // Shown in the boxes: "http://" for an address not set up.
  ArmSettings shown;
  // The client's timeouts, in seconds, for the user to see.
  long connectTimeoutSeconds = 0;
  long requestTimeoutSeconds = 0;
  // Update: stores what the boxes hold.
  std::function<void(const ArmSettings&)> update;
};

}  // namespace quel::arm
