#pragma once
// "Change Task Durations" over the active plan: its calendars in the plan's
// order, and OK's checks, question and change.
#include <string>
#include <vector>

#include "modules/duration_changer/change_durations_window.h"
#include "platform/automation/dispatch.h"

namespace quel::durations {

class ChangeDurationsForm final : public ChangeDurationsWindow {
 public:
  explicit ChangeDurationsForm(Ref<Dispatch> plan);

  const std::vector<std::string>& CalendarNames() const override { return calendars_; }
  std::string InitialFactor() const override { return "120"; }
  // An empty calendar or a factor not above 0 is refused with a message;
  // any answer but Yes to the question closes without a change.
  OkOutcome Ok(const std::string& calendar, const std::string& factorText) override;

 private:
  Ref<Dispatch> plan_;
  std::vector<std::string> calendars_;
};

}  // namespace quel::durations
