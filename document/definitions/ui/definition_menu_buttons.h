#pragma once
// The toolbar buttons that drop down a plan's saved filters or sorts: a
// click on the button runs its own command (the library manager), its arrow
// drops the entries of the definition menu, each running its id.
#include <functional>

class QMenu;
class QToolBar;

namespace quel {

class CommandBinder;
class DefinitionMenu;

// Replaces the menu's entries by those of the definition menu, in order.
void FillDefinitionMenu(QMenu& menu, const DefinitionMenu& entries, CommandBinder& binder);

// Gives the bar's button of the command a drop-down menu that is filled, as
// it opens, from the definition menu `current` gives then (empty while it
// gives null), so it lists what the plan's last rebuild found. False when
// the bar has no button of the command.
bool MakeDefinitionMenuButton(QToolBar& bar, int command, CommandBinder& binder,
                              std::function<const DefinitionMenu*()> current);

}  // namespace quel
