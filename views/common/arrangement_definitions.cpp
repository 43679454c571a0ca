#include "views/common/arrangement_definitions.h"

#include <filesystem>
#include <optional>

#include "document/brenmo_doc.h"
#include "document/definitions/definition_dialogs.h"
#include "document/definitions/definition_library.h"
#include "document/files/native/native_file_header.h"
#include "views/common/arrangement_files.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/recent_views.h"
#include "views/common/view_base.h"

namespace quel {

void OpenDefinition(CQuelTabView& window, int kind, bool replace, IDefinitionDialogs& dialogs) {
  if (window.GetDocument() == nullptr) return;
  const std::optional<IDefinitionDialogs::Choice> choice = dialogs.SelectDefinition(kind, kind == DocTypeAnyView);
  if (!choice) return;
  // A full sheet takes no further view; a new sheet always can.
  if (kind == DocTypeAnyView && !replace && !choice->asNewSheet && !CanInsertView(window)) return;
  ArrangementLoadRequest request;
  request.path = choice->path;
  request.type = choice->asNewSheet ? static_cast<int>(DocTypeSheet) : kind;
  request.replace = replace;
  request.addUndo = true;
  request.recent = true;
  LoadArrangementFile(window, request);
}

void SaveDefinition(CQuelTabView& window, int kind, IDefinitionDialogs& dialogs) {
  // A view of no stored kind has no library to go to.
  if (window.GetDocument() == nullptr || kind == 0) return;
  const std::optional<std::filesystem::path> path = dialogs.NameDefinition(kind);
  if (!path || !SaveArrangementFile(window, *path, kind, true)) return;
  // A saved view is at hand in the recent views; sheets and workspaces are
  // not views, and the recent views replace the active view.
  if (kind >= DocTypeGanttView && kind <= DocTypePertView)
    AddRecentView(window.GetDocument()->Context(), path->parent_path().string(), path->filename().string());
}

bool HasStoredViewDefinitions(const ApplicationContext& context) {
  for (const bool user : {true, false}) {
    const std::filesystem::path folder = GetDefinitionFolder(context, user);
    for (const int type : {DocTypeGanttView, DocTypeResGraphView, DocTypeResSheetView, DocTypePertView})
      if (!ListDefinitionNames(folder, GetDefinitionExtension(type)).empty()) return true;
  }
  return false;
}

int ActiveViewDefinitionKind(const CQuelTabView& window) {
  const CViewBase* view = window.GetFrameActiveView();
  return view != nullptr ? ViewDefinitionType(*view) : 0;
}

bool CanInsertView(const CQuelTabView& window) {
  const CQuelSplitterView* sheet = window.GetActiveSheet();
  return sheet != nullptr && sheet->GetPaneCount() < CQuelSplitterView::kStaticRows;
}

}  // namespace quel
