/*
 * A small table pairs each command with a CViewBarchart method, and one loop gives each pair an
 * update handler and a run handler. Both handlers ask for the active view when they are called, so
 * they follow a change of view and hold none themselves.
 */
#include "views/barchart/commands/barchart_outline_commands.h"

#include <utility>

#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/view_barchart.h"

namespace quel {

void RegisterBarchartOutlineCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart) {
  const struct {
    int command;
    void (CViewBarchart::*run)();
  } commands[] = {{kContractSummaryCommand, &CViewBarchart::OnContractSummary},
                  {kExpandSummaryCommand, &CViewBarchart::OnExpandSummary},
                  {kContractToTopLevelCommand, &CViewBarchart::OnContractToTopLevel},
                  {kExpandOneLevelCommand, &CViewBarchart::OnExpandOneLevel}};
  for (const auto& entry : commands) {
    target.OnUpdate(entry.command, [activeBarchart](CommandState& state) {
      if (DisableCmdWhileEditing(state, true)) state.Enable(activeBarchart() != nullptr);
    });
    // The method pointer is copied into the handler because the table is gone once registration
    // returns.
    target.OnCommand(entry.command, [activeBarchart, run = entry.run](int) {
      if (CViewBarchart* barchart = activeBarchart()) (barchart->*run)();
    });
  }
}

}  // namespace quel
