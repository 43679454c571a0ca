// The export's public class over the headless program's real object model:
// a sample plan holding a register, its Launch, and the workbook read back
// by python3's zipfile and xml.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "modules/register_export/cls_register_export.h"
#include "platform/profile/profile.h"
#include "tests/modules/register_export/workbook_dump.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::regexport {
namespace {

namespace fs = std::filesystem;

class LaunchThroughProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = programFolder_.path();
    fs::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", folder_ / "Building Plan.plan");
    std::ofstream(folder_ / "quellarion.ini") << "[RegPath]\nWorkingKey=quellarion8x\n";
    context_.m_strProgramFolder = folder_;
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile.ini"));
    host_.EventHub().SetStartupComplete(true);
    app_ = CCOMApplication::Create(host_);
    plans_ = Ref<Dispatch>(CallMember(*app_, "Plans", InvokeKind::PropertyGet).value.ObjectValue());
    plan_ = Ref<Dispatch>(CallMember(*plans_, "OpenPlan", InvokeKind::Method,
                                     {Variant::Text((folder_ / "Building Plan.plan").string())})
                              .value.ObjectValue());
    ASSERT_TRUE(plan_);
  }
  void TearDown() override {
    plan_ = plans_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
  }
  void StoreRegister(const std::string& text) {
    ASSERT_TRUE(Succeeded(
        CallMember(*plan_, "SaveCustomData", InvokeKind::Method, {Variant::Text("RR2-XML"), Variant::Text(text)}).hr));
  }
  void Launch() {
    const Ref<clsRegisterExport> module = MakeRef<clsRegisterExport>(Ref<Dispatch>(app_), &ui_);
    CallArguments none;
    DispId launch = 0;
    ASSERT_TRUE(Succeeded(module->GetIDsOfNames("launch", launch)));
    ASSERT_TRUE(Succeeded(module->Invoke(launch, InvokeKind::Method, none).hr));
  }

  ScopedConfigHome home_;
  TempDir programFolder_;
  fs::path folder_;
  ApplicationContext context_;
  HeadlessHost host_{context_};
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plans_;
  Ref<Dispatch> plan_;
  // The user: scripted answers and a desktop that records what it opens.
  class TestUi final : public ExportUi {
   public:
    IPrompt& Prompt() override { return prompt; }
    ShellPort& Shell() override { return shell; }
    ExportProgressView& View() override { return view; }
    ScriptedPrompt prompt;
    RecordingShell shell;
    HeadlessProgressView view;
  };
  TestUi ui_;
  ScriptedPrompt& prompt_ = ui_.prompt;
  RecordingShell& shell_ = ui_.shell;
};

TEST_F(LaunchThroughProgram, ThePlansRegisterBecomesAWorkbookOfSixNamedSheets) {
  StoreRegister(
      "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"><RiskRegister><Risks><Risk><ID>R1</ID>"
      "<Title>Flood</Title></Risk></Risks><Options/></RiskRegister>"
      "</qlrr:Quellarion>");
  const fs::path target = programFolder_.path() / "Register.xlsx";
  Profile("Quellarion Software", "quellarion8x").WriteProfileString("RiskRegister", "ExcelExportPath", target.string());
  Launch();
  EXPECT_TRUE(prompt_.Shown().empty());
  ASSERT_EQ(shell_.OpenedFiles(), std::vector<fs::path>{target});
  const WorkbookDump dump = DumpWorkbook(target);
  ASSERT_TRUE(dump.read);
  EXPECT_EQ(dump.active, "0");
  const std::vector<std::pair<std::string, std::string>> sheets = {
      {"Qualitative Risks", "visible"}, {"Response Actions", "visible"}, {"Quantitative Risks", "visible"},
      {"Task Impacts", "visible"},      {"Risk History", "visible"},     {"Options", "hidden"}};
  EXPECT_EQ(dump.sheets, sheets);
  EXPECT_EQ(dump.Value("Qualitative Risks", "A3"), "R1");
  EXPECT_EQ(dump.Value("Qualitative Risks", "C3"), "Flood");
  EXPECT_EQ(dump.Value("Options", "A14"), "2.1");
}

TEST_F(LaunchThroughProgram, APlanWithoutARegisterIsToldSo) {
  Launch();
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "A xml version of the risk register does not currently exist.");
  EXPECT_EQ(prompt_.Shown()[0].caption, "RegisterExport");
  EXPECT_TRUE(shell_.opened.empty());
}

}  // namespace
}  // namespace quel::regexport
