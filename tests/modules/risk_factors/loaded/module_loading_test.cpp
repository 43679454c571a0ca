// The risk factors module loaded the way the program loads it: its
// registration file read from the program folder's Modules/, its class
// made by class id and by ProgID, and its methods called by name on the
// headless program's live Application.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/profile/profile.h"
#include "tests/support/program_folder.h"

namespace quel {
namespace {

// Both names must agree with the module's registration file: the first test resolves the ProgID
// and expects exactly this class id.
constexpr const char* kClassId = "{8E3B5F21-6C47-4D9A-B1E2-5A7C3D9F0B64}";
constexpr const char* kProgId = "RiskFactorsModule.clsRiskFactorsModule";

// Builds a small program around the module: a headless host, a class registry filled as at program
// start, and a running Application that the module can find through that registry.
class RiskFactorsModuleLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_rf_loading_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    // The program folder is the built one, since the module's registration is read from there. The
    // profile lies in the temporary folder, so a run leaves no settings in the program folder.
    context_.m_strProgramFolder = BuildProgramFolder();
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile.ini"));
    host_.EventHub().SetStartupComplete(true);
    // The registry is set for the whole process, so code inside the loaded module finds this one
    // too.
    SetProcessClassRegistry(&registry_);
    const CoClassInfo& info = ApplicationClassInfo();
    // The lines are separated by tabs: a class line gives the id and description, a progid line
    // gives a name and the class it stands for. Both Application names lead to the same class.
    registry_.LoadText("class\t" + info.clsid + "\t" + info.description + "\nprogid\t" + info.progId + "\t" +
                           info.clsid + "\nprogid\tQuellarion8.Application\t" + info.clsid + "\t" + info.progId + "\n",
                       "program");
    registry_.LoadFolder(BuildProgramFolder() / "Modules");
    // A request for the running Application gets one over this fixture's host. That is why the
    // listener test can see the module's listener in host_.
    registry_.RegisterRunningFactory(info.clsid, [this] { return Ref<Dispatch>(CCOMApplication::Create(host_)); });
  }
  void TearDown() override {
    // The registry is a member and goes away after this method, so the process must let go of its
    // pointer first.
    SetProcessClassRegistry(nullptr);
    std::error_code error;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(folder_, error);
  }

  std::filesystem::path folder_;
  ApplicationContext context_;
  HeadlessHost host_{context_};
  ClassRegistry registry_;
};

TEST_F(RiskFactorsModuleLoadingTest, TheProgramMakesTheModuleByItsClassIdAndProgId) {
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(registry_.Problems().empty()) << registry_.Problems().front();
  EXPECT_EQ(registry_.ResolveClassId(kProgId).value_or(""), kClassId);
  Ref<Dispatch> module;
  ASSERT_EQ(registry_.CreateInProcess(kClassId, module), S_OK);
  ASSERT_TRUE(module);
  Ref<Dispatch> byName;
  ASSERT_EQ(registry_.CreateInProcess(kProgId, byName), S_OK);
  // Callers reach these methods by name at run time, so a renamed method would still compile and
  // show up only here.
  for (const char* method : {"LaunchEdit", "LaunchAssign", "LaunchShow", "LaunchSave", "LaunchLoad", "LaunchOptions",
                             "LaunchStartQuellarion", "LaunchStopQuellarion"}) {
    DispId id = 0;
    EXPECT_EQ(module->GetIDsOfNames(method, id), S_OK) << method;
  }
}

TEST_F(RiskFactorsModuleLoadingTest, ItsListenerJoinsTheLiveApplicationsEvents) {
  Ref<Dispatch> module;
  ASSERT_EQ(registry_.CreateInProcess(kClassId, module), S_OK);
  // The test compares with the count before the start, as the host may have listeners of its own.
  const std::size_t before = host_.EventHub().ListenerCount();
  EXPECT_EQ(CallMember(*module, "LaunchStartQuellarion", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(CallMember(*module, "LaunchStartQuellarion", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(host_.EventHub().ListenerCount(), before + 1) << "a second start adds no listener";
  EXPECT_EQ(CallMember(*module, "LaunchStopQuellarion", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(host_.EventHub().ListenerCount(), before);
}

TEST_F(RiskFactorsModuleLoadingTest, ACommandWithoutAPlanFailsWithTheProgramsError) {
  Ref<Dispatch> module;
  ASSERT_EQ(registry_.CreateInProcess(kClassId, module), S_OK);
  const InvokeResult result = CallMember(*module, "LaunchSave", InvokeKind::Method);
  EXPECT_TRUE(Failed(result.hr)) << "no active plan";
  // The failure must carry error details as well as a code, with the module's ProgID as the
  // source.
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->source, "RiskFactorsModule.clsRiskFactorsModule");
}

TEST_F(RiskFactorsModuleLoadingTest, AMissingLibraryIsReported) {
  ClassRegistry other;
  const std::filesystem::path registration = folder_ / "RiskFactorsModule.registration";
  // The inproc line names the library and the function that creates the class. No library is put
  // in this folder, so the registration loads but creation has nothing to open. The unnamed stream
  // closes at the end of the statement, so the file is complete before the folder is read.
  std::ofstream(registration) << "class\t" << kClassId << "\tRisk Factors Module\ninproc\t" << kClassId
                              << "\tlibRiskFactorsModule.so\tRiskFactorsModuleCreate\n";
  other.LoadFolder(folder_);
  Ref<Dispatch> module;
  EXPECT_TRUE(Failed(other.CreateInProcess(kClassId, module)));
  EXPECT_FALSE(module);
}

}  // namespace
}  // namespace quel
