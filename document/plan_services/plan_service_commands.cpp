#include "document/plan_services/plan_service_commands.h"

#include "document/brenmo_doc.h"
#include "document/plan_services/plan_organise.h"
#include "platform/commands/command_target.h"

namespace quel {

void RegisterPlanServiceCommands(CommandTarget& target, CBrenmoDoc& plan) {
  target.OnCommand(kCheckLinkIntegrityCommand, [&plan](int) { plan.CheckLinkIntegrity(true, false); });
  target.OnCommand(kOrganiseCommand, [&plan](int) { OnOrganise(plan); });
}

}  // namespace quel
