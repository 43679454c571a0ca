// The graph windows' Print Preview dialog offscreen: the printer's page is
// read once, fitted and centred in the page picture, with the window's
// picture in its body; without a printer only the grey button shows.
#include "views/common/ui/graph_preview_dialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <vector>

#include "document/print/page_setup.h"
#include "platform/drawing/canvas_mapping.h"
#include "platform/drawing/chart_canvas.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/common/view_print_driver.h"

namespace quel {
namespace {

class GraphPreviewDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    saved_ = GetProgramPrintServices();
  }
  void TearDown() override { SetProgramPrintServices(saved_); }

  // A printer whose page is `width` x `height` (0.1 mm), counting its
  // queries; none when the width is 0.
  void UsePrinterPage(int width, int height) {
    ProgramPrintServices services = saved_;
    services.surface = [this, width, height](const CPageSetup&, PrintSurface& surface) {
      ++pageQueries;
      if (width == 0) return false;
      surface.pageWidth = width;
      surface.pageHeight = height;
      return true;
    };
    SetProgramPrintServices(std::move(services));
  }

  GraphPagePicture RecordPictureBody() {
    return [this](ChartCanvas& canvas, const CanvasRect& body) {
      deviceBodies.push_back(canvas.Mapping().ToDevice(body));
    };
  }

  int pageQueries = 0;
  std::vector<CanvasRect> deviceBodies;

 private:
  ProgramPrintServices saved_;
};

TEST_F(GraphPreviewDialogTest, ThePageIsFittedAndCentredWithThePictureInItsBody) {
  UsePrinterPage(2000, 2870);
  CPageSetup setup;
  setup.pageSetupKind = kPageSetupDistributionGraph;
  CPreviewDlg dialog(setup, nullptr, RecordPictureBody());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Preview"));
  EXPECT_EQ(dialog.PageWidth(), 2000);
  QImage image(410, 297, QImage::Format_RGB32);
  for (int paint = 0; paint < 3; ++paint) {
    QPainter painter(&image);
    dialog.PaintPage(painter, image.rect());
  }
  // Read once, when the dialog opened.
  EXPECT_EQ(pageQueries, 1);
  ASSERT_EQ(deviceBodies.size(), 3U);
  // 2870 tenths into 287 pixels: 10 tenths a pixel, the 200 pixel wide
  // sheet centred; the body lies 10 mm inside it.
  EXPECT_EQ(deviceBodies.front(), (CanvasRect{105 + 10, 5 + 10, 105 + 190, 5 + 277}));
  EXPECT_EQ(image.pixelColor(100, 150), QColor(192, 192, 192));
  EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::white));
}

TEST_F(GraphPreviewDialogTest, WithoutAPrinterOnlyTheGreyButtonIsDrawn) {
  UsePrinterPage(0, 0);
  CPageSetup setup;
  CPreviewDlg dialog(setup, nullptr, RecordPictureBody());
  QImage image(300, 300, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    dialog.PaintPage(painter, image.rect());
  }
  EXPECT_TRUE(deviceBodies.empty());
  EXPECT_EQ(image.pixelColor(150, 150), QColor(192, 192, 192));
  EXPECT_EQ(dialog.PrintButton()->text(), QStringLiteral("&Print"));
  EXPECT_EQ(dialog.CloseButton()->text(), QStringLiteral("Close"));
}

}  // namespace
}  // namespace quel
