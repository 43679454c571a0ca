/*
 * Runs the module's commands against a real program object and replaces what would reach the
 * user's machine: the home folder, the desktop, the prompt and the spreadsheet factory. Tests
 * build a plan through the automation helpers, call a command, then look at the recorded prompts,
 * the opened files and the documents folder. The module finds its prompt and factory through a
 * global module host, set before each test and cleared after it. The order of the members and of
 * the setup steps matters, as later ones use earlier ones.
 */
#pragma once
// "Create Cost Loading Matrix" over a new plan of the headless program with
// its Gantt chart: a program folder of its own holding the build's template,
// a home folder whose Documents receives the workbook, the spreadsheet
// application over a recording desktop, and the module's prompt scripted.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "model/sorting/task_list.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"

namespace quel::costload {

// Counts the applications it makes, so a test sees whether one was started.
class CountingExcelFactory final : public ExcelFactory {
 public:
  // Keeps a reference to the desktop, which must outlive the factory and the applications it
  // makes.
  explicit CountingExcelFactory(ShellPort& shell) : shell_(shell) {}
  std::unique_ptr<ExcelApplication> CreateExcelApplication() override {
    // Counts calls, so a test can tell a refusal before the start (0) from one after it (1).
    ++made;
    return std::make_unique<ExcelApplication>(shell_, UserLocale{});
  }
  int made = 0;

 private:
  ShellPort& shell_;
};

class CostLoaderPlanTest : public ::testing::Test {
 protected:
  // The folders come first, since the template is copied into one of them, and the plan last,
  // since adding it uses the preparer and views set up before it.
  void SetUp() override {
    std::filesystem::create_directories(Documents());
    std::filesystem::create_directories(ProgramFolder() / "Templates");
    std::filesystem::copy_file(BuildProgramFolder() / "Templates" / "CostEstimateTemplate.xlsx", TemplateFile());
    context_.m_strProgramFolder = ProgramFolder();
    RegisterBarchartView(kinds_);
    // Gives a new plan its views, without which there would be no chart for Chart() or the command
    // to find. It must be in place before the plan is added, and it captures this fixture.
    host_.SetPlanPreparer([this](CBrenmoDoc& plan) { plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, kinds_)); });
    host_.EventHub().SetStartupComplete(true);
    moduleHost_.prompt = &prompt_;
    moduleHost_.excel = &excel_;
    SetModuleHost(&moduleHost_);
    app_ = CCOMApplication::Create(host_);
    plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
  }
  // Releases the plan before the application it belongs to. The global host pointer and the
  // preparer are then cleared, as both refer to members that are about to be destroyed.
  void TearDown() override {
    plan_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    SetModuleHost(nullptr);
    host_.SetPlanPreparer({});
  }

  std::filesystem::path Documents() const { return home_.path() / "Documents"; }
  std::filesystem::path ProgramFolder() const { return home_.path() / "program"; }
  std::filesystem::path TemplateFile() const { return ProgramFolder() / "Templates" / "CostEstimateTemplate.xlsx"; }
  // Gives names without their folder, in whatever order the file system lists them.
  std::vector<std::filesystem::path> DocumentsFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Documents())) files.push_back(entry.path().filename());
    return files;
  }
  CBrenmoDoc& Document() { return *host_.ActivePlanDocument(); }
  // Takes the first pane of the first tab in the first window. The cast to a reference throws if
  // that pane is another kind of view, so a wrong layout fails at once.
  CViewBarchart& Chart() {
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(Document())->Window(0)->GetTabWnd(0)->GetPane(0));
  }

  Ref<Dispatch> AddTask(const std::string& id, const std::string& description, std::int32_t duration) {
    const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan_, "Tasks"), "Add").ObjectValue());
    PutValue(*task, "ID", {Variant::Text(id)});
    PutValue(*task, "Description", {Variant::Text(description)});
    PutValue(*task, "RemainingDuration", {Variant::I4(duration)});
    return task;
  }
  void SetParent(Dispatch& child, const Ref<Dispatch>& parent) {
    // Passes the parent as an object by a reference put, not as a plain value. A failed assertion
    // here leaves this helper but not the calling test.
    ASSERT_EQ(CallMember(child, "ParentTask", InvokeKind::PropertyPutRef, {Variant::Object(parent)}).hr, S_OK);
  }
  Ref<Dispatch> AddResource(const std::string& name, const std::string& description) {
    const Ref<Dispatch> resource(
        CallMethod(*GetObjectValue(*plan_, "Resources"), "Add", {Variant::Text(name)}).ObjectValue());
    PutValue(*resource, "Description", {Variant::Text(description)});
    return resource;
  }
  // A resource's cost per unit comes from the parts it is made of.
  Ref<Dispatch> AddPart(Dispatch& resource, const std::string& part) {
    return Ref<Dispatch>(
        CallMethod(*GetObjectValue(resource, "SubResources"), "Add", {Variant::Text(part)}).ObjectValue());
  }
  // The amount is set after the assignment is made, as Add takes just the resource's name.
  Ref<Dispatch> Assign(Dispatch& task, const std::string& resource, double amount) {
    const Ref<Dispatch> assignment(
        CallMethod(*GetObjectValue(task, "ResourceAssignments"), "Add", {Variant::Text(resource)}).ObjectValue());
    PutValue(*assignment, "Amount", {Variant::R8(amount)});
    return assignment;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_.Shown()) texts.push_back(request.text);
    return texts;
  }

  // Members are built in this order and destroyed in reverse. The folder must exist before the two
  // variables that point into it, and these are set before the program objects are made.
  TempDir home_;
  ScopedEnvironmentVariable homeVariable_{"HOME", home_.path().c_str()};
  ScopedEnvironmentVariable configVariable_{"XDG_CONFIG_HOME", (home_.path() / "config").c_str()};
  ApplicationContext context_;
  HeadlessHost host_{context_};
  ViewFactory kinds_;
  RecordingShell shell_;
  // Must follow the desktop, whose reference it keeps.
  CountingExcelFactory excel_{shell_};
  ScriptedPrompt prompt_;
  ModuleHost moduleHost_;
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plan_;
};

}  // namespace quel::costload
