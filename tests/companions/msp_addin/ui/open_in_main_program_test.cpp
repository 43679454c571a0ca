// "Open in Varendel Risk Analysis" against the real main program: the add-in
// starts it for automation, waits for it, leaves the file in its profile and
// posts command 35840, and the program imports the project.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "companions/common/program_connection.h"
#include "companions/common/registry_access.h"
#include "companions/msp_addin/addin_host.h"
#include "companions/msp_addin/addin_settings.h"
#include "companions/msp_addin/main_window_command.h"
#include "companions/msp_addin/open_in_main_program.h"
#include "platform/automation/dispatch.h"
#include "platform/ipc/hand_over_channel.h"
#include "platform/profile/profile.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

extern char** environ;

namespace quel {
namespace {

constexpr const char* kKey = "SOFTWARE\\Quellarion Software\\quellarion8x";

// A saved project as the host gives it to the add-in.
struct SavedProjectHost final : IAddinHost {
  std::string fullName;
  bool HasActiveProject() override { return true; }
  long TaskCount() override { return 1; }
  std::string FolderPath() override { return std::filesystem::path(fullName).parent_path().string(); }
  std::string FullName() override { return fullName; }
  bool ReadOnly() override { return false; }
  bool Modified() override { return false; }
  void SaveAs() override {}
  bool Save() override { return true; }
  void RestoreHostWindow() override {}
};

bool PollUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return ready();
}

class OpenInMainProgramTest : public ::testing::Test {
 protected:
  OpenInMainProgramTest()
      : runtimeVariable_("XDG_RUNTIME_DIR", runtime_.path().c_str()),
        dataVariable_("XDG_DATA_HOME", data_.path().c_str()),
        homeVariable_("HOME", home_.path().c_str()) {
    ::chmod(runtime_.path().c_str(), 0700);
    std::filesystem::create_directories(home_.path() / "Documents");
    host_.fullName = (home_.path() / "Site.xml").string();
    std::ofstream(host_.fullName, std::ios::binary)
        << R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project"><Name>Site.xml</Name><Title>Site</Title><Tasks><Task><UID>0</UID><ID>0</ID><Name>Site</Name></Task><Task><UID>1</UID><ID>1</ID><Name>Dig</Name><Duration>PT16H0M0S</Duration><DurationFormat>7</DurationFormat></Task></Tasks></Project>)";
    settings_.profileKey = kKey;
  }
  ~OpenInMainProgramTest() override {
    // The program the add-in started, by the id it wrote.
    const long pid = LiveMainProgram(kKey);
    if (pid > 0) {
      ::kill(static_cast<pid_t>(pid), SIGTERM);
      if (!PollUntil([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; }, std::chrono::seconds(10)))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
  }
  std::string Profile(const char* section, const char* key) {
    return GetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\" + section, key, "");
  }

  ScopedConfigHome config_;
  TempDir runtime_;
  TempDir data_;
  TempDir home_;
  ScopedEnvironmentVariable runtimeVariable_;
  ScopedEnvironmentVariable dataVariable_;
  ScopedEnvironmentVariable homeVariable_;
  SavedProjectHost host_;
  AddinSettings settings_;
  ScriptedPrompt prompt_;
};

TEST_F(OpenInMainProgramTest, StartsTheProgramHandsTheFileOverAndTheProgramImportsIt) {
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\Network", "Exe_Path", kRegSz,
                          std::filesystem::path(QUEL_PROGRAM_PATH).parent_path().string()));
  OpenInMainProgramPorts ports{host_, prompt_, PollUntil};
  Ref<Dispatch> program;
  OpenInMainProgram(ports, settings_, program);
  ASSERT_TRUE(prompt_.Shown().empty()) << prompt_.Shown().front().text;
  ASSERT_TRUE(program);
  EXPECT_EQ(Profile("MspRiskAddin", "ProjPath"), host_.fullName);
  EXPECT_GT(LiveMainProgram(kKey), 0);
}

// A program already running for automation (hidden, so its questions take
// their default answers) imports the file the profile names when 35840 arrives.
TEST_F(OpenInMainProgramTest, TheRunningProgramImportsTheHandedOverFile) {
  std::string program = QUEL_PROGRAM_PATH;
  std::string argument = "MSP_toolbar";
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  ASSERT_TRUE(PollUntil([pid] { return LiveMainProgram(kKey) == pid; }, std::chrono::seconds(30)));
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\MspRiskAddin", "ProjPath", kRegSz,
                          host_.fullName));
  // The program listens once it has written its marker; give its loop a moment.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  PostMainWindowCommand(kOpenMspFileCommand, kKey);
  // The import run records the file it imported in the program's profile.
  ASSERT_TRUE(PollUntil(
      [&] { return Profile("Import", "ImportFileName") == host_.fullName && Profile("Import", "ImportSuccessful") == "true"; },
      std::chrono::seconds(30)));
  // Once the import is over the program serves its clients again: no window
  // of the import is left waiting for a user nobody sees.
  Ref<Dispatch> application;
  ASSERT_EQ(GetRunningApplication(application, std::chrono::seconds(10)), S_OK);
  InvokeResult plans;
  ASSERT_TRUE(PollUntil(
      [&] {
        plans = CallMember(*application, "Plans", InvokeKind::PropertyGet);
        return !Failed(plans.hr);
      },
      std::chrono::seconds(20)))
      << (plans.error ? plans.error->description : std::string("no answer"));
  const InvokeResult count = CallMember(*plans.value.ObjectRef(), "Count", InvokeKind::PropertyGet);
  ASSERT_FALSE(Failed(count.hr));
  EXPECT_EQ(count.value.IntValue(), 1);
}

TEST_F(OpenInMainProgramTest, AMissingProgramFolderShowsTheFailureAndWritesNothing) {
  OpenInMainProgramPorts ports{host_, prompt_, PollUntil};
  Ref<Dispatch> program;
  OpenInMainProgram(ports, settings_, program);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::None);
  EXPECT_EQ(Profile("MspRiskAddin", "ProjPath"), "");
}

TEST_F(OpenInMainProgramTest, AnEmptyWorkingKeyRefusesTheHandOver) {
  settings_.profileKey.clear();
  OpenInMainProgramPorts ports{host_, prompt_, PollUntil};
  Ref<Dispatch> program;
  OpenInMainProgram(ports, settings_, program);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "No working key in 'Quellarion.ini' file.");
}

TEST_F(OpenInMainProgramTest, OtherFilesMustBeSavedAsProjectFiles) {
  host_.fullName = (home_.path() / "Site.mpx").string();
  OpenInMainProgramPorts ports{host_, prompt_, PollUntil};
  Ref<Dispatch> program;
  OpenInMainProgram(ports, settings_, program);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "To import into Quellarion please save the file to mpp format.");
}

// The command reaches the program that "main" names, and only while it runs.
TEST_F(OpenInMainProgramTest, PostedCommandsGoToTheLiveProgramOnly) {
  HandOverChannel listening(HandOverFolder(), "QUELLARION8.7.0012");
  ASSERT_EQ(listening.Claim(), HandOverChannel::Role::First);
  PostMainWindowCommand(kOpenMspFileCommand, kKey);  // "main" absent
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\hwnd", "main", kRegSz, std::string("0")));
  PostMainWindowCommand(kOpenMspFileCommand, kKey);
  EXPECT_FALSE(listening.AcceptRequest());
  // A process that has ended: nothing is sent and nothing is said.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  int status = 0;
  ::waitpid(ended, &status, 0);
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\hwnd", "main", kRegSz, std::to_string(ended)));
  PostMainWindowCommand(kOpenMspFileCommand, kKey);
  EXPECT_FALSE(listening.AcceptRequest());
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\hwnd", "main", kRegSz, std::to_string(::getpid())));
  PostMainWindowCommand(kOpenMspFileCommand, kKey);
  const std::optional<HandOverRequest> request = listening.AcceptRequest();
  // This process is no program to end at tear-down.
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\hwnd", "main", kRegSz, std::string("0")));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->command, 35840);
}

}  // namespace
}  // namespace quel
