/*
 * Connects the cut, copy and paste command numbers to the Gantt view that is active when a handler
 * runs. Update handlers only enable or disable an item; command handlers ask for the view again
 * and do nothing when there is none. No view pointer is held between calls, so the active view may
 * change freely.
 */
#include "views/barchart/commands/barchart_clipboard_commands.h"

#include <utility>

#include "core/app/clipboard_port.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/view_barchart.h"

namespace quel {

void RegisterBarchartClipboardCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                       ClipboardPort& clipboard) {
  for (const int command : {kEditCutCommand, kEditCopyCommand, kCutTasksCommand, kCopyTasksCommand, kCutCellsCommand,
                            kCopyCellsCommand, kCutSelectedTasksCommand, kCopySelectedTasksCommand}) {
    // When DisableCmdWhileEditing returns false the handler must stop, or the Enable below would
    // override the state it left.
    target.OnUpdate(command, [activeBarchart](CommandState& state) {
      if (!DisableCmdWhileEditing(state, true)) return;
      const CViewBarchart* barchart = activeBarchart();
      state.Enable(barchart != nullptr && barchart->CanCutOrCopy());
    });
  }
  target.OnUpdate(kEditPasteCommand, [activeBarchart, &clipboard](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    const CViewBarchart* barchart = activeBarchart();
    state.Enable(barchart != nullptr && barchart->CanPaste(clipboard));
  });
  // The selected-tasks command is absent here because it has its own handler below.
  for (const int command : {kEditCutCommand, kCutTasksCommand, kCutCellsCommand}) {
    target.OnCommand(command, [activeBarchart, &clipboard](int) {
      if (CViewBarchart* barchart = activeBarchart()) barchart->OnEditCut(clipboard);
    });
  }
  for (const int command : {kEditCopyCommand, kCopyTasksCommand, kCopyCellsCommand}) {
    target.OnCommand(command, [activeBarchart, &clipboard](int) {
      if (CViewBarchart* barchart = activeBarchart()) barchart->OnEditCopy(clipboard);
    });
  }
  // Calls CutTasks directly instead of going through OnEditCut, so the CanCutOrCopy test is
  // repeated here for a command that arrives without its update handler having run.
  target.OnCommand(kCutSelectedTasksCommand, [activeBarchart, &clipboard](int) {
    if (CViewBarchart* barchart = activeBarchart(); barchart != nullptr && barchart->CanCutOrCopy())
      barchart->CutTasks(clipboard);
  });
  target.OnCommand(kCopySelectedTasksCommand, [activeBarchart, &clipboard](int) {
    if (CViewBarchart* barchart = activeBarchart(); barchart != nullptr && barchart->CanCutOrCopy())
      barchart->CopyTasks(clipboard);
  });
  target.OnCommand(kEditPasteCommand, [activeBarchart, &clipboard](int) {
    if (CViewBarchart* barchart = activeBarchart()) barchart->OnEditPaste(clipboard);
  });
}

}  // namespace quel
