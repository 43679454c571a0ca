/*
 * Connects the undo command names to the document's methods by way of a DocumentCommandHandlers
 * table. AddUndoCommandHandlers fills a table the caller owns, while RegisterUndoCommands fills
 * one of its own and binds it to the target. The handlers hold a plain pointer to the document, so
 * it must outlive them.
 */
#include "document/editing/undo/undo_commands.h"

#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/editing/undo/undo_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

#include <utility>

namespace quel {

namespace {

void ApplyMenuItem(CommandState& state, const UndoMenuItem& item) {
  // An item with setText false has an empty text, and writing that would blank the menu entry.
  if (item.setText) state.SetText(item.text);
  state.Enable(item.enabled);
}

}  // namespace

void AddUndoCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& document,
                            std::function<void()> showUndoList) {
  CBrenmoDoc* doc = &document;
  handlers.Command("OnEditUndo", [doc](int) { doc->OnUndo(); });
  handlers.Command("OnEditRedo", [doc](int) { doc->OnRedo(); });
  handlers.Update("OnUpdateEditUndo", [doc](CommandState& state) { ApplyMenuItem(state, doc->OnUpdateUndo()); });
  handlers.Update("OnUpdateEditRedo", [doc](CommandState& state) { ApplyMenuItem(state, doc->OnUpdateRedo()); });
  handlers.Command("OnUndoKey", [doc](int) { doc->OnUndoKey(); });
  handlers.Command("OnRedoKey", [doc](int) { doc->OnRedoKey(); });
  handlers.Command("OnUndoList", [show = std::move(showUndoList)](int) {
    // Calling an empty std::function throws std::bad_function_call.
    if (show) show();
  });
}

void RegisterUndoCommands(CommandTarget& target, CBrenmoDoc& document, std::function<void()> showUndoList) {
  DocumentCommandHandlers handlers;
  AddUndoCommandHandlers(handlers, document, std::move(showUndoList));
  BindDocumentCommandHandlers(target, handlers);
}

}  // namespace quel
