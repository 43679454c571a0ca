#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include "platform/ui/qt_chart_canvas.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/pert/ui/pert_test_app.h"
#include "tests/views/pert/pert_test_plan.h"

namespace quel {
namespace {

// The network painted by the Qt canvas with real fonts into a PNG file:
// the boxes land where the geometry of the measured font puts them.
class PertChartImage : public PertTestPlan {
 protected:
  void SetUp() override { PertTestApp(); }

  static QRect PaintedBounds(const QImage& image, const QRect& within) {
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
      for (int x = within.left(); x <= within.right(); ++x)
        if (image.pixel(x, y) != 0xFFFFFFFF) bounds |= QRect(x, y, 1, 1);
    return bounds;
  }
};

TEST_F(PertChartImage, BoxesAndLinksLandWhereTheGeometrySaysInAPng) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  Link(a, b);
  Link(a, c, kLinkStartToStart);
  Grid(2, 2);
  layout.Place(a, 0, 0);
  layout.Place(b, 1, 0);
  layout.Place(c, 1, 1);

  QImage image(640, 360, QImage::Format_RGB32);
  image.fill(Qt::black);
  PertPaintResult result;
  {
    QPainter painter(&image);
    QtChartCanvas qtCanvas(painter);
    setup.boxFonts = MakePertBoxFonts("Liberation Sans", -11);
    setup.charWidth = qtCanvas.Measurer().TextWidth(setup.boxFonts[0], "0");
    setup.lineHeight = qtCanvas.Measurer().Metrics(setup.boxFonts[0]).height + 2;
    setup.areaWidth = image.width();
    setup.areaHeight = image.height();
    setup.clipHeight = image.height();
    PERTPainter pertPainter(qtCanvas, *plan, layout, settings, setup, buffers);
    result = pertPainter.Paint();
  }
  const TempDir folder;
  const QString file = QString::fromStdString((folder.path() / "network.png").string());
  ASSERT_TRUE(image.save(file, "PNG"));
  QImage saved;
  ASSERT_TRUE(saved.load(file));
  ASSERT_EQ(saved.size(), image.size());
  saved = saved.convertToFormat(QImage::Format_RGB32);

  const PertGeometry& g = result.geometry;
  ASSERT_GT(setup.charWidth, 0);
  EXPECT_EQ(g.boxWidth, 20 * setup.charWidth);
  EXPECT_EQ(g.boxHeight, 3 * setup.lineHeight);
  // The white area covers the image; A's box in the first cell is drawn
  // with its top-left corner and its right and bottom edges excluded.
  EXPECT_EQ(PaintedBounds(saved, QRect(0, 0, g.gapX + g.boxWidth + 2, g.gapY)), QRect());
  const QRect boxA = PaintedBounds(saved, QRect(g.gapX, g.gapY, g.boxWidth, g.boxHeight));
  EXPECT_EQ(boxA, QRect(g.gapX, g.gapY, g.boxWidth, g.boxHeight));
  // The straight link leaves A's right edge at mid-height into B.
  const int middle = g.gapY - 1 + g.boxHeight / 2;
  for (int x = g.gapX + g.boxWidth; x < g.gapX + g.CellWidth() - 8; ++x)
    EXPECT_NE(saved.pixel(x, middle), 0xFFFFFFFF) << x;
}

}  // namespace
}  // namespace quel
