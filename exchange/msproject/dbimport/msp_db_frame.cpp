/*
 * Builds the select statement for one table and reports the table's name as a progress step before
 * running it. Both open functions append the state's suffix first, so the progress line and the
 * statement name the same source. A stop request gives an empty optional before the connection is
 * asked for anything, and the table readers then return 0.
 */
#include "exchange/msproject/dbimport/msp_db_frame.h"

#include <string>

#include "core/resource_strings.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/string_ids.h"

namespace quel {

namespace {

// Shows "Reading from table...<name>" at the next step: false when the
// window asks to stop.
bool ReportMspTable(CImport& run, const std::string& name) {
  // The line is reported under the step read here while the counter already stands one further: at
  // step 4 the report carries 4 and the run holds 5.
  const int step = run.GetProgressStep();
  run.SetProgressStep(step + 1);
  return !ProgressStopped(run.ReportProgress(run.GetProgressWindow(), step, LoadResString(kStrMspReadingTable), name),
                          run.GetProgressWindow());
}

}  // namespace

std::optional<Recordset> OpenMspTable(CImport& run, RecordConnection& connection, const MspDatabaseState& state,
                                      std::string_view table, std::string_view columns) {
  const std::string name = std::string(table) + state.tableSuffix;
  if (!ReportMspTable(run, name)) return std::nullopt;
  // Only fixed names and the project's number make the statement.
  return connection.OpenRecordset("select " + std::string(columns) + " from " + name + " where " +
                                  state.projectFilter);
}

std::optional<Recordset> OpenMspWholeTable(CImport& run, RecordConnection& connection,
                                           const MspDatabaseState& state, std::string_view table) {
  const std::string name = std::string(table) + state.tableSuffix;
  if (!ReportMspTable(run, name)) return std::nullopt;
  return connection.OpenRecordset("select * from " + name);
}

}  // namespace quel
