#pragma once
// "Change Task Durations" as the program's dialog drives it: the calendar
// names to choose from, the factor's first text, and OK with what the user
// chose, which says where the focus goes or that the dialog closes.
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"

namespace quel::durations {

inline constexpr std::string_view kChangeDurationsFormName = "frmChangeDur";
inline constexpr const char* kChangeDurationsTitle = "Change Task Durations";

enum class OkOutcome { FocusCalendar, FocusFactor, Close };

class ChangeDurationsWindow : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kChangeDurationsFormName; }
  virtual const std::vector<std::string>& CalendarNames() const = 0;
  virtual std::string InitialFactor() const = 0;
  virtual OkOutcome Ok(const std::string& calendar, const std::string& factorText) = 0;
};

}  // namespace quel::durations
