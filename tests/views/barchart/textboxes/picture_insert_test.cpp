// Insert Picture on a real Gantt view: the files taken, the size a picture
// is given, and its undo step giving back exactly the picture added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/textboxes/picture_insert.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

TEST(PictureInsertFiles, TakesBmpJpgAndDibInAnyCase) {
  struct Case {
    const char* path;
    bool taken;
  };
  for (const Case& c : {Case{"logo.BMP", true}, Case{"/tmp/a.b/logo.jpg", true}, Case{"logo.Dib", true},
                        Case{"logo.png", false}, Case{"logo.jpeg", false}, Case{"/tmp/a.jpg/logo", false},
                        Case{"bmp", false}})
    EXPECT_EQ(IsInsertablePictureFile(c.path), c.taken) << c.path;
}

TEST(PictureInsertSize, TallPicturesAreScaledToTheLimitKeepingTheirShape) {
  struct Case {
    int height, width, scaledHeight, scaledWidth;
  };
  for (const Case& c : {Case{1000, 400, 500, 200}, Case{500, 400, 500, 400}, Case{800, 1000, 500, 625},
                        Case{501, 3, 500, 2}, Case{0, 0, 0, 0}}) {
    int height = c.height;
    int width = c.width;
    ScaleInsertedPicture(height, width);
    EXPECT_EQ(height, c.scaledHeight) << c.height << "x" << c.width;
    EXPECT_EQ(width, c.scaledWidth) << c.height << "x" << c.width;
  }
}

class PictureInsertTest : public ViewUndoPlanTest {
 protected:
  std::vector<CFreeTextItem>& Items() { return View().Settings().m_freeTextItems; }
};

TEST_F(PictureInsertTest, APictureKeepsItsSizeThroughUndoAndRedo) {
  View().Settings().m_firstVisibleTime = 12;
  ASSERT_TRUE(InsertPictureOnBarchart(View(), "BM-bytes", 1000, 800));
  ASSERT_EQ(Items().size(), 1U);
  const CFreeTextItem added = Items().front();
  EXPECT_EQ(added.isText, 0);
  EXPECT_EQ(added.image, "BM-bytes");
  EXPECT_EQ((std::vector{added.extentLeft, added.extentTop, added.extentRight, added.extentBottom}),
            (std::vector{0, 0, 400, 500}));
  EXPECT_EQ(added.insertedHeight, 500);
  EXPECT_EQ(added.insertedWidth, 400);
  EXPECT_EQ(added.lockAspectRatio, 1);
  EXPECT_EQ(added.timePos, 65);
  EXPECT_EQ(View().SelectedFreeText(), 0);
  EXPECT_TRUE(Plan().IsModified());
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo add picture");
  EXPECT_TRUE(Prompt().Messages().empty());
  Plan().OnUndo();
  EXPECT_TRUE(Items().empty());
  Plan().OnRedo();
  ASSERT_EQ(Items().size(), 1U);
  EXPECT_TRUE(Items().front() == added);
}

TEST_F(PictureInsertTest, AnUnreadableFileGivesAnEmptyPicture) {
  ASSERT_TRUE(InsertPictureOnBarchart(View(), {}, 0, 0));
  const CFreeTextItem& item = Items().front();
  EXPECT_EQ(item.isText, 0);
  EXPECT_TRUE(item.image.empty());
  EXPECT_EQ(item.extentRight, 0);
  EXPECT_EQ(item.extentBottom, 0);
  ASSERT_EQ(Prompt().Messages().size(), 1U);
  EXPECT_EQ(Prompt().Messages().front().text,
            "The picture file could not be read. An empty picture has been placed.");
}

}  // namespace
}  // namespace quel
