/*
 * Turns the response work of the chosen risks into tasks of the plan copy under one summary.
 * AddMitigationTasks creates the summary and walks state.risks; for each risk it hands over either
 * the accepted actions or, in the post-mitigated plan, one cost task. The helpers append a task,
 * assign the mitigation resource and queue the summary entry in a shared PendingLinks. Those
 * entries reach the link table only at the flush after the last risk, so the summary is judged
 * after that. Its index stays in the state for FinishCopy, or returns to -1 when the summary is
 * deleted.
 */
#include "register/build/impacted_plan_mitigation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "register/build/impacted_plan_contents.h"
#include "register/build/pending_links.h"
#include "register/risk_action.h"
#include "register/string_ids.h"

namespace quel {
namespace {

constexpr ColourRef kMitigationSummaryColour = MakeRgb(128, 255, 128);

int PlanTime(const CAnyDate& date) { return date.IsBlank() ? 0 : date.GetPlanTime(); }

void AddMitigationTask(ImpactedPlanState& state, PendingLinks& links, const CQualitativeRisk& risk,
                       const CRiskMitigationAction& action, int number) {
  CBrenmoDoc& copy = state.copy;
  const int index = AppendBuilderTask(copy, Format(LoadResString(kStrMitigationTaskId), risk.ID, number));
  if (index < 0) return;
  {
    CTask& task = *copy.GetTask(index);
    SetRiskTaskType(copy, task, kMitigationTaskType);
    SetRiskTaskText(copy, task, "RiskID", risk.ID);
    task.Description = action.Description;
  }
  const int assignment = AddBuilderAssignment(copy, index, state.resources.mitigation, action.MitigationCost);
  if (assignment >= 0) copy.GetAssignment(assignment)->Actual = action.ActualCost;
  CTask& task = *copy.GetTask(index);
  const int start = PlanTime(action.StartDate);
  const int finish = PlanTime(action.FinishDate);
  // Work that has begun is pinned by its actual start; an action in another status gets a start
  // constraint at the same date instead.
  if (action.Status == kActionInProgress || action.Status == kActionComplete) {
    task.ActualStart = start;
  } else {
    task.ConstraintType = kConstraintStartOnOrAfter;
    task.ConstraintDate = start;
  }
  if (action.Status == kActionComplete) task.ActualFinish = finish;
  // The stored duration is at least 1: a span that yields 0 or less, such as one without working
  // time, becomes 1.
  const int working = copy.GetTaskWorkingDuration(task, start, finish, 1);
  task.RemainingDuration = working > 0 ? working : 1;
  task.TargetStart = PlanTime(action.TargetStartDate);
  task.TargetFinish = PlanTime(action.TargetFinishDate);
  // So that de-merging can split the mitigation work out into its own file.
  task.ProjectNumber = state.mergeNumber;
  links.Attach(state.mitigationSummary, index);
}

void AddMitigationCostTask(ImpactedPlanState& state, PendingLinks& links, const CQualitativeRisk& risk) {
  CBrenmoDoc& copy = state.copy;
  const int index = AppendBuilderTask(copy, Format(LoadResString(kStrMitigationCostTaskId), risk.ID));
  if (index < 0) return;
  CTask& task = *copy.GetTask(index);
  task.Description = risk.ResponseTitle;
  SetRiskTaskType(copy, task, kMitigationCostType);
  SetRiskTaskText(copy, task, "RiskID", risk.ID);
  task.RemainingDuration = 1;
  AddBuilderAssignment(copy, index, state.resources.mitigation, risk.ResponseTotalCost);
  links.Attach(state.mitigationSummary, index);
}

}  // namespace

// namesPlanTask means that the action's TaskID was found in the copy. For example, a planned
// action is left out of the pre-mitigated plan and enters the post-mitigated one only if it names
// no plan task. A status not listed here is refused.
bool IsActionInRiskPlan(const CRiskMitigationAction& action, bool postMitigated, bool namesPlanTask) {
  switch (action.Status) {
    case kActionSanctioned:
      return true;
    case kActionInProgress:
    case kActionComplete:
      return !postMitigated || !namesPlanTask;
    case kActionProposed:
      return postMitigated;
    case kActionPlanned:
      return postMitigated && !namesPlanTask;
    default:
      return false;
  }
}

void AddMitigationTasks(ImpactedPlanState& state) {
  CBrenmoDoc& copy = state.copy;
  state.mitigationSummary = AppendBuilderTask(copy, MakeUpper(LoadResString(kStrMitigation)));
  if (state.mitigationSummary < 0) return;
  {
    CTask& summary = *copy.GetTask(state.mitigationSummary);
    summary.Description =
        LoadResString(state.IsPostMitigated() ? kStrPostMitigationSummary : kStrPreMitigationSummary);
    SetBuilderTaskColour(summary, kMitigationSummaryColour);
  }
  state.progress.SetProgressRange(static_cast<int>(state.risks.size()));
  PendingLinks links(copy);
  // Held in an optional so that the scope can be closed before the function ends.
  std::optional<AssignmentAppendScope> appends(std::in_place, copy);
  int done = 0;
  for (CQualitativeRisk* risk : state.risks) {
    state.progress.SetStatus(risk->Title);
    if (risk->ResponseHasActions) {
      // Advances only for actions that pass the test, so ids stay consecutive: with the second of
      // three refused, the others get 1 and 2.
      int number = 1;
      for (const auto& action : risk->Actions) {
        int task = -1;
        const bool namesPlanTask = !action->TaskID.empty() && copy.LookupTaskIndex(action->TaskID, task, true);
        if (!IsActionInRiskPlan(*action, state.IsPostMitigated(), namesPlanTask)) continue;
        AddMitigationTask(state, links, *risk, *action, number++);
      }
    } else if (state.IsPostMitigated() && (risk->ResponseTotalCost != 0.0 || !risk->ResponseTitle.empty())) {
      AddMitigationCostTask(state, links, *risk);
    }
    state.progress.SetProgress(++done);
  }
  // The entries must be in the link table before the summary's type is read, and the append scope
  // is closed before a possible deletion; the destructors would run too late for both.
  links.Flush();
  appends.reset();
  if (copy.GetTask(state.mitigationSummary)->TaskType != kTaskSummary) {
    copy.DeleteTask(nullptr, state.mitigationSummary, false, true, false);
    // FinishCopy collapses the summary only for an index of 0 or more, so a deleted one must not
    // leave its old index behind.
    state.mitigationSummary = -1;
  }
}

}  // namespace quel
