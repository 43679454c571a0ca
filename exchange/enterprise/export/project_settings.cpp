/*
 * Reads single scheduling options of a project and the rate of a resource, and turns the stored
 * texts into the numbers and flags the callers expect. The option functions go through
 * ScheduleOption, which checks the column and fetches the value, so a missing row and a null value
 * look the same to them; ResourceRate runs its own query.
 */
#include "exchange/enterprise/export/project_settings.h"

#include <string_view>

#include "core/dates/number_conversion.h"
#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/business_objects.h"

namespace quel::enterprise {
namespace {

// The project's value of one SCHEDOPTIONS column (named by us), if any.
SqlValue ScheduleOption(SqlConnection& connection, std::string_view column, const std::string& projectId) {
  // The column name becomes part of the SQL text, since a name cannot be bound as a parameter. It
  // must therefore be a constant from this code; the project id is bound.
  CheckColumnsPresent(connection, "SCHEDOPTIONS.proj_id,SCHEDOPTIONS." + std::string(column));
  const auto value = connection.QueryValue(
      "SELECT " + std::string(column) + " FROM SCHEDOPTIONS WHERE proj_id = $1 LIMIT 1", {IdOfText(projectId)});
  return value ? *value : SqlValue();
}

}  // namespace

int OutOfSequenceScheduleType(SqlConnection& connection, const std::string& projectId) {
  return ScheduleOption(connection, "sched_retained_logic", projectId).value_or("") == "Y" ? 3 : 0;
}

int RelationshipLagCalendar(SqlConnection& connection, const std::string& projectId) {
  const std::string value = ScheduleOption(connection, "sched_calendar_on_relationship_lag", projectId).value_or("");
  if (value == "rcal_Predecessor") return 1;
  if (value == "rcal_ProjectDefault") return 2;
  if (value == "rcal_Successor") return 3;
  if (value == "rcal_24Hour") return 4;
  // An unknown text, a null and a project without options all give 0.
  return 0;
}

bool StartToStartLagCalculationType(SqlConnection& connection, const std::string& projectId) {
  return ScheduleOption(connection, "sched_lag_early_start_flag", projectId).value_or("") == "Y";
}

int CriticalActivityPathType(SqlConnection& connection, const std::string& projectId) {
  return ScheduleOption(connection, "critical_path_type", projectId).value_or("") == "CT_DrivPath" ? 1 : 0;
}

double CriticalActivityFloatThreshold(SqlConnection& connection, const std::string& projectId) {
  double hours = 0;
  const SqlValue value = ScheduleOption(connection, "critical_drtn_hr_cnt", projectId);
  // A value that cannot be read as a number counts as none and gives 0, as a missing one does.
  if (value && ParseStoredDouble(*value, hours)) return hours;
  return 0;
}

double ResourceRate(SqlConnection& connection, const std::string& resourceId) {
  CheckColumnsPresent(connection, "RSRCRATE.rsrc_id,RSRCRATE.cost_per_qty,RSRCRATE.start_date");
  // Rows without a cost are left out before the latest is taken: with 50 from January and a null
  // cost from June, the answer is 50.
  const auto value = connection.QueryValue(
      "SELECT cost_per_qty FROM RSRCRATE WHERE rsrc_id = $1 AND cost_per_qty IS NOT NULL "
      "ORDER BY start_date DESC LIMIT 1",
      {IdOfText(resourceId)});
  double rate = 0;
  // The outer test covers no row, the inner one a null value. A stored rate of 0 is returned as 0,
  // which keeps it apart from a resource without a rate.
  if (value && *value && ParseStoredDouble(**value, rate)) return rate;
  return kNoResourceRate;
}

}  // namespace quel::enterprise
