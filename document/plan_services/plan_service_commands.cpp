#include "document/plan_services/plan_service_commands.h"

#include "document/brenmo_doc.h"
#include "document/plan_services/baseline_command.h"
#include "document/plan_services/plan_organise.h"
#include "document/plan_services/planning_unit_command.h"
#include "platform/commands/command_target.h"

namespace quel {

void RegisterPlanServiceCommands(CommandTarget& target, CBrenmoDoc& plan, PlanInformationDialog dialog) {
  target.OnCommand(kCheckLinkIntegrityCommand, [&plan](int) { plan.CheckLinkIntegrity(true, false); });
  target.OnCommand(kOrganiseCommand, [&plan](int) { OnOrganise(plan); });
  target.OnCommand(kBaselineCommand, [&plan](int) { SetBaselineWithDialog(plan, nullptr, {}); });
  target.OnCommand(kPlanningUnitCommand, [&plan](int) { OnPlanningUnit(plan); });
  if (!dialog) return;
  const struct {
    int command;
    char tabLetter;
  } pages[] = {{kPlanInformationCommand, 'p'},
               {kPlanStatisticsCommand, 's'},
               {kPlanUserFieldsCommand, 'f'},
               {kPlanCashFlowCommand, 'd'}};
  for (const auto& page : pages)
    target.OnCommand(page.command,
                     [&plan, dialog, letter = page.tabLetter](int) { ShowPlanInformation(plan, letter, dialog); });
}

}  // namespace quel
