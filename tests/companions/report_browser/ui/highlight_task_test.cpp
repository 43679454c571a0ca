// Go-to-task and Clear Bookmarks against the real program, started
// offscreen with a plan: the task's row is selected in its Gantt chart, the
// plan's settings stay as they were, the program comes forward (answering its
// screen), and 33585 clears the chart's bookmarks.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "companions/common/main_program_command.h"
#include "companions/common/program_connection.h"
#include "companions/report_browser/cls_quellarion.h"
#include "core/program_version.h"
#include "platform/automation/ipc/automation_client.h"
#include "platform/commands/command_ids.h"
#include "platform/ipc/hand_over_channel.h"
#include "tests/support/poll_until.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

// Starts the program as a child process and works on its plan through the automation connection
// that clsQuellarion uses. The fixture sets the environment first, because the child inherits it,
// and then waits until the program is reachable and has an active plan. The test highlights the
// same task twice, with a different and then with the same screen name, and counts the requests
// each time. Settings and bookmarks are read back from the program itself, so the checks see its
// state and not what the link believes.
extern char** environ;

namespace quel::reportbrowser {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kHighlightProfileKey = "SOFTWARE\\Quellarion Software\\quellarion8x";

// Reads a property by name and returns the bare value. The arguments serve indexed properties such
// as Item.
Variant HighlightGet(const Ref<Dispatch>& object, const char* member, std::vector<Variant> args = {}) {
  return CallMember(*object, member, InvokeKind::PropertyGet, std::move(args)).value;
}

// Owns the child process and the folders it runs in. The folders are declared before the
// environment variables that point to them, so the paths exist when the variables are set.
class HighlightTaskTest : public ::testing::Test {
 protected:
  HighlightTaskTest()
      : runtimeVariable_("XDG_RUNTIME_DIR", runtime_.path().c_str()),
        dataVariable_("XDG_DATA_HOME", data_.path().c_str()),
        homeVariable_("HOME", home_.path().c_str()),
        platformVariable_("QT_QPA_PLATFORM", "offscreen") {
    ::chmod(runtime_.path().c_str(), 0700);
    // The program opens a copy, so nothing a test does can reach the sample itself.
    plan_ = home_.path() / "Building Plan.plan";
    fs::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", plan_);
  }
  ~HighlightTaskTest() override {
    // Without a started child there is nothing to end. The check matters because kill with a pid
    // of 0 would signal the test's own process group.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  void StartProgram() {
    // The argument list needs writable characters, so program and file are copied into local
    // strings that live until the spawn returns.
    std::string program = QUEL_PROGRAM_PATH;
    std::string file = plan_.string();
    std::vector<char*> argv{program.data(), file.data(), nullptr};
    ASSERT_EQ(::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // Waits until the process registered under the profile key is the one just started, so that
    // another running copy cannot be taken for it.
    ASSERT_TRUE(PollUntil([this] { return LiveMainProgramProcess(kHighlightProfileKey) == pid_; }, 60s));
    ASSERT_TRUE(PollUntil(
        [this] {
          // The application is fetched once and kept. Later polls go on to ask for the active
          // plan, which can appear after the program is reachable.
          if (!application_ && GetRunningApplication(application_, 5s) != S_OK) return false;
          return HighlightGet(application_, "ActivePlan").ObjectValue() != nullptr;
        },
        60s));
  }

  ScopedConfigHome config_;
  TempDir runtime_;
  TempDir data_;
  TempDir home_;
  ScopedEnvironmentVariable runtimeVariable_;
  ScopedEnvironmentVariable dataVariable_;
  ScopedEnvironmentVariable homeVariable_;
  ScopedEnvironmentVariable platformVariable_;
  fs::path plan_;
  pid_t pid_ = 0;
  Ref<Dispatch> application_;
  ScriptedPrompt prompt_;
};

TEST_F(HighlightTaskTest, SelectsTheRowBringsTheProgramForwardAndClearsBookmarks) {
  StartProgram();
  // No screen has this name: the browser stays as it is.
  std::string ownScreen = "\x01 not a screen";
  int minimised = 0;
  QuellarionLinkPorts ports{
      prompt_,
      [] {
        Ref<Dispatch> application;
        return GetRunningApplication(application, 10s) == S_OK ? application : Ref<Dispatch>();
      },
      [](int command) { return SendMainProgramCommand(command, kHighlightProfileKey); },
      []() -> std::optional<std::string> {
        const HandOverChannel program(HandOverFolder(), std::string("QUELLARION") + kProgramVersionText);
        return program.SendAndAwaitAnswer(HandOverRequest{commands::kRaiseMainWindow, {}}, 200ms, 5s);
      },
      [&ownScreen] { return ownScreen; },
      [&minimised] { ++minimised; }};
  clsQuellarion link(ports, kHighlightProfileKey);
  link.SetActiveQuellarionPlan();
  // The selected plan is taken from the working plan, which the call before has to set.
  link.SetSelectedPlan(link.GetWorkingPlanObject());
  const Ref<Dispatch> plan = link.GetWorkingPlanObject();
  ASSERT_TRUE(plan);
  const Ref<Dispatch> tasks = HighlightGet(plan, "Tasks").ObjectRef();
  const Ref<Dispatch> task = HighlightGet(tasks, "Item", {Variant::I4(3)}).ObjectRef();
  const std::string id = HighlightGet(task, "ID").TextValue();
  const Ref<Dispatch> workspaces = HighlightGet(plan, "Workspaces").ObjectRef();
  // Both settings are read before the first highlight, to be compared after a successful one. The
  // second is compared after a failed one too.
  const bool refreshBefore = HighlightGet(workspaces, "AutoRefresh").BoolValue();
  const bool analyseBefore = HighlightGet(plan, "AutoTimeAnalyse").BoolValue();

  // Round trips over the link's connection: the plan check, the view, the
  // row, the selection, and the first time the chart's type information.
  const AutomationConnection& connection = dynamic_cast<const RemoteObject&>(*plan).Connection();
  std::uint64_t before = connection.RequestCount();
  EXPECT_TRUE(link.HighlightTask(id));
  // The counter runs on for the whole connection, so one highlight is measured as a difference.
  const std::uint64_t firstCalls = connection.RequestCount() - before;
  RecordProperty("first_highlight_round_trips", static_cast<int>(firstCalls));
  // Four calls are the regular cost, and the limit of six leaves room for reading type information
  // the first time.
  EXPECT_LE(firstCalls, 6u);
  // The message is evaluated when the check fails, and in that case there is a first prompt to
  // show.
  EXPECT_TRUE(prompt_.Shown().empty()) << prompt_.Shown().front().text;
  EXPECT_EQ(HighlightGet(workspaces, "AutoRefresh").BoolValue(), refreshBefore);
  EXPECT_EQ(HighlightGet(plan, "AutoTimeAnalyse").BoolValue(), analyseBefore);
  // The program's window is on another screen than this one: not minimised.
  EXPECT_EQ(minimised, 0);
  const Ref<Dispatch> chart = HighlightGet(plan, "ActiveView").ObjectRef();
  const long row = static_cast<long>(CallMember(*chart, "GetTaskRow", InvokeKind::Method, {Variant::Text(id)}).value.IntValue());
  EXPECT_GT(row, 0);

  // The program answers its screen's name: when it is the browser's own,
  // the browser goes out of the way.
  const HandOverChannel program(HandOverFolder(), std::string("QUELLARION") + kProgramVersionText);
  const std::optional<std::string> programScreen =
      program.SendAndAwaitAnswer(HandOverRequest{commands::kRaiseMainWindow, {}}, 200ms, 5s);
  // Without an answer there would be no name to copy in the next line.
  ASSERT_TRUE(programScreen);
  ownScreen = *programScreen;
  // Taken again because the property reads since the first highlight were counted as well.
  before = connection.RequestCount();
  EXPECT_TRUE(link.HighlightTask(id));
  const std::uint64_t laterCalls = connection.RequestCount() - before;
  RecordProperty("highlight_round_trips", static_cast<int>(laterCalls));
  // Exactly four now: plan check, view, row and selection, with the type information already
  // known.
  EXPECT_EQ(laterCalls, 4u);
  EXPECT_EQ(minimised, 1);

  // An unknown id gives false and a message, and must leave the analysis setting as it was.
  EXPECT_FALSE(link.HighlightTask("NoSuchTask"));
  ASSERT_FALSE(prompt_.Shown().empty());
  EXPECT_EQ(prompt_.Shown().back().text, "Task is not in this view.");
  EXPECT_EQ(HighlightGet(plan, "AutoTimeAnalyse").BoolValue(), analyseBefore);

  // Sets a bookmark first and confirms it, so that the clearing below has something to clear.
  ASSERT_TRUE(link.BkmarkTsk({}, id, true));
  EXPECT_TRUE(HighlightGet(task, "BookMark").BoolValue());
  link.ClearBookmarks();
  EXPECT_FALSE(HighlightGet(task, "BookMark").BoolValue());
}

}  // namespace
}  // namespace quel::reportbrowser
