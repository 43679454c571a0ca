// The summary tree, outline levels, roll-ups, task types and percent
// complete, forwarded to the model on the plan's records, and the plan's
// side of those operations (DocumentTaskServices).
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/fields/task_field_values.h"
#include "model/summaries/outline_levels.h"
#include "model/summaries/percent_complete.h"
#include "model/summaries/summary_rollup.h"
#include "model/task_type_change.h"

// ---- DocumentTaskServices ----

namespace quel {

// The method is read from the plan's settings at each call and not kept here, so a changed default
// counts from the next calculation that asks for it.
int DocumentTaskServices::NormalPercentCompleteMethod() const {
  return document_.Settings().defaultTask.TaskPCNorm;
}

int DocumentTaskServices::SummaryPercentCompleteMethod() const {
  return document_.Settings().defaultTask.TaskPCRoll;
}

// Milestones follow no plan setting here: their method is fixed, while normal and summary tasks
// take theirs from defaultTask.
int DocumentTaskServices::MilestonePercentCompleteMethod() const { return kPercentCompleteDataDate; }

std::int32_t DocumentTaskServices::GetDataDate() const { return document_.PlanInfo().TimeNow; }

std::int32_t DocumentTaskServices::GetTimeAxisLength() const { return document_.GetTimeAxisLength(); }

// The quel:: is needed: inside the class the plain name finds this member first, which would call
// itself without end. The forwarding members of CBrenmoDoc below need it too, since their names
// hide the free functions.
double DocumentTaskServices::GetTaskCost(const CTask& task, char kind) const { return quel::GetTaskCost(task, kind); }

void DocumentTaskServices::DeleteTaskRisk(int risk) { document_.DeleteRisk(risk); }

void DocumentTaskServices::RecomputePercentLags(int task, bool report) { document_.UpdatePercentLags(task, report); }

std::int32_t DocumentTaskServices::CountTaskWorkingSubUnits(const CTask& task, std::int32_t first,
                                                            std::int32_t second) {
  return document_.GetWorkingSubUnits().Count(task, first, second);
}

std::int32_t DocumentTaskServices::AddTaskWorkingSubUnits(const CTask& task, std::int32_t date, std::int32_t n) {
  return document_.GetWorkingSubUnits().Add(task, date, n);
}

bool DocumentTaskServices::IsRiskAnalysisRunning() const { return document_.IsRiskRunning(false); }

// The sender is null because no view is named as the source of the change; -1 leaves the second
// index unused.
void DocumentTaskServices::NotifyTaskReparented(int task) {
  document_.UpdateViewTaskLists(nullptr, task, -1, kTaskChangeMoved);
}

void DocumentTaskServices::CheckNetworkForLoops() { document_.CheckLogicLoops(false); }

// This sets the pending flag and asks for no calculation; ReportPlanChanged is the separate call
// that tells the plan its data changed.
void DocumentTaskServices::SetNeedsAnalysis() { document_.GetTimeAnalysis().SetTimeAnalysisPending(true); }

// The -1 takes the place of a single task's index and covers the whole plan.
void DocumentTaskServices::UpdateAllLinkEnds() { document_.UpdateTaskLinkEnds(-1); }

void DocumentTaskServices::ReportPlanChanged() {
  // The program-wide suspension is the application's.
  document_.OnPlanDataChanged(1, document_.Context().IsTimeAnalysisSuspended());
}

// ---- The summary tree ----

bool CBrenmoDoc::HasChildTask(const CTask& task) const { return quel::HasChildTask(parts_->records_, task); }

void CBrenmoDoc::SetOutlineLevel(int task, int level) { quel::SetOutlineLevel(parts_->records_, task, level); }

void CBrenmoDoc::RecalcOutlineLevels() { quel::RecalcOutlineLevels(parts_->records_); }

void CBrenmoDoc::RollUpParentDates(int task, bool skipHammocks) { quel::RollUpParentDates(parts_->records_, task, skipHammocks); }

void CBrenmoDoc::RollUpAllSummaryDates(bool skipHammocks) { quel::RollUpAllSummaryDates(parts_->records_, skipHammocks); }

// Floats need the plan's services besides its records, while the date roll-ups above work from the
// records alone.
void CBrenmoDoc::RollUpSummaryFloats(int summary) { quel::RollUpSummaryFloats(parts_->records_, parts_->taskServices_, summary); }

void CBrenmoDoc::UpdateSummaryPercentComplete(int summary) { quel::UpdateSummaryPercentComplete(parts_->records_, summary); }

// ---- Task types and percent complete ----

int CBrenmoDoc::MakeMilestoneTask(int task, bool report, int type) {
  return quel::MakeMilestoneTask(parts_->records_, parts_->taskServices_, task, report, type);
}

int CBrenmoDoc::MakeHammockTask(int task, bool report) {
  return quel::MakeHammockTask(parts_->records_, parts_->taskServices_, task, report);
}

// This takes the record itself and hands on no record table, unlike the two conversions above,
// which find their task by index.
int CBrenmoDoc::MakeNormalTask(CTask& task) { return quel::MakeNormalTask(parts_->taskServices_, task); }

int CBrenmoDoc::UpdatePercentComplete(int task) {
  // A monitor's percentage comes from its filter's tasks.
  const MonitorFilterPass pass(parts_->monitorFilters_);
  // The result is computed before the local pass is destroyed, so the filter pass covers the whole
  // calculation.
  return quel::UpdatePercentComplete(parts_->records_, parts_->taskServices_, &parts_->monitors_, task);
}

// No monitors are handed over and no filter pass is opened here; monitor tasks have a call of
// their own, UpdateAllMonitorTasks.
void CBrenmoDoc::UpdateAllPercentComplete() {
  quel::UpdateAllPercentComplete(parts_->records_, parts_->taskServices_);
}

void CBrenmoDoc::UpdateOriginalDurationFromTargets(int task) {
  // The pass needs a name: an unnamed temporary would end at its own semicolon, before the
  // calculation below reads the monitors.
  const MonitorFilterPass pass(parts_->monitorFilters_);
  quel::UpdateOriginalDurationFromTargets(parts_->records_, parts_->taskServices_, &parts_->monitors_, task);
}

}  // namespace quel
