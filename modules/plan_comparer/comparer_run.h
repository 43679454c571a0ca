#pragma once
// One comparison run (the body of Launch) and the steps the dialog shares
// with it. Every message box of the module has an OK button alone and the
// title "Compare Plans".
#include "modules/plan_comparer/comparison_request.h"
#include "platform/automation/dispatch.h"

namespace quel::comparer {

// The checks, the dialog, the report window, and at the end the plan the
// run opened closed again without saving. A failing automation call throws
// AutomationFailure (Launch fails with it), after the wait pointer went off
// and the opened plan was closed.
void RunPlanComparison(Dispatch& application, ComparisonRequest& request);

// False, after its message, when an open plan has no path.
bool AllPlansHaveFileNames(Dispatch& application);

// The file dialog, the checks of the chosen name, then the program opens
// it. True when a name was handed to the program, also when it could not
// open it; the plan it opened is kept in `request.openedPlan`.
bool OpenComparePlan(Dispatch& application, ComparisonRequest& request);

void ShowComparerMessage(const std::string& text);

}  // namespace quel::comparer
