#pragma once
// The module's windows as the program opens them through its module window
// port: each form names itself, and the program's Qt window reads and
// drives it through these interfaces alone (the module's code stays in the
// module's library).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "modules/common/module_window.h"

namespace quel {
class PlotModel;
}

namespace quel::riskfactors {

class OptionsForm;

inline constexpr std::string_view kCommandChooserFormName = "frmCommandSelect";
inline constexpr std::string_view kOptionsFormName = "frmLoadRiskFactors";
inline constexpr std::string_view kDrivingRisksFormName = "frmTornado";

// The command chooser: the word chosen, and whether OK closed it.
struct CommandChooserForm final : ModuleWindow {
  std::string_view FormName() const override { return kCommandChooserFormName; }
  std::string command;
  bool ok = false;
};

// What the options window's Browse and Help buttons do.
struct OptionsActions {
  std::function<void()> browse;
  std::function<void()> help;
};

// The options window over its form; `accepted` after OK.
struct OptionsWindow final : ModuleWindow {
  OptionsWindow(OptionsForm& shown, OptionsActions buttons) : form(shown), actions(std::move(buttons)) {}
  std::string_view FormName() const override { return kOptionsFormName; }
  OptionsForm& form;
  OptionsActions actions;
  bool accepted = false;
};

// The "Driving Risks" chart as its window drives it.
class DrivingRisksForm : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kDrivingRisksFormName; }
  virtual std::int32_t ShowTop() const = 0;
  virtual void SetCostMode(bool cost) = 0;
  // One more or one fewer risk drawn; false when N stays.
  virtual bool SpinUp() = 0;
  virtual bool SpinDown() = 0;
  // What "Copy Data to clipboard" puts there.
  virtual std::string CopyText() const = 0;
  // The plot as drawn now (kept at one address).
  virtual PlotModel& Plot() = 0;
  virtual void Help() = 0;
};

}  // namespace quel::riskfactors
