/*
 * Applies the running rule first; when it disables the command, the editing rule is no longer
 * asked and cannot change the state.
 */
#include "document/risk/risk_command_rules.h"

#include "document/brenmo_doc.h"
#include "platform/commands/command_state.h"

namespace quel {

void UpdateRiskInputCommand(const CBrenmoDoc& plan, CommandState& state) {
  bool enable = true;
  if (plan.DisableIfRiskRunning(enable)) {
    state.Enable(false);
    return;
  }
  DisableCmdWhileEditing(state, true);
}

void UpdateWhenNotEditingCommand(CommandState& state) { DisableCmdWhileEditing(state, true); }

}  // namespace quel
