// Plot geometry through the recording canvas: axis mapping, bars, labels and
// the reduction of dense curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/drawing/hatch_patterns.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_model.h"
#include "platform/plot/plot_painter.h"

namespace quel {
namespace {

// Each painting test builds a PlotModel, turns it into a PlotLayout for these bounds with a
// fixed-width measurer, paints both into a RecordingCanvas and reads the recorded commands back.
// Tests of mappings and ticks stop earlier, at the layout or at the functions that compute tick
// values. Expected pixels of bars and curves are taken from the layout's own mappings, so a change
// of margins does not upset them. A model has to be complete before LayoutPlot runs, because the
// painter works from the layout it is handed.
constexpr CanvasRect kBounds{0, 0, 640, 400};

// SetRange takes a minimum and a span, not two ends: x runs from -5 to 15 and y1 from 100 to 1000.
// The title is off so that it takes no height from the data area.
PlotModel TwoAxisModel(bool xVertical) {
  PlotModel model;
  model.SetXAxisVertical(xVertical);
  model.XAxes()[model.AddXAxis("x")].SetRange(-5, 20);
  model.YAxes()[model.AddYAxis("y1")].SetRange(100, 900);
  model.Look().titleShown = false;
  return model;
}

// The parameter is handed to SetXAxisVertical: true puts the position axis on the side.
class MappingTest : public ::testing::TestWithParam<bool> {};

TEST_P(MappingTest, AxesMapBothWaysWithPositiveValuePerPixel) {
  FixedTextMeasurer measurer;
  const PlotModel model = TwoAxisModel(GetParam());
  const PlotLayout layout = LayoutPlot(model, kBounds, measurer);
  for (const std::string name : {"x", "y1"}) {
    const PlotAxis& axis = *model.FindAxis(name);
    const PlotAxisMapping& m = layout.Axis(model, name)->mapping;
    // The comparison is exact on purpose. Both ends of an axis have to fall on whole pixels and
    // come back without a rounding error; a value in between may be shifted by up to the width of
    // its pixel.
    EXPECT_EQ(m.ToValue(m.ToPixel(axis.min)), axis.min) << name;
    EXPECT_EQ(m.ToValue(m.ToPixel(axis.Max())), axis.Max()) << name;
    EXPECT_GT(m.ValuePerPixel(), 0) << name;
    for (double f : {0.0, 0.25, 0.5, 1.0}) {
      // For x, f = 0.25 gives the value -5 + 0.25 * 20 = 0, which lies a quarter of the way along.
      const double fraction = m.Fraction(axis.min + f * axis.span);
      EXPECT_GE(fraction, 0);
      EXPECT_LE(fraction, 1);
      EXPECT_NEAR(fraction, f, 1e-12);
    }
    // Values beyond the axis are clamped, not extrapolated: on x, 65 gives 1 and -55 gives 0.
    EXPECT_EQ(m.Fraction(axis.Max() + 50), 1);
    EXPECT_EQ(m.Fraction(axis.min - 50), 0);
  }
  // The position axis runs up the side in the horizontal-bar layout, and
  // the data area is spanned exactly by both axes either way.
  const PlotAxisLayout& x = *layout.Axis(model, "x");
  const PlotAxisLayout& y = *layout.Axis(model, "y1");
  EXPECT_EQ(x.vertical, GetParam());
  EXPECT_EQ(y.vertical, !GetParam());
  const CanvasRect& d = layout.data;
  // Chosen by orientation rather than by name, so the four edge checks below hold for both
  // layouts.
  const PlotAxisMapping& horizontal = GetParam() ? y.mapping : x.mapping;
  const PlotAxisMapping& vertical = GetParam() ? x.mapping : y.mapping;
  EXPECT_EQ(horizontal.ToPixel(horizontal.min), d.left);
  // The right and bottom edges of a rectangle are exclusive, so the last pixel of the data area is
  // right - 1 or bottom - 1. Pixels count downward, which is why the vertical minimum sits at the
  // bottom.
  EXPECT_EQ(horizontal.ToPixel(horizontal.min + horizontal.span), d.right - 1);
  EXPECT_EQ(vertical.ToPixel(vertical.min), d.bottom - 1);
  EXPECT_EQ(vertical.ToPixel(vertical.min + vertical.span), d.top);
}

std::string LayoutName(const ::testing::TestParamInfo<bool>& param) {
  return param.param ? "PositionAxisVertical" : "Normal";
}

INSTANTIATE_TEST_SUITE_P(Layouts, MappingTest, ::testing::Bool(), LayoutName);

TEST(PlotAxisTest, ZeroOrNegativeSpanTakesTheMinimumSpan) {
  FixedTextMeasurer measurer;
  // NaN compares false with everything, so a guard written as span <= 0 would let it through; it
  // needs its own case.
  for (double span : {0.0, -3.0, std::nan("")}) {
    PlotModel model = TwoAxisModel(true);
    model.FindAxis("y1")->SetRange(0, span);
    EXPECT_EQ(model.FindAxis("y1")->span, kPlotMinimumSpan);
    const PlotLayout layout = LayoutPlot(model, kBounds, measurer);
    const PlotAxisMapping& m = layout.Axis(model, "y1")->mapping;
    // With a span of 0 the mapping would have no value per pixel to work with, so the minimum span
    // has to reach the layout too.
    EXPECT_TRUE(std::isfinite(m.ToValue(10)));
    EXPECT_GT(m.ValuePerPixel(), 0);
  }
  // Every value 0: fitting gives the minimum span too.
  PlotModel model = TwoAxisModel(false);
  PlotChannel& bars = model.Channels()[model.AddChannel("b", PlotChannelKind::bars, "x", "y1")];
  bars.AddPoint(1, 0);
  bars.AddPoint(2, 0);
  model.FitAxisToData("y1");
  EXPECT_EQ(model.FindAxis("y1")->min, 0);
  EXPECT_EQ(model.FindAxis("y1")->span, kPlotMinimumSpan);
}

TEST(PlotTicksTest, StepsOfOneTwoOrFiveFitTheRange) {
  // Starts at a value no call should return, so a call that leaves the output parameter untouched
  // is noticed.
  int decimals = -1;
  // The arguments are minimum, span and wanted number of steps. 10 / 5 = 2 is already an allowed
  // step, and both ends of the range get a tick.
  EXPECT_EQ(PlotTickValues(0, 10, 5, decimals), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  EXPECT_EQ(decimals, 0);
  // The range is -0.3 to 0.3 and 0.6 / 3 gives a step of 0.2. Ticks are multiples of the step, not
  // offsets from the minimum, so the first one is -0.2 and not -0.3.
  EXPECT_EQ(PlotTickValues(-0.3, 0.6, 3, decimals), (std::vector<double>{-0.2, 0, 0.2}));
  EXPECT_EQ(decimals, 1);
  EXPECT_EQ(PlotTickText(-0.2, 1), "-0.2");
  // A span lost in the precision of its minimum still ends.
  EXPECT_LE(PlotTickValues(1e15, kPlotMinimumSpan, 10, decimals).size(), 12u);
  EXPECT_TRUE(PlotTickValues(0, 0, 10, decimals).empty());
}

TEST(PlotLogAxisTest, ALogAxisPlacesValuesByTheirPowersOfTen) {
  // The range is 1 to 1 + 99 = 100, two powers of ten over 200 pixels, so each power gets 100. A
  // linear axis would put the value 10 near pixel 18.
  PlotAxisMapping m{1, 99, 0, 200, false, true};
  EXPECT_EQ(m.ToPixel(1), 0);
  EXPECT_EQ(m.ToPixel(10), 100);
  EXPECT_EQ(m.ToPixel(100), 200);
  EXPECT_NEAR(m.ToValue(100), 10, 1e-9);
  // The logarithm of 0.5 is below that of the minimum, so the raw fraction is negative and gets
  // clamped.
  EXPECT_DOUBLE_EQ(m.Fraction(0.5), 0);
  EXPECT_EQ(PlotLogTickValues(1, 99), (std::vector<double>{1, 10, 100}));
  // The range ends at 3 + 5000 = 5003: 1 lies below it and 10000 above, which leaves three powers.
  EXPECT_EQ(PlotLogTickValues(3, 5000), (std::vector<double>{10, 100, 1000}));
  // A range that reaches 0 or below has no logarithms.
  EXPECT_TRUE(PlotLogTickValues(-3, 103).empty());
}

TEST(PlotLogAxisTest, TheLayoutMapsALogAxisOnlyWhenItStartsAbove0) {
  for (const double min : {1.0, -3.0}) {
    PlotModel model;
    model.AddXAxis("x");
    model.AddYAxis("y");
    model.YAxes()[0].log10 = true;
    // Both passes end at 100, with a span of 99 or 103, so only the sign of the minimum differs.
    // For -3 the axis still asks for a log scale, and the layout falls back to a linear mapping.
    model.YAxes()[0].SetRange(min, 100 - min);
    FixedTextMeasurer measurer;
    const PlotLayout layout = LayoutPlot(model, kBounds, measurer);
    EXPECT_EQ(layout.Axis(model, "y")->mapping.log10, min > 0) << min;
  }
}

// Keeps the order of drawing, which several tests rely on. The pointers lead into the canvas's own
// list, so the canvas must outlive them and nothing more may be painted while they are in use.
std::vector<const CanvasCommand*> Commands(const RecordingCanvas& canvas, CanvasCommandKind kind) {
  std::vector<const CanvasCommand*> found;
  for (const CanvasCommand& c : canvas.Commands())
    if (c.kind == kind) found.push_back(&c);
  return found;
}

TEST(PlotBarsTest, BarsSpanTheirShareOfTheIntervalFromZero) {
  FixedTextMeasurer measurer;
  PlotModel model = TwoAxisModel(false);
  model.FindAxis("x")->SetRange(0, 10);
  model.FindAxis("y1")->SetRange(-50, 150);
  PlotChannel& bars = model.Channels()[model.AddChannel("b", PlotChannelKind::bars, "x", "y1")];
  // Gap setting 80 on an interval of 2: the bar covers 1.6 value units.
  const double interval = 2;
  bars.barWidth = 80 * interval / 100;
  // The border width serves as a mark: the loop below recognises the bars among all recorded
  // rectangles by a pen of width 3.
  bars.borderWidth = 3;
  bars.AddPoint(2, 100);
  bars.AddPoint(6, -40);
  const PlotLayout layout = LayoutPlot(model, kBounds, measurer);
  RecordingCanvas canvas(measurer);
  PlotPainter().Paint(canvas, model, layout);
  const auto rects = Commands(canvas, CanvasCommandKind::rectangle);
  const PlotAxisMapping& x = layout.Axis(model, "x")->mapping;
  const PlotAxisMapping& y = layout.Axis(model, "y1")->mapping;
  const int zero = y.ToPixel(0);
  int found = 0;
  for (const CanvasCommand* c : rects) {
    if (canvas.PenOf(*c).width != 3) continue;
    ++found;
    // One pixel comes off the width because the right edge is exclusive. The tolerance of one
    // pixel allows for both edges being rounded.
    EXPECT_NEAR(c->rect.Width() - 1, 1.6 / x.ValuePerPixel(), 1.0);
    // The value 4 is 2 units away from either bar, more than a whole bar width of 1.6, so it
    // separates them reliably.
    const bool positive = c->rect.left < x.ToPixel(4);
    if (positive) {
      // Both bars include the pixel row of the zero line: the positive one ends on it, the
      // negative one begins on it.
      EXPECT_EQ(c->rect.bottom - 1, zero);
      EXPECT_EQ(c->rect.top, y.ToPixel(100));
    } else {
      EXPECT_EQ(c->rect.top, zero);
      EXPECT_EQ(c->rect.bottom - 1, y.ToPixel(-40));
    }
  }
  // Without this count the test would pass even if no rectangle had matched and no check had run.
  EXPECT_EQ(found, 2);
}

TEST(PlotBarsTest, FillStylesAndBorderWidthReachTheDisplayList) {
  FixedTextMeasurer measurer;
  PlotModel model = TwoAxisModel(false);
  model.FindAxis("x")->SetRange(0, 10);
  for (int style = 0; style < kPlotFillStyleCount; ++style) {
    PlotChannel& bars = model.Channels()[model.AddChannel("b" + std::to_string(style), PlotChannelKind::bars, "x",
                                                          "y1")];
    bars.fillStyle = style;
    bars.fillColour = 0x123456;
    // Gives every style a border width of its own, from which the rectangles are matched to their
    // styles again: style 0 has width 1, style 2 has width 3.
    bars.borderWidth = style + 1;
    bars.AddPoint(style + 1, 500);
  }
  RecordingCanvas canvas(measurer);
  PlotPainter().Paint(canvas, model, LayoutPlot(model, kBounds, measurer));
  std::map<int, const CanvasCommand*> byBorder;
  for (const CanvasCommand* c : Commands(canvas, CanvasCommandKind::rectangle)) {
    const CanvasPen& pen = canvas.PenOf(*c);
    if (pen.colour == 0 && pen.width >= 1 && pen.width <= 8 && canvas.BrushOf(*c).colour == 0x123456)
      byBorder[pen.width] = c;
  }
  // Must be an ASSERT: operator[] on the map inserts a null pointer for a missing width, and the
  // lines below dereference what they get.
  ASSERT_EQ(byBorder.size(), 7u);  // style 1 is empty: no brush colour to find it by
  EXPECT_EQ(canvas.BrushOf(*byBorder[1]).kind, BrushKind::solid);
  for (int style = 2; style < kPlotFillStyleCount; ++style) {
    const CanvasBrush& brush = canvas.BrushOf(*byBorder[style + 1]);
    EXPECT_EQ(brush.kind, BrushKind::pattern) << style;
    // Patterns start at style 2, so the rectangle with border width 3 has to carry hatch pattern
    // 0.
    EXPECT_EQ(brush.pattern, *HatchPattern(style - 2)) << style;
  }
  EXPECT_EQ(PlotFillBrush(1, 0x123456).kind, BrushKind::null);
}

std::vector<std::string> Texts(const RecordingCanvas& canvas) {
  std::vector<std::string> texts;
  for (const CanvasCommand* c : Commands(canvas, CanvasCommandKind::text)) texts.push_back(c->text);
  return texts;
}

TEST(PlotTitleTest, EachLineOfATitleTakesARowOfItsOwn) {
  FixedTextMeasurer measurer;
  PlotModel model = TwoAxisModel(false);
  model.Look().titleShown = true;
  model.SetTitle("Plan");
  const PlotLayout oneLine = LayoutPlot(model, kBounds, measurer);
  model.SetTitle("Plan\nFinish date");
  const PlotLayout twoLines = LayoutPlot(model, kBounds, measurer);
  EXPECT_EQ(twoLines.title.Height(), 2 * oneLine.title.Height());
  // The data area moves down by exactly the added row, so the second line is not taken from the
  // room of the first.
  EXPECT_EQ(twoLines.data.top - oneLine.data.top, oneLine.title.Height());

  RecordingCanvas canvas(measurer);
  PlotPainter().Paint(canvas, model, twoLines);
  std::vector<const CanvasCommand*> rows;
  for (const CanvasCommand* c : Commands(canvas, CanvasCommandKind::text))
    if (c->text == "Plan" || c->text == "Finish date") rows.push_back(c);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->text, "Plan");
  EXPECT_EQ(rows[0]->rect.top, twoLines.title.top);
  // The rows meet without a gap or overlap, and the last one ends where the title area ends.
  EXPECT_EQ(rows[1]->rect.top, rows[0]->rect.bottom);
  EXPECT_EQ(rows[1]->rect.bottom, twoLines.title.bottom);
}

TEST(PlotLabelsTest, OwnLabelsOnlyShowJustTheAddedLabels) {
  FixedTextMeasurer measurer;
  PlotModel model = TwoAxisModel(false);
  // Hiding x keeps its tick texts off the canvas, so the whole list of texts can be compared at
  // the end.
  model.FindAxis("x")->visible = false;
  PlotAxis& y = *model.FindAxis("y1");
  y.ownLabelsOnly = true;
  y.AddLabel(200, "low");
  y.AddLabel(800, "high");
  // The axis ends at 1000, so this label must be left out rather than drawn at the edge.
  y.AddLabel(5000, "out of range");
  RecordingCanvas canvas(measurer);
  PlotPainter().Paint(canvas, model, LayoutPlot(model, kBounds, measurer));
  EXPECT_EQ(Texts(canvas), (std::vector<std::string>{"low", "high"}));
}

TEST(PlotLabelsTest, CallbackTextReplacesTheTickText) {
  FixedTextMeasurer measurer;
  PlotModel model = TwoAxisModel(false);
  std::vector<std::size_t> axesAsked;
  // Axes are numbered with the x axes first, so 0 is "x" and 1 is "y1". The callback runs while
  // the layout is made, and text it does not assign stays as it was.
  model.SetLabelCallback([&](std::size_t axis, double value, std::string& text) {
    axesAsked.push_back(axis);
    if (axis == 1) text = "v" + PlotTickText(value, 0);
  });
  const PlotLayout layout = LayoutPlot(model, kBounds, measurer);
  const PlotAxisLayout& y = *layout.Axis(model, "y1");
  ASSERT_FALSE(y.ticks.empty());
  for (const PlotTick& tick : y.ticks) EXPECT_EQ(tick.text, "v" + PlotTickText(tick.value, 0));
  // Axis 0 is asked as well, although the callback leaves its text alone.
  EXPECT_NE(std::find(axesAsked.begin(), axesAsked.end(), 0u), axesAsked.end());
  RecordingCanvas canvas(measurer);
  PlotPainter().Paint(canvas, model, layout);
  const auto texts = Texts(canvas);
  EXPECT_NE(std::find(texts.begin(), texts.end(), y.ticks.front().text), texts.end());
}

TEST(PlotLabelsTest, LabelRoomGrowsToTheLongestLabel) {
  // Every character is 7 wide, so room can be worked out by counting: "abc" needs 21 and the 19
  // characters of the longer label need 133.
  FixedTextMeasurer measurer(7, 14);
  PlotModel model = TwoAxisModel(false);
  PlotAxis& y = *model.FindAxis("y1");
  y.ownLabelsOnly = true;
  y.AddLabel(500, "abc");
  const PlotLayout shortLayout = LayoutPlot(model, kBounds, measurer);
  EXPECT_EQ(shortLayout.Axis(model, "y1")->labelRoom, 3 * 7);
  y.AddLabel(600, "a much longer label");
  const PlotLayout longLayout = LayoutPlot(model, kBounds, measurer);
  EXPECT_EQ(longLayout.Axis(model, "y1")->labelRoom, 19 * 7);
  // The extra 16 characters push the left edge of the data area by their full 112 pixels.
  EXPECT_EQ(longLayout.data.left - shortLayout.data.left, 16 * 7);
  // A reserved length wider than every label keeps its room.
  y.labelLength = 30;
  EXPECT_EQ(LayoutPlot(model, kBounds, measurer).Axis(model, "y1")->labelRoom, 30 * 7);
}

class DenseCurveTest : public ::testing::TestWithParam<bool> {};

TEST_P(DenseCurveTest, KeepsItsOutlineAtEveryColumn) {
  const bool xVertical = GetParam();
  FixedTextMeasurer measurer;
  PlotModel model = TwoAxisModel(xVertical);
  model.FindAxis("x")->SetRange(0, 10000);
  model.FindAxis("y1")->SetRange(-1.5, 3);
  PlotChannel& curve = model.Channels()[model.AddChannel("c", PlotChannelKind::line, "x", "y1")];
  // A slow wave with a fast ripple on top gives the many points of one column different values, so
  // its extremes have to be found. The sum stays within 1.4 of zero, inside the axis from -1.5 to
  // 1.5, so nothing leaves the range.
  for (int i = 0; i < 10000; ++i) curve.AddPoint(i, std::sin(i / 90.0) + 0.4 * std::sin(i * 1.7));
  const PlotLayout layout = LayoutPlot(model, kBounds, measurer);
  RecordingCanvas canvas(measurer);
  PlotPainter().Paint(canvas, model, layout);

  const auto lines = Commands(canvas, CanvasCommandKind::polyline);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<CanvasPoint>& drawn = lines[0]->points;
  const int columns = xVertical ? layout.data.Height() : layout.data.Width();
  // Two points, the lowest and the highest, are enough to keep the extent of a column; 2 more are
  // allowed over the whole curve.
  EXPECT_LE(drawn.size(), static_cast<std::size_t>(2 * columns + 2));

  // Extent per column of the position axis, of the unreduced curve and of
  // the drawn one.
  const PlotChannelMapping map = layout.Mapping(model, "x", "y1");
  std::map<int, std::pair<int, int>> full, reduced;
  // The first point of a column sets both ends of its extent and later ones can only widen it.
  // Pixel x and y change roles when the position axis is vertical.
  const auto widen = [xVertical](std::map<int, std::pair<int, int>>& extent, CanvasPoint p) {
    const int column = xVertical ? p.y : p.x;
    const int value = xVertical ? p.x : p.y;
    auto [it, added] = extent.try_emplace(column, value, value);
    it->second.first = std::min(it->second.first, value);
    it->second.second = std::max(it->second.second, value);
  };
  for (std::size_t i = 0; i < curve.Count(); ++i) widen(full, map.ToCanvas(curve.x[i], curve.y[i]));
  for (CanvasPoint p : drawn) widen(reduced, p);
  // Comparing the maps also compares their keys, so a dropped or an invented column fails along
  // with a wrong extent.
  EXPECT_EQ(reduced, full);
  // Drawn in the order of the curve: columns never go back.
  for (std::size_t i = 1; i < drawn.size(); ++i) {
    if (xVertical) {
      // On a vertical position axis growing values go up the screen, so the pixel y falls.
      EXPECT_LE(drawn[i].y, drawn[i - 1].y);
    } else {
      EXPECT_GE(drawn[i].x, drawn[i - 1].x);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DenseCurveTest, ::testing::Bool(), LayoutName);

TEST(PlotCurveTest, ZoomedCurveDrawsOnlyTheVisibleColumnsAndTheirNeighbours) {
  FixedTextMeasurer measurer;
  PlotModel model = TwoAxisModel(false);
  // Shows 4000 to 4100 of a curve that runs from 0 to 9999.
  model.FindAxis("x")->SetRange(4000, 100);
  PlotChannel& curve = model.Channels()[model.AddChannel("c", PlotChannelKind::line, "x", "y1")];
  for (int i = 0; i < 10000; ++i) curve.AddPoint(i, 500 + (i % 7) * 10);
  const PlotLayout layout = LayoutPlot(model, kBounds, measurer);
  RecordingCanvas canvas(measurer);
  PlotPainter().Paint(canvas, model, layout);
  const auto lines = Commands(canvas, CanvasCommandKind::polyline);
  ASSERT_EQ(lines.size(), 1u);
  const auto& points = lines[0]->points;
  // 101 visible points, one entering and one leaving, two values at most each.
  EXPECT_LE(points.size(), 2u * 103);
  // The points at 3999 and 4101 lie outside the data area. They are kept so that the line runs on
  // to both edges instead of ending at the last visible point.
  EXPECT_LT(points.front().x, layout.data.left);
  EXPECT_GE(points.back().x, layout.data.right);
}

}  // namespace
}  // namespace quel
