#pragma once
// How the import reads an activity's values into a task: activity types,
// distribution names and values, the date user fields' text, and the
// durations of the import's planning unit.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "modules/openplan_bridge/open_plan_durations.h"
#include "platform/automation/dispatch.h"

namespace quel::openplan {

struct OpenPlanModule;

// The task type of a milestone or hammock activity; -1 for any other
// (its task keeps its type and may get a duration risk).
int TaskTypeOfActivity(const std::string& activityType);
// The distribution type of a name; -1 leaves the new distribution's type.
int DistributionTypeOfName(const std::string& name);
// The values a distribution of that type takes from the optimistic,
// remaining and pessimistic durations, as (member, value) pairs.
std::vector<std::pair<const char*, double>> DistributionValues(std::int64_t type, std::int32_t optimistic,
                                                               std::int32_t remaining, std::int32_t pessimistic);
// "05/03/2024" with the user's date separator in place of "/".
std::string DayMonthYearText(double oleDate, const std::string& separator);
std::string LocaleDateSeparator();

// Read once per step: the decimal symbol comes from the user's locale.
DurationUnits ImportDurationUnits(const OpenPlanModule& m);
// The converted duration; its warning goes to the import's list.
std::int32_t ConvertImportDuration(OpenPlanModule& m, const DurationUnits& units, std::string text,
                                   const std::string& taskId, const std::string& fieldName);
// The source activity id the import kept with the task (notes field 2,
// "Welcom", the entry named as given), or `fallback`.
std::string StoredActivityId(Dispatch& task, const char* entry, const std::string& fallback);
// The summed costs of the activity's assignments on the task.
void AddActivityCosts(OpenPlanModule& m, Dispatch& task, Dispatch& activity);

}  // namespace quel::openplan
