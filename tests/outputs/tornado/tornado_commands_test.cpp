// The tornado graph's commands and control panel on a fixture plan: graph
// data for the clipboard and the comma-separated file, bookmarks, the
// double click, the mode radio buttons, the View menu and the entry points
// that choose the tornado type and the task kinds.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <cmath>

#include "core/app/clipboard_port.h"
#include "core/text/csv_text.h"
#include "platform/drawing/text_measurer.h"
#include "outputs/tornado/tornado_settings.h"
#include "tests/outputs/tornado/tornado_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using CommandsAdjust = std::function<void(TornadoSettings&)>;

// Tests fill the fixture plan with tasks first and then call Open, which writes the run, stores
// the settings and returns an initialised window. The commands are called directly on
// CTornadoDlgV8, with no widgets involved, and their effects are read from the window, from its
// settings or from what the plan and the host recorded. The plan, the measurer and the host belong
// to the fixture and so outlast a window held in a test body. Two parameterised suites derive from
// this class to run the same steps over tables of cases.
class TornadoCommandsTest : public ::testing::Test {
 protected:
  TornadoCommandsTest() : plan(dir.path() / "site.rsk") {}

  // Tasks must be added before this call, because the run is written here. The settings are
  // prepared in a separate TornadoSettings and handed over as the plan's stored text, so the
  // window loads them as it would load saved ones. The host is set before Initialise, and adjust
  // runs after the tab is chosen, so it can override it.
  std::unique_ptr<CTornadoDlgV8> Open(int tab = 0, const CommandsAdjust& adjust = {}) {
    EXPECT_TRUE(plan.WriteRun());
    TornadoSettings settings(nullptr, nullptr);
    settings.Window().SetInt(CTornadoSettings::kSelectedTab, tab, false);
    if (adjust) adjust(settings);
    plan.stored = settings.Write();
    auto window = std::make_unique<CTornadoDlgV8>(plan, measurer);
    window->SetHost(&host);
    window->Initialise();
    return window;
  }

  // Sets the switch and the number of the first tab only; a test that opens on another tab does
  // not get this limit there.
  static CommandsAdjust Top(bool on, int count) {
    return [on, count](TornadoSettings& s) {
      s.Tab(0).SetBool(CTornadoTabSettings::kShowTopNumTasks, on, false);
      s.Tab(0).SetInt(CTornadoTabSettings::kNumTasks, count, false);
    };
  }

  TempDir dir;
  FixtureTornadoPlan plan;
  FixedTextMeasurer measurer;
  RecordingTornadoHost host;
};

// Four bars exist and the two longest are shown, so C and D must stay out of the text. The
// decimals depend on the size of the value: 1234.5 is written as 1,234 and 12.345 as 12.35.
TEST_F(TornadoCommandsTest, GraphDataHoldsTheShownBarsInOrderWithDecimalsByMagnitude) {
  plan.AddTask("A", 1234.5);
  plan.AddTask("B", 12.345);
  plan.AddTask("C", 1);
  plan.AddTask("D", 0.5);
  const auto window = Open(0, Top(true, 2));
  ASSERT_EQ(window->ShownBars(), 2);
  ASSERT_GT(window->Bars().size(), 2u);
  EXPECT_EQ(window->GraphDataText(), "A - Task A\t1,234\r\nB - Task B\t12.35\r\n");
  MemoryClipboard clipboard;
  window->CopyGraphData(clipboard);
  EXPECT_EQ(clipboard.GetText(), window->GraphDataText());
}

// The comma in the first name and the thousands comma in 1,234 would each split a field if it were
// not quoted. A quote inside a name is written twice, which happens in two places here because the
// id is repeated in the task's name.
TEST_F(TornadoCommandsTest, ExportQuotesBothFieldsSoEveryLineReadsAsTwo) {
  plan.AddTask("K,1", 1234.5);
  plan.AddTask("Q\"2", 50);
  const auto window = Open();
  const std::string file = (dir.path() / "Tornado.csv").string();
  std::string error;
  ASSERT_TRUE(window->ExportGraphData(file, error)) << error;
  // Binary mode keeps the line ends as they were written, so the comparison can see the \r\n.
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "\"K,1 - Task K,1\",\"1,234\"\r\n\"Q\"\"2 - Task Q\"\"2\",\"50.00\"\r\n");
  std::istringstream lines(bytes.str());
  // getline cuts at \n only and leaves the \r on the line, which must not change the count of two
  // fields.
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(CountCsvFields(line), 2) << line;
}

TEST_F(TornadoCommandsTest, ExportToAFolderThatIsNotThereFailsAndWritesNothing) {
  plan.AddTask("A", 10);
  const auto window = Open();
  std::string error;
  EXPECT_FALSE(window->ExportGraphData((dir.path() / "missing" / "t.csv").string(), error));
  EXPECT_FALSE(error.empty());
}

// The clipboard starts with other text to show that the copy replaces it. IsOffered tells an empty
// text that was put there from a clipboard holding no text at all.
TEST_F(TornadoCommandsTest, NoShownBarCopiesAnEmptyText) {
  plan.AddTask("A", 10);
  const auto window = Open(0, Top(true, 0));
  MemoryClipboard clipboard;
  clipboard.SetText("before");
  window->CopyGraphData(clipboard);
  EXPECT_TRUE(clipboard.IsOffered(kClipText));
  EXPECT_EQ(clipboard.GetText(), "");
}

TEST_F(TornadoCommandsTest, StatisticsTextIsTheGridsText) {
  plan.AddTask("A", 10);
  const auto window = Open();
  MemoryClipboard clipboard;
  window->CopyStatisticsText(clipboard);
  EXPECT_EQ(clipboard.GetText(), window->StatisticsGrid().GetText());
  // Guards against the comparison above passing on two empty texts.
  EXPECT_NE(clipboard.GetText().find("Correlation between:"), std::string::npos);
}

// One row of the table: whether the top limit is on, its number, how many tasks the plan has, and
// how many bookmarks must result.
struct BookmarkCase {
  const char* name;
  bool top;
  int count;
  int tasks;
  std::size_t bookmarked;
};

class TornadoBookmarkTest : public TornadoCommandsTest, public ::testing::WithParamInterface<BookmarkCase> {};

TEST_P(TornadoBookmarkTest, BookmarksTheTopBarsOrEveryListedOne) {
  const BookmarkCase& c = GetParam();
  // The values rise with i, so the task added last has the longest bar and comes first in Bars().
  // With five tasks and a limit of two, T4 and T3 are the ones marked.
  for (int i = 0; i < c.tasks; ++i) plan.AddTask("T" + std::to_string(i), 10.0 + i);
  const auto window = Open(0, Top(c.top, c.count));
  EXPECT_EQ(window->BookmarkVisibleTasks(), static_cast<int>(c.bookmarked));
  EXPECT_EQ(plan.bookmarked.size(), c.bookmarked);
  // The longest bars are the ones marked.
  for (std::size_t i = 0; i < c.bookmarked; ++i) EXPECT_TRUE(plan.bookmarked.contains(window->Bars()[i].task));
}

// With the limit on, the result is the smaller of the limit and the number of bars: 10 and 4 give
// 4, 2 and 5 give 2. With it off the number is ignored and all 5 bars are marked. No bars at all
// gives 0 and no failure.
INSTANTIATE_TEST_SUITE_P(Cases, TornadoBookmarkTest,
                         ::testing::Values(BookmarkCase{"TopTenOfFour", true, 10, 4, 4},
                                           BookmarkCase{"TopTwoOfFive", true, 2, 5, 2},
                                           BookmarkCase{"TopOffEveryBar", false, 2, 5, 5},
                                           BookmarkCase{"NoBars", true, 10, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// A point's index counts within its own channel, so it differs from the bar's index as soon as the
// bars are spread over channels. Sorted by length the bars are P, R, Q; channel 0 holds P and Q,
// which makes its point 1 bar 2.
TEST_F(TornadoCommandsTest, DoubleClickMapsEachChannelsPointToItsBar) {
  const int plain = plan.AddTask("P", 90);
  const int impact = plan.AddTask("R", 50);
  plan.AddTask("Q", 20);
  plan.SetText(impact, "RiskTaskType", "RiskImpact");
  plan.SetText(plain, "RiskTaskType", "Other");
  plan.MakeBuiltPlan();
  const auto window = Open(0, [](TornadoSettings& s) { s.Tab(0).SetBool(CTornadoTabSettings::kShowRiskImpact, true, false); });
  ASSERT_EQ(window->Bars().size(), 3u);
  // Channel 1 holds the risk impact only: its point 0 is bar 1.
  EXPECT_EQ(window->BarAt(0, 0), 0);
  EXPECT_EQ(window->BarAt(0, 1), 2);
  EXPECT_EQ(window->BarAt(1, 0), 1);
  // A point past the end of a channel gives -1, and so does channel 2, which has no point for
  // these tasks.
  EXPECT_EQ(window->BarAt(1, 1), -1);
  EXPECT_EQ(window->BarAt(2, 0), -1);
}

// The result tells the caller whether to close the window. Without a task view the task is still
// remembered as chosen, but a message is shown, nothing is stored and the window stays.
TEST_F(TornadoCommandsTest, DoubleClickClosesOnlyWhenATaskViewCanShowTheTask) {
  plan.AddTask("A", 90);
  plan.AddTask("B", 40);
  const auto window = Open();
  EXPECT_FALSE(window->OnBarDoubleClick(1, false, false));
  EXPECT_EQ(window->ChosenTaskId(), "B");
  ASSERT_EQ(plan.prompt.Shown().size(), 1u);
  EXPECT_NE(plan.prompt.Shown()[0].text.find("only if you come from a Gantt Chart"), std::string::npos);
  EXPECT_EQ(plan.stores, 0);
  window->SetGoToTaskOffered(true);
  EXPECT_TRUE(window->OnBarDoubleClick(0, false, false));
  EXPECT_EQ(window->ChosenTaskId(), "A");
  EXPECT_EQ(plan.stores, 1);
  // Bar 7 does not exist among two bars, so the window stays open even though going to a task is
  // offered.
  EXPECT_FALSE(window->OnBarDoubleClick(7, false, false));
}

// ---- Modes, View menu and the control panel ----------------------------------------

TEST_F(TornadoCommandsTest, ModesReturnToTheTabTheyLeft) {
  plan.AddTask("A", 90);
  plan.MakeBuiltPlan();
  const auto window = Open(kTornadoCostTab);
  // The argument true stands for risks and false for tasks. Leaving the cost tab leads to the risk
  // cost tab, and going back returns to cost.
  window->OnModeRadio(true);
  EXPECT_EQ(window->SelectedTab(), kTornadoRiskCostTab);
  window->OnModeRadio(false);
  EXPECT_EQ(window->SelectedTab(), kTornadoCostTab);
  window->OnTabChanged(2);
  // This time risk mode is entered by choosing a tab and not by the radio button; tab 2 must be
  // remembered all the same, and the host is told of the return to it.
  window->OnTabChanged(kTornadoRiskDurationTab);
  window->OnModeRadio(false);
  EXPECT_EQ(window->SelectedTab(), 2);
  EXPECT_EQ(host.tabs.back(), 2);
}

// MakeBuiltPlan is not called here, so the request must leave tab 1 selected, with both the radio
// button and the menu's second entry greyed.
TEST_F(TornadoCommandsTest, RisksRadioIsRefusedOnAPlanNotBuiltFromTheRegister) {
  plan.AddTask("A", 90);
  const auto window = Open(1);
  window->OnModeRadio(true);
  EXPECT_EQ(window->SelectedTab(), 1);
  EXPECT_FALSE(window->Controls().risksEnabled);
  EXPECT_FALSE(window->ViewMenu().enabled[1]);
}

// The first two menu entries are the modes and tab t is entry t + 2, so tab 3 is checked at entry
// 5. Tabs below kTornadoRiskDurationTab belong to task mode.
TEST_F(TornadoCommandsTest, ViewMenuChecksTheModeAndTabAndGreysTheOtherModesTabs) {
  plan.AddTask("A", 90);
  plan.MakeBuiltPlan();
  const auto window = Open(3);
  TornadoViewMenu menu = window->ViewMenu();
  EXPECT_TRUE(menu.checked[0]);
  EXPECT_FALSE(menu.checked[1]);
  for (int tab = 0; tab < kTornadoTabCount; ++tab) {
    EXPECT_EQ(menu.checked[static_cast<std::size_t>(tab + 2)], tab == 3) << tab;
    EXPECT_EQ(menu.enabled[static_cast<std::size_t>(tab + 2)], tab < kTornadoRiskDurationTab) << tab;
  }
  window->OnModeRadio(true);
  // The menu is held by value, so it has to be fetched again to show the new mode.
  menu = window->ViewMenu();
  EXPECT_TRUE(menu.checked[1]);
  EXPECT_TRUE(menu.checked[kTornadoRiskDurationTab + 2]);
  EXPECT_TRUE(menu.enabled[kTornadoRiskCostTab + 2]);
  EXPECT_FALSE(menu.enabled[2]);
  // In risk mode every task-kind box is greyed.
  for (const bool enabled : window->Controls().kindEnabled) EXPECT_FALSE(enabled);
}

// The text is applied as it stands after each edit: an empty edit means 0 bars and no error, and
// 15 then brings the bars back. Turning the switch off shows all 20, whatever the number says.
TEST_F(TornadoCommandsTest, EveryKeystrokeInShowTopRedrawsTheGraph) {
  for (int i = 0; i < 20; ++i) plan.AddTask("T" + std::to_string(i), 10.0 + i);
  const auto window = Open(0, Top(true, 10));
  window->SetNumTasksText("3");
  EXPECT_EQ(window->ShownBars(), 3);
  window->SetNumTasksText("");
  EXPECT_EQ(window->ShownBars(), 0);
  window->SetNumTasksText("15");
  EXPECT_EQ(window->ShownBars(), 15);
  EXPECT_EQ(window->Controls().numTasks, "15");
  window->SetSwitch(TornadoSwitch::showTop, false);
  EXPECT_EQ(window->ShownBars(), 20);
}

// Box 2 governs the start milestone M: ticking it gives two bars and marks the settings changed,
// and clearing it leaves only N.
TEST_F(TornadoCommandsTest, TaskKindBoxesFilterTheBars) {
  plan.AddTask("N", 50);
  plan.AddTask("M", 40, kTaskStartMilestone);
  const auto window = Open();
  window->SetTaskKindShown(2, true);
  ASSERT_EQ(window->Bars().size(), 2u);
  EXPECT_TRUE(window->Settings().IsChanged());
  window->SetTaskKindShown(2, false);
  EXPECT_EQ(window->Bars().size(), 1u);
  EXPECT_FALSE(window->Controls().kindChecked[2]);
  EXPECT_FALSE(window->Controls().kindEnabled[5]);
}

// ---- Entry points ---------------------------------------------------------------------

TEST_F(TornadoCommandsTest, TornadoTypesRoundTripAndOthersGiveDurationSensitivity) {
  plan.AddTask("A", 90);
  const auto window = Open();
  // Every type is accepted and read back, the risk types included, although this plan is not a
  // built one and the radio button would refuse them there. The second argument alternates so that
  // both values are tried.
  for (int type = 0; type < kTornadoTabCount; ++type) {
    EXPECT_EQ(window->SetTornadoType(type, type % 2 == 0), 1);
    EXPECT_EQ(window->GetTornadoType(), type);
  }
  // One number past the last tab and one below zero must both fall back to tab 0 in mode 0.
  for (const int type : {7, -1}) {
    window->SetTornadoType(type, true);
    EXPECT_EQ(window->SelectedTab(), 0) << type;
    EXPECT_EQ(window->Settings().Window().GetInt(CTornadoSettings::kTornadoMode), 0) << type;
  }
}

// One row of the table: the tab to open on, whether the plan is a built one, the task kind's
// number, and the return value, 1 for accepted and 0 for refused.
struct ShowTaskCase {
  const char* name;
  int tab;
  bool builtPlan;
  int taskType;
  int result;
};

class TornadoShowTaskTypeTest : public TornadoCommandsTest, public ::testing::WithParamInterface<ShowTaskCase> {};

TEST_P(TornadoShowTaskTypeTest, ShowTaskTypeRefusesRiskTabsAndRegisterKindsElsewhere) {
  const ShowTaskCase& c = GetParam();
  plan.AddTask("A", 90);
  if (c.builtPlan) plan.MakeBuiltPlan();
  // A risk tab is stored together with risk mode, so that the window opens in a state where the
  // two agree.
  const auto window = Open(c.tab, [&c](TornadoSettings& s) {
    if (c.tab >= kTornadoRiskDurationTab) s.Window().SetInt(CTornadoSettings::kTornadoMode, 1, false);
  });
  // The test asks for the opposite of the present state, so an accepted call is always visible: a
  // kind that was 1 must read 0 afterwards. A refused call must leave the old value.
  const int before = window->GetShowTaskType(c.taskType);
  EXPECT_EQ(window->SetShowTaskType(c.taskType, before == 0), c.result);
  EXPECT_EQ(window->GetShowTaskType(c.taskType), c.result == 1 ? (before == 0 ? 1 : 0) : before);
}

// Kind 0 is refused on the risk tabs even in a built plan, while kinds 6 and 7 need a built plan
// to be accepted on a task tab. Kind 8 is unknown and refused everywhere it is tried.
INSTANTIATE_TEST_SUITE_P(Cases, TornadoShowTaskTypeTest,
                         ::testing::Values(ShowTaskCase{"NormalOnTaskTab", 0, false, 0, 1},
                                           ShowTaskCase{"HammockOnTaskTab", 2, false, 4, 1},
                                           ShowTaskCase{"NormalOnRiskDurationTab", 5, true, 0, 0},
                                           ShowTaskCase{"NormalOnRiskCostTab", 6, true, 0, 0},
                                           ShowTaskCase{"RiskImpactNotBuilt", 0, false, 6, 0},
                                           ShowTaskCase{"RiskImpactBuilt", 0, true, 6, 1},
                                           ShowTaskCase{"BaseTaskBuilt", 1, true, 7, 1},
                                           ShowTaskCase{"Unknown", 0, true, 8, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TornadoCommandsTest, RiskImpactAndBaseTaskMapToTheirOwnKeys) {
  plan.AddTask("A", 90);
  plan.MakeBuiltPlan();
  const auto window = Open();
  // The two kinds are given opposite values, so writing either one to the other's key would be
  // noticed.
  window->SetShowTaskType(6, true);
  window->SetShowTaskType(7, false);
  EXPECT_TRUE(window->Settings().Tab(0).GetBool(CTornadoTabSettings::kShowRiskImpact));
  EXPECT_FALSE(window->Settings().Tab(0).GetBool(CTornadoTabSettings::kShowBaseTask));
}

TEST_F(TornadoCommandsTest, SplitterToTheEdgeHidesTheStatistics) {
  plan.AddTask("A", 90);
  const auto window = Open();
  // The grid's share is its width over the sum of both: 300 of 1000 gives 0.3. At 5 of 1000 the
  // grid counts as closed and the statistics are switched off.
  window->OnSplitterReleased(700, 300);
  EXPECT_DOUBLE_EQ(window->GridShare(), 0.3);
  EXPECT_TRUE(window->Settings().Window().GetBool(CTornadoSettings::kShowStats));
  window->OnSplitterReleased(995, 5);
  EXPECT_FALSE(window->Settings().Window().GetBool(CTornadoSettings::kShowStats));
  // With both widths 0 there is no sum to take a share of, and the hidden state must stay as it
  // was.
  window->OnSplitterReleased(0, 0);
  EXPECT_FALSE(window->Settings().Window().GetBool(CTornadoSettings::kShowStats));
}

TEST_F(TornadoCommandsTest, StatisticsFontCountsAsAChangeOnlyWhenItDiffers) {
  plan.AddTask("A", 90);
  const auto window = Open();
  const CTornadoSettings& record = window->Settings().Window();
  const LOGFONT font = record.GetFont(CTornadoSettings::kGridFont);
  // Passes back exactly what the record holds, which must not mark the settings as changed and so
  // cause a needless save.
  window->SetStatisticsFont(record.GetBool(CTornadoSettings::kAutoGridFont), font);
  EXPECT_FALSE(window->Settings().IsChanged());
  LOGFONT bigger = font;
  bigger.lfHeight = -20;
  window->SetStatisticsFont(false, bigger);
  EXPECT_TRUE(window->Settings().IsChanged());
  EXPECT_EQ(window->StatisticsGrid().GetFont().lfHeight, -20);
}

// ---- Scrolling ----------------------------------------------------------------------

TEST_F(TornadoCommandsTest, HoldingDownSpeedsUpAndStopsAtTheLastSlot) {
  for (int i = 0; i < 30; ++i) plan.AddTask("T" + std::to_string(i), 10.0 + i);
  const auto window = Open(0, Top(true, 10));
  // A reference to the live axis, so axis.min below reads the present scroll position each time,
  // while top is a copy of the first one.
  const PlotAxis& axis = *window->Plot().FindAxis(kTornadoPositionAxis);
  const double h = window->Settings().Tab(0).GetInt(CTornadoTabSettings::kBarHeight) / 200.0;
  const double top = axis.min;
  // The position axis runs from 1 to 30 with one slot to a bar. Ten shown bars start at slot 30 -
  // 10 + 1 = 21, and the axis begins h below it, half a bar's height, so that the lowest bar is
  // not cut.
  EXPECT_NEAR(top, 30 - 10 + 1 - h, 1e-9);
  // The up button at the first slot does not move.
  ASSERT_TRUE(window->OnScrollButtonDown(window->ScrollButtons()[0]));
  EXPECT_EQ(window->ScrollStep(), -1);
  EXPECT_DOUBLE_EQ(axis.min, top);
  window->OnScrollButtonUp();

  // Entries 2 and 3 of ScrollButtons are the down button and its pressed picture; exactly one of
  // them should be visible, and the two swap on press and release.
  ASSERT_TRUE(window->OnScrollButtonDown(window->ScrollButtons()[2]));
  EXPECT_TRUE(window->Plot().Annotations()[static_cast<std::size_t>(window->ScrollButtons()[3])].visible);
  double last = 10;
  int steps = 0;
  // ScrollStep moves the axis and returns the wait before the next step, or -1 when it can go no
  // further. The waits may only shrink, within 1 to 10. The limit of 10000 keeps a scroll that
  // never ends from hanging the test.
  for (double wait; (wait = window->ScrollStep()) >= 0 && steps < 10000; ++steps) {
    EXPECT_LE(wait, last);
    EXPECT_GE(wait, 1);
    last = wait;
  }
  // The way from slot 21 down to slot 1 is 20 slots, so more than 50 steps means that a step is on
  // average less than half a slot.
  EXPECT_GT(steps, 50);
  EXPECT_LT(last, 10);
  EXPECT_DOUBLE_EQ(axis.min, 1 - h);
  window->OnScrollButtonUp();
  EXPECT_FALSE(window->IsScrolling());
  EXPECT_TRUE(window->Plot().Annotations()[static_cast<std::size_t>(window->ScrollButtons()[2])].visible);
  EXPECT_FALSE(window->Plot().Annotations()[static_cast<std::size_t>(window->ScrollButtons()[3])].visible);
}

TEST_F(TornadoCommandsTest, LettingGoSettlesOnAWholeSlot) {
  for (int i = 0; i < 30; ++i) plan.AddTask("T" + std::to_string(i), 10.0 + i);
  const auto window = Open(0, Top(true, 10));
  const PlotAxis& axis = *window->Plot().FindAxis(kTornadoPositionAxis);
  const double h = window->Settings().Tab(0).GetInt(CTornadoTabSettings::kBarHeight) / 200.0;
  ASSERT_TRUE(window->OnScrollButtonDown(window->ScrollButtons()[2]));
  for (int i = 0; i < 7; ++i) ASSERT_GE(window->ScrollStep(), 0);
  // Copied before the release, because letting go moves the axis. If h were 0.3 and the scroll had
  // reached 20.1, the axis would settle at 20 - 0.3 = 19.7, which is onward in the direction of
  // the scroll and not back.
  const double reached = axis.min;
  window->OnScrollButtonUp();
  EXPECT_DOUBLE_EQ(axis.min, std::floor(reached) - h);
  EXPECT_NEAR(std::fmod(axis.min + h, 1.0), 0.0, 1e-9);
  EXPECT_LE(axis.min, reached);
}

TEST_F(TornadoCommandsTest, ScrollButtonsDoNothingWhenEveryBarIsShown) {
  for (int i = 0; i < 5; ++i) plan.AddTask("T" + std::to_string(i), 10.0 + i);
  const auto window = Open(0, Top(true, 10));
  // Five bars fit within the limit of ten, so the press is refused, and a step without an accepted
  // press returns -1.
  EXPECT_FALSE(window->OnScrollButtonDown(window->ScrollButtons()[2]));
  EXPECT_EQ(window->ScrollStep(), -1);
}

}  // namespace
}  // namespace quel
