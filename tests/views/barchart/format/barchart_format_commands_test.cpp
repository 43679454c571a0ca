// The Gantt view's dialog-free format commands on a real plan: zoom as undo
// steps, the chart's show/hide switches, text styles and justification.
#include <gtest/gtest.h>

#include <functional>

#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/format/barchart_format_commands.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

// Commands are run through a CommandTarget by their numbers, as a menu or toolbar would do it, and
// then the view's settings, the button state and the undo count are compared. Settings that a test
// writes directly make no undo step, so UndoCount() counts only what the commands did.
class BarchartFormatCommandsTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    ViewUndoPlanTest::SetUp();
    // The commands get a function that returns the view rather than the view itself. It captures
    // the fixture, which owns target_ and so lives as long as the handlers.
    RegisterBarchartFormatCommands(target_, [this] { return &View(); });
  }
  // Each call asks with a fresh CommandState, so nothing is left over from an earlier query.
  CommandState State(int command) {
    CommandState state(command);
    target_.RunUpdate(state);
    return state;
  }
  // RunCommand() is expected to return true even for a command that is switched off, as two tests
  // below run one; the handler itself must then leave the settings alone.
  void Run(int command) { ASSERT_TRUE(target_.RunCommand(command)); }

  CommandTarget target_;
};

TEST_F(BarchartFormatCommandsTest, ZoomInOnAPlanOfOneSubUnitStopsAtDays) {
  ASSERT_EQ(Plan().GetSubUnitsPerDay(), 1);
  View().Settings().m_zoomLevel = 3;
  ASSERT_TRUE(State(kZoomInCommand).enabled);
  Run(kZoomInCommand);
  EXPECT_EQ(View().Settings().m_zoomLevel, 2);
  EXPECT_FALSE(State(kZoomInCommand).enabled);
  EXPECT_FALSE(State(kFirstTimescaleLevelCommand).enabled);  // Hours
  Run(kFirstTimescaleLevelCommand);
  EXPECT_EQ(View().Settings().m_zoomLevel, 2);
  // The one step is the zoom from 3 to 2. The refused command for level 1 added none, so a single
  // undo leads back to 3.
  EXPECT_EQ(UndoCount(), 1);
  Plan().OnUndo();
  EXPECT_EQ(View().Settings().m_zoomLevel, 3);
}

TEST_F(BarchartFormatCommandsTest, ZoomingToTheShownLevelMakesNoUndoStep) {
  const int level = View().Settings().m_zoomLevel;
  // The level commands are numbered in a row from level 1, so level 3 is the first command + 2.
  Run(kFirstTimescaleLevelCommand + level - 1);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(State(kFirstTimescaleLevelCommand + level - 1).checked, 1);
}

// The setting goes through three states and is back at 0 after the third press. The button is
// pressed in state 0 and not in the two others.
TEST_F(BarchartFormatCommandsTest, ShowHideFloatTakesThreePressesAndShowsPressedOnlyInStateZero) {
  View().Settings().m_floatDisplay = 0;
  EXPECT_EQ(State(kShowHideFloatCommand).checked, 1);
  Run(kShowHideFloatCommand);
  EXPECT_EQ(State(kShowHideFloatCommand).checked, 0);
  Run(kShowHideFloatCommand);
  EXPECT_EQ(State(kShowHideFloatCommand).checked, 0);
  Run(kShowHideFloatCommand);
  EXPECT_EQ(View().Settings().m_floatDisplay, 0);
  EXPECT_EQ(State(kShowHideFloatCommand).checked, 1);
  // No chart: never pressed.
  View().Settings().m_showGanttChart = 0;
  // The setting is still 0, which would show as pressed, but the hidden chart takes precedence.
  EXPECT_EQ(State(kShowHideFloatCommand).checked, 0);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(BarchartFormatCommandsTest, TheOtherSwitchesFlipTheirSettingWithoutAnUndoStep) {
  const char16_t downtime = View().Settings().m_downtimeMode;
  const unsigned links = View().Settings().m_showLinks;
  Run(kShowHideDowntimeCommand);
  Run(kShowHideLinksCommand);
  EXPECT_NE(View().Settings().m_downtimeMode, downtime);
  EXPECT_NE(View().Settings().m_showLinks, links);
  Run(kShowHideDowntimeCommand);
  EXPECT_EQ(View().Settings().m_downtimeMode, downtime);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(BarchartFormatCommandsTest, BoldOnABoldAndAPlainTaskMakesBothBoldThenForcesBothOffAndMarksThePlan) {
  Task("A").FontStyle = 1;
  Task("D").FontStyle = 0;
  View().Selection().Select(0, RowOf("A"));
  View().Selection().AddCell(0, RowOf("D"));
  // Cleared after the styles are set up, so that IsModified() below can only come from the
  // command.
  Plan().SetModifiedFlag(false);
  // A mixed selection is made bold as a whole first: A stays 1 and D goes from 0 to 1. Only when
  // both are bold does the next press turn them off, and it stores 256 rather than going back to
  // 0.
  Run(kBoldCommand);
  EXPECT_EQ(Task("A").FontStyle, 1);
  EXPECT_EQ(Task("D").FontStyle, 1);
  EXPECT_TRUE(Plan().IsModified());
  EXPECT_EQ(State(kBoldCommand).checked, 1);
  Run(kBoldCommand);
  EXPECT_EQ(Task("A").FontStyle, 256);
  EXPECT_EQ(Task("D").FontStyle, 256);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(BarchartFormatCommandsTest, JustifyActsOnTheCurrentColumnAndNotOnWholeRows) {
  View().Selection().Select(1, RowOf("A"));
  Run(kLeftJustifyCommand + 2);
  EXPECT_EQ(View().Settings().m_columns[1].m_chJustify, u'r');
  EXPECT_EQ(State(kLeftJustifyCommand + 2).checked, 1);
  // With column -1 whole rows are selected and there is no current column to justify. The command
  // is disabled, and running it anyway must leave the columns equal to the copy taken before.
  View().Selection().Select(-1, RowOf("A"));
  const auto before = View().Settings().m_columns;
  EXPECT_FALSE(State(kLeftJustifyCommand).enabled);
  Run(kLeftJustifyCommand);
  EXPECT_EQ(View().Settings().m_columns, before);
}

}  // namespace

}  // namespace quel
