// The browser's link to the program, against the real object model served
// by the headless program: the plan check and its four messages, bookmarks
// set on tasks, the bookmarked tasks ticking the page's boxes, and a task's
// main data.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "companions/common/program_connection.h"
#include "companions/report_browser/cls_quellarion.h"
#include "companions/report_browser/cls_web_browser.h"
#include "companions/report_browser/temp_pages.h"
#include "platform/automation/class_registry.h"
#include "platform/outside_program.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel::reportbrowser {
namespace {

namespace fs = std::filesystem;

// Starts the headless server as a process of its own, so that clsQuellarion and clsWebBrowser act
// on live plans and tasks. SetUp registers the server's executable and socket, StartProgram
// launches it and fetches the application object, and Ports gives each link its access to the
// program, a scripted prompt and a recorder for commands. Tests build plans and read bookmarks
// back through CallMember, so a result is checked in the program and not just on the page.
// SetActiveQuellarionPlan has to run after the report's plan was added, since it fixes which plan
// the link later compares with.
constexpr const char* kNotOpenMessage =
    "Varendel Risk Analysis is not open anymore.  Close the Report Browser and reopen Varendel Risk Analysis and run "
    "the report again.";

class PlanLinkTest : public ::testing::Test {
 protected:
  // Registers the server without starting it, so that a test can first see how the link behaves
  // with no program running.
  void SetUp() override {
    std::error_code error;
    // The server is expected beside the test's own executable, whatever the working directory is.
    server_ = fs::canonical("/proc/self/exe", error).parent_path() / "AutomationHeadlessServer";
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
  void TearDown() override {
    // The check matters: kill() with 0 signals the whole process group, and with -1 every process
    // the user may signal.
    if (running_.ProcessId() > 0) {
      ::kill(running_.ProcessId(), SIGKILL);
      // Collects the killed process, so it does not stay behind as a zombie.
      running_.Wait(std::chrono::seconds(5));
    }
  }
  void StartProgram() {
    std::string problem;
    ASSERT_TRUE(running_.Start(server_, {"--socket", socket_.string()}, problem)) << problem;
    // Up to 500 waits of 10 ms, about 5 seconds, for the server to create its socket; asking for
    // the application before that could come too early.
    for (int tries = 0; tries < 500 && !fs::exists(socket_); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(GetRunningApplication(application_, std::chrono::seconds(10)), S_OK);
  }
  QuellarionLinkPorts Ports() {
    return {prompt_,
            [] {
              // Looked up at each call instead of using application_, so a link gets an empty
              // reference while no program runs.
              Ref<Dispatch> application;
              return GetRunningApplication(application, std::chrono::seconds(10)) == S_OK ? application : Ref<Dispatch>();
            },
            [this](int command) {
              // The command is recorded and reported as done; nothing is sent to the program.
              commands_.push_back(command);
              return true;
            },
            {},
            {},
            {}};
  }
  // A new plan with tasks "12", "15" and "20", saved under `name`.
  Ref<Dispatch> AddPlan(const char* name) {
    const Ref<Dispatch> plans = CallMember(*application_, "Plans", InvokeKind::PropertyGet).value.ObjectRef();
    const Ref<Dispatch> plan = CallMember(*plans, "Add", InvokeKind::Method).value.ObjectRef();
    const Ref<Dispatch> tasks = CallMember(*plan, "Tasks", InvokeKind::PropertyGet).value.ObjectRef();
    for (const char* id : {"12", "15", "20"}) {
      const Ref<Dispatch> task = CallMember(*tasks, "Add", InvokeKind::Method).value.ObjectRef();
      CallMember(*task, "ID", InvokeKind::PropertyPut, {Variant::Text(id)});
      CallMember(*task, "Description", InvokeKind::PropertyPut, {Variant::Text(std::string("Task ") + id)});
    }
    CallMember(*plan, "SaveAs", InvokeKind::Method, {Variant::Text((data_.path() / name).string())});
    return plan;
  }
  bool Bookmarked(const Ref<Dispatch>& plan, const char* id) {
    const Ref<Dispatch> tasks = CallMember(*plan, "Tasks", InvokeKind::PropertyGet).value.ObjectRef();
    const Ref<Dispatch> task = CallMember(*tasks, "Item", InvokeKind::PropertyGet, {Variant::Text(id)}).value.ObjectRef();
    return CallMember(*task, "BookMark", InvokeKind::PropertyGet).value.BoolValue();
  }

  // Members are built in this order and destroyed in reverse: the folder must exist before the
  // variable below takes its path, and it outlives that variable's guard.
  TempDir data_;
  ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", data_.path().c_str()};
  ScopedConfigHome config_;
  fs::path server_;
  fs::path socket_;
  OutsideProgram running_;
  Ref<Dispatch> application_;
  ScriptedPrompt prompt_;
  std::vector<int> commands_;
};

TEST_F(PlanLinkTest, ThePlanCheckTellsWhatIsMissingInOrder) {
  clsQuellarion noProgram(Ports(), "");
  noProgram.SetActiveQuellarionPlan();
  EXPECT_EQ(noProgram.GetBookmarkedTasks(), "");
  // One message for the two calls together, not one for each.
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, kNotOpenMessage);
  EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::Error);

  StartProgram();
  clsQuellarion link(Ports(), "");
  // No plan is open at this moment, so the link has none to remember.
  link.SetActiveQuellarionPlan();
  EXPECT_FALSE(link.BkmarkTsk({}, "12", true));
  EXPECT_EQ(prompt_.Shown().back().text,
            "No plan is open in Varendel Risk Analysis so you will be unable to perform this functionality.");
  const Ref<Dispatch> planA = AddPlan("A.plan");
  // Plan A is open now, but the link was last set before it existed, so the answer changes from
  // "no plan" to "closed".
  EXPECT_FALSE(link.BkmarkTsk({}, "12", true));
  EXPECT_EQ(prompt_.Shown().back().text,
            "The plan the report was created from has been closed.  Reopen the plan and run the report again.");
  link.SetActiveQuellarionPlan();
  // Adding a plan makes it the active one, so the link remembers A while B is in front.
  const Ref<Dispatch> planB = AddPlan("B.plan");
  EXPECT_FALSE(link.BkmarkTsk({}, "12", true));
  EXPECT_EQ(prompt_.Shown().back().text,
            "The active plan does not correspond to this report.  Please switch back to the plan that produced this "
            "report.");
  EXPECT_EQ(prompt_.Shown().back().icon, PromptIcon::None);
  // The refused calls changed neither plan, neither the remembered one nor the active one.
  EXPECT_FALSE(Bookmarked(planA, "12"));
  EXPECT_FALSE(Bookmarked(planB, "12"));
}

TEST_F(PlanLinkTest, BookmarksGoToTheReportsPlanAndTickThePagesBoxes) {
  StartProgram();
  const Ref<Dispatch> plan = AddPlan("A.plan");
  clsQuellarion link(Ports(), "");
  link.SetActiveQuellarionPlan();
  link.SetSelectedPlan(link.GetWorkingPlanObject());
  EXPECT_TRUE(link.BkmarkTsk({}, "15", true));
  EXPECT_TRUE(Bookmarked(plan, "15"));
  // An ID no task has sets nothing.
  EXPECT_FALSE(link.BkmarkTsk({}, "99", true));
  EXPECT_TRUE(prompt_.Shown().empty());

  // The test bookmarked task 15 alone, so the 12 in the result shows that GetBookmarkedTasks reads
  // this stored text and not the tasks' BookMark values.
  CallMember(*plan, "SaveCustomData", InvokeKind::Method, {Variant::Text("BookmarkTasks"), Variant::Text("12;15;")});
  EXPECT_EQ(link.GetBookmarkedTasks(), "12;15;");
  TempDir temporary;
  TempPages pages(temporary.path());
  clsWebBrowser browser(pages);
  int progressShown = 0;
  // Set before SetHtml, because the boxes are ticked from the link's list while the page is taken
  // in.
  browser.SetWB(true, &link, {[&](const std::string&) { ++progressShown; }, [&] {}, {}});
  browser.SetHtml(
      "<html><body><input type='checkbox' name='bkmk' id='12'><input type='checkbox' name='bkmk' id='15'>"
      "<input type='checkbox' name='bkmk' id='20'><input type='checkbox' name='bkmk' id=''>"
      "<input type='checkbox' name='bkmk' id='15'></body></html>");
  // In page order: 12 and 15 are in the list, 20 is not, the box with an empty ID comes out
  // ticked, and the second box of 15 follows the first.
  EXPECT_EQ(browser.BookmarkChecks(), (std::vector<bool>{true, true, false, true, true}));
  // Progress is reported once for the page, not once per box.
  EXPECT_EQ(progressShown, 1);

  // A click on box 3 (task 20) bookmarks the task; both boxes of 15 follow
  // an untick of one.
  EXPECT_TRUE(browser.AnchorClicked("bkmk:2"));
  EXPECT_TRUE(Bookmarked(plan, "20"));
  EXPECT_TRUE(browser.BookmarkChecks()[2]);
  // The address does not say which way to switch: box 1 is ticked, so this click removes the
  // bookmark.
  browser.AnchorClicked("bkmk:1");
  EXPECT_FALSE(Bookmarked(plan, "15"));
  EXPECT_FALSE(browser.BookmarkChecks()[1]);
  EXPECT_FALSE(browser.BookmarkChecks()[4]);

  // This goes out as a command through the port and leaves the page alone; the boxes are cleared
  // by the browser's own call below.
  link.ClearBookmarks();
  EXPECT_EQ(commands_, std::vector<int>{kClearBookmarksCommand});
  browser.ClearAllBookmarks();
  EXPECT_EQ(browser.BookmarkChecks(), std::vector<bool>(5, false));
}

TEST_F(PlanLinkTest, ARefusedBookmarkUnticksTheBox) {
  StartProgram();
  AddPlan("A.plan");
  clsQuellarion link(Ports(), "");
  link.SetActiveQuellarionPlan();
  link.SetSelectedPlan(link.GetWorkingPlanObject());
  TempDir temporary;
  TempPages pages(temporary.path());
  clsWebBrowser browser(pages);
  browser.SetWB(true, &link);
  browser.SetHtml("<html><body><input type='checkbox' name='bkmk' id='404'></body></html>");
  // The plan has tasks 12, 15 and 20 but no 404, so the link refuses the bookmark and the box must
  // not stay ticked.
  browser.AnchorClicked("bkmk:0");
  EXPECT_EQ(browser.BookmarkChecks(), std::vector<bool>{false});
}

TEST_F(PlanLinkTest, TaskInfoHasEightLines) {
  StartProgram();
  AddPlan("A.plan");
  clsQuellarion link(Ports(), "");
  link.SetActiveQuellarionPlan();
  // SetSelectedPlan was not called here: reading a task's data works with the active plan set
  // alone.
  const std::string info = link.GetHtmlTaskInfo("15");
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // "begins with" test.
  ASSERT_EQ(info.rfind("ID\t\t\t15\r\nDescription\t\tTask 15\r\nType\t\t\t", 0), 0u) << info;
  EXPECT_NE(info.find("\r\nRemaining Duration\t"), std::string::npos);
  EXPECT_NE(info.find("\r\nActual Finish\t\t"), std::string::npos);
  // Starts at 1 because line ends stand between lines: seven of them make eight lines. Each search
  // skips the two characters of the line end just found.
  std::size_t lines = 1;
  for (std::size_t at = info.find("\r\n"); at != std::string::npos; at = info.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 8u);
  EXPECT_NE(info.substr(info.size() - 2), "\r\n");
  // An ID no task has gives an empty text, not a block of empty lines.
  EXPECT_EQ(link.GetHtmlTaskInfo("99"), "");
}

}  // namespace
}  // namespace quel::reportbrowser
