#pragma once
// The Gantt view's commands that ask in a dialog first: Link Tasks (Ctrl+L),
// which chains the selected rows with the link kind and lags the dialog
// returns, and Rename Task IDs, which renumbers the selected or all rows.
// The dialogs come from the caller: the Qt windows in the program,
// scripted answers in tests.
#include <functional>

namespace quel {

class CommandTarget;
class CViewBarchart;
class TaskRenumber;
struct SerialLinkChoice;

inline constexpr int kRenameTaskIdsCommand = 33090;

// Shows the Link Tasks dialog; true on OK with the choice filled in.
using LinkTasksDialog = std::function<bool(SerialLinkChoice& choice)>;
// Shows the Rename Task IDs dialog; true when it renamed.
using RenameTaskIdsDialog = std::function<bool(TaskRenumber& dialog)>;

// Link Tasks on the view: refused for a monitor among the selected rows
// before the dialog shows; one undo step "multiple links". False when
// nothing was linked.
bool LinkTasksOfBarchart(CViewBarchart& barchart, const LinkTasksDialog& dialog);
// Rename Task IDs over the view's rows; false when there are none or the
// dialog was cancelled.
bool RenameTaskIdsOfBarchart(CViewBarchart& barchart, const RenameTaskIdsDialog& dialog);

// `activeBarchart` gives the plan window's active Gantt view, or null.
void RegisterBarchartDialogCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                    LinkTasksDialog linkDialog, RenameTaskIdsDialog renameDialog);

}  // namespace quel
