#include "exchange/msproject/facade/msp_calendars.h"

#include <algorithm>
#include <string>

namespace quel {
namespace {

XmlElement* FindCalendar(MspProjectFile& file, std::string_view name) {
  XmlElement* calendars = file.Collection("Calendars", false);
  if (!calendars) return nullptr;
  for (XmlElement& calendar : calendars->children)
    if (calendar.name == "Calendar" && ChildText(calendar, "Name") == name) return &calendar;
  return nullptr;
}

}  // namespace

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
    if (const XmlElement* days = from->FindChild("WeekDays")) week = *days;
  }
  XmlElement* calendars = file.Collection("Calendars", true);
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

}  // namespace quel
