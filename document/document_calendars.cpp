// The document's calendar table, forwarded to PlanCalendars, and the
// calendar references the document holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "model/fields/task_field_table.h"
#include "model/dates/time_axis.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/string_ids.h"

namespace quel {

// Passes calendar questions and edits to the table in parts_->calendars_, then brings what depends
// on that table up to date. Adding, renaming or deleting a calendar rebuilds the name list in the
// task fields, and edits end in CalendarsChanged so that working-time answers are worked out
// again. Calendars are known elsewhere by index, so OnCalendarDeleted renumbers the indexes and
// lag codes held by the document's parts. Registering the document as reference holder comes
// first, because the table reaches those references through it.
void CBrenmoDoc::AttachCalendars() {
  parts_->calendars_.SetReferenceHolder(this);
  // The function holds a plain pointer to this document, so the table must not call it once the
  // document is gone. Dates are written as start dates (finish is false).
  parts_->calendars_.SetDateTextFunction([this](int date) { return FormatDate(date, false); });
}

// The axis is a copy of values from the date and display settings, so call this again after
// changing any of them. Where 24 periods a day is an accepted value, periodMinutes becomes 1440 /
// 24 = 60.
void CBrenmoDoc::UpdateCalendarAxis() {
  const PlanDateSettings& dates = parts_->dates_.Settings();
  CalendarAxis axis;
  axis.subUnitsPerDay = parts_->dates_.GetUnitsPerDay();
  axis.startYear = dates.timeAxisStartYear;
  axis.startMonth = dates.timeAxisStartMonth;
  axis.dayStartMinutes = parts_->dates_.GetDayStartMinutes();
  axis.dayFinishMinutes = parts_->dates_.GetDayFinishMinutes();
  // Plans made here divide the whole day into periods; older plans with other
  // periods per day divided the working day.
  axis.periodMinutes = IsPlanUnitsPerDay(axis.subUnitsPerDay) ? kMinutesPerDay / axis.subUnitsPerDay
                                                              : parts_->dates_.GetMinutesPerSubUnit();
  axis.hoursPerDay = dates.m_dHoursPerDay;
  axis.daysPerWeek = parts_->settings_.display.m_dDaysPerWeek;
  parts_->calendars_.SetAxis(axis);
  // Answers worked out on the old axis no longer hold, so they are dropped only after the new axis
  // is in place.
  CalendarsChanged();
}

void CBrenmoDoc::CreateNewPlanCalendars() {
  parts_->calendars_.CreateDefaultCalendars();
  // The lookup goes by name, so it has to follow the creation of the default calendars.
  RememberDefaultCalendars();
  RefreshCalendarCodeList();
  CalendarsChanged();
}

// Token 1 is the six-day calendar and token 2 the seven-day one. What is kept are indexes, not
// names: a later rename does not disturb them, and a deletion renumbers them in OnCalendarDeleted.
void CBrenmoDoc::RememberDefaultCalendars() {
  // "Standard#6 Day#7 Day".
  const std::string names = LoadResString(kStrDefaultCalendarNames);
  standardCalendar_ = FindCalendar(GetHashToken(names, 0));
  sixDayCalendar_ = FindCalendar(GetHashToken(names, 1));
  sevenDayCalendar_ = FindCalendar(GetHashToken(names, 2));
}

int CBrenmoDoc::FindCalendar(std::string_view name) const { return parts_->calendars_.FindCalendar(name); }

bool CBrenmoDoc::AddCalendar(std::string_view name) { return AddCalendar(name, CalendarRecord{}); }

bool CBrenmoDoc::AddCalendar(std::string_view name, const CalendarRecord& workWeek) {
  // A refused calendar leaves early, with neither the name list nor the change count touched.
  if (!parts_->calendars_.AddCalendar(name, workWeek)) return false;
  RefreshCalendarCodeList();
  CalendarsChanged();
  return true;
}

// With calendars 0 "Standard" and 1 "Site", renaming 1 to "Standard" finds holder 0 and is
// refused, while renaming 1 to "Site" finds holder 1, itself, and succeeds. An empty name or an
// index without a record is refused too.
bool CBrenmoDoc::RenameCalendar(int calendar, std::string_view name) {
  CalendarRecord* record = parts_->calendars_.GetCalendar(calendar);
  if (record == nullptr || name.empty()) return false;
  const int holder = parts_->calendars_.FindCalendar(name);
  if (holder >= 0 && holder != calendar) return false;
  // The new string is built before the old one is replaced, so `name` may be a view of this
  // record's own Name.
  record->Name = std::string(name);
  RefreshCalendarCodeList();
  CalendarsChanged();
  return true;
}

bool CBrenmoDoc::DeleteCalendar(int calendar, std::string& message, bool allowDefaultTaskCalendar) {
  if (!parts_->calendars_.DeleteCalendar(calendar, message, allowDefaultTaskCalendar)) return false;
  RefreshCalendarCodeList();
  CalendarsChanged();
  return true;
}

std::vector<std::string> CBrenmoDoc::GetCalendarNames() const {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(parts_->calendars_.GetCalendarCount()));
  // Position c in the result is calendar index c, so no entry may be skipped or sorted. The table
  // must give a record for each index below its count, as the pointer is not tested.
  for (int c = 0; c < parts_->calendars_.GetCalendarCount(); ++c) names.push_back(parts_->calendars_.GetCalendar(c)->Name);
  return names;
}

// The quel:: prefix is needed: without it the name finds this member, which takes no arguments.
void CBrenmoDoc::RefreshCalendarCodeList() { quel::RefreshCalendarCodeList(parts_->taskFields_, GetCalendarNames()); }

void CBrenmoDoc::InitTaskFieldTable() { quel::InitTaskFieldTable(parts_->taskFields_, GetCalendarNames()); }

bool CBrenmoDoc::IsWorkingPeriod(int calendar, int date) const {
  return parts_->calendars_.IsWorkingPeriod(calendar, date);
}

// Date comes before calendar here, the reverse of IsWorkingPeriod. Both are ints, so the compiler
// does not notice a swap.
int CBrenmoDoc::GetPeriodExceptionState(int date, int calendar) const {
  return parts_->calendars_.GetPeriodExceptionState(date, calendar);
}

int CBrenmoDoc::RebuildCalendarBitmap(int calendar) {
  const int result = parts_->calendars_.RebuildCalendarBitmap(calendar);
  CalendarsChanged();
  return result;
}

// Each edit below changes bits in place: the working-time answers must read
// them again.
bool CBrenmoDoc::SetWorkWeekDay(int calendar, int weekday, bool working, bool alsoPeriods) {
  const bool done = parts_->calendars_.SetWorkWeekDay(calendar, weekday, working, alsoPeriods);
  // Called whether or not the edit was done; after a refusal this costs only a recalculation and a
  // counted change.
  CalendarsChanged();
  return done;
}

bool CBrenmoDoc::SetWorkWeekPeriod(int calendar, int weekday, int period, bool working) {
  const bool done = parts_->calendars_.SetWorkWeekPeriod(calendar, weekday, period, working);
  CalendarsChanged();
  return done;
}

bool CBrenmoDoc::SetCalendarPeriods(int calendar, int first, int last, bool working) {
  const bool done = parts_->calendars_.SetCalendarPeriods(calendar, first, last, working);
  CalendarsChanged();
  return done;
}

bool CBrenmoDoc::ResetPeriodToWorkWeek(int calendar, int date) {
  const bool done = parts_->calendars_.ResetPeriodToWorkWeek(calendar, date);
  CalendarsChanged();
  return done;
}

bool CBrenmoDoc::CopyCalendar(int destination, int source) {
  const bool done = parts_->calendars_.CopyCalendar(destination, source);
  // The name list is rebuilt only after a successful copy, but the working-time answers are
  // dropped either way.
  if (done) RefreshCalendarCodeList();
  CalendarsChanged();
  return done;
}

bool CBrenmoDoc::ApplyCalendarException(int calendar, const CalendarExceptionRecord& record,
                                        bool recordOccurrences) {
  const bool done = parts_->calendars_.ApplyCalendarException(calendar, record, recordOccurrences);
  CalendarsChanged();
  return done;
}

bool CBrenmoDoc::RestoreExceptionRange(int calendar, const CalendarExceptionRecord& record) {
  const bool done = parts_->calendars_.RestoreExceptionRange(calendar, record);
  CalendarsChanged();
  return done;
}

bool CBrenmoDoc::DeleteCalendarException(int calendar, int position) {
  const bool done = parts_->calendars_.DeleteCalendarException(calendar, position);
  CalendarsChanged();
  return done;
}

bool CBrenmoDoc::DeleteCalendarExceptionByKey(int calendar, std::string_view key) {
  const bool done = parts_->calendars_.DeleteCalendarExceptionByKey(calendar, key);
  CalendarsChanged();
  return done;
}

void CBrenmoDoc::ClearCalendarExceptions(int calendar) {
  parts_->calendars_.ClearCalendarExceptions(calendar);
  CalendarsChanged();
}

bool CBrenmoDoc::IsCalendarInUse(CalendarUser user, int calendar) const {
  switch (user) {
    case CalendarUser::DefaultTask:
      // Either form of the default task (they are copied across at each
      // hand-over, so between two hand-overs one may have been edited).
      return parts_->settings_.defaultTask.Calendar == calendar || parts_->records_.GetDefaultTask().Calendar == calendar;
    case CalendarUser::Tasks:
      return parts_->records_.IsCalendarUsedByTasks(calendar);
    case CalendarUser::Resources:
      return parts_->records_.IsCalendarUsedByResources(calendar);
  }
  // Reached only by a value outside the enumerators; a new kind of user needs its own case above,
  // or its calendars count as unused.
  return false;
}

void CBrenmoDoc::OnCalendarDeleted(int calendar) {
  // A resource's work calendar may be one of the temporary calendars at the
  // top of the table, which the deletion does not move.
  const int firstTemporarySlot = kCalendarSlots - parts_->calendars_.GetTemporaryCalendarCount();
  std::vector<std::pair<int, std::int32_t>> temporaryWorkCalendars;
  for (int r = 0; r < parts_->records_.GetResourceCount(); ++r) {
    const std::int32_t slot = parts_->records_.GetResource(r)->WorkCalendar;
    if (slot >= firstTemporarySlot) temporaryWorkCalendars.emplace_back(r, slot);
  }
  // Tasks, the default task record, resources and link lag calendars.
  parts_->records_.RenumberCalendarReferences(calendar, &RenumberCalendarIndex, &RenumberLagCalendarCode);
  // Must come after the renumbering, which it undoes for these resources alone.
  for (const auto& [resource, slot] : temporaryWorkCalendars) parts_->records_.GetResource(resource)->WorkCalendar = slot;

  // The settings hold a second copy of the default task, which the records' renumbering does not
  // reach.
  parts_->settings_.defaultTask.Calendar = RenumberCalendarIndex(parts_->settings_.defaultTask.Calendar, calendar);
  // The plan's lag calendars by link type are lag calendar codes too.
  PlanScheduleOptions& options = parts_->settings_.options;
  // The loop runs over addresses so that the four options themselves are changed, not copies.
  for (int* code : {&options.SSLinkCalType, &options.SFLinkCalType, &options.FSLinkCalType, &options.FFLinkCalType})
    *code = RenumberLagCalendarCode(*code, calendar);

  // A remembered default calendar that was deleted is no longer remembered.
  standardCalendar_ = RenumberCalendarIndex(standardCalendar_, calendar);
  sevenDayCalendar_ = RenumberCalendarIndex(sevenDayCalendar_, calendar);
  sixDayCalendar_ = RenumberCalendarIndex(sixDayCalendar_, calendar);
  // The deleted calendar's risk goes; later calendars' risks follow them.
  parts_->risks_.OnCalendarDeleted(calendar);
}

}  // namespace quel
