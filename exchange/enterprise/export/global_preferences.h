#pragma once
// The database's global preferences (DB_INFO): hours per day and per week
// and whether calendars' time periods are used. `vantry-db load` sets them;
// a database that never had them set answers the enterprise defaults, 8 and
// 40 hours and no time periods.
#include <optional>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

struct GlobalPreferences {
  double hoursPerDay = 8;
  double hoursPerWeek = 40;
  bool useCalendarTimePeriods = false;
};

// Throws MissingDataError when the database has no DB_INFO with these
// columns, SqlError when it cannot be read.
GlobalPreferences ReadGlobalPreferences(SqlConnection& connection);

// Sets the values given, keeping the others (the database's one DB_INFO
// row, made when missing). Throws SqlError.
struct GlobalPreferenceChanges {
  std::optional<double> hoursPerDay;
  std::optional<double> hoursPerWeek;
  std::optional<bool> useCalendarTimePeriods;
};
void WriteGlobalPreferences(SqlConnection& connection, const GlobalPreferenceChanges& changes);

}  // namespace quel::enterprise
