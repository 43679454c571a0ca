#pragma once
// Workspace, sheet and view files: the arrangement of a plan window, of one
// sheet or of one view, saved on its own and loaded into any plan window.
// Each begins with the native header of its type (16 sheet, 17 workspace,
// 18 to 21 a view of each kind); the body is the window's, sheet's or pane's
// stored form. Every load that changes the window leaves one undo step.
#include <filesystem>
#include <string>

namespace quel {

class CQuelSplitterView;
class CQuelTabView;
class CViewBase;

struct ArrangementLoadRequest {
  std::filesystem::path path;
  // 16 to 21; 0 or 6: taken from the file's extension.
  int type = 0;
  // A workspace replaces the window's sheets; a view replaces the active
  // view. Otherwise a workspace opens in a new window of the plan, a sheet
  // is added at the end, a view below the last pane.
  bool replace = false;
  // Whether a workspace load is undoable; sheet and view loads always are.
  bool addUndo = true;
  // A view file, once loaded, goes to the front of the recent view files.
  bool recent = false;
  // A workspace opened in a new window becomes the plan's only window: the
  // plan is being laid out (an import), its other windows go.
  bool onlyWindow = false;
};

// The type of a file by its extension, ignoring case: 18 to 21, 16 or 17;
// 0 for any other. Both '/' and '\' end a folder.
int ArrangementTypeOfExtension(const std::filesystem::path& path);
// The file's name without its folders and its extension: the title of a
// sheet made from a view file.
std::string ArrangementFileTitle(const std::filesystem::path& path);
// The file type of a view's kind (18 Gantt chart, 19 resource graph, 20
// resource sheet, 21 network); 0 for a view of no stored kind.
int ViewDefinitionType(const CViewBase& view);

// Loads the file into the window (its active sheet for a view). A view file
// loaded as a sheet (16) becomes a new sheet titled with the file name. An
// unreadable file or one of another kind is shown and gives false; a body
// that ends early or is damaged is shown and leaves the window as it was.
// A file older than the version-7 format is refused with a message and
// gives true, nothing changed. A version-7 file (one stored view block,
// whatever its type) opens in a new window of the plan, even for a replace;
// a damaged block is shown and adds nothing.
bool LoadArrangementFile(CQuelTabView& window, const ArrangementLoadRequest& request);

// Saves the window's workspace (17), its active sheet (16) or its active
// view (18 to 21). An existing file is replaced only once the new one is
// complete. A failure is shown when `showErrors` is set and gives false.
bool SaveArrangementFile(CQuelTabView& window, const std::filesystem::path& path, int type, bool showErrors);
// Saves one sheet of a window as a sheet file (16), as SaveArrangementFile
// saves the active one.
bool SaveSheetFile(CQuelSplitterView& sheet, const std::filesystem::path& path, bool showErrors);

}  // namespace quel
