#pragma once
// Shows one popup of a context menu resource and tells which command was
// chosen, for the views and the plan window's tabs and sheet strips.
#include <functional>

class QPoint;
class QWidget;

namespace quel {

struct PopupItemStates;

// Runs a chosen menu command (the program's command router).
using CommandSink = std::function<void(int command)>;
// Whether a command can run now; its menu entry is greyed otherwise.
using CommandEnabled = std::function<bool(int command)>;

// The popup opens at `globalPoint`; 0 when nothing was chosen or the popup
// has no entries.
int ChooseFromPopup(QWidget* owner, int menuId, int subMenu, const QPoint& globalPoint);
int ChooseFromPopup(QWidget* owner, int menuId, int subMenu, const QPoint& globalPoint,
                    const PopupItemStates& states);
// The entries `enabled` refuses are greyed.
int ChooseFromPopup(QWidget* owner, int menuId, int subMenu, const QPoint& globalPoint,
                    const CommandEnabled& enabled);

}  // namespace quel
