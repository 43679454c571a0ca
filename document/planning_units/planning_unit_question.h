#pragma once
// The question the plan loaders ask about a plan whose planning units this
// program no longer keeps (a day that does not start at midnight, or
// periods per day other than 1, 24 and 96): which unit to convert it to.
#include "core/app/choice_prompt.h"

namespace quel {

class ApplicationContext;

// The "Un-supported planning units" dialog.
inline constexpr int kPlanningUnitConversionDialog = 2830;

// The request: one group "Days", "Hours", "Quarters", opening on Days. With
// no user present it confirms the plan's own unit when that is 1, 24 or 96,
// else Days.
ChoicePromptRequest MakePlanningUnitQuestion(int planSubUnitsPerDay);

// The periods per day chosen, or 0 when the question was cancelled.
int AskPlanningUnitConversion(ApplicationContext& context, int planSubUnitsPerDay);

}  // namespace quel
