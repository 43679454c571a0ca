// The Gantt Chart dialog's fields on a real view: what they show of the
// settings, what OK writes back, the chart's width when it is hidden and
// shown, and the one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/gantt_chart_fields.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

// The dialog refers to a calendar by its position in this list, while the settings keep its name.
// Position 1 is "Night shift".
const std::vector<std::string> kGanttTestCalendars = {"Standard", "Night shift", "Weekends"};

struct CurtainCase {
  const char* name;
  bool shown;
  int position;
  // 0 when the curtain is off, otherwise the position plus one, so that position 0 can be told
  // apart from off.
  int stored;
};

class GanttChartCurtain : public testing::TestWithParam<CurtainCase> {};

TEST_P(GanttChartCurtain, TheStoredCurtainIsOffOrThePositionPlusOne) {
  const CurtainCase c = GetParam();
  BarchartSettings settings;
  GanttChartFields fields = GanttChartFields::FromSettings(settings);
  fields.showCurtain = c.shown;
  fields.curtainPosition = c.position;
  // ApplyTo() looks this index up in the list it is given, so the list must be in the order the
  // dialog showed. The name is stored even when the curtain is off.
  fields.curtainCalendar = 1;
  fields.ApplyTo(settings, kGanttTestCalendars);
  EXPECT_EQ(settings.m_curtainMode, c.stored);
  EXPECT_EQ(settings.m_curtainCalendarName, "Night shift");
}

// Switching the curtain off stores 0 whatever the position: "OffWithInFront" has position 2 and
// still gives 0, so the place is not remembered in this value.
INSTANTIATE_TEST_SUITE_P(Positions, GanttChartCurtain,
                         testing::Values(CurtainCase{"OffWithBehind", false, 0, 0},
                                         CurtainCase{"OffWithInFront", false, 2, 0},
                                         CurtainCase{"Behind", true, 0, 1}, CurtainCase{"Between", true, 1, 2},
                                         CurtainCase{"InFront", true, 2, 3}),
                         [](const testing::TestParamInfo<CurtainCase>& caseInfo) { return caseInfo.param.name; });

TEST(GanttChartFields, ACurtainThatIsOffShowsTheFirstPosition) {
  BarchartSettings settings;
  settings.m_curtainMode = 0;
  // Taking one from a stored 0 would give -1, which is no position, so an off curtain shows
  // position 0 instead. A stored 3 gives 2.
  EXPECT_EQ(GanttChartFields::FromSettings(settings).curtainPosition, 0);
  EXPECT_FALSE(GanttChartFields::FromSettings(settings).showCurtain);
  settings.m_curtainMode = 3;
  EXPECT_EQ(GanttChartFields::FromSettings(settings).curtainPosition, 2);
}

TEST(GanttChartFields, LinkWidthsShowAsIndexesAndGoBackAsWidths) {
  BarchartSettings settings;
  settings.m_linkWidth = 1;
  settings.m_drivingLinkWidth = 3;
  settings.m_branchLinkWidth = 2;
  GanttChartFields fields = GanttChartFields::FromSettings(settings);
  // The index is the width minus one: widths 1, 3 and 2 show as 0, 2 and 1. ApplyTo() adds the one
  // again, so index 2 is stored as 3, and the branch index that was not touched returns its width
  // of 2.
  EXPECT_EQ(fields.linkWidthIndex, 0);
  EXPECT_EQ(fields.drivingLinkWidthIndex, 2);
  EXPECT_EQ(fields.branchLinkWidthIndex, 1);
  fields.linkWidthIndex = 2;
  fields.drivingLinkWidthIndex = 0;
  fields.ApplyTo(settings, kGanttTestCalendars);
  EXPECT_EQ(settings.m_linkWidth, 3);
  EXPECT_EQ(settings.m_drivingLinkWidth, 1);
  EXPECT_EQ(settings.m_branchLinkWidth, 2);
}

struct DowntimeCase {
  char16_t stored;
  bool shown;
  bool inFront;
};

class GanttChartDowntime : public testing::TestWithParam<DowntimeCase> {};

// The letter gives the place, b for in front and f for not, and its case tells whether downtime is
// shown. Hidden downtime thus keeps its place as a capital, unlike the curtain.
TEST_P(GanttChartDowntime, TheDowntimeCharacterCarriesShownAndPlace) {
  const DowntimeCase c = GetParam();
  BarchartSettings settings;
  settings.m_downtimeMode = c.stored;
  const GanttChartFields fields = GanttChartFields::FromSettings(settings);
  EXPECT_EQ(fields.showDowntime, c.shown);
  EXPECT_EQ(fields.downtimeInFront, c.inFront);
  // Writing into fresh settings makes the character come from the two fields and not from the
  // value that was loaded.
  BarchartSettings back;
  fields.ApplyTo(back, kGanttTestCalendars);
  EXPECT_EQ(back.m_downtimeMode, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Characters, GanttChartDowntime,
                         testing::Values(DowntimeCase{u'b', true, true}, DowntimeCase{u'f', true, false},
                                         DowntimeCase{u'B', false, true}, DowntimeCase{u'F', false, false}),
                         [](const testing::TestParamInfo<DowntimeCase>& caseInfo) {
                           // The character itself names the case, so the four names differ in
                           // letter or in case.
                           return std::string(1, static_cast<char>(caseInfo.param.stored));
                         });

TEST(GanttChartFields, EveryFieldGoesBackAsItCame) {
  BarchartSettings settings;
  // The dialog's flag is the reverse of the stored one: 0 here must load as ignoreIndividualStyles
  // being true, and must be turned round again on the way back.
  settings.m_useIndividualStyles = 0;
  settings.m_floatDisplay = 1;
  settings.m_percentCompleteDisplay = 1;
  settings.m_baselineMode = u'u';
  settings.m_showOffPageLinks = 1;
  settings.m_distributionTransparency = 60;
  settings.m_downtimeStyleA.FromString("1|2|3|4|5|0|0|1|0|0|0");
  // The target already holds the same values, so the checks below show that loading and applying
  // without an edit changes none of them.
  BarchartSettings copy = settings;
  GanttChartFields::FromSettings(settings).ApplyTo(copy, kGanttTestCalendars);
  EXPECT_EQ(copy.m_useIndividualStyles, 0U);
  EXPECT_EQ(copy.m_floatDisplay, 1);
  EXPECT_EQ(copy.m_percentCompleteDisplay, 1);
  EXPECT_EQ(copy.m_baselineMode, u'u');
  EXPECT_EQ(copy.m_showOffPageLinks, 1U);
  EXPECT_EQ(copy.m_distributionTransparency, 60);
  EXPECT_EQ(copy.m_downtimeStyleA, settings.m_downtimeStyleA);
  EXPECT_TRUE(GanttChartFields::FromSettings(settings).ignoreIndividualStyles);
}

TEST(GanttChartFields, TransparencyOutsideZeroToHundredIsRefused) {
  GanttChartFields fields;
  // Both bounds are valid themselves; the first refused values are -1 and 101.
  for (int value : {0, 100}) {
    fields.distributionTransparency = value;
    EXPECT_TRUE(fields.TransparencyValid()) << value;
  }
  for (int value : {-1, 101}) {
    fields.distributionTransparency = value;
    EXPECT_FALSE(fields.TransparencyValid()) << value;
  }
}

struct ChartWidthCase {
  const char* name;
  int remembered;
  int areaRight;
  int right;
};

class GanttChartWidth : public testing::TestWithParam<ChartWidthCase> {};

TEST_P(GanttChartWidth, ShowingAgainOpensTheRememberedWidthInsideTheArea) {
  const ChartWidthCase c = GetParam();
  // The chart goes from hidden to shown with both splitters at 300. The right one opens at 300
  // plus the remembered width, held to 4 short of the area's right edge but never less than 40
  // beyond the left splitter.
  const ChartWidthChange shown = ApplyChartWidthRule(false, true, 300, 300, c.remembered, c.areaRight);
  EXPECT_EQ(shown.rightSplitterX, c.right);
}

// 300 + 400 gives 700 and fits. 300 + 900 = 1200 is cut to 1000 - 4 = 996. With the area ending at
// 200 the cut would give 196, left of the divider, so the minimum wins with 300 + 40 = 340. A
// remembered width of 0 ends at the same minimum.
INSTANTIATE_TEST_SUITE_P(Widths, GanttChartWidth,
                         testing::Values(ChartWidthCase{"Fits", 400, 1000, 700},
                                         ChartWidthCase{"BeyondTheArea", 900, 1000, 996},
                                         ChartWidthCase{"AreaLeftOfTheDivider", 900, 200, 340},
                                         ChartWidthCase{"NothingRemembered", 0, 1000, 340}),
                         [](const testing::TestParamInfo<ChartWidthCase>& caseInfo) { return caseInfo.param.name; });

TEST(GanttChartFields, HidingRemembersTheWidthAndClosesTheChart) {
  // The right splitter closes onto the left one at 250, and the distance between them, 680 - 250 =
  // 430, is remembered for showing the chart again.
  const ChartWidthChange hidden = ApplyChartWidthRule(true, false, 250, 680, 0, 1000);
  EXPECT_EQ(hidden.rightSplitterX, 250);
  EXPECT_EQ(hidden.rememberedWidth, 430);
  // Without a change of visibility both values pass through, so the older remembered width of 17
  // is not replaced by the current 430.
  const ChartWidthChange unchanged = ApplyChartWidthRule(true, true, 250, 680, 17, 1000);
  EXPECT_EQ(unchanged.rightSplitterX, 680);
  EXPECT_EQ(unchanged.rememberedWidth, 17);
}

class GanttChartViewTest : public ViewUndoPlanTest {};

TEST_F(GanttChartViewTest, HidingAndShowingTheChartGivesTheFormerWidthShortenedToTheView) {
  View().OnSize(1000, 600);
  // A reference to the view's own settings, so what each TakeGanttChartFields() call writes is
  // visible through it.
  BarchartSettings& settings = View().Settings();
  settings.m_leftSplitterX = 200;
  // The chart is 500 wide here, and that is the width remembered when it is hidden.
  settings.m_rightSplitterX = 700;
  GanttChartFields fields = GanttChartFields::FromSettings(settings);
  fields.showGanttChart = false;
  View().TakeGanttChartFields(fields);
  EXPECT_EQ(settings.m_rightSplitterX, 200);
  // The view narrows while the chart is hidden.
  View().OnSize(600, 600);
  fields.showGanttChart = true;
  View().TakeGanttChartFields(fields);
  // The remembered width would put the splitter at 200 + 500 = 700, outside the narrowed view. It
  // stops at 582 instead, which is the view's 600 less 14 and less the 4 kept free at the area's
  // edge.
  EXPECT_EQ(settings.m_rightSplitterX, 600 - 14 - 4);
}

TEST_F(GanttChartViewTest, OkIsOneUndoStepBackToTheSameBytes) {
  const std::string before = ViewStream();
  const int steps = UndoCount();
  GanttChartFields fields = GanttChartFields::FromSettings(View().Settings());
  fields.showLinks = false;
  fields.showCurtain = true;
  fields.curtainPosition = 1;
  fields.floatDisplay = 0;
  View().TakeGanttChartFields(fields);
  EXPECT_EQ(View().Settings().m_showLinks, 0U);
  // Position 1 is stored as 2, one more than the position.
  EXPECT_EQ(View().Settings().m_curtainMode, 2);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(UndoText(), "Undo Format Gantt Chart\tCtrl+Z");
  EXPECT_TRUE(Plan().IsModified());
  Plan().OnUndo();
  EXPECT_EQ(ViewStream(), before);
}

}  // namespace

}  // namespace quel
