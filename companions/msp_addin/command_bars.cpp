/*
 * Keeps bars and controls in owning vectors and hands out raw pointers and references to them.
 * Each element sits behind its own unique_ptr, so those pointers stay good while the vectors grow.
 * Lookups give null on no match, which tells the caller to add the item.
 */
#include "companions/msp_addin/command_bars.h"

namespace quel {

CommandBarControl* CommandBar::FindControl(ControlType type, std::string_view tag, bool recursive) const {
  for (const auto& control : controls_) {
    if (control->type == type && control->tag == tag)
      return control.get();
  }
  if (!recursive)
    return nullptr;
  // This level was searched first, so a direct control wins over an equal one inside a popup.
  for (const auto& control : controls_) {
    if (control->popup) {
      if (CommandBarControl* found = control->popup->FindControl(type, tag, true))
        return found;
    }
  }
  return nullptr;
}

CommandBarControl& CommandBar::AddControl(ControlType type, std::string_view parameter, int before, bool temporary) {
  auto control = std::make_unique<CommandBarControl>();
  control->type = type;
  control->parameter = std::string(parameter);
  control->temporary = temporary;
  if (type == ControlType::Popup)
    control->popup = std::make_unique<CommandBar>(std::string(parameter), temporary);
  auto at = controls_.end();
  // With five controls, 4 inserts ahead of the fourth; 0, negatives and 6 append.
  if (before >= 1 && before <= Count())
    at = controls_.begin() + (before - 1);
  return **controls_.insert(at, std::move(control));
}

CommandBars::CommandBars() : menuBar_("Menu Bar") {}

CommandBar* CommandBars::Item(std::string_view name) const {
  for (const auto& bar : bars_) {
    if (bar->Name() == name)
      return bar.get();
  }
  return nullptr;
}

CommandBar& CommandBars::Add(std::string_view name, bool temporary) {
  bars_.push_back(std::make_unique<CommandBar>(std::string(name), temporary));
  return *bars_.back();
}

}  // namespace quel
