// The older planner's export as the program runs it: File > Mallor >
// "Export to Mallor Project..." (command 33456) creates its class through
// the class registry from the build's Modules/ and calls MallorExport,
// which shows its modal form through the program's port; Save there writes
// the batch file into mallor.ini's project folder and runs the batch
// program the program finds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/commands/document_command_binder.h"
#include "document/commands/module_call.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_window.h"
#include "modules/mallor_export/mallor_export_window.h"
#include "platform/commands/command_target.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/profile.h"
#include "tests/modules/module_program_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Saves in the form with the names it opened with, or with its own when
// it opened empty.
class SavingPort final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    shown.emplace_back(window.FormName());
    auto& form = static_cast<mallor::MallorExportWindow&>(window);
    opened = form.Activate();
    mallor::MallorExportInputs inputs = opened;
    if (inputs.projectName.empty()) inputs = {"abcd", "planner", false};
    outcome = form.Save(inputs, {});
    return true;
  }
  std::vector<std::string> shown;
  mallor::MallorExportInputs opened;
  mallor::MallorExportOutcome outcome = mallor::MallorExportOutcome::StayOpen;
};

class MallorExportModuleTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    folder_ = fs::temp_directory_path() / ("mallor_module_" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "projects");
    context_.SetProfile(std::make_shared<Profile>(folder_ / "quellarion.ini"));
    const std::string ini = (folder_ / "mallor.ini").string();
    ASSERT_TRUE(WriteIniValue(true, ini, "Directories", "PROJ", (folder_ / "projects").string(), false));
    moduleHost_.windows = &port_;
    moduleHost_.mallorIniPath = [ini] { return ini; };
    moduleHost_.findMallorBatchProgram = [this] { return program_; };
    application_ = Ref<Dispatch>(CCOMApplication::Create(host_));
    AddModuleCallCommandHandlers(handlers_, context_, moduleCallFlag_);
    BindDocumentCommandHandlers(target_, handlers_);
  }
  void TearDown() override {
    application_ = Ref<Dispatch>();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    ModuleProgramTest::TearDown();
  }
  void AddPlanWithATask() {
    const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
    const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan, "Tasks"), "Add").ObjectValue());
    PutValue(*task, "ID", {Variant::Text("1000")});
    PutValue(*task, "RemainingDuration", {Variant::I4(5)});
    CallMethod(*plan, "TimeAnalyse");
  }
  // Records its arguments, as the older planner's batch program would take them.
  std::string StandIn() {
    const fs::path script = folder_ / "trvbatch";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (folder_ / "args").string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }
  std::string FileText(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
  std::string program_;
  SavingPort port_;
  Ref<Dispatch> application_;
  bool moduleCallFlag_ = false;
  DocumentCommandHandlers handlers_;
  CommandTarget target_;
};

TEST_F(MallorExportModuleTest, TheCommandShowsTheFormAndSaveRunsTheBatchProgramOnTheFile) {
  AddPlanWithATask();
  program_ = StandIn();
  ASSERT_TRUE(target_.RunCommand(33456));
  EXPECT_EQ(port_.shown, std::vector<std::string>{"frmMallorExport"});
  EXPECT_EQ(port_.outcome, mallor::MallorExportOutcome::Close);
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  const fs::path file = folder_ / "projects" / "ABCD.txt";
  EXPECT_TRUE(FileText(file).starts_with("PROJ ABCD ADD"));
  EXPECT_EQ(FileText(folder_ / "args"), "REPORTS\n" + file.string() + "\n");
  EXPECT_FALSE(moduleCallFlag_);
  // The next call opens with the names this one remembered.
  ASSERT_TRUE(target_.RunCommand(33456));
  EXPECT_EQ(port_.opened.projectName, "ABCD");
  EXPECT_EQ(port_.opened.userName, "PLANNER");
}

TEST_F(MallorExportModuleTest, WithoutAPlanSaveEndsInTheExportsErrorMessageAndNoFile) {
  ASSERT_TRUE(target_.RunCommand(33456));
  EXPECT_EQ(port_.outcome, mallor::MallorExportOutcome::StayOpen);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with(
      "An error has occurred and the Quellarion Project cannot be converted into a Varendel Project\n\nError - "))
      << Messages()[0];
  EXPECT_TRUE(fs::is_empty(folder_ / "projects"));
}

}  // namespace
}  // namespace quel
