/*
 * Checks how a LOGFONT is read from text, how simple and plot fonts are built, and the geometry of
 * the four arrow functions. The parsing tests mostly compare whole LOGFONT values, so a field left
 * with an old value shows up. The arrow test draws on a RecordingCanvas and reads the recorded
 * polygons back in drawing order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/drawing/arrows.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

TEST(LogFontFromText, ReadsTheFourteenFieldsInOrder) {
  LOGFONT font;
  LogFontFromText(font, "-13,0,900,0,700,1,0,1,0,3,2,1,34,Times New Roman");
  EXPECT_EQ(font, MakeLogFont(-13, 0, 900, 0, 700, 1, 0, 1, 0, 3, 2, 1, 34, "Times New Roman"));
  EXPECT_EQ(font.lfEscapement, 900);
  EXPECT_EQ(font.lfPitchAndFamily, 34);
  EXPECT_EQ(font.lfFaceName, "Times New Roman");
}

// The font starts with a weight and face of its own, so the comparison also proves that missing
// fields are reset.
TEST(LogFontFromText, FewerThanFourteenFieldsGiveZerosAndAnEmptyFace) {
  LOGFONT font;
  font.lfWeight = 700;
  font.lfFaceName = "Arial";
  LogFontFromText(font, "-11,2,0,0,400,1");
  EXPECT_EQ(font, MakeLogFont(-11, 2, 0, 0, 400, 1, 0, 0, 0, 0, 0, 0, 0, ""));
  LogFontFromText(font, "");
  EXPECT_EQ(font, LOGFONT{});
}

TEST(LogFontFromText, ReadsNumbersAsAtoiAndCutsLongFaces) {
  LOGFONT font;
  // Reading stops at the first character that fits no number: " 12x" gives 12 and "abc" gives 0.
  LogFontFromText(font, " 12x,abc,0,0,400,257,0,0,0,0,0,0,0,A face name that is much longer than thirty-one");
  EXPECT_EQ(font.lfHeight, 12);
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_EQ(font.lfItalic, 1);  // one byte of 257
  EXPECT_EQ(font.lfFaceName, "A face name that is much longer");
  EXPECT_EQ(font.lfFaceName.size(), 31u);
}

TEST(LogFontFromText, CountsTheFaceInUtf16UnitsAndRoundTrips) {
  // 29 letters, then a character of two UTF-16 units, then one more: 32 units.
  const std::string face = std::string(29, 'a') + "\xF0\x9F\x98\x80" + "b";
  LOGFONT font;
  // 29 letters and the two-unit character fill exactly 31 units, so only the b is dropped. A count
  // in bytes would reach 33 there.
  LogFontFromText(font, "-13,0,0,0,700,0,0,0,0,0,0,0,0," + face);
  EXPECT_EQ(font.lfFaceName, std::string(29, 'a') + "\xF0\x9F\x98\x80");
  const std::string text = "-16,0,0,0,400,1,0,0,1,0,0,4,2,\xC3\x96l, Gas & Co";  // commas in the face are kept
  LogFontFromText(font, text);
  EXPECT_EQ(font.lfFaceName, "\xC3\x96l, Gas & Co");
  LOGFONT again;
  LogFontFromText(again, std::to_string(font.lfHeight) + ",0,0,0," + std::to_string(font.lfWeight) + ",1,0,0,1,0,0,4,2," +
                             font.lfFaceName);
  EXPECT_EQ(again, font);
}

TEST(CreateSimpleFont, SetsWeightQualityAndPitch) {
  LOGFONT font;
  EXPECT_TRUE(CreateSimpleFont(font, -16, true, false, true, false, "Arial"));
  EXPECT_EQ(font, MakeLogFont(-16, 0, 0, 0, 700, 0, 1, 0, 1, 0, 0, 4, 2, "Arial"));
  CreateSimpleFont(font, 10, false, true, false, true, "");
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfStrikeOut, 1);
}

TEST(SetOleFontSizeAndName, GivesPointsAtTheDevicesResolution) {
  PlotFont plotFont;
  // Points are the height without its sign times 72 over the resolution: 16 * 72 / 96 = 12.
  SetOleFontSizeAndName(plotFont, 96, MakeLogFont(-16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  EXPECT_EQ(plotFont.size, 12);
  EXPECT_EQ(plotFont.name, "Arial");
  SetOleFontSizeAndName(plotFont, 96, MakeLogFont(-15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  EXPECT_EQ(plotFont.size, 11);  // 11.25
  SetOleFontSizeAndName(plotFont, 120, MakeLogFont(-15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  EXPECT_EQ(plotFont.size, 9);  // exactly 9
}

// With the flag set the unit is a tenth of the zoom, rounded down and at least 1; without it the
// zoom is ignored.
TEST(Arrows, SizeUnitFollowsTheZoom) {
  EXPECT_EQ(ArrowSizeUnit(false, 250), 1);
  EXPECT_EQ(ArrowSizeUnit(true, 5), 1);
  EXPECT_EQ(ArrowSizeUnit(true, 19), 1);
  EXPECT_EQ(ArrowSizeUnit(true, 20), 2);
  EXPECT_EQ(ArrowSizeUnit(true, 250), 25);
}

TEST(Arrows, TrianglesHaveTheirTipsAndBases) {
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  DrawArrowRight(canvas, 100, 50, true, 250);
  DrawArrowLeft(canvas, 100, 50, false, 0);
  DrawArrowDown(canvas, 100, 50, true, 20);
  DrawArrowUp(canvas, 100, 50, true, 5);
  using P = std::vector<CanvasPoint>;
  const auto& commands = canvas.Commands();
  ASSERT_EQ(commands.size(), 4u);
  for (const auto& command : commands) EXPECT_EQ(command.kind, CanvasCommandKind::polygon);
  // Unit 25 puts the base 6 units back, 100 - 150 = -50, and 3 units to each side, 50 - 75 = -25.
  // The tip stays one pixel from x at unit 1 too.
  EXPECT_EQ(commands[0].points, (P{{99, 50}, {-50, -25}, {-50, 125}}));
  EXPECT_EQ(commands[1].points, (P{{101, 50}, {106, 47}, {106, 53}}));
  // Vertical arrows are 4 units long and 2 units to each side: unit 2 gives 50 - 8 = 42 and 100 -
  // 4 = 96.
  EXPECT_EQ(commands[2].points, (P{{100, 50}, {96, 42}, {104, 42}}));
  EXPECT_EQ(commands[3].points, (P{{100, 50}, {98, 54}, {102, 54}}));
}

}  // namespace
}  // namespace quel
