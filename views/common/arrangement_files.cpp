#include "views/common/arrangement_files.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/plan_views_store.h"
#include "platform/archive.h"
#include "views/common/arrangement_undo.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/recent_views.h"
#include "views/common/version7/view_load7.h"
#include "views/common/view_base.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// The oldest format whose stored views this reader reads; files older than
// the oldest known format are refused as too old.
constexpr int kCurrentViewsFormat = 8;
constexpr int kOldestKnownFormat = 7;
// "This file is not a valid ... file.", as for a version-7 plan.
constexpr int kNotValidFileCode = 110;

bool IsViewType(int type) { return type >= DocTypeGanttView && type <= DocTypePertView; }

// The file's name without its folders: names typed on other systems reach
// us with '\' between their folders, and a dotted folder must not lend the
// file its extension.
std::string FilePart(const fs::path& path) {
  const std::string text = path.string();
  const std::size_t slash = text.find_last_of("/\\");
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The file's extension without its dot; empty when it has none.
std::string ExtensionOf(const fs::path& path) {
  const std::string name = FilePart(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

void ShowFileError(ApplicationContext& context, const CFileException& error) {
  GetFileExceptionText(context, error, true, false);
}

// The loaded view or sheet becomes the window's active view.
void Activate(CQuelTabView& window, CViewBase* view) {
  if (view == nullptr) return;
  window.SetFrameActiveView(view, true);
  // The keys go to the view made active, not to the pane left.
  if (IViewHost* host = view->GetHost()) host->TakeFocus();
}

// The file's body read into the window. The undo record is made, before
// anything changes, into `record`, so a failed read can be undone. A
// workspace opened (not replacing) is read into a window of its own,
// `opened`, which joins the plan's windows once the whole file was read.
void LoadBody(CQuelTabView& window, CArchive& archive, int type, bool replace, const fs::path& path,
              std::unique_ptr<CUndo>& record, std::unique_ptr<CQuelTabView>& opened) {
  CBrenmoDoc& plan = *window.GetDocument();
  PlanWorkspaces* workspaces = GetPlanWorkspaces(plan);
  if (type == DocTypeWorkspace && !replace && workspaces != nullptr) {
    record = std::make_unique<CUndoWorkspaces>(plan);
    record->SetDescription(LoadResString(kStrOpenWorkspace));
    opened = workspaces->MakeWindow();
    opened->SerializeWorkspace(archive, kViewSourceSeparateFile);
    if (const CQuelSplitterView* sheet = opened->GetActiveSheet()) Activate(*opened, sheet->GetPane(0));
    return;
  }
  if (type == DocTypeWorkspace) {
    record = std::make_unique<CUndoWorkspaces>(plan);
    record->SetDescription(LoadResString(kStrReplaceWorkspace));
    // Only the window's own sheets are replaced; the plan's other windows
    // keep theirs.
    for (int tabs = window.GetTabsNum(); tabs > 0; --tabs) window.RemoveSheet(0);
    window.SerializeWorkspace(archive, kViewSourceSeparateFile);
    if (const CQuelSplitterView* sheet = window.GetActiveSheet()) Activate(window, sheet->GetPane(0));
    return;
  }
  if (type == DocTypeSheet && ArrangementTypeOfExtension(path) == DocTypeSheet) {
    record = std::make_unique<CUndoWorkspace>(window, LoadResString(kStrInsertSheet));
    CQuelSplitterView* sheet = window.SerializeSheet(archive, window.GetTabsNum(), kViewSourceSeparateFile);
    window.RelayoutTabs();
    window.SetActiveTab(window.GetTabsNum() - 1);
    Activate(window, sheet->GetPane(0));
    return;
  }
  if (type == DocTypeSheet) {
    // A view file as a sheet of its own, titled with the file's name.
    record = std::make_unique<CUndoWorkspace>(window, LoadResString(kStrInsertView));
    const std::string title = ArrangementFileTitle(path);
    CQuelSplitterView* sheet = window.NewSheet(title);
    sheet->SerializePane(archive, -1, 0, kViewSourceSeparateFile);
    sheet->m_strTitle = title;
    window.RefreshTabLabels();
    window.SetActiveTab(window.GetTabsNum() - 1);
    Activate(window, sheet->GetPane(sheet->GetPaneCount() - 1));
    return;
  }
  CQuelSplitterView* sheet = window.GetActiveSheet();
  if (sheet == nullptr) return;
  record = std::make_unique<CUndoSheet>(*sheet, LoadResString(replace ? kStrReplaceView : kStrInsertView));
  int row = sheet->GetPaneCount() - 1;
  if (replace) {
    const int active = sheet->IndexOfPane(window.GetFrameActiveView());
    if (active >= 0) sheet->m_nActivePane = active;
    row = sheet->m_nActivePane;
  }
  sheet->SerializePane(archive, -1, replace ? 1 : 0, kViewSourceSeparateFile);
  sheet->UpdateRows();
  Activate(window, sheet->GetPane(replace ? row : sheet->GetPaneCount() - 1));
}

// The opened window joins the plan's windows; for a plan being laid out it
// is the only one from now on.
void AdoptOpenedWindow(PlanWorkspaces& windows, std::unique_ptr<CQuelTabView> opened, bool onlyWindow) {
  const CQuelTabView& added = windows.AdoptWindow(std::move(opened));
  if (onlyWindow)
    while (windows.CountWindows() > 1) windows.RemoveWindow(windows.Window(windows.Window(0) == &added ? 1 : 0));
}

// A version-7 file holds one stored view block, whatever its type: it opens
// in a window of its own (even for a replace), with no undo step. False,
// told, for a block that breaks a check or ends early (the message names
// the file); the plan's windows are then as they were. A retrieval the user
// cancels gives false untold.
bool LoadVersion7Body(CBrenmoDoc& plan, CArchive& archive, const fs::path& path, bool onlyWindow) {
  ApplicationContext& context = plan.Context();
  PlanWorkspaces* windows = GetPlanWorkspaces(plan);
  std::unique_ptr<CQuelTabView> opened = windows != nullptr ? windows->MakeWindow() : nullptr;
  CViewLoad7 reader(plan);
  try {
    if (opened == nullptr || !reader.Load(archive, *opened, -1, false)) {
      // A retrieval the user cancelled is no error.
      if (!reader.Cancelled()) ShowEditError(context, kNotValidFileCode, true);
      return false;
    }
  } catch (const CArchiveException& error) {
    const std::string reason = GetFileExceptionText(context, error.ToFileException(), true, true);
    ShowDocumentMessage(context, Format(LoadResString(kStrUnreadableDefinition), path.string(), reason));
    return false;
  }
  AdoptOpenedWindow(*windows, std::move(opened), onlyWindow);
  return true;
}

}  // namespace

std::string ArrangementFileTitle(const fs::path& path) {
  const std::string name = FilePart(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

int ArrangementTypeOfExtension(const fs::path& path) {
  const std::string extension = ExtensionOf(path);
  constexpr std::array<int, 6> kOrder{DocTypeGanttView,   DocTypeResGraphView, DocTypeResSheetView,
                                      DocTypePertView,    DocTypeSheet,        DocTypeWorkspace};
  for (const int type : kOrder)
    if (EqualsNoCase(extension, GetDocTypeExtension(type))) return type;
  return 0;
}

int ViewDefinitionType(const CViewBase& view) {
  switch (view.GetViewType()) {
    case static_cast<int>(StoredViewKind::Barchart): return DocTypeGanttView;
    case static_cast<int>(StoredViewKind::ResourceGraph): return DocTypeResGraphView;
    case static_cast<int>(StoredViewKind::ResourceSheet): return DocTypeResSheetView;
    case static_cast<int>(StoredViewKind::Pert): return DocTypePertView;
    default: return 0;
  }
}

bool LoadArrangementFile(CQuelTabView& window, const ArrangementLoadRequest& request) {
  CBrenmoDoc* plan = window.GetDocument();
  if (plan == nullptr) return false;
  ApplicationContext& context = plan->Context();
  int type = request.type;
  if (type == 0 || type == DocTypeAnyView) type = ArrangementTypeOfExtension(request.path);
  if (type != DocTypeSheet && type != DocTypeWorkspace && !IsViewType(type)) return false;

  CFileException openError;
  std::optional<CArchive> archive = CArchive::OpenForLoading(request.path, openError);
  if (!archive) {
    ShowFileError(context, openError);
    return false;
  }
  archive->SetContext(&context);
  std::unique_ptr<CUndo> record;
  std::unique_ptr<CQuelTabView> opened;
  try {
    const NativeFileHeader header = ReadFileHeader(*archive);
    if (!CheckFileHeader(context, header, type)) return false;
    if (header.formatVersion < kOldestKnownFormat) {
      ShowDocumentMessage(context, LoadResString(kStrTooOld));
      return true;
    }
    if (header.formatVersion < kCurrentViewsFormat) {
      if (!LoadVersion7Body(*plan, *archive, request.path, request.onlyWindow)) return false;
      if (request.recent && IsViewType(ArrangementTypeOfExtension(request.path)))
        AddRecentView(context, request.path.parent_path().string(), request.path.filename().string());
      return true;
    }
    LoadBody(window, *archive, type, request.replace, request.path, record, opened);
  } catch (const CArchiveException& exception) {
    // What was read so far goes again: the window is as it was (a window
    // being opened was never shown).
    if (record != nullptr && opened == nullptr) record->Undo();
    ShowFileError(context, exception.ToFileException());
    return false;
  }
  if (record == nullptr) return false;
  if (opened != nullptr) AdoptOpenedWindow(*GetPlanWorkspaces(*plan), std::move(opened), request.onlyWindow);
  plan->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  record->SaveAfterState();
  if (request.addUndo || type != DocTypeWorkspace) plan->AddUndo(std::move(record));
  if (request.recent && IsViewType(ArrangementTypeOfExtension(request.path)))
    AddRecentView(context, request.path.parent_path().string(), request.path.filename().string());
  return true;
}

bool SaveSheetFile(CQuelSplitterView& sheet, const fs::path& path, bool showErrors) {
  CBrenmoDoc* plan = sheet.GetDocument();
  if (plan == nullptr) return false;
  CArchive archive = CArchive::ForStoring();
  archive.SetContext(&plan->Context());
  WriteFileHeader(DocTypeSheet, archive);
  sheet.SerializeContents(archive, kViewSourceSeparateFile);
  CFileException error;
  if (WriteDefinitionFileBytes(path, archive.TakeBuffer(), error)) return true;
  GetFileExceptionText(plan->Context(), error, true, !showErrors);
  return false;
}

bool SaveArrangementFile(CQuelTabView& window, const fs::path& path, int type, bool showErrors) {
  CBrenmoDoc* plan = window.GetDocument();
  if (plan == nullptr) return false;
  CArchive archive = CArchive::ForStoring();
  archive.SetContext(&plan->Context());
  if (type == DocTypeWorkspace) {
    WriteFileHeader(type, archive);
    window.SerializeWorkspace(archive, kViewSourceSeparateFile);
  } else if (type == DocTypeSheet) {
    CQuelSplitterView* sheet = window.GetActiveSheet();
    return sheet != nullptr && SaveSheetFile(*sheet, path, showErrors);
  } else if (IsViewType(type)) {
    CViewBase* view = window.GetFrameActiveView();
    CQuelSplitterView* sheet = view != nullptr ? view->m_pSplitterView : nullptr;
    const int row = sheet != nullptr ? sheet->IndexOfPane(view) : -1;
    if (row < 0) return false;
    WriteFileHeader(type, archive);
    sheet->SerializePane(archive, row, 0, kViewSourceSeparateFile);
  } else {
    return false;
  }
  CFileException error;
  if (WriteDefinitionFileBytes(path, archive.TakeBuffer(), error)) return true;
  GetFileExceptionText(plan->Context(), error, true, !showErrors);
  return false;
}

}  // namespace quel
