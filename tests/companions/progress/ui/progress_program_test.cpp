// The real Progress program, started through the client as companions
// start it, and steered only through the application settings. What it
// shows comes back through its trace file.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "companions/common/application_settings.h"
#include "companions/common/progress_window_client.h"
#include "platform/outside_program.h"
#include "tests/support/child_process.h"
#include "tests/support/poll_until.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using namespace std::chrono_literals;

// Starts the Progress program as a separate process and talks to it through the settings it shares
// with the tests. The fixture points the program at a trace file by environment variable; each
// window adds lines headed by its process id, and the tests poll that file until an expected line
// shows. Whether a window has closed is asked of the system: signal 0 delivers nothing and fails
// once the process is gone. The fixture's destructor stops the windows and kills those that stay.
bool ProgressProcessGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0; }

class ProgressProgramTest : public ::testing::Test {
 protected:
  // The variables are set before a program is started, so that it inherits them. `trace_` is
  // declared ahead of `traceVariable_`, which takes its text. Owner checks come every 300 ms to
  // keep the tests short.
  ProgressProgramTest()
      : trace_(home_.path() / "progress.trace"),
        traceVariable_("QUEL_PROGRESS_TRACE", trace_.c_str()),
        platformVariable_("QT_QPA_PLATFORM", "offscreen"),
        checkVariable_("QUEL_PROGRESS_OWNER_CHECK_MS", "300") {}

  // Runs while the settings and the trace file still exist, as members are destroyed after the
  // body.
  ~ProgressProgramTest() override {
    StopProgressWindow(store_);
    for (const auto& [pid, lines] : Windows()) {
      // A structured binding is copied into the lambda by name, since C++17 does not let it be
      // captured directly.
      if (!PollUntil([pid = pid] { return ProgressProcessGone(pid); }, 3s)) ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
  }

  // The trace's lines by window process.
  std::map<long, std::vector<std::string>> Windows() const {
    // The file is read afresh at each call; if it is not there yet, the map is empty. A line
    // splits at its first space: "4711 label No label" gives window 4711 the entry "label No
    // label".
    std::map<long, std::vector<std::string>> windows;
    std::ifstream in(trace_);
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t space = line.find(' ');
      if (space == std::string::npos) continue;
      windows[std::stol(line.substr(0, space))].push_back(line.substr(space + 1));
    }
    return windows;
  }
  bool WindowShowed(long pid, const std::string& entry) const {
    const auto windows = Windows();
    const auto found = windows.find(pid);
    if (found == windows.end()) return false;
    // The whole entry must match, so "label A" is not found in "label AB".
    return std::find(found->second.begin(), found->second.end(), entry) != found->second.end();
  }
  // Waits for the n-th window to start; its process id, 0 when none came.
  long AwaitWindow(std::size_t count) const {
    long pid = 0;
    PollUntil(
        [&] {
          const auto windows = Windows();
          if (windows.size() < count) return false;
          // The map is sorted by process id, so with several windows the highest id that has
          // started is kept.
          for (const auto& [id, lines] : windows)
            if (std::find(lines.begin(), lines.end(), "start") != lines.end()) pid = id;
          // Waits for the page as well as the start, so a test does not act on a window that is
          // still loading.
          return std::count_if(windows.begin(), windows.end(), [](const auto& entry) {
                   return std::find(entry.second.begin(), entry.second.end(), "page builtin") != entry.second.end();
                 }) >= static_cast<long>(count);
        },
        15s);
    return pid;
  }
  std::string Stored(const char* key) { return store_.GetSetting(kProgressApplication, kProgressSection, key, "<missing>"); }

  ScopedConfigHome home_;
  std::filesystem::path trace_;
  ScopedEnvironmentVariable traceVariable_;
  ScopedEnvironmentVariable platformVariable_;
  ScopedEnvironmentVariable checkVariable_;
  ApplicationSettings store_;
};

TEST_F(ProgressProgramTest, ShowsTheLabelFollowsItAndClosesOnRunningZero) {
  // An empty label is passed on purpose: the window then shows "No label".
  StartProgressWindow(store_, "", 0, ::getpid(), BuildProgramFolder());
  const long window = AwaitWindow(1);
  ASSERT_NE(window, 0);
  EXPECT_TRUE(PollUntil([&] { return WindowShowed(window, "label No label"); }, 2s));
  store_.SaveSetting(kProgressApplication, kProgressSection, "Label", "Exporting workbook...");
  EXPECT_TRUE(PollUntil([&] { return WindowShowed(window, "label Exporting workbook..."); }, 2s));
  EXPECT_FALSE(ProgressProcessGone(window));
  const auto stopped = std::chrono::steady_clock::now();
  StopProgressWindow(store_);
  // Within a few ticks of 100 ms (a loaded machine gets some room).
  ASSERT_TRUE(PollUntil([&] { return ProgressProcessGone(window); }, 3s));
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stopped);
  // Kept in the test's result for information; the limit is the 3 seconds above.
  RecordProperty("close_ms", static_cast<int>(took.count()));
  EXPECT_TRUE(WindowShowed(window, "close"));
  // The values were reset by the window's process on closing, not by this test.
  EXPECT_EQ(Stored("Label"), "");
  EXPECT_EQ(Stored("Running"), "0");
  EXPECT_EQ(Stored("ParentHwnd"), "-1");
  EXPECT_EQ(Stored("WndHandle"), "-1");
  EXPECT_EQ(Stored("html"), "");
}

TEST_F(ProgressProgramTest, ClosesWhenItsOwnerProcessIsGone) {
  // The owner is a child that only sleeps, so it can be killed without touching the test; left
  // alone, it ends after 30 seconds.
  const pid_t owner = StartChild([] {
    ::sleep(30);
    return 0;
  });
  ASSERT_GT(owner, 0);
  StartProgressWindow(store_, "Building", 0, owner, BuildProgramFolder());
  const long window = AwaitWindow(1);
  ASSERT_NE(window, 0);
  // Several owner checks pass while the owner lives.
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(ProgressProcessGone(window));
  ::kill(owner, SIGKILL);
  // A killed child keeps its process id until it is waited for, so without this the owner would
  // still seem to exist.
  WaitForChild(owner);
  EXPECT_TRUE(PollUntil([&] { return ProgressProcessGone(window); }, 5s));
  EXPECT_TRUE(WindowShowed(window, "close"));
  EXPECT_EQ(Stored("Running"), "0");
}

TEST_F(ProgressProgramTest, NoOwnerClosesAtTheFirstCheck) {
  // With -1 for the owner the first check fails, though Running is still set.
  StartProgressWindow(store_, "Building", 0, -1, BuildProgramFolder());
  const long window = AwaitWindow(1);
  ASSERT_NE(window, 0);
  EXPECT_TRUE(PollUntil([&] { return ProgressProcessGone(window); }, 5s));
  EXPECT_EQ(Stored("Running"), "0");
}

TEST_F(ProgressProgramTest, NeverRunningClosesAtTheFirstTick) {
  store_.SaveSetting(kProgressApplication, kProgressSection, "Label", "Too late");
  std::string reason;
  // Started directly, because StartProgressWindow would also set Running, which has to be absent
  // here.
  ASSERT_TRUE(StartDetachedProgram(BuildProgramFolder() / "Progress", {}, BuildProgramFolder(), reason)) << reason;
  const long window = AwaitWindow(1);
  ASSERT_NE(window, 0);
  EXPECT_TRUE(PollUntil([&] { return ProgressProcessGone(window); }, 3s));
  EXPECT_EQ(Stored("Label"), "");
}

TEST_F(ProgressProgramTest, StopThenStartKeepsTheOldWindowAndBothCloseOnZero) {
  StartProgressWindow(store_, "A", 0, ::getpid(), BuildProgramFolder());
  const long first = AwaitWindow(1);
  ASSERT_NE(first, 0);
  // A loaded machine may hold a window's tick back for seconds; the waits
  // end as soon as the line shows.
  ASSERT_TRUE(PollUntil([&] { return WindowShowed(first, "label A"); }, 10s));
  StopProgressWindow(store_);
  // Follows the stop at once, so that Running is set again before the first window's next tick;
  // that window then stays and takes the new label.
  StartProgressWindow(store_, "B", 0, ::getpid(), BuildProgramFolder());
  EXPECT_TRUE(PollUntil([&] { return WindowShowed(first, "label B"); }, 10s));
  EXPECT_FALSE(ProgressProcessGone(first));
  ASSERT_TRUE(PollUntil([&] { return Windows().size() == 2; }, 15s));
  // Both windows read the same settings, so both must come to show "B".
  ASSERT_TRUE(PollUntil(
      [&] {
        for (const auto& [pid, lines] : Windows())
          if (std::find(lines.begin(), lines.end(), "label B") == lines.end()) return false;
        return true;
      },
      15s));
  // One stop is enough for both, since each sees the same Running value.
  StopProgressWindow(store_);
  for (const auto& [pid, lines] : Windows())
    EXPECT_TRUE(PollUntil([pid = pid] { return ProgressProcessGone(pid); }, 3s)) << pid;
}

}  // namespace
}  // namespace quel
