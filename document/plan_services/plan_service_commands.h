#pragma once
// The plan's service commands, as handlers of the document's command
// table: the link integrity
// check (Ctrl+Alt+Shift+F12, reporting a sound plan too, repairing
// nothing), Organize, Baseline and Reset (from the active view with its
// selection, or the plan's own), Planning Unit, and,
// given the dialog, Plan Information opened at its General, Statistics,
// Plan User Fields or Cash Flow page.
#include <functional>
#include <vector>

#include "document/plan_services/show_plan_information.h"

namespace quel {

class CBrenmoDoc;
class CommandTarget;
class IDocumentView;
struct DocumentCommandHandlers;

inline constexpr int kCheckLinkIntegrityCommand = 33271;
inline constexpr int kOrganiseCommand = 33634;
inline constexpr int kPlanInformationCommand = 33060;
inline constexpr int kPlanStatisticsCommand = 35947;
inline constexpr int kPlanUserFieldsCommand = 33031;
inline constexpr int kPlanCashFlowCommand = 33280;
inline constexpr int kResetCommand = 33056;

// The view the plan's commands run from, with its selected rows; null (or
// no source): the plan's own.
using ActivePlanViewSource = std::function<IDocumentView*(std::vector<int>& selectedRows)>;

// Without a dialog the Plan Information commands are not given.
void AddPlanServiceCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan,
                                   PlanInformationDialog dialog = {}, ActivePlanViewSource activeView = {});
// The service commands alone on the target, with the document's rules.
void RegisterPlanServiceCommands(CommandTarget& target, CBrenmoDoc& plan, PlanInformationDialog dialog = {},
                                 ActivePlanViewSource activeView = {});

}  // namespace quel
