/*
 * Checks that the arrow is the system shape and that the six link pictures are 32 x 32 bitmaps, no
 * two of them equal.
 */
#include "views/pert/ui/pert_cursors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <vector>

#include "tests/views/pert/ui/pert_test_app.h"

namespace quel {
namespace {

TEST(PertDragCursors, EachLinkKindHasAPictureOfItsOwn) {
  PertTestApp();
  EXPECT_EQ(PertDragCursor(PertCursor::arrow).shape(), Qt::ArrowCursor);
  std::vector<QImage> pictures;
  for (const PertCursor cursor : {PertCursor::linkFromStart, PertCursor::linkFromFinish, PertCursor::startToStart,
                                  PertCursor::finishToStart, PertCursor::startToFinish, PertCursor::finishToFinish}) {
    const QCursor shown = PertDragCursor(cursor);
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.hotSpot(), QPoint(0, 0));
    const QImage image = shown.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // Comparing with the earlier pictures meets each pair once: the sixth picture is held against
    // five, 15 comparisons in all.
    for (const QImage& other : pictures) EXPECT_NE(image, other);
    pictures.push_back(image);
  }
}

}  // namespace
}  // namespace quel
