#pragma once
// One calendar of a plan: its name, its work week, the lengths of a duration
// day and week, and its exceptions. The period bitmap derived from these is
// kept beside the record by the calendar table (PlanCalendars).
// Copying gives an exact, independent copy: every exception record is copied
// with its Key, and the occurrence index, which names exceptions by Key,
// refers to the copies.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scheduling/calendars/calendar_exception_record.h"

namespace quel {

// A work-week row holds up to 1440 periods (one per minute of the day).
inline constexpr int kWorkWeekRowBytes = 180;
inline constexpr int kWorkWeekRowPeriods = kWorkWeekRowBytes * 8;

class CalendarRecord {
 public:
  // Never empty; unique among the plan's calendars (exact comparison).
  std::string Name;
  // Bit w set (0 Monday .. 6 Sunday): weekday w has no working period at all.
  std::uint8_t NonWorkingDays = 0;
  // Row w describes weekday w; bit k (byte k / 8, bit k % 8) is period k of
  // the day: 1 non-working, 0 working. Only bits 0..U-1 are used.
  std::array<std::array<std::uint8_t, kWorkWeekRowBytes>, 7> WorkWeek{};
  // Lengths of a duration day (1-24 hours) and week (1-7 days) on this calendar.
  double HoursPerDay = 8.0;
  double DaysPerWeek = 5.0;
  // In the order they were first applied; the calendar owns them.
  std::vector<CalendarExceptionRecord> Exceptions;
  // An exception's Key to its position in Exceptions.
  std::map<std::string, int> ExceptionIndex;
  // For each date number where an occurrence was recorded, the Keys of the
  // exceptions recorded there (each once).
  std::map<int, std::vector<std::string>> OccurrenceIndex;

  int GetExceptionCount() const { return static_cast<int>(Exceptions.size()); }

  // Period k of weekday w in the work week: true when non-working. False for
  // arguments outside the row.
  bool IsWorkWeekPeriodNonWorking(int weekday, int period) const;
  // Writes period k of weekday w; nothing for arguments outside the row.
  void SetWorkWeekBit(int weekday, int period, bool nonWorking);
  bool IsNonWorkingWeekday(int weekday) const {
    return weekday >= 0 && weekday < 7 && ((NonWorkingDays >> weekday) & 1) != 0;
  }
  void SetNonWorkingWeekday(int weekday, bool nonWorking);
  // Marks all periods 0..U-1 of the weekday non-working (or working) and sets
  // its NonWorkingDays bit to match.
  void SetWholeWeekday(int weekday, int subUnitsPerDay, bool nonWorking);

  bool operator==(const CalendarRecord&) const = default;
};

}  // namespace quel
