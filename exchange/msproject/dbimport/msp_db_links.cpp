// CImport::ReadMSPLinks: a plan logic link per row of MSP_LINKS between two
// imported tasks, with its kind and lag in the plan's units.
#include <cmath>
#include <optional>

#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/msproject/dbimport/msp_db_conversions.h"
#include "exchange/msproject/dbimport/msp_db_frame.h"
#include "exchange/msproject/dbimport/msp_db_task_values.h"
#include "exchange/msproject/dbimport/msp_mapped_fields.h"
#include "exchange/string_ids.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// A lag in per cent of the predecessor's remaining duration.
constexpr long kMspPercentLag = 19;

}  // namespace

int CImport::ReadMSPLinks(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_LINKS");
  if (!rows) return 0;
  CBrenmoDoc& plan = *document_;
  const int perDay = plan.GetSubUnitsPerDay();
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    long lag = GetLongColumn(*rows, "LINK_LAG", 0);
    const long format = GetLongColumn(*rows, "LINK_LAG_FMT", 0);
    int predecessor = 0;
    int successor = 0;
    int kind = 0;
    if (!state.tasks.FindTaskByUid(GetLongColumn(*rows, "LINK_PRED_UID", 0), predecessor)) continue;
    if (format == kMspPercentLag) {
      // That share of the predecessor's remaining duration, in whole periods.
      const double share = plan.GetTask(predecessor)->RemainingDuration * static_cast<double>(lag) / 100.0;
      lag = MSPDurationFromUnits(static_cast<int>(std::floor(share + 0.5)), state.minutesPerDay, perDay);
    }
    if (!state.tasks.FindTaskByUid(GetLongColumn(*rows, "LINK_SUCC_UID", 0), successor)) continue;
    if (!ConvertLinkType(GetShortColumn(*rows, "LINK_TYPE", 0), kind)) continue;
    const bool elapsed = IsMspElapsedFormat(format);
    const int units = ConvertMSPDuration(lag, state.minutesPerDay, perDay, elapsed);
    // Lag calendar codes count plan calendars from 1; 0 is the plan's default.
    const int lagCalendar = elapsed ? plan.FindCalendar(kMspElapsedCalendar) + 1 : 0;
    plan.AddLink(predecessor, successor, units, kind, false, 0, 0.0, lagCalendar);
    WarnMspRounding(*this, plan, state, kStrMspLagChanged, plan.GetTask(predecessor)->Comment, lag, units, elapsed);
  }
  return 1;
}

}  // namespace quel
