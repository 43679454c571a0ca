// Hit tests and the events of the mouse on a plot; snapshots in print mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_interaction.h"
#include "platform/plot/plot_model.h"
#include "platform/plot/plot_snapshot.h"
#include "tests/platform/plot/sample_plot.h"
#include "tests/platform/ui/sample_page.h"

namespace quel {
namespace {

// The fixture drives a PlotInteraction with mouse calls at pixels computed from its current
// layout, while a listener stores every event it reports. Tests then compare the stored events
// with the model, which drags and zooms change directly. A layout has to exist before any position
// can be computed, and a test that shows the toolbar has to lay out again. The last test needs no
// interaction: it paints one model as a print and as a screen snapshot and compares what was
// drawn.
constexpr CanvasRect kInteractionBounds{0, 0, 640, 400};

// Sets up limit 0 at x = 2, channel 0 with two bars and channel 1 with three dots. The bars rise
// above zero and the dots lie below it, so a position on one never touches the other.
class PlotInteractionTest : public ::testing::Test {
 protected:
  PlotInteractionTest() : interaction(model, measurer) {
    model.XAxes()[model.AddXAxis("x")].SetRange(0, 10);
    model.YAxes()[model.AddYAxis("y1")].SetRange(-100, 200);
    PlotLimit limit;
    limit.axis = "x";
    limit.value = 2;
    limit.draggable = true;
    model.AddLimit(limit);
    PlotChannel& bars = model.Channels()[model.AddChannel("bars", PlotChannelKind::bars, "x", "y1")];
    bars.barWidth = 0.8;
    bars.AddPoint(5, 80);
    bars.AddPoint(7, 60);
    // Points added out of order keep their insertion index.
    PlotChannel& dots = model.Channels()[model.AddChannel("dots", PlotChannelKind::markers, "x", "y1")];
    dots.AddPoint(9, -50, 0x0000FF, 0x000000);
    dots.AddPoint(1, -20, 0x00FF00, 0x000000);
    dots.AddPoint(4, -80, 0xFF0000, 0x000000);
    interaction.SetListener([this](PlotEvent& event) {
      // Stores a copy before the flag is set, so the recorded events keep handled as it was
      // delivered; the answer travels back only through the reference.
      events.push_back(event);
      if (event.kind == PlotEventKind::contextMenu && handleContext) event.handled = true;
    });
    // Comes last because the layout depends on the axes and channels added above.
    interaction.Relayout(kInteractionBounds);
  }

  // Uses the layout as it is at the time of the call, so a position computed before a Relayout may
  // no longer fit after it.
  CanvasPoint At(double x, double y) const {
    return interaction.Layout().Mapping(model, "x", "y1").ToCanvas(x, y);
  }
  std::vector<PlotEventKind> Kinds() const {
    std::vector<PlotEventKind> kinds;
    for (const PlotEvent& e : events) kinds.push_back(e.kind);
    return kinds;
  }

  // The order of these members matters: interaction is constructed from model and measurer, so
  // both must be declared, and thereby constructed, before it.
  FixedTextMeasurer measurer;
  PlotModel model;
  PlotInteraction interaction;
  std::vector<PlotEvent> events;
  bool handleContext = false;
};

TEST_F(PlotInteractionTest, DraggingALimitLineReportsMovedThenReleased) {
  const CanvasPoint start = At(2, 50);
  ASSERT_TRUE(interaction.MouseDown(start, PlotButton::left, false));
  EXPECT_EQ(events.back().hit, (PlotHit{PlotHitKind::limit, 0, 0}));
  const CanvasPoint target = At(6, 50);
  interaction.MouseMove(target);
  interaction.MouseUp(target, PlotButton::left, false);
  // One move gives one limitMoved, and the release of the limit is reported before the general
  // mouseUp.
  EXPECT_EQ(Kinds(), (std::vector<PlotEventKind>{PlotEventKind::mouseDown, PlotEventKind::limitMoved,
                                                 PlotEventKind::limitReleased, PlotEventKind::mouseUp}));
  const double valuePerPixel = interaction.Layout().Axis(model, "x")->mapping.ValuePerPixel();
  // The value comes from a whole pixel, so it can miss 6 by as much as one pixel is worth.
  EXPECT_NEAR(events[1].value, 6, valuePerPixel);
  // The release repeats the value of the last move exactly, and the model holds the same one;
  // nothing is rounded again in between.
  EXPECT_EQ(events[2].value, events[1].value);
  EXPECT_EQ(model.Limits()[0].value, events[1].value);
  EXPECT_FALSE(interaction.Dragging());
}

TEST_F(PlotInteractionTest, ALimitThatIsNotDraggableStaysPut) {
  model.Limits()[0].draggable = false;
  // MouseDown returns true where it takes hold of something, as in the test before. Here it holds
  // nothing, so the following move has no effect.
  EXPECT_FALSE(interaction.MouseDown(At(2, 50), PlotButton::left, false));
  interaction.MouseMove(At(6, 50));
  EXPECT_EQ(model.Limits()[0].value, 2);
}

TEST_F(PlotInteractionTest, DoubleClickOnABarReportsChannelAndPoint) {
  interaction.DoubleClick(At(7, 30));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, PlotEventKind::doubleClick);
  // Channel 0, point 1: the bar at 7 is 60 high, so a click at 30 is inside it.
  EXPECT_EQ(events[0].hit, (PlotHit{PlotHitKind::bar, 0, 1}));
  // Beside the bars, the bare data area.
  interaction.DoubleClick(At(6, 30));
  EXPECT_EQ(events[1].hit.kind, PlotHitKind::dataArea);
}

TEST_F(PlotInteractionTest, PointHitIndexIsTheInsertionIndex) {
  // Sorted by x the points would be 1, 4, 9 and the first one here would get index 2; it must get
  // 0.
  const std::vector<std::pair<double, double>> points{{9, -50}, {1, -20}, {4, -80}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PlotHit hit = HitTestPlot(model, interaction.Layout(), measurer, At(points[i].first, points[i].second));
    EXPECT_EQ(hit, (PlotHit{PlotHitKind::point, 1, i}));
  }
}

TEST_F(PlotInteractionTest, ShiftClickReportsShiftAndTheVerticalPixel) {
  const CanvasPoint p = At(3, 120);
  interaction.MouseDown(p, PlotButton::left, true);
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(events[0].shift);
  EXPECT_EQ(events[0].pixel.y, p.y);
  EXPECT_EQ(events[0].button, PlotButton::left);
}

TEST_F(PlotInteractionTest, ContextRequestCarriesAHandledFlagTheOwnerSets) {
  // The return value is what the listener left in the handled flag, so it is false as long as
  // handleContext is off.
  EXPECT_FALSE(interaction.ContextMenu(At(5, 30)));
  handleContext = true;
  EXPECT_TRUE(interaction.ContextMenu(At(5, 30)));
  EXPECT_EQ(events.back().hit, (PlotHit{PlotHitKind::bar, 0, 0}));
}

TEST_F(PlotInteractionTest, AxesLegendAndOutsideAreHitAsSuch) {
  const PlotLayout& layout = interaction.Layout();
  const PlotAxisLayout& y = *layout.Axis(model, "y1");
  // Index 1 is "y1", because the x axis is counted first.
  EXPECT_EQ(HitTestPlot(model, layout, measurer, {y.strip.left + 1, y.strip.top + 5}),
            (PlotHit{PlotHitKind::axis, 1, 0}));
  EXPECT_EQ(HitTestPlot(model, layout, measurer, {1, 1}).kind, PlotHitKind::none);
}

TEST_F(PlotInteractionTest, ToolbarZoomsThePositionAxesAndComesBack) {
  model.SetToolbarVisible(true);
  // The toolbar has a rectangle to click only after a new layout.
  interaction.Relayout(kInteractionBounds);
  const CanvasRect toolbar = interaction.Layout().toolbar;
  ASSERT_FALSE(toolbar.IsEmpty());
  interaction.MouseDown({toolbar.left + 5, toolbar.top + 5}, PlotButton::left, false);
  EXPECT_EQ(events.back().kind, PlotEventKind::axisRangeChanged);
  // Zooming in halves the span around the centre: 5 minus and plus 2.5 gives 2.5 to 7.5.
  EXPECT_EQ(model.FindAxis("x")->min, 2.5);
  EXPECT_EQ(model.FindAxis("x")->span, 5);
  interaction.ToolbarAction(4);
  // The full range comes back exactly, not merely close to it.
  EXPECT_EQ(model.FindAxis("x")->min, 0);
  EXPECT_EQ(model.FindAxis("x")->span, 10);
}

TEST_F(PlotInteractionTest, MovableTextFollowsTheMouse) {
  PlotAnnotation text;
  text.reference = PlotReference::percent;
  text.x = {50};
  text.y = {50};
  text.text = "drag me";
  text.movable = true;
  model.AddAnnotation(text);
  const CanvasRect& d = interaction.Layout().data;
  // Percentages run from the first pixel to the last, hence the width and height less 1, and the
  // vertical one counts upward from the bottom.
  const CanvasPoint centre{d.left + (d.Width() - 1) / 2, d.bottom - 1 - (d.Height() - 1) / 2};
  ASSERT_TRUE(interaction.MouseDown(centre, PlotButton::left, false));
  interaction.MouseMove({d.left, d.top});
  interaction.MouseUp({d.left, d.top}, PlotButton::left, false);
  // The top left pixel is 0 percent across and 100 percent up.
  EXPECT_NEAR(model.Annotations()[0].x[0], 0, 1e-9);
  EXPECT_NEAR(model.Annotations()[0].y[0], 100, 1e-9);
  EXPECT_NE(std::find(Kinds().begin(), Kinds().end(), PlotEventKind::annotationMoved), Kinds().end());
}

TEST(PlotSnapshotTest, PrintModeHidesScrollButtonsAndToolbarOnlyForTheSnapshot) {
  FixedTextMeasurer measurer;
  PlotModel model = SamplePlot();
  model.SetToolbarVisible(true);
  PlotAnnotation button;
  button.kind = PlotAnnotationKind::picture;
  button.reference = PlotReference::percent;
  button.x = {98};
  button.y = {2};
  button.picture = model.AddPicture(SampleBitmap());
  button.screenOnly = true;
  model.AddAnnotation(button);
  const auto count = [](const RecordingCanvas& canvas, CanvasCommandKind kind) {
    return std::count_if(canvas.Commands().begin(), canvas.Commands().end(),
                         [&](const CanvasCommand& c) { return c.kind == kind; });
  };
  // Recognises the toolbar by its background: a filled rectangle from the top edge down to exactly
  // the toolbar height.
  const auto toolbarDrawn = [](const RecordingCanvas& canvas) {
    return std::any_of(canvas.Commands().begin(), canvas.Commands().end(), [](const CanvasCommand& c) {
      return c.kind == CanvasCommandKind::fillRect && c.rect.top == 0 && c.rect.bottom == kPlotToolbarHeight;
    });
  };

  RecordingCanvas printed(measurer);
  PaintPlotSnapshot(printed, model, kInteractionBounds, true);
  EXPECT_EQ(count(printed, CanvasCommandKind::image), 0);
  EXPECT_FALSE(toolbarDrawn(printed));
  // Print mode may last only while the snapshot is painted; afterwards the model must be as it
  // was.
  EXPECT_FALSE(model.PrintMode());
  EXPECT_TRUE(model.ToolbarVisible());

  RecordingCanvas screen(measurer);
  PaintPlotSnapshot(screen, model, kInteractionBounds, false);
  // The sample plot has no picture of its own, so the single image is the button added above.
  EXPECT_EQ(count(screen, CanvasCommandKind::image), 1);
  EXPECT_TRUE(toolbarDrawn(screen));
}

}  // namespace
}  // namespace quel
