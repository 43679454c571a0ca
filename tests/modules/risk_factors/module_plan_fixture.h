/*
 * Gives each test its own temporary program folder with a copy of the sample plan, opens that copy
 * through the automation objects, and hands the module a scripted user. Tests put text and factors
 * straight into the plan through small helpers, run the module or its parts, and read the same
 * plan again. The host, the open plan and the module share one application context, so a change
 * made through one is seen by the others. Setup has to go from context to application to plan to
 * module, and teardown lets go in the opposite direction.
 */
#pragma once
// The module over the headless program's real object model: a copy of the
// sample plan opened through Application.Plans, a profile in a temporary
// folder for the module's settings and the scripted user.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "modules/risk_factors/host_plan.h"
#include "modules/risk_factors/risk_factors_module.h"
#include "modules/risk_factors/risk_factors_xml.h"
#include "platform/profile/profile.h"
#include "tests/modules/risk_factors/scripted_ui.h"
#include "tests/support/program_folder.h"

namespace quel::riskfactors {

class ModulePlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id, suite name and test name together keep tests apart that run at the same time,
    // including equal test names in different suites.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_risk_factors_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_suite()->name() + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "Samples");
    // Tests change the plan, so they work on a copy. The Samples folder made above stays empty,
    // and a test that wants the default risk factors file has to put it there.
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", folder_ / "Building Plan.plan");
    context_.m_strProgramFolder = folder_;
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile.ini"));
    // Until startup is complete the host reports product 0, and commands that need a program
    // version would be refused.
    host_.EventHub().SetStartupComplete(true);
    app_ = CCOMApplication::Create(host_);
    plans_ = Ref<Dispatch>(CallMember(*app_, "Plans", InvokeKind::PropertyGet).value.ObjectValue());
    plan_ = Ref<Dispatch>(CallMember(*plans_, "OpenPlan", InvokeKind::Method,
                                     {Variant::Text((folder_ / "Building Plan.plan").string())})
                              .value.ObjectValue());
    // If the plan did not open, setup ends here without a module, and the framework does not run
    // the test's body.
    ASSERT_TRUE(plan_);
    module_ = MakeRef<clsRiskFactorsModule>(Ref<Dispatch>(app_));
    module_->SetUi(ui_);
  }
  void TearDown() override {
    // The module holds a reference to the application, so it goes first, then the plans, then the
    // application. The folder is removed only after the plan in it has been released.
    module_ = Ref<clsRiskFactorsModule>();
    plan_ = plans_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  // Each call makes a new wrapper around the same plan reference, so helpers can use it freely and
  // see each other's changes.
  HostPlan Plan() { return HostPlan(plan_); }
  // The task of that position (from 1) with its ID and description.
  HostTask Task(int position) { return Plan().Tasks().at(static_cast<std::size_t>(position - 1)); }
  std::string TaskText(int position) { return Plan().GetTaskField(*Task(position).task, "RiskFactors"); }
  void SetTaskText(int position, const std::string& text) {
    // The field may not exist yet in a fresh copy of the plan, so it is created before the text is
    // written.
    Plan().EnsureTextField("RiskFactors");
    Plan().SetTaskField(*Task(position).task, "RiskFactors", text);
  }
  // The plan's data holding that many factors named F1, F2, ...
  void StoreFactors(int count) {
    std::vector<clsRiskFactor> factors(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) factors[static_cast<std::size_t>(i)].strDescription = "F" + std::to_string(i + 1);
    // Writes only to the plan's own data. A list already held in memory does not change until the
    // factors are loaded from the plan again.
    Plan().SaveCustomData("RiskFactors", WriteRiskFactorList(factors, false));
  }

  std::filesystem::path folder_;
  ApplicationContext context_;
  // Declared after the context, because the host is built on it and has to be destroyed before it.
  HeadlessHost host_{context_};
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plans_;
  Ref<Dispatch> plan_;
  std::shared_ptr<ScriptedUi> ui_ = std::make_shared<ScriptedUi>();
  Ref<clsRiskFactorsModule> module_;
};

}  // namespace quel::riskfactors
