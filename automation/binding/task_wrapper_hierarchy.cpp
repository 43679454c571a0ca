// The task wrapper's moves in the summary hierarchy (and the bulk change
// that defers their whole-plan steps), its resource demand, its duration
// risk and its baseline copy.
#include "automation/binding/task_wrapper.h"

#include <span>

#include "automation/binding/ghost_plan.h"
#include "automation/binding/plan_bulk_change.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer_identity.h"
#include "risk/inputs/plan_risk_list.h"
#include "document/resources/task_resource_figures.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"
#include "platform/automation/dispatch.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kRiskCreateIfMissing = -1;
constexpr int kRiskDelete = 1;

char DemandLetter(int kind) {
  switch (kind) {
    case 0: return kFigureActual;
    case 1: return kFigureBudget;
    case 2: return kFigureRemaining;
    case 3: return kFigureEarned;
    default: return kFigureTotal;
  }
}

}  // namespace

struct PlanBulkChange::Open {
  PlanDocumentRef document;
};

PlanBulkChange::PlanBulkChange(Dispatch& plan) {
  const auto* object = dynamic_cast<const CGhostPlan*>(&plan);
  CBrenmoDoc* document = object != nullptr ? object->GetDocument() : nullptr;
  if (document == nullptr) return;
  open_ = std::make_unique<Open>(Open{object->GetDocumentRef()});
  document->GetSummaryHierarchy().BeginBulkChange();
  document->GetRiskList().HoldDeletions();
}

PlanBulkChange::~PlanBulkChange() {
  CBrenmoDoc* document = open_ ? open_->document.Get() : nullptr;
  if (document == nullptr) return;
  // The deleted risks go before the tree's change report may schedule.
  document->GetRiskList().ReleaseDeletions();
  SummaryHierarchy& tree = document->GetSummaryHierarchy();
  tree.EndBulkChange();
  if (tree.IsInBulkChange()) return;
  document->RefreshStaleLinkEnds();
  if (tree.TakeTaskRenamedInBulk()) CacheRiskEntryTaskIds(*document);
}

bool CTaskWrapper::MoveUnder(int task, const std::string& parentId, bool deleteInvalidLinks) {
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  errorNumber_ = 0;
  // No message boxes: a refusal comes back as the hierarchy's number and
  // text, and the move recalculates the plan itself.
  return plan->SetTaskParentFromText(task, parentId, deleteInvalidLinks, false, errorText_, errorNumber_, true);
}

bool CTaskWrapper::SetParentTask(const std::string& parentId, bool deleteInvalidLinks) {
  if (!MoveUnder(index_, parentId, deleteInvalidLinks)) return false;
  // With the refresh off the views keep their picture until it is on again.
  if (CBrenmoDoc* plan = document_.Get(); plan != nullptr && plan->GetAutoRefresh())
    plan->SendViewHint4();
  else if (plan != nullptr)
    plan->SetViewRefreshPending(true);
  return true;
}

bool CTaskWrapper::AttachSubTask(const std::string& id, bool deleteInvalidLinks) {
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  const int child = plan->GetTaskIndexById(id);
  if (child < 0) return Refuse(kErrorTaskToAttachMissing, kStrAutomationTaskToAttachMissing);
  return MoveUnder(child, GetTask()->ID, deleteInvalidLinks);
}

bool CTaskWrapper::DetachFromParent() { return MoveUnder(index_, std::string(), false); }

bool CTaskWrapper::GetResourceDemand(const std::string& resource, int kind, double start, double finish, bool total,
                                     int summaryMode, double& demand) {
  demand = 0.0;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  int from = 0;
  int to = 0;
  if (!PlaceOnAxis(*plan, start, false, from) || !PlaceOnAxis(*plan, finish, false, to)) return false;
  // Total demand counts the resource's shares inside composite resources
  // as well, as the demand functions of the formulas do.
  plan->GetTaskResourceValue(*GetTask(), resource, DemandLetter(kind), demand, from, to,
                             total ? kFigureWithSubResourceShares : kFigureResourceOnly,
                             summaryMode == 0 ? 'o' : 's', nullptr);
  return true;
}

bool CTaskWrapper::RiskRemainingDuration(int action, bool& exists) {
  exists = false;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  if (action == kRiskCreateIfMissing) {
    plan->AddQuickTaskRisk(index_);
    AfterChange(false, false);
  } else if (action == kRiskDelete && GetTask()->DurationRisk >= 0) {
    plan->DeleteRisk(GetTask()->DurationRisk);
    AfterChange(false, false);
  }
  exists = GetTask() != nullptr && GetTask()->DurationRisk >= 0;
  return true;
}

bool CTaskWrapper::Baseline(int datesTarget, bool remainingToOriginalDuration, bool remainingToBudgetCost,
                            bool remainingToBudgetResources) {
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  errorNumber_ = 0;
  plan->SetBaseline(index_, 0, datesTarget > 0, datesTarget - 1, remainingToOriginalDuration, remainingToBudgetCost,
                    remainingToBudgetResources, nullptr, std::span<const int>());
  // The general recalculation of a change without a field.
  plan->SetTaskField(-1, -1, nullptr, std::string(), false);
  return true;
}

}  // namespace quel
