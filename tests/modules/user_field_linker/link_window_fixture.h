#pragma once
// "Link Categories and User Fields" over a new plan of the headless program
// with its Gantt chart (the view layer's windows): tasks A100 to A400, links
// A100→A300 (fs), A200→A300 (ss), A300→A400 (ff), and the form with a
// recording window and the program's prompt scripted.
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "modules/common/module_host.h"
#include "modules/user_field_linker/link_user_field_form.h"
#include "tests/modules/user_field_linker/link_plan_fixture.h"
#include "tests/support/scripted_prompt.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/view_factory.h"

namespace quel::userfields {

class LinkWindowTest : public LinkPlanTest {
 protected:
  void SetUp() override {
    RegisterBarchartView(kinds_);
    host_.SetPlanPreparer([this](CBrenmoDoc& plan) { plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, kinds_)); });
    moduleHost_.prompt = &prompt_;
    SetModuleHost(&moduleHost_);
    LinkPlanTest::SetUp();
    AddLinkedTasks();
  }
  void TearDown() override {
    form_.reset();
    gantt_ = Ref<Dispatch>();
    LinkPlanTest::TearDown();
    SetModuleHost(nullptr);
    host_.SetPlanPreparer({});
  }
  Dispatch& Gantt() {
    gantt_ = GetObjectValue(*plan_, "ActiveGanttChart");
    return *gantt_;
  }
  void ActiveRow(std::int32_t row) { CallMethod(Gantt(), "SetActiveCell", {Variant::I4(row), Variant::I4(1)}); }
  LinkUserFieldForm& Start(std::int32_t row) {
    ActiveRow(row);
    form_ = std::make_unique<LinkUserFieldForm>(Ref<Dispatch>(app_));
    started_ = form_->Start();
    form_->SetWindowCalls([this] { ++refreshes_; }, [this] { ++ends_; });
    return *form_;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const PromptRequest& shown : prompt_.Shown()) texts.push_back(shown.text);
    return texts;
  }

  ViewFactory kinds_;
  Ref<Dispatch> gantt_;
  ScriptedPrompt prompt_;
  ModuleHost moduleHost_;
  std::unique_ptr<LinkUserFieldForm> form_;
  bool started_ = false;
  int refreshes_ = 0;
  int ends_ = 0;
};

}  // namespace quel::userfields
