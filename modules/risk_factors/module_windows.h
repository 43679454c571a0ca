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
class QuelGrid;
}

namespace quel::riskfactors {

class OptionsForm;

inline constexpr std::string_view kCommandChooserFormName = "frmCommandSelect";
inline constexpr std::string_view kOptionsFormName = "frmLoadRiskFactors";
inline constexpr std::string_view kDrivingRisksFormName = "frmTornado";
inline constexpr std::string_view kRiskFactorEditorFormName = "frmEditRiskFactors";
inline constexpr std::string_view kAssignRiskFormName = "frmAssignRisk";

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

// What a window built over the grid control asks of its form: the grid it
// shows, beeps the rules asked for, and whether the form closed itself.
class GridWindowForm : public ModuleWindow {
 public:
  // The window's grid, given before anything else is asked.
  virtual void Attach(QuelGrid& grid) = 0;
  // Beeps asked for since the last call.
  virtual int TakeBeeps() = 0;
  virtual bool Closing() const = 0;
};

// "Edit Risk Factors": the grid's events and the six buttons.
class RiskFactorEditorForm : public GridWindowForm {
 public:
  std::string_view FormName() const override { return kRiskFactorEditorFormName; }
  // The window's activation: false when it closes at once.
  virtual bool Activate() = 0;
  virtual void SaveToFile() = 0;
  virtual void LoadFromFile() = 0;
  virtual void DeleteRisk() = 0;
  virtual void Help() = 0;
  virtual void Ok() = 0;
  virtual void Cancel() = 0;
  // The grid's events (public indexes; key codes and characters by
  // reference, 0 stops them).
  virtual void CellClick(std::int16_t row, std::int16_t col) = 0;
  virtual void CellDblClick(std::int16_t row, std::int16_t col) = 0;
  virtual void MouseDown(std::int16_t button, std::int16_t shift) = 0;
  virtual void ValidateRow() = 0;
  virtual void KeyDown(std::int16_t& keyCode, std::int16_t shift) = 0;
  virtual void KeyPress(std::int16_t& keyAscii) = 0;
};

// "Assign Risk Factors": the task shown, the grid's changes and the buttons.
class AssignRiskForm : public GridWindowForm {
 public:
  std::string_view FormName() const override { return kAssignRiskFormName; }
  // The window's opening: false when there is no task to show.
  virtual bool Open() = 0;
  // "A100 - Foundations".
  virtual std::string SelectedTaskText() const = 0;
  virtual void TextChange(std::int16_t row, std::int16_t col) = 0;
  virtual void Next() = 0;
  virtual void Previous() = 0;
  virtual void Ok() = 0;
  virtual void Cancel() = 0;
  virtual void Help() = 0;
  // The rows' look: enabled for normal and summary tasks only.
  virtual bool RowsEnabled() const = 0;
  // The window's place in twips from the screen's corner, as last kept.
  virtual void Place(int& top, int& left) const = 0;
  virtual void KeepPlace(int top, int left) = 0;
};

}  // namespace quel::riskfactors
