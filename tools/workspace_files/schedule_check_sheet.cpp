/*
 * Lays out a single Gantt sheet in a new, temporary plan and saves the plan's first window as a
 * sheet file. The columns are arranged in a ColumnSetup, which must be handed to the chart before
 * the rows and tabs are laid out and the window is saved.
 */
#include "tools/workspace_files/schedule_check_sheet.h"

#include <memory>
#include <system_error>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "document/schedule_check/schedule_check.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "views/barchart/format/column_setup.h"
#include "views/barchart/view_barchart.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"

namespace quel {

bool WriteScheduleCheckSheet(ApplicationContext& context, const ViewFactory& factory,
                             const std::filesystem::path& programFolder, std::string& failure) {
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, factory));
  CQuelTabView& window = *GetPlanWorkspaces(plan)->Window(0);
  while (window.GetTabsNum() > 0) window.RemoveSheet(0);
  CQuelSplitterView* sheet = window.NewSheet(kScheduleCheckSheetTab);
  auto* gantt = dynamic_cast<CViewBarchart*>(sheet->AddPane(factory.Make(StoredViewKind::Barchart, &plan), -1, false));
  if (gantt == nullptr) {
    failure = "no Gantt chart view";
    return false;
  }
  ColumnSetup setup(&plan, plan.GetTaskFields(), gantt->Settings(), 0);
  // Removing from the end leaves just the first column, which the new ones then follow.
  while (setup.LeftCount() > 1) {
    setup.SetCurrent(setup.LeftCount() - 1);
    setup.RemoveCurrent();
  }
  // While rightShown is set, position LeftCount() is the first right-hand column; once it is
  // cleared, the same position is the end of the left list, where AddField is to append.
  setup.rightShown = true;
  while (setup.RightListCount() > 0) {
    setup.SetCurrent(setup.LeftCount());
    setup.RemoveCurrent();
  }
  setup.rightShown = false;
  setup.SetCurrent(setup.LeftCount());
  setup.AddField(task_field::kDescription);
  for (const std::string& name : CScheduleCheck::CheckFieldNames()) {
    setup.SetCurrent(setup.LeftCount());
    setup.AddField(plan.GetTaskFields().FindOrAddUserField(name, 1));
  }
  gantt->TakeColumnSetup(setup);
  sheet->m_bSized = false;
  sheet->UpdateRows();
  window.RelayoutTabs();
  window.SetActiveTab(0);
  const std::filesystem::path path = programFolder / "Others" / kScheduleCheckSheetFile;
  std::error_code error;
  // The error code keeps this from throwing; a folder that could not be made shows up as a failed
  // save below.
  std::filesystem::create_directories(path.parent_path(), error);
  if (!SaveArrangementFile(window, path, DocTypeSheet, false)) {
    failure = path.string() + ": " + context.m_strLastError;
    return false;
  }
  return true;
}

}  // namespace quel
