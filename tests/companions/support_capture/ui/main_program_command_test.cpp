// The title-refresh command as the support logger sends it: over the
// program's hand-over socket, waited for until the real program has run it,
// and given up on a program that does not answer.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "companions/common/main_program_command.h"
#include "companions/common/registry_access.h"
#include "platform/ipc/hand_over_channel.h"
#include "tests/support/poll_until.h"
#include "tests/support/temp_config_dir.h"

// Sends the command to three kinds of receiver: the real program started as a child, a channel
// claimed by the test itself that leaves the request unanswered, and a process id that is absent
// or already gone. The sender looks up the program's process id under the title key, then passes
// the request through the hand-over folder. The fixture points the config and XDG folders at
// temporary ones, and the child inherits them through environ, so both ends meet in the same
// place.
extern char** environ;

namespace quel {
namespace {

using namespace std::chrono_literals;
constexpr const char* kTitleProfileKey = "SOFTWARE\\Quellarion Software\\quellarion8x";

class MainProgramCommandTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the folders exist before the variables name them,
  // and the variables go before the folders do. Mode 0700 is what the XDG rules ask of a runtime
  // folder.
  MainProgramCommandTest()
      : runtimeVariable_("XDG_RUNTIME_DIR", runtime_.path().c_str()),
        dataVariable_("XDG_DATA_HOME", data_.path().c_str()),
        homeVariable_("HOME", home_.path().c_str()) {
    ::chmod(runtime_.path().c_str(), 0700);
  }
  void NameMainProgram(long pid) {
    SetRegValue(RegistryRoot::CurrentUser, std::string(kTitleProfileKey) + "\\hwnd", "main", kRegSz, std::to_string(pid));
  }
  ScopedConfigHome config_;
  TempDir runtime_;
  TempDir data_;
  TempDir home_;
  ScopedEnvironmentVariable runtimeVariable_;
  ScopedEnvironmentVariable dataVariable_;
  ScopedEnvironmentVariable homeVariable_;
};

TEST_F(MainProgramCommandTest, TheRunningProgramRunsTheTitleRefreshAndAnswers) {
  std::string program = QUEL_PROGRAM_PATH;
  std::string argument = "MSP_toolbar";
  // posix_spawn wants writable, null-terminated pointers, so both strings must outlive the call.
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  ASSERT_TRUE(PollUntil([pid] { return LiveMainProgramProcess(kTitleProfileKey) == pid; }, 30s));
  // Polled, because the program may have its process id on record before it takes commands.
  EXPECT_TRUE(PollUntil([] { return SendMainProgramCommand(33583, kTitleProfileKey); }, 20s));
  // A command the program does not have is answered as not run.
  EXPECT_FALSE(SendMainProgramCommand(1, kTitleProfileKey));
  ::kill(pid, SIGTERM);
  int status = 0;
  // Waits up to 100 × 100 ms = 10 s. Once reaped, the child no longer answers signal 0, so the
  // kill below is left for one that outlasted SIGTERM.
  for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
  if (::kill(pid, 0) == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
}

TEST_F(MainProgramCommandTest, AProgramThatDoesNotAnswerEndsTheWaitAtTheLimit) {
  HandOverChannel hung(HandOverFolder(), "QUELLARION8.7.0012");
  ASSERT_EQ(hung.Claim(), HandOverChannel::Role::First);
  // The test's own id names a live process, so the send gets as far as waiting.
  NameMainProgram(::getpid());
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(SendMainProgramCommand(33583, kTitleProfileKey, 300ms));
  // Proves a real wait; the bound sits 50 ms under the limit as tolerance.
  EXPECT_GE(std::chrono::steady_clock::now() - before, 250ms);
  // The request did arrive, marked as awaiting its answer.
  const std::optional<HandOverRequest> request = hung.AcceptRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->command, 33583);
  EXPECT_TRUE(HandOverChannel::AwaitsAnswer(*request));
  NameMainProgram(0);
}

TEST_F(MainProgramCommandTest, NoProgramOrAGoneOneSendsNothing) {
  EXPECT_FALSE(SendMainProgramCommand(33583, kTitleProfileKey));
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  int status = 0;
  ::waitpid(ended, &status, 0);
  // The child has been reaped by now; a zombie would still count as existing.
  NameMainProgram(ended);
  EXPECT_FALSE(SendMainProgramCommand(33583, kTitleProfileKey));
  EXPECT_FALSE(SendMainProgramCommand(33583, ""));
}

}  // namespace
}  // namespace quel
