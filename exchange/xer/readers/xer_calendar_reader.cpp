// Table "CALENDAR": plan calendars with the work weeks and exception days
// of their calendar data texts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/readers/xer_calendar_nodes.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/string_ids.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr int kMaxCalendars = 1000;
constexpr int kHourPlan = 24;
constexpr int kQuarterHourPlan = 96;
constexpr int kDaysPerWeek = 7;
// Nodes of a calendar holding every day of every week would never pass this;
// a longer text is cut there rather than walked without end.
constexpr int kMaxExceptionNodes = 100000;

// Hour and minute after a marker ("s|" or "f|") of a work-period node; 0:00 without it.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
};

int LeadingNumber(std::string_view text, std::size_t& position) {
  int value = 0;
  int digits = 0;
  while (position < text.size() && text[position] >= '0' && text[position] <= '9' && digits < 6) {
    value = value * 10 + (text[position] - '0');
    ++position;
    ++digits;
  }
  return value;
}

TimeOfDay ReadTimeAfter(std::string_view node, std::string_view marker) {
  std::size_t at = node.find(marker);
  if (at == std::string_view::npos) return {};
  at += marker.size();
  TimeOfDay time;
  time.hour = LeadingNumber(node, at);
  const std::size_t colon = node.find(':', at);
  if (colon != std::string_view::npos) {
    std::size_t minuteAt = colon + 1;
    time.minute = LeadingNumber(node, minuteAt);
  }
  return time;
}

int QuarterOf(int minutes) { return static_cast<int>(std::floor(minutes / 15.0 + 0.5)); }

// The working sub-units [first, last) of a work-period node, in the plan's
// units per day; empty when the period is refused.
struct Units {
  int first = 0;
  int last = 0;
};

Units PeriodUnits(std::string_view node, int unitsPerDay) {
  const TimeOfDay start = ReadTimeAfter(node, "s|");
  TimeOfDay finish = ReadTimeAfter(node, "f|");
  if (finish.hour == 0) finish.hour = 24;
  if (start.hour >= finish.hour || start.hour > 24 || finish.hour > 24) return {};
  if (unitsPerDay == kQuarterHourPlan) {
    const int last = finish.hour == 24 && finish.minute == 0 ? kQuarterHourPlan : QuarterOf(finish.minute) + 4 * finish.hour;
    return {QuarterOf(start.minute) + 4 * start.hour, last};
  }
  return {start.hour, finish.hour};
}

// Work week from the "DaysOfWeek" node; true when some day works.
bool ReadWorkWeek(CalendarRecord& record, std::string_view days, int unitsPerDay) {
  bool anyWorking = false;
  int node = 1;
  for (int day = 1; day <= kDaysPerWeek; ++day) {
    const std::string_view dayNode = GetXERCalendarNode(days, node);
    const int count = CountXERCalendarNodes(dayNode);
    const int weekday = (day + 5) % kDaysPerWeek;  // Sunday 6, Monday 0
    if (count == 1) {
      for (int k = 0; k < unitsPerDay; ++k) record.SetWorkWeekBit(weekday, k, true);
      record.SetNonWorkingWeekday(weekday, true);
    } else {
      anyWorking = true;
      if (unitsPerDay == kHourPlan || unitsPerDay == kQuarterHourPlan) {
        std::vector<bool> working(static_cast<std::size_t>(unitsPerDay), false);
        for (int i = 1; i < count; ++i) {
          const Units units = PeriodUnits(GetXERCalendarNode(dayNode, i), unitsPerDay);
          for (int k = std::max(units.first, 0); k < std::min(units.last, unitsPerDay); ++k)
            working[static_cast<std::size_t>(k)] = true;
        }
        bool none = true;
        for (int k = 0; k < unitsPerDay; ++k) {
          record.SetWorkWeekBit(weekday, k, !working[static_cast<std::size_t>(k)]);
          none = none && !working[static_cast<std::size_t>(k)];
        }
        record.SetNonWorkingWeekday(weekday, none);
      }
    }
    node += count;
  }
  return anyWorking;
}

// Exception days of the "Exceptions" node; the number applied.
int ReadExceptions(CBrenmoDoc& plan, int calendar, std::string_view exceptions) {
  const int unitsPerDay = plan.GetSubUnitsPerDay();
  int counted = 0;
  std::size_t position = 0;
  for (int walked = 0; walked < kMaxExceptionNodes; ++walked) {
    const std::string_view node = NextXERCalendarNode(exceptions, position);
    if (node.empty()) break;
    const std::size_t dayAt = node.find("d|");
    if (dayAt == std::string_view::npos) continue;
    ++counted;
    std::size_t numberAt = dayAt + 2;
    long long dayNumber = 0;
    for (int digits = 0; numberAt < node.size() && node[numberAt] >= '0' && node[numberAt] <= '9' && digits < 9;
         ++numberAt, ++digits)
      dayNumber = dayNumber * 10 + (node[numberAt] - '0');
    const int start = XERDayNumberToPlanTime(plan, dayNumber);
    if (start <= 0) continue;  // a day the plan's time axis does not hold
    const int count = CountXERCalendarNodes(node);
    std::vector<int> work;
    if (unitsPerDay == kHourPlan || unitsPerDay == kQuarterHourPlan) {
      work.assign(static_cast<std::size_t>(unitsPerDay), 0);
      for (int i = 1; i < count; ++i) {
        const Units units = PeriodUnits(GetXERCalendarNode(node, i), unitsPerDay);
        for (int k = std::max(units.first, 0); k < std::min(units.last, unitsPerDay); ++k)
          work[static_cast<std::size_t>(k)] = 1;
      }
    } else {
      work.assign(1, count > 1 ? 1 : 0);
    }
    const CalendarExceptionRecord record =
        plan.GetCalendars().AddCalendarException({}, start, start + unitsPerDay - 1, std::move(work));
    plan.ApplyCalendarException(calendar, record, false);
  }
  return counted;
}

// Adds the calendar under its name, else "NAME in PROJECT", else its
// number, with the work week read from its data; false when the plan holds
// no more calendars.
bool AddNamedCalendar(XerImport& xer, const std::string& name, int id, const CalendarRecord& workWeek) {
  CBrenmoDoc& plan = xer.Plan();
  if (plan.AddCalendar(name, workWeek)) return true;
  if (plan.GetCalendars().GetCalendarCount() >= kMaxCalendars) return false;
  const std::string projectId = xer.Tables().GetXERValue("proj_id");
  const auto project = xer.ChosenProjects().find(projectId);
  const std::string projectName = project == xer.ChosenProjects().end() ? std::string() : project->second;
  if (!plan.AddCalendar(Format("%s in %s", name, projectName), workWeek))
    plan.AddCalendar(Format("Calendar UID = %d", id), workWeek);
  return true;
}

// A file calendar that came in under another name because the new plan
// holds one of its name already (the plan's own calendars) and that is
// the same in every period, length and number of exceptions is that calendar: the file's number
// is given to it and the copy goes. So a plan written out and read back
// does not gain a renamed copy of each of its calendars.
// A file that gives no day and week hours (the writer's older versions)
// leaves the calendar the plan's default length, which tells nothing: then
// only the periods are compared.
void MergeIntoSameNamedCalendar(XerImport& xer, const std::string& name, int index, int id, bool lengthGiven) {
  CBrenmoDoc& plan = xer.Plan();
  std::vector<int>& numbers = xer.Run().CalendarNumbers();
  const PlanCalendars& calendars = plan.GetCalendars();
  const int same = calendars.FindCalendar(name);
  if (same < 0 || same == index || static_cast<std::size_t>(same) >= numbers.size() ||
      numbers[static_cast<std::size_t>(same)] != kXerMissingNumber)
    return;
  const CalendarRecord& read = *calendars.GetCalendar(index);
  const CalendarRecord& own = *calendars.GetCalendar(same);
  const CalendarBitmap* readPeriods = calendars.GetBitmap(index);
  const CalendarBitmap* ownPeriods = calendars.GetBitmap(same);
  const bool sameLength = !lengthGiven || (read.HoursPerDay == own.HoursPerDay && read.DaysPerWeek == own.DaysPerWeek);
  if (read.WorkWeek != own.WorkWeek || read.NonWorkingDays != own.NonWorkingDays || !sameLength ||
      read.GetExceptionCount() != own.GetExceptionCount() || readPeriods == nullptr ||
      ownPeriods == nullptr || !(*readPeriods == *ownPeriods))
    return;
  std::string message;
  if (!plan.DeleteCalendar(index, message, true)) return;
  numbers.resize(static_cast<std::size_t>(index));
  numbers[static_cast<std::size_t>(same)] = id;
}

// The work week of a calendar data text, read before the calendar is made
// so that its bitmap is laid from the week at once.
struct XerCalendarWeek {
  CalendarRecord record;  // the work week only
  bool sawWeek = false;
  bool anyWorkingDay = false;
};

XerCalendarWeek ReadXERCalendarWeek(std::string_view data, int unitsPerDay) {
  XerCalendarWeek week;
  std::size_t position = 0;
  for (;;) {
    const std::string_view node = NextXERCalendarNode(data, position);
    if (node.empty()) break;
    if (!node.starts_with("DaysOfWeek")) continue;
    week.sawWeek = true;
    week.anyWorkingDay = ReadWorkWeek(week.record, node, unitsPerDay) || week.anyWorkingDay;
  }
  return week;
}

// Applies the exception days of a calendar data text to the plan calendar
// made with its week; a calendar whose week has no working day and that has
// no exceptions becomes a copy of the standard calendar (with a warning).
void ParseXERCalendarData(XerImport& xer, int calendar, std::string_view data, const XerCalendarWeek& week) {
  CBrenmoDoc& plan = xer.Plan();
  CalendarRecord* record = plan.GetCalendars().GetCalendar(calendar);
  if (record == nullptr) return;
  int exceptions = 0;
  std::size_t position = 0;
  for (;;) {
    const std::string_view node = NextXERCalendarNode(data, position);
    if (node.empty()) break;
    if (node.starts_with("DaysOfWeek")) {
      // The calendar came with its whole work week; exceptions read before
      // this node are laid again over it.
      if (record->GetExceptionCount() > 0) plan.RebuildCalendarBitmap(calendar);
    } else if (node.starts_with("Exceptions")) {
      exceptions += ReadExceptions(plan, calendar, node);
    }
  }
  if (!week.sawWeek || week.anyWorkingDay || exceptions > 0) return;
  const int standard = std::max(plan.GetStandardCalendar(), 0);
  if (standard == calendar) return;
  const std::string name = record->Name;
  plan.CopyCalendar(calendar, standard);
  plan.RenameCalendar(calendar, name);
  xer.Run().AddWarning(Format(LoadResString(kStrNoWorkingDay), name, name));
}

}  // namespace

bool ReadXERCalendars(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  CImport& run = xer.Run();
  XerTableAccess& file = xer.Tables();
  xer.ReportWarning(LoadResString(kStrCreatingCalendars));
  std::vector<int>& numbers = run.CalendarNumbers();
  // The plan's own calendars answer to no number of the file.
  numbers.assign(static_cast<std::size_t>(plan.GetCalendars().GetCalendarCount()), kXerMissingNumber);
  const std::string noCalendar = LoadResString(kStrNoCalendar);
  if (file.SeekXERTable(kXerTableCalendar)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      const std::string project = file.GetXERValue("proj_id");
      if (!project.empty() && !xer.IsChosenProject(project)) continue;
      const int id = XerIdentifier(file.GetXERValue("clndr_id"));
      const std::string name = file.GetXERValue("clndr_name");
      if (name == noCalendar) {
        run.SetDefaultCalendarNumber(id);
        continue;
      }
      const int index = plan.GetCalendars().GetCalendarCount();
      const std::string_view data = file.GetRawXERValue("clndr_data");
      const XerCalendarWeek week = ReadXERCalendarWeek(data, plan.GetSubUnitsPerDay());
      if (!AddNamedCalendar(xer, name, id, week.record)) {
        xer.ReportWarning(LoadResString(kStrTooManyCalendars));
        return false;
      }
      numbers.resize(static_cast<std::size_t>(index) + 1, kXerMissingNumber);
      numbers[static_cast<std::size_t>(index)] = id;
      ParseXERCalendarData(xer, index, data, week);
      const std::string dayHours = file.GetXERValue("day_hr_cnt");
      const std::string weekHours = file.GetXERValue("week_hr_cnt");
      const bool lengthGiven = !dayHours.empty() && !weekHours.empty();
      if (lengthGiven) {
        CalendarRecord* record = plan.GetCalendars().GetCalendar(index);
        const double day = XerNumber(dayHours);
        if (record != nullptr && day > 0 && std::isfinite(day)) {
          record->HoursPerDay = day;
          record->DaysPerWeek = XerNumber(weekHours) / day;
        }
      }
      MergeIntoSameNamedCalendar(xer, name, index, id, lengthGiven);
    }
  }
  xer.ReportProgress(LoadResString(kStrCalendarsLoaded));
  return true;
}

}  // namespace quel
