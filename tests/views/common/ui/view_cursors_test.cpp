/*
 * Checks what ViewCursorOf returns for ten cursors: a standard Qt shape for two, a bitmap for the
 * others, seven of which are also compared by hot spot, size and pixels.
 */
#include "views/common/ui/view_cursors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <vector>

#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

TEST(ViewCursors, TheDrawnCursorsArePicturesOfTheirOwnAndTheRestSystemShapes) {
  // Qt needs its application object before a pixmap can be made.
  TestApp();
  EXPECT_EQ(ViewCursorOf(ViewCursor::Arrow).shape(), Qt::ArrowCursor);
  EXPECT_EQ(ViewCursorOf(ViewCursor::SizeWestEast).shape(), Qt::SizeHorCursor);
  EXPECT_EQ(ViewCursorOf(ViewCursor::LinkFinishToStart).shape(), Qt::BitmapCursor);
  std::vector<QImage> pictures;
  for (const ViewCursor cursor : {ViewCursor::Pan, ViewCursor::Zoom, ViewCursor::ColumnBorder, ViewCursor::Divider,
                                  ViewCursor::RowBorder, ViewCursor::Stretch, ViewCursor::Outside}) {
    const QCursor shown = ViewCursorOf(cursor);
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    // The hot spot is the picture's middle.
    EXPECT_EQ(shown.hotSpot(), QPoint(16, 16));
    const QImage image = shown.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // Each picture meets the earlier ones, so seven cursors give 21 comparisons.
    for (const QImage& other : pictures) EXPECT_NE(image, other);
    pictures.push_back(image);
  }
}

}  // namespace
}  // namespace quel
