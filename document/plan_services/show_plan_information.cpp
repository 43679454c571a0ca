/*
 * Loads the plan's values into one edit object and shows that same object until a commit succeeds
 * or the dialog is cancelled; a refused commit changes only the page to open.
 */
#include "document/plan_services/show_plan_information.h"

#include "document/brenmo_doc.h"

namespace quel {

bool ShowPlanInformation(CBrenmoDoc& plan, char tabLetter, const PlanInformationDialog& dialog) {
  if (!dialog) return false;
  PlanInformationEdit edit = LoadPlanInformation(plan);
  PlanInformationTab tab = PlanInformationTabForLetter(tabLetter);
  while (dialog(edit, tab)) {
    const PlanInformationResult result = CommitPlanInformation(plan, edit);
    if (result.committed) {
      RunPlanDialogFollowUps(plan);
      return true;
    }
    tab = result.tab;
  }
  return false;
}

}  // namespace quel
