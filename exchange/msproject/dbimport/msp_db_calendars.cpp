// CImport::ReadMSPCalendars: the project's base calendars become plan
// calendars; a name the plan already has gets "_MSP" appended.
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/string_ids.h"

namespace quel {

int CImport::ReadMSPCalendars(RecordConnection& connection, MspDatabaseState& state) {
  if (ProgressStopped(
          ReportProgress(GetProgressWindow(), progressStep_++, LoadResString(kStrMspReadingTable), "MSP_CALENDARS"),
          GetProgressWindow()))
    return 0;
  Recordset rows = connection.OpenRecordset("select * from MSP_CALENDARS" + state.tableSuffix + " where " +
                                            state.projectFilter);
  CBrenmoDoc& plan = *document_;
  for (bool more = rows.MoveFirst(); more; more = rows.MoveNext()) {
    if (!GetBoolColumn(rows, "CAL_IS_BASE_CAL", false)) continue;
    const std::string stored = GetStringColumn(rows, "CAL_NAME");
    if (stored.empty()) continue;
    std::string name = stored;
    if (plan.FindCalendar(name) >= 0) name += "_MSP";
    if (plan.FindCalendar(name) < 0 && !plan.AddCalendar(name)) continue;
    const int index = plan.FindCalendar(name);
    state.calendarIndex[GetLongColumn(rows, "CAL_UID", 0)] = index;
    if (EqualsNoCase(stored, state.projectCalendarName)) state.projectCalendar = index;
  }
  return 1;
}

}  // namespace quel
