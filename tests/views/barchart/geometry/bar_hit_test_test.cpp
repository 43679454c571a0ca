// The parts of a bar under the mouse: margins by task type and width, the
// refusals of monitors, summaries and a switched-off task move, and the
// rows and bar heights of the chart.
#include <gtest/gtest.h>

#include "model/fields/task_schedule_fields.h"
#include "views/barchart/editing/barchart_drag.h"
#include "views/barchart/geometry/bar_hit_test.h"
#include "views/barchart/geometry/barchart_geometry.h"

namespace quel {
namespace {

// The first and last x (inclusive) that give the zone on a bar, or {0, -1}.
std::pair<int, int> ZoneSpan(int type, int s, int f, BarZone zone, bool allowMove = true) {
  // A last below first means that no x has matched yet, so the same pair serves as the start value
  // and as the answer for a zone the bar doesn't have.
  int first = 0;
  int last = -1;
  // The search goes 40 pixels past both ends, far enough to take in the margins and the handles
  // beyond them.
  for (int x = s - 40; x <= f + 40; ++x) {
    if (ClassifyBarPoint(type, s, f, x, allowMove) != zone) continue;
    if (last < first) first = x;
    last = x;
  }
  return {first, last};
}

TEST(BarHitTest, TheFinishEdgeOfANarrowBarTakesItsRightFortyPercent) {
  // 20 px: f - 8 up to f + 4 (exclusive); 30 px: f - 12 up to f + 1.
  EXPECT_EQ(ZoneSpan(kTaskNormal, 100, 120, BarZone::FinishEdge), std::make_pair(112, 123));
  // The wider bar gives up more pixels inside, 12 instead of 8, but fewer outside, so the edge
  // ends at 130 rather than four pixels past the finish.
  EXPECT_EQ(ZoneSpan(kTaskNormal, 100, 130, BarZone::FinishEdge), std::make_pair(118, 130));
  // The handles are 12 pixels beyond the margins.
  EXPECT_EQ(ZoneSpan(kTaskNormal, 100, 120, BarZone::FinishHandle), std::make_pair(124, 135));
  // On the start side the margin is the single pixel 99, so the handle's 12 pixels are 87 to 98.
  EXPECT_EQ(ZoneSpan(kTaskNormal, 100, 120, BarZone::StartHandle), std::make_pair(87, 98));
  EXPECT_EQ(ZoneSpan(kTaskNormal, 100, 120, BarZone::StartEdge), std::make_pair(99, 99));
  // The body fills what the edges leave, from the start at 100 up to the pixel before the finish
  // edge at 118.
  EXPECT_EQ(ZoneSpan(kTaskNormal, 100, 130, BarZone::Body), std::make_pair(100, 117));
}

TEST(BarHitTest, AMilestoneHasAnEightPixelStartZoneAndNoFinishEdge) {
  for (const int type : {kTaskStartMilestone, kTaskFinishMilestone}) {
    // The zone lies around the start, from 100 - 4 up to 100 + 4 (exclusive). A milestone can
    // therefore be moved but not stretched, which the empty span below shows.
    EXPECT_EQ(ZoneSpan(type, 100, 104, BarZone::StartEdge), std::make_pair(96, 103)) << type;
    EXPECT_EQ(ZoneSpan(type, 100, 104, BarZone::FinishEdge), std::make_pair(0, -1)) << type;
  }
}

TEST(BarHitTest, RefusalsLeaveOnlyWhatTheTaskAllows) {
  // Task move off: no start edge or body; the finish and the handles stay.
  EXPECT_EQ(ClassifyBarPoint(kTaskNormal, 100, 130, 99, false), BarZone::None);
  // The same x would be in the body if moving were allowed, as the span 100 to 117 above shows.
  EXPECT_EQ(ClassifyBarPoint(kTaskNormal, 100, 130, 110, false), BarZone::None);
  EXPECT_EQ(ClassifyBarPoint(kTaskNormal, 100, 130, 125, false), BarZone::FinishEdge);
  EXPECT_EQ(ClassifyBarPoint(kTaskNormal, 100, 130, 135, false), BarZone::FinishHandle);
  EXPECT_EQ(ClassifyBarPoint(kTaskNormal, 100, 130, 90, false), BarZone::StartHandle);
  // Monitors never answer; summaries and hammocks keep only their handles.
  for (int x = 60; x < 170; ++x) EXPECT_EQ(ClassifyBarPoint(kTaskMonitor, 100, 130, x, true), BarZone::None) << x;
  // Here moving is allowed, so the refusal comes from the task type alone: 110 would be the body
  // and 129 the finish edge of a normal task.
  for (const int type : {kTaskSummary, kTaskHammock}) {
    EXPECT_EQ(ClassifyBarPoint(type, 100, 130, 110, true), BarZone::None);
    EXPECT_EQ(ClassifyBarPoint(type, 100, 130, 129, true), BarZone::None);
    EXPECT_EQ(ClassifyBarPoint(type, 100, 130, 95, true), BarZone::StartHandle);
    EXPECT_EQ(ClassifyBarPoint(type, 100, 130, 135, true), BarZone::FinishHandle);
  }
}

TEST(BarHitTest, RowsStartBelowTheHeadingAndBarsTakeTheirHeightOnly) {
  BarchartGeometry geometry;
  geometry.m_headerHeight = 40;
  geometry.m_rowHeight = 20;
  geometry.m_barOffset = 4;
  geometry.m_lineHeight = 10;
  // The rows begin one pixel below the heading, so row 0 is y 41 to 60 and row 1 starts at 61. The
  // heading needs an answer of its own: a plain integer division of 40 - 41 by 20 would give 0,
  // the first row.
  EXPECT_EQ(RowOffsetAt(geometry, 40), -1);
  EXPECT_EQ(RowOffsetAt(geometry, 41), 0);
  EXPECT_EQ(RowOffsetAt(geometry, 60), 0);
  EXPECT_EQ(RowOffsetAt(geometry, 61), 1);
  // Row 1's bar: y from 40 + 1 + 20 + 4 to 10 pixels further.
  EXPECT_FALSE(IsWithinBarHeight(geometry, 64, 1));
  EXPECT_TRUE(IsWithinBarHeight(geometry, 65, 1));
  EXPECT_TRUE(IsWithinBarHeight(geometry, 74, 1));
  EXPECT_FALSE(IsWithinBarHeight(geometry, 75, 1));
}

TEST(BarchartDragCursors, EachKindAndLinkTargetHasItsCursor) {
  // `outside` and `target` matter for some kinds only; the rows where they don't apply are filled
  // with false and None.
  struct Case {
    BarchartDrag kind;
    bool outside;
    LinkTarget target;
    ViewCursor cursor;
  };
  // Outside wins over the link target: a link from the finish over a left half still shows the
  // Outside cursor. Otherwise the left half stands for the other task's start and the right half
  // for its finish.
  const Case cases[] = {
      {BarchartDrag::Pan, false, LinkTarget::None, ViewCursor::Pan},
      {BarchartDrag::Zoom, false, LinkTarget::None, ViewCursor::Zoom},
      {BarchartDrag::ColumnWidth, false, LinkTarget::None, ViewCursor::ColumnBorder},
      {BarchartDrag::SheetDivider, false, LinkTarget::None, ViewCursor::Divider},
      {BarchartDrag::ChartDivider, false, LinkTarget::None, ViewCursor::Divider},
      {BarchartDrag::MoveBar, false, LinkTarget::None, ViewCursor::SizeWestEast},
      {BarchartDrag::MoveBar, true, LinkTarget::None, ViewCursor::Outside},
      {BarchartDrag::StretchBar, false, LinkTarget::None, ViewCursor::Stretch},
      {BarchartDrag::StretchBar, true, LinkTarget::None, ViewCursor::Outside},
      {BarchartDrag::LinkFromFinish, false, LinkTarget::RightHalf, ViewCursor::LinkFinishToFinish},
      {BarchartDrag::LinkFromFinish, false, LinkTarget::LeftHalf, ViewCursor::LinkFinishToStart},
      {BarchartDrag::LinkFromFinish, false, LinkTarget::None, ViewCursor::LinkFromFinish},
      {BarchartDrag::LinkFromFinish, true, LinkTarget::LeftHalf, ViewCursor::Outside},
      {BarchartDrag::LinkFromStart, false, LinkTarget::LeftHalf, ViewCursor::LinkStartToStart},
      {BarchartDrag::LinkFromStart, false, LinkTarget::RightHalf, ViewCursor::LinkStartToFinish},
      {BarchartDrag::LinkFromStart, false, LinkTarget::None, ViewCursor::LinkFromStart},
      {BarchartDrag::RowHeight, false, LinkTarget::None, ViewCursor::RowBorder},
      {BarchartDrag::None, false, LinkTarget::None, ViewCursor::Arrow},
      {BarchartDrag::CellSelection, false, LinkTarget::None, ViewCursor::Arrow},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HoverCursor(c.kind, c.outside, c.target), c.cursor) << static_cast<int>(c.kind);
}

TEST(BarchartDragCursors, LinkTypesComeFromTheSideAndTheTargetHalf) {
  // Halves of a bar from 100 to 121: x < 100 + 11.
  EXPECT_TRUE(IsInLeftHalf(110, 100, 121));
  // The 21 pixels don't divide evenly; 110 is the last x of the left half and 111 the first of the
  // right.
  EXPECT_FALSE(IsInLeftHalf(111, 100, 121));
  // The second argument is true for the left half, the start of the target bar. A link from the
  // finish counts 2 and a drop on the right half adds 1, so finish to start is 2, finish to finish
  // 3, start to start 0 and start to finish 1.
  EXPECT_EQ(LinkTypeOfDrop(BarchartDrag::LinkFromFinish, true), 2);
  EXPECT_EQ(LinkTypeOfDrop(BarchartDrag::LinkFromFinish, false), 3);
  EXPECT_EQ(LinkTypeOfDrop(BarchartDrag::LinkFromStart, true), 0);
  EXPECT_EQ(LinkTypeOfDrop(BarchartDrag::LinkFromStart, false), 1);
  EXPECT_EQ(DragOfZone(BarZone::StartHandle), BarchartDrag::LinkFromStart);
  // The start edge moves the whole bar like the body does; only the finish edge changes its
  // length. The two handles draw links from their own side.
  EXPECT_EQ(DragOfZone(BarZone::StartEdge), BarchartDrag::MoveBar);
  EXPECT_EQ(DragOfZone(BarZone::Body), BarchartDrag::MoveBar);
  EXPECT_EQ(DragOfZone(BarZone::FinishEdge), BarchartDrag::StretchBar);
  EXPECT_EQ(DragOfZone(BarZone::FinishHandle), BarchartDrag::LinkFromFinish);
  EXPECT_EQ(DragOfZone(BarZone::None), BarchartDrag::None);
}

}  // namespace
}  // namespace quel
