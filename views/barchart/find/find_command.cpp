/*
 * Wires the Find in Columns command to the find port, enabled only while a Gantt view is active.
 */
#include "views/barchart/find/find_command.h"

#include <utility>

#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {

void RegisterBarchartFindCommand(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                 IFindInColumnsPort& port) {
  target.OnUpdate(kFindInColumnsCommand,
                  [activeBarchart](CommandState& state) { state.Enable(activeBarchart() != nullptr); });
  // The port is captured by reference, so it must outlive the registered handler.
  target.OnCommand(kFindInColumnsCommand, [activeBarchart = std::move(activeBarchart), &port](int) {
    if (CViewBarchart* view = activeBarchart()) port.OpenFindInColumns(*view);
  });
}

}  // namespace quel
