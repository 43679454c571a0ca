#pragma once
// The plan menu's sheet, view and workspace commands on the active plan
// window: remove, rename and move sheets; remove and move views; Set View
// Title; Select and Save Workspace, Insert and Save Sheet, Replace and Save
// View through the definition dialogs; the recent view files, each of which
// replaces the active view; and Duplicate Window, which the plan windows
// swallow.
namespace quel {

class CBrenmoApp;

void RegisterArrangementCommands(CBrenmoApp& app);

}  // namespace quel
