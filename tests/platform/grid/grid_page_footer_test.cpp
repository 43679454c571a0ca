/*
 * Draws one page footer onto a recording canvas and checks its three commands in order: a rule
 * along the top edge, the page number, and the printing time at the right.
 */
#include "platform/grid/grid_page_footer.h"

#include <gtest/gtest.h>

#include "core/app/clock.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/log_font.h"

namespace quel {
namespace {

TEST(GridPageFooterTest, DrawsTheRuleThePageNumberAndThePrintingTime) {
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  // Fixes the time, so the expected text can be made from the same clock, whatever form the locale
  // gives it.
  const FixedClock clock(std::chrono::system_clock::from_time_t(1'700'000'000));
  LOGFONT font;
  // Set to 400 to show that the footer makes its own font bold: both texts are expected at 700.
  font.lfWeight = 400;
  const CanvasRect footer{10, 500, 610, 530};
  DrawGridPageFooter(canvas, footer, font, 2, 3, clock);

  const auto& commands = canvas.Commands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].kind, CanvasCommandKind::line);
  EXPECT_EQ(commands[0].points.front(), (CanvasPoint{10, 500}));
  EXPECT_EQ(commands[0].points.back(), (CanvasPoint{610, 500}));
  EXPECT_EQ(canvas.PenOf(commands[0]), CanvasPen{});

  EXPECT_EQ(commands[1].text, "Page 2 of 3");
  EXPECT_EQ(commands[1].format & kTextRight, 0u);
  EXPECT_EQ(commands[2].text, LocaleDateTimeText(clock));
  EXPECT_FALSE(commands[2].text.empty());
  EXPECT_NE(commands[2].format & kTextRight, 0u);
  for (std::size_t i = 1; i < 3; ++i) {
    // Both texts share the whole footer rectangle and are kept apart only by the right-align flag.
    EXPECT_EQ(commands[i].rect, footer);
    EXPECT_NE(commands[i].format & kTextSingleLine, 0u);
    EXPECT_NE(commands[i].format & kTextVCentre, 0u);
    EXPECT_EQ(canvas.FontOf(commands[i]).lfWeight, 700);
    EXPECT_EQ(commands[i].textColour, 0u);
  }
}

}  // namespace
}  // namespace quel
