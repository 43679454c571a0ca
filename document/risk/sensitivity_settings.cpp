/*
 * Moves the sensitivity choices between a plan and plain settings structs, and works out which
 * choices suit a reference task's type. The task choices are split between the plan's risk
 * settings and its file values, while the risk choices are text entries in one section of the
 * plan's data. Each load reads the places its store writes, so the two must change together.
 */
#include "document/risk/sensitivity_settings.h"

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "risk/run/monte_carlo_state.h"

namespace quel {
namespace {

constexpr std::string_view kRegisterPlan = "RR2BUILTPLAN";
constexpr std::string_view kSensitivitySection = "Sensitivity";

}  // namespace

TaskSensitivitySettings LoadTaskSensitivitySettings(CBrenmoDoc& plan) {
  const PlanRiskSettings& risk = plan.Settings().risk;
  const PlanFileValues& values = plan.GetFileCompanion().values;
  TaskSensitivitySettings settings;
  settings.durationMethod = risk.m_nCrucDurMethod;
  settings.costMethod = risk.m_nCrucCostMethod;
  settings.durationTask = values.durationMeasure;
  settings.costTask = values.costMeasure;
  settings.measure = risk.m_eSensCalcRefValue;
  settings.durationScope = risk.m_eSensCalcTasksForDur;
  settings.costScope = risk.m_nSensitivityAgainstCost;
  return settings;
}

void StoreTaskSensitivitySettings(CBrenmoDoc& plan, const TaskSensitivitySettings& settings) {
  PlanRiskSettings& risk = plan.Settings().risk;
  PlanFileValues& values = plan.GetFileCompanion().values;
  risk.m_nCrucDurMethod = settings.durationMethod;
  risk.m_nCrucCostMethod = settings.costMethod;
  values.durationMeasure = settings.durationTask;
  values.costMeasure = settings.costTask;
  risk.m_eSensCalcRefValue = settings.measure;
  risk.m_eSensCalcTasksForDur = settings.durationScope;
  risk.m_nSensitivityAgainstCost = settings.costScope;
  // Results computed under the earlier choices no longer match, so both flags drop on each store,
  // even when no choice changed.
  RiskRunState& state = plan.GetRiskRunState();
  state.durationSensitivityComputed = false;
  state.costSensitivityComputed = false;
}

RiskSensitivitySettings LoadRiskSensitivitySettings(CBrenmoDoc& plan) {
  RiskSensitivitySettings settings;
  settings.durationTask = plan.GetPlanDataValue(kRegisterPlan, kSensitivitySection, "DurTask", "");
  settings.costTask = plan.GetPlanDataValue(kRegisterPlan, kSensitivitySection, "CostTask", "");
  // The measure is kept as decimal text, so 2 is stored as "2"; the default "1" stands in for a
  // missing entry.
  settings.measure = ParseIntPrefix(plan.GetPlanDataValue(kRegisterPlan, kSensitivitySection, "StartDurFin", "1"));
  return settings;
}

void StoreRiskSensitivitySettings(CBrenmoDoc& plan, const RiskSensitivitySettings& settings) {
  plan.SetPlanDataValue(kRegisterPlan, kSensitivitySection, "DurTask", settings.durationTask);
  plan.SetPlanDataValue(kRegisterPlan, kSensitivitySection, "CostTask", settings.costTask);
  plan.SetPlanDataValue(kRegisterPlan, kSensitivitySection, "StartDurFin", std::to_string(settings.measure));
  plan.SetPlanDataValue(kRegisterPlan, kSensitivitySection, "RiskDurSensitivityUTD", "0");
  plan.SetPlanDataValue(kRegisterPlan, kSensitivitySection, "RiskCostSensitivityUTD", "0");
}

// The ticked position is one that its case leaves enabled: with no reference 0 and 2 are barred
// and 1 is ticked, while a milestone bars 1 and ticks 0. A summary task has no case of its own and
// takes the default.
SensitivityMeasureChoice DurationReferenceRules(int taskType) {
  SensitivityMeasureChoice choice;
  switch (taskType) {
    case kNoSensitivityReference:
      choice.enabled[0] = false;
      choice.enabled[2] = false;
      choice.ticked = 1;
      break;
    case kTaskNormal:
      choice.ticked = 2;
      break;
    case kTaskStartMilestone:
    case kTaskFinishMilestone:
      // A milestone has no duration.
      choice.enabled[1] = false;
      choice.ticked = 0;
      break;
    default:
      choice.ticked = 1;
      break;
  }
  return choice;
}

// A set's place in the list is not its scope: for a summary task the scopes run 2, 1, 0, so
// callers need SensitivityTaskSetIndex to turn a stored scope into a position.
std::vector<SensitivityTaskSet> SensitivityTaskSets(int taskType) {
  const SensitivityTaskSet all{LoadResString(kStrAllTasks), 0};
  const SensitivityTaskSet predecessors{LoadResString(kStrLogicalPredecessorsOnly), 1};
  if (taskType == kNoSensitivityReference) return {all};
  if (taskType == kTaskSummary) return {{LoadResString(kStrChildTasksOnly), 2}, predecessors, all};
  return {predecessors, all};
}

int SensitivityTaskSetIndex(const std::vector<SensitivityTaskSet>& sets, int scope) {
  for (std::size_t i = 0; i < sets.size(); ++i)
    if (sets[i].scope == scope) return static_cast<int>(i);
  // A scope the list does not offer falls back to the first set: scope 2 with a normal task's list
  // gives 0, the predecessors, whose scope is 1. An empty list also gives 0, so check before
  // indexing.
  return 0;
}

}  // namespace quel
