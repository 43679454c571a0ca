#pragma once
// One exception of a calendar: working time that replaces the work week on
// the days where the exception occurs (a holiday, a working Saturday, a short
// day once a month). Dates are date numbers of the plan's time axis.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

// How an exception repeats (the record's Type).
enum class ExceptionRecurrence : int {
  Daily = 0,                // every day of the range
  DayCount = 1,             // every Period-th day from the start
  Weekly = 2,               // the weekdays marked in Week, every Period-th week
  MonthlyPosition = 3,      // the MonthPosition-th MonthWeekDay of every Period-th month
  MonthlyMonthDay = 4,      // day MonthDay of every Period-th month
  YearlyMonthPosition = 5,  // the MonthPosition-th MonthWeekDay of month MonthName
  YearlyMonthDay = 6,       // day MonthDay of month MonthName
};

// MonthPosition values: First to Fourth, and Last (the fifth such weekday when
// the month has one, else the fourth).
inline constexpr int kMonthPositionLast = 4;

struct CalendarExceptionRecord {
  // Identifies the exception inside its calendar (a GUID in registry form).
  std::string Key;
  // StartDate and FinishDate as they were when the exception was last applied.
  int AppliedStart = 0;
  int AppliedFinish = 0;
  // The repeat range: first period (0 none) and last period (finish sense).
  int StartDate = 0;
  int FinishDate = 0;
  int MonthName = 1;      // 1-12, yearly types
  int MonthDay = 0;       // 1-31, month-day types
  int MonthWeekDay = 0;   // 0 Monday .. 6 Sunday, position types
  int MonthPosition = 0;  // 0 First .. 3 Fourth, 4 Last
  std::string Name;
  int Type = 0;  // an ExceptionRecurrence value
  // One entry per period of the day: 1 working, 0 non-working. Missing
  // entries count as non-working.
  std::vector<int> WorkTime;
  // The interval of DayCount, Weekly and the monthly types; below 1 counts as 1.
  int Period = 0;
  // Weekly: non-zero at index w when the exception occurs on weekday w.
  std::array<std::int16_t, 7> Week{};
  // First period of the first occurrence applied since creation or the last
  // restore; -1 none.
  int FirstOccurrence = -1;

  bool operator==(const CalendarExceptionRecord&) const = default;
};

}  // namespace quel
