#pragma once
// The plan window's commands on resources that act on its active view:
// Task Resources of the Gantt and PERT charts, Select Resource of the
// resource graph. Their dialogs are shown over the given parent.
#include <functional>

class QWidget;

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class CViewResGraph;
class CViewResSheet;
class IFileDialogSystem;
class FileDialogFolders;
class CommandTarget;

inline constexpr int kTaskResourcesCommand = 33097;
inline constexpr int kSelectResourceCommand = 33021;
inline constexpr int kPlanResourcesCommand = 33058;

void RegisterResourceViewCommands(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent);

// Plan > Resources...: the plan's "Resources" dialog, its resource exchange
// files read and written through the XML exchange with the file prompts.
void RegisterPlanResourcesCommand(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent,
                                  ApplicationContext& context, IFileDialogSystem& dialogs, FileDialogFolders& folders);

// The same dialog opened from another dialog (the levelling dialog's "Set
// Resources..."), over `parent`.
void OpenPlanResourcesDialog(CBrenmoDoc& plan, QWidget* parent, ApplicationContext& context, IFileDialogSystem& dialogs,
                             FileDialogFolders& folders);

// A resource graph in a plan window: a double click in its left pane runs
// the plan's Resources command through `runCommand`.
void ConnectResGraphCommands(CViewResGraph& graph, std::function<void(int command)> runCommand);

// A resource sheet in a plan window: a double click on a fixed cell runs the
// plan's Resources command, on a Row Description cell the Graph & Sheet
// Attributes, through `runCommand`.
void ConnectResSheetCommands(CViewResSheet& sheet, std::function<void(int command)> runCommand);

}  // namespace quel
