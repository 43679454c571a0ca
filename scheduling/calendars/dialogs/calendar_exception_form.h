#pragma once
// What the exception dialog edits, and how its controls become the fields of
// an exception: the repeat kind with its interval, day and month controls,
// the range and the working time.
#include <array>
#include <string>
#include <vector>

#include "scheduling/calendars/calendar_exception_record.h"

namespace quel {

enum class ExceptionRepeatKind : int { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

struct ExceptionForm {
  std::string name;
  // Date numbers of the range; 0 is an empty edit.
  int startDate = 0;
  int finishDate = 0;
  ExceptionRepeatKind kind = ExceptionRepeatKind::Daily;
  // The edits as typed (read as whole numbers; text that is not one gives 0).
  std::string dailyInterval = "1";
  std::string weeklyInterval = "1";
  std::array<bool, 7> weekdays{};  // Monday first
  // Monthly: "Day" (by day) or "The" (by position).
  bool monthlyByPosition = false;
  std::string monthDay = "1";
  std::string monthDayInterval = "1";
  int monthPosition = 0;  // 0 First .. 4 Last
  int monthWeekDay = 0;   // 0 Monday .. 6 Sunday
  std::string monthPositionInterval = "1";
  // Yearly: "Day" or "The"; months are 0-based selections.
  bool yearlyByPosition = false;
  std::string yearDay = "1";
  int yearDayMonth = 0;
  int yearPosition = 0;
  int yearWeekDay = 0;
  int yearPositionMonth = 0;
  // One period a day: the "Working" radio button; otherwise workTime.
  bool dayWorking = false;
  std::vector<int> workTime;
};

// Which edit an OK refused (the focus goes there).
enum class ExceptionFormField { none, start, finish };

struct ExceptionFormCheck {
  unsigned int message = 0;  // 0 accepted, else 6514
  ExceptionFormField field = ExceptionFormField::none;
};

// The whole number at the start of an edit's text (after blanks); 0 for a
// text that is not a number.
int ExceptionFormNumber(const std::string& text);

// The form of an exception being edited (name, range, working time, repeat
// controls by its Type); the other controls keep the form's values.
void LoadExceptionForm(const CalendarExceptionRecord& exception, int subUnitsPerDay, ExceptionForm& form);

// OK: refuses an empty start or finish (6514); otherwise writes the name,
// range (the start taken to the first period of its day, a finish before it
// becomes the start), Type, Period, month fields, weekdays and working time
// into the result. Fields the repeat kind
// does not use keep the result's values.
ExceptionFormCheck BuildExceptionResult(const ExceptionForm& form, int subUnitsPerDay, CalendarExceptionRecord& result);

}  // namespace quel
