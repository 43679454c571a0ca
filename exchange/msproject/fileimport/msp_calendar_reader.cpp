// The calendar reader of the object-model import: every base calendar of
// every project of the tree becomes a plan calendar with its work week, its
// shifts and (Microsoft Project 12 and later) its exceptions.
#include <map>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/dbimport/msp_db_calendar_copy.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "platform/automation/change_type.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

using namespace mspid;

// The members holding a week day's five shifts, first shift first; an exception keeps its own
// under different ids. The order matters because callers test shifts[0] to tell how the day is
// worked.
constexpr DispId kWeekDayShifts[] = {2, 3, 4, 7, 8};
constexpr DispId kExceptionShifts[] = {4, 5, 6, 7, 8};
constexpr long kMspWeeklyException = 6;

// A time of -1 marks a shift that isn't there, as 0 is a valid time, midnight.
struct ShiftTimes {
  int start = -1;
  int finish = -1;
};

// Returns one entry per id even when a shift object is missing, so callers may index shifts[0]
// without checking the size.
std::vector<ShiftTimes> ReadShifts(const CMSPFileImport& fileImport, Dispatch& owner, const DispId (&ids)[5]) {
  std::vector<ShiftTimes> shifts;
  for (const DispId id : ids) {
    Ref<Dispatch> shift = MspGetObject(owner, id);
    ShiftTimes times;
    if (shift) {
      times.start = fileImport.VariantToTimeOfDay(MspGet(*shift, kShiftStart));
      times.finish = fileImport.VariantToTimeOfDay(MspGet(*shift, kShiftFinish));
    }
    shifts.push_back(times);
  }
  return shifts;
}

// One flag per sub-unit: the shifts' sub-units from start up to but not
// including finish (0 meaning the day's end).
std::vector<int> ShiftWorkTime(const std::vector<ShiftTimes>& shifts, int perDay) {
  // With 24 sub-units a day, shifts of 8 to 12 and 13 to 17 set flags 8 to 11 and 13 to 16.
  // Overlapping shifts just set the same flags again.
  std::vector<int> work(static_cast<std::size_t>(perDay), 0);
  for (const ShiftTimes& shift : shifts) {
    if (shift.start < 0 || shift.finish < 0) continue;
    // A shift from 22 to 0 therefore sets 22 and 23; taken literally, the finish of 0 would leave
    // the loop nothing to do.
    const int finish = shift.finish == 0 ? perDay : shift.finish;
    for (int p = shift.start; p < finish && p < perDay; ++p) work[static_cast<std::size_t>(p)] = 1;
  }
  return work;
}

// Microsoft Project's exception types as the plan's recurrences.
int ExceptionRecurrenceType(long type, int fallback) {
  // A number outside 1 to 7 gives back the fallback, for which the caller passes the type the
  // record already has.
  switch (type) {
    case 1: return static_cast<int>(ExceptionRecurrence::Daily);
    case 2: return static_cast<int>(ExceptionRecurrence::YearlyMonthDay);
    case 3: return static_cast<int>(ExceptionRecurrence::YearlyMonthPosition);
    case 4: return static_cast<int>(ExceptionRecurrence::MonthlyMonthDay);
    case 5: return static_cast<int>(ExceptionRecurrence::MonthlyPosition);
    case 6: return static_cast<int>(ExceptionRecurrence::Weekly);
    case 7: return static_cast<int>(ExceptionRecurrence::DayCount);
    default: return fallback;
  }
}

// An empty or unconvertible value leaves the date as it was, while one that converts to an invalid
// date still overwrites it. Callers must go by the result or by IsValid.
bool VariantDate(const Variant& value, OleDateTime& date) {
  Variant converted;
  if (value.IsEmpty() || ChangeType(converted, value, VT_DATE) < 0) return false;
  date = OleDateTime(converted.RealValue());
  return date.IsValid();
}

}  // namespace

// Clears the plan's first calendars, adds one for elapsed time, then takes over each project's
// base calendars through ImportCalendar. Exceptions for versions before 12 come last, because they
// are matched through the unique ids that ImportCalendar records.
void CImportMSP_API::ImportCalendars() {
  CBrenmoDoc& plan = *m_pDoc;
  const std::string item = LoadResString(kStrMspCalendarsItem);
  if (m_pProgress != nullptr) m_pProgress->StepStage(item, LoadResString(kStrImportingCalendars));
  std::string message;
  plan.DeleteCalendar(0, message, true);
  plan.DeleteCalendar(1, message, true);
  const PlanCalendars& calendars = plan.GetCalendars();
  if (calendars.GetCalendarCount() > 0)
    m_calendarByName[calendars.GetCalendar(0)->Name] = calendars.GetCalendarCount() - 1;
  m_calendarsAdded = 0;
  // Elapsed durations and lags run on every period of every day.
  const std::string& elapsed = m_pAutomation->m_strEDays;
  if (plan.AddCalendar(elapsed)) {
    // A calendar just added is taken to be the last one, so its index is read straight after the
    // successful AddCalendar.
    const int index = calendars.GetCalendarCount() - 1;
    CalendarRecord& record = *plan.GetCalendars().GetCalendar(index);
    // The last argument marks the day as non-working, so false makes all seven days fully worked.
    // The bitmap is rebuilt once they are set.
    for (int weekday = 0; weekday < 7; ++weekday) record.SetWholeWeekday(weekday, plan.GetSubUnitsPerDay(), false);
    plan.RebuildCalendarBitmap(index);
    m_calendarByName[elapsed] = index;
    ++m_calendarsAdded;
  } else {
    // A calendar that can't be added is logged and the import goes on without it.
    AddLog(kMspLogCalendar, Format(LoadResString(kStrMspFailedCalendar), elapsed), "", elapsed);
  }
  for (const auto& [projectName, project] : m_projects) {
    Ref<Dispatch> base = MspGetObject(*project, kProjectBaseCalendars);
    // A project without a base calendar collection counts as having none. Positions in the
    // collection begin at 1.
    const int count = base ? MspCount(*base) : 0;
    for (int position = 1; position <= count; ++position) {
      // The elapsed calendar is part of this count and uses up one place of the limit.
      if (m_calendarsAdded >= kMspMaxCalendars) {
        AddLog(kMspLogCalendars, LoadResString(kStrMspMaxCalendars), "", "");
        break;
      }
      Ref<Dispatch> calendar = MspItem(*base, position);
      if (!calendar) continue;
      // False means that the calendar had no name or the plan didn't accept it; the remaining ones
      // are still read.
      if (!ImportCalendar(projectName, *calendar, false)) {
        const std::string name = QualifyName(MspGetText(*calendar, kCalendarName), projectName);
        AddLog(kMspLogCalendar, Format(LoadResString(kStrMspFailedCalendar), name), "", name);
      }
    }
  }
  if (m_pLog != nullptr) m_pLog->SetItemsImported(kMspLogCalendars, m_calendarsAdded);
  // Older versions hand their exceptions over only through the database
  // copies of the projects.
  if (m_pAutomation->GetVersion() >= 12) return;
  // If the projects weren't saved there is nothing to read and the message below is logged at
  // once. Otherwise one project failing is enough for the message, but the others are still tried.
  bool allRead = m_bSubProjectsSaved;
  if (m_bSubProjectsSaved)
    for (const auto& [projectName, project] : m_projects)
      if (!ImportCalendarExceptionsFromDatabase(projectName)) allRead = false;
  if (!allRead) AddLog(kMspLogCalendar, LoadResString(kStrMspExceptionsFromDatabase), "", "");
}

bool CImportMSP_API::ImportCalendarExceptionsFromDatabase(const std::string& projectName) {
  // Unique ids are kept per project, so the map is narrowed to this project's calendars before it
  // is matched with its database copy.
  std::map<long, int> calendars;
  for (const auto& [key, index] : m_calendarByUid)
    if (key.first == projectName) calendars[key.second] = index;
  try {
    // The qualification is needed: inside this member the bare name would find the member itself
    // and not the free function.
    return quel::ImportCalendarExceptionsFromDatabase(*m_pDoc, m_workFolder / (projectName + ".mpd"), calendars);
  } catch (const RecordSourceError& failure) {
    // A copy that cannot be read fails the import as an automation error.
    throw MspComError{{failure.Code(), failure.Description(), failure.Source()}};
  }
}

// Makes one base calendar into a plan calendar: adds it, records it by name and unique id, fills
// its week, then reads its exceptions from version 12 on. It returns false before anything is
// recorded when the name is empty or the plan refuses it.
bool CImportMSP_API::ImportCalendar(const std::string& projectName, Dispatch& calendar, bool silent) {
  CBrenmoDoc& plan = *m_pDoc;
  const std::string name = MspGetText(calendar, kCalendarName);
  if (!silent && m_pProgress != nullptr) m_pProgress->StepItem(LoadResString(kStrMspCalendarsItem), name);
  if (name.empty()) return false;
  const std::string qualified = QualifyName(name, projectName);
  if (!plan.AddCalendar(qualified)) return false;
  const int index = plan.GetCalendars().GetCalendarCount() - 1;
  m_calendarByName[qualified] = index;
  // Keyed by project as well as id; ImportCalendarExceptionsFromDatabase finds the plan calendar
  // through this entry.
  m_calendarByUid[{projectName, static_cast<std::int32_t>(MspGetLong(calendar, kCalendarUniqueId, 0))}] = index;
  ++m_calendarsAdded;
  const int perDay = plan.GetSubUnitsPerDay();
  CalendarRecord& record = *plan.GetCalendars().GetCalendar(index);
  // The week begins fully worked, so a day that the collection doesn't hand over stays a working
  // day.
  for (int weekday = 0; weekday < 7; ++weekday) record.SetWholeWeekday(weekday, perDay, false);
  Ref<Dispatch> week = MspGetObject(calendar, kCalendarWeekDays);
  const int days = week ? MspCount(*week) : 0;
  for (int position = 1; position <= days; ++position) {
    Ref<Dispatch> day = MspItem(*week, position);
    if (!day) continue;
    const int weekday = CMSPFileImport::MapWeekDay(position);
    if (!MspGet(*day, kWeekDayWorking).BoolValue()) {
      record.SetWholeWeekday(weekday, perDay, true);
      continue;
    }
    // With a single sub-unit a day there are no shifts to represent, and the day keeps the fully
    // worked state set above.
    if (perDay == 1) continue;
    const std::vector<ShiftTimes> shifts = ReadShifts(*m_pFileImport, *day, kWeekDayShifts);
    std::vector<int> work(static_cast<std::size_t>(perDay), 1);
    // A first shift from 0 to 0 means the day is worked round the clock, and the flags stay at 1.
    // A missing first shift has -1 and goes through ShiftWorkTime like an ordinary one.
    if (shifts[0].start != 0 || shifts[0].finish != 0) work = ShiftWorkTime(shifts, perDay);
    bool any = false;
    for (int p = 0; p < perDay; ++p) {
      // The record's bits mean non-working, the reverse of the flags in `work`, hence the
      // comparison with 0.
      record.SetWorkWeekBit(weekday, p, work[static_cast<std::size_t>(p)] == 0);
      any = any || work[static_cast<std::size_t>(p)] != 0;
    }
    // A day marked as working whose shifts cover no sub-unit ends up as a non-working weekday.
    record.SetNonWorkingWeekday(weekday, !any);
  }
  plan.RebuildCalendarBitmap(index);
  // Every version from 12 on hands its exceptions over in the object model.
  if (m_pAutomation->GetVersion() >= 12) ImportCalendarExceptions(calendar, index);
  return true;
}

// Turns the calendar's exceptions into plan records, fitted to the time axis. One that starts too
// early is logged and left out, while one that ends too late is logged and cut to the axis.
void CImportMSP_API::ImportCalendarExceptions(Dispatch& calendar, int planCalendar) {
  CBrenmoDoc& plan = *m_pDoc;
  Ref<Dispatch> exceptions = MspGetObject(calendar, kCalendarExceptions);
  const int count = exceptions ? MspCount(*exceptions) : 0;
  const PlanDates& dates = plan.GetDates();
  const int perDay = plan.GetSubUnitsPerDay();
  const int axisLength = plan.GetTimeAxisLength();
  const int axisYear = dates.Settings().timeAxisStartYear;
  const int axisMonth = dates.Settings().timeAxisStartMonth;
  for (int position = 1; position <= count; ++position) {
    Ref<Dispatch> exception = MspItem(*exceptions, position);
    if (!exception) continue;
    const std::string name = MspGetText(*exception, kExceptionName);
    OleDateTime start;
    VariantDate(MspGet(*exception, kExceptionStart), start);
    // Exceptions must start after the same day of the axis's first month.
    int limit = 0;
    const int limitDay = start.IsValid() ? start.GetDay() : 1;
    // The start's day may not exist in the axis's first month: a start on the 31st with an axis
    // from February fails here, so the 28th, which no month lacks, is used.
    if (!dates.PartsToDateChecked(axisYear, axisMonth, limitDay, perDay > 1 ? 1 : 0, limit))
      dates.PartsToDateChecked(axisYear, axisMonth, 28, perDay > 1 ? 1 : 0, limit);
    const int startTime = m_pFileImport->DateToPlanTime(start);
    if (!start.IsValid() || startTime <= limit) {
      int nextMonth = 0;
      // The message names the first day of the month after the axis's first; for an axis from
      // December, 12 % 12 + 1 gives January and the year goes up by one.
      dates.PartsToDateChecked(axisMonth == 12 ? axisYear + 1 : axisYear, axisMonth % 12 + 1, 1, 0, nextMonth);
      AddLog(kMspLogCalendar,
             Format(LoadResString(kStrMspExceptionBeforeRange), name, plan.FormatDate(nextMonth, false)), name, name);
      continue;
    }
    // The finish as the first sub-unit of its day.
    OleDateTime finish;
    int finishDay = 0;
    if (VariantDate(MspGet(*exception, kExceptionFinish), finish))
      finishDay = m_pFileImport->DateToPlanTime(
          OleDateTime(finish.GetYear(), finish.GetMonth(), finish.GetDay(), 0, 0, 0));
    // An unreadable finish leaves 0 here, so it is treated like one beyond the axis and runs to
    // the axis end.
    if (finishDay <= 0 || finishDay >= axisLength) {
      finishDay = axisLength;
      AddLog(kMspLogCalendar,
             Format(LoadResString(kStrMspExceptionAfterRange), name, plan.FormatDate(axisLength, true)), name, name);
    }
    const std::vector<ShiftTimes> shifts = ReadShifts(*m_pFileImport, *exception, kExceptionShifts);
    const bool working = shifts[0].start >= 0 && shifts[0].finish >= 0;
    // Here 1 means working, unlike the week's bits. An exception without shifts gives all zeros,
    // which makes its days non-working.
    std::vector<int> work = perDay == 1 ? std::vector<int>{working ? 1 : 0} : ShiftWorkTime(shifts, perDay);
    // The finish day counts in full: with 24 sub-units and a finish day beginning at 240, the last
    // is 263. The cap keeps it on the axis, also when the finish was set to the axis end above.
    const int last = std::min(finishDay + perDay - 1, axisLength - 1);
    CalendarExceptionRecord record = plan.GetCalendars().AddCalendarException(name, startTime, last, std::move(work));
    // The record's present values are passed as defaults. The record is a local one, so its
    // recurrence fields have to be filled in before ApplyCalendarException gets it at the end.
    record.MonthName = static_cast<int>(MspGetLong(*exception, kExceptionMonth, record.MonthName));
    record.MonthDay = static_cast<int>(MspGetLong(*exception, kExceptionMonthDay, record.MonthDay));
    record.Period = static_cast<int>(MspGetLong(*exception, kExceptionPeriod, record.Period));
    record.MonthPosition = static_cast<int>(MspGetLong(*exception, kExceptionMonthPosition, record.MonthPosition));
    const long monthItem = MspGetLong(*exception, kExceptionMonthItem, 0);
    // Items 3 to 9 are the single week days from Sunday: 3 becomes 6, 4 becomes 0 for Monday and 9
    // becomes 5 for Saturday. Other items leave the field alone.
    if (monthItem >= 3 && monthItem <= 9) record.MonthWeekDay = monthItem == 3 ? 6 : static_cast<int>(monthItem) - 4;
    const long type = MspGetLong(*exception, kExceptionType, 0);
    record.Type = ExceptionRecurrenceType(type, record.Type);
    if (type == kMspWeeklyException) {
      // A mask of 62 has bits 1 to 5 set, counted from 0, which fills weekdays 0 to 4, Monday to
      // Friday.
      const long days = MspGetLong(*exception, kExceptionDaysOfWeek, 0);
      // Bit 1 is Sunday, the plan's weekday 6; bit 2 Monday, weekday 0.
      for (int bit = 0; bit < 7; ++bit)
        record.Week[static_cast<std::size_t>(bit == 0 ? 6 : bit - 1)] = (days >> bit) & 1 ? 1 : 0;
    }
    plan.ApplyCalendarException(planCalendar, record, true);
  }
}

}  // namespace quel
