/*
 * Holds the bitmap, font, colour and list drawing code against Qt's own results. Bitmaps go out
 * through our writer and in through Qt's reader, and the other way round; fonts and text widths
 * are compared with what Qt finds and measures. Widgets are painted into images and checked at
 * single pixels, and the modal colour dialog is driven by timers that fire while it is open. The
 * tests share a fixture that calls TestApp before each of them.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <string>
#include <memory>

#include "platform/files/atomic_file.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/dib_image.h"
#include "platform/ui/qt_fonts.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/ui/static_bitmap.h"
#include "platform/ui/style_list_delegate.h"
#include "tests/platform/drawing/bmp_builder.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/sample_page.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Widgets, pixmaps and fonts need Qt's application object, so SetUp calls TestApp before a test
// body touches them.
class QtHalfTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
};

QImage TestImage() {
  QImage image(7, 3, QImage::Format_RGB32);
  // Red follows the column and green the row, so each pixel has its own colour and swapped rows,
  // columns or channels show up. With 7 pixels a 24-bit row would take 21 bytes and need padding
  // to 24.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) image.setPixel(x, y, qRgb(x * 30, y * 100, (x * y * 17) % 256));
  return image;
}

TEST_F(QtHalfTest, QtReadsTheBitmapFilesWeWrite) {
  PackedDib dib = ImageToDib(TestImage());
  ASSERT_FALSE(dib.empty());
  std::string file;
  ASSERT_TRUE(WriteDibFile(dib, file));
  QImage back;
  ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()), "BMP"));
  // Comparing two QImages takes their pixel format into account, so the image is first brought to
  // the format of TestImage.
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), TestImage());
}

TEST_F(QtHalfTest, WeReadTheBitmapFilesQtWritesAndFileKnowsThem) {
  TempDir dir;
  const auto path = dir.path() / "qt.bmp";
  ASSERT_TRUE(TestImage().save(QString::fromStdString(path.string()), "BMP"));
  CDIB dib;
  dib.Load(path);
  ASSERT_FALSE(dib.IsNull());
  EXPECT_EQ(DibToImage(dib.Bitmap()).convertToFormat(QImage::Format_RGB32), TestImage());

  const auto ours = dir.path() / "ours.bmp";
  ASSERT_TRUE(dib.Save(ours));
  // Asks the system's file command, which must be installed, for its opinion of our file. The
  // option -b leaves out the file name, so that the answer starts with the type; pclose is the
  // deleter that ends the pipe.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("file -b '" + ours.string() + "'").c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  char line[256] = {};
  ASSERT_NE(fgets(line, sizeof line, pipe.get()), nullptr);
  EXPECT_EQ(std::string(line).rfind("PC bitmap", 0), 0u) << line;
}

TEST_F(QtHalfTest, PaletteBitmapsAndV5HeadersReachQt) {
  BmpSpec spec{.headerSize = 124, .width = 2, .height = 2, .bitCount = 8, .coloursUsed = 2,
               .colourTable = {0x0000FF, 0xFF0000}};
  // The length is given because the string holds zero bytes and would otherwise end at the first
  // one. Two 8-bit pixels fill two bytes of a row, and two more pad it to four.
  spec.pixels = std::string("\x00\x01\x00\x00\x01\x00\x00\x00", 8);
  const auto dib = ReadDibFile(BuildBmp(spec));
  ASSERT_TRUE(dib);
  const QImage image = DibToImage(*dib);
  ASSERT_FALSE(image.isNull());
  // Bottom row first: blue then red.
  EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
  // The second stored row is the top one and starts with index 1, which is red in the colour
  // table.
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(QtHalfTest, ClassicFacesMapToTheirMetricTwins) {
  EXPECT_EQ(QtFaceName("Arial"), "Liberation Sans");
  EXPECT_EQ(QtFaceName("times new roman"), "Liberation Serif");
  EXPECT_EQ(QtFaceName("Courier New"), "Liberation Mono");
  EXPECT_EQ(QtFaceName(""), "Liberation Sans");
  EXPECT_EQ(QtFaceName("DejaVu Sans"), "DejaVu Sans");
  LOGFONT font;
  CreateSimpleFont(font, -16, true, true, false, false, "Arial");
  const QFont qtFont = ToQFont(font);
  // QFontInfo tells the font Qt really found, not the one asked for, so this holds only where the
  // Liberation fonts are installed.
  EXPECT_EQ(QFontInfo(qtFont).family(), "Liberation Sans");
  // The negative height of a LOGFONT is a character height in pixels: -16 becomes a pixel size of
  // 16.
  EXPECT_EQ(qtFont.pixelSize(), 16);
  EXPECT_TRUE(qtFont.bold());
  EXPECT_TRUE(qtFont.italic());
}

TEST_F(QtHalfTest, MeasurerKeepsItsFontsAndMeasuresMonospacedTextEvenly) {
  QtTextMeasurer measurer;
  LOGFONT mono;
  CreateSimpleFont(mono, -20, false, false, false, false, "Courier New");
  const int one = measurer.TextWidth(mono, "M");
  EXPECT_GT(one, 0);
  // A width is rounded up to whole pixels, so one M may be up to a pixel too wide and ten times
  // that up to ten pixels.
  EXPECT_NEAR(measurer.TextWidth(mono, "MMMMMMMMMM"), 10 * one, 10);
  // Equal addresses show that the second request finds the kept font and does not build another.
  EXPECT_EQ(&measurer.FontFor(mono), &measurer.FontFor(mono));
  const FontMetrics metrics = measurer.Metrics(mono);
  EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
  EXPECT_GE(metrics.height, 20);
}

TEST_F(QtHalfTest, MeasurerGivesKeptWidthsOfTheirOwnFontThroughManyTexts) {
  // One measurer sees each text in two fonts and more texts than it keeps;
  // every answer must equal the font's own measure of the text.
  QtTextMeasurer measurer;
  LOGFONT small;
  LOGFONT bold;
  CreateSimpleFont(small, -11, false, false, false, false, "Arial");
  CreateSimpleFont(bold, -19, true, false, false, false, "Arial");
  const QFontMetricsF smallMetrics(ToQFont(small));
  const QFontMetricsF boldMetrics(ToQFont(bold));
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 5000; ++i) {
      // Every second text ends in a blank, whose advance must count in the width.
      const std::string text = "Text " + std::to_string(i) + (i % 2 == 0 ? " " : "");
      const QString qtText = QString::fromStdString(text);
      ASSERT_EQ(measurer.TextWidth(small, text), static_cast<int>(std::ceil(smallMetrics.horizontalAdvance(qtText))))
          << text << " pass " << pass;
      ASSERT_EQ(measurer.TextWidth(bold, text), static_cast<int>(std::ceil(boldMetrics.horizontalAdvance(qtText))))
          << text << " pass " << pass;
    }
  }
  // The loop asked for "Text 42 " with a blank at its end, so this text is new to the measurer.
  EXPECT_LT(measurer.TextWidth(small, "Text 42"), measurer.TextWidth(bold, "Text 42"));
}

TEST_F(QtHalfTest, PickColourForControlStoresTheChoiceOnOk) {
  QLabel control;
  ColourRef colour = 0x0000FF;
  // The picker blocks until its dialog closes, so the timer is set first and fires inside the
  // dialog's own event loop.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // A ColourRef keeps red in its lowest byte, so 0x0000FF must open the dialog with red, not
    // blue.
    EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0));
    dialog->setCurrentColor(QColor(0, 128, 255));
    dialog->accept();
  });
  EXPECT_TRUE(PickColourForControl(nullptr, &control, colour));
  EXPECT_EQ(colour, MakeRgb(0, 128, 255));

  // Closing the dialog counts as cancelling: the answer is false and the colour chosen before
  // stays.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_FALSE(PickColourForControl(nullptr, &control, colour));
  EXPECT_EQ(colour, MakeRgb(0, 128, 255));
}

TEST_F(QtHalfTest, ColourButtonPaintsItsColour) {
  ColourButton button;
  button.resize(40, 20);
  button.SetColour(0x00FF00);
  const QImage image = button.grab().toImage();
  EXPECT_EQ(image.pixel(20, 10), qRgb(0, 255, 0));
  button.setEnabled(false);
  // A disabled button shows grey in place of its colour.
  EXPECT_EQ(button.grab().toImage().pixel(20, 10), qRgb(192, 192, 192));
}

TEST_F(QtHalfTest, StyleListDelegateDrawsTheBarShapeSample) {
  QStandardItemModel model;
  auto* item = new QStandardItem;
  item->setData(2, Qt::UserRole);  // with a default entry: bar shape 1
  model.appendRow(item);
  StyleListDelegate delegate(StyleListKind::barShapes, true);
  QImage image(100, 16, QImage::Format_RGB32);
  // The red ground shows up wherever the delegate fails to paint its own background.
  image.fill(Qt::red);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 100, 16);
  delegate.paint(&painter, option, model.index(0, 0));
  painter.end();
  // The bar is black in the middle of the row, with white left of it and above it.
  EXPECT_EQ(image.pixel(50, 8), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(5, 8), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(50, 0), qRgb(255, 255, 255));
  EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)).height(), 16);
}

TEST_F(QtHalfTest, MagentaBecomesTheButtonFace) {
  QImage image(4, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 0, 255));
  image.setPixel(1, 0, qRgb(1, 2, 3));
  // One step away from magenta in blue: only the exact colour may be replaced.
  image.setPixel(2, 0, qRgb(255, 0, 254));
  image.setPixel(3, 0, qRgb(255, 0, 255));
  QLabel label;
  label.setPixmap(QPixmap::fromImage(image));
  MakeStaticBitmapTransparent(&label);
  const QImage back = label.pixmap().toImage();
  const QRgb face = label.palette().color(QPalette::Button).rgb();
  EXPECT_EQ(back.pixel(0, 0), face);
  EXPECT_EQ(back.pixel(1, 0), qRgb(1, 2, 3));
  EXPECT_EQ(back.pixel(2, 0), qRgb(255, 0, 254));
  EXPECT_EQ(back.pixel(3, 0), face);
  // A label without a picture must come through the call still without one.
  QLabel empty;
  MakeStaticBitmapTransparent(&empty);
  EXPECT_TRUE(empty.pixmap().isNull());
}

}  // namespace
}  // namespace quel
