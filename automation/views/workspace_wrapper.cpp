/*
 * Saves a plan window to a workspace file, or loads a file into it as a new tab, through the
 * window its workspace handle gives. Both operations clear the stored error, refuse an empty path,
 * and only then ask for the window.
 */
#include "automation/views/workspace_wrapper.h"

#include "automation/views/sheet_wrapper.h"
#include "automation/views/view_handles.h"
#include "core/resource_strings.h"
#include "document/files/native/native_file_header.h"
#include "platform/string_ids.h"
#include "views/common/arrangement_files.h"
#include "views/common/quel_tab_view.h"

namespace quel {

bool CWorkspaceWrapper::Refuse(int number, unsigned int stringId) {
  errorNumber_ = number;
  errorText_ = LoadResString(stringId);
  return false;
}

void CWorkspaceWrapper::Clear() {
  errorNumber_ = 0;
  errorText_.clear();
}

bool CWorkspaceWrapper::SaveAs(const std::string& path) {
  Clear();
  if (path.empty()) return Refuse(kErrorArrangementFileNotFound, kStrAutomationFileNotFound);
  CQuelTabView* window = workspace_.GetWindow();
  // With no window the call fails while the error number stays 0.
  if (window == nullptr) return false;
  if (!SaveArrangementFile(*window, path, DocTypeWorkspace, false))
    return Refuse(kErrorWorkspaceNotSaved, kStrAutomationWorkspaceNotSaved);
  return true;
}

CQuelSplitterView* CWorkspaceWrapper::LoadSheet(const std::string& path) {
  Clear();
  if (path.empty()) {
    Refuse(kErrorArrangementFileNotFound, kStrAutomationFileNotFound);
    return nullptr;
  }
  CQuelTabView* window = workspace_.GetWindow();
  if (window == nullptr) return nullptr;
  // Counted before the load: starting from 3 tabs, at least 4 must be there afterwards.
  const int tabs = window->GetTabsNum();
  ArrangementLoadRequest request;
  request.path = path;
  request.type = DocTypeSheet;
  // A file the loader refuses, or one too old that it only reports, adds no
  // tab (a version-7 file opens a window of its own instead).
  if (!LoadArrangementFile(*window, request) || workspace_.GetWindow() != window || window->GetTabsNum() <= tabs) {
    // The handle's window is compared before the tabs are counted, so the old pointer is not used
    // once the load has changed the window.
    Refuse(kErrorSheetNotLoaded, kStrAutomationSheetNotLoaded);
    return nullptr;
  }
  return window->GetTabWnd(window->GetTabsNum() - 1);
}

}  // namespace quel
