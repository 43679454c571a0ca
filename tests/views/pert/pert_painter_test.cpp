#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "platform/drawing/line_style_pen.h"
#include "tests/views/pert/pert_test_plan.h"
#include "views/pert/pert_box_style.h"

namespace quel {
namespace {

using Points = std::vector<CanvasPoint>;

// Adds readers for the recorded commands to the plan fixture. They keep drawing order, which the
// tests rely on when they index into the results.
class PertPainterTest : public PertTestPlan {
 protected:
  // The routes of the links, in the order they were drawn.
  std::vector<Points> Routes() const {
    // The points are copied out of the commands, so a result can be held across a further Paint
    // and compared with the new recording.
    std::vector<Points> routes;
    for (const CanvasCommand* command : Commands(CanvasCommandKind::polyline)) routes.push_back(command->points);
    return routes;
  }
  // The arrow heads (filled triangles) with their tips.
  std::vector<Points> Arrows() const {
    std::vector<Points> arrows;
    for (const CanvasCommand* command : Commands(CanvasCommandKind::polygon)) arrows.push_back(command->points);
    return arrows;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const CanvasCommand* command : Commands(CanvasCommandKind::text)) texts.push_back(command->text);
    return texts;
  }
};

TEST_F(PertPainterTest, GeometryOfTheDefaultBoxAndItsPosition) {
  const int a = Add("A");
  const int b = Add("B");
  PlaceInARow(layout, {a, b});
  const PertPaintResult result = Paint();
  // 20 characters of 7 make the width and 3 lines of 16 the height. A gap is half the box size cut
  // down to a multiple of 11: 70 gives 11 x 6 = 66, and 24 gives 11 x 2 = 22.
  EXPECT_EQ(result.geometry.boxWidth, 140);
  EXPECT_EQ(result.geometry.boxHeight, 48);
  EXPECT_EQ(result.geometry.gapX, 66);
  EXPECT_EQ(result.geometry.gapY, 22);
  const std::vector<const CanvasCommand*> boxes = Commands(CanvasCommandKind::rectangle);
  ASSERT_EQ(boxes.size(), 2U);
  // The first box starts one gap in from the left and the top. The next is a whole cell further
  // on: 66 + 140 + 66 = 272.
  EXPECT_EQ(boxes[0]->rect, (CanvasRect{66, 22, 206, 70}));
  EXPECT_EQ(boxes[1]->rect, (CanvasRect{272, 22, 412, 70}));
}

TEST_F(PertPainterTest, AnOddScrollPositionShiftsByHalfACell) {
  const int b = Add("B");
  Grid(3, 1);
  layout.Place(b, 1, 0);
  // Positions count half cells, so 1 moves the chart by (140 + 66) / 2 = 103 pixels.
  setup.horizontalPosition = 1;
  Paint();
  const std::vector<const CanvasCommand*> boxes = Commands(CanvasCommandKind::rectangle);
  // Column 0 and column 2 hold no task, so the only rectangle is B's.
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0]->rect.left, 272 - 103);
}

// With no cells the painter still has to clear its area, and the clip it pushes must be popped
// again. The count of 3 shows that nothing else is drawn.
TEST_F(PertPainterTest, AnEmptyLayoutDrawsOnlyTheWhiteArea) {
  Grid(0, 0);
  Paint();
  const std::vector<CanvasCommand>& commands = canvas.Commands();
  ASSERT_EQ(commands.size(), 3U);
  EXPECT_EQ(commands[0].kind, CanvasCommandKind::pushClip);
  EXPECT_EQ(commands[1].kind, CanvasCommandKind::fillRect);
  EXPECT_EQ(commands[1].rect, (CanvasRect{0, 0, 800, 600}));
  EXPECT_EQ(canvas.BrushOf(commands[1]).colour, MakeRgb(255, 255, 255));
  EXPECT_EQ(commands[2].kind, CanvasCommandKind::popClip);
}

TEST_F(PertPainterTest, AdjacentFinishToStartIsAStraightLineWithARightArrow) {
  const int a = Add("A");
  const int b = Add("B");
  Link(a, b);
  PlaceInARow(layout, {a, b});
  Paint();
  // From A's right edge to B's left edge at mid-height (tops taken one
  // pixel higher): y = 22 - 1 + 24.
  ASSERT_EQ(Routes(), (std::vector<Points>{{{206, 45}, {272, 45}}}));
  const std::vector<Points> arrows = Arrows();
  ASSERT_EQ(arrows.size(), 1U);
  // The tip lies one pixel left of B's edge at 272, at the height of the line. The search leaves
  // open which corner of the triangle is stored first.
  EXPECT_TRUE(std::ranges::find(arrows[0], CanvasPoint{271, 45}) != arrows[0].end());
}

TEST_F(PertPainterTest, AcrossAnOccupiedCellTheLinkTakesThreeLanes) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  Link(a, c);
  // B sits between the two linked boxes, so the straight line of neighbouring cells is not
  // possible and the link has to go round through the gaps.
  PlaceInARow(layout, {a, b, c});
  Paint();
  // Units 6 (x) and 2 (y), corner cut 1, offset d 2: out of A at y 47, the
  // lowest lane of the channel right of A (track 2: x 206 + 12), the
  // middle lane of the band above the row (track 6: y 0 + 12), the highest
  // lane of the channel left of C (track 9: x 412 + 54), into C at y 43.
  const Points expected{{206, 47}, {217, 47}, {218, 46}, {218, 13}, {219, 12}, {465, 12},
                        {466, 13}, {466, 42}, {467, 43}, {478, 43}};
  ASSERT_EQ(Routes(), (std::vector<Points>{expected}));
}

TEST_F(PertPainterTest, PassesRunByColumnThenRowThenTheRest) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  const int d = Add("D");
  // The links are made in the reverse of the expected order, so drawing them in plan order would
  // fail the test.
  Link(a, d);  // different row and column: last
  Link(a, b);  // same row: second
  Link(a, c);  // same column: first
  Grid(2, 2);
  layout.Place(a, 0, 0);
  layout.Place(b, 1, 0);
  layout.Place(c, 0, 1);
  layout.Place(d, 1, 1);
  Paint();
  const std::vector<Points> routes = Routes();
  ASSERT_EQ(routes.size(), 3U);
  // A route is recognised by where it ends. The extra pixel on the left, top and bottom allows for
  // lines that stop just outside the box or use tops taken one pixel higher.
  const auto endsIn = [](const Points& route, const CanvasRect& box) {
    const CanvasPoint end = route.back();
    return end.x >= box.left - 1 && end.x <= box.right && end.y >= box.top - 1 && end.y <= box.bottom + 1;
  };
  // C is one row down, at 22 + 70 = 92, and D one column across, at 66 + 206 = 272.
  EXPECT_TRUE(endsIn(routes[0], {66, 92, 206, 140})) << "C";
  EXPECT_TRUE(endsIn(routes[1], {272, 22, 412, 70})) << "B";
  EXPECT_TRUE(endsIn(routes[2], {272, 92, 412, 140})) << "D";
}

TEST_F(PertPainterTest, IgnoredAndHierarchyLinksAreNotDrawn) {
  const int summary = Add("S", kTaskSummary);
  const int a = Add("A");
  const int b = Add("B");
  ASSERT_TRUE(plan->AddParentChildLinks(summary, a));
  Link(a, b);
  // Only the ordinary link is marked as ignored. The hierarchy link keeps its flag, so an empty
  // result also shows that its kind alone keeps it from being drawn.
  for (int i = 0; i < plan->GetRecords().GetLinkCount(); ++i)
    if (!IsHierarchyLinkKind(plan->GetLink(i)->Kind)) plan->GetLink(i)->Ignore = 1;
  PlaceInARow(layout, {summary, a, b});
  Paint();
  EXPECT_TRUE(Routes().empty());
}

TEST_F(PertPainterTest, FarOffCoordinatesAreClamped) {
  const int a = Add("A");
  const int b = Add("B");
  Link(a, b, kLinkStartToStart);
  // Unclamped, B's left edge would be at 66 + 4999 x 206 = 1,029,860, far beyond the area of 800 x
  // 600.
  Grid(5000, 2);
  layout.Place(a, 0, 0);
  layout.Place(b, 4999, 1);
  Paint();
  const std::vector<Points> routes = Routes();
  ASSERT_EQ(routes.size(), 1U);
  // 2 x max(W, gap) beyond the area.
  for (const CanvasPoint point : routes[0]) {
    // Across, the larger of 140 and 66 counts, so the margin is 280. Down, it is the larger of 48
    // and 22, so the margin is 96.
    EXPECT_GE(point.x, -280);
    EXPECT_LE(point.x, 800 + 280);
    EXPECT_GE(point.y, -96);
    EXPECT_LE(point.y, 600 + 96);
  }
}

TEST_F(PertPainterTest, ALagIsWrittenIntoTheGapOfItsLine) {
  const int a = Add("A");
  const int b = Add("B");
  Link(a, b, kLinkStartToStart, 5);
  PlaceInARow(layout, {a, b});
  Paint();
  // The expected text comes from the plan's own formatting, so the test does not depend on how a
  // duration of 5 is written.
  const std::string lag = plan->FormatDuration(5, false);
  const std::vector<const CanvasCommand*> texts = Commands(CanvasCommandKind::text);
  const auto label = std::ranges::find_if(texts, [&](const CanvasCommand* text) { return text->text == lag; });
  ASSERT_NE(label, texts.end());
  // Leaving the bottom of A (box top 21 + 48 + 1) near its start (x 66 +
  // 7 + 7) into the lowest lane of the gap below the row (track 2: y 70 +
  // 4), the line stops where the text starts and goes on where it ends.
  const std::vector<Points> routes = Routes();
  ASSERT_EQ(routes.size(), 2U);
  EXPECT_EQ(routes[0].front(), (CanvasPoint{80, 70}));
  EXPECT_EQ(routes[0].back(), (CanvasPoint{(*label)->rect.left, 74}));
  EXPECT_EQ(routes[1].front(), (CanvasPoint{(*label)->rect.right, 74}));
  // The gap in the line is exactly as wide as the text, at 7 pixels a letter.
  EXPECT_EQ((*label)->rect.Width(), 7 * static_cast<int>(lag.size()));

  // Without the lag text there is nothing to interrupt the line, so the same link is one polyline
  // instead of two.
  settings.showLeadsAndLags = false;
  Paint();
  EXPECT_EQ(Routes().size(), 1U);
}

TEST_F(PertPainterTest, KeptLaneGridsGiveTheSameRoutesAsNewOnes) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  Link(a, c);
  Link(a, b, kLinkStartToStart, 5);
  Link(b, c, kLinkFinishToFinish);
  Grid(3, 2);
  layout.Place(a, 0, 0);
  layout.Place(b, 1, 0);
  layout.Place(c, 2, 1);
  Paint();
  const std::vector<Points> fresh = Routes();
  // Three links give four polylines. The exact count makes sure that the comparison below covers a
  // split line as well.
  ASSERT_EQ(fresh.size(), 4U);  // the lag text splits one line
  // A pass over a larger layout first, then this one again on the same grids.
  PertLayout larger;
  // B is left out of this layout, and A and C are in opposite corners, so the pass in between uses
  // other lanes on a much larger grid.
  larger.Reset(40, 30, plan->GetTaskCount());
  larger.Place(a, 0, 0);
  larger.Place(c, 39, 29);
  std::swap(layout, larger);
  Paint();
  // The second swap brings the small layout back unchanged. Lanes still marked as taken by the
  // larger pass would push these routes elsewhere.
  std::swap(layout, larger);
  Paint();
  EXPECT_EQ(Routes(), fresh);
}

// One row of the style table: the state of a task and the index in settings.styles that its border
// must use.
struct BoxStyleCase {
  const char* name;
  int type;
  bool started;
  bool finished;
  // Copied to the task's Critical: 0 is not critical, 1 critical and 2 very critical.
  int criticality;
  int style;
};

// Joins the painter fixture with a parameter, so each case runs on its own plan and canvas.
class PertBoxStyleTest : public PertPainterTest, public ::testing::WithParamInterface<BoxStyleCase> {};

TEST_P(PertBoxStyleTest, TheBorderTakesTheStyleOfTheTask) {
  const BoxStyleCase& c = GetParam();
  const int task = Add("A", c.type);
  // A date of 0 stands for not started or not finished. Any other value will do here, as long as
  // the finish is not before the start.
  Task(task).ActualStart = c.started ? 1000 : 0;
  Task(task).ActualFinish = c.finished ? 1001 : 0;
  Task(task).Critical = c.criticality;
  PlaceInARow(layout, {task});
  const PertPaintResult result = Paint();
  // A summary's frame comes first.
  const std::vector<const CanvasCommand*> rectangles = Commands(CanvasCommandKind::rectangle);
  ASSERT_FALSE(rectangles.empty());
  // The box is drawn after the frame, so the last rectangle is the box for summaries and for other
  // tasks alike.
  const CanvasCommand* box = rectangles.back();
  CanvasPen expected;
  const PertStyle& style = settings.styles[static_cast<std::size_t>(c.style)];
  // The expected pen is built from the settings by the shared pen function, so a change of the
  // default colours does not break the test.
  CreateLineStylePen(expected, style.lineStyle, style.colour, false);
  EXPECT_EQ(canvas.PenOf(*box), expected);
  EXPECT_TRUE(result.styleUsed[static_cast<std::size_t>(c.style)]);
}

// The cases fix which property wins. A finished normal task takes style 0 although it is critical,
// while an unfinished one takes 2 or 3 by its criticality.
INSTANTIATE_TEST_SUITE_P(Cases, PertBoxStyleTest,
                         ::testing::Values(BoxStyleCase{"StartedMilestone", kTaskStartMilestone, true, false, 0, 11},
                                           BoxStyleCase{"CriticalNormal", kTaskNormal, false, false, 1, 2},
                                           BoxStyleCase{"VeryCriticalNormal", kTaskNormal, false, false, 2, 3},
                                           BoxStyleCase{"FinishedNormal", kTaskNormal, true, true, 1, 0},
                                           BoxStyleCase{"StartedSummary", kTaskSummary, true, false, 0, 9},
                                           BoxStyleCase{"Monitor", kTaskMonitor, false, false, 0, 16}),
                         [](const ::testing::TestParamInfo<BoxStyleCase>& param) { return std::string(param.param.name); });

TEST_F(PertPainterTest, AnIgnoredTaskDrawsNothing) {
  const int task = Add("A");
  Task(task).IgnoreTask = true;
  PlaceInARow(layout, {task});
  Paint();
  EXPECT_TRUE(Commands(CanvasCommandKind::rectangle).empty());
  EXPECT_TRUE(Commands(CanvasCommandKind::text).empty());
}

TEST_F(PertPainterTest, ACustomBoxShowingNothingHasNoHeight) {
  settings.contentsKind = kPertBoxCustom;
  // Cell 0 holds 0 instead of kNothing, and the box must still come out without a single line. The
  // width does not depend on the cells: 32 characters of 7.
  settings.customCells.fill(task_field::kNothing);
  settings.customCells[0] = 0;
  const int task = Add("A");
  PlaceInARow(layout, {task});
  const PertPaintResult result = Paint();
  EXPECT_EQ(result.geometry.boxHeight, 0);
  EXPECT_EQ(result.geometry.boxWidth, 32 * 7);
}

TEST_F(PertPainterTest, DescriptionBoxShowsTheIdAndAShortDescriptionHalfALineDown) {
  const int task = Add("A1");
  PlaceInARow(layout, {task});
  Paint();
  const std::vector<const CanvasCommand*> texts = Commands(CanvasCommandKind::text);
  ASSERT_EQ(texts.size(), 2U);
  EXPECT_EQ(texts[0]->text, "A1");
  // The ID has the first line, 22 to 38. The other two lines belong to the description, and one
  // line of text is centred in them: 38 + 8 = 46.
  EXPECT_EQ(texts[0]->rect, (CanvasRect{66, 22, 206, 38}));
  EXPECT_EQ(texts[1]->text, "Task A1");
  EXPECT_EQ(texts[1]->rect, (CanvasRect{66, 46, 206, 62}));
}

TEST_F(PertPainterTest, TheDefaultCustomBoxStacksItsRowsAroundTheDescription) {
  settings.contentsKind = kPertBoxCustom;
  // 20 characters make the box 140 wide, as wide as the default one, so x stays at 66.
  settings.customWidth = 20;
  const int task = Add("A1");
  PlaceInARow(layout, {task});
  const PertPaintResult result = Paint();
  // Rows 1 and 2 show nothing: ID, the two description lines, remaining
  // duration, early dates, late dates.
  ASSERT_EQ(result.geometry.boxHeight, 6 * 16);
  const int x = 66;
  const int y = result.geometry.gapY;  // 11 x trunc(96 x 50 % / 11)
  ASSERT_EQ(y, 44);
  const std::vector<const CanvasCommand*> texts = Commands(CanvasCommandKind::text);
  ASSERT_EQ(texts.size(), 7U);
  EXPECT_EQ(texts[0]->text, "A1");
  EXPECT_EQ(texts[0]->rect, (CanvasRect{x, y, x + 140, y + 16}));
  EXPECT_EQ(texts[1]->text, "Task A1");
  // The description owns y + 16 to y + 48. Its one line of text starts half a line down, at y +
  // 24.
  EXPECT_EQ(texts[1]->rect, (CanvasRect{x, y + 24, x + 140, y + 40}));
  EXPECT_EQ(texts[2]->rect, (CanvasRect{x, y + 48, x + 140, y + 64}));
  EXPECT_EQ(texts[2]->format & kTextCentre, kTextCentre);
  // A row with two cells is split at 140 / 2 = 70, and each text keeps 4 pixels from the outer
  // edge. The left cell holds the first text, the right cell the second.
  EXPECT_EQ(texts[3]->rect, (CanvasRect{x + 4, y + 64, x + 70, y + 80}));
  EXPECT_EQ(texts[4]->rect, (CanvasRect{x + 70, y + 64, x + 136, y + 80}));
  EXPECT_EQ(texts[4]->format & kTextRight, kTextRight);
  EXPECT_EQ(texts[6]->rect.top, y + 80);
  // Separators across under the ID, the description and rows 4 and 5;
  // upright ones between the two cells of rows 5 and 6.
  std::vector<Points> lines;
  for (const CanvasCommand* line : Commands(CanvasCommandKind::line)) lines.push_back(line->points);
  EXPECT_EQ(lines, (std::vector<Points>{{{x, y + 16}, {x + 140, y + 16}},
                                        {{x, y + 48}, {x + 140, y + 48}},
                                        {{x, y + 64}, {x + 140, y + 64}},
                                        {{x + 70, y + 64}, {x + 70, y + 80}},
                                        {{x, y + 80}, {x + 140, y + 80}},
                                        {{x + 70, y + 80}, {x + 70, y + 96}}}));
}

TEST_F(PertPainterTest, StartedTasksAreStruckOutAndBookmarksGetARing) {
  const int started = Add("A");
  const int finished = Add("B");
  Task(started).ActualStart = 1000;
  Task(finished).ActualStart = 1000;
  Task(finished).ActualFinish = 1001;
  Task(finished).Bookmark = true;
  settings.contentsKind = kPertBoxIdOnly;
  layout.longestIdLength = 18;  // 20 characters: 140 wide, one line high
  PlaceInARow(layout, {started, finished});
  Paint();
  std::vector<Points> lines;
  for (const CanvasCommand* line : Commands(CanvasCommandKind::line)) lines.push_back(line->points);
  const int h = 16;
  const int gapY = 11 * (h / 2 / 11);  // 0: no room for lanes in a one-line box
  // A started task gets one diagonal, from top left to bottom right. A finished one gets a second
  // diagonal from bottom left to top right, which makes a cross.
  EXPECT_EQ(lines, (std::vector<Points>{{{66, gapY}, {66 + 139, gapY + h - 1}},
                                        {{272, gapY}, {272 + 139, gapY + h - 1}},
                                        {{272, gapY + h}, {272 + 140, gapY}}}));
  const std::vector<const CanvasCommand*> rings = Commands(CanvasCommandKind::ellipse);
  ASSERT_EQ(rings.size(), 1U);
  // The ring is 12 x 12, one pixel in from the left edge of the second box and two below its top.
  // The started task has no bookmark and so no ring.
  EXPECT_EQ(rings[0]->rect, (CanvasRect{273, gapY + 2, 285, gapY + 14}));
  EXPECT_EQ(canvas.BrushOf(*rings[0]).kind, BrushKind::linearGradient);
}

TEST_F(PertPainterTest, TheCurrentTaskIsOverlaidTranslucently) {
  const int task = Add("A");
  PlaceInARow(layout, {task});
  setup.currentTask = task;
  setup.hasFocus = true;
  const PertPaintResult result = Paint();
  EXPECT_TRUE(result.currentTaskDrawn);
  const std::vector<const CanvasCommand*> fills = Commands(CanvasCommandKind::fillRect);
  // The first fill is the white background, the second the overlay.
  ASSERT_EQ(fills.size(), 2U);
  // The overlay starts one pixel left of and above the box at 66, 22 and ends at the box's right
  // and bottom edges.
  EXPECT_EQ(fills[1]->rect, (CanvasRect{65, 21, 206, 70}));
  EXPECT_EQ(canvas.BrushOf(*fills[1]).alpha, 80);
  EXPECT_EQ(canvas.BrushOf(*fills[1]).colour, MakeRgb(20, 20, 180));

  // The current task belongs to the screen, so the same setup must leave it out on paper.
  setup.printing = true;
  EXPECT_FALSE(Paint().currentTaskDrawn);
}

TEST_F(PertPainterTest, ASummaryFrameCoversItsSpanAndReachesInFromTheLeft) {
  const int summary = Add("S", kTaskSummary);
  Grid(4, 2);
  layout.Place(summary, 0, 0, 3, 2);
  Paint();
  const std::vector<const CanvasCommand*> rectangles = Commands(CanvasCommandKind::rectangle);
  ASSERT_GE(rectangles.size(), 1U);
  // Three cells of 206 less one gap wide, two cells of 70 less one gap high.
  EXPECT_EQ(rectangles[0]->rect, (CanvasRect{66, 22, 66 + 552, 22 + 118}));

  // Two half cells are one column of 206. The summary's own cell is then off to the left, but its
  // span still crosses the visible columns, so the frame must be drawn from a negative x.
  setup.horizontalPosition = 2;  // column 1 first: the frame reaches in
  Paint();
  const std::vector<const CanvasCommand*> scrolled = Commands(CanvasCommandKind::rectangle);
  ASSERT_GE(scrolled.size(), 1U);
  EXPECT_EQ(scrolled[0]->rect.left, 66 - 206);
}

TEST_F(PertPainterTest, LinksToHiddenTasksAreLabelled) {
  const int a = Add("A");
  const int hiddenFs = Add("H1");
  const int hiddenSs = Add("H2");
  Link(hiddenFs, a);
  Link(hiddenSs, a, kLinkStartToStart, 10);
  PlaceInARow(layout, {a});
  // Only the first task, A, counts as listed. H1 and H2 stay in the plan with their links but have
  // no box.
  layout.listTaskCount = 1;
  Paint();
  const std::string lag = plan->FormatDuration(10, false);
  const std::vector<std::string> texts = Texts();
  // A plain finish-to-start link shows just the ID, other links add their kind and lag in
  // brackets. H2 comes first although H1 was linked first.
  EXPECT_TRUE(std::ranges::find(texts, "H2[ss," + lag + "],H1") != texts.end())
      << ::testing::PrintToString(texts);

  settings.showLinksToHidden = false;
  Paint();
  EXPECT_EQ(Texts().size(), 2U);  // the box's own texts
}

TEST_F(PertPainterTest, AFreelyPlacedBoxGetsRubberLinks) {
  const int a = Add("A");
  const int b = Add("B");
  Link(a, b);
  Grid(2, 1);
  layout.Place(a, 0, 0);
  layout.MutablePlaceOf(b) = {1, 0, kPertFreePlaced, 1};
  // The offsets count from the corner of B's cell at 272, 22, so the box starts at 282, 52 and its
  // mid-height is 52 + 24 = 76.
  layout.AddFreeBox({b, 10, 30});
  Paint();
  const std::vector<Points> routes = Routes();
  // One magenta link from A's finish to the free box's start, nothing routed.
  ASSERT_EQ(routes.size(), 1U);
  // The link bends 12 pixels before the free box. It leaves A at 22 + 24 = 46, not at the 45 of
  // routed links.
  EXPECT_EQ(routes[0], (Points{{206, 46}, {272 + 10 - 12, 22 + 30 + 24}, {282, 76}}));
  EXPECT_EQ(canvas.PenOf(*Commands(CanvasCommandKind::polyline)[0]).colour, MakeRgb(255, 0, 255));
}

}  // namespace
}  // namespace quel
