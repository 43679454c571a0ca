#pragma once
// The sample plan of the headless host with the plan windows of the view
// layer (every view kind), its Plan object and the engine windows behind
// the view, sheet and workspace objects: the base of their tests.
#include <filesystem>
#include <string>

#include "tests/automation/tasks/sample_plan_fixture.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

class ViewPlanAutomationTest : public SamplePlanAutomationTest {
 protected:
  void SetUp() override {
    RegisterBarchartView(kinds_);
    RegisterPertView(kinds_);
    RegisterResGraphView(kinds_);
    RegisterResSheetView(kinds_);
    host_.SetPlanPreparer([this](CBrenmoDoc& plan) { plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, kinds_)); });
    SamplePlanAutomationTest::SetUp();
  }
  void TearDown() override {
    SamplePlanAutomationTest::TearDown();
    host_.SetPlanPreparer({});
  }
  PlanWorkspaces& Windows() { return *GetPlanWorkspaces(Document()); }
  CQuelTabView& Window(int index = 0) { return *Windows().Window(index); }
  // The Gantt chart at the top of the first window's first sheet.
  CViewBarchart& Chart() { return dynamic_cast<CViewBarchart&>(*Window().GetTabWnd(0)->GetPane(0)); }
  // The error number a failed call reported.
  static int ErrorNumber(const InvokeResult& result) {
    return Failed(result.hr) ? static_cast<int>(static_cast<std::uint32_t>(result.hr) & 0xFFFFu) : 0;
  }
  static std::string Description(const InvokeResult& result) { return result.error ? result.error->description : ""; }
  static std::string InterfaceName(Dispatch& object) { return object.Interface().name; }

  ViewFactory kinds_;
};

}  // namespace quel
