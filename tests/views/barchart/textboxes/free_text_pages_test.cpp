// The engine half of the box settings pages: the font in points and back,
// the anchors and size written into the item (a task anchor without a task
// stays on the page, a new task drops the cached index), Reset Dimensions,
// and whether an anchor task shows in a real view.
#include <gtest/gtest.h>

#include <string>

#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/textboxes/free_text_pages.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

TEST(FreeTextFontTest, PointsAndStylesRoundTrip) {
  CFreeTextItem item;
  FreeTextFont font = FreeTextFont::FromItem(item);
  EXPECT_EQ(font.face, "Arial");
  EXPECT_EQ(font.pointSize, 8);
  EXPECT_FALSE(font.bold);
  font.pointSize = 12;
  font.bold = true;
  font.underline = true;
  font.colour = 0x0000FF;
  font.face = "Courier New";
  font.ApplyTo(item);
  EXPECT_EQ(item.logFont.lfHeight, -16);
  EXPECT_EQ(item.logFont.lfWeight, 700);
  EXPECT_EQ(item.logFont.lfUnderline, 1);
  EXPECT_EQ(item.logFont.lfItalic, 0);
  EXPECT_EQ(item.logFont.lfFaceName, "Courier New");
  EXPECT_EQ(item.textColor, 0x0000FFu);
  const FreeTextFont back = FreeTextFont::FromItem(item);
  EXPECT_EQ(back.pointSize, 12);
  EXPECT_TRUE(back.bold);
}

TEST(FreeTextPositionTest, AnchorsAndSizeReachTheItem) {
  struct Case {
    bool fromPage;
    const char* task;
    int fromPageAfter;
    const char* taskAfter;
  };
  for (const Case& c : {Case{false, "B", 0, "B"}, Case{false, "", 1, ""}, Case{true, "B", 1, ""}}) {
    CFreeTextItem item;
    item.vertTaskIndex = 4;
    item.horizTaskIndex = 4;
    FreeTextPosition position = FreeTextPosition::FromItem(item);
    position.vertFromPage = position.horizFromPage = c.fromPage;
    position.vertTaskId = position.horizTaskId = c.task;
    position.horizAlign = 0;
    position.height = 33;
    position.width = 44;
    position.ApplyTo(item);
    EXPECT_EQ(item.vertFromPage, c.fromPageAfter) << c.task;
    EXPECT_EQ(item.horizFromPage, c.fromPageAfter) << c.task;
    EXPECT_EQ(item.vertTaskId, c.taskAfter);
    EXPECT_EQ(item.horizTaskId, c.taskAfter);
    EXPECT_EQ(item.horizAlign, 0);
    EXPECT_EQ(item.extentBottom, 33);
    EXPECT_EQ(item.extentRight, 44);
    // A different task is found again by its ID.
    EXPECT_EQ(item.vertTaskIndex, *c.task == '\0' ? 4 : -1) << c.task;
  }
}

TEST(FreeTextPositionTest, ResetDimensionsGivesTheInsertedSize) {
  CFreeTextItem item;
  item.isText = 0;
  item.insertedHeight = 500;
  item.insertedWidth = 625;
  item.extentBottom = 90;
  item.extentRight = 10;
  FreeTextPosition position = FreeTextPosition::FromItem(item);
  position.ResetDimensions();
  position.ApplyTo(item);
  EXPECT_EQ(item.extentBottom, 500);
  EXPECT_EQ(item.extentRight, 625);
}

class AnchorTaskShownTest : public ViewUndoPlanTest {};

TEST_F(AnchorTaskShownTest, OnlyATaskInTheViewsRowsIsShown) {
  EXPECT_TRUE(AnchorTaskShown(View(), "B"));
  EXPECT_FALSE(AnchorTaskShown(View(), "nobody"));
  EXPECT_FALSE(AnchorTaskShown(View(), ""));
  View().ToggleExpand(Index("S2"));
  EXPECT_FALSE(AnchorTaskShown(View(), "B"));
  EXPECT_TRUE(AnchorTaskShown(View(), "S2"));
}

}  // namespace
}  // namespace quel
