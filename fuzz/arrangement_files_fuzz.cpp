// Workspace, sheet and view files: any bytes load into a plan window as
// each kind of arrangement, or are refused with the window left as it was;
// the window is then saved again as that kind.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "fuzz/fuzz_targets.h"
#include "platform/files/atomic_file.h"
#include "views/barchart/view_barchart.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {
namespace {

constexpr int kArrangementKinds[] = {DocTypeWorkspace,    DocTypeSheet,        DocTypeGanttView,
                                     DocTypeResGraphView, DocTypeResSheetView, DocTypePertView};

// A new plan shown in a window of the default sheets, with every kind of
// view the program makes.
class ArrangementPlan {
 public:
  ArrangementPlan() : plan_(context_) {
    plan_.OnNewDocument();
    ViewFactory kinds;
    RegisterBarchartView(kinds);
    RegisterPertView(kinds);
    RegisterResGraphView(kinds);
    plan_.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan_, kinds));
    window_ = GetPlanWorkspaces(plan_)->Window(0);
    if (window_ != nullptr) window_->SetActiveTab(0);
  }
  ~ArrangementPlan() { plan_.OnCloseDocument(); }
  ArrangementPlan(const ArrangementPlan&) = delete;
  ArrangementPlan& operator=(const ArrangementPlan&) = delete;

  CQuelTabView* Window() const { return window_; }

 private:
  ApplicationContext context_;
  CBrenmoDoc plan_;
  CQuelTabView* window_ = nullptr;
};

}  // namespace

void FuzzArrangementFiles(std::span<const std::uint8_t> input) {
  const std::filesystem::path file = WriteFuzzFile("arrangement", input);
  for (const int kind : kArrangementKinds) {
    ArrangementPlan plan;
    if (plan.Window() == nullptr) return;
    ArrangementLoadRequest request;
    request.path = file;
    request.type = kind;
    request.replace = kind != DocTypeSheet;
    LoadArrangementFile(*plan.Window(), request);
    SaveArrangementFile(*plan.Window(), file.parent_path() / "saved", kind, false);
  }
}

std::vector<std::string> ArrangementFilesSeeds() {
  std::vector<std::string> seeds;
  const std::filesystem::path file = WriteFuzzFile("seed-arrangement", {});
  for (const int kind : kArrangementKinds) {
    ArrangementPlan plan;
    std::string bytes;
    std::string error;
    if (plan.Window() != nullptr && SaveArrangementFile(*plan.Window(), file, kind, false) &&
        ReadWholeFile(file, bytes, error))
      seeds.push_back(bytes);
  }
  return seeds;
}

}  // namespace quel
