// The companions' connection to the running program: it is found through the
// registration files, never started, and its calls are time-limited.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "companions/common/program_connection.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/automation_client.h"
#include "platform/outside_program.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// A registration of "Quellarion8.Application" served by the headless server
// at a socket in the test's folder.
class ProgramConnectionTest : public ::testing::Test {
 protected:
  // Registers the server without starting it. The entry names a real executable with its
  // arguments, so a connection that launched programs would have all it needs, and the first test
  // can show that it doesn't.
  void SetUp() override {
    std::error_code error;
    server_ = std::filesystem::canonical("/proc/self/exe", error).parent_path() / "AutomationHeadlessServer";
    socket_ = data_.path() / "program.socket";
    ClassEntry entry;
    entry.classId = "{F7A0C1B2-3D4E-4F50-8A6B-7C8D9E0F1A2B}";
    entry.description = "Application Class";
    entry.executable = server_;
    entry.endpoint = socket_;
    entry.arguments = {"--socket", socket_.string()};
    ASSERT_TRUE(WriteRegistrationFile(
        UserRegistrationFolder() / "Quellarion8.registration",
        FormatLocalServerRegistration(entry, "Quellarion8.Application.1", "Quellarion8.Application")));
  }
  // The check on the process id matters: kill() with 0 would signal the test's own process group.
  void TearDown() override {
    if (running_.ProcessId() > 0) {
      ::kill(running_.ProcessId(), SIGKILL);
      running_.Wait(std::chrono::seconds(5));
    }
  }
  // The socket file's appearance is taken as the sign that the server is up. The wait is at most
  // 500 × 10 ms, about five seconds, after which the result is false.
  bool StartServer() {
    std::string problem;
    if (!running_.Start(server_, {"--socket", socket_.string()}, problem)) return false;
    for (int tries = 0; tries < 500; ++tries) {
      if (std::filesystem::exists(socket_)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Must stay ahead of dataHome_, whose initializer reads its path. Members are destroyed in
  // reverse order, so the folder goes last.
  TempDir data_;
  ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", data_.path().c_str()};
  ScopedConfigHome config_;
  std::filesystem::path server_;
  std::filesystem::path socket_;
  OutsideProgram running_;
};

TEST_F(ProgramConnectionTest, NoRunningProgramIsReportedAndNothingIsStarted) {
  Ref<Dispatch> application;
  EXPECT_EQ(GetRunningApplication(application), RPC_E_DISCONNECTED);
  EXPECT_FALSE(ConnectToRunningProgram());
  // Gives a server started by mistake time to create its socket before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(socket_)) << "the registered server was not started";

  std::filesystem::remove(UserRegistrationFolder() / "Quellarion8.registration");
  // Registered but not running and not registered at all are told apart by their codes.
  EXPECT_EQ(GetRunningApplication(application), REGDB_E_CLASSNOTREG);
}

TEST_F(ProgramConnectionTest, TheRunningProgramAnswersWithinTheLimit) {
  ASSERT_TRUE(StartServer());
  Ref<Dispatch> application;
  ASSERT_EQ(GetRunningApplication(application, std::chrono::milliseconds(5000)), S_OK);
  EXPECT_EQ(CallMember(*application, "VersionMajor", InvokeKind::PropertyGet).value, Variant::I4(8));
}

}  // namespace
}  // namespace quel
