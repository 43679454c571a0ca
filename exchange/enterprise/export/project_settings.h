#pragma once
// Single values the bridge reads for a project or a resource: the project's
// scheduling options (SCHEDOPTIONS) and a resource's rate (RSRCRATE), with
// the translations README's mapping table lists. Ids are texts read by the
// strtol rule (IdOfText). A missing table or column throws MissingDataError.
#include <string>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

// The rate a resource without one gives.
inline constexpr double kNoResourceRate = -999999999.0;

// sched_retained_logic "Y" -> 3 (retained logic), otherwise 0 (progress override).
int OutOfSequenceScheduleType(SqlConnection& connection, const std::string& projectId);
// sched_calendar_on_relationship_lag: rcal_Predecessor 1, rcal_ProjectDefault 2, rcal_Successor 3,
// rcal_24Hour 4, otherwise 0.
int RelationshipLagCalendar(SqlConnection& connection, const std::string& projectId);
// sched_lag_early_start_flag "Y" -> true.
bool StartToStartLagCalculationType(SqlConnection& connection, const std::string& projectId);
// critical_path_type: CT_DrivPath 1 (longest path), otherwise 0 (total float).
int CriticalActivityPathType(SqlConnection& connection, const std::string& projectId);
// critical_drtn_hr_cnt in hours; 0 when none.
double CriticalActivityFloatThreshold(SqlConnection& connection, const std::string& projectId);
// The cost per unit of the resource's latest rate; kNoResourceRate when it has none.
double ResourceRate(SqlConnection& connection, const std::string& resourceId);

}  // namespace quel::enterprise
