#pragma once
// A workspace file told apart by the title of its first sheet: a new plan's
// default window with its first sheet renamed, saved to the path.
#include <filesystem>
#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"

namespace quel {

inline bool WriteTitledWorkspace(ApplicationContext& context, const std::filesystem::path& path,
                                 const std::string& firstTitle) {
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, ViewFactory()));
  CQuelTabView& window = *GetPlanWorkspaces(plan)->Window(0);
  window.GetTabWnd(0)->m_strTitle = firstTitle;
  std::filesystem::create_directories(path.parent_path());
  return SaveArrangementFile(window, path, DocTypeWorkspace, false);
}

}  // namespace quel
