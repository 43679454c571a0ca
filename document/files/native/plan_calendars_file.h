#pragma once
// The calendars in the native plan file: the calendar list (work weeks and
// the periods exceptions changed), the conversion of an older file's changed
// periods into exceptions, and the calendar exceptions as XML text.
#include <optional>
#include <string>
#include <string_view>

#include "document/files/native/plan_file_parts.h"
#include "platform/xml/xml_error.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

// Writes (storing) or reads (loading) the calendar list. Reading expects a
// plan without calendars, as a new document is before it is filled, and
// appends one calendar per entry. A count beyond the 1000 calendar slots
// throws CArchiveException (bad index).
void SerializeCalendars(PlanFileParts& parts);

// The runs of non-working periods of one weekday of the calendar's work
// week, each "first|last|" (0-based periods of the day); empty when the day
// works throughout.
std::string BuildWorkWeekDayText(const CalendarRecord& calendar, int weekday, int subUnitsPerDay);
// The runs of axis periods where calendar c's bitmap differs from its work
// week, in the same form.
std::string BuildChangedPeriodsText(const PlanCalendars& calendars, int c);

// Turns an older file's changed-period runs of calendar c ("first|last|"
// pairs of axis periods) into exceptions: whole days become one-day
// non-working exceptions; other runs invert the periods of their day.
void ConvertCalendarOverrides(PlanCalendars& calendars, int c, std::string_view ranges);

// The exceptions of every calendar as the XML text of the named section
// "Calendar Exceptions": root "Calendars", one "Calendar" per calendar
// (with "Name" and "Exceptions"), one "Exception" per exception.
std::string BuildCalendarExceptionsXml(const PlanCalendars& calendars);
// Applies such a text to the plan's calendars by position: each exception is
// added and applied with its occurrences recorded, and each calendar that
// got one is rebuilt. A text that is not well-formed XML changes nothing and
// gives the parser's reason; an empty text is no exceptions.
std::optional<XmlParseError> ReadCalendarExceptionsXml(PlanCalendars& calendars, std::string_view text);

}  // namespace quel
