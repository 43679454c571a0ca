// Base calendars (records 20, 25, 26) and the calendars of resources
// (records 55, 56, 57).
#include <algorithm>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/mpx/mpx_text.h"
#include "exchange/string_ids.h"
#include "model/records/resource_record.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Sub-units per day of a plan that counts in hours. Only such a plan can take over the working
// hours in the file; others work or rest by whole days.
constexpr int kHourPlan = 24;
constexpr int kDaysPerWeek = 7;
// Three pairs of a start and an end; time fields beyond them are ignored.
constexpr int kMaxTimeFields = 6;

// The plan weekday (Monday 0 ... Sunday 6) of weekday field f (2 to 8) of
// records 20 and 55: Sunday first.
int WeekdayOfField(int f) { return f == 2 ? 6 : f - 3; }

// The working hours [from, to) of up to three ranges of time fields.
struct HourRange {
  int from = 0;
  int to = 0;
};

}  // namespace

void CMPXImport::ReadCalendars() {
  std::size_t at = 0;
  while (at < records_.size() && ParseIntPrefix(records_[at].Number()) < 20) ++at;
  int count = 0;
  while (at < records_.size()) {
    // ReadBaseCalendar moves the position past the hours and exceptions it uses. When it gives up
    // early, the records 25 and 26 left behind are skipped here.
    if (records_[at].Number() != "20") {
      ++at;
      continue;
    }
    ReadBaseCalendar(at);
    ShowStatusCount(kStrAddingCalendar, count++);
  }
}

int CMPXImport::ReadBaseCalendar(std::size_t& at) {
  CBrenmoDoc& plan = Plan();
  const MpxRecord& record = records_[at++];
  const std::string& name = FieldAt(record.fields, 1);
  // A calendar of the new plan's own under the same name gives way to the
  // file's; a name the file used already is refused.
  int calendar = plan.FindCalendar(name);
  if (calendar >= 0 && !fileCalendars_.contains(calendar)) {
    plan.ClearCalendarExceptions(calendar);
  } else if (name.empty() || !plan.AddCalendar(name)) {
    if (!name.empty()) Warn(record.line, Format(LoadResString(kStrCalendarRefused), name));
    return -1;
  } else {
    calendar = plan.FindCalendar(name);
  }
  fileCalendars_.insert(calendar);
  CalendarRecord* week = plan.GetCalendars().GetCalendar(calendar);
  if (week == nullptr) return -1;
  // Part hours are dropped: 7.5 hours a day gives a default day of 7.
  const int hours = static_cast<int>(HoursPerDay());
  for (int f = 2; f <= 8; ++f) {
    const int weekday = WeekdayOfField(f);
    // Any text but "0" makes the day a working one.
    const bool working = FieldAt(record.fields, f) != "0";
    week->SetNonWorkingWeekday(weekday, !working);
    for (int k = 0; k < subUnitsPerDay_; ++k) {
      // In an hour plan a default start of 8 with 8 hours a day leaves hours 8 to 15 working. In
      // other plans every sub-unit of a working day works. The bit set below is true for time off,
      // hence the negation.
      const bool inDay = subUnitsPerDay_ != kHourPlan || (k >= defaultStartHour_ && k < defaultStartHour_ + hours);
      week->SetWorkWeekBit(weekday, k, !(working && inDay));
    }
  }
  // Records 25 come after the defaults and replace them for the days they name. In plans not
  // counted in hours they are only stepped over.
  while (at < records_.size() && records_[at].Number() == "25") {
    if (subUnitsPerDay_ == kHourPlan) ReadCalendarHours(records_[at], calendar);
    ++at;
  }
  // The work week must be complete before the rebuild, and the exceptions are laid over the
  // result.
  plan.RebuildCalendarBitmap(calendar);
  ReadCalendarExceptions(at, calendar, "26");
  return calendar;
}

void CMPXImport::ReadCalendarHours(const MpxRecord& record, int calendar) {
  CalendarRecord* week = Plan().GetCalendars().GetCalendar(calendar);
  // Days count from Sunday as 1 here, so 1 becomes weekday 6 and 2 becomes 0. This is one less
  // than the field numbers WeekdayOfField takes.
  const int day = ParseIntPrefix(FieldAt(record.fields, 1));
  if (week == nullptr || day < 1 || day > kDaysPerWeek) return;
  const int weekday = day == 1 ? 6 : day - 2;
  std::vector<bool> working(kHourPlan, false);
  // The record number and the day come before the times. The size is made signed first, so a short
  // record gives a negative count and no ranges instead of a huge one.
  const int times = std::min(static_cast<int>(record.fields.size()) - 2, kMaxTimeFields);
  for (int t = 0; t + 1 < times; t += 2) {
    // Empty time fields are a range not given, not one ending at midnight.
    const std::string& fromText = FieldAt(record.fields, 2 + t);
    if (Trim(fromText).empty()) continue;
    const int from = ParseHour(fromText);
    int to = ParseHour(FieldAt(record.fields, 3 + t));
    // An end at midnight reads as hour 0 and means the end of the day: 22 to 0 marks hours 22 and
    // 23.
    if (to == 0) to = kHourPlan;
    for (int h = std::max(from, 0); h < std::min(to, kHourPlan); ++h) working[static_cast<std::size_t>(h)] = true;
  }
  bool any = false;
  for (int h = 0; h < kHourPlan; ++h) {
    week->SetWorkWeekBit(weekday, h, !working[static_cast<std::size_t>(h)]);
    any = any || working[static_cast<std::size_t>(h)];
  }
  // The hours found decide the whole day: one working hour makes it a working day even if record
  // 20 said otherwise, and none makes it a day off.
  week->SetNonWorkingWeekday(weekday, !any);
}

void CMPXImport::ReadCalendarExceptions(std::size_t& at, int calendar, std::string_view number) {
  CBrenmoDoc& plan = Plan();
  for (; at < records_.size() && records_[at].Number() == number; ++at) {
    const MpxRecord& record = records_[at];
    const int from = ParseDateText(FieldAt(record.fields, 1));
    int to = ParseDateText(FieldAt(record.fields, 2));
    // An exception without an end date covers the start date only.
    if (to == 0) to = from;
    if (from == 0 || to < from) {
      Warn(record.line, Format(LoadResString(kStrBadException), FieldAt(record.fields, 1),
                               FieldAt(record.fields, 2)));
      continue;
    }
    const bool working = FieldAt(record.fields, 3) != "0";
    const bool wholeDays = FieldAt(record.fields, 4).empty() || subUnitsPerDay_ != kHourPlan;
    std::vector<int> pattern;
    if (wholeDays) {
      // Stretches the end to the last hour of its day: 50 becomes 50 / 24 * 24 + 23 = 71.
      // Otherwise only the first hour of the last day would be covered.
      if (subUnitsPerDay_ == kHourPlan) to = to / kHourPlan * kHourPlan + kHourPlan - 1;
      if (working && subUnitsPerDay_ == kHourPlan) {
        // Whole working days take their hours from the calendar's own week, so no exception record
        // is made for them.
        for (int p = from; p <= to; ++p) plan.ResetPeriodToWorkWeek(calendar, p);
        continue;
      }
      pattern.assign(static_cast<std::size_t>(subUnitsPerDay_), working ? 1 : 0);
    } else {
      pattern.assign(kHourPlan, 0);
      const int times = std::min(static_cast<int>(record.fields.size()) - 4, kMaxTimeFields);
      for (int t = 0; t + 1 < times; t += 2) {
        const int start = ParseHour(FieldAt(record.fields, 4 + t));
        const int end = ParseHour(FieldAt(record.fields, 5 + t));
        for (int h = std::max(start, 0); h < std::min(end, kHourPlan); ++h) pattern[static_cast<std::size_t>(h)] = 1;
      }
    }
    const CalendarExceptionRecord exception =
        plan.GetCalendars().AddCalendarException({}, from, to, std::move(pattern));
    plan.ApplyCalendarException(calendar, exception, true);
  }
}

void CMPXImport::ReadResourceCalendar(std::size_t& at, int resource) {
  CBrenmoDoc& plan = Plan();
  // The position moves past record 55 even when the method then gives up, so the caller always
  // gets further.
  const MpxRecord& record = records_[at++];
  CResource* owner = plan.GetResource(resource);
  if (owner == nullptr) return;
  const int base = plan.FindCalendar(FieldAt(record.fields, 1));
  if (base < 0) {
    Warn(record.line, Format(LoadResString(kStrNoBaseCalendar), FieldAt(record.fields, 1)));
    return;
  }
  // Set before an own calendar is tried, so the resource keeps the base calendar if the new name
  // is refused.
  owner->Calendar = base;
  // A resource gets its own calendar only if it differs from the base: records 56 or 57 follow, or
  // a weekday field holds something other than "2".
  bool own = at < records_.size() && (records_[at].Number() == "56" || records_[at].Number() == "57");
  for (int f = 2; f <= 8 && !own; ++f) {
    const std::string& day = FieldAt(record.fields, f);
    own = !day.empty() && day != "2";
  }
  if (!own) return;
  const std::string name = Format("%s %s %s", FieldAt(record.fields, 1), LoadResString(kStrFor), owner->Description);
  if (!plan.AddCalendar(name)) {
    Warn(record.line, Format(LoadResString(kStrCalendarRefused), name));
    return;
  }
  const int calendar = plan.FindCalendar(name);
  plan.CopyCalendar(calendar, base);
  // Named again after the copy, so the calendar keeps this name whatever the copy brought along.
  plan.RenameCalendar(calendar, name);
  plan.GetResource(resource)->Calendar = calendar;
  while (at < records_.size() && records_[at].Number() == "56") {
    // A record with a day but no times is passed over, leaving the hours copied from the base.
    // ReadCalendarHours would turn that day into a day off.
    if (subUnitsPerDay_ == kHourPlan && records_[at].fields.size() > 2) ReadCalendarHours(records_[at], calendar);
    ++at;
  }
  // The own work week, with the base calendar's exceptions over it.
  plan.RebuildCalendarBitmap(calendar);
  plan.GetCalendars().ApplyAllExceptions(calendar);
  // The resource's own exceptions come last, on top of those of the base calendar.
  ReadCalendarExceptions(at, calendar, "57");
}

}  // namespace quel
