#pragma once
// The plan menu's commands that take a window's arrangement from the
// definition libraries or keep it there: Select Workspace, Insert Sheet,
// Insert View and Replace View pick a saved workspace, sheet or view in the
// selector and load it into the window; Save Workspace, Save Sheet and Save
// View name the window's workspace, its active sheet or its active view in
// the save dialog and write it. Cancel in either dialog changes nothing.
// View files opened or saved go to the front of the recent views.
namespace quel {

class ApplicationContext;
class CQuelTabView;
class IDefinitionDialogs;

// kind: 17 workspace (replace: its sheets replace the window's), 16 sheet,
// 6 view (replace: the active view). For a view the selector offers "Insert
// view as New Sheet", which loads the view as a sheet of its own.
void OpenDefinition(CQuelTabView& window, int kind, bool replace, IDefinitionDialogs& dialogs);
// kind: 17 workspace, 16 sheet, 18 to 21 the active view by its kind.
void SaveDefinition(CQuelTabView& window, int kind, IDefinitionDialogs& dialogs);
// Save View's kind: that of the window's active view; 0 without one.
int ActiveViewDefinitionKind(const CQuelTabView& window);
// Whether the user's or the shared library holds any view file.
bool HasStoredViewDefinitions(const ApplicationContext& context);
// Insert View: the active sheet holds fewer than five views.
bool CanInsertView(const CQuelTabView& window);

}  // namespace quel
