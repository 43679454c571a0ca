#pragma once
// The plan's service commands on its command target: the link integrity
// check (Ctrl+Alt+Shift+F12, reporting a sound plan too, repairing
// nothing), Organize, Baseline (run from no view), Planning Unit, and,
// given the dialog, Plan Information opened at its General, Statistics,
// Plan User Fields or Cash Flow page.
#include "document/plan_services/show_plan_information.h"

namespace quel {

class CBrenmoDoc;
class CommandTarget;

inline constexpr int kCheckLinkIntegrityCommand = 33271;
inline constexpr int kOrganiseCommand = 33634;
inline constexpr int kPlanInformationCommand = 33060;
inline constexpr int kPlanStatisticsCommand = 35947;
inline constexpr int kPlanUserFieldsCommand = 33031;
inline constexpr int kPlanCashFlowCommand = 33280;

// Without a dialog the Plan Information commands are not registered.
void RegisterPlanServiceCommands(CommandTarget& target, CBrenmoDoc& plan, PlanInformationDialog dialog = {});

}  // namespace quel
