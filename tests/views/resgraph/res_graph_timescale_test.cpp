// The resource graph's Timescale command: the dialog's fields from the
// settings and back, one undo step per OK, and the header's double click.
#include "views/resgraph/res_graph_timescale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/view_state_undo.h"
#include "platform/archive.h"
#include "tests/views/pert/recording_view_host.h"
#include "tests/views/resgraph/res_graph_test_plan.h"
#include "views/common/timescale/document_timescale_plan.h"
#include "views/common/timescale/timescale_header.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {
namespace {

// The recording host answers the header menu with this command, and lists it as disabled while the
// view has no dialog.
constexpr int kTimescaleCommand = 33063;

TEST(ResGraphTimescaleFields, TheDialogShowsTheTimescaleSettingsAndWritesThemBack) {
  ResGraphSettings settings;
  settings.zoomLevel = 3;
  settings.displayCode = u'w';
  settings.weekNumberKind = 1;
  // Style bits: 1 is bold, 4 underline, and 2, left out here, italic.
  settings.majorFont.style = 1 | 4;
  // The second argument is the number of sub-units in a day. With 1 a day can't be divided, so
  // hours are not offered; with 24 they are.
  const TimescaleDialogFields shown = ResGraphTimescaleFields(settings, 1);
  EXPECT_TRUE(shown.resourceView);
  EXPECT_FALSE(shown.hoursAllowed);
  EXPECT_TRUE(ResGraphTimescaleFields(settings, 24).hoursAllowed);
  EXPECT_EQ(shown.zoomLevel, 3);
  EXPECT_EQ(shown.displayCode, u'w');
  EXPECT_EQ(shown.weekNumberKind, 1);
  EXPECT_EQ(shown.topColour, settings.topColour);
  EXPECT_EQ(shown.linesColour, settings.linesColour);
  EXPECT_TRUE(shown.majorFont.bold);
  EXPECT_FALSE(shown.majorFont.italic);
  EXPECT_TRUE(shown.majorFont.underline);
  EXPECT_EQ(shown.minorFont.size, 8);
  EXPECT_EQ(shown.minorFont.colour, 0xFFFFFFu);
  EXPECT_EQ(shown.lines[kTimescaleLineYear].style, 6);
  EXPECT_EQ(shown.lines[kTimescaleLineDataDate].colour, 0x000080u);

  // Untouched, the settings come back as they were.
  ResGraphSettings same = settings;
  ApplyResGraphTimescaleFields(shown, same);
  EXPECT_EQ(same, settings);

  TimescaleDialogFields changed = shown;
  changed.zoomLevel = 5;
  changed.displayCode = u'd';
  changed.weekNumberKind = 0;
  changed.topColour = 0x112233;
  changed.bottomColour = 0x445566;
  changed.linesColour = 0x778899;
  // The dialog's font holds face, size, three switches and colour, while the settings hold size,
  // face, style bits and colour. Italic alone therefore comes back as style 2.
  changed.majorFont = {"Liberation Serif", 14, false, true, false, 0x010203};
  changed.minorFont.size = 10;
  // The dialog and the settings have their own line indexes, so two different lines are changed to
  // check that each lands on its counterpart.
  changed.lines[kTimescaleLineWeek] = {0x0000FF, 3};
  changed.lines[kTimescaleLineDataDate] = {0x00FF00, 2};
  ApplyResGraphTimescaleFields(changed, settings);
  EXPECT_EQ(settings.zoomLevel, 5);
  EXPECT_EQ(settings.displayCode, u'd');
  EXPECT_EQ(settings.weekNumberKind, 0);
  EXPECT_EQ(settings.topColour, 0x112233u);
  EXPECT_EQ(settings.bottomColour, 0x445566u);
  EXPECT_EQ(settings.linesColour, 0x778899u);
  EXPECT_EQ(settings.majorFont, (ResGraphFont{14, "Liberation Serif", 2, 0x010203}));
  EXPECT_EQ(settings.minorFont.size, 10);
  EXPECT_EQ(settings.lines[kLineWeek], (ResGraphLine{0x0000FF, 3}));
  EXPECT_EQ(settings.lines[kLineDataDate], (ResGraphLine{0x00FF00, 2}));
}

// Bad values are dropped rather than clamped: zoom 6 does not become 5, which the test above
// accepts. As each edit here is out of range, the settings must still equal a fresh default.
TEST(ResGraphTimescaleFields, ValuesOutsideTheirRangeKeepTheSettings) {
  ResGraphSettings settings;
  TimescaleDialogFields fields = ResGraphTimescaleFields(settings, 24);
  fields.zoomLevel = 6;
  fields.displayCode = u'x';
  fields.majorFont.size = 0;
  fields.majorFont.face.clear();
  fields.lines[kTimescaleLineDay].style = 8;
  ApplyResGraphTimescaleFields(fields, settings);
  EXPECT_EQ(settings, ResGraphSettings{});
}

// The stored kind 2 must survive an OK that did not touch the switch. Once 0 has overwritten it,
// setting the switch again gives 1; the 2 is not remembered.
TEST(ResGraphTimescaleFields, AStoredWeekNumberKindStaysWhileTheSwitchIsUnchanged) {
  ResGraphSettings settings;
  settings.weekNumberKind = 2;
  TimescaleDialogFields fields = ResGraphTimescaleFields(settings, 24);
  ApplyResGraphTimescaleFields(fields, settings);
  EXPECT_EQ(settings.weekNumberKind, 2);

  fields.weekNumberKind = 0;
  ApplyResGraphTimescaleFields(fields, settings);
  EXPECT_EQ(settings.weekNumberKind, 0);
  fields.weekNumberKind = 1;
  ApplyResGraphTimescaleFields(fields, settings);
  EXPECT_EQ(settings.weekNumberKind, 1);
}

// Adds a scripted Timescale dialog to the test plan. It counts its runs and keeps the fields as
// the view passed them, copied before the script edits them.
class ResGraphTimescaleTest : public ResGraphTestPlan {
 protected:
  // A dialog that answers with `answer` on OK, or cancels.
  void UseDialog(CViewResGraph& graph, bool ok) {
    graph.SetTimescaleDialog([this, ok](TimescaleDialogFields& fields) {
      ++dialogRuns;
      shown = fields;
      if (!ok) {
        fields.zoomLevel = 5;  // what a cancelled dialog had typed is dropped
        return false;
      }
      fields.zoomLevel = 4;
      fields.displayCode = u'd';
      fields.topColour = 0x123456;
      fields.minorFont.size = 10;
      return true;
    });
  }
  int UndoCount() const { return document->GetUndoHistory().GetUndoCount(); }
  // The 4 and u'd' repeat the zoom level and display code that the OK dialog writes, so the two
  // places must change together.
  int RoundedMonth(int time) const { return RoundToUnit(MakeTimescalePlan(*document), time, 4, u'd'); }

  int dialogRuns = 0;
  TimescaleDialogFields shown;
};

TEST_F(ResGraphTimescaleTest, OkIsOneUndoStepThatUndoAndRedoReplayWithTheFirstDate) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  UseDialog(graph, true);
  // A copy, because Settings() gives access to the live settings, which the dialog is about to
  // change.
  const ResGraphSettings before = graph.Settings();
  // Later checks compare with this count, so it doesn't matter what building the plan left in the
  // history.
  const int steps = UndoCount();

  graph.OnFormatTimescale();
  EXPECT_EQ(dialogRuns, 1);
  EXPECT_TRUE(shown.resourceView);
  EXPECT_EQ(shown.hoursAllowed, document->GetSubUnitsPerDay() > 1);
  EXPECT_EQ(graph.Settings().zoomLevel, 4);
  EXPECT_EQ(graph.Settings().topColour, 0x123456u);
  EXPECT_EQ(graph.Settings().minorFont.size, 10);
  // The first date starts its month at the new scale.
  EXPECT_EQ(graph.Settings().firstVisibleDate, RoundedMonth(before.firstVisibleDate));
  const ResGraphSettings after = graph.Settings();
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(document->OnUpdateUndo().text, "Undo Timescale\tCtrl+Z");
  EXPECT_TRUE(document->IsModified());

  // Scrolling afterwards is not part of the step: undo puts back the first
  // date of before the dialog.
  graph.OnHScroll(kBarTime, ResGraphScroll::PageRight);
  // Guards the undo check: had the page scroll not moved the first date, the comparison after it
  // would prove nothing about scrolling.
  ASSERT_NE(graph.Settings().firstVisibleDate, after.firstVisibleDate);
  document->OnUndo();
  EXPECT_EQ(graph.Settings(), before);
  // Redo returns to the date that OK gave, not to the page scrolled to afterwards.
  document->OnRedo();
  EXPECT_EQ(graph.Settings(), after);
  // Replayable any number of times.
  document->OnUndo();
  document->OnRedo();
  EXPECT_EQ(graph.Settings(), after);
}

TEST_F(ResGraphTimescaleTest, CancelChangesNothingAndLeavesNoStep) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  UseDialog(graph, false);
  const ResGraphSettings before = graph.Settings();
  const int steps = UndoCount();
  graph.OnFormatTimescale();
  EXPECT_EQ(dialogRuns, 1);
  // The cancelled dialog had set zoom level 5 in its fields, so equality shows that the view edits
  // a copy and applies it only on OK.
  EXPECT_EQ(graph.Settings(), before);
  EXPECT_EQ(UndoCount(), steps);
}

TEST_F(ResGraphTimescaleTest, ADoubleClickInTheHeaderOpensTheDialogAndNowhereElse) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  // Cancelling keeps the zoom and fonts as they are, so the header height read below stays valid
  // for all the clicks.
  UseDialog(graph, false);
  // Painting lays out the header, and its height is read just after.
  Paint();
  const int left = graph.Settings().leftPaneWidth;
  const int header = graph.Metrics().headerHeight;
  // The clicks at y = 2 are meant to hit the header, so it must be taller than that.
  ASSERT_GT(header, 2);
  graph.OnLButtonDblClk(left + 40, 2);
  // The header covers the rows from 0 to headerHeight - 1; the row at headerHeight itself already
  // belongs to the graph body.
  graph.OnLButtonDblClk(left + 40, header - 1);
  EXPECT_EQ(dialogRuns, 2);
  graph.OnLButtonDblClk(left + 40, header);       // the graph body
  graph.OnLButtonDblClk(left + 4, 2);             // on the divider
  graph.OnLButtonDblClk(20, 2);                   // the left pane
  EXPECT_EQ(dialogRuns, 2);
}

TEST_F(ResGraphTimescaleTest, TheHeaderMenuOffersTheDialogOnlyWhenOneCanBeShown) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  RecordingViewHost host;
  graph.SetHost(&host);
  Paint();
  const int x = graph.Settings().leftPaneWidth + 40;
  host.menuCommand = kTimescaleCommand;
  // The host picks the command although it is disabled, and the dialog still must not run.
  graph.OnRButtonDown(x, 2);
  EXPECT_EQ(host.disabled, std::vector<int>{kTimescaleCommand});
  EXPECT_EQ(dialogRuns, 0);

  UseDialog(graph, true);
  graph.OnRButtonDown(x, 2);
  // The list of disabled commands is made anew for this menu, so the entry from the first one is
  // gone.
  EXPECT_TRUE(host.disabled.empty());
  EXPECT_EQ(dialogRuns, 1);
  EXPECT_EQ(graph.Settings().zoomLevel, 4);
  // The host is a local and is destroyed before the view, a member of the fixture, so the view
  // must let go of it here.
  graph.SetHost(nullptr);
}

// Header drags change only what is shown, as scrolling does: no undo step.
TEST_F(ResGraphTimescaleTest, HeaderDragsAreNoUndoStep) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  Paint();
  const int steps = UndoCount();
  const int x = graph.Settings().leftPaneWidth + 100;
  // The two drags use different rows. At y = 1 the dates are dragged and time scrolls; on the last
  // header row the scale is stretched.
  graph.OnLButtonDown(x, 1);
  graph.OnMouseMove(x - 200, 1);
  graph.OnLButtonUp(x - 200, 1);
  graph.OnLButtonDown(x, graph.Metrics().headerHeight - 1);
  graph.OnMouseMove(x + 100, graph.Metrics().headerHeight - 1);
  graph.OnLButtonUp(x + 100, graph.Metrics().headerHeight - 1);
  // Pressed 100 pixels right of the left pane's width and released at 200, the scale is twice as
  // wide.
  EXPECT_DOUBLE_EQ(graph.Settings().WidthFactor(), 2.0);
  EXPECT_EQ(UndoCount(), steps);
}

// A step outlives the view it was recorded for. After one undo there are steps - 1 left to undo
// and one to redo. With the view gone, the redo discards its step, leaving none to redo, and the
// undo discards at least one more, hence fewer than steps - 1. Neither shows a message.
TEST_F(ResGraphTimescaleTest, AClosedViewIsLeftAloneAndItsStepsDropSilently) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  UseDialog(graph, true);
  graph.OnFormatTimescale();
  graph.OnFormatTimescale();
  const int steps = UndoCount();
  document->OnUndo();
  const std::size_t messages = context.Prompt().Shown().size();
  // From here on the reference `graph` is dead and must not be used.
  view.reset();
  document->OnRedo();
  document->OnUndo();
  EXPECT_EQ(context.Prompt().Shown().size(), messages);
  EXPECT_EQ(document->GetUndoHistory().GetRedoCount(), 0);
  EXPECT_LT(UndoCount(), steps - 1);
}

// The archive gives the stored length of one copy of the layout. The record takes the state before
// on construction and the state after in SaveAfterState, which must add exactly that length again,
// so that the size reported for a step covers both.
TEST_F(ResGraphTimescaleTest, TheStepCountsBothCopiesOfTheSettings) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  CArchive archive = CArchive::ForStoring();
  graph.ExchangeLayout(archive);
  const int layout = static_cast<int>(archive.GetLength());
  // Rules out an empty or nearly empty layout, with which the size checks below would pass without
  // meaning.
  ASSERT_GT(layout, 100);
  CUndoView record(*document, graph);
  EXPECT_EQ(record.GetDescription(), "retrieve view");
  const int beforeOnly = record.GetSize();
  EXPECT_GE(beforeOnly, layout);
  record.SaveAfterState();
  EXPECT_EQ(record.GetSize(), beforeOnly + layout);
}

}  // namespace
}  // namespace quel
