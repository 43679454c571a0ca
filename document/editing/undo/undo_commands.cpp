#include "document/editing/undo/undo_commands.h"

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_target.h"

#include <utility>

namespace quel {

namespace {

void ApplyMenuItem(CommandState& state, const UndoMenuItem& item) {
  if (item.setText) state.SetText(item.text);
  state.Enable(item.enabled);
}

}  // namespace

void RegisterUndoCommands(CommandTarget& target, CBrenmoDoc& document, std::function<void()> showUndoList) {
  target.OnCommand(commands::kEditUndo, [&document](int) { document.OnUndo(); });
  target.OnCommand(commands::kEditRedo, [&document](int) { document.OnRedo(); });
  target.OnUpdate(commands::kEditUndo, [&document](CommandState& state) { ApplyMenuItem(state, document.OnUpdateUndo()); });
  target.OnUpdate(commands::kEditRedo, [&document](CommandState& state) { ApplyMenuItem(state, document.OnUpdateRedo()); });
  target.OnCommand(commands::kUndoKey, [&document](int) { document.OnUndoKey(); });
  target.OnCommand(commands::kRedoKey, [&document](int) { document.OnRedoKey(); });
  target.OnCommand(commands::kUndoList, [show = std::move(showUndoList)](int) {
    if (show) show();
  });
}

}  // namespace quel
