// The report window's commands on a real plan: "Close and bookmark tasks"
// (the plan's bookmarks replaced by the path, stopping, failures) and the
// export to a workbook read back by python3.
#include <gmock/gmock.h>

#include <unistd.h>

#include "platform/spreadsheet/excel/excel_application.h"
#include "tests/modules/critical_path_report/path_report_fixture.h"
#include "tests/modules/grid_export/report_export_support.h"

namespace quel::critpath {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Both fixtures act on the report from inside the onReport callback, while its window is still
// open. The first set of tests calls CloseAndBookmark and reads the bookmarks back from the plan;
// the second calls ExportToExcel and reads the saved sheet as lines of facts. Callbacks must be
// set before ReportFor or Launch, which run the dialog and the report to the end before returning.
// ReportFor installs its own onDialog and insists on success, so a test that expects a failure
// scripts the dialog itself and calls Launch.
class PathReportCommandsTest : public PathReportTest {
 protected:
  // A chain T1 ... T3 reported from T3, and two tasks beside it.
  Ref<Dispatch> MakeChain() {
    // OTHER and SPARE have no links, so the walk back from T3 can't reach them and a bookmark on
    // either must come from somewhere else.
    return MakePlan({{"T1", 10, {}}, {"T2", 20, {{"T1"}}}, {"T3", 30, {{"T2"}}}, {"OTHER", 0, {}}, {"SPARE", 0, {}}});
  }
  bool Bookmarked(Dispatch& plan, const std::string& id) { return GetBool(*Task(plan, id), "BookMark"); }
  void ExpectRefreshOn(Dispatch& plan) {
    EXPECT_TRUE(GetBool(*GetObjectValue(plan, "Workspaces"), "AutoRefresh"));
    EXPECT_TRUE(GetBool(plan, "AutoTimeAnalyse"));
  }
};

TEST_F(PathReportCommandsTest, BookmarkingLeavesExactlyThePathTasksBookmarked) {
  const Ref<Dispatch> plan = MakeChain();
  PutValue(*Task(*plan, "OTHER"), "BookMark", {Variant::Bool(true)});
  // Both switches start off, yet the test expects them on at the end: the command turns them on
  // and does not restore what it found.
  PutValue(*GetObjectValue(*plan, "Workspaces"), "AutoRefresh", {Variant::Bool(false)});
  PutValue(*plan, "AutoTimeAnalyse", {Variant::Bool(false)});
  windows_.onReport = [](PathReportForm& form, QuelGrid&) { form.CloseAndBookmark(); };
  ReportFor("T3");
  for (const char* id : {"T1", "T2", "T3"}) EXPECT_TRUE(Bookmarked(*plan, id)) << id;
  EXPECT_FALSE(Bookmarked(*plan, "OTHER"));
  EXPECT_FALSE(Bookmarked(*plan, "SPARE"));
  EXPECT_THAT(windows_.captions, ::testing::ElementsAre("T1 - Task T1 (1 of 3)", "T2 - Task T2 (2 of 3)",
                                                        "T3 - Task T3 (3 of 3)"));
  ExpectRefreshOn(*plan);
  EXPECT_FALSE(host_.WaitPointer());
}

TEST_F(PathReportCommandsTest, TheProgramsClearAllCommandIsUsedWhenItRoutesCommands) {
  const Ref<Dispatch> plan = MakeChain();
  std::vector<int> commands;
  // Returning true tells the caller that the command was handled. The hook therefore has to clear
  // the bookmarks itself, or OTHER would keep the one set below.
  moduleHost_.runCommand = [&](int command) {
    commands.push_back(command);
    ForEachMember(*GetObjectValue(*plan, "Tasks"), [](Dispatch& task) {
      PutValue(task, "BookMark", {Variant::Bool(false)});
    });
    return true;
  };
  PutValue(*Task(*plan, "OTHER"), "BookMark", {Variant::Bool(true)});
  // The window port now answers false for the bookmarking form and never starts its loop, so T2's
  // bookmark at the end proves that the tasks were still processed.
  windows_.bookmarkWindow = false;  // the loop runs without a window
  windows_.onReport = [](PathReportForm& form, QuelGrid&) { form.CloseAndBookmark(); };
  ReportFor("T3");
  EXPECT_EQ(commands, std::vector<int>{33585});
  EXPECT_FALSE(Bookmarked(*plan, "OTHER"));
  EXPECT_TRUE(Bookmarked(*plan, "T2"));
}

TEST_F(PathReportCommandsTest, StoppedAtATaskThoseBeforeItKeepTheirBookmarks) {
  const Ref<Dispatch> plan = MakeChain();
  windows_.onBookmarkStep = [](BookmarkTasksForm& form) {
    // The step callback runs after a task's caption is set and before its bookmark is. Terminating
    // at step 2 therefore leaves T1 marked and T2 untouched.
    if (form.ProgressValue() == 2) form.Terminate();
  };
  windows_.onReport = [](PathReportForm& form, QuelGrid&) { form.CloseAndBookmark(); };
  ReportFor("T3");
  EXPECT_TRUE(Bookmarked(*plan, "T1"));
  EXPECT_FALSE(Bookmarked(*plan, "T2"));
  EXPECT_FALSE(Bookmarked(*plan, "T3"));
  EXPECT_EQ(windows_.captions.size(), 2u) << "task 2's caption is shown, then the loop stops";
  ExpectRefreshOn(*plan);
}

TEST_F(PathReportCommandsTest, AFailingLookupSwitchesRefreshAndAnalysisBackOn) {
  const Ref<Dispatch> plan = MakeChain();
  windows_.onReport = [plan](PathReportForm& form, QuelGrid&) {
    // The path was already collected as T1, T2, T3 when the report was built. Removing T2 now
    // makes its lookup fail after T1 has been bookmarked, which is the half-done state checked
    // below.
    CallMethod(*GetObjectValue(*plan, "Tasks"), "Remove", {Variant::Text("T2")});
    form.CloseAndBookmark();
  };
  windows_.onDialog = [](CritPathsReportDialog& dialog) {
    dialog.ChooseTask("T3");
    dialog.ShowReport();
  };
  const InvokeResult result = Launch();
  // The lookup's failure travels out of the window and through Launch as its result code.
  EXPECT_TRUE(Failed(result.hr));
  EXPECT_TRUE(Bookmarked(*plan, "T1"));
  ExpectRefreshOn(*plan);
  EXPECT_FALSE(host_.WaitPointer());
}

class PathReportExportTest : public PathReportTest {
 protected:
  void SetUp() override {
    PathReportTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("quel_path_export_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // The scope is optional so that it can start once the folder exists and end in TearDown before
    // the folder is deleted.
    runtime_.emplace(folder_);
    moduleHost_.excel = &excel_;
  }
  void TearDown() override {
    runtime_.reset();
    PathReportTest::TearDown();
    std::error_code error;
    // The overload with an error code doesn't throw, so a file that can't be deleted won't fail
    // the test.
    std::filesystem::remove_all(folder_, error);
  }

  std::filesystem::path folder_;
  std::optional<RuntimeFolderScope> runtime_;
  RecordingShell shell_;
  WorkbookExcelFactory excel_{shell_, UserLocale{}};
};

TEST_F(PathReportExportTest, TheWorkbookHasTheHeadingTheLegendAndTheGridAllAsText) {
  // A spreadsheet would readily turn 1-2 into a date. The leading s in the facts for A6 and G8
  // shows that the ID stayed text in both places.
  MakePlan({{"1-2", 50, {}}, {"X", 70, {{"1-2"}}}});
  bool closed = false;
  windows_.onReport = [&](PathReportForm& form, QuelGrid& grid) { closed = form.ExportToExcel(grid); };
  ReportFor("X");
  EXPECT_TRUE(closed);
  ASSERT_EQ(shell_.OpenedFiles().size(), 1u);
  const std::vector<std::string> facts = ReportSheetFacts(shell_.OpenedFiles().front());
  EXPECT_THAT(facts, Contains("sheet\tCriticality Path\tvisible"));
  EXPECT_THAT(facts, Contains("gridlines\t0"));
  EXPECT_THAT(CellFact(facts, "A1"), StartsWith("s\tCriticality Path Report\t1\t14\tArial\t"));
  EXPECT_THAT(CellFact(facts, "A2"), StartsWith("s\tTask Status:  *Completed*  +Underway+\t"));
  EXPECT_THAT(facts, Contains("runs\tA2\tTask Status:|b\t  *Completed*  +Underway+|-"));
  EXPECT_EQ(CellFact(facts, "A3"), "");
  EXPECT_THAT(facts, Contains("merge\tA4:D4"));
  EXPECT_THAT(facts, Contains("merge\tF4:J4"));
  EXPECT_THAT(facts, Contains("row\t4\t22.5"));
  EXPECT_THAT(CellFact(facts, "A4"), StartsWith("s\tCriticality Path\t1\t12\t"));
  EXPECT_THAT(CellFact(facts, "A4"), HasSubstr("fill=FFECE9D8"));
  EXPECT_THAT(CellFact(facts, "B5"), StartsWith("s\tDescription\t1\t"));
  EXPECT_THAT(CellFact(facts, "A6"), StartsWith("s\t1-2\t"));
  EXPECT_THAT(CellFact(facts, "A6"), HasSubstr("fill=FFC8C8F0"));
  // The grid's two title rows land on sheet rows 4 and 5, so grid row r is sheet row r + 6. X is
  // in grid row 2, after 1-2 and a blank row, which gives row 8; its predecessor's name in grid
  // column 6 is column G.
  EXPECT_THAT(CellFact(facts, "G8"), StartsWith("s\t1-2\t"));
  EXPECT_FALSE(host_.WaitPointer());
}

TEST_F(PathReportExportTest, WithoutASpreadsheetProgramTheWindowStaysAndThePointerIsUntouched) {
  MakePlan({{"A", 50, {}}, {"X", 70, {{"A"}}}});
  MissingExcelFactory missing;
  moduleHost_.excel = &missing;
  // Starting from true makes the later false come from ExportToExcel and not from the initial
  // value.
  bool closed = true;
  windows_.onReport = [&](PathReportForm& form, QuelGrid& grid) { closed = form.ExportToExcel(grid); };
  ReportFor("X");
  EXPECT_FALSE(closed);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_THAT(Messages().front(), StartsWith("It seems like Excel is not installed on your computer"));
  EXPECT_TRUE(shell_.opened.empty());
}

}  // namespace
}  // namespace quel::critpath
