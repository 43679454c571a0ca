/*
 * Nothing is stored unless the callback answers true, and an empty callback counts as a cancel.
 * FinishPlanOptions comes after the possible commit, so it sees the number format the plan ends up
 * with.
 */
#include "document/options/plan_options_command.h"

#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/options/plan_options.h"

namespace quel {

bool OnPlanOptions(CBrenmoDoc& plan, const PlanOptionsDialog& dialog) {
  COptionsPlan options(plan);
  const bool accepted = dialog && dialog(options);
  if (accepted) CommitPlanOptions(options);
  FinishPlanOptions(plan);
  return accepted;
}

void RescheduleAfterSystemOptions(CBrenmoDoc& plan) {
  plan.UpdateTaskLinkEnds(-1);
  plan.RunTimeAnalysis(1, 1);
  if (IPlanDocumentShell* shell = plan.GetDocumentShell(); shell != nullptr) shell->UpdateTaskBox();
  plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
}

}  // namespace quel
