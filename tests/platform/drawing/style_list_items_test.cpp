/*
 * Checks how the entries of style lists and the colour button paint themselves. Each test makes an
 * OwnerDrawItem with an item number, an action and a state, passes it to one drawing function and
 * inspects what was recorded. The order of commands matters, since a selection frame or focus
 * rectangle is expected on top, as the last one.
 */
#include "platform/drawing/style_list_items.h"

#include <gtest/gtest.h>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

class StyleListItemTest : public ::testing::Test {
 protected:
  // The item borrows the fixture's canvas, so repeated calls add to the same recording until it is
  // cleared. Its rectangle is 100 by 16.
  OwnerDrawItem Item(int data, unsigned action = kItemDrawEntire, unsigned state = 0) {
    return {&canvas, {0, 0, 100, 16}, data, action, state};
  }
  // Needs at least one recorded command, as back() on an empty list is undefined.
  const CanvasCommand& Last() const { return canvas.Commands().back(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
    return texts;
  }

  FixedTextMeasurer measurer;
  RecordingCanvas canvas{measurer};
};

// With a default entry the list is shifted by one: item 0 is the default, 1 is shape 0 and 2 is
// shape 1. Without it the item number is the shape itself, as with item 5 below.
TEST_F(StyleListItemTest, BarShapeListWithDefaultEntry) {
  DrawBarShapeItem(Item(0), true);
  DrawBarShapeItem(Item(1), true);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"<default>", "<no bar>"}));
  canvas.Clear();
  DrawBarShapeItem(Item(2), true);
  // Shape 1: the full-height bar, 10 pixels in from each side.
  EXPECT_EQ(Last().kind, CanvasCommandKind::rectangle);
  EXPECT_EQ(Last().rect, (CanvasRect{10, 1, 90, 15}));
  EXPECT_EQ(canvas.BrushOf(Last()).colour, 0u);
  canvas.Clear();
  DrawBarShapeItem(Item(5), false);
  EXPECT_EQ(Last().rect, (CanvasRect{10, 1, 90, 5}));
}

// This holds whatever the action or state asks for in a full draw.
TEST_F(StyleListItemTest, ItemDataMinusOneDrawsNothing) {
  DrawBarShapeItem(Item(-1), true);
  DrawLineStyleItem(Item(-1), false);
  DrawFillPatternItem(Item(-1), false);
  DrawSymbolItem(Item(-1), false, {});
  EXPECT_TRUE(canvas.Commands().empty());
}

TEST_F(StyleListItemTest, SelectedBarShapeGetsANavyFrame) {
  // The frame is drawn last and with no brush, so the sample under it stays visible.
  DrawBarShapeItem(Item(3, kItemDrawEntire, kItemSelected), false);
  EXPECT_EQ(Last().kind, CanvasCommandKind::rectangle);
  EXPECT_EQ(Last().rect, (CanvasRect{1, 1, 100, 16}));
  EXPECT_EQ(canvas.PenOf(Last()).colour, kNavy);
  EXPECT_EQ(canvas.PenOf(Last()).width, 2);
  EXPECT_EQ(canvas.BrushOf(Last()).kind, BrushKind::null);
  canvas.Clear();
  // Losing the selection draws the item again without the frame.
  DrawBarShapeItem(Item(3, kItemSelectChange, 0), false);
  // The last command is now the black sample itself, not a frame.
  EXPECT_EQ(canvas.PenOf(Last()).colour, 0u);
}

// The sample is inset by 10 at both ends, as the bars are.
TEST_F(StyleListItemTest, LineStyleSampleIsALightGreyLineAtTopPlusSeven) {
  DrawLineStyleItem(Item(2), false);
  EXPECT_EQ(Last().kind, CanvasCommandKind::line);
  EXPECT_EQ(Last().points, (std::vector<CanvasPoint>{{10, 7}, {90, 7}}));
  EXPECT_EQ(canvas.PenOf(Last()).style, PenStyle::dash);
  EXPECT_EQ(canvas.PenOf(Last()).colour, kLightGrey);
  canvas.Clear();
  DrawLineStyleItem(Item(1), true);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"<no line>"}));
  canvas.Clear();
  // Deselection only paints the frame over in white.
  DrawLineStyleItem(Item(4, kItemSelectChange, 0), false);
  // A single command shows that the line sample itself is not drawn again, unlike a bar shape
  // losing its selection.
  ASSERT_EQ(canvas.Commands().size(), 1u);
  EXPECT_EQ(canvas.PenOf(Last()).colour, kWhite);
}

TEST_F(StyleListItemTest, FillPatternSamplesRunBlackToWhite) {
  DrawFillPatternItem(Item(2), false);
  // The sample is the first command; a frame, if there is one, comes after it.
  const CanvasCommand& fill = canvas.Commands()[0];
  EXPECT_EQ(fill.kind, CanvasCommandKind::fillRect);
  EXPECT_EQ(canvas.BrushOf(fill).kind, BrushKind::linearGradient);
  EXPECT_EQ(canvas.BrushOf(fill).stops[0], 0u);
  EXPECT_EQ(canvas.BrushOf(fill).stops[1], 0xFFFFFFu);
  canvas.Clear();
  DrawFillPatternItem(Item(7, kItemDrawEntire, kItemSelected), false);
  EXPECT_EQ(canvas.BrushOf(canvas.Commands()[0]).kind, BrushKind::pattern);
  EXPECT_EQ(Last().rect, (CanvasRect{1, 1, 99, 15}));
  EXPECT_EQ(canvas.PenOf(Last()).width, 3);
}

TEST_F(StyleListItemTest, SymbolsAreGreyAndWhiteWhenSelected) {
  std::vector<std::pair<int, ColourRef>> drawn;
  CanvasRect square;
  // The painter only notes its arguments and draws nothing, so the canvas holds just what
  // DrawSymbolItem adds itself.
  const SymbolPainter painter = [&](ChartCanvas&, int symbol, const CanvasRect& where, ColourRef colour) {
    drawn.emplace_back(symbol, colour);
    square = where;
  };
  DrawSymbolItem(Item(4), true, painter);
  DrawSymbolItem(Item(4, kItemDrawEntire, kItemSelected), true, painter);
  // Item 4 with a default entry is symbol 3.
  EXPECT_EQ(drawn, (std::vector<std::pair<int, ColourRef>>{{3, kGrey}, {3, kWhite}}));
  EXPECT_EQ(square, (CanvasRect{42, 1, 56, 15}));
  // The last command comes from the selected item, whose background is navy behind the white
  // symbol.
  EXPECT_EQ(canvas.BrushOf(Last()).colour, kNavy);
}

TEST_F(StyleListItemTest, ColourButtonShowsColourTextOrDisabledGrey) {
  DrawColourButton(Item(0), 0x00FF00, "Auto");
  EXPECT_EQ(canvas.BrushOf(Last()).colour, 0x00FF00u);
  canvas.Clear();
  DrawColourButton(Item(0, kItemDrawEntire, kItemDisabled), 0x00FF00, "Auto");
  EXPECT_EQ(canvas.BrushOf(Last()).colour, kLightGrey);
  canvas.Clear();
  // Colour -1 means no colour of its own, so the text is shown instead. The focus rectangle
  // follows the text, two pixels inside the item.
  DrawColourButton(Item(0, kItemDrawEntire, kItemFocused), -1, "Auto");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Auto"}));
  EXPECT_EQ(Last().kind, CanvasCommandKind::rectangle);
  EXPECT_EQ(Last().rect, (CanvasRect{2, 2, 98, 14}));
  canvas.Clear();
  DrawColourButton(Item(0, kItemSelectChange, kItemSelected), 0xFF, "");
  ASSERT_EQ(canvas.Commands().size(), 2u);
  // The colour field lies four pixels inside the item, and a change of selection draws it again.
  EXPECT_EQ(canvas.Commands()[1].rect, (CanvasRect{4, 4, 96, 12}));
}

}  // namespace
}  // namespace quel
