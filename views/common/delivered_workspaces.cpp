/*
 * Holds a fixed table of workspaces and turns each entry into a file, by building it as real
 * sheets on a temporary plan and saving that plan's window. WriteDeliveredWorkspaces walks the
 * table in order, gets each target from DeliveredWorkspacePath and stops at the first save that
 * fails. Files written before the failure are left in place.
 */
#include "views/common/delivered_workspaces.h"

#include <memory>
#include <system_error>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"
#include "views/common/view_factory.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOthersFolderName = "Others";

using Kind = StoredViewKind;

// A Gantt chart over the resource load: the sheet most plans are worked in.
DeliveredSheet GanttWithGraph(const char* title) { return {title, {Kind::Barchart, Kind::ResourceGraph}}; }

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Sheets are added in the order listed here, so reordering entries changes the files
// written.
const std::vector<DeliveredWorkspace>& DeliveredWorkspaces() {
  static const std::vector<DeliveredWorkspace> workspaces = {
      {"default.wkspc", true, {GanttWithGraph("Default Gantt"), {"Default Gantt 2", {Kind::Barchart}}}},
      {"Standard.wkspc",
       false,
       {GanttWithGraph("Gantt Chart"), {"Network", {Kind::Pert}}, {"Resources", {Kind::Barchart, Kind::ResourceSheet}}}},
      {"MSP.wkspc",
       false,
       {{"Gantt Chart", {Kind::Barchart}},
        {"Resource Usage", {Kind::Barchart, Kind::ResourceSheet}},
        {"Network Diagram", {Kind::Pert}}}},
      {"Varendel.wkspc", false, {GanttWithGraph("Activities"), {"Network", {Kind::Pert}}}},
      {"MPX.wkspc", false, {GanttWithGraph("Gantt Chart"), {"Resource Graph", {Kind::ResourceGraph}}}},
      {"Safran.wkspc", false, {GanttWithGraph("Activities"), {"Network", {Kind::Pert}}}},
      {"Mallor.wkspc", false, {GanttWithGraph("Activities"), {"Network", {Kind::Pert}}}},
      // The exposure plan the register builds: its risks over the exposure they carry.
      {"RiskExposure.wkspc", false, {GanttWithGraph("Risk Exposure")}},
  };
  return workspaces;
}

// With the flag false, Standard.wkspc gives programFolder/Others/Standard.wkspc; default.wkspc has
// it true and gives programFolder/default.wkspc.
fs::path DeliveredWorkspacePath(const DeliveredWorkspace& workspace, const fs::path& programFolder) {
  return workspace.inProgramFolder ? programFolder / workspace.name
                                   : programFolder / kOthersFolderName / workspace.name;
}

bool WriteDeliveredWorkspaces(ApplicationContext& context, const ViewFactory& factory, const fs::path& programFolder,
                              std::string& failure) {
  for (const DeliveredWorkspace& workspace : DeliveredWorkspaces()) {
    // Each workspace gets a plan of its own, so no sheet of one is carried into the next file.
    CBrenmoDoc plan(context);
    plan.OnNewDocument();
    plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, factory));
    // The PlanWorkspaces constructor has already put one window in the list, so Window(0) is not
    // null here. That window starts with default sheets, which must go first or they would be
    // saved along with the delivered ones.
    CQuelTabView& window = *GetPlanWorkspaces(plan)->Window(0);
    while (window.GetTabsNum() > 0) window.RemoveSheet(0);
    for (const DeliveredSheet& delivered : workspace.sheets) {
      CQuelSplitterView* sheet = window.NewSheet(delivered.title);
      for (const StoredViewKind kind : delivered.panes) sheet->AddPane(factory.Make(kind, &plan), -1, false);
      sheet->m_bSized = false;
      sheet->UpdateRows();
    }
    window.RelayoutTabs();
    window.SetActiveTab(0);
    const fs::path path = DeliveredWorkspacePath(workspace, programFolder);
    // The overload with an error_code reports a failure without throwing; whether the workspace
    // counts as written is decided by the save below.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (!SaveArrangementFile(window, path, DocTypeWorkspace, false)) {
      failure = path.string() + ": " + context.m_strLastError;
      return false;
    }
  }
  return true;
}

}  // namespace quel
