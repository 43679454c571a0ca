// The designer's start-up and end against the running program (the headless
// automation server in a process of its own): the working key, the plan
// check, the register and the running flag.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "companions/common/locale_values.h"
#include "companions/common/program_connection.h"
#include "companions/common/registry_access.h"
#include "companions/report_designer/designer_program.h"
#include "companions/report_designer/designer_startup.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/ipc/automation_client.h"
#include "platform/outside_program.h"
#include "tests/companions/report_designer/designer_test_doubles.h"
#include "tests/companions/report_designer/headless_program.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "SOFTWARE\\Quellarion Software\\quellarion8x";

class DesignerStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_.path() / "RiskRegister");
    fs::copy_file(SourceTreePath("companions/report_designer/data/ReportLookup.xml"),
                  folder_.path() / "RiskRegister" / "ReportLookup.xml");
    // The ini file goes one level above the RiskRegister folder that StartUp passes on, and it
    // names the working key under which the tests read the running flag.
    std::ofstream(folder_.path() / "quellarion.ini") << "[RegPath]\r\nWorkingKey=quellarion8x\r\n";
    SetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\Network", "Exe_Path", kRegSz,
                folder_.path().string());
  }
  // The running program with one plan, saved when asked.
  void StartProgramWithPlan(const std::string& registerText, bool saved) {
    // An empty path stands for a plan that has never been saved.
    ASSERT_TRUE(program_.Start(registerText, saved ? folder_.path() / "Bridge.plan" : fs::path()));
  }
  // Each call connects anew, so a test can start up again after changing the program or the
  // folder. The client is kept in a member because start-up is given only a raw pointer to it.
  StartupOutcome StartUp() {
    client_ = ConnectDesignerProgram();
    return StartUpDesigner(prompt_, client_.get(), folder_.path() / "RiskRegister", session_);
  }
  // The default "(none)" tells a flag that was never written from one written as "false".
  std::string RunningFlag() {
    return GetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\RiskRegister", kBuilderAppRunning, "(none)");
  }

  // Declared first because dataHome_ and program_ are built from its path. Members are destroyed
  // in reverse order, so the folder also outlives the program that runs in it.
  TempDir folder_;
  ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", folder_.path().c_str()};
  ScopedConfigHome config_;
  HeadlessProgram program_{folder_.path()};
  std::unique_ptr<IDesignerProgram> client_;
  ScriptedPrompt prompt_;
  DesignerSession session_;
};

TEST_F(DesignerStartupTest, ASavedPlanWithARegisterStartsTheDesigner) {
  StartProgramWithPlan(SampleRegisterText(), true);
  // A decimal comma is set beforehand so that the change shows: start-up switches the symbol to a
  // point, and EndDesignerSteps must bring the comma back.
  SetLocaleValue(kLocaleDecimalSymbol, ",");
  const StartupOutcome outcome = StartUp();
  ASSERT_TRUE(outcome.run) << outcome.reason;
  EXPECT_TRUE(prompt_.Shown().empty());
  EXPECT_EQ(RunningFlag(), "true");
  EXPECT_EQ(GetLocaleValue(kLocaleDecimalSymbol), ".");
  EXPECT_EQ(session_.programFolder, folder_.path());
  EXPECT_EQ(session_.othersFolder, folder_.path() / "Others");
  EXPECT_EQ(session_.planDecPlaces, "0");
  EXPECT_EQ(session_.catalogue.filterGridCount, 2);
  EXPECT_EQ(session_.registerRoot.GetBaseName(), "Quellarion");
  EndDesignerSteps(session_);
  EXPECT_EQ(RunningFlag(), "false");
  EXPECT_EQ(GetLocaleValue(kLocaleDecimalSymbol), ",");
}

TEST_F(DesignerStartupTest, AnUnsavedPlanIsSavedFirstAndItsFailureEndsStartUp) {
  StartProgramWithPlan(SampleRegisterText(), false);
  const StartupOutcome outcome = StartUp();
  EXPECT_FALSE(outcome.run);
  // Two messages are expected in order: the request to save, then the report that there is still
  // no plan, because the save did not succeed.
  ASSERT_EQ(prompt_.Shown().size(), 2u);
  EXPECT_EQ(prompt_.Shown()[0].text, "Please save the plan before continuing.");
  EXPECT_EQ(prompt_.Shown()[1].text, "No plan loaded.");
  // The end steps run even after a failed start-up, and the flag must then read "false" so that
  // the designer does not seem to be still running.
  EndDesignerSteps(session_);
  EXPECT_EQ(RunningFlag(), "false");
}

TEST_F(DesignerStartupTest, APlanWithoutARegisterIsToldSo) {
  // The plan itself is saved here, so only the empty register text can end start-up, and one
  // message is shown.
  StartProgramWithPlan("", true);
  EXPECT_FALSE(StartUp().run);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "A xml version of the risk register does not currently exist.");
  EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::Information);
}

TEST_F(DesignerStartupTest, NoRunningProgramMeansNoPlan) {
  EXPECT_FALSE(StartUp().run);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "No plan loaded.");
  // The socket would exist if a program had been started, so its absence shows that connecting
  // only looks for a running one.
  EXPECT_FALSE(fs::exists(program_.Socket())) << "the designer never starts the program";
  EndDesignerSteps(session_);
  EXPECT_EQ(RunningFlag(), "false");
}

TEST_F(DesignerStartupTest, SilentEndsGiveTheirReason) {
  // The tag is never closed, so the register is there but cannot be parsed. Such ends show no
  // prompt and are known only by the outcome's reason.
  StartProgramWithPlan("<qlrr:Quellarion", true);
  const StartupOutcome broken = StartUp();
  EXPECT_FALSE(broken.run);
  EXPECT_NE(broken.reason.find("does not parse"), std::string::npos);
  EXPECT_TRUE(prompt_.Shown().empty());

  // The register is mended first so that start-up gets past the parse and reaches the missing
  // lookup file.
  ASSERT_TRUE(program_.SetRegister(SampleRegisterText()));
  fs::remove(folder_.path() / "RiskRegister" / "ReportLookup.xml");
  EXPECT_EQ(StartUp().reason, "The report lookup file cannot be loaded.");
  // The lookup file is still missing at this third start, yet the reason given is the folder that
  // does not exist.
  SetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\Network", "Exe_Path", kRegSz,
              (folder_.path() / "gone").string());
  EXPECT_NE(StartUp().reason.find("does not exist"), std::string::npos);
  EXPECT_TRUE(prompt_.Shown().empty());
}

TEST_F(DesignerStartupTest, NoWorkingKeyEndsBeforeAnythingIsWritten) {
  // The registry key comes from this file. Without it neither start-up nor the end steps have a
  // place for the flag, so the last check expects "(none)" and not "false".
  fs::remove(folder_.path() / "quellarion.ini");
  EXPECT_FALSE(StartUp().run);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "No working key in 'Quellarion.ini' file.");
  EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::Warning);
  EndDesignerSteps(session_);
  EXPECT_EQ(RunningFlag(), "(none)");
}

}  // namespace
}  // namespace quel
