// Stored version-7 view blocks: any bytes are read as one block into a new
// sheet of a plan window, refused, or end in the archive's read error with
// the window as it was; an added view is then stored again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "fuzz/fuzz_targets.h"
#include "platform/archive.h"
#include "tests/views/common/version7/view_block7_writer.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"
#include "views/common/version7/view_load7.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

void FuzzViewLoad7(std::span<const std::uint8_t> input) {
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  ViewFactory kinds;
  RegisterBarchartView(kinds);
  RegisterPertView(kinds);
  RegisterResGraphView(kinds);
  plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, kinds));
  CQuelTabView* window = GetPlanWorkspaces(plan)->Window(0);
  if (window == nullptr) return;
  CFileException error;
  std::optional<CArchive> archive = CArchive::OpenForLoading(WriteFuzzFile("view-block7", input), error);
  if (!archive) return;
  archive->SetContext(&context);
  CViewLoad7 reader(plan);
  try {
    if (reader.Load(*archive, *window, -1, false)) {
      CArchive stored = CArchive::ForStoring();
      reader.NewView()->SerializeSettings(stored, 1);
    }
  } catch (const CArchiveException&) {
    // The block ended early or held a length past its end.
  }
  plan.OnCloseDocument();
}

std::vector<std::string> ViewLoad7Seeds() {
  std::vector<std::string> seeds;
  for (const char kind : {'b', 'g', 's', 'p'}) {
    View7BlockSample sample;
    sample.kind = kind;
    seeds.push_back(WriteView7Block(sample));
  }
  View7BlockSample full;
  full.settings = "1#custom#" + std::string(156, '#');
  full.leftColumns = 2;
  full.columns = {{0, "ID", "ID", ""}, {152, "MSO", "Must", "Start"}};
  full.criteria = {{'o', 2, 0, 1, "x"}};
  full.sortKeys = {{14, 'd'}};
  full.freeTexts = {"note"};
  full.sheetColumns = 1;
  seeds.push_back(WriteView7Block(full));
  return seeds;
}

}  // namespace quel
