/*
 * Retypes milestones, sets the lag calendars and breaks logic loops in an imported plan, then
 * passes it to the sanity dialogs. The repairs go first because the third dialog's check runs a
 * time analysis over the links. Both steps add to the same log. Removing summary costs is a
 * separate call.
 */
#include "exchange/msproject/msp_import_checks.h"

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/msproject/msp_sanity_checks.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "model/links/lag_calendars.h"
#include "model/links/logic_loop_check.h"
#include "document/plan_settings.h"
#include "model/records/link_record.h"
#include "model/resources/plan_resources.h"

namespace quel {

void RepairMspImportedPlan(CBrenmoDoc& plan, std::vector<std::string>& log) {
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask& task = *plan.GetTask(t);
    if (!IsMilestoneTaskType(task.TaskType) || task.PredecessorCount <= 0) continue;
    // A task's predecessor links lie side by side: FirstLink 12 with a count of 3 means links 12,
    // 13 and 14. One link that is not a hierarchy link is enough to retype the milestone.
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l)
      if (!IsHierarchyLinkKind(plan.GetLink(l)->Kind)) {
        task.TaskType = kTaskFinishMilestone;
        break;
      }
  }
  if (UseSuccessorLagCalendarsAndBreakLoops(plan)) log.push_back(LoadResString(kStrMspLoopDeleted));
}

bool UseSuccessorLagCalendarsAndBreakLoops(CBrenmoDoc& plan) {
  PlanScheduleOptions& options = plan.Settings().options;
  options.SSLinkCalType = options.SFLinkCalType = options.FSLinkCalType = options.FFLinkCalType =
      kLagCalendarCodeSuccessor;
  // Breaking one loop can leave others, so the check is repeated until it no longer reports a
  // removal.
  bool deleted = false;
  while (plan.CheckLogicLoops(true) == kLogicLoopRemoved) deleted = true;
  return deleted;
}

void RemoveMspSummaryCosts(CBrenmoDoc& plan, bool costRes, int costDefType) {
  constexpr int kVariableCostResource = 3;
  constexpr int kFixedCostResource = 2;
  // Any other costDefType leaves the plan untouched.
  if (!costRes || (costDefType != 0 && costDefType != 1)) return;
  const int resource = costDefType == 0 ? kVariableCostResource : kFixedCostResource;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    if (task.TaskType == kTaskSummary && task.AssignmentCount > 0)
      plan.RemoveAssignment(t, resource, kAssignmentGroupResources);
  }
}

void RunMspImportChecks(ApplicationContext& context, CBrenmoDoc& plan, std::vector<std::string>& log) {
  RepairMspImportedPlan(plan, log);
  RunMspSanityDialogs(context, plan, log);
}

}  // namespace quel
