/*
 * Checks where a cell's text goes and how it is drawn: rectangle, format flags, colour and font.
 * The fixture's measurer gives fixed sizes, so the expected rectangles can be worked out by hand.
 * Fonts and colours are read back from the recorded text command.
 */
#include "companions/quelgrid/paint/cell_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

class GridCellTextCanvas : public ::testing::Test {
 protected:
  GridCellTextCanvas() {
    look.ForeColor = 0x112233;
    look.FontName = "Liberation Sans";
    look.FontSize = 8;
    frame.width = 60;
    frame.height = 30;
    frame.foreColorSel = 0xFFFFFF;
  }
  FixedTextMeasurer measurer{7, 14};
  RecordingCanvas canvas{measurer};
  GridCellLook look;
  GridCellTextFrame frame;
};

TEST_F(GridCellTextCanvas, TextRectangleFollowsMarginsAndVerticalPlacement) {
  struct TextRectCase {
    std::int32_t align;
    std::int16_t marginLeft;
    std::int16_t marginRight;
    CanvasRect rect;
  };
  // The rectangles hold left, top, right and bottom edges. Margins add to a fixed inset of 4: with
  // 3 and 5 the left is 4 + 3 = 7 and the right 60 - 4 - 5 = 51. Vertical placement moves only the
  // top; the bottom stays at 27.
  for (const TextRectCase& c : std::vector<TextRectCase>{{0, 0, 0, {4, 2, 56, 27}},
                                                         {0, 3, 5, {7, 2, 51, 27}},
                                                         {4 | 32, 0, 0, {4, 7, 56, 27}},     // (30 - 16) / 2
                                                         {8 | 32, 0, 0, {4, 13, 56, 27}}}) {  // 30 - 14 - 1 - 2
    look.TextAlignment = c.align;
    look.TextMarginLeft = c.marginLeft;
    look.TextMarginRight = c.marginRight;
    EXPECT_EQ(GridCellTextRect(canvas, look, "abc", frame), c.rect) << "align " << c.align;
  }
}

TEST_F(GridCellTextCanvas, DrawsInTheCellFontAndColourWithTheAmpersandKept) {
  look.TextAlignment = 2 | 2048 | kGridWordEllipsis;
  look.FontBold = true;
  PaintGridCellText(canvas, look, "a&b", frame);
  ASSERT_EQ(canvas.Commands().size(), 1U);
  const CanvasCommand& text = canvas.Commands()[0];
  EXPECT_EQ(text.text, "a&b");
  // Without the no-prefix flag, "&" would be taken as the mark for an underlined letter and not
  // drawn.
  EXPECT_EQ(text.format, kTextRight | kTextNoPrefix | kTextWordEllipsis);
  EXPECT_EQ(text.textColour, 0x112233U);
  EXPECT_EQ(canvas.Fonts()[text.font].lfHeight, -11);
  EXPECT_EQ(canvas.Fonts()[text.font].lfWeight, 700);
  EXPECT_EQ(canvas.Fonts()[text.font].lfFaceName, "Liberation Sans");
}

TEST_F(GridCellTextCanvas, SelectedTextTakesTheSelectionColourExceptInTheCaption) {
  frame.selected = true;
  PaintGridCellText(canvas, look, "x", frame);
  // The cell is still selected here, so the caption flag alone brings back ForeColor.
  frame.captionRow = true;
  PaintGridCellText(canvas, look, "x", frame);
  ASSERT_EQ(canvas.Commands().size(), 2U);
  EXPECT_EQ(canvas.Commands()[0].textColour, 0xFFFFFFU);
  EXPECT_EQ(canvas.Commands()[1].textColour, 0x112233U);
}

TEST_F(GridCellTextCanvas, FontHeightIsThePointSizeInPixels) {
  // Points times 96 / 72, rounded to the nearest pixel: 8 gives 10.67, so 11, and 10 gives 13.33,
  // so 13. The minus sign is the LOGFONT way to ask for character height rather than cell height.
  for (const auto& [points, height] : std::vector<std::pair<std::int16_t, int>>{{8, -11}, {9, -12}, {10, -13}, {12, -16}}) {
    look.FontSize = points;
    EXPECT_EQ(GridCellFont(look).lfHeight, height) << points;
  }
}

}  // namespace
}  // namespace quel
