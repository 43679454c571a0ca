#pragma once
// The Planning Unit command: the "Planning Unit" dialog as a typed choice
// request (one group: Day, Hour, Quarter hour, opening on the plan's unit),
// the question before a plan with tasks is converted, the conversion, and
// the plan dialogs' follow-ups after OK. A No or a failed conversion shows
// the dialog again as the user left it.
#include "core/app/choice_prompt.h"

namespace quel {

class CBrenmoDoc;

inline constexpr int kPlanningUnitCommand = 35946;
inline constexpr int kPlanningUnitDialog = 2827;

// The request for a plan of that many periods per day, opening on `selected`.
ChoicePromptRequest MakePlanningUnitRequest(int selected);

// True when the dialog ended with OK (the unit kept or converted).
bool OnPlanningUnit(CBrenmoDoc& plan);

}  // namespace quel
