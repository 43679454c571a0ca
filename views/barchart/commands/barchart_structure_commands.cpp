/*
 * Each table row describes one command: the method that runs it, the method that says whether it
 * is available, and whether it stays on while a cell is edited. One loop turns the rows into
 * update and run handlers, which look up the active view when they are called. The run handler
 * tests only that there is a view.
 */
#include "views/barchart/commands/barchart_structure_commands.h"

#include <utility>

#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/view_barchart.h"

namespace quel {

void RegisterBarchartStructureCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart) {
  // Off while a cell is edited, unless `whileEditing`.
  const struct {
    int command;
    void (CViewBarchart::*run)();
    // Null means that an active view is enough, as for kDeleteTaskCommand.
    bool (CViewBarchart::*enabled)() const;
    bool whileEditing;
  } commands[] = {
      {kInsertTaskCommand, &CViewBarchart::OnInsertTask, &CViewBarchart::CanEditStructure, false},
      {kEditDeleteCommand, &CViewBarchart::OnEditDelete, &CViewBarchart::CanEditStructure, false},
      {kDeleteTaskCommand, &CViewBarchart::OnDeleteTask, nullptr, true},
      {kDissolveTaskCommand, &CViewBarchart::OnDissolveTask, &CViewBarchart::CanDissolveTask, true},
      {kPromoteTaskCommand, &CViewBarchart::OnPromoteTask, &CViewBarchart::CanPromoteOrDemote, false},
      {kDemoteTaskCommand, &CViewBarchart::OnDemoteTask, &CViewBarchart::CanPromoteOrDemote, false},
      {kUnlinkTasksCommand, &CViewBarchart::OnUnlinkTasks, &CViewBarchart::CanLinkTasks, false},
      {kFillDownCommand, &CViewBarchart::OnFillDown, &CViewBarchart::CanFillDown, false},
  };
  for (const auto& entry : commands) {
    target.OnUpdate(entry.command, [activeBarchart, entry](CommandState& state) {
      // For a whileEditing command the edit test is skipped altogether, so kDissolveTaskCommand
      // goes straight to CanDissolveTask. For the others, a false result leaves the state as
      // DisableCmdWhileEditing left it.
      if (!entry.whileEditing && !DisableCmdWhileEditing(state, true)) return;
      const CViewBarchart* barchart = activeBarchart();
      state.Enable(barchart != nullptr && (entry.enabled == nullptr || (barchart->*entry.enabled)()));
    });
    target.OnCommand(entry.command, [activeBarchart, run = entry.run](int) {
      if (CViewBarchart* barchart = activeBarchart()) (barchart->*run)();
    });
  }
}

}  // namespace quel
