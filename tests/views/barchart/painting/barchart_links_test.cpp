// The painter's link layers against routes worked out by hand (see
// barchart_painter_fixture.h for the geometry): which layer draws which
// link, where the ends lie, clamping to the window, curved corners, link
// colours and branch labels.
#include <gtest/gtest.h>

#include <vector>

#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "tests/views/barchart/painting/barchart_painter_fixture.h"

namespace quel {
namespace {

constexpr ColourRef kNormal = 0x000011;
constexpr ColourRef kDriving = 0x000022;
constexpr ColourRef kBranch = 0x000033;

class BarchartLinksTest : public BarchartPainterFixture {
 protected:
  BarchartLinksTest() {
    settings.m_linkColour = kNormal;
    settings.m_drivingLinkColour = kDriving;
    settings.m_branchLinkColour = kBranch;
    settings.m_curvedLinks = 0;
    settings.m_downtimeMode = u'F';
  }

  // The link routes drawn in a colour, each as its corner points.
  std::vector<std::vector<CanvasPoint>> Routes(ColourRef colour) const {
    std::vector<std::vector<CanvasPoint>> routes;
    for (const CanvasCommand& command : canvas.Commands()) {
      if (command.kind != CanvasCommandKind::line || canvas.PenOf(command).colour != colour) continue;
      if (routes.empty() || routes.back().back() != command.points[0]) routes.push_back({command.points[0]});
      routes.back().push_back(command.points[1]);
    }
    return routes;
  }
  // Arrowheads in a colour, each as its three points.
  std::vector<std::vector<CanvasPoint>> Arrows(ColourRef colour) const {
    std::vector<std::vector<CanvasPoint>> arrows;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::polygon && canvas.PenOf(command).colour == colour)
        arrows.push_back(command.points);
    return arrows;
  }
  // Tasks 0..n-1 of one day each on day 2, in rows 0..n-1.
  void AddTasks(int n) {
    for (int i = 0; i < n; ++i) plan.Add(kTaskNormal, 2, 2);
  }
};

TEST_F(BarchartLinksTest, AFinishToStartLinkOnTheSameDayDropsBetweenTheRowsAndComesBackFromTheLeft) {
  plan.Add(kTaskNormal, 2, 9);    // finishes at x 265 + 21 * 10 = 475
  plan.Add(kTaskNormal, 10, 12);  // starts at x 264 + 210 = 474
  plan.Link(0, 1, kLinkFinishToStart);
  Paint();
  // Leaves at 475 - 1 (y 63), enters at 474 (y 77); routed from the
  // successor: L = 14, no room, so k = 474 - 14 - 14, through the row gap
  // at y 70 and back to (tx + 2, ty) on the predecessor's side.
  const std::vector<std::vector<CanvasPoint>> expected{
      {{474, 77}, {446, 77}, {446, 70}, {487, 70}, {487, 63}, {475, 63}}};
  EXPECT_EQ(Routes(kDriving), expected);
  const std::vector<std::vector<CanvasPoint>> arrow{{{473, 77}, {468, 74}, {468, 80}}};
  EXPECT_EQ(Arrows(kDriving), arrow);
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::line && canvas.PenOf(command).colour == kDriving) {
      EXPECT_FALSE(canvas.PenOf(command).cosmetic);
      EXPECT_EQ(canvas.PenOf(command).width, settings.m_drivingLinkWidth);
    }
}

TEST_F(BarchartLinksTest, ALinkIntoAStartMilestoneEndsAtTheTipOfItsSymbol) {
  plan.Add(kTaskNormal, 2, 3);
  plan.Add(kTaskStartMilestone, 10, 10);
  plan.Link(0, 1, kLinkFinishToStart);
  Paint();
  // 0.4 x 16 = 6 before the milestone's x 474.
  ASSERT_EQ(Routes(kDriving).size(), 1u);
  EXPECT_EQ(Routes(kDriving)[0].front(), (CanvasPoint{468, 77}));
  ASSERT_EQ(Arrows(kDriving).size(), 1u);
  EXPECT_EQ(Arrows(kDriving)[0][0], (CanvasPoint{467, 77}));
}

struct VisibilityCase {
  const char* name;
  int from;
  int to;
  bool offPage;
  bool printing;
  bool drawn;
};

TEST_F(BarchartLinksTest, LinksOutsideTheWindowAreDrawnOnlyWhenTheyCanShow) {
  AddTasks(40);
  geometry.m_firstVisibleRow = 5;  // rows 5..21 show: the last visible row is 16 from the first
  const VisibilityCase cases[] = {
      {"both ends above", 0, 2, true, true, false},
      {"one above, one below", 1, 30, false, false, false},
      {"one above, one below, off-page links", 1, 30, true, false, true},
      {"one above, one below, printing", 1, 30, false, true, true},
      {"both below", 25, 30, true, true, false},
      {"from the window to far below", 6, 30, false, false, true},
      {"from far above into the window", 0, 8, false, false, true},
  };
  for (const VisibilityCase& c : cases) {
    plan.successors.clear();
    plan.predecessors.clear();
    plan.Link(c.from, c.to, kLinkFinishToStart);
    settings.m_showOffPageLinks = c.offPage ? 1 : 0;
    canvas.Clear();
    Paint(c.printing);
    EXPECT_EQ(Routes(kDriving).empty(), !c.drawn) << c.name;
  }
}

TEST_F(BarchartLinksTest, ASuccessorFarBelowIsDrawnToTheRowUnderTheWindow) {
  AddTasks(40);
  plan.Link(3, 30, kLinkStartToStart);
  Paint();
  // The last visible row is (386 - 50) / 20 = 16; the successor is clamped
  // to row 17, entering at y 57 + 17 * 20.
  ASSERT_EQ(Arrows(kDriving).size(), 1u);
  EXPECT_EQ(Arrows(kDriving)[0][0].y, 57 + 17 * 20);
}

TEST_F(BarchartLinksTest, DrivingLinksOnlyNeverDrawsALinkThatIsNotDriving) {
  AddTasks(3);
  plan.Link(0, 1, kLinkFinishToStart, 5);
  plan.Link(1, 2, kLinkFinishToStart, 0);
  settings.m_drivingLinksOnly = 1;
  settings.m_downtimeMode = u'b';  // links drawn again in front
  Paint();
  EXPECT_TRUE(Routes(kNormal).empty());
  EXPECT_EQ(Routes(kDriving).size(), 2u);  // the driving link, twice
}

TEST_F(BarchartLinksTest, LinksBehindTheBarsWithDowntimeInFrontAreDrawnTwice) {
  AddTasks(3);
  plan.Link(0, 1, kLinkFinishToStart, 5);
  plan.Link(1, 2, kLinkFinishToStart);
  settings.m_downtimeMode = u'b';
  Paint();
  EXPECT_EQ(Routes(kNormal).size(), 2u);
  EXPECT_EQ(Routes(kDriving).size(), 2u);
  EXPECT_EQ(Routes(kNormal)[0], Routes(kNormal)[1]);

  canvas.Clear();
  settings.m_downtimeMode = u'f';
  Paint();
  EXPECT_EQ(Routes(kNormal).size(), 1u);
}

TEST_F(BarchartLinksTest, ACertainBranchHasNoLabelAndIsDrawnAsAPlainLink) {
  AddTasks(2);
  plan.Link(0, 1, kLinkFinishToStart);
  plan.branches[{0, 1}] = 100.0;
  Paint();
  EXPECT_EQ(Routes(kDriving).size(), 1u);
  EXPECT_TRUE(Routes(kBranch).empty());
  EXPECT_EQ(Count(CanvasCommandKind::roundRect), 0);
}

TEST_F(BarchartLinksTest, AHighlightedBranchIsDrawnOnlyInTheRiskLayerWithItsLabel) {
  plan.Add(kTaskNormal, 2, 3);
  plan.Add(kTaskNormal, 10, 12);
  plan.Link(0, 1, kLinkFinishToStart);
  plan.branches[{0, 1}] = 37.5;
  Paint();
  EXPECT_TRUE(Routes(kDriving).empty());
  ASSERT_EQ(Routes(kBranch).size(), 1u);
  // "38%" is 21 wide and 14 high; the arrow points right at (474, 77), so
  // the label ends 17 before it: x = 474 - 21 - 17.
  std::vector<const CanvasCommand*> boxes;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::roundRect) boxes.push_back(&command);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->rect, (CanvasRect{433, 70, 460, 84}));
  EXPECT_EQ(canvas.BrushOf(*boxes[0]).colour, settings.m_branchLozengeColour);
  bool labelled = false;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text && command.text == "38%") {
      labelled = true;
      EXPECT_EQ(command.rect.left, 436);
      EXPECT_EQ(command.textColour, settings.m_branchTextColour);
    }
  EXPECT_TRUE(labelled);

  canvas.Clear();
  settings.m_highlightRiskLinks = 0;
  Paint();
  EXPECT_EQ(Routes(kDriving).size(), 1u);
  EXPECT_TRUE(Routes(kBranch).empty());
  EXPECT_EQ(Count(CanvasCommandKind::roundRect), 0);
}

TEST_F(BarchartLinksTest, BrokenOrExcludedLinksAreNeverDrawn) {
  AddTasks(3);
  plan.Link(0, 1, kLinkParentEntry);
  plan.Link(0, 1, kLinkFinishToStart).Ignore = 1;
  plan.Link(0, 2, kLinkFinishToStart).EndIgnored = 1;
  plan.Link(0, 0, kLinkFinishToStart);    // both ends on one row
  plan.Link(1, 99, kLinkFinishToStart);   // no such task
  plan.Link(1, -1, kLinkFinishToStart);
  Paint();
  EXPECT_TRUE(Routes(kDriving).empty());
  EXPECT_EQ(Count(CanvasCommandKind::polygon), 0);
}

TEST_F(BarchartLinksTest, ALinkOfACategoryTakesItsColourWithTheLayersWidth) {
  AddTasks(2);
  plan.Link(0, 1, kLinkFinishToStart).Category = 3;
  Paint();
  const ColourRef colour = TestPaintPlan::kCategoryColour + 3;
  ASSERT_EQ(Routes(colour).size(), 1u);
  EXPECT_EQ(Arrows(colour).size(), 1u);
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::line && canvas.PenOf(command).colour == colour) {
      EXPECT_EQ(canvas.PenOf(command).width, settings.m_drivingLinkWidth);
    }
}

TEST_F(BarchartLinksTest, CurvedCornersAreQuarterArcsWhenTheLanesAreWideEnough) {
  settings.m_curvedLinks = 1;
  // Lane width 15 / 3 + 1 = 6, lane height 28 / 4 - 1 = 6.
  geometry.m_rowCharWidth = 15;
  geometry.m_lineHeight = 28;
  geometry.m_rowHeight = 32;
  plan.Add(kTaskNormal, 5, 6);
  plan.Add(kTaskNormal, 10, 12);
  plan.Link(0, 1, kLinkStartToStart);
  Paint();
  // From (370, 71) left to m = 340, down to 93, right to 475; each corner
  // is an arc through a box 2 lanes wide and 2 lanes high.
  std::vector<CanvasRect> arcs;
  std::vector<double> sweeps;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::arc) {
      arcs.push_back(command.rect);
      sweeps.push_back(command.sweep);
    }
  const std::vector<CanvasRect> expected{{334, 65, 347, 78}, {334, 87, 347, 100}};
  EXPECT_EQ(arcs, expected);
  ASSERT_EQ(sweeps.size(), 2u);
  EXPECT_NEAR(sweeps[0], -90.0, 1e-9);
  EXPECT_NEAR(sweeps[1], -90.0, 1e-9);
  const std::vector<std::vector<CanvasPoint>> lines{{{370, 71}, {346, 71}}, {{340, 77}, {340, 87}},
                                                    {{346, 93}, {475, 93}}};
  EXPECT_EQ(Routes(kDriving), lines);
}

TEST_F(BarchartLinksTest, NarrowLanesCutTheCornersStraight) {
  settings.m_curvedLinks = 1;  // lane width 7 / 3 + 1 = 3
  plan.Add(kTaskNormal, 5, 6);
  plan.Add(kTaskNormal, 10, 12);
  plan.Link(0, 1, kLinkStartToStart);
  Paint();
  EXPECT_EQ(Count(CanvasCommandKind::arc), 0);
  // The route turns at m = 370 - 14 = 356; lanes of 3 by 16 / 4 - 1 = 3
  // cut each corner with a short diagonal.
  const auto routes = Routes(kDriving);
  ASSERT_EQ(routes.size(), 1u);
  const std::vector<CanvasPoint> expected{{370, 63}, {359, 63}, {356, 66}, {356, 74}, {359, 77}, {475, 77}};
  EXPECT_EQ(routes[0], expected);
}

TEST_F(BarchartLinksTest, AHiddenChildsLinksAreDrawnFromItsSummarysRow) {
  settings.m_showChildLinksUnderRollup = 1;
  plan.Add(kTaskSummary, 2, 4);
  plan.Add(kTaskNormal, 2, 4);  // the child, not in the list
  plan.Add(kTaskNormal, 10, 12);
  plan.parents[1] = 0;
  plan.Link(1, 2, kLinkFinishToStart);
  plan.rows = {0, 2};
  Paint();
  // The child maps to row 0 and leaves its summary's bar at its bottom
  // edge (side 3, y 63) from its finish x 265 + 105 = 370 into the task in
  // row 1 at x 474 (y 77); routed from that end with one turn.
  ASSERT_EQ(Routes(kDriving).size(), 1u);
  const std::vector<CanvasPoint> expected{{474, 77}, {370, 77}, {370, 63}};
  EXPECT_EQ(Routes(kDriving)[0], expected);
}

TEST_F(BarchartLinksTest, OnlyRowsWhoseLinksCanShowAreVisitedAndStillInRowOrder) {
  // Links between neighbours all through a long list, and one from far above
  // into the window: skipping the rows that cannot show changes nothing.
  AddTasks(200);
  for (int i = 0; i + 1 < 200; ++i) plan.Link(i, i + 1, i % 2 == 0 ? kLinkFinishToStart : kLinkStartToStart, i % 3);
  plan.Link(2, 110, kLinkFinishToFinish);
  plan.Link(105, 190, kLinkStartToFinish);
  geometry.m_firstVisibleRow = 100;
  Paint();
  const auto visited = Routes(kNormal);
  const auto drivingVisited = Routes(kDriving);
  // 17 rows show (100 to 116): the neighbour links touching them, and the
  // two long links.
  EXPECT_EQ(visited.size() + drivingVisited.size(), 18u + 2u);

  // Off-page links add nothing here (no link crosses the whole window), so
  // the full pass draws the very same list.
  RecordingCanvas all(measurer);
  settings.m_showOffPageLinks = 1;
  BarchartPainter painter(settings, geometry, plan, used, false);
  painter.DrawChart(all);
  ASSERT_EQ(all.Commands().size(), canvas.Commands().size());
  for (std::size_t i = 0; i < all.Commands().size(); ++i) {
    EXPECT_EQ(all.Commands()[i].points, canvas.Commands()[i].points) << i;
    EXPECT_EQ(all.Commands()[i].rect, canvas.Commands()[i].rect) << i;
  }
}

}  // namespace
}  // namespace quel
