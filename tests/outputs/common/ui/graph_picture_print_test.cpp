// The graph-with-statistics picture with the sample plot: as a PNG, and on
// an A4 landscape page through the PDF printer port.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <optional>
#include <string>

#include "platform/files/atomic_file.h"
#include "platform/drawing/canvas_mapping.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/scaled_drawing.h"
#include "platform/plot/plot_model.h"
#include "platform/plot/plot_snapshot.h"
#include "platform/ui/chart_export.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/value_archive.h"
#include "document/print/page_setup.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/ui/graph_picture_print.h"
#include "outputs/common/risk_stat_grid.h"
#include "tests/platform/plot/sample_plot.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/program_output.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The body of an A4 landscape page with 15 mm margins and 10 mm each for
// header and footer.
constexpr int kBodyWidthTenthsMm = 2970 - 300;
// In tenths of a millimetre: 2100 less two margins of 150 and two blocks of 100 leaves 1600. The
// width loses just the margins, which leaves 2670.
constexpr int kBodyHeightTenthsMm = 2100 - 300 - 200;

class GraphPicturePrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before any text is measured or painted, because Qt's fonts need an application object.
    TestApp();
    grid.SetFont(TextToLogFont("0|2|0|Arial|-13|0|0|3|34|1|0|0|400|0|#"));
    grid.AddRow("Data", "", true, false);
    grid.AddRow("Iterations:", "1000", false, false);
    grid.AddRow("Task existed:", "870", false, false);
    grid.AddRow("Statistics", "", true, false);
    grid.AddRow("Minimum:", "3 days", false, false);
    grid.AddRow("Maximum:", "19 days", false, false);
    grid.AddRow("Mean:", "9.1 days", false, false);
    grid.AddRow("Std Deviation:", "2.4 days", false, false);
    grid.AddRow("Highlighters", "", true, false);
    grid.AddRow("Deterministic probability:", "24%", false, false);
    grid.AddRow("50%:", "9 days", false, false);
    grid.AddRow("80%:", "11 days", false, false);
  }

  // Paints the same picture for each test that draws it, whatever canvas it gets. The plot is
  // drawn by the callback into the area that ComposeGraphPicture hands it, next to the grid.
  void Compose(ChartCanvas& canvas, const CanvasRect& body) {
    ComposeGraphPicture(canvas, body, &grid,
                        [&](ChartCanvas& c, const CanvasRect& area) { PaintPlotSnapshot(c, plot, area, true); });
  }

  // Declared ahead of the grid, which is constructed with it.
  QtTextMeasurer measurer;
  CGridRiskStat grid{measurer};
  PlotModel plot = SamplePlot();
  TempDir dir;
};

TEST_F(GraphPicturePrintTest, PictureHoldsTheGraphLeftAndTheStatisticsRight) {
  const CanvasRect body = GraphPictureBody(kBodyWidthTenthsMm, kBodyHeightTenthsMm);
  const auto file = dir.path() / "picture.png";
  std::string error;
  ASSERT_TRUE(ExportChartPng(file, body.Width(), body.Height(), [&](ChartCanvas& c) { Compose(c, body); }, error))
      << error;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(file.string()), "PNG"));
  // The graph takes the left two thirds of the body and the statistics the rest.
  const int split = body.Width() * 2 / 3;
  // Counts pixels of exactly this colour from column left up to, but not including, right. Blended
  // pixels at smoothed edges do not match.
  const auto count = [&](const QColor& colour, int left, int right) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = left; x < right; ++x) found += QColor(image.pixel(x, y)) == colour;
    return found;
  };
  // This is the background of the grid's heading rows. Each colour must occur on its own side and
  // be absent from the other, so a graph or grid that spills over the split fails the test.
  const QColor heading(196, 217, 253);
  const QColor bars(0xFF, 0x88, 0x11);
  EXPECT_GT(count(heading, split, body.Width()), 0);
  EXPECT_EQ(count(heading, 0, split), 0);
  EXPECT_GT(count(bars, 0, split), 0);
  EXPECT_EQ(count(bars, split, body.Width()), 0);
  // Framed in black on every edge.
  EXPECT_EQ(QColor(image.pixel(0, body.Height() / 2)), QColor(Qt::black));
  // The last pixel column is Width() - 1, so a frame drawn one unit too far right would be cut off
  // and missed here.
  EXPECT_EQ(QColor(image.pixel(body.Width() - 1, body.Height() / 2)), QColor(Qt::black));
  // SetUp added twelve rows, and painting must neither add nor remove any.
  EXPECT_EQ(grid.GetRowCount(), 12);
}

TEST_F(GraphPicturePrintTest, PictureGoesToAnA4LandscapePdf) {
  const auto file = dir.path() / "picture.pdf";
  auto printer = MakePdfPrinter(file, 600, true);
  ASSERT_TRUE(printer->BeginDocument("Graph and statistics")) << printer->LastError();
  const PrinterPage page = printer->Page();
  EXPECT_GT(page.width, page.height);
  {
    // The block ends the scaled drawing before EndDocument, so the scaling object is gone while
    // the canvas it refers to is still in use.
    ChartCanvas& canvas = *printer->PageCanvas();
    CScaledGraphics scaled(canvas, true, false, kGraphPictureDpi);
    // An inch is 254 tenths of a millimetre, so this moves the body in by the 15 mm margin and
    // down by 25 mm, the margin plus the header. At 96 units an inch that is 56 and 94 after
    // integer division.
    Compose(canvas, GraphPictureBody(kBodyWidthTenthsMm, kBodyHeightTenthsMm).Offset(150 * kGraphPictureDpi / 254,
                                                                                      250 * kGraphPictureDpi / 254));
  }
  ASSERT_TRUE(printer->EndDocument()) << printer->LastError();
  std::string pdf, error;
  ASSERT_TRUE(ReadWholeFile(file, pdf, error)) << error;
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_GT(pdf.size(), 5000u);
  EXPECT_EQ(grid.GetRowCount(), 12);
}

// A graph window's page: the header's text above the picture, which lands
// on the body between the blocks in the printer's own pixels.
TEST_F(GraphPicturePrintTest, AGraphWindowsPageCarriesItsHeaderAndThePictureInTheBody) {
  CPageSetup setup;
  setup.pageSetupKind = kPageSetupDistributionGraph;
  setup.header.rowCount = setup.header.columnCount = 1;
  // Block heights are in tenths of a millimetre, so 100 is the 10 mm header used in the position
  // check below.
  setup.header.blockHeight = 100;
  setup.header.cells.resize(1);
  // The braces around page and numPages are escaped because bare ones would open RTF groups.
  // Printing replaces both fields, which gives "page 1 of 1" in the extracted text.
  setup.header.cells[0].content = R"({\rtf1 Risk graph page \{page\} of \{numPages\}\par})";
  const auto file = dir.path() / "window.pdf";
  auto printer = MakePdfPrinter(file, 600, true);
  CanvasRect deviceBody;
  CanvasRect pictureBody;
  const GraphPagePicture picture = GraphPagePictureOf([&](ChartCanvas& canvas, const CanvasRect& body) {
    // The body is recorded twice while the page is being painted: in printer pixels through the
    // canvas's mapping, and in the picture's own units.
    deviceBody = canvas.Mapping().ToDevice(body);
    pictureBody = body;
    Compose(canvas, body);
  });
  std::string error;
  ASSERT_TRUE(PrintGraphWindow(nullptr, setup, picture, *printer, error)) << error;
  // 10 mm margins and the 10 mm header at 600 dots an inch; the picture in
  // its own units keeps the body's proportions.
  EXPECT_NEAR(deviceBody.left, 236, 1);
  // 20 mm at 600 dots an inch is 20 x 600 / 25.4 = 472.4 pixels; the left edge at 10 mm is half of
  // that.
  EXPECT_NEAR(deviceBody.top, 472, 1);
  EXPECT_EQ(pictureBody.left, 0);
  EXPECT_NEAR(static_cast<double>(pictureBody.Width()) / pictureBody.Height(),
              static_cast<double>(deviceBody.Width()) / deviceBody.Height(), 0.01);
  const std::optional<std::string> text = ProgramOutput("pdftotext", {file.string(), "-"});
  // The skip comes after the position checks, so those still run where the text tool is absent.
  if (!text) GTEST_SKIP() << "poppler-utils are not installed";
  EXPECT_NE(text->find("Risk graph page 1 of 1"), std::string::npos) << *text;
  EXPECT_NE(text->find("Iterations:"), std::string::npos) << *text;
}

// Printed with a page setup, the picture's body lies inside the setup's
// margins and below its header on the printable area; without one it takes
// the whole printable area.
TEST_F(GraphPicturePrintTest, APageSetupPlacesTheBodyInsideItsMarginsBelowItsHeader) {
  // Margins are in whole millimetres but the header's block height is in tenths, so 120 stands for
  // 12 mm. The four margins all differ, so mixing up two of them changes the result.
  CPageSetup setup;
  setup.leftMargin = 20;
  setup.rightMargin = 30;
  setup.topMargin = 15;
  setup.bottomMargin = 10;
  setup.header.blockHeight = 120;
  for (const bool withSetup : {true, false}) {
    SCOPED_TRACE(withSetup ? "page setup" : "none");
    auto printer = MakePdfPrinter(dir.path() / "placed.pdf", 600, true);
    CanvasRect body;
    std::string error;
    // The callback draws nothing and just keeps the body it is given, since the test is about
    // placement.
    ASSERT_TRUE(PrintGraphPicture(
        *printer, "Placed", [&body](ChartCanvas&, const CanvasRect& given) { body = given; }, error,
        withSetup ? &setup : nullptr))
        << error;
    const PrinterPage page = printer->Page();
    // Converts printer pixels to picture units: 600 pixels, one inch, become 96 units.
    const auto units = [&page](int pixels) { return pixels * kGraphPictureDpi / page.dotsPerInch; };
    if (!withSetup) {
      EXPECT_EQ(body, (CanvasRect{0, 0, units(page.printableWidth), units(page.printableHeight)}));
      continue;
    }
    // 20 mm and 15 mm + 12 mm at 96 units an inch.
    EXPECT_EQ(body.left, 76);
    // 27 mm x 96 / 25.4 = 102.05, and 20 mm on the left gives 75.6, which is rounded up to 76.
    EXPECT_EQ(body.top, 102);
    // Both side margins make 50 mm, or 189 units. The height loses 15 + 12 + 10 = 37 mm, or 140
    // units. One unit of tolerance covers the rounding.
    EXPECT_NEAR(body.Width(), units(page.printableWidth) - 189, 1);
    EXPECT_NEAR(body.Height(), units(page.printableHeight) - 140, 1);
  }
}

}  // namespace
}  // namespace quel
