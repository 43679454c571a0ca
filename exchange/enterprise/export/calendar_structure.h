#pragma once
// An enterprise calendar's stored data text (the XER "clndr_data" node
// text) as the structured form the enterprise interface exports: seven
// standard work days from Sunday, each with its work times, and the
// holidays and exceptions by date with theirs.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quel::enterprise {

struct CalendarWorkTime {
  std::string start;   // "hh:mm"
  std::string finish;  // "hh:mm"; a finish at midnight is "24:00"
};

struct CalendarException {
  std::string date;  // XML date-time of the day, "2024-05-10T00:00:00"
  std::vector<CalendarWorkTime> workTimes;  // none: a holiday
};

struct CalendarStructure {
  bool hasWeek = false;
  // Sunday first; an empty day does not work.
  std::array<std::vector<CalendarWorkTime>, 7> week;
  std::vector<CalendarException> exceptions;
};

CalendarStructure ReadCalendarStructure(std::string_view calendarData);

}  // namespace quel::enterprise
