#pragma once
// What every impacted risk plan holds besides its tasks: the task user
// fields that carry the register's data, the "7 Day" calendar, the risk
// resources, and the task-making steps the phases share.
#include <string_view>

#include "core/colour_ref.h"
#include "register/build/impacted_plan_state.h"

namespace quel {

class CTask;

// Values of the RiskTaskType code field.
inline constexpr std::string_view kRealTaskType = "RealTask";
inline constexpr std::string_view kBaseTaskType = "BaseTask";
inline constexpr std::string_view kRiskImpactType = "RiskImpact";
inline constexpr std::string_view kMitigationTaskType = "MitigationTask";
inline constexpr std::string_view kMitigationCostType = "MitigationCost";

// The task user fields, in order, each made when the plan has none of its
// name; then "Risk" + each register user field.
void AddImpactedPlanUserFields(CBrenmoDoc& copy, const UserFieldDefinitions& userFields);
// The "7 Day" calendar, added when absent; its index.
int FindOrAddSevenDayCalendar(CBrenmoDoc& copy);
// _COST, _EXPENSES, ZMIT, ZCRI and ZCOI, each made when absent.
ImpactedPlanResources AddImpactedPlanResources(CBrenmoDoc& copy, int calendar);

// A task made from the plan's default task with the ID, appended; its index.
int AppendBuilderTask(CBrenmoDoc& copy, std::string_view id);
void SetBuilderTaskColour(CTask& task, ColourRef colour);
// An assignment of the resource from the plan's default assignment, units
// assigned `units`, at the end of the task's first group; its index in the
// assignment table, -1 when refused.
int AddBuilderAssignment(CBrenmoDoc& copy, int task, int resource, double units);
// While it lives, assignments given to tasks whose blocks end the
// assignment table (new tasks) are appended without a walk over every task.
class AssignmentAppendScope {
 public:
  explicit AssignmentAppendScope(CBrenmoDoc& copy);
  ~AssignmentAppendScope();
  AssignmentAppendScope(const AssignmentAppendScope&) = delete;
  AssignmentAppendScope& operator=(const AssignmentAppendScope&) = delete;

 private:
  CBrenmoDoc& copy_;
  bool open_;
};

// Copies every assignment of `from` onto `to` (a quantity risk gets a copy
// of its own) and then removes them from `from`.
void MoveAssignments(CBrenmoDoc& copy, int from, int to);

void SetRiskTaskType(CBrenmoDoc& copy, CTask& task, std::string_view type);
void SetRiskTaskText(CBrenmoDoc& copy, CTask& task, std::string_view field, std::string_view text);
// Every register value a risk task carries (RiskTaskType "RiskImpact").
void WriteRiskTaskFields(ImpactedPlanState& state, CTask& task, CQualitativeRisk& risk);

}  // namespace quel
