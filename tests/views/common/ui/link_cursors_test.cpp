/*
 * Asks for the drag cursor of each link kind in turn and compares its picture with those gathered
 * so far, so two kinds sharing a picture fail the test.
 */
#include "views/common/ui/link_cursors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <vector>

#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

TEST(LinkDragCursors, EachLinkKindHasAPictureOfItsOwn) {
  // A QPixmap needs a running GUI application, so this comes before the first cursor.
  TestApp();
  EXPECT_EQ(LinkDragCursor(ViewCursor::Arrow).shape(), Qt::ArrowCursor);
  std::vector<QImage> pictures;
  for (const ViewCursor cursor : {ViewCursor::LinkFromStart, ViewCursor::LinkFromFinish, ViewCursor::LinkStartToStart,
                                  ViewCursor::LinkFinishToStart, ViewCursor::LinkStartToFinish,
                                  ViewCursor::LinkFinishToFinish}) {
    const QCursor shown = LinkDragCursor(cursor);
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.hotSpot(), QPoint(0, 0));
    const QImage image = shown.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // The list holds just the earlier kinds, so no picture is compared with itself.
    for (const QImage& other : pictures) EXPECT_NE(image, other);
    pictures.push_back(image);
  }
}

}  // namespace
}  // namespace quel
