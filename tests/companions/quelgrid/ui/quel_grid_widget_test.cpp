#include "companions/quelgrid/ui/quel_grid_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <algorithm>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/ui/dib_image.h"
#include "platform/ui/qt_text_measurer.h"
#include "companions/quelgrid/model/grid_error.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/sample_page.h"

namespace quel {
namespace {

// The point of a bar's part (arrow, trough, thumb) in the bar's style.
QPoint WidgetBarPartAt(QScrollBar& bar, QStyle::SubControl part, double along = 0.5) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  option.subControls = QStyle::SC_All;
  const QRect rect = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
  if (bar.orientation() == Qt::Horizontal) {
    return {rect.left() + static_cast<int>(rect.width() * along), rect.center().y()};
  }
  return {rect.center().x(), rect.top() + static_cast<int>(rect.height() * along)};
}

class QuelGridWidgetView : public ::testing::Test {
 protected:
  QuelGridWidgetView() {
    view.resize(400, 300);
    view.Grid().SetCols(20);
    view.Grid().SetRows(50);
    view.show();
  }
  // Made after the application: the fixture's base runs first.
  struct AppFirst {
    AppFirst() { TestApp(); }
  } appFirst;
  QuelGridWidget view;
};

TEST_F(QuelGridWidgetView, BarsShowWhereTheLayoutPutsThem) {
  QScrollBar& h = *view.HorizontalBar();
  QScrollBar& v = *view.VerticalBar();
  ASSERT_TRUE(h.isVisible());
  ASSERT_TRUE(v.isVisible());
  EXPECT_EQ(h.geometry(), QRect(0, 300 - 17, 400 - 17, 17));
  EXPECT_EQ(v.geometry(), QRect(400 - 17, 0, 17, 300 - 17));
  EXPECT_EQ(h.maximum(), view.Grid().Layout().HBar().Max);
  // Columns that fit: no horizontal bar.
  view.Grid().SetCols(3);
  EXPECT_FALSE(h.isVisible());
  view.Grid().SetShowSplit(true);
  view.Grid().SetCols(20);
  EXPECT_TRUE(view.SplitBox()->isVisible());
  EXPECT_EQ(h.geometry().left(), view.SplitBox()->geometry().right() + 1);
  EXPECT_FALSE(view.SplitBar()->isVisible());
  view.Grid().SetSplitCols(2);
  ASSERT_TRUE(view.SplitBar()->isVisible());
  EXPECT_EQ(view.SplitBar()->geometry(), QRect(120 - 3, 0, 5, 300 - 17));
  EXPECT_FALSE(view.SplitBox()->isVisible());
  // Columns that fit end the split.
  view.Grid().SetCols(3);
  EXPECT_EQ(view.Grid().SplitColumns(), 0);
  EXPECT_FALSE(view.SplitBar()->isVisible());
}

TEST_F(QuelGridWidgetView, TheBorderStyleFramesTheGridAndMovesItsParts) {
  struct Case {
    std::int32_t style;
    int frame;
  };
  for (const Case& c : {Case{1, 2}, Case{2, 1}, Case{0, 0}}) {
    view.Grid().SetBorderStyle(c.style);
    view.Grid().SetCellBackColor(0, 0, 0x0000FF);
    const int f = c.frame;
    EXPECT_EQ(view.HorizontalBar()->geometry(), QRect(f, f + 300 - 2 * f - 17, 400 - 2 * f - 17, 17)) << c.style;
    const QImage image = view.Render();
    EXPECT_EQ(image.pixelColor(f + 3, f + 3), QColor(0xFF, 0, 0)) << c.style;
    if (f > 0) {
      EXPECT_NE(image.pixelColor(f - 1, f + 3), QColor(0xFF, 0, 0)) << c.style;
    }
  }
}

TEST_F(QuelGridWidgetView, ArrowTroughAndThumbClicksMoveAsTheEngineDoes) {
  QScrollBar& h = *view.HorizontalBar();
  QSignalSpy scrolls(&view, &QuelGridWidget::Scroll);
  QSignalSpy tracks(&view, &QuelGridWidget::ScrollTrackCol);
  QTest::mouseClick(&h, Qt::LeftButton, {}, WidgetBarPartAt(h, QStyle::SC_ScrollBarAddLine));
  EXPECT_EQ(view.Grid().FirstCol(), 1);
  EXPECT_EQ(h.value(), 1);
  EXPECT_EQ(scrolls.count(), 1);
  // A trough click: a page on, the column after the old last becomes the first.
  const int lastShown = view.Grid().LastCol();
  QTest::mouseClick(&h, Qt::LeftButton, {}, WidgetBarPartAt(h, QStyle::SC_ScrollBarAddPage, 0.9));
  EXPECT_EQ(view.Grid().FirstCol(), lastShown + 1);
  EXPECT_EQ(h.value(), view.Grid().FirstCol());
  EXPECT_EQ(scrolls.count(), 2);
  // The thumb dragged three columns on: only tracking while held, one move on release.
  const int before = view.Grid().FirstCol();
  const QPoint thumb = WidgetBarPartAt(h, QStyle::SC_ScrollBarSlider);
  QTest::mousePress(&h, Qt::LeftButton, {}, thumb);
  h.setSliderPosition(before + 3);  // what dragging the thumb does
  EXPECT_EQ(view.Grid().FirstCol(), before);
  ASSERT_GE(tracks.count(), 1);
  EXPECT_EQ(tracks.last().at(0).toInt(), before + 3);
  QTest::mouseRelease(&h, Qt::LeftButton, {}, thumb);
  EXPECT_EQ(view.Grid().FirstCol(), before + 3);
  EXPECT_EQ(scrolls.count(), 3);
}

TEST_F(QuelGridWidgetView, SmoothArrowClicksMoveTwentyPixels) {
  view.Grid().SetScrollHBar(3);
  QScrollBar& h = *view.HorizontalBar();
  QTest::mouseClick(&h, Qt::LeftButton, {}, WidgetBarPartAt(h, QStyle::SC_ScrollBarAddLine));
  EXPECT_EQ(h.value(), 20);
  EXPECT_EQ(view.Grid().Layout().ScrollOffsetX(), -20);
  EXPECT_EQ(view.Grid().FirstCol(), 0);
  // The first column lost its first 20 pixels: the cell under x 0 is still column 0, at x 40 column 1.
  std::int16_t row = 0;
  std::int16_t col = 0;
  ASSERT_TRUE(view.Grid().CellFromPoint(39, 5, row, col));
  EXPECT_EQ(col, 0);
  ASSERT_TRUE(view.Grid().CellFromPoint(40, 5, row, col));
  EXPECT_EQ(col, 1);
  view.Grid().SetText(0, 0, "cut");
  view.Grid().SetCellBackColor(0, 0, 0x0000FF);
  const QImage image = view.Render();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0xFF, 0, 0));
  EXPECT_NE(image.pixelColor(45, 5), QColor(0xFF, 0, 0));
}

TEST_F(QuelGridWidgetView, TheWheelScrollsRows) {
  QWheelEvent wheel(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &wheel);
  EXPECT_EQ(view.Grid().FirstRow(), 3);
  EXPECT_EQ(view.VerticalBar()->value(), 3);
}

TEST_F(QuelGridWidgetView, RenderedPixelsMatchTheDisplayList) {
  QuelGrid& grid = view.Grid();
  grid.SetCellBackColor(0, 0, 0x3060C0);  // plain
  grid.SetCellGradientEnd(0, 1, 0x00FF00);
  grid.SetCellBackColor(0, 1, 0x0000FF);
  grid.SetCellGradientMode(0, 1, 1);  // from the cell colour at the left to the end colour at the right
  grid.SetCellMode(0, 2, 1);  // check box
  grid.SetText(0, 2, "1");
  const QImage image = view.Render();

  QtTextMeasurer measurer;
  RecordingCanvas recorded(measurer);
  grid.PaintGrid(recorded);
  const auto& commands = recorded.Commands();
  const auto plain = std::find_if(commands.begin(), commands.end(), [&](const CanvasCommand& c) {
    return c.kind == CanvasCommandKind::fillRect && recorded.BrushOf(c).kind == BrushKind::solid &&
           recorded.BrushOf(c).colour == 0x3060C0U;
  });
  ASSERT_NE(plain, commands.end());
  // The ground is recorded in the cell's own coordinates; the cell starts at (0, 0).
  const QColor ground = image.pixelColor(plain->rect.left + 10, plain->rect.top + 10);
  EXPECT_EQ(ground, QColor(0xC0, 0x60, 0x30));

  const auto gradient = std::find_if(commands.begin(), commands.end(), [&](const CanvasCommand& c) {
    return c.kind == CanvasCommandKind::fillRect && recorded.BrushOf(c).kind == BrushKind::linearGradient;
  });
  ASSERT_NE(gradient, commands.end());
  const CanvasBrush& brush = recorded.BrushOf(*gradient);
  // Its ends as recorded, at the cell's left and right (the second cell starts at x 60).
  const auto near = [](QColor shown, ColourRef wanted) {
    return std::abs(shown.red() - static_cast<int>(wanted & 0xFF)) < 12 &&
           std::abs(shown.green() - static_cast<int>((wanted >> 8) & 0xFF)) < 12 &&
           std::abs(shown.blue() - static_cast<int>((wanted >> 16) & 0xFF)) < 12;
  };
  EXPECT_TRUE(near(image.pixelColor(60 + gradient->rect.left, 10), brush.stops[0]));
  EXPECT_TRUE(near(image.pixelColor(60 + gradient->rect.right - 2, 10), brush.stops[1]));  // the last column is the grid line
  EXPECT_NE(brush.stops[0], brush.stops[1]);

  // The check box's frame as recorded, in the third cell (from x 120).
  const auto box = std::find_if(commands.begin(), commands.end(),
                                [](const CanvasCommand& c) { return c.kind == CanvasCommandKind::rectangle; });
  ASSERT_NE(box, commands.end());
  const ColourRef frameColour = recorded.PenOf(*box).colour;
  EXPECT_TRUE(near(image.pixelColor(120 + box->rect.left, box->rect.top + 6), frameColour));
  EXPECT_TRUE(near(image.pixelColor(120 + box->rect.right - 1, box->rect.top + 6), frameColour));
  // Ticked: dark pixels inside, white beside the box.
  const QColor tick = image.pixelColor(120 + box->rect.left + 5, box->rect.top + 8);
  EXPECT_LT(tick.lightness(), 100);
  EXPECT_EQ(image.pixelColor(120 + box->rect.right + 3, 10), QColor(Qt::white));
}

TEST_F(QuelGridWidgetView, TheBackgroundPictureShowsInNormalCellsOnly) {
  view.Grid().SetPicture(view.MakePicture(SampleBitmap()));  // 4 x 2: red, green, blue, black over white ...
  view.Grid().SetCellBackColor(0, 1, 0x00FFFF);
  const QImage image = view.Render();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0xFF, 0, 0));
  EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 0xFF, 0));
  EXPECT_EQ(image.pixelColor(4, 0), QColor(0xFF, 0, 0));  // tiled
  EXPECT_EQ(image.pixelColor(60 + 1, 0), QColor(0xFF, 0xFF, 0));  // opacity 100: the cell's own colour
  view.Grid().SetOpacity(50);
  const QImage blended = view.Render();
  const QColor mixed = blended.pixelColor(60 + 1, 0);  // green under yellow at about half
  EXPECT_NEAR(mixed.red(), 128, 3);
  EXPECT_EQ(mixed.green(), 0xFF);
}

TEST_F(QuelGridWidgetView, PictureCellsGivesTheRangeWholeOrStretched) {
  QuelGrid& grid = view.Grid();
  grid.SetCellBackColor(3, 2, 0x0000FF);
  grid.SetCellBackColor(4, 3, 0x00FF00);
  grid.SetFirstCol(10);  // scrolled away: the picture still shows the cells whole
  const CDIB natural = view.PictureCells(4, 3, 3, 2, 0, 0);
  ASSERT_EQ(natural.GetWidth(), 120);
  ASSERT_EQ(natural.GetHeight(), 42);
  const QImage image = DibToImage(natural.Bitmap());
  EXPECT_EQ(image.pixelColor(10, 10), QColor(0xFF, 0, 0));
  EXPECT_EQ(image.pixelColor(70, 31), QColor(0, 0xFF, 0));
  const CDIB stretched = view.PictureCells(3, 2, 4, 3, 240, 21);
  EXPECT_EQ(stretched.GetWidth(), 240);
  EXPECT_EQ(stretched.GetHeight(), 21);
  EXPECT_EQ(DibToImage(stretched.Bitmap()).pixelColor(20, 5), QColor(0xFF, 0, 0));
  EXPECT_THROW(view.PictureCells(0, 0, 500, 0), GridError);
}

TEST_F(QuelGridWidgetView, ACustomDrawnCellGetsACanvasAtItsCorner) {
  std::vector<std::pair<int, int>> drawn;
  view.SetCellDrawer([&](std::int16_t row, std::int16_t col, ChartCanvas& canvas, bool& cancel) {
    drawn.emplace_back(row, col);
    canvas.FillRect({0, 0, 200, 200}, CanvasBrush::Solid(0x0000FF));
    cancel = true;
  });
  view.Grid().SetCellStyle(1, 1, 16);
  const QImage image = view.Render();
  EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(image.pixelColor(60 + 5, 21 + 5), QColor(0xFF, 0, 0));
  // Clipped to the cell.
  EXPECT_NE(image.pixelColor(120 + 5, 21 + 5), QColor(0xFF, 0, 0));
  EXPECT_NE(image.pixelColor(60 + 5, 42 + 5), QColor(0xFF, 0, 0));
  EXPECT_NE(view.hWnd(), 0);
}

TEST_F(QuelGridWidgetView, PictureSurfacesTakeACellAndTheDrawnGridAndGoOverACellOnce) {
  QuelGrid& grid = view.Grid();
  grid.SetCellBackColor(3, 2, 0x0000FF);  // red, 60 x 21 at (120, 63)
  const std::int32_t cell = view.AddPictureSurface(60, 21);
  grid.GetPictureCell(3, 2, cell);
  EXPECT_EQ(DibToImage(view.PictureSurface(cell).Bitmap()).pixelColor(30, 10), QColor(0xFF, 0, 0));

  // The drawn grid copied out, then XORed in again over itself: black.
  const std::int32_t copy = view.AddPictureSurface(60, 21);
  grid.GetPictureGrid(120, 63, 60, 21, copy, 0x00CC0020);
  EXPECT_EQ(DibToImage(view.PictureSurface(copy).Bitmap()).pixelColor(30, 10), QColor(0xFF, 0, 0));
  grid.GetPictureGrid(120, 63, 60, 21, copy, 0x00660046);
  EXPECT_EQ(DibToImage(view.PictureSurface(copy).Bitmap()).pixelColor(30, 10), QColor(0, 0, 0));
  // AND with a white cell keeps the surface; OR with it makes white.
  grid.GetPictureGrid(120, 63, 60, 21, cell, 0x008800C6);
  EXPECT_EQ(DibToImage(view.PictureSurface(cell).Bitmap()).pixelColor(30, 10), QColor(0xFF, 0, 0));
  grid.GetPictureGrid(180, 63, 60, 21, cell, 0x008800C6);  // a white cell
  EXPECT_EQ(DibToImage(view.PictureSurface(cell).Bitmap()).pixelColor(30, 10), QColor(0xFF, 0, 0));
  grid.GetPictureGrid(180, 63, 60, 21, cell, 0x00EE0086);
  EXPECT_EQ(DibToImage(view.PictureSurface(cell).Bitmap()).pixelColor(30, 10), QColor(0xFF, 0xFF, 0xFF));

  // The red picture put over a white cell shows until the grid paints again.
  grid.GetPictureCell(3, 2, cell);
  grid.SetPictureCell(0, 0, cell, 0x00CC0020);
  EXPECT_EQ(DibToImage(view.PictureSurface(cell).Bitmap()).pixelColor(30, 10), QColor(0xFF, 0, 0));
  EXPECT_EQ(view.Render().pixelColor(30, 10), QColor(0xFF, 0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.repaint();  // the screen's painting shows it, and takes it
  EXPECT_NE(view.Render().pixelColor(30, 10), QColor(0xFF, 0, 0));

  view.RemovePictureSurface(cell);
  EXPECT_TRUE(view.PictureSurface(cell).IsNull());
  EXPECT_THROW(grid.GetPictureCell(0, 0, cell), GridError);
}

}  // namespace
}  // namespace quel
