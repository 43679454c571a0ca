// The criticality path report on a real plan: the dialog's task list, the
// path walk, the rows with their links, marks, colours and widths, the
// window's layout rule, and the texts of tasks and links.
#include <gmock/gmock.h>

#include "companions/common/locale_values.h"
#include "modules/critical_path_report/path_report_builder.h"
#include "modules/critical_path_report/path_report_texts.h"
#include "tests/modules/critical_path_report/path_report_fixture.h"

namespace quel::critpath {
namespace {

using ::testing::ElementsAre;

// Small plans are built and launched through the module, and the grid's texts, colours and column
// shares are compared with values worked out by hand; the last tests call the layout and text
// functions directly, without a plan. In the grid a path task takes one row per listed link, or
// one row if it has none, with a blank row before the next task. Columns 0 to 3 describe the path
// task, 4 is the spacer and 5 to 9 describe the linked task. ReportFor expects exactly one report
// so far, so a test can call it once.
constexpr std::int32_t kSS = 0;
constexpr std::int32_t kFS = 2;
constexpr std::int32_t kPercentLag = 1;
constexpr std::int32_t kStartMilestone = 2;
constexpr std::int32_t kFinishMilestone = 5;
constexpr std::int32_t kMonitor = 3;

TEST_F(PathReportTest, TheTaskListHoldsUnfinishedLinkedTasksAndPreselectsTheLatestFinish) {
  // DONE, M and LONE are longer than B and C, so any of them would take the preselection if it
  // were listed. S has successors but no predecessor and is left out too.
  MakePlan({{"S", 0, {}},
            {"A", 0, {{"S"}}, 4},
            {"B", 0, {{"S"}}, 8},
            {"C", 0, {{"S"}}, 8},
            {"DONE", 0, {{"S"}}, 20, true, true},
            {"M", 0, {{"S"}}, 30, false, false, kMonitor},
            {"LONE", 0, {}, 40}});
  std::vector<std::string> listed;
  windows_.onDialog = [&](CritPathsReportDialog& dialog) {
    for (const TaskChoice& task : dialog.Tasks()) listed.push_back(task.id);
    EXPECT_EQ(dialog.ChosenTask(), "B") << "the first of the two latest finishes";
    EXPECT_EQ(dialog.Tasks().front().description, "Task A");
    EXPECT_FALSE(dialog.ShowSuccessors());
    EXPECT_FALSE(dialog.OnlyCriticalLinks());
    EXPECT_TRUE(dialog.ColouredFields());
    // All three options are moved off their defaults, so that the second launch can show that
    // nothing is remembered between runs.
    dialog.SetShowSuccessors(true);
    dialog.SetOnlyCriticalLinks(true);
    dialog.SetColouredFields(false);
    dialog.ShowReport();
  };
  ASSERT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(listed, (std::vector<std::string>{"A", "B", "C"}));
  // The next run opens with the defaults again, and Cancel builds nothing.
  windows_.onDialog = [](CritPathsReportDialog& dialog) {
    EXPECT_FALSE(dialog.ShowSuccessors());
    EXPECT_FALSE(dialog.OnlyCriticalLinks());
    EXPECT_TRUE(dialog.ColouredFields());
    dialog.Cancel();
  };
  ASSERT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(windows_.dialogs, 2);
  // The count is still 1 from the first launch, as cancelling opened no report window.
  EXPECT_EQ(windows_.reports, 1);
}

TEST_F(PathReportTest, NoChoiceGivesOnlyTheTitleRowsAndNoBookmarking) {
  MakePlan({{"S", 0, {}}});
  ReportFor("");
  EXPECT_EQ(Grid().Rows(), 0);
  // The two title rows are addressed as -2 and -1, and data rows start at 0, so an empty report
  // has no rows but still has its headings.
  EXPECT_EQ(Grid().FixedRows(), 2);
  EXPECT_EQ(Rows(-2), (std::vector<std::string>{
                          "Criticality Path||||| Preceding Tasks",
                          "Name|Description|Rem Dur|Criticality||Link|Name|Description|Rem Dur|Criticality"}));
  EXPECT_TRUE(windows_.pathTaskIds.empty());
  EXPECT_FALSE(windows_.bookmarkEnabled);
  // The grid is hidden once while it is filled and shown once afterwards.
  EXPECT_EQ(windows_.visibleDuringBuild, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Grid().Redraw());
  EXPECT_FALSE(host_.WaitPointer());
}

// X's predecessors: P1 most critical but finished, P2 and P3 equally
// critical (P2 first in link order); P2 goes on through Q at 0 %, which has
// no predecessor.
std::vector<PathTask> BranchingPlan() {
  return {{"Q", 0, {}},
          {"P1", 90, {}, 5, true, true},
          {"P2", 40, {{"Q"}}},
          {"P3", 40, {}},
          {"X", 70, {{"P1"}, {"P2"}, {"P3"}}}};
}

TEST_F(PathReportTest, ThePathFollowsTheMostCriticalUnfinishedPredecessorAndListsEachTaskWithItsLinks) {
  MakePlan(BranchingPlan());
  ReportFor("X");
  // From X the walk passes over P1 at 90 % because it is finished, then takes P2, which ties with
  // P3 at 40 % but is linked first. Q follows although it is at 0 %, since the filter is off. The
  // list is given from the earliest task to the chosen one.
  EXPECT_EQ(windows_.pathTaskIds, (std::vector<std::string>{"Q", "P2", "X"}));
  EXPECT_TRUE(windows_.bookmarkEnabled);
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "Q|Task Q|5|0%",
                        "",
                        "P2|Task P2|5|40%||FS|Q|Task Q|5|0%",
                        "",
                        "X|Task X|5|70%||FS|*P1*|Task P1|0|90%",
                        "|||||FS|P2|Task P2|5|40%",
                        "|||||FS|P3|Task P3|5|40%",
                    }));
  // Each path task its colour; the first unfinished predecessor's row takes
  // the previous path task's.
  EXPECT_EQ(Grid().CellBackColor(0, 0), kPathColours[0]);
  // Q is in row 0 and P2 in row 2; X starts at row 4 and fills rows 4 to 6 with its three
  // predecessors.
  EXPECT_EQ(Grid().CellBackColor(2, 3), kPathColours[1]);
  EXPECT_EQ(Grid().CellBackColor(4, 0), kPathColours[2]);
  EXPECT_EQ(Grid().CellBackColor(2, 5), kPathColours[0]);
  EXPECT_EQ(Grid().CellBackColor(5, 9), kPathColours[1]) << "P2's row, after the finished P1";
  EXPECT_EQ(Grid().CellBackColor(4, 6), 0xFFFFFF) << "a finished predecessor takes no colour";
  EXPECT_EQ(Grid().CellBackColor(0, 5), 0xFFFFFF) << "the first path task has no predecessor";
  // Lines under the title rows and above each path task.
  EXPECT_EQ(Grid().RowLineColor(-1), 0);
  // Row 1 is the blank row between Q and P2, so its line is the one above P2.
  EXPECT_EQ(Grid().RowLineColor(1), 0);
}

TEST_F(PathReportTest, TheFilterDropsTheZeroTailAndWithoutColoursNothingIsColoured) {
  MakePlan({{"A", 60, {}}, {"Z", 0, {}}, {"X", 80, {{"Z"}, {"A"}}}});
  ReportFor("X", false, true, false);
  // Z is linked first but stands at 0 %, so the filter removes it from X's links as well as from
  // the path, and X is left with one row.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A|Task A|5|60%", "", "X|Task X|5|80%||FS|A|Task A|5|60%"}));
  EXPECT_EQ(Grid().CellBackColor(0, 0), 0xFFFFFF);
  EXPECT_EQ(Grid().CellBackColor(2, 6), 0xFFFFFF);
}

TEST_F(PathReportTest, WithSuccessorsTheLinkRowTakesTheNextPathTasksColour) {
  MakePlan({{"A", 50, {}}, {"B", 50, {{"A"}}}, {"C", 10, {{"A"}}}});
  ReportFor("B", true);
  EXPECT_EQ(Rows(-2).front(), "Criticality Path|||||Succeeding Tasks");
  // The walk still goes back from B to A; just the listed links change sides. C appears as A's
  // second successor although it isn't on the path.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A|Task A|5|50%||FS|B|Task B|5|50%", "|||||FS|C|Task C|5|10%", "",
                                              "B|Task B|5|50%"}));
  EXPECT_EQ(Grid().CellBackColor(0, 5), kPathColours[1]);
  // C is not the next path task, so its row stays white.
  EXPECT_EQ(Grid().CellBackColor(1, 5), 0xFFFFFF);
}

TEST_F(PathReportTest, FivePathTasksRepeatTheColours) {
  MakePlan({{"T1", 10, {}}, {"T2", 10, {{"T1"}}}, {"T3", 10, {{"T2"}}}, {"T4", 10, {{"T3"}}}, {"T5", 10, {{"T4"}}}});
  ReportFor("T5");
  EXPECT_EQ(windows_.pathTaskIds, (std::vector<std::string>{"T1", "T2", "T3", "T4", "T5"}));
  // No task here has more than one predecessor, so path task i sits in row 2 * i. The fifth is in
  // row 8 and takes entry 4 % 4 = 0 again.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Grid().CellBackColor(static_cast<std::int16_t>(2 * i), 0), kPathColours[i % 4]) << "path task " << i;
  // T1's row in T2's list takes entry 0; T4's in T5's list entry 3.
  EXPECT_EQ(Grid().CellBackColor(2, 5), kPathColours[0]);
  EXPECT_EQ(Grid().CellBackColor(8, 5), kPathColours[3]);
}

TEST_F(PathReportTest, TasksAndLinksShowTheirMarksMilestonesAndLags) {
  // The links are given in a different order from the one expected below: the report sorts them by
  // falling criticality, 30, 20, 10, 10, 5, and leaves LAGGED and HALF, which tie, in link order.
  MakePlan({{"GO", 20, {}, 0, false, false, kStartMilestone},
            {"A1020", 30, {}, 4, true},
            {"LAGGED", 10, {}},
            {"HALF", 10, {}},
            {"EARLY", 5, {}},
            {"END", 45.5, {{"GO"}, {"A1020"}, {"LAGGED", kFS, 5}, {"HALF", kSS, 50, kPercentLag}, {"EARLY", kFS, -2}},
             0, false, false, kFinishMilestone}});
  ReportFor("END");
  const std::vector<std::string> rows = Rows();
  ASSERT_GE(rows.size(), 3u);
  // END is the last path task and has five links, so its block is the last five rows whatever
  // comes before it.
  EXPECT_EQ(rows[rows.size() - 5], "END|Task END|0|45.5%||FS|+A1020+|Task A1020|4|30%");
  EXPECT_EQ(rows[rows.size() - 4], "|||||FS|GO|Task GO|Mlstn|20%");
  EXPECT_EQ(rows[rows.size() - 3], "|||||FS[5]|LAGGED|Task LAGGED|5|10%");
  EXPECT_EQ(rows[rows.size() - 2], "|||||SS[50%]|HALF|Task HALF|5|10%");
  // A negative lag gets no brackets, so this link reads like one without lag.
  EXPECT_EQ(rows[rows.size() - 1], "|||||FS|EARLY|Task EARLY|5|5%");
  // A started task can still be on the path; A1020 wins with 30 % and has no predecessor, so the
  // path begins there.
  EXPECT_EQ(windows_.pathTaskIds.front(), "A1020");
}

TEST_F(PathReportTest, ColumnSharesAddUpToAHundredAndTheControlAsksForItsWidth) {
  MakePlan(BranchingPlan());
  ReportFor("X");
  int percent = 0;
  for (std::int16_t col = 0; col < Grid().Cols(); ++col) percent += Grid().ColWidthPercent(col);
  EXPECT_EQ(percent, 100);
  EXPECT_GT(Grid().ColWidthPercent(7), Grid().ColWidthPercent(5)) << "descriptions are wider than link texts";
  // These columns hold the remaining duration and the criticality of the path task and of the
  // linked task, and share one alignment.
  for (int col : {2, 3, 8, 9}) EXPECT_EQ(Grid().ColTextAlign(static_cast<std::int16_t>(col)), 1) << col;
}

// Index 4 is the spacer. It gets 100 less the other rounded shares and not its own rounded share:
// seven columns at 12 make 84, which leaves it 16.
TEST(PathReportWidthsTest, SharesRoundHalvesToEvenAndTheSpacerTakesTheRest) {
  // 1/3 of 100 each for the first three, the spacer's share and the rest.
  EXPECT_EQ(ColumnPercentages({10, 10, 10, 0, 0}), (std::vector<std::int16_t>{33, 33, 33, 0, 1}));
  // 12.5 % rounds to 12 (even), the spacer makes up the sum.
  EXPECT_EQ(ColumnPercentages({1, 1, 1, 1, 1, 1, 1, 1}), (std::vector<std::int16_t>{12, 12, 12, 12, 16, 12, 12, 12}));
  // The exact values noted beside these cases all end in a half and go to the even neighbour: 91.5
  // gives 92 but 78.5 gives 78. They fit three quarters of the width plus 16.5 with the flag set,
  // or plus 5 without it.
  EXPECT_EQ(PathGridControlWidth(100, true), 92);  // 91.5
  EXPECT_EQ(PathGridControlWidth(98, false), 78);  // 78.5
  EXPECT_EQ(PathGridControlWidth(102, false), 82);  // 81.5
  EXPECT_EQ(PathGridControlWidth(1000, true), 766);  // 766.5
}

TEST(PathReportWindowTest, TheGridAndButtonFollowTheWindow) {
  PathReportGeometry geometry;
  ASSERT_TRUE(ResizePathReportWindow(1000, 700, geometry));
  // At this size the grid is 15 narrower and 80 lower than the window, and the button starts 145
  // from the right edge.
  EXPECT_EQ(geometry.gridWidth, 985);
  EXPECT_EQ(geometry.gridHeight, 620);
  EXPECT_EQ(geometry.buttonLeft, 855);
  const PathReportGeometry before = geometry;
  // A width of 15 would leave the grid 1000 - 985 = 15 less, which is nothing. The function then
  // returns false and leaves the earlier grid size in place, as it does for the low window below.
  EXPECT_FALSE(ResizePathReportWindow(15, 700, geometry));
  EXPECT_FALSE(ResizePathReportWindow(1000, 125, geometry));
  EXPECT_EQ(geometry.gridWidth, before.gridWidth);
  EXPECT_EQ(geometry.gridHeight, before.gridHeight);
}

TEST(PathReportTextsTest, TasksAndLinksReadAsTheReportShowsThem) {
  SetLocaleValue(kLocaleDecimalSymbol, ",");
  EXPECT_EQ(CriticalityText(45.5), "45,5%") << "the user's decimal symbol";
  // The point has to be set again here, because the criticality texts below expect 45.5%.
  SetLocaleValue(kLocaleDecimalSymbol, ".");
  EXPECT_EQ(RemDurText(kStartMilestone, 0), "Mlstn");
  // Just the start milestone is shown as a word; a finish milestone shows its duration as a
  // number, like an ordinary task.
  EXPECT_EQ(RemDurText(kFinishMilestone, 0), "0");
  EXPECT_EQ(RemDurText(0, 12), "12");
  EXPECT_EQ(CriticalityText(45.5), "45.5%");
  EXPECT_EQ(CriticalityText(0), "0%");
  EXPECT_EQ(MarkedTaskId("A1020", true, false), "+A1020+");
  // A finished task has also started, and the finished mark takes precedence.
  EXPECT_EQ(MarkedTaskId("A1020", true, true), "*A1020*");
  EXPECT_EQ(MarkedTaskId("A1020", false, false), "A1020");
  struct Case {
    std::int32_t type, lag;
    double percent;
    const char* text;
  };
  // A percentage replaces the lag in the brackets, so lag 3 with 50 % reads SS[50%], but it shows
  // only when the lag itself is above zero: the last case has 50 % with lag 0 and reads SS. An
  // unknown link type such as 7 gives an empty text.
  for (const Case& c : {Case{2, 5, 0, "FS[5]"}, Case{0, 3, 50, "SS[50%]"}, Case{2, -2, 0, "FS"}, Case{3, 0, 0, "FF"},
                        Case{1, 0, 0, "SF"}, Case{7, 0, 0, ""}, Case{0, 0, 50, "SS"}})
    EXPECT_EQ(LinkText(c.type, c.lag, c.percent), c.text) << c.text;
}

}  // namespace
}  // namespace quel::critpath
