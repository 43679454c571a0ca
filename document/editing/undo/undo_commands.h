#pragma once
// The plan's undo commands on its command target: Undo and Redo of the Edit
// menu with their texts and states, the plan window's undo keys, and the
// undo list.
#include <functional>

namespace quel {

class CBrenmoDoc;
class CommandTarget;

// `showUndoList` runs the "Undo List" dialog for the plan (none: the
// command does nothing).
void RegisterUndoCommands(CommandTarget& target, CBrenmoDoc& document, std::function<void()> showUndoList);

}  // namespace quel
