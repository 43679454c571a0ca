#pragma once
// The plan window's Plan > Level Resources... and Set Data Date... with
// their dialogs and the levelling progress window, shown over the given
// parent.
#include <functional>

class QWidget;

namespace quel {

class CBrenmoDoc;
class CommandTarget;

// `editResources` opens the plan's resource dialog from the levelling
// dialog's "Set Resources..." (the resource to show, -1 none).
void RegisterLevellingCommands(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent,
                               std::function<void(int resource)> editResources = {});

}  // namespace quel
