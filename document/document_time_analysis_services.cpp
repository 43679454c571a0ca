/*
 * Turns the requests of a running time analysis into calls on the plan document: roll-ups of
 * percentages, floats, costs and resources, then notices to the views. The object keeps no
 * results, so each call works on the document's state at that moment, and the order of the steps
 * is the analysis' own.
 */
#include "document/document_time_analysis_services.h"

#include "document/brenmo_doc.h"
#include "document/resources/resource_quantities.h"
#include "document/view_notification.h"

namespace quel {

// The time analysis cannot see the document's hint codes, so it names its own.
static_assert(kHintPlanRecalculated == kHintRescheduled);

void DocumentTimeAnalysisServices::RefreshResourceCalendars() { document_.RefreshStaleResourceCalendars(); }
void DocumentTimeAnalysisServices::UpdateAllPercentComplete() { document_.UpdateAllPercentComplete(); }

void DocumentTimeAnalysisServices::RollUpSummaryFloats(int summary) { document_.RollUpSummaryFloats(summary); }

void DocumentTimeAnalysisServices::UpdateAssignmentProgress(bool force) { document_.UpdateAssignmentProgress(force); }

void DocumentTimeAnalysisServices::UpdateSummaryResourceAssignments() { document_.RollUpSummaryResources(); }

void DocumentTimeAnalysisServices::RollUpSummaryCosts() { document_.RollUpSummaryCosts(); }
// The changed tasks go straight to the resource quantities, so this roll-up can be limited to
// them, while RollUpSummaryCosts takes no list.
void DocumentTimeAnalysisServices::RollUpChangedTaskCosts(std::span<const int> changed) {
  document_.GetResourceQuantities().RollUpChangedTaskCosts(changed);
}

void DocumentTimeAnalysisServices::UpdateAllMonitorTasks() { document_.UpdateAllMonitorTasks(); }

bool DocumentTimeAnalysisServices::ReadsKeptRiskResults() const { return !document_.ProfilesInUse(); }

void DocumentTimeAnalysisServices::UpdateViewTaskLists(int code) {
  // Null and the two -1 values name no sender and no task: the code alone tells the views what
  // happened.
  document_.UpdateViewTaskLists(nullptr, -1, -1, code);
}

void DocumentTimeAnalysisServices::UpdateViewBases(int hint) { document_.UpdateViewBases(nullptr, hint); }

void DocumentTimeAnalysisServices::ShowPlanFinishInStatusBar() { document_.ShowPlanFinishInStatusBar(false); }

void DocumentTimeAnalysisServices::ShowCostsInStatusBar() { document_.ShowCostsInStatusBar(false); }

}  // namespace quel
