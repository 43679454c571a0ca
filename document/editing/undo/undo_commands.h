#pragma once
// The plan's undo commands: Undo and Redo of the Edit menu with their texts
// and states, the plan window's undo keys, and the undo list, as handlers
// of the document's command table.
#include <functional>

namespace quel {

class CBrenmoDoc;
class CommandTarget;
struct DocumentCommandHandlers;

// `showUndoList` runs the "Undo List" dialog for the plan (none: the
// command does nothing).
void AddUndoCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& document,
                            std::function<void()> showUndoList);
// The undo commands alone on the target.
void RegisterUndoCommands(CommandTarget& target, CBrenmoDoc& document, std::function<void()> showUndoList);

}  // namespace quel
