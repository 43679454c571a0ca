#pragma once
// The headless program's real object model with a copy of the sample plan
// opened through Application.Plans, the working key in the program
// folder's "quellarion.ini" and a profile in a temporary folder: what the
// register workbook modules run against.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "platform/profile/profile.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

class SamplePlanProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = programFolder_.path();
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", folder_ / "Building Plan.plan");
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
  // The register window's setting under the working key's profile.
  static void WriteRegisterSetting(const std::string& name, const std::string& value) {
    Profile("Quellarion Software", "quellarion8x").WriteProfileString("RiskRegister", name, value);
  }
  // Runs `Launch` of a module's class by name, as the register window does.
  static void LaunchModule(Dispatch& module) {
    CallArguments none;
    DispId launch = 0;
    ASSERT_TRUE(Succeeded(module.GetIDsOfNames("launch", launch)));
    ASSERT_TRUE(Succeeded(module.Invoke(launch, InvokeKind::Method, none).hr));
  }

  ScopedConfigHome home_;
  TempDir programFolder_;
  std::filesystem::path folder_;
  ApplicationContext context_;
  HeadlessHost host_{context_};
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plans_;
  Ref<Dispatch> plan_;
};

}  // namespace quel
