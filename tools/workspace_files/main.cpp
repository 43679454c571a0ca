// Writes the workspace files that come with the program into the program
// folder given: the default workspace beside the program and the importers'
// workspaces in its "Others" folder, each view made as the program makes it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/application_context.h"
#include "views/barchart/view_barchart.h"
#include "tools/workspace_files/schedule_check_sheet.h"
#include "views/common/delivered_workspaces.h"
#include "views/common/view_factory.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/view_res_sheet.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  quel::ViewFactory factory;
  quel::RegisterBarchartView(factory);
  quel::RegisterPertView(factory);
  quel::RegisterResGraphView(factory);
  quel::RegisterResSheetView(factory);
  quel::ApplicationContext context;
  std::string failure;
  if (!quel::WriteDeliveredWorkspaces(context, factory, std::filesystem::path(argv[1]), failure) ||
      !quel::WriteScheduleCheckSheet(context, factory, std::filesystem::path(argv[1]), failure)) {
    std::fprintf(stderr, "cannot write the workspace %s\n", failure.c_str());
    return 1;
  }
  return 0;
}
