#pragma once
// The plan window's Plan > Level Resources... and Set Data Date... with
// their dialogs and the levelling progress window, shown over the given
// parent.
#include <functional>

class QWidget;

namespace quel {

class CBrenmoDoc;
class CommandTarget;

void RegisterLevellingCommands(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent);

}  // namespace quel
