// A page of the grid painted as the view paints it (the canvas alone on an
// image, keeping texts' pixels and writing plain fills straight) must give
// the pixels of Qt drawing every part itself, repaint after repaint and
// after scrolling.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <string>

#include "bench/quelgrid/quel_grid_bench_page.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "platform/drawing/canvas_types.h"
#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/ui/raster/qt_text_pixels.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

constexpr int kPageWidth = 1280;
constexpr int kPageHeight = 800;

// The benchmarks' page (gradients, check boxes, a fixed row and column) with
// texts cut, elided, wrapped, right-aligned, centred and right to left, over
// coloured and selected grounds, and a taller row.
void FillPixelsPage(QuelGrid& grid) {
  bench::FillPageBenchGrid(grid);
  grid.SetRedraw(false);
  for (std::int16_t r = 0; r < 120; ++r) {
    grid.SetText(r, 1, r % 3 == 0 ? "A text far too long for its cell" : "Short");
    grid.SetTextAlignment(r, 1, static_cast<std::int32_t>(kTextSingleLine | kTextWordEllipsis));
    grid.SetTextAlignment(r, 2, static_cast<std::int32_t>(kTextSingleLine | kTextRight | kTextVCentre));
    grid.SetTextAlignment(r, 4, static_cast<std::int32_t>(kTextSingleLine | kTextCentre | kTextVCentre));
    grid.SetText(r, 6, r % 2 == 0 ? "שלום עולם" : "مرحبا 12");
    grid.SetText(r, 7, "Words that wrap onto a second line");
    grid.SetTextAlignment(r, 7, static_cast<std::int32_t>(kTextWordBreak));
    if (r % 4 == 1) grid.SetCellBackColor(r, 8, 0x204060);
    if (r % 4 == 1) grid.SetCellForeColor(r, 8, 0xF0F0F0);
    if (r % 5 == 2) grid.SetCellFontBold(r, 9, true);
  }
  grid.SetRowHeight(3, 600);
  grid.SetRowSelected(2, true);
  grid.SetRowSelected(9, true);
  grid.SetRedraw(true);
}

QImage PaintPixelsPage(QuelGrid& grid, const QtTextMeasurer& fonts, QtImageCache& images, QtTextPixels* pixels) {
  QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
  image.fill(0x808080);
  QPainter painter(&image);
  // The reference: a painter clipped by its owner leaves every drawing to Qt.
  if (pixels == nullptr) painter.setClipRect(0, 0, kPageWidth, kPageHeight);
  QtChartCanvas canvas(painter, fonts);
  canvas.UseImageCache(images);
  if (pixels != nullptr) {
    canvas.DrawAlone();
    canvas.UseTextPixels(*pixels);
  }
  grid.PaintGrid(canvas);
  painter.end();
  return image;
}

TEST(QuelGridPagePixels, APageCopiedFromKeptTextPixelsLooksAsQtDrawsIt) {
  TestApp();
  bench::PageBenchGridHost host;
  QuelGrid grid(host);
  FillPixelsPage(grid);
  const QtTextMeasurer fonts;
  QtImageCache images;
  QtTextPixels pixels;
  for (int paintNumber = 1; paintNumber <= 6; ++paintNumber) {
    if (paintNumber == 4) grid.VBarAction(GridBarAction::PageForward);
    const QImage fast = PaintPixelsPage(grid, fonts, images, &pixels);
    const QImage reference = PaintPixelsPage(grid, fonts, images, nullptr);
    ASSERT_EQ(fast.size(), reference.size());
    int differing = 0;
    for (int y = 0; y < fast.height(); ++y)
      for (int x = 0; x < fast.width(); ++x) differing += fast.pixel(x, y) != reference.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "paint " << paintNumber;
  }
  // The texts seen again were copied from kept pixels, not blended anew.
  const int made = pixels.BlocksMade();
  EXPECT_GT(made, 20);
  PaintPixelsPage(grid, fonts, images, &pixels);
  EXPECT_EQ(pixels.BlocksMade(), made);
}

TEST(QuelGridPagePixels, TheViewShowsThePixelsQtDrawsOfItsGrid) {
  // The view paints its grid onto an image of its own and puts that on
  // screen: what it shows must be the grid as Qt draws it, before and after
  // its texts' pixels are kept, and after a scroll.
  TestApp();
  QuelGridWidget view;
  view.resize(kPageWidth, kPageHeight);
  FillPixelsPage(view.Grid());
  view.show();
  const QtTextMeasurer fonts;
  QtImageCache images;
  for (int paintNumber = 1; paintNumber <= 3; ++paintNumber) {
    if (paintNumber == 3) view.Grid().VBarAction(GridBarAction::PageForward);
    const QImage shown = view.Render().convertToFormat(QImage::Format_RGB32);
    const QImage reference = PaintPixelsPage(view.Grid(), fonts, images, nullptr);
    // Away from the scroll bars, which are widgets of their own.
    const QRect cells(0, 0, kPageWidth - 40, kPageHeight - 40);
    EXPECT_EQ(shown.copy(cells), reference.copy(cells)) << "paint " << paintNumber;
  }
}

}  // namespace
}  // namespace quel
