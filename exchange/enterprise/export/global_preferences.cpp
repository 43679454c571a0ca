/*
 * Reads and writes the hours per day, the hours per week and the calendar period flag kept in
 * DB_INFO. Reading starts from the defaults of GlobalPreferences and replaces what the row holds;
 * writing makes sure a row exists and then updates each given value by itself.
 */
#include "exchange/enterprise/export/global_preferences.h"

#include <charconv>
#include <string>

#include "core/dates/number_conversion.h"
#include "exchange/enterprise/export/business_object_export.h"

namespace quel::enterprise {
namespace {

constexpr std::string_view kPreferenceColumns = "DB_INFO.day_hr_cnt,DB_INFO.week_hr_cnt,DB_INFO.use_calendar_periods_flag";

std::string NumberText(double value) {
  char text[32];
  // to_chars writes the shortest text that reads back as the same double, whatever the locale, so
  // 7.5 becomes "7.5". It adds no terminating null, hence the string is built from the end
  // pointer.
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace

GlobalPreferences ReadGlobalPreferences(SqlConnection& connection) {
  CheckColumnsPresent(connection, kPreferenceColumns);
  GlobalPreferences preferences;
  connection.Query("SELECT day_hr_cnt, week_hr_cnt, use_calendar_periods_flag FROM DB_INFO ORDER BY db_id LIMIT 1",
                   {}, [&](const SqlRow& row) {
                     double hours = 0;
                     // A null or unreadable number keeps the default; without a row the callback
                     // does not run and all defaults stand.
                     if (row[0] && ParseStoredDouble(*row[0], hours)) preferences.hoursPerDay = hours;
                     if (row[1] && ParseStoredDouble(*row[1], hours)) preferences.hoursPerWeek = hours;
                     preferences.useCalendarTimePeriods = row[2].value_or("") == "Y";
                   });
  return preferences;
}

void WriteGlobalPreferences(SqlConnection& connection, const GlobalPreferenceChanges& changes) {
  const auto count = connection.QueryValue("SELECT count(*) FROM DB_INFO");
  // The updates below change nothing in an empty table, so the row must be inserted first.
  if (!count || count->value_or("0") == "0")
    connection.Execute("INSERT INTO DB_INFO (db_id, db_name, schema_version) VALUES ('1', 'PMDB', '1')");
  if (changes.hoursPerDay)
    connection.Execute("UPDATE DB_INFO SET day_hr_cnt = $1", {NumberText(*changes.hoursPerDay)});
  if (changes.hoursPerWeek)
    connection.Execute("UPDATE DB_INFO SET week_hr_cnt = $1", {NumberText(*changes.hoursPerWeek)});
  if (changes.useCalendarTimePeriods)
    connection.Execute("UPDATE DB_INFO SET use_calendar_periods_flag = $1",
                       {std::string(*changes.useCalendarTimePeriods ? "Y" : "N")});
}

}  // namespace quel::enterprise
