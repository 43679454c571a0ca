// Writes a Gantt chart view file and a resource graph view file as the
// program's own "save view" writes them, for the scripts that load view
// files into a plan's windows.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "views/barchart/view_barchart.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"
#include "views/resgraph/view_res_graph.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <gantt view file> <resource graph view file>\n", argv[0]);
    return 2;
  }
  quel::ViewFactory factory;
  quel::RegisterBarchartView(factory);
  quel::RegisterResGraphView(factory);
  quel::ApplicationContext context;
  quel::CBrenmoDoc plan(context);
  plan.OnNewDocument();
  plan.SetPlanViews(std::make_unique<quel::PlanWorkspaces>(&plan, factory));
  // The first default sheet: a Gantt chart above a resource graph.
  quel::CQuelTabView& window = *quel::GetPlanWorkspaces(plan)->Window(0);
  const quel::CQuelSplitterView& sheet = *window.GetTabWnd(0);
  window.SetFrameActiveView(sheet.GetPane(0), false);
  if (!quel::SaveArrangementFile(window, argv[1], quel::DocTypeGanttView, false)) return 1;
  window.SetFrameActiveView(sheet.GetPane(1), false);
  if (!quel::SaveArrangementFile(window, argv[2], quel::DocTypeResGraphView, false)) return 1;
  return 0;
}
