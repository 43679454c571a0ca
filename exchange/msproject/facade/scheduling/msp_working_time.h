#pragma once
// Working-time arithmetic on one calendar of a Project XML file, as the
// Application's date members do it: a date plus or minus working minutes,
// the working minutes between two dates, and whether a day has working
// time. A day takes the calendar's exception for it, else its week day as
// the calendar works it (its own, its base calendar's, the standard week's).
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/xml/xml_element.h"

namespace quel {

class MspWorkingCalendar {
 public:
  // `calendars`: the file's Calendars element; `calendar` one of its children.
  MspWorkingCalendar(const XmlElement& calendars, const XmlElement& calendar);
  // The standard week with no exceptions.
  MspWorkingCalendar();

  // The shifts of the day holding the OLE date, as minutes from midnight.
  const std::vector<std::pair<int, int>>& ShiftsOn(double date) const;
  bool IsWorkingDay(double date) const { return !ShiftsOn(date).empty(); }
  // The date `minutes` of working time after (before, when negative) the
  // date; a finish lands at the end of a shift. None when the calendar has
  // no working time within a century of the date.
  std::optional<double> AddMinutes(double date, double minutes) const;
  // Working minutes from `from` to `to`, negative when `to` lies before.
  double MinutesBetween(double from, double to) const;

 private:
  struct Exception {
    long firstDay = 0;
    long lastDay = 0;
    // Daily (1) every `period` days, weekly (6) on the week days of
    // `daysOfWeek` (1 Sunday, 2 Monday, 4 Tuesday...); any other type
    // covers every day of its period.
    long type = 1;
    long period = 1;
    long daysOfWeek = 0;
    std::vector<std::pair<int, int>> shifts;
    bool Covers(long day) const;
  };
  std::array<std::vector<std::pair<int, int>>, 7> week_;
  std::vector<Exception> exceptions_;
};

}  // namespace quel
