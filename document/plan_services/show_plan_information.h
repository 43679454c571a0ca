#pragma once
// The Plan Information command: the dialog opened at the page its letter
// chooses, OK committed with its checks (a refused OK shows its message and
// the dialog again at the page to correct, with what the user entered), and
// after a commit the plan dialogs' follow-ups.
#include <functional>

#include "document/plan_services/plan_information.h"

namespace quel {

class CBrenmoDoc;

// Shows the dialog on `edit` opened at `tab`; true for OK (with `edit` as
// the user left it), false for Cancel.
using PlanInformationDialog = std::function<bool(PlanInformationEdit& edit, PlanInformationTab tab)>;

// True when the plan was changed.
bool ShowPlanInformation(CBrenmoDoc& plan, char tabLetter, const PlanInformationDialog& dialog);

}  // namespace quel
