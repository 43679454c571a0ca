#include "platform/drawing/text_layout.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/text_measurer.h"
#include "platform/log_font.h"

namespace quel {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // Returns only the lines. The default width mode applies, in which each line's width is filled
  // in.
  std::vector<TextLine> Lay(std::string_view text, const CanvasRect& box, unsigned format) {
    return LayoutText(measurer, font, text, box, format).lines;
  }
  FixedTextMeasurer measurer{7, 14};
  LOGFONT font;
};

TEST_F(TextLayoutTest, AlignsAcrossTheRectangle) {
  struct Case {
    unsigned format;
    int x;
  };
  // Four characters are 28 wide, which leaves 72: half of it, 36, when centred and all of it when
  // right-aligned.
  for (const Case c : {Case{kTextLeft, 0}, Case{kTextCentre, 36}, Case{kTextRight, 72}}) {
    const auto lines = Lay("ABCD", {0, 0, 100, 20}, c.format | kTextSingleLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x, c.x) << c.format;
    EXPECT_EQ(lines[0].width, 28);
  }
}

TEST_F(TextLayoutTest, AlignsDownTheRectangle) {
  EXPECT_EQ(Lay("A", {0, 10, 50, 50}, kTextTop)[0].y, 10);
  // The box is 40 high, so one line sits at 10 + (40 - 14) / 2 = 23.
  EXPECT_EQ(Lay("A", {0, 10, 50, 50}, kTextVCentre)[0].y, 23);
  EXPECT_EQ(Lay("A", {0, 10, 50, 50}, kTextBottom)[0].y, 36);
  const auto two = Lay("A\nB", {0, 0, 50, 100}, kTextBottom);
  ASSERT_EQ(two.size(), 2u);
  // The block is aligned as a whole: 100 - 2 * 14 = 72 for the first line and 14 more for the
  // second.
  EXPECT_EQ(two[0].y, 72);
  EXPECT_EQ(two[1].y, 86);
}

TEST_F(TextLayoutTest, EndEllipsisShortensTheTextToFit) {
  const auto lines = Lay("Construction phase", {0, 0, 70, 14}, kTextSingleLine | kTextEndEllipsis);
  ASSERT_EQ(lines.size(), 1u);
  // 70 holds ten characters, three of which go to the dots, so seven letters remain.
  EXPECT_EQ(lines[0].text, "Constru...");
  EXPECT_LE(lines[0].width, 70);
  EXPECT_EQ(Lay("Short", {0, 0, 70, 14}, kTextEndEllipsis)[0].text, "Short");
  // The dots need 21 and do not fit into 10 either, but they are still returned whole.
  EXPECT_EQ(Lay("Wide", {0, 0, 10, 14}, kTextEndEllipsis)[0].text, "...");
  // Never cuts inside a character.
  EXPECT_EQ(Lay("\xC3\xA9t\xC3\xA9s longs", {0, 0, 42, 14}, kTextEndEllipsis)[0].text, "\xC3\xA9t\xC3\xA9...");
}

TEST_F(TextLayoutTest, WordEllipsisCutsTheWordThatDoesNotFit) {
  EXPECT_EQ(Lay("Construction phase", {0, 0, 70, 14}, kTextSingleLine | kTextWordEllipsis)[0].text, "Constru...");
  // With word break the too-long word stands alone and only it is cut.
  const auto lines = Lay("a enormousword b", {0, 0, 56, 100}, kTextWordBreak | kTextWordEllipsis);
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  // 56 holds eight characters, five letters and the dots.
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "enorm...", "b"}));
  // The right-aligned cut text ends at the right edge.
  const auto right = Lay("enormousword", {0, 0, 56, 14}, kTextRight | kTextWordEllipsis);
  // The position must come from the width after cutting; the full word is 77 wide and would start
  // left of the box.
  EXPECT_EQ(right[0].x + right[0].width, 56);
}

// The ampersand stays even when the no-prefix flag is missing, so it does not act as a marker for
// underlining.
TEST_F(TextLayoutTest, NoPrefixKeepsTheAmpersand) {
  for (const unsigned format : {kTextLeft, kTextNoPrefix, kTextNoPrefix | kTextCentre}) {
    EXPECT_EQ(Lay("R&D", {0, 0, 100, 14}, format)[0].text, "R&D") << format;
  }
}

TEST_F(TextLayoutTest, WordBreakFillsLinesWithWholeWords) {
  const auto lines = Lay("one two three four", {0, 0, 63, 100}, kTextWordBreak);
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  // 63 holds nine characters. "one two" has seven, but "three four" has ten and is broken.
  EXPECT_EQ(texts, (std::vector<std::string>{"one two", "three", "four"}));
  EXPECT_EQ(lines[2].y, 28);
  // A word wider than the box stands alone.
  EXPECT_EQ(Lay("a enormousword b", {0, 0, 30, 100}, kTextWordBreak).size(), 3u);
}

TEST_F(TextLayoutTest, LineBreaksMakeLinesUnlessSingleLine) {
  EXPECT_EQ(Lay("a\r\nb\nc", {0, 0, 100, 100}, 0).size(), 3u);
  const auto single = Lay("a\r\nb", {0, 0, 100, 100}, kTextSingleLine);
  ASSERT_EQ(single.size(), 1u);
  // The pair of carriage return and line feed counts as one break and becomes one space.
  EXPECT_EQ(single[0].text, "a b");
  // Empty text still gives one line, so the first line may be read without a check.
  EXPECT_EQ(Lay("", {0, 0, 100, 100}, 0).size(), 1u);
}

TEST_F(TextLayoutTest, WidthsWhenPlacedMeasureOnlyLinesTheWidthPlacesOrShortens) {
  // Counts the texts measured, so a left-aligned line is seen to cost none.
  class CountingMeasurer final : public TextMeasurer {
   public:
    int TextWidth(const LOGFONT& f, std::string_view text) const override {
      // The counter is mutable because TextWidth is const.
      ++measured;
      return fixed.TextWidth(f, text);
    }
    FontMetrics Metrics(const LOGFONT& f) const override { return fixed.Metrics(f); }
    FixedTextMeasurer fixed{7, 14};
    mutable int measured = 0;
  };
  struct Case {
    unsigned format;
    bool measured;
  };
  for (const Case c : {Case{kTextLeft, false}, Case{kTextLeft | kTextVCentre | kTextWordBreak, false},
                       Case{kTextCentre, true}, Case{kTextRight, true}, Case{kTextLeft | kTextEndEllipsis, true}}) {
    CountingMeasurer counting;
    // The first line is 13 * 7 = 91 wide, more than 60, so wrapping and shortening both have work
    // to do.
    const CanvasRect box{0, 0, 60, 80};
    const TextLayout placed =
        LayoutText(counting, font, "ABCD EFGHIJKL\nMN", box, c.format, LineWidths::whenPlaced);
    // The inner measurer is used directly, so this reference layout does not raise the count.
    const TextLayout full = LayoutText(counting.fixed, font, "ABCD EFGHIJKL\nMN", box, c.format);
    ASSERT_EQ(placed.lines.size(), full.lines.size()) << c.format;
    for (std::size_t i = 0; i < full.lines.size(); ++i) {
      EXPECT_EQ(placed.lines[i].text, full.lines[i].text) << c.format;
      EXPECT_EQ(placed.lines[i].x, full.lines[i].x) << c.format;
      EXPECT_EQ(placed.lines[i].y, full.lines[i].y) << c.format;
      // A line whose place does not depend on its width reports 0, even if wrapping had to measure
      // it.
      EXPECT_EQ(placed.lines[i].width, c.measured ? full.lines[i].width : 0) << c.format;
    }
    // Wrapping has to measure words to find the breaks, so the count is only required to be zero
    // without it.
    const bool wraps = (c.format & kTextWordBreak) != 0;
    if (!c.measured && !wraps) {
      EXPECT_EQ(counting.measured, 0) << c.format;
    }
  }
}

TEST(RotatedTextBox, SwapsTheSidesOfUprightText) {
  const CanvasRect tall{0, 0, 20, 100};
  EXPECT_EQ(RotatedTextBox(tall, 0), tall);
  EXPECT_EQ(RotatedTextBox(tall, 1800), tall);
  // Angles are tenths of a degree. The box turns about its centre (10, 50): 100 wide gives 10 - 50
  // = -40 to 60, and 20 high gives 40 to 60.
  EXPECT_EQ(RotatedTextBox(tall, 900), (CanvasRect{-40, 40, 60, 60}));
  EXPECT_EQ(RotatedTextBox(tall, -900), (CanvasRect{-40, 40, 60, 60}));
}

}  // namespace
}  // namespace quel
