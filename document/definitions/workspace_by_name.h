#pragma once
// Workspaces opened by name: the layout an importer gives the plan it makes.
// The file is looked up in the folder for other files ("OtherPath"), then in
// the program's "Others" folder, so a user's copy overrides the installed
// one; with the fall-back the program folder's "default.wkspc" is used when
// neither holds it. File names are matched without regard to case.
#include <filesystem>
#include <string_view>

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

// The named file in the folder for other files, else in the program's
// "Others" folder; empty when neither holds it.
std::filesystem::path FindWorkspaceByName(const ApplicationContext& context, std::string_view name);
// The program folder's default workspace; empty when it is missing.
std::filesystem::path FindDefaultWorkspace(const ApplicationContext& context);

// Loads the named workspace (type 17) or sheet file into the plan's window.
// A name found nowhere loads nothing: silently without `fallBack`; with it
// the installed default workspace is loaded; without one the user is told
// ("Default Workspace", unless they chose not to see it again) and the plan
// keeps the layout the program gives every new plan. A workspace opens in a
// window of its own, which becomes the plan's window. A file that cannot be read leaves the plan's layout as it was and
// its error is shown. A plan without windows loads nothing. True when the
// window was laid out from a file.
bool OpenWorkspaceByName(CBrenmoDoc& plan, std::string_view name, int type, bool fallBack, bool addUndo);

// The workspace the user chose for an import, else (an empty or unreadable
// choice) the named one with the fall-back to the default workspace. Not
// recorded for undo.
bool OpenChosenWorkspace(CBrenmoDoc& plan, const std::filesystem::path& chosen, std::string_view name);

}  // namespace quel
