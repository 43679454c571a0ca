// CImport::ReadMSPCalendars: the project's base calendars become plan
// calendars; a name the plan already has gets "_MSP" appended. After them
// comes the all-working calendar of elapsed durations.
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_calendar_rows.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/msproject/dbimport/msp_db_frame.h"
#include "exchange/string_ids.h"
#include "model/records/resource_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

// Fills state.calendarIndex, through which the other three readers here find their calendars, so
// it has to run before them. Returns 0 when the table gives no rows object, else 1.
int CImport::ReadMSPCalendars(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_CALENDARS");
  if (!rows) return 0;
  CBrenmoDoc& plan = *document_;
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    const long uid = GetLongColumn(*rows, "CAL_UID", 0);
    if (!IsMspCalendarUid(uid) || GetShortColumn(*rows, "CAL_IS_BASE_CAL", 0) == 0) continue;
    const std::string stored = GetStringColumn(*rows, "CAL_NAME");
    bool added = plan.AddCalendar(stored);
    if (!added) {
      // A refused name normally means a duplicate, but above this count the plan is taken as full.
      // The row is then reported and skipped, and its uid stays unmapped, so later rows of that
      // calendar are ignored too.
      if (plan.GetCalendars().GetCalendarCount() > kMspMaxCalendarUid) {
        ReportProgress(GetProgressWindow(), progressStep_++, LoadResString(kStrTooManyCalendars), "");
        continue;
      }
      added = plan.AddCalendar(Format("%s_MSP", stored));
    }
    if (!added) continue;
    // The calendar just added is the last one, so its index is the count less one.
    const int index = plan.GetCalendars().GetCalendarCount() - 1;
    state.calendarIndex[uid] = index;
    // The comparison uses the stored name, not the one with the suffix: a project calendar
    // "Standard" is still found when it was added as "Standard_MSP".
    if (stored == state.projectCalendarName) state.projectCalendar = index;
  }
  plan.AddCalendar(kMspElapsedCalendar);
  return 1;
}

// Goes through the same rows twice: this loop takes the week days, and ApplyMspExceptionRows
// starts again at the first row for the exceptions.
int CImport::ReadMSPCalendarData(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_CALENDAR_DATA");
  if (!rows) return 0;
  CBrenmoDoc& plan = *document_;
  const int perDay = plan.GetSubUnitsPerDay();
  // The work weeks first: the exceptions are laid over the bitmaps built
  // from them.
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    const int calendar = MspRowCalendar(*rows, state.calendarIndex);
    const int day = GetShortColumn(*rows, "CD_DAY_OR_EXCEPTION", 0);
    if (calendar < 0 || day < 1 || day > 7) continue;
    CalendarRecord* record = plan.GetCalendars().GetCalendar(calendar);
    if (record == nullptr) continue;
    // Stored days count from Sunday = 1, the plan's from Monday = 0: 1 becomes 6, 2 becomes 0 and
    // 7 becomes 5.
    const int weekday = day == 1 ? 6 : day - 2;
    const bool working = GetShortColumn(*rows, "CD_WORKING", 0) != 0;
    if (!working) {
      record->SetWholeWeekday(weekday, perDay, true);
      continue;
    }
    // One period per day leaves no shifts to store, so a working weekday keeps the setting its
    // calendar already has.
    if (perDay == 1) continue;
    const std::vector<int> periods = ReadMspShiftPeriods(*rows, perDay);
    // The week bits mark non-working time, the reverse of the shift list, hence the comparison
    // with 0.
    for (int p = 0; p < perDay; ++p) record->SetWorkWeekBit(weekday, p, periods[static_cast<std::size_t>(p)] == 0);
    // A row flagged as working but without a single shift period makes the weekday non-working.
    bool any = false;
    for (int value : periods) any = any || value != 0;
    record->SetNonWorkingWeekday(weekday, !any);
  }
  for (int c = 0; c < plan.GetCalendars().GetCalendarCount(); ++c) plan.RebuildCalendarBitmap(c);
  ApplyMspExceptionRows(plan, *rows, state.calendarIndex);
  return 1;
}

// Gives each matching resource a calendar copied from its base calendar. It needs
// state.calendarIndex and state.resourceIndex filled, so the base calendars and the resources have
// to be read first.
int CImport::ReadMSPResourceCalendars(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_CALENDARS");
  if (!rows) return 0;
  CBrenmoDoc& plan = *document_;
  for (bool more = rows->MoveFirst(); more && plan.GetCalendars().GetCalendarCount() <= kMspMaxCalendarUid;
       more = rows->MoveNext()) {
    if (GetLongColumn(*rows, "PROJ_ID", 0) != state.projectId) continue;
    const long base = GetLongColumn(*rows, "CAL_BASE_UID", 0);
    const auto baseIndex = state.calendarIndex.find(base);
    if (base == -1 || baseIndex == state.calendarIndex.end()) continue;
    const long uid = GetLongColumn(*rows, "CAL_UID", 0);
    const auto resource = state.resourceIndex.find(GetLongColumn(*rows, "RES_UID", 0));
    if (resource == state.resourceIndex.end() || plan.GetResource(resource->second) == nullptr) continue;
    const std::string name = Format("Resource - %s", plan.GetResource(resource->second)->Description);
    // A name the plan already has is not given a suffix here: of two resources with the same
    // description, only the first gets a calendar from this loop.
    if (plan.FindCalendar(name) >= 0 || !plan.AddCalendar(name)) continue;
    const int index = plan.GetCalendars().GetCalendarCount() - 1;
    if (name == state.projectCalendarName) state.projectCalendar = index;
    // Both maps are needed later: resourceCalendarBase tells resource calendars from base ones,
    // and calendarIndex leads MspRowCalendar to the plan calendar.
    state.resourceCalendarBase[uid] = base;
    state.calendarIndex[uid] = index;
    plan.CopyCalendar(index, baseIndex->second);
    // Naming the calendar again after the copy keeps the resource's name on it, whatever the copy
    // brought along.
    plan.RenameCalendar(index, name);
    plan.GetResource(resource->second)->Calendar = index;
  }
  return 1;
}

// Takes only exception rows; the working week of a resource calendar is the one copied from its
// base.
int CImport::ReadMSPResourceCalendarData(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_CALENDAR_DATA");
  if (!rows) return 0;
  CBrenmoDoc& plan = *document_;
  const int perDay = plan.GetSubUnitsPerDay();
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    if (GetLongColumn(*rows, "PROJ_ID", 0) != state.projectId) continue;
    // Base calendars had their exceptions applied in ReadMSPCalendarData; without this test they
    // would be laid over them a second time.
    if (state.resourceCalendarBase.count(GetLongColumn(*rows, "CAL_UID", 0)) == 0) continue;
    const int calendar = MspRowCalendar(*rows, state.calendarIndex);
    if (calendar < 0 || GetShortColumn(*rows, "CD_DAY_OR_EXCEPTION", 0) != 0) continue;
    const int working = GetShortColumn(*rows, "CD_WORKING", 0) != 0 ? 1 : 0;
    MspExceptionSpan span = ReadMspExceptionSpan(*rows, plan);
    // Whole days: the last day's periods to its end.
    if (perDay > 1) span.finish = span.finish - span.finish % perDay + perDay - 1;
    // The span goes in as one exception whose periods are all working or all non-working; the
    // row's shifts are not read.
    plan.ApplyCalendarException(
        calendar,
        plan.GetCalendars().AddCalendarException({}, span.start, span.finish,
                                                 std::vector<int>(static_cast<std::size_t>(perDay), working)),
        true);
  }
  return 1;
}

}  // namespace quel
