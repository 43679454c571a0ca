/*
 * Puts the dialog on a real plan with a Gantt chart but a recording grid, so tests can drive it
 * without a screen. Open makes a task's chart row active, builds the dialog, attaches the grid and
 * opens it; Tick then plays the user's clicks, and Column and Text read back the cells and the
 * stored field. The plan must have its views from the moment it is made, which fixes the order in
 * SetUp.
 */
#pragma once
// "Assign Risk Factors" over a new plan of the headless program with its
// Gantt chart (the view layer's windows), three risk factors and tasks made
// through the object model.
#include <memory>
#include <string>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "document/brenmo_doc.h"
#include "modules/risk_factors/assign/assign_risk_dialog.h"
#include "modules/risk_factors/module_settings.h"
#include "modules/risk_factors/plan_risk_factors.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/modules/risk_factors/module_plan_fixture.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/view_factory.h"

namespace quel::riskfactors {

class AssignDialogTest : public ModulePlanTest {
 protected:
  void SetUp() override {
    RegisterBarchartView(kinds_);
    // Set before a plan is added, so the new plan gets the workspaces that supply its Gantt chart.
    // The callback uses kinds_ through `this`, which is why TearDown replaces it with an empty
    // one.
    host_.SetPlanPreparer([this](CBrenmoDoc& plan) { plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, kinds_)); });
    ModulePlanTest::SetUp();
    plan_ = Ref<Dispatch>(CallMethod(*plans_, "Add").ObjectValue());
    ASSERT_TRUE(plan_);
    hostPlan_ = std::make_unique<HostPlan>(plan_);
    settings_ = std::make_unique<ModuleSettings>(*app_);
    // Made from the plan wrapper and the user interface, so both must exist by this point.
    store_ = std::make_unique<PlanRiskFactors>(lists_, *hostPlan_, *ui_);
    StoreFactors(3);
  }
  void TearDown() override {
    // Taken down in reverse order: the dialog before the store, settings and plan wrapper it was
    // made from, and all of them before the base class ends the program.
    dialog_.reset();
    store_.reset();
    settings_.reset();
    hostPlan_.reset();
    ModulePlanTest::TearDown();
    host_.SetPlanPreparer({});
  }
  Ref<Dispatch> AddTask(const std::string& id, std::int32_t type = 0, const std::string& parent = {}) {
    const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan_, "Tasks"), "Add").ObjectValue());
    PutValue(*task, "ID", {Variant::Text(id)});
    PutValue(*task, "Description", {Variant::Text("Task " + id)});
    if (type != 0) PutValue(*task, "TaskType", {Variant::I4(type)});
    // The parent is looked up by ID, so it must have been added earlier.
    if (!parent.empty()) {
      EXPECT_TRUE(Succeeded(CallMember(*task, "ParentTask", InvokeKind::PropertyPutRef,
                                       {Variant::Bool(false), Variant::Object(TaskById(parent))})
                                .hr));
    }
    return task;
  }
  Ref<Dispatch> TaskById(const std::string& id) {
    return GetObjectValue(*GetObjectValue(*plan_, "Tasks"), "Item", {Variant::Text(id)});
  }
  std::string Text(const std::string& id) { return hostPlan_->GetTaskField(*TaskById(id), "RiskFactors"); }
  void SetText(const std::string& id, const std::string& text) {
    // The field is made sure of before the write, so a test may set a text on a plan that has none
    // yet.
    hostPlan_->EnsureTextField("RiskFactors");
    hostPlan_->SetTaskField(*TaskById(id), "RiskFactors", text);
  }
  Dispatch& Gantt() {
    // Kept in a member so that the returned reference stays valid after the call; the next call
    // replaces it.
    gantt_ = GetObjectValue(*plan_, "ActiveGanttChart");
    return *gantt_;
  }
  // Makes the task's Gantt row the active one.
  void Show(const std::string& id) {
    const Ref<Dispatch> rows = GetObjectValue(*GetObjectValue(Gantt(), "TaskList"), "Tasks");
    const std::int32_t count = GetLong(*rows, "Count");
    // The chart's rows count from 1 to Count, unlike the grid's, which start at 0.
    for (std::int32_t row = 1; row <= count; ++row)
      if (GetText(*GetObjectValue(*GetObjectValue(*rows, "Item", {Variant::I4(row)}), "Task"), "ID") == id) {
        CallMethod(Gantt(), "SetActiveCell", {Variant::I4(row), Variant::I4(1)});
        return;
      }
    // Fails the test here, as the dialog would otherwise open on whichever row was active.
    ADD_FAILURE() << "no row for " << id;
  }
  std::unique_ptr<AssignRiskDialog> MakeDialog() {
    return std::make_unique<AssignRiskDialog>(AssignRiskServices{*ui_, *hostPlan_, *settings_, *store_, lists_});
  }
  AssignRiskDialog& Open(const std::string& id) {
    // The dialog takes its task from the chart's active row, so the row comes first.
    Show(id);
    // A second Open replaces the dialog, and the reference returned before is then no longer
    // valid.
    dialog_ = MakeDialog();
    dialog_->Attach(grid_);
    EXPECT_TRUE(dialog_->Open());
    return *dialog_;
  }
  // The user's click on a check box: its new text, then the grid's event.
  void Tick(std::int16_t row, std::int16_t col, bool on) {
    // The text goes in before the event, because the event passes on just the row and column.
    grid_.SetText(row, col, on ? "1" : "0");
    dialog_->TextChange(row, col);
  }
  std::vector<std::string> Column(std::int16_t col) {
    std::vector<std::string> cells;
    for (std::int16_t row = 0; row < grid_.Rows(); ++row) cells.push_back(grid_.Text(row, col));
    return cells;
  }

  ViewFactory kinds_;
  RecordingGridHost gridHost_;
  // Built on gridHost_, so it must stay declared after it.
  QuelGrid grid_{gridHost_};
  RiskFactorsContext lists_;
  std::unique_ptr<HostPlan> hostPlan_;
  std::unique_ptr<ModuleSettings> settings_;
  std::unique_ptr<PlanRiskFactors> store_;
  std::unique_ptr<AssignRiskDialog> dialog_;
  Ref<Dispatch> gantt_;
};

}  // namespace quel::riskfactors
