// The resource sheet's scroll bars, wheel, drags and double clicks on a real
// plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "document/editing/undo/undo_list.h"
#include "platform/commands/context_menus.h"
#include "model/sorting/task_list.h"
#include "views/common/timescale/timescale_dialog_fields.h"

#include "tests/views/pert/recording_view_host.h"
#include "tests/views/ressheet/res_sheet_test_plan.h"

namespace quel {
namespace {

// R1 and eleven more resources give enough rows for paging and for clamping at the last row.
class ResSheetInteractionTest : public ResSheetTestPlan {
 protected:
  // The order matters: the sheet must exist before its list is cleared, the layout is recalculated
  // for the new rows, and the paint comes last because DrawnColumns reports what was last painted.
  void SetUp() override {
    MakeThreeTasks(true);
    for (const char* id : {"R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10", "R11", "R12"}) AddResource(id, true);
    MakeSheet();
    sheet->Settings().displayList.clear();
    sheet->RecalcLayout();
    PaintSheet();
  }
  // Read afresh at each call, since the drags and double clicks move it.
  int Divider() const { return sheet->Settings().fixedAreaWidth; }
  int HeaderHeight() const { return sheet->Metrics().headerHeight; }
};

// A right click on the timescale header offers the timescale menu: no Hours
// in a plan of whole days, the shown unit and the synchronise switch
// checked, Timescale... greyed without its dialog; the unit chosen there
// zooms the sheet as one undo step. Elsewhere, or during a drag, no menu.
TEST_F(ResSheetInteractionTest, TheHeaderMenuOffersTheUnitsAndZoomsToTheOneChosen) {
  RecordingViewHost host;
  sheet->SetHost(&host);
  sheet->ToggleSynchronise();
  // The recording host answers the menu with this command, as if the user had picked it.
  host.menuCommand = 33301;  // Months
  const int undoSteps = document->GetUndoHistory().GetUndoCount();
  sheet->OnRButtonDown(Divider() + 40, 2);
  ASSERT_EQ(host.menus.size(), 1u);
  EXPECT_EQ(host.menus[0][0], kContextMenus);
  EXPECT_EQ(host.menus[0][1], 4);
  EXPECT_EQ(host.hidden, std::vector<int>{33298});
  EXPECT_EQ(host.disabled, std::vector<int>{33063});
  for (const int command : {33299, 33085})
    EXPECT_NE(std::find(host.checked.begin(), host.checked.end(), command), host.checked.end()) << command;
  // The command sets the level: 33301 gives level 4, while 33299, checked above, belongs to level
  // 2, the one shown before.
  EXPECT_EQ(sheet->Settings().zoomLevel, 4);
  EXPECT_EQ(document->GetUndoHistory().GetUndoCount(), undoSteps + 1);

  // Left of the divider, below the header, or while a drag goes on.
  sheet->OnRButtonDown(Divider() - 20, 2);
  sheet->OnRButtonDown(Divider() + 40, HeaderHeight() + 20);
  // A press in the header starts a drag, so the right click that follows must be ignored; the
  // release below ends it.
  sheet->OnLButtonDown(Divider() + 40, 2);
  sheet->OnRButtonDown(Divider() + 40, 2);
  // Still the one menu from the first click, so none of the three later clicks opened another.
  EXPECT_EQ(host.menus.size(), 1u);
  sheet->OnLButtonUp(Divider() + 40, 2);
  // The host is a local and the sheet outlives it, so it is detached before it goes out of scope.
  sheet->SetHost(nullptr);
}

TEST_F(ResSheetInteractionTest, PageStepsMoveByTheResourcesTheLinesHold) {
  // Each line kind alone counts one line per resource; none shown counts one
  // too (never a step of zero or a division by it).
  const int lines = sheet->VisibleLines();
  // More than three lines are needed so that a page of three lines per resource still moves at
  // least one row.
  ASSERT_GT(lines, 3);
  struct Case {
    std::array<std::uint32_t, kSheetLineKinds> shown;
    int perResource;
  };
  // With 12 lines, for instance, three kinds shown give a page of 12 / 3 = 4 resources, and one
  // kind or none gives 12.
  for (const Case& c : {Case{{1, 1, 1, 0, 0, 0}, 3}, Case{{0, 0, 1, 0, 0, 0}, 1}, Case{{0, 0, 0, 0, 0, 0}, 1}}) {
    sheet->Settings().showLines = c.shown;
    sheet->SetFirstVisibleRow(0);
    sheet->OnVScroll(ResSheetScroll::PageOn);
    // A page longer than the list stops at the last row, hence the minimum.
    EXPECT_EQ(sheet->FirstVisibleRow(), std::min(lines / c.perResource, sheet->RowCount() - 1));
  }
  // A thumb position far past the end is clamped to the last row too.
  sheet->OnVScroll(ResSheetScroll::ThumbTrack, 1000);
  EXPECT_EQ(sheet->FirstVisibleRow(), sheet->RowCount() - 1);
  // A positive delta, away from the user, goes one row back.
  sheet->OnMouseWheel(120, false, 400, 200);
  EXPECT_EQ(sheet->FirstVisibleRow(), sheet->RowCount() - 2);
}

TEST_F(ResSheetInteractionTest, ADividerDropStaysBetweenOnePixelAndTheRightMargin) {
  struct Case {
    int dropX;
    int width;
  };
  // The first drop is inside the limits and is kept as it is; 5000 is pulled back to the right
  // margin and -40 raised to 1, so the divider can still be grabbed.
  for (const Case c : {Case{300, 300}, Case{5000, kClientWidth - CViewResSheet::kDividerRightMargin}, Case{-40, 1}}) {
    // Each case starts from the same place, or the previous drop would decide where the divider is
    // grabbed.
    sheet->Settings().fixedAreaWidth = 261;
    // The hover state set by this move decides what the press drags. The point lies below the
    // header, where a press would pan or zoom instead.
    sheet->OnMouseMove(Divider() + 2, HeaderHeight() + 30);
    ASSERT_EQ(sheet->HoverState(), CViewResSheet::kHoverDivider);
    sheet->OnLButtonDown(Divider() + 2, HeaderHeight() + 30);
    ASSERT_EQ(sheet->DragMode(), CViewResSheet::kDragDivider);
    sheet->OnMouseMove(c.dropX, HeaderHeight() + 30);
    sheet->OnLButtonUp(c.dropX, HeaderHeight() + 30);
    EXPECT_EQ(Divider(), c.width) << c.dropX;
    EXPECT_EQ(sheet->DragMode(), CViewResSheet::kDragNone);
  }
}

TEST_F(ResSheetInteractionTest, AColumnEdgeDragKeepsTwoCharacters) {
  // A copy, so the old edges stay usable after the column has changed.
  const ResSheetColumnExtent first = sheet->DrawnColumns().front();
  sheet->OnMouseMove(first.right, HeaderHeight() + 30);
  ASSERT_EQ(sheet->HoverState(), CViewResSheet::kHoverColumnEdge);
  sheet->OnLButtonDown(first.right, HeaderHeight() + 30);
  // Three pixels is less than one 7-pixel character, so the width is raised to the minimum.
  sheet->OnMouseMove(first.left + 3, HeaderHeight() + 30);
  sheet->OnLButtonUp(first.left + 3, HeaderHeight() + 30);
  EXPECT_EQ(sheet->Settings().columns[0].m_nWidth, CViewResSheet::kMinimumColumnWidth);
  // The column's right edge has moved; without a new paint DrawnColumns would still give the old
  // one and the next drag would miss it.
  PaintSheet();
  const ResSheetColumnExtent narrowed = sheet->DrawnColumns().front();
  sheet->OnMouseMove(narrowed.right, HeaderHeight() + 30);
  sheet->OnLButtonDown(narrowed.right, HeaderHeight() + 30);
  // 84 pixels from the left edge at 7 pixels a character make a width of 12.
  sheet->OnMouseMove(narrowed.left + 7 * 12, HeaderHeight() + 30);
  sheet->OnLButtonUp(narrowed.left + 7 * 12, HeaderHeight() + 30);
  EXPECT_EQ(sheet->Settings().columns[0].m_nWidth, 12);
}

TEST_F(ResSheetInteractionTest, AZoomDragNeverGoesBelowATenthAndPanningStopsAtTimeOne) {
  // A quarter and three quarters of the way down: a press in the header's upper part pans, one in
  // its lower part zooms.
  const int upper = HeaderHeight() / 4;
  const int lower = HeaderHeight() * 3 / 4;
  sheet->OnLButtonDown(Divider() + 100, lower);
  ASSERT_EQ(sheet->DragMode(), CViewResSheet::kDragZoom);
  // Dragging left narrows the days; 500 pixels is far more than they can give, so the factor stops
  // at its minimum.
  sheet->OnMouseMove(Divider() + 100 - 500, lower);
  sheet->OnLButtonUp(Divider() + 100 - 500, lower);
  EXPECT_DOUBLE_EQ(sheet->Settings().WidthFactor(), CViewResSheet::kMinimumWidthFactor);

  sheet->OnLButtonDown(Divider() + 50, upper);
  ASSERT_EQ(sheet->DragMode(), CViewResSheet::kDragPan);
  // Far enough for any plan date at the narrowest day a value fits in.
  sheet->OnMouseMove(Divider() + 50 + 10000000, upper);
  sheet->OnLButtonUp(Divider() + 50 + 10000000, upper);
  // Dragging right brings earlier dates into view, and the first visible date stops at 1.
  EXPECT_EQ(sheet->Settings().firstVisibleDate, 1);
}

TEST_F(ResSheetInteractionTest, OneSubUnitADayNeverZoomsToHours) {
  // The rule below depends on this: a plan of whole days has nothing to show in hours.
  ASSERT_EQ(document->GetSubUnitsPerDay(), 1);
  const int steps = document->GetUndoHistory().GetUndoCount();
  sheet->Zoom(1);
  EXPECT_EQ(sheet->Settings().zoomLevel, 2);
  EXPECT_FALSE(sheet->CanZoomIn());
  sheet->Zoom(3);
  EXPECT_EQ(sheet->Settings().zoomLevel, 3);
  // One step for two calls: the refused zoom to hours must not leave an undo step that changes
  // nothing.
  EXPECT_EQ(document->GetUndoHistory().GetUndoCount(), steps + 1);
}

TEST_F(ResSheetInteractionTest, ADividerDoubleClickFitsTheColumnsUpToTheFirstSumPastIt) {
  // 14 + 70 + 91 = 175 < 261: both columns, + 1.
  sheet->OnLButtonDblClk(Divider() + 1, HeaderHeight() + 30);
  // Both columns fit, and the extra pixel puts the divider just past the last one.
  EXPECT_EQ(Divider(), 14 + 70 + 91 + 1);
  // 14 + 70 passes 80: the first column only.
  sheet->Settings().fixedAreaWidth = 80;
  sheet->OnLButtonDblClk(80, HeaderHeight() + 30);
  // The sum that first passes the divider is kept, so the column is not cut off: 84 is past 80,
  // and the divider moves right to 85.
  EXPECT_EQ(Divider(), 14 + 70 + 1);
}

TEST_F(ResSheetInteractionTest, DoubleClicksOnFixedCellsOpenTheAttributesOrTheResources) {
  int attributes = 0;
  int resources = 0;
  sheet->SetAttributesCommand([&] { ++attributes; });
  sheet->SetResourcesCommand([&](int) { ++resources; });
  const ResSheetColumnExtent name = sheet->DrawnColumns()[0];
  const ResSheetColumnExtent description = sheet->DrawnColumns()[1];
  // The description cell opens the attributes and the cell of the first column the resources.
  sheet->OnLButtonDblClk(description.left + 10, HeaderHeight() + 20);
  EXPECT_EQ(attributes, 1);
  sheet->OnLButtonDblClk(name.left + 10, HeaderHeight() + 20);
  EXPECT_EQ(resources, 1);
  // With no line shown the row is still found.
  sheet->Settings().showLines = {};
  sheet->OnLButtonDblClk(name.left + 10, HeaderHeight() + 20);
  EXPECT_EQ(resources, 2);
}

TEST_F(ResSheetInteractionTest, TheTimeBarStepsByDaysAndWeeks) {
  const int first = sheet->Settings().firstVisibleDate;
  sheet->OnHScroll(kSheetBarTime, ResSheetScroll::LineOn);
  EXPECT_EQ(sheet->Settings().firstVisibleDate, first + 1);
  sheet->OnHScroll(kSheetBarTime, ResSheetScroll::PageOn);
  // One day from the line step and seven from the page.
  EXPECT_EQ(sheet->Settings().firstVisibleDate, first + 8);
  sheet->OnHScroll(kSheetBarColumns, ResSheetScroll::LineOn);
  EXPECT_EQ(sheet->FirstVisibleColumn(), 1);
  sheet->OnHScroll(kSheetBarColumns, ResSheetScroll::LineOn);
  // With two columns the second step has nowhere to go, so one column stays in view.
  EXPECT_EQ(sheet->FirstVisibleColumn(), 1);
  PaintSheet();
  ASSERT_FALSE(sheet->DrawnColumns().empty());
  EXPECT_EQ(sheet->DrawnColumns().front().column, 1);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// The undo text names what the switch has just done, so the two directions read differently in the
// undo list; the newest entry is at the front.
TEST_F(ResSheetInteractionTest, IgnoreFilterIsOneUndoStepNamedByWhatItNowDoes) {
  sheet->ToggleIgnoreFilter();
  EXPECT_TRUE(sheet->GetTaskList()->GetFilter().GetIgnoreFilter());
  ASSERT_FALSE(document->GetUndoHistory().GetUndoDescriptions().empty());
  EXPECT_EQ(document->GetUndoHistory().GetUndoDescriptions().front(), "ignore filter");
  sheet->ToggleIgnoreFilter();
  EXPECT_FALSE(sheet->GetTaskList()->GetFilter().GetIgnoreFilter());
  EXPECT_EQ(document->GetUndoHistory().GetUndoDescriptions().front(), "cancel ignore filter");
  // Undone, the filter is ignored again.
  ASSERT_TRUE(document->GetUndoHistory().GetUndoCount() >= 2);
  // Takes back only the second toggle, which leaves the state the first one made.
  document->OnUndo();
  EXPECT_TRUE(sheet->GetTaskList()->GetFilter().GetIgnoreFilter());
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(ResSheetInteractionTest, TheTimescaleDialogChangesTheSheetAsOneUndoStep) {
  // The callback stands in for the dialog: it gets the fields filled from the sheet, edits them in
  // place and returns true to accept them.
  sheet->SetTimescaleDialog([](TimescaleDialogFields& fields) {
    EXPECT_EQ(fields.zoomLevel, 2);
    EXPECT_FALSE(fields.hoursAllowed);
    fields.zoomLevel = 3;
    fields.displayCode = u'd';
    return true;
  });
  const int steps = document->GetUndoHistory().GetUndoCount();
  sheet->OnFormatTimescale();
  EXPECT_EQ(sheet->Settings().zoomLevel, 3);
  EXPECT_EQ(sheet->Settings().displayCode, u'd');
  EXPECT_EQ(sheet->TimescaleRows(), 2);
  // Two fields changed, but only one step is recorded, so a single undo must restore both.
  ASSERT_EQ(document->GetUndoHistory().GetUndoCount(), steps + 1);
  EXPECT_EQ(document->GetUndoHistory().GetUndoDescriptions().front(), "Timescale");
  document->OnUndo();
  EXPECT_EQ(sheet->Settings().zoomLevel, 2);
  EXPECT_EQ(sheet->Settings().displayCode, u'a');
}

}  // namespace
}  // namespace quel
