/*
 * Edits the calendars in a project's XML tree in place: adding a base calendar, putting one back
 * to the standard week, and changing single days or periods. The public edits find their calendar
 * by name and check their input before they change anything, so a false return leaves the tree as
 * it was. A whole week is swapped through ReplaceWeek, while day edits work inside WeekDays, where
 * DayType 1 to 7 marks a week day and 0 an exception.
 */
#include "exchange/msproject/facade/msp_calendars.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "exchange/msproject/facade/msp_values.h"

namespace quel {
namespace {

// Names are compared exactly, case included, and the first match wins. The pointer leads into the
// Calendars children, so it must not be used after a calendar is appended there.
XmlElement* FindCalendar(MspProjectFile& file, std::string_view name) {
  XmlElement* calendars = file.Collection("Calendars", false);
  if (!calendars) return nullptr;
  for (XmlElement& calendar : calendars->children)
    if (calendar.name == "Calendar" && ChildText(calendar, "Name") == name) return &calendar;
  return nullptr;
}

}  // namespace

// The day of type n is the child at n - 1, which EditWeekDay relies on when it copies one day out.
// Days off get no WorkingTimes.
XmlElement MspStandardWeek() {
  XmlElement week("WeekDays");
  for (int day = 1; day <= 7; ++day) {
    XmlElement& weekDay = week.AppendChild("WeekDay");
    weekDay.AppendChild("DayType", std::to_string(day));
    const bool working = day >= 2 && day <= 6;
    weekDay.AppendChild("DayWorking", working ? "1" : "0");
    if (!working) continue;
    XmlElement& times = weekDay.AppendChild("WorkingTimes");
    for (const auto& [from, to] : {std::pair{"08:00:00", "12:00:00"}, std::pair{"13:00:00", "17:00:00"}}) {
      XmlElement& time = times.AppendChild("WorkingTime");
      time.AppendChild("FromTime", from);
      time.AppendChild("ToTime", to);
    }
  }
  return week;
}

namespace {

// Exceptions and WorkWeeks go with the old week, since they would otherwise still override days of
// the new one.
void ReplaceWeek(XmlElement& calendar, XmlElement week) {
  RemoveChild(calendar, "WeekDays");
  RemoveChild(calendar, "Exceptions");
  RemoveChild(calendar, "WorkWeeks");
  InsertChildInOrder(calendar, "WeekDays") = std::move(week);
}

}  // namespace

bool CreateMspBaseCalendar(MspProjectFile& file, std::string_view name, std::string_view fromName) {
  if (name.empty() || FindCalendar(file, name)) return false;
  XmlElement week = MspStandardWeek();
  if (!fromName.empty()) {
    const XmlElement* from = FindCalendar(file, fromName);
    if (!from) return false;
    // Copied before the new calendar is appended, because appending can move the existing
    // calendars. Exceptions kept as days of type 0 come along; a source without WeekDays gives the
    // standard week.
    if (const XmlElement* days = from->FindChild("WeekDays")) week = *days;
  }
  XmlElement* calendars = file.Collection("Calendars", true);
  // One above the highest readable UID: after 1 and 3 the new calendar gets 4, in an empty
  // collection 1.
  long long uid = 0;
  for (const XmlElement& calendar : calendars->children) {
    long long value = 0;
    if (ParseMspInteger(ChildText(calendar, "UID"), value)) uid = std::max(uid, value);
  }
  XmlElement& calendar = calendars->AppendChild("Calendar");
  SetChildText(calendar, "UID", std::to_string(uid + 1));
  SetChildText(calendar, "Name", name);
  SetChildText(calendar, "IsBaseCalendar", "1");
  SetChildText(calendar, "BaseCalendarUID", "-1");
  ReplaceWeek(calendar, std::move(week));
  return true;
}

bool ResetMspBaseCalendar(MspProjectFile& file, std::string_view name) {
  XmlElement* calendar = FindCalendar(file, name);
  if (!calendar) return false;
  ReplaceWeek(*calendar, MspStandardWeek());
  return true;
}

namespace {

// Reads DayWorking from the day itself, so callers must set that child first.
void SetWorkingTimes(XmlElement& day, const MspCalendarDayEdit& edit) {
  RemoveChild(day, "WorkingTimes");
  if (ChildText(day, "DayWorking") != "1") return;
  XmlElement& times = day.AppendChild("WorkingTimes");
  for (const auto& [from, to] : edit.shifts) {
    XmlElement& time = times.AppendChild("WorkingTime");
    time.AppendChild("FromTime", from);
    time.AppendChild("ToTime", to);
  }
}

// The -1 for a missing or unreadable type matches neither an exception nor a week day.
long long DayTypeOf(const XmlElement& day) {
  long long type = -1;
  return ParseMspInteger(ChildText(day, "DayType"), type) ? type : -1;
}

bool EditWeekDay(XmlElement& calendar, const MspCalendarDayEdit& edit) {
  XmlElement* days = calendar.FindChild("WeekDays");
  if (edit.makeDefault) {
    if (days) std::erase_if(days->children, [&](const XmlElement& day) { return DayTypeOf(day) == edit.weekDay; });
    return true;
  }
  if (!days) days = &InsertChildInOrder(calendar, "WeekDays");
  auto it = std::find_if(days->children.begin(), days->children.end(),
                         [&](const XmlElement& day) { return DayTypeOf(day) == edit.weekDay; });
  if (it == days->children.end()) {
    // A day the calendar did not list starts from the standard week's.
    const XmlElement standard = MspStandardWeek();
    // The index needs a weekDay of 1 to 7, which EditMspBaseCalendarDays checks: Monday, 2, takes
    // child 1.
    days->children.push_back(standard.children[static_cast<std::size_t>(edit.weekDay - 1)]);
    it = days->children.end() - 1;
  }
  if (edit.working) SetChildText(*it, "DayWorking", *edit.working ? "1" : "0");
  // Stored times stay unless the edit brings shifts or turns the day off.
  if (!edit.shifts.empty() || (edit.working && !*edit.working)) SetWorkingTimes(*it, edit);
  return true;
}

bool EditExceptionDays(XmlElement& calendar, const MspCalendarDayEdit& edit) {
  const double first = std::floor(*edit.start);
  const double last = std::floor(edit.end.value_or(*edit.start));
  if (last < first) return false;
  const std::string from = FormatMspDateTime(first);
  // The period ends at 23:59 of its last day: for a start of 45369.3 and no end it runs from 45369
  // to 45369 + 1439/1440.
  const std::string to = FormatMspDateTime(last + 1439.0 / 1440.0);
  XmlElement* days = calendar.FindChild("WeekDays");
  if (!days) days = &InsertChildInOrder(calendar, "WeekDays");
  // An exception of exactly these days is replaced (or, as the default, removed).
  std::erase_if(days->children, [&](const XmlElement& day) {
    // Both dates are compared as text, so an exception that merely overlaps the period stays.
    const XmlElement* period = day.FindChild("TimePeriod");
    return DayTypeOf(day) == 0 && period && ChildText(*period, "FromDate") == from && ChildText(*period, "ToDate") == to;
  });
  if (edit.makeDefault) return true;
  XmlElement& day = days->AppendChild("WeekDay");
  day.AppendChild("DayType", "0");
  // Without a working flag the shifts decide: some make a working day, none a day off.
  day.AppendChild("DayWorking", edit.working.value_or(!edit.shifts.empty()) ? "1" : "0");
  XmlElement& period = day.AppendChild("TimePeriod");
  period.AppendChild("FromDate", from);
  period.AppendChild("ToDate", to);
  SetWorkingTimes(day, edit);
  return true;
}

}  // namespace

bool EditMspBaseCalendarDays(MspProjectFile& file, const MspCalendarDayEdit& edit) {
  XmlElement* calendar = FindCalendar(file, edit.name);
  if (!calendar || ChildText(*calendar, "IsBaseCalendar") != "1") return false;
  // A start takes precedence, and weekDay is then not looked at.
  if (edit.start) return EditExceptionDays(*calendar, edit);
  if (edit.weekDay < 1 || edit.weekDay > 7) return false;
  return EditWeekDay(*calendar, edit);
}

}  // namespace quel
