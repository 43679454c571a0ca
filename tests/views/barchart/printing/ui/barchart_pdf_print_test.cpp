// The Gantt chart printed to a PDF file with real fonts, read back by the
// poppler tools: a PDF page for each page of the grid, each page's header
// texts, and a bar's colour inside its rectangle.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <memory>
#include <optional>
#include <string>

#include "core/app/printer_port.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/print/page_setup.h"
#include "document/print/print_options.h"
#include "model/records/task_record.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_text_measurer.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/program_output.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/barchart/printing/barchart_print_test_plan.h"
#include "tests/views/common/pdf_page_count.h"
#include "views/barchart/printing/barchart_print.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"
#include "views/common/view_print_driver.h"

namespace quel {
namespace {

// Prints a plan of 120 tasks through the print driver into a temporary PDF and checks the file
// from outside. The page grid is computed first with the same printer settings and measurer, so
// its page count and the geometry of page 1 say what the file must contain. External tools then
// give each page's text and a picture of page 1, in which one pixel inside the first bar is looked
// up.
constexpr int kPictureDpi = 100;

class BarchartPdfPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    plan = MakePrintedPlan(context);
    AddPrintedTasks(*plan, 120, 20, 5);
    plan->PlanInfo().Title = "Bridge";
  }
  CViewBarchart& View() { return PrintedGantt(*plan); }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
};

TEST_F(BarchartPdfPrint, EveryPageOfTheGridIsAPdfPageWithItsHeaderAndBars) {
  CPageSetupBarchart& setup = View().Settings().m_pageSetup;
  setup.scalingMode = CPageSetup::kScalePercent;
  CHeaderFooter& header = setup.header;
  header.showOn = CHeaderFooter::kAllPages;
  header.blockHeight = 150;
  header.rowCount = 1;
  header.columnCount = 2;
  header.columnWidths = "1#1";
  header.rowHeights = "1";
  // One cell for each of the two columns in the single row. The braces in the cell texts are
  // escaped because bare ones would open and close RTF groups; what remains as text, such as
  // {page}, is the token that printing replaces.
  header.cells.resize(2);
  header.cells[0].content = R"({\rtf1\b \{title\}\par})";
  header.cells[1].content = R"({\rtf1\qr Page \{page\} of \{numPages\}\par})";
  setup.footer.showOn = CHeaderFooter::kNoPages;

  const TempDir folder;
  const auto file = folder.path() / "gantt.pdf";
  QtTextMeasurer measurer;
  BarchartPrintContent& content = *View().PrintContent();
  PrintPageGrid grid;
  {
    // This printer serves only to describe the page. It must be opened with the same arguments as
    // the one that prints, or the grid might not match the PDF, and it has its own file name so
    // that gantt.pdf comes from the print alone.
    const std::unique_ptr<QtPrinterPort> printer = MakePdfPrinter(folder.path() / "unused.pdf", 600, true);
    std::string error;
    ASSERT_TRUE(ComputePrintPages(content, setup, PrintSurfaceOf(printer->Page(), measurer), false, grid, error))
        << error;
  }
  ASSERT_GT(grid.down, 1) << "120 rows need more than one row of pages";

  PrintOptions options;
  options.outputFile = file.string();
  const PrinterOpener open = [](const CPageSetup&, const std::string& output) -> std::unique_ptr<PrinterPort> {
    return MakePdfPrinter(output, 600, true);
  };
  ASSERT_TRUE(PrintViewDirect(content, options, "Bridge", open, measurer, {}));
  EXPECT_EQ(PdfPageCount(file), grid.PageCount());
  const std::optional<std::string> info = ProgramOutput("pdfinfo", {file.string()});
  // The page count has already been compared by this point, so a machine without the tools still
  // gets that check.
  if (!info) GTEST_SKIP() << "poppler-utils are not installed";
  EXPECT_NE(info->find("Pages:           " + std::to_string(grid.PageCount())), std::string::npos) << *info;
  for (int page = 1; page <= grid.PageCount(); ++page) {
    const std::string number = std::to_string(page);
    const std::optional<std::string> text =
        ProgramOutput("pdftotext", {"-f", number, "-l", number, "-layout", file.string(), "-"});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Bridge"), std::string::npos) << page;
    EXPECT_NE(text->find("Page " + number + " of " + std::to_string(grid.PageCount())), std::string::npos) << *text;
  }

  // The middle of the first row's bar on page 1, in the PDF's pixels.
  const BarchartGeometry geometry = content.PageGeometry(grid, 1);
  const CTask& task = *plan->GetTask(View().GetTaskAtRow(0));
  // Finish is the task's last day, so the bar ends where the next day begins: a start of 0 and a
  // finish of 4 give a bar from 0 to 5, with its middle at 2.5 days.
  const int x = (geometry.GetBarStartX(task.Start) + geometry.GetBarFinishX(task.Finish + 1)) / 2;
  const int y = header.blockHeight + geometry.m_headerHeight + geometry.m_barOffset + geometry.m_lineHeight / 2;
  const std::string prefix = (folder.path() / "page").string();
  ASSERT_TRUE(ProgramOutput("pdftoppm", {"-f", "1", "-l", "1", "-r", std::to_string(kPictureDpi), "-png",
                                         file.string(), prefix}));
  QImage image(QString::fromStdString(prefix + "-1.png"));
  // pdftoppm pads the page number to the width of the last page's number, so page 1 ends in -1
  // when the PDF has under ten pages and in -01 when it has 10 to 99.
  if (image.isNull()) image.load(QString::fromStdString(prefix + "-01.png"));
  ASSERT_FALSE(image.isNull());
  // Margins are in millimetres and x and y in tenths, with 254 tenths to an inch. A 10 mm margin
  // with x at 0 gives 100 x 100 / 254 = 39 pixels.
  const QColor pixel = image.pixelColor((10 * setup.leftMargin + x) * kPictureDpi / 254,
                                        (10 * setup.topMargin + y) * kPictureDpi / 254);
  const BarchartSettings& settings = View().Settings();
  const ColourRef after = settings.m_colourAfterDataDate;
  // A ColourRef keeps red in its low byte, then green, then blue.
  const QColor background(static_cast<int>(after & 0xFFU), static_cast<int>((after >> 8) & 0xFFU),
                          static_cast<int>((after >> 16) & 0xFFU));
  EXPECT_NE(pixel, QColor(Qt::white)) << "inside the bar, not the paper";
  EXPECT_NE(pixel, background) << "inside the bar, not the chart's background";
}

}  // namespace
}  // namespace quel
