#pragma once
// Edit > "&Go to Task..." (F5) on a Gantt or PERT view: "Select a Task" opens on
// the task last gone to (profile "Edit" / "GotoTask"), and the picked
// task's row becomes current in the same column, its collapsed summaries
// opened first. The picked ID is kept for the next time.
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace quel {

class CBrenmoApp;
class CViewBarchart;
class CViewPERT;
class Profile;

inline constexpr int kGoToTaskCommand = 33044;

// The picker: given the ID to start on, the picked ID, none when cancelled.
using GoToTaskPicker = std::function<std::optional<std::string>(const std::string& current)>;

// False when cancelled or the task has no row in the view.
bool GoToTask(CViewBarchart& view, Profile* profile, const GoToTaskPicker& pick);
// On a PERT chart the picked task is shown (out of the filter and its
// collapsed summaries), becomes current and its box comes first on the screen.
bool GoToTask(CViewPERT& view, Profile* profile, const GoToTaskPicker& pick);

void RegisterGoToTaskCommand(CBrenmoApp& app);

}  // namespace quel
