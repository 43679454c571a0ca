/*
 * Formats, normalises and steps lag texts: a typed lag is parsed into sub-units and written out
 * again by the same formatter that gives the zero lag.
 */
#include "document/editing/serial_link_lags.h"

#include <algorithm>
#include <charconv>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"

namespace quel {

std::string ZeroLagText(const CBrenmoDoc& plan) { return plan.FormatDuration(0, false); }

std::optional<std::string> PlanFormOfLag(const CBrenmoDoc& plan, std::string_view text, bool showErrors) {
  int subUnits = 0;
  if (!plan.ParseDuration(subUnits, text, true, showErrors, plan.GetDates().Settings().m_dHoursPerDay,
                          plan.Settings().display.m_dDaysPerWeek))
    return std::nullopt;
  return plan.FormatDuration(subUnits, false);
}

std::string StepLagUpDown(std::string_view text, int step) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int value = 0;
  // A text with no leading number, or one too large for an int, leaves the value at 0. "5d"
  // stepped by 1 gives "6" without its unit.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return std::to_string(std::clamp(value + step, kLagUpDownMinimum, kLagUpDownMaximum));
}

}  // namespace quel
