#pragma once
// The UN/CEFACT exchange module as the program runs it: its class made from
// the build's Modules/ registration, driving the real object model of a
// headless program in this process, with scripted file dialogs, a
// recording window port and a private profile store.
#include <filesystem>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/exchange_formats.h"
#include "exchange/framework/import.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_window.h"
#include "modules/schedule_interchange/cefact_windows.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/profile/profile.h"
#include "tests/modules/module_program_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::cefact {

// Records the forms shown; the options dialog is answered from the test.
class CefactRecordingPort final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    shown.emplace_back(window.FormName());
    if (window.FormName() == kOptionsFormName) {
      auto& options = static_cast<OptionsForm&>(window);
      optionsOpenedWith = options.includeUserFields;
      if (answerOk) {
        options.includeUserFields = tick;
        options.accepted = true;
      }
    }
    return true;
  }
  bool ShowModeless(std::unique_ptr<ModuleWindow> window) override {
    shown.emplace_back(window->FormName());
    progress = static_cast<ProgressForm&>(*window).state;
    return true;
  }
  std::vector<std::string> shown;
  std::shared_ptr<ProgressState> progress;
  bool answerOk = true;
  bool tick = true;
  bool optionsOpenedWith = false;
};

class CefactModuleTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    // The program folder of the build (its quellarion.ini names the working
    // profile, its Others/ holds the style sheets) and a profile of the test's own.
    context_.m_strProgramFolder = BuildProgramFolder();
    context_.SetProfile(std::make_shared<Profile>(work_.path() / "profile.ini"));
    // Plans open and export their XML form as in the program.
    host_.SetPlanPreparer([](CBrenmoDoc& plan) { plan.SetForeignWriter(&PlanForeignWriters()); });
    host_.SetPlanOpener([](CBrenmoDoc& plan, const std::string& path) {
      if (!path.ends_with(".plnx")) return plan.OnOpenDocument(path);
      CImport run(plan.Context(), plan);
      if (run.ReadXmlPlan(plan, path) == 0) return false;
      plan.SetPathName(path, true);
      // The program schedules a plan it has read.
      plan.OnPlanDataChanged(0, false);
      return true;
    });
    plansFolder_ = work_.path() / "plans";
    std::filesystem::create_directories(plansFolder_);
    moduleHost_.windows = &port_;
    moduleHost_.plansFolder = [this] { return plansFolder_.string(); };
    moduleHost_.chooseFileIn = [this](const ModuleFileRequest& request, const std::string& folder, bool save) {
      dialogs_.push_back(request.title + "|" + folder + "|" + (save ? "save" : "open"));
      return nextFile_;
    };
    application_ = Ref<Dispatch>(CCOMApplication::Create(host_));
    ASSERT_FALSE(Failed(CreateObject("Project1.clsCefact", module_))) << "the module is not registered";
  }
  void TearDown() override {
    module_ = Ref<Dispatch>();
    application_ = Ref<Dispatch>();
    ModuleProgramTest::TearDown();
  }

  void Call(std::string_view method) {
    CallArguments none;
    const InvokeResult result = module_->InvokeByName(method, InvokeKind::Method, none);
    ASSERT_FALSE(Failed(result.hr)) << method << (result.error ? ": " + result.error->description : std::string());
  }
  Ref<Dispatch> Plans() { return GetObjectValue(*application_, "Plans"); }
  int PlanCount() { return GetLong(*Plans(), "Count"); }
  static std::filesystem::path Others() { return BuildProgramFolder() / "Others"; }
  static std::filesystem::path Fixture(std::string_view name) {
    return SourceTreePath("tests/data/cefact/" + std::string(name));
  }

  ScopedConfigHome config_;
  TempDir work_;
  std::filesystem::path plansFolder_;
  CefactRecordingPort port_;
  std::string nextFile_;
  std::vector<std::string> dialogs_;
  Ref<Dispatch> application_;
  Ref<Dispatch> module_;
};

}  // namespace quel::cefact
