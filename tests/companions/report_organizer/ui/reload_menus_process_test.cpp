// The organizer's menu file and its 33219 against the real program, started
// offscreen with a plan: posted over the program's socket, the command makes
// the program read its menu files again, and the report entry it then has
// starts the designer on the chosen definition.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "companions/common/main_program_command.h"
#include "companions/common/program_connection.h"
#include "companions/report_organizer/organizer_tool_box.h"
#include "companions/report_organizer/reports_menu.h"
#include "core/program_version.h"
#include "platform/automation/ipc/automation_client.h"
#include "platform/commands/command_ids.h"
#include "platform/ipc/hand_over_channel.h"
#include "tests/companions/report_organizer/organizer_fixture.h"
#include "tests/platform/test_files.h"
#include "tests/support/poll_until.h"
#include "tests/support/program_folder.h"

extern char** environ;

namespace quel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The first id the program gives the menu files' commands.
constexpr int kFirstMenuFileCommand = 55000;

class ReloadMenusProcessTest : public OrganizerFixture {
 protected:
  void SetUp() override {
    OrganizerFixture::SetUp();
    fs::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", folder_.path() / "Building Plan.plan");
    // The organizer as installed beside the program finds the program's key
    // and data folder; its definitions and designer are the test's.
    root_ = ReadSettingsRoot(BuildProgramFolder() / "RiskRegister", prompt_);
    ASSERT_FALSE(root_.programKey.empty());
    places_ = {Program(), root_.applicationDataFolder};
    Definition("A.xrb");
    Definition("B.xrb");
  }
  void TearDown() override {
    application_ = Ref<Dispatch>();
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  void StartProgram() {
    std::string program = QUEL_PROGRAM_PATH;
    std::string plan = (folder_.path() / "Building Plan.plan").string();
    std::vector<char*> argv{program.data(), plan.data(), nullptr};
    ASSERT_EQ(::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    ASSERT_TRUE(PollUntil([this] { return LiveMainProgramProcess(root_.programKey) == pid_; }, 60s));
    ASSERT_TRUE(PollUntil([this] { return GetRunningApplication(application_, 5s) == S_OK; }, 60s));
  }
  void Choose(std::vector<ReportListItem> items) {
    CXmlDocumentWrapper menu = LoadMenuDocument(places_, {}, prompt_);
    ASSERT_TRUE(WriteReportsMenu(items, Definitions().string(), menu, places_, prompt_));
  }
  // What the organizer does on closing; then a request the program answers,
  // so the posted command has run when it returns.
  void CloseOrganizer() {
    PostToMainWindow(kReloadMenusCommand, root_.programKey);
    const HandOverChannel program(HandOverFolder(), std::string("QUELLARION") + kProgramVersionText);
    ASSERT_TRUE(program.SendAndAwaitAnswer(HandOverRequest{commands::kRaiseMainWindow, {}}, 200ms, 10s));
  }
  // The designer's starts so far, once `count` have written their line.
  std::string DesignerStarts(std::size_t count) {
    const fs::path record = Program() / "RiskRegister" / "started.txt";
    PollUntil([&] {
      const std::string text = FileText(record);
      return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= count;
    }, 10s);
    return FileText(record);
  }
  std::string Arguments(const char* name) const {
    return (Definitions() / name).string() + ";" + Definitions().string() + ";/r;/s\n";
  }

  TempDir home_;
  ScopedEnvironmentVariable homeVariable_{"HOME", home_.path().c_str()};
  ScopedEnvironmentVariable platformVariable_{"QT_QPA_PLATFORM", "offscreen"};
  OrganizerSettingsRoot root_;
  MenuPlaces places_;
  pid_t pid_ = 0;
  Ref<Dispatch> application_;
};

TEST_F(ReloadMenusProcessTest, ClosingTheOrganizerMakesTheProgramReadItsReportsMenuAgain) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Choose({{"A.xrb", true, false}, {"B.xrb", false, false}}));
  ASSERT_NO_FATAL_FAILURE(CloseOrganizer());
  EXPECT_EQ(RunMainWindowCommand(*application_, kFirstMenuFileCommand), S_OK) << "A's entry";
  EXPECT_EQ(DesignerStarts(1), Arguments("A.xrb"));

  // Another choice: the entry now builds B.
  ASSERT_NO_FATAL_FAILURE(Choose({{"A.xrb", false, false}, {"B.xrb", true, false}}));
  ASSERT_NO_FATAL_FAILURE(CloseOrganizer());
  EXPECT_EQ(RunMainWindowCommand(*application_, kFirstMenuFileCommand), S_OK) << "B's entry";
  EXPECT_EQ(DesignerStarts(2), Arguments("A.xrb") + Arguments("B.xrb"));
  EXPECT_TRUE(prompt_.Shown().empty());
}

}  // namespace
}  // namespace quel
