/*
 * Paints through QtChartCanvas onto small white images and checks the resulting pixels. One group
 * of tests looks at chosen pixels, bounds and counts. The other paints the same drawing twice,
 * once by the canvas's quick ways (kept glyphs, kept text pixels, straight writes, fewer clips)
 * and once as a reference, and demands equal images. What is kept between paints shows from the
 * second paint on, so these tests repeat the painting while one measurer, and one QtTextPixels
 * where used, lives across the rounds. A canvas borrows its painter, and the painter its image, so
 * each helper ends the painter before it returns the image.
 */
#include "platform/ui/qt_chart_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <functional>
#include <string>

#include "platform/drawing/canvas_controls.h"
#include "platform/drawing/hatch_patterns.h"
#include "platform/drawing/line_style_pen.h"
#include "platform/drawing/shape_fill.h"
#include "platform/drawing/text_measurer.h"
#include "platform/ui/chart_export.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/ui/raster/qt_text_pixels.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/sample_page.h"

namespace quel {
namespace {

// QImage::pixel() reports full alpha for an opaque image, so white is compared with the alpha byte
// set.
constexpr QRgb kWhitePixel = 0xFFFFFFFF;

// Draws on a white, unantialiased image and counts what changed.
class PixelTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }

  // `paint` gets a fresh canvas each time with default state, and texts are measured by the
  // fixture's fixed measurer. That makes layout independent of the fonts installed.
  QImage Draw(const std::function<void(ChartCanvas&)>& paint, int width = 200, int height = 120) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtChartCanvas canvas(painter, measurer);
    paint(canvas);
    // Ends painting before the image is returned; a painter must not still be active on an image
    // that is handed on.
    painter.end();
    return image;
  }
  // Painted means different from white. A shape drawn in white, or the white ground of a hatch, is
  // not seen.
  static bool Painted(const QImage& image, int x, int y) { return image.pixel(x, y) != kWhitePixel; }
  // The painted pixels of a row between two columns (right exclusive).
  static std::vector<int> PaintedColumns(const QImage& image, int y) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
      if (Painted(image, x, y)) columns.push_back(x);
    return columns;
  }
  static QRect PaintedBounds(const QImage& image) {
    // Starts as a null rectangle, and uniting with it gives the other one. An image where nothing
    // was painted therefore returns null, which the tests check before they use the bounds.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Painted(image, x, y)) bounds |= QRect(x, y, 1, 1);
    return bounds;
  }

  // Every character counts as 7 wide and each line as 14 high, whatever font is set. The centred
  // text test works out its start from the 7.
  FixedTextMeasurer measurer{7, 14};
};

// Paints onto a white image through a canvas measuring with `fonts`, the
// canvas setting every clip at once or, when `alone`, only as drawings need.
QImage PaintThroughQtCanvas(const TextMeasurer& fonts, bool alone, const std::function<void(ChartCanvas&)>& paint) {
  QImage image(240, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QtChartCanvas canvas(painter, fonts);
  // Has to be set before painting starts. Both ways must give the same image, so the callers
  // compare one with the other.
  if (alone) canvas.DrawAlone();
  paint(canvas);
  painter.end();
  return image;
}

TEST_F(PixelTest, FillRectLeavesOutTheRightColumnAndBottomRow) {
  const QImage image = Draw([](ChartCanvas& canvas) { canvas.FillRect({10, 20, 110, 70}, CanvasBrush::Solid(0)); });
  // The right and bottom edges are exclusive: 10 to 110 fills columns 10 to 109, and 20 to 70
  // fills rows 20 to 69. QRect made from two points includes both of them.
  EXPECT_EQ(PaintedBounds(image), QRect(QPoint(10, 20), QPoint(109, 69)));
  int count = 0;
  // The bounds alone would accept a hollow or patchy fill; counting 100 * 50 = 5000 pixels proves
  // that each one inside is set.
  for (int y = 0; y < image.height(); ++y) count += static_cast<int>(PaintedColumns(image, y).size());
  EXPECT_EQ(count, 100 * 50);
}

TEST_F(PixelTest, ALineLeavesOutItsLastPoint) {
  const QImage image = Draw([](ChartCanvas& canvas) {
    canvas.MoveTo({0, 5});
    canvas.LineTo({10, 5});
    canvas.MoveTo({20, 30});
    canvas.LineTo({20, 40});
  });
  std::vector<int> expected;
  // From x = 0 to x = 10 the pixels 0 to 9 are set, and the end point is left for the next line to
  // draw. The vertical line from 30 to 40 likewise ends at row 39.
  for (int x = 0; x <= 9; ++x) expected.push_back(x);
  EXPECT_EQ(PaintedColumns(image, 5), expected);
  EXPECT_TRUE(Painted(image, 20, 39));
  EXPECT_FALSE(Painted(image, 20, 40));
  EXPECT_TRUE(Painted(image, 20, 30));
}

TEST_F(PixelTest, OutlinedShapesStayInsideTheirRectangle) {
  const CanvasRect rect{20, 20, 60, 50};
  // Runs the five outline calls over the same rectangle; the last, Arc, falls under `default`. The
  // shape number is added to a failure to name the culprit.
  for (int shape = 0; shape < 5; ++shape) {
    const QImage image = Draw([&](ChartCanvas& canvas) {
      canvas.SetPen({PenStyle::solid, 1, 0, true, 255});
      canvas.SetBrush(CanvasBrush::Solid(0x00FF00));
      switch (shape) {
        case 0: canvas.Rectangle(rect); break;
        case 1: canvas.Ellipse(rect); break;
        case 2: canvas.RoundRect(rect, 10, 10); break;
        case 3: canvas.Pie(rect, 0, 360); break;
        default: canvas.Arc(rect, 0, 360); break;
      }
    });
    // The outline counts as part of the shape: with edges at 60 and 50, the last painted column is
    // 59 and the last row 49.
    EXPECT_EQ(PaintedBounds(image), QRect(QPoint(20, 20), QPoint(59, 49))) << shape;
  }
}

TEST_F(PixelTest, HalfAlphaRedOverWhiteIsPink) {
  const QImage image =
      Draw([](ChartCanvas& canvas) { canvas.FillRect({0, 0, 10, 10}, CanvasBrush::Solid(0x0000FF, 128)); });
  const QColor pixel = image.pixelColor(5, 5);
  EXPECT_EQ(pixel.red(), 255);
  // Red at alpha 128 leaves 255 - 128 = 127 of the white ground in green and blue; the tolerance
  // of 2 allows for rounding in the blend.
  EXPECT_NEAR(pixel.green(), 128, 2);
  EXPECT_NEAR(pixel.blue(), 128, 2);
}

TEST_F(PixelTest, HatchesRepeatTheirPatternFromTheDeviceOrigin) {
  const QImage image = Draw([](ChartCanvas& canvas) {
    // Black pattern on a white ground, so that just the pattern's own pixels count as painted.
    canvas.FillRect({0, 0, 64, 16}, CanvasBrush::Pattern(*HatchPattern(kHatchVertical), 0, 0xFFFFFF));
    canvas.FillRect({0, 20, 64, 36}, CanvasBrush::Pattern(*HatchPattern(kHatchPercent50), 0, 0xFFFFFF));
  });
  // The pattern repeats every 8 pixels and is anchored at the device's column 0, not at the shape,
  // so its lines fall on the multiples of 8.
  EXPECT_EQ(PaintedColumns(image, 3), (std::vector<int>{0, 8, 16, 24, 32, 40, 48, 56}));
  int set = 0;
  // Looks at one whole 8 by 8 repeat, columns 8 to 15 and rows 24 to 31. Half of its 64 pixels
  // must be set.
  for (int y = 24; y < 32; ++y)
    for (int x = 8; x < 16; ++x) set += Painted(image, x, y) ? 1 : 0;
  EXPECT_EQ(set, 32);
}

TEST_F(PixelTest, GradientFillsRunThroughTheirColours) {
  ShapeStyle style = MakeFillStyle(0x0000FF, 0x00FF00, 0xFF0000, 0, 0, 0, 3);
  const QImage image = Draw([&](ChartCanvas& canvas) { FillShapeRect(canvas, style, {0, 0, 101, 10}); });
  EXPECT_GT(image.pixelColor(0, 5).red(), 240);
  EXPECT_GT(image.pixelColor(51, 5).green(), 240);
  EXPECT_GT(image.pixelColor(101, 5).blue(), 230);  // the fill is one pixel wider without border
  // Changes the same style to run from top to bottom, with the first colour at the top and the
  // second at the bottom.
  style.Value(8) = 4;
  const QImage vertical = Draw([&](ChartCanvas& canvas) { FillShapeRect(canvas, style, {0, 0, 10, 100}); });
  EXPECT_GT(vertical.pixelColor(5, 0).red(), 240);
  EXPECT_GT(vertical.pixelColor(5, 99).green(), 240);
}

TEST_F(PixelTest, ThickDashedPensKeepTheirDashes) {
  const QImage image = Draw([](ChartCanvas& canvas) {
    canvas.SetPen({PenStyle::dash, 4, 0, false, 255});
    canvas.MoveTo({0, 50});
    canvas.LineTo({199, 50});
    CanvasPen alternate;
    CreateLineStylePen(alternate, 3, 0, false);
    canvas.SetPen(alternate);
    canvas.MoveTo({0, 90});
    canvas.LineTo({20, 90});
  });
  const auto dashed = PaintedColumns(image, 50);
  EXPECT_GT(dashed.size(), 100u);
  // A solid line would paint all 199 columns from 0 to 198. More than 100 but fewer than 199 means
  // that the gaps are still there at a width of 4.
  EXPECT_LT(dashed.size(), 199u);
  // Every second pixel from the start of the line; 20 is its end point and stays out, so 18 is the
  // last.
  EXPECT_EQ(PaintedColumns(image, 90), (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
}

TEST_F(PixelTest, CentredTextStartsWhereTheMeasurerSays) {
  const QImage image = Draw([](ChartCanvas& canvas) {
    LOGFONT font;
    CreateSimpleFont(font, -12, false, false, false, false, "Courier New");
    canvas.SetFont(font);
    canvas.DrawText({0, 0, 100, 20}, "ABCD", kTextCentre | kTextSingleLine);
  });
  const QRect bounds = PaintedBounds(image);
  ASSERT_FALSE(bounds.isNull());
  // The measurer gives four characters 4 * 7 = 28 units, so centred in 100 they start at (100 -
  // 28) / 2 = 36. The drawn letter may begin a little further right inside its cell, hence up to
  // 38.
  EXPECT_GE(bounds.left(), 36);
  EXPECT_LE(bounds.left(), 38);
}

TEST_F(PixelTest, ClippedTextLeavesPixelsOutsideItsRectangleUntouched) {
  const QImage image = Draw([](ChartCanvas& canvas) {
    LOGFONT font;
    CreateSimpleFont(font, -16, true, false, false, false, "Arial");
    canvas.SetFont(font);
    // Sixteen letters of 7 units measure 112 by 14, while the box is 40 by 10, so the text
    // overflows both ways and has to be cut on each side.
    canvas.DrawText({20, 20, 60, 30}, "WWWWWWWWWWWWWWWW", kTextLeft | kTextVCentre | kTextSingleLine);
  });
  const QRect bounds = PaintedBounds(image);
  ASSERT_FALSE(bounds.isNull());
  EXPECT_TRUE(QRect(QPoint(20, 20), QPoint(59, 29)).contains(bounds)) << bounds.x() << "," << bounds.y() << " "
                                                                     << bounds.width() << "x" << bounds.height();
}

TEST_F(PixelTest, TextDrawnAgainFromItsKeptGlyphsKeepsQtsOwnPixels) {
  // The first paint of a text is Qt's own drawing of it; from the second its
  // glyphs are kept, and every paint must give the first one's pixels.
  struct Case {
    const char* text;
    unsigned format;
    bool bold;
    bool italic;
    bool underline;
    CanvasRect box;
  };
  const Case cases[] = {
      {"Text 1234", kTextLeft | kTextSingleLine, false, false, false, {10, 10, 200, 30}},
      {"A text far too long for its narrow box", kTextLeft | kTextVCentre | kTextSingleLine, false, false, false,
       {10, 10, 70, 30}},
      {"Centred", kTextCentre | kTextSingleLine, true, false, false, {0, 40, 240, 60}},
      {"Right", kTextRight | kTextBottom | kTextSingleLine, false, true, false, {0, 0, 120, 110}},
      {"Words that wrap onto more lines", kTextLeft | kTextWordBreak, true, true, false, {20, 20, 90, 110}},
      {"Zürich – €½ 中文 שלום", kTextLeft | kTextSingleLine, false, false, false, {5, 60, 235, 90}},
      {"Underlined", kTextLeft | kTextSingleLine, false, false, true, {5, 60, 235, 90}},
      {"Unclipped and long", kTextLeft | kTextSingleLine | kTextNoClip, false, false, false, {100, 5, 110, 25}},
  };
  for (const Case& c : cases) {
    const auto paint = [&c](ChartCanvas& canvas) {
      LOGFONT font;
      CreateSimpleFont(font, -13, c.bold, c.italic, c.underline, false, "Arial");
      canvas.SetFont(font);
      canvas.SetTextColour(0x802010);
      // The clip is smaller than the 240 by 120 image, so texts that run past it are cut by it as
      // well as by their own box.
      canvas.PushClip({0, 0, 230, 100});
      canvas.DrawText(c.box, c.text, c.format);
      canvas.PopClip();
    };
    // One measurer per case, shared by its four paints. A new one for each paint would make every
    // paint a first one, and the kept glyphs would not be tested.
    const QtTextMeasurer fonts;
    const QImage first = PaintThroughQtCanvas(fonts, false, paint);
    // Without this check two empty images would compare equal and the case would prove nothing.
    ASSERT_FALSE(PaintedBounds(first).isNull()) << c.text;
    for (int paintNumber = 2; paintNumber <= 4; ++paintNumber) {
      // Paints 2 and 3 set every clip at once; paint 4 draws alone, so the kept glyphs are also
      // checked with the reduced clipping.
      EXPECT_EQ(PaintThroughQtCanvas(fonts, paintNumber == 4, paint), first) << c.text << ", paint " << paintNumber;
    }
  }
}

TEST_F(PixelTest, ThinLinesAlongAnAxisCoverWhatQtsLinesCover) {
  // Qt's own line, flat-capped: from the lower end up to the higher, whichever way it runs.
  struct Case {
    CanvasPoint from;
    CanvasPoint to;
  };
  // Covers both directions along each axis, a line that runs out of the image on both sides, and a
  // line one pixel long, where a wrong end would show most.
  for (const Case c : {Case{{5, 7}, {40, 7}}, Case{{40, 9}, {5, 9}}, Case{{12, 3}, {12, 50}}, Case{{14, 50}, {14, 3}},
                       Case{{-5, 60}, {300, 60}}, Case{{30, 70}, {31, 70}}}) {
    for (const bool moved : {false, true}) {
      const auto setUp = [moved](QPainter& painter) {
        // Moves the painter before the clip is set, so the clip moves along with the drawing. The
        // canvas must respect a transform and a clip it did not set itself.
        if (moved) painter.translate(3, 2);
        painter.setClipRect(0, 0, 200, 100);
      };
      QImage expected(240, 120, QImage::Format_RGB32);
      expected.fill(Qt::white);
      {
        QPainter painter(&expected);
        setUp(painter);
        // The same colour as the canvas pen below: 0xC02010 keeps red in its low byte, giving red
        // 0x10, green 0x20, blue 0xC0. At half alpha a pixel painted twice comes out darker, so
        // overlaps are caught as well as gaps.
        painter.setPen(QPen(QBrush(QColor(0x10, 0x20, 0xC0, 0x80)), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawLine(QPoint(c.from.x, c.from.y), QPoint(c.to.x, c.to.y));
      }
      QImage drawn(240, 120, QImage::Format_RGB32);
      drawn.fill(Qt::white);
      {
        QPainter painter(&drawn);
        setUp(painter);
        QtChartCanvas canvas(painter, measurer);
        canvas.SetPen(CanvasPen{PenStyle::solid, 1, 0xC02010, true, 0x80});
        canvas.MoveTo(c.from);
        canvas.LineTo(c.to);
      }
      EXPECT_EQ(drawn, expected) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y << " moved "
                                 << moved;
    }
  }
}

TEST_F(PixelTest, ACanvasDrawingAloneSetsFewerClipsAndTheSamePixels) {
  const QtTextMeasurer fonts;
  const auto paint = [](ChartCanvas& canvas) {
    LOGFONT font;
    CreateSimpleFont(font, -12, false, false, false, false, "Arial");
    canvas.SetFont(font);
    canvas.PushClip({0, 0, 220, 110});
    for (int cell = 0; cell < 6; ++cell) {
      // Cells of a table: a ground larger than the cell, a text too long for it, its edges.
      const int left = 10 + cell * 35;
      // There is no PopClip() in this loop, so RestoreState() has to drop the cell's clip.
      // Otherwise the single pop after the loop would remove a cell's clip in place of the outer
      // one.
      canvas.SaveState();
      canvas.PushClip({left, 10, left + 35, 40});
      // Reaches 5 pixels past the cell on each side, as the later line to y = 80 and the ellipse
      // also reach past it. A clip left out where it was needed would let them paint over their
      // neighbours.
      canvas.FillRect({left - 5, 5, left + 40, 45}, CanvasBrush::Solid(cell % 2 == 0 ? 0xF0E0D0 : 0xD0F0E0));
      canvas.DrawText({left + 2, 12, left + 33, 38}, cell % 3 == 0 ? "Long text " + std::to_string(cell) : "T",
                      kTextLeft | kTextVCentre | kTextSingleLine);
      canvas.SetPen(CanvasPen{PenStyle::solid, 1, 0x808080, true, 255});
      canvas.MoveTo({left, 39});
      canvas.LineTo({left + 35, 39});
      canvas.MoveTo({left + 34, 10});
      canvas.LineTo({left + 34, 80});
      canvas.Ellipse({left + 20, 30, left + 50, 60});
      canvas.RestoreState();
    }
    canvas.FillRect({0, 90, 240, 120}, CanvasBrush::Solid(0x4080C0));
    canvas.PopClip();
    // Lies at x = 230 to 240, outside the outer clip that ended at 220, so it appears just when
    // that clip has really been taken off.
    canvas.FillRect({230, 0, 240, 10}, CanvasBrush::Solid(0));
  };
  // Both ways share one measurer, so the comparison covers texts painted for the first time and
  // texts whose glyphs are already kept.
  for (int paintNumber = 1; paintNumber <= 3; ++paintNumber) {
    EXPECT_EQ(PaintThroughQtCanvas(fonts, true, paint), PaintThroughQtCanvas(fonts, false, paint))
        << "paint " << paintNumber;
  }
}

TEST_F(PixelTest, TextsCutAtTheirBoxesOverColouredGroundsGiveTheClippedPaintersPixels) {
  // Texts too long or too tall for their boxes, over grounds of several
  // colours, boxes reaching out of the image: drawn alone they must come out
  // as the painter clipped to each box draws them, whether their glyphs are
  // kept yet or not.
  const QtTextMeasurer fonts;
  const auto paint = [](ChartCanvas& canvas) {
    LOGFONT font;
    CreateSimpleFont(font, -12, false, false, false, false, "Arial");
    canvas.SetFont(font);
    // A gradient gives the letters' soft edges a different ground at each place, so a blend
    // against one assumed colour would show.
    canvas.FillRect({0, 0, 240, 120}, CanvasBrush::Gradient({0, 0, 240, 120}, false, 0x2040F0, 0xF0E020));
    canvas.PushClip({0, 0, 240, 120});
    struct Box {
      CanvasRect rect;
      const char* text;
      unsigned format;
    };
    const Box boxes[] = {
        {{10, 10, 52, 22}, "Value 123", kTextLeft | kTextSingleLine},
        {{60, 10, 100, 18}, "Tall text", kTextLeft | kTextSingleLine},
        {{-8, 30, 30, 46}, "Out at the left", kTextLeft | kTextSingleLine},
        {{200, 100, 260, 130}, "Out below and right", kTextRight | kTextBottom | kTextSingleLine},
        {{110, 30, 160, 58}, "Words that wrap and overflow", kTextCentre | kTextWordBreak},
        {{10, 70, 100, 90}, "Fits", kTextLeft | kTextSingleLine},
    };
    int cell = 0;
    for (const Box& box : boxes) {
      canvas.SaveState();
      // This clip is 2 pixels wider than the text box on each side. The cut at the box itself must
      // therefore come from DrawText, not from the pushed clip.
      canvas.PushClip({box.rect.left - 2, box.rect.top - 2, box.rect.right + 2, box.rect.bottom + 2});
      canvas.SetTextColour(cell % 2 == 0 ? 0x102080 : 0xF0F0F0);
      canvas.DrawText(box.rect, box.text, box.format);
      canvas.PopClip();
      canvas.RestoreState();
      ++cell;
    }
    canvas.PopClip();
  };
  for (int paintNumber = 1; paintNumber <= 3; ++paintNumber) {
    EXPECT_EQ(PaintThroughQtCanvas(fonts, true, paint), PaintThroughQtCanvas(fonts, false, paint))
        << "paint " << paintNumber;
  }
}

TEST_F(PixelTest, NestedClipsIntersectAndAPopRestoresTheOuterClip) {
  const QImage image = Draw([](ChartCanvas& canvas) {
    canvas.PushClip({10, 10, 100, 100});
    // Together with the clip before it, this leaves columns 50 to 99 and rows 10 to 59: the larger
    // left and top, the smaller right and bottom. The first four pixel checks sit on and just
    // outside those edges.
    canvas.PushClip({50, 0, 200, 60});
    canvas.FillRect({0, 0, 200, 120}, CanvasBrush::Solid(0));
    canvas.PopClip();
    // Back to the outer clip, so of rows 80 to 119 just 80 to 99 are painted, from column 10 on.
    canvas.FillRect({0, 80, 200, 120}, CanvasBrush::Solid(0xFF));
    canvas.PopClip();
    canvas.FillRect({150, 110, 160, 120}, CanvasBrush::Solid(0xFF00));
  });
  EXPECT_EQ(image.pixel(50, 10), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(99, 59), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(49, 30), kWhitePixel);
  EXPECT_EQ(image.pixel(100, 30), kWhitePixel);
  EXPECT_EQ(image.pixel(10, 99), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(10, 100), kWhitePixel);
  EXPECT_EQ(image.pixel(9, 90), kWhitePixel);
  EXPECT_EQ(image.pixel(155, 115), qRgb(0, 255, 0));
}

TEST_F(PixelTest, RotatedTextRunsUpwards) {
  const QImage image = Draw([](ChartCanvas& canvas) {
    LOGFONT font;
    CreateSimpleFont(font, -14, false, false, false, false, "Arial");
    // Windows font escapement counts tenths of a degree anticlockwise, so 900 is a quarter turn
    // and the text reads from bottom to top.
    font.lfEscapement = 900;
    canvas.SetFont(font);
    canvas.DrawText({40, 0, 60, 120}, "Rotated text", kTextCentre | kTextVCentre | kTextSingleLine);
  });
  const QRect bounds = PaintedBounds(image);
  ASSERT_FALSE(bounds.isNull());
  EXPECT_GT(bounds.height(), 3 * bounds.width());
  EXPECT_TRUE(QRect(QPoint(40, 0), QPoint(59, 119)).contains(bounds));
}

TEST_F(PixelTest, MappingScalesCoordinatesAndGeometricPens) {
  const QImage image = Draw([](ChartCanvas& canvas) {
    // Drawing units at 100 an inch on a device of 200 double every coordinate.
    canvas.SetMapping(CanvasMapping::ForResolution(100, 200));
    canvas.FillRect({5, 5, 15, 10}, CanvasBrush::Solid(0));
    canvas.SetPen({PenStyle::solid, 3, 0, false, 255});
    canvas.MoveTo({20, 40});
    canvas.LineTo({80, 40});
  });
  // Columns 5 to 15 become 10 to 30 and rows 5 to 10 become 10 to 20, the ends again excluded. The
  // copy stops at row 40 to leave out the line, which lands at y = 80.
  EXPECT_EQ(PaintedBounds(image.copy(0, 0, 60, 40)), QRect(QPoint(10, 10), QPoint(29, 19)));
  int thickness = 0;
  for (int y = 70; y < 90; ++y) thickness += Painted(image, 100, y) ? 1 : 0;
  // The pen of 3 units grows with the mapping to 6 pixels. It is counted down column 100, which
  // lies within the line's run from 40 to 160.
  EXPECT_EQ(thickness, 6);
}

TEST_F(PixelTest, BitmapsAreScaledWithoutSmoothing) {
  const CDIB bitmap = SampleBitmap();
  const QImage image = Draw([&](ChartCanvas& canvas) {
    // Four by two source pixels over 40 by 20 makes each one a block of 10 by 10. The checks
    // include a block's corner, (19, 9), where smoothing would mix in the next colour.
    EXPECT_TRUE(bitmap.Paint(canvas, {0, 0, 40, 20}, {0, 0, 4, 2}));
    EXPECT_TRUE(bitmap.Paint(canvas, {100, 0, 110, 10}, {2, 1, 3, 2}));
    // An empty bitmap paints nothing and says so with false.
    EXPECT_FALSE(CDIB().Paint(canvas, {0, 0, 10, 10}, {0, 0, 1, 1}));
  });
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(19, 9), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(25, 5), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(5, 15), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(35, 15), qRgb(255, 0, 255));
  // The source part (2,1)-(3,2) is the cyan pixel of the bottom row.
  EXPECT_EQ(image.pixel(105, 5), qRgb(0, 255, 255));
  EXPECT_EQ(image.pixel(110, 5), kWhitePixel);
}

TEST_F(PixelTest, ImagesUnderAConstantAlphaLetTheGroundShowThrough) {
  const CDIB bitmap = SampleBitmap();  // its top-left pixel is red
  const QImage image = Draw([&](ChartCanvas& canvas) {
    // Alpha 127 lets 255 - 127 = 128 of the white ground through in green and blue. The next two
    // calls try the ends of the range: 255 hides the ground, and 0 changes nothing but still
    // returns true.
    EXPECT_TRUE(canvas.DrawImageBlended({0, 0, 10, 10}, {0, 0, 1, 1}, bitmap, 127));
    EXPECT_TRUE(canvas.DrawImageBlended({20, 0, 30, 10}, {0, 0, 1, 1}, bitmap, 255));
    EXPECT_TRUE(canvas.DrawImageBlended({40, 0, 50, 10}, {0, 0, 1, 1}, bitmap, 0));
    canvas.FillRect({60, 0, 70, 10}, CanvasBrush::Solid(0x0000FF));  // opaque again after a blend
  });
  const QColor blended = image.pixelColor(5, 5);
  EXPECT_EQ(blended.red(), 255);
  EXPECT_NEAR(blended.green(), 128, 2);
  EXPECT_NEAR(blended.blue(), 128, 2);
  EXPECT_EQ(image.pixel(25, 5), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(45, 5), kWhitePixel);
  EXPECT_EQ(image.pixel(65, 5), qRgb(255, 0, 0));
}

TEST_F(PixelTest, AFocusRectangleTakesEveryOtherPixel) {
  const QImage image = Draw([](ChartCanvas& canvas) { DrawFocusRect(canvas, {0, 0, 20, 8}, 0x000000); });
  const std::vector<int> top = PaintedColumns(image, 0);
  // Guards the loop and top.back() below; on a width of 20, every other pixel makes about ten.
  ASSERT_GE(top.size(), 8U);
  for (std::size_t i = 1; i < top.size(); ++i) EXPECT_EQ(top[i] - top[i - 1], 2) << i;
  EXPECT_LE(top.back(), 19);
  EXPECT_FALSE(Painted(image, 5, 4));  // the inside is left alone
}

// The same pen and the same two brushes are set 50 times over. The brushes take turns, so
// remembering just the last one used would build a new one on each call.
TEST_F(PixelTest, PensAndBrushesAreNotRebuiltWhileUnchanged) {
  QImage image(100, 100, QImage::Format_RGB32);
  QPainter painter(&image);
  QtChartCanvas canvas(painter, measurer);
  const CanvasPen pen{PenStyle::solid, 1, 0, true, 255};
  for (int i = 0; i < 50; ++i) {
    canvas.SetPen(pen);
    canvas.SetBrush(CanvasBrush::Solid(0xFF));
    canvas.Rectangle({i, i, i + 10, i + 10});
    canvas.FillRect({i, 0, i + 1, 5}, CanvasBrush::Solid(0xFF00));
    canvas.DrawText({0, 0, 50, 20}, "x", 0);
  }
  // Drawing the text does not count as making a pen, and equal values count as the same pen even
  // when they are set again.
  EXPECT_EQ(canvas.PensMade(), 1);
  EXPECT_EQ(canvas.BrushesMade(), 2);
}

// Paints through a canvas onto a white image of `format`: as the canvas
// alone, keeping texts' pixels in `pixels` when given, or (the reference)
// with the painter clipped by its owner, which leaves every drawing to Qt.
QImage PaintKeepingPixels(const TextMeasurer& fonts, QtTextPixels* pixels, QImage::Format format,
                          const std::function<void(ChartCanvas&)>& paint, QPoint moved = {}) {
  QImage image(240, 120, format);
  image.fill(Qt::white);
  QPainter painter(&image);
  if (!moved.isNull()) painter.translate(moved);
  // The clip spans -50 to 350 by -50 to 250, more than the whole image even when it is moved by
  // (7, 5). It cuts no pixel off, so it changes how the canvas draws and not what should come out.
  if (pixels == nullptr) painter.setClipRect(-50, -50, 400, 300);
  QtChartCanvas canvas(painter, fonts);
  if (pixels != nullptr) {
    canvas.DrawAlone();
    // The store belongs to the caller and outlives this canvas, which is how a later paint can
    // copy what an earlier one kept.
    canvas.UseTextPixels(*pixels);
  }
  paint(canvas);
  painter.end();
  return image;
}

TEST_F(PixelTest, TextsCopiedFromTheirKeptPixelsGiveQtsOwnPixels) {
  // Each text over a ground of one colour (that changes between paints, and
  // a gradient in the last box), in a colour that changes too; cut at its
  // box, elided, wrapped, right to left, out of the image.
  struct Box {
    CanvasRect rect;
    const char* text;
    unsigned format;
  };
  const Box boxes[] = {
      {{4, 4, 56, 22}, "Value 123", kTextLeft | kTextVCentre | kTextSingleLine},
      {{60, 4, 120, 14}, "Tall text", kTextCentre | kTextSingleLine},
      {{124, 4, 236, 22}, "Right", kTextRight | kTextVCentre | kTextSingleLine},
      {{4, 26, 60, 40}, "An elided text far too long", kTextLeft | kTextSingleLine | kTextEndEllipsis},
      {{64, 26, 150, 70}, "Words that wrap onto more lines", kTextCentre | kTextWordBreak},
      {{154, 26, 236, 44}, "שלום עולם", kTextRight | kTextSingleLine},
      {{-10, 74, 40, 92}, "Out at the left", kTextLeft | kTextSingleLine},
      {{190, 104, 260, 130}, "Out below", kTextRight | kTextBottom | kTextSingleLine},
      {{4, 96, 50, 112}, "Not cut at all", kTextLeft | kTextSingleLine | kTextNoClip},
      {{100, 74, 180, 100}, "Over a gradient", kTextLeft | kTextVCentre | kTextSingleLine},
  };
  const auto paintNumbered = [&boxes](int paintNumber) {
    return [&boxes, paintNumber](ChartCanvas& canvas) {
      LOGFONT font;
      CreateSimpleFont(font, -12, paintNumber % 3 == 0, false, false, false, "Arial");
      canvas.SetFont(font);
      int cell = 0;
      for (const Box& box : boxes) {
        // The ground changes with the paint number. Box 1, for example, is 0x204060 in paint 1,
        // since (1 + 0) % 3 is 1 and 1 is odd, and white in paint 4, since (1 + 2) % 3 is 0.
        // Pixels kept over one ground must not be copied onto another.
        const ColourRef ground = (cell + paintNumber / 2) % 3 == 0 ? 0xFFFFFF : cell % 2 == 0 ? 0xE0F0FF : 0x204060;
        canvas.SaveState();
        canvas.PushClip(box.rect);
        // The last box alone gets a gradient, where no single ground colour holds for the text's
        // pixels.
        if (cell == 9) {
          canvas.FillRect(box.rect, CanvasBrush::Gradient(box.rect, false, 0x2040F0, 0xF0E020));
        } else {
          canvas.FillRect(box.rect, CanvasBrush::Solid(ground));
        }
        canvas.SetTextColour((cell + paintNumber) % 2 == 0 ? 0x102080 : 0xF0F0F0);
        canvas.DrawText(box.rect, box.text, box.format);
        canvas.PopClip();
        canvas.RestoreState();
        ++cell;
      }
    };
  };
  for (const QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
    // New stores for each image format, so the block count starts afresh and pixels kept for one
    // format are not copied into another.
    const QtTextMeasurer fonts;
    QtTextPixels pixels;
    int blocksBefore = 0;
    // Grounds repeat every six paints, text colours every two and bold every three, so paint 8
    // asks for exactly what paint 2 did: 8 / 2 = 4 and 2 / 2 = 1 leave the same remainder by
    // three. That is why the block count after paint 7 must still hold after paint 8.
    for (int paintNumber = 1; paintNumber <= 8; ++paintNumber) {
      const auto paint = paintNumbered(paintNumber);
      EXPECT_EQ(PaintKeepingPixels(fonts, &pixels, format, paint), PaintKeepingPixels(fonts, nullptr, format, paint))
          << "format " << format << ", paint " << paintNumber;
      if (paintNumber == 7) blocksBefore = pixels.BlocksMade();
    }
    // Every text over a plain ground was kept: the last paint, as the one
    // two before it, drew nothing anew.
    EXPECT_GT(blocksBefore, 8) << format;
    EXPECT_EQ(pixels.BlocksMade(), blocksBefore) << format;
  }
}

TEST_F(PixelTest, OpaqueFillsWrittenStraightGiveQtsPixels) {
  const auto paint = [](ChartCanvas& canvas) {
    // Reaches beyond the image on all four sides; a straight write has to stop at the image's edge
    // or it would run outside its memory.
    canvas.FillRect({-20, -20, 300, 200}, CanvasBrush::Solid(0xF0E0D0));
    canvas.PushClip({10, 10, 200, 100});
    canvas.FillRect({0, 0, 50, 50}, CanvasBrush::Solid(0x102030));
    canvas.FillRect({40, 40, 60, 60}, CanvasBrush::Solid(0x0000FF, 0x80));  // translucent: Qt blends it
    canvas.PushClip({100, 20, 150, 80});
    canvas.FillRect({90, 0, 260, 130}, CanvasBrush::Solid(0x00FF00));
    canvas.SetPen(CanvasPen{PenStyle::solid, 1, 0x0000C0, true, 255});
    // Two clips are in force here, leaving columns 100 to 149 and rows 20 to 79. Both lines start
    // and end outside that area, and the second runs upwards.
    canvas.MoveTo({95, 30});
    canvas.LineTo({300, 30});
    canvas.MoveTo({120, 90});
    canvas.LineTo({120, 0});
    canvas.PopClip();
    // After one pop the outer clip counts again, so this line is cut to columns 10 to 199.
    canvas.MoveTo({5, 95});
    canvas.LineTo({230, 95});
    canvas.PopClip();
    canvas.FillRect({230, 110, 260, 130}, CanvasBrush::Solid(0x000000));
    // Left and right are equal, so the width is 0 and no pixel may change.
    canvas.FillRect({5, 5, 5, 50}, CanvasBrush::Solid(0x000000));  // empty
  };
  const QtTextMeasurer fonts;
  for (const QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
    QtTextPixels pixels;
    EXPECT_EQ(PaintKeepingPixels(fonts, &pixels, format, paint), PaintKeepingPixels(fonts, nullptr, format, paint))
        << format;
  }
}

TEST_F(PixelTest, APainterMovedByItsOwnerIsLeftToQt) {
  // Straight writes know nothing of the owner's transform: they must not be used.
  const QtTextMeasurer fonts;
  QtTextPixels pixels;
  const auto paint = [](ChartCanvas& canvas) {
    LOGFONT font;
    CreateSimpleFont(font, -12, false, false, false, false, "Arial");
    canvas.SetFont(font);
    canvas.FillRect({0, 0, 100, 40}, CanvasBrush::Solid(0x4080C0));
    canvas.DrawText({4, 4, 60, 30}, "Moved text", kTextLeft | kTextSingleLine);
  };
  // Repeated because kept pixels would come into play after the first paint; the result must stay
  // equal to the reference each time.
  for (int paintNumber = 1; paintNumber <= 3; ++paintNumber) {
    EXPECT_EQ(PaintKeepingPixels(fonts, &pixels, QImage::Format_RGB32, paint, QPoint(7, 5)),
              PaintKeepingPixels(fonts, nullptr, QImage::Format_RGB32, paint, QPoint(7, 5)))
        << "paint " << paintNumber;
  }
  // No text was kept as pixels, which shows that the moved painter was recognised and the texts
  // were left to Qt.
  EXPECT_EQ(pixels.BlocksMade(), 0);
}

// A picture painted finer than its units draws every unit as that many
// pixels: a 10-unit square at four pixels a unit covers 40 pixels.
TEST_F(PixelTest, APaintScaleDrawsEachUnitAsThatManyPixels) {
  const QImage image = PaintToImage(80, 80, [](ChartCanvas& canvas) {
    canvas.FillRect({0, 0, 10, 10}, CanvasBrush::Solid(0));
  }, 4.0);
  // Ten units at 4 pixels each reach column and row 39. This QRect is given as position and size,
  // unlike the ones made from two corner points.
  EXPECT_EQ(PaintedBounds(image), QRect(0, 0, 40, 40));
}

}  // namespace
}  // namespace quel
