#include "exchange/xer/xer_dates.h"

#include <array>

#include "core/dates/ole_date_parts.h"
#include "core/dates/ole_date_time.h"
#include "core/text/code_conversions.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_schedule_fields.h"

namespace quel {
namespace {

constexpr int kHourPlan = 24;
constexpr int kQuarterHourPlan = 96;

// Reads exactly `digits` (at most four) decimal digits at `position`.
bool ReadNumber(std::string_view text, std::size_t position, std::size_t digits, int& value) {
  if (position + digits > text.size()) return false;
  int number = 0;
  for (std::size_t i = position; i < position + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
  }
  value = number;
  return true;
}

struct TaskTypeRow {
  std::string_view code;
  std::string_view text;  // empty: the plan's name of `planType`
  int planType;
};

constexpr std::array kTaskTypes{
    TaskTypeRow{"TT_Task", "Task Dependent", 0},
    TaskTypeRow{"TT_Rsrc", "Resource Dependent", 0},
    TaskTypeRow{"TT_LOE", "Level of effort", 0},
    TaskTypeRow{"TT_Mile", "", kTaskStartMilestone},
    TaskTypeRow{"TT_FinMile", "", kTaskFinishMilestone},
    TaskTypeRow{"TT_WBS", "WBS Summary", 0},
};

std::string TaskTypeText(const TaskTypeRow& row) {
  return row.text.empty() ? GetTaskTypeName(row.planType) : std::string(row.text);
}

}  // namespace

namespace {

struct XerDateParts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The parts of the fixed form, each in its range; day and month are
// checked together by the value they make.
bool ReadXerDateParts(std::string_view text, XerDateParts& parts) {
  if (!ReadNumber(text, 0, 4, parts.year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
      !ReadNumber(text, 5, 2, parts.month) || !ReadNumber(text, 8, 2, parts.day))
    return false;
  std::string_view time = text.substr(10);
  if (!time.empty()) {
    if (time.size() != 6 && time.size() != 9) return false;
    if (time[0] != ' ' || time[3] != ':' || !ReadNumber(time, 1, 2, parts.hour) ||
        !ReadNumber(time, 4, 2, parts.minute))
      return false;
    if (time.size() == 9 && (time[6] != ':' || !ReadNumber(time, 7, 2, parts.second))) return false;
  }
  return parts.hour <= 23 && parts.minute <= 59 && parts.second <= 59;
}

}  // namespace

std::optional<OleDateTime> ParseXerDateText(std::string_view text) {
  XerDateParts parts;
  if (!ReadXerDateParts(text, parts)) return std::nullopt;
  OleDateTime value;
  if (!value.SetDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second))
    return std::nullopt;
  return value;
}

std::optional<int> XerDateTextToPlanTime(const CBrenmoDoc& plan, std::string_view text, int startOffset) {
  XerDateParts parts;
  if (!ReadXerDateParts(text, parts)) return std::nullopt;
  OleDateTime value;
  if (!value.SetDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second))
    return std::nullopt;
  // Whole minutes within the day are the parts the text gave: the value
  // need not be taken apart again. Seconds, and a quarter hour past the
  // day's end, go the long way.
  const int unitsPerDay = plan.GetSubUnitsPerDay();
  int subUnit = 0;
  if (unitsPerDay == kHourPlan)
    subUnit = parts.hour + startOffset;
  else if (unitsPerDay == kQuarterHourPlan)
    subUnit = (parts.minute + 7) / 15 + 4 * parts.hour + startOffset;
  if (parts.second != 0 || subUnit > kQuarterHourPlan || value.GetValue() == 0.0 || !value.IsValid())
    return DateTimeToPlanTime(plan, value, startOffset);
  int date = 0;
  if (!plan.GetDates().PartsToDateChecked(parts.year, parts.month, parts.day, subUnit, date)) return 0;
  return date;
}

int DateTimeToPlanTime(const CBrenmoDoc& plan, const OleDateTime& value, int startOffset) {
  if (value.GetValue() == 0.0 || !value.IsValid()) return 0;
  // The value taken apart once; parts it has none of read -1, as its own
  // getters give them.
  OleDateParts parts;
  SplitOleDate(value, parts);
  const int unitsPerDay = plan.GetSubUnitsPerDay();
  int subUnit = 0;
  if (unitsPerDay == kHourPlan) {
    subUnit = parts.hour + startOffset;
  } else if (unitsPerDay == kQuarterHourPlan) {
    subUnit = (parts.minute + 7) / 15 + 4 * parts.hour + startOffset;
    if (subUnit > kQuarterHourPlan) {
      // The quarter hour past the day's end is the next day's first.
      OleDateTime next(parts.year, parts.month, parts.day);
      next += 1.0;
      parts = OleDateParts();
      SplitOleDate(next, parts);
      subUnit -= kQuarterHourPlan;
    }
  }
  int date = 0;
  if (!plan.GetDates().PartsToDateChecked(parts.year, parts.month, parts.day, subUnit, date)) return 0;
  return date;
}

std::string GetXERTaskTypeText(std::string_view code) {
  for (const TaskTypeRow& row : kTaskTypes)
    if (row.code == code) return TaskTypeText(row);
  return {};
}

std::string GetXERTaskTypeTextByNumber(unsigned int number) {
  return number < kTaskTypes.size() ? TaskTypeText(kTaskTypes[number]) : std::string();
}

}  // namespace quel
