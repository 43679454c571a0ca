// Creating objects by ProgID from inside a process: a module listed in a
// registration file gets the live Application and hears its events by
// direct calls; a class served elsewhere is started on demand.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/automation_client.h"
#include "platform/automation/ipc/create_object.h"

namespace quel {
namespace {

constexpr const char* kTestModuleClassId = "{3F9C1B27-5E4D-4A6B-8C1F-2D7E9A0B5C63}";

// canonical follows the /proc/self/exe link to the real binary, so the result doesn't depend on
// the working directory. On an error the path is empty and so is its parent.
std::filesystem::path TestProgramFolder() {
  std::error_code error;
  return std::filesystem::canonical("/proc/self/exe", error).parent_path();
}

// CreateObject is given no registry by the tests, so each test installs its own process-wide,
// filled from its own folder. No class registered by one test is visible to the next.
class ObjectCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps tests within one run apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_creation_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    context_.m_strProgramFolder = folder_;
    SetProcessClassRegistry(&registry_);
  }
  void TearDown() override {
    // Must come before the fixture is destroyed: registry_ is a member, and the process-wide
    // pointer would otherwise outlive it.
    SetProcessClassRegistry(nullptr);
    std::error_code error;
    // The error_code overload doesn't throw, so a folder that can't be fully removed doesn't fail
    // the test.
    std::filesystem::remove_all(folder_, error);
  }
  void WriteRegistration(const std::string& text) {
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and closed before LoadFolder reads it. Opening truncates: a second call in one test replaces
    // the first text.
    std::ofstream(folder_ / "test.registration") << text;
    registry_.LoadFolder(folder_);
  }
  // The application's ProgIDs, as the program registers them.
  std::string ApplicationLines() const {
    const CoClassInfo& info = ApplicationClassInfo();
    return "class\t" + info.clsid + "\t" + info.description + "\nprogid\t" + info.progId + "\t" + info.clsid +
           "\nprogid\tQuellarion8.Application\t" + info.clsid + "\t" + info.progId + "\n";
  }

  std::filesystem::path folder_;
  ApplicationContext context_;
  // Bound to context_ and so declared after it: members are built in this order and destroyed in
  // reverse.
  HeadlessHost host_{context_};
  ClassRegistry registry_;
};

TEST_F(ObjectCreationTest, AModuleGetsTheLiveApplicationAndItsEventsDirectly) {
  // With the test binary in /build/bin this looks for /build/lib/libquel_test_module.so.
  const std::filesystem::path module = TestProgramFolder().parent_path() / "lib" / "libquel_test_module.so";
  ASSERT_TRUE(std::filesystem::exists(module)) << module;
  WriteRegistration(ApplicationLines() + "class\t" + kTestModuleClassId + "\tTest Module\nprogid\tQuelTest.Module\t" +
                    kTestModuleClassId + "\ninproc\t" + kTestModuleClassId + "\t" + module.string() +
                    "\tQuelTestModuleCreate\n");
  // Registered before the module is created, so a request for the Application class can be met
  // inside this process on host_. The lambda holds this, which is fine only because registry_ goes
  // away with the fixture.
  registry_.RegisterRunningFactory(ApplicationClassInfo().clsid,
                                   [this] { return Ref<Dispatch>(CCOMApplication::Create(host_)); });

  Ref<Dispatch> driver;
  ASSERT_EQ(registry_.CreateInProcess("QuelTest.Module", driver), S_OK);
  ASSERT_EQ(CallMember(*driver, "Start", InvokeKind::Method).hr, S_OK);
  const Variant application = CallMember(*driver, "Application", InvokeKind::PropertyGet).value;
  // A proxy would be a RemoteObject, for which this cast gives null.
  EXPECT_NE(dynamic_cast<CCOMApplication*>(application.ObjectValue()), nullptr) << "the live object, not a proxy";

  // Reading 0 first makes the 1 below mean exactly one delivery. Nothing waits or pumps messages
  // between firing and reading, so a queued event would still read 0.
  EXPECT_EQ(CallMember(*driver, "Opened", InvokeKind::PropertyGet).value, Variant::I4(0));
  host_.EventHub().FirePlanAfterOpen(nullptr);
  EXPECT_EQ(CallMember(*driver, "Opened", InvokeKind::PropertyGet).value, Variant::I4(1))
      << "the event reached the module's sink by a direct call";
}

TEST_F(ObjectCreationTest, AClassWithALocalServerIsStartedOnDemand) {
  const std::filesystem::path socket = folder_ / "server.socket";
  // The socket path goes in twice, as the entry's own field and as the server's argument. The two
  // must agree, or the client waits at a socket the server never opens.
  const ClassEntry entry{ApplicationClassInfo().clsid, "", {}, "", TestProgramFolder() / "AutomationHeadlessServer",
                         socket, {"--socket", socket.string(), "--exit-when-idle"}};
  WriteRegistration(FormatLocalServerRegistration(entry, ApplicationClassInfo().progId, "Quellarion8.Application"));

  Ref<Dispatch> application;
  std::string problem;
  ASSERT_EQ(CreateObject("Quellarion8.Application", application, &problem), S_OK) << problem;
  // Fatal, because the connection comparison below casts the same object by reference, which would
  // throw on another type.
  ASSERT_NE(dynamic_cast<RemoteObject*>(application.Get()), nullptr);
  EXPECT_EQ(CallMember(*application, "VersionMajor", InvokeKind::PropertyGet).value, Variant::I4(8));
  Ref<Dispatch> second;
  ASSERT_EQ(CreateObject("Quellarion8.Application", second), S_OK);
  // Compares addresses, not contents: both objects must share one and the same connection.
  EXPECT_EQ(&dynamic_cast<RemoteObject&>(*second).Connection(), &dynamic_cast<RemoteObject&>(*application).Connection())
      << "one connection per server";
}

TEST_F(ObjectCreationTest, AServerThatDoesNotStartIsReportedWithItsPath) {
  // /bin/false exits at once with a failure status, so nothing ever listens on the socket.
  const ClassEntry entry{ApplicationClassInfo().clsid, "", {}, "", "/bin/false", folder_ / "none.socket", {}};
  WriteRegistration(FormatLocalServerRegistration(entry, ApplicationClassInfo().progId, "Quellarion8.Application"));
  Ref<Dispatch> application;
  std::string problem;
  EXPECT_EQ(CreateObject("Quellarion8.Application", application, &problem), CO_E_SERVER_EXEC_FAILURE);
  EXPECT_NE(problem.find("/bin/false"), std::string::npos) << problem;
  // An unknown ProgID has its own result code, distinct from a registered class whose server fails
  // to start.
  EXPECT_EQ(CreateObject("Quellarion8.Nothing", application), REGDB_E_CLASSNOTREG);
}

TEST_F(ObjectCreationTest, AModuleThatDoesNotLoadIsReported) {
  // The std::string at the front is needed: the class id is a plain char pointer, and two of those
  // can't be joined with +. Nothing creates missing.so in the fresh folder, so the load has to
  // fail.
  WriteRegistration(std::string("class\t") + kTestModuleClassId + "\tTest Module\nprogid\tQuelTest.Module\t" +
                    kTestModuleClassId + "\ninproc\t" + kTestModuleClassId + "\t" + (folder_ / "missing.so").string() +
                    "\tQuelTestModuleCreate\n");
  Ref<Dispatch> driver;
  std::string problem;
  EXPECT_EQ(CreateObject("QuelTest.Module", driver, &problem), CO_E_SERVER_EXEC_FAILURE);
  EXPECT_NE(problem.find("missing.so"), std::string::npos) << problem;
}

}  // namespace
}  // namespace quel
