/*
 * Holds the steps that follow a scripted change. Wrappers edit a record and then call AfterChange,
 * which marks the plan modified, rebuilds calendars if the family asks for it and reports the
 * analysis result through the shared error fields. The two free functions serve changes of the
 * table itself and hold back while a risk analysis runs.
 */
#include "automation/resources/resource_change_steps.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/view_notification.h"
#include "scheduling/analysis/time_analysis.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kWrapperValueOutOfRange = 5001;

}  // namespace

// Returning false lets a caller record the error and leave in one statement.
bool ResourceFamilyWrapper::Refuse(int number, unsigned int stringId) {
  errorNumber_ = number;
  errorText_ = LoadResString(stringId);
  return false;
}

bool ResourceFamilyWrapper::OutOfRange() { return Refuse(kWrapperValueOutOfRange, kStrAutomationValueOutOfRange); }

int ResourceFamilyWrapper::AfterChange() {
  // Reset first, so the number describes this change alone; the old text stays until the next
  // refusal.
  errorNumber_ = 0;
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return errorNumber_;
  plan->SetModifiedAndUpdate(true, true, false, nullptr, 0);
  if (rebuildResources_) plan->RebuildResourceCalendars();
  // A handler of a risk run on a plan that does not analyse itself
  // reschedules once after all its changes: the roll-up waits for that.
  if (!rebuildResources_ && plan->IsRiskRunning(false) && !plan->GetTimeAnalysis().GetAutoTimeAnalyse()) {
    plan->GetTimeAnalysis().SetTimeAnalysisPending(true);
    return errorNumber_;
  }
  // A positive result counts as a failed analysis; nothing is rolled back.
  if (plan->OnPlanDataChanged(0, plan->Context().IsTimeAnalysisSuspended()) > 0)
    Refuse(analysisProblem_, kStrAutomationProblemAnalyzingPlan);
  return errorNumber_;
}

void AfterResourceTableChange(CBrenmoDoc& plan) {
  if (plan.IsRiskRunning()) {
    plan.SetModifiedAndUpdate(true, true, false, nullptr, 0);
    return;
  }
  plan.RebuildResourceCalendars();
  plan.SetTaskField(-1, -1, nullptr, std::string(), false);
  RefreshAfterResourceChange(plan);
}

void RefreshAfterResourceChange(CBrenmoDoc& plan) {
  if (plan.IsRiskRunning()) return;
  plan.UpdateViewBases(nullptr, kHintResources);
}

}  // namespace quel
