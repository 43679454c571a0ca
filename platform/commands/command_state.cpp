/*
 * Lets an open edit in the edit bar override the state asked for.
 */
#include "platform/commands/command_state.h"

namespace quel {

bool DisableCmdWhileEditing(CommandState& cmdUI, bool state) {
  if (cmdUI.IsEditBarEditing()) {
    cmdUI.Enable(false);
    return false;
  }
  cmdUI.Enable(state);
  return state;
}

}  // namespace quel
