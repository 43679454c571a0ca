// Duration text of the plan: a DurationText made from the settings as they
// stand at each call, so that a changed unit, display option or working day
// takes effect at once.
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/fields/task_field_reader_sources.h"

namespace quel {

// Formats and parses durations by handing each call to a fresh DurationText. The methods differ in
// where a day's hours and a week's days come from: the plan's settings, a calendar through
// CalendarPeriods, or the caller's own figures. No result is kept between calls.
DurationText CBrenmoDoc::GetDurationText() const {
  // The same settings as the field reader's (task_field_reader_sources.h).
  return DurationText(context_, parts_->numberFormat_, MakePlanDurationSettings(parts_->dates_, parts_->settings_.display));
}

DurationPeriods CBrenmoDoc::CalendarPeriods(int calendar) const {
  DurationPeriods periods;
  // Fills both figures through references, so the struct has to exist first.
  parts_->calendars_.GetCalendarHoursAndDays(calendar, periods.hoursPerDay, periods.daysPerWeek);
  return periods;
}

std::string CBrenmoDoc::FormatDuration(int subUnits, bool elapsed) const {
  return GetDurationText().FormatDuration(subUnits, elapsed);
}

// The calendar's figures decide what a day is worth: 20 hours are 2.5 days at 8 hours a day, but 2
// days at 10.
std::string CBrenmoDoc::FormatDurationOnCalendar(int subUnits, int unit, int decimals, int calendar) const {
  return GetDurationText().FormatDurationOnCalendar(subUnits, unit, decimals, CalendarPeriods(calendar));
}

std::string CBrenmoDoc::FormatDurationAs(int subUnits, int unit, bool showLabel, bool showSubUnit,
                                         int decimals) const {
  return GetDurationText().FormatDurationAs(subUnits, unit, showLabel, showSubUnit, decimals);
}

std::string CBrenmoDoc::BuildDurationText(int subUnits, int unit, bool showLabel, bool showSubUnit, int decimals,
                                          double hoursPerDay, double daysPerWeek) const {
  // The braces fill DurationPeriods by position, so changing the order of its fields would swap
  // hours per day and days per week without an error.
  return GetDurationText().BuildDurationText(subUnits, unit, showLabel, showSubUnit, decimals,
                                             DurationPeriods{hoursPerDay, daysPerWeek});
}

bool CBrenmoDoc::ParseDuration(int& subUnits, std::string_view text, bool allowNegative, bool showErrors,
                               double hoursPerDay, double daysPerWeek, int unit) const {
  return GetDurationText().ParseDuration(subUnits, text, allowNegative, showErrors,
                                         DurationPeriods{hoursPerDay, daysPerWeek}, unit);
}

bool CBrenmoDoc::ParseDurationOnCalendar(int& subUnits, std::string_view text, bool allowNegative, bool showErrors,
                                         int calendar, int unit) const {
  return GetDurationText().ParseDurationOnCalendar(subUnits, text, allowNegative, showErrors,
                                                   CalendarPeriods(calendar), unit);
}

// `text` is a writable reference, so pass a copy if the typed text must survive. The optional
// keeps a duration of 0 apart from no result.
std::optional<int> CBrenmoDoc::DurationTextToSubUnits(std::string& text, bool allowNegative,
                                                      bool showErrors) const {
  return GetDurationText().DurationTextToSubUnits(text, allowNegative, showErrors);
}

// The result is a double, so a part of a sub-unit is not lost here; a caller that stores whole
// sub-units does its own rounding.
double CBrenmoDoc::DurationPartsToSubUnits(double weeks, double days, double hours, double minutes,
                                           double hoursPerDay, double daysPerWeek) const {
  return GetDurationText().DurationPartsToSubUnits(weeks, days, hours, minutes,
                                                   DurationPeriods{hoursPerDay, daysPerWeek});
}

}  // namespace quel
