/*
 * Opens the database copy of one project and hands its exception rows, with a filtered calendar
 * map, to ApplyMspExceptionRows.
 */
#include "exchange/msproject/dbimport/msp_db_calendar_copy.h"

#include <memory>
#include <system_error>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_calendar_rows.h"

namespace quel {

bool ImportCalendarExceptionsFromDatabase(CBrenmoDoc& plan, const std::filesystem::path& copy,
                                          const std::map<long, int>& calendarByUid) {
  // The error_code overload reports a failed file query without throwing, so such a path ends in
  // false like a missing copy.
  std::error_code missing;
  if (!std::filesystem::is_regular_file(copy, missing)) return false;
  std::unique_ptr<RecordConnection> connection = RecordConnection::Open(Format(kMspDatabaseConnection, copy.string()));
  // A copy holds the one project saved into it.
  Recordset rows = connection->OpenRecordset("select * from MSP_CALENDAR_DATA where PROJ_ID = 1");
  // MspRowCalendar accepts any index it finds in the map, 0 included, so calendar 0 has to be
  // taken out beforehand.
  std::map<long, int> calendars;
  for (const auto& [uid, calendar] : calendarByUid)
    if (calendar != 0) calendars.emplace(uid, calendar);
  ApplyMspExceptionRows(plan, rows, calendars);
  return true;
}

}  // namespace quel
