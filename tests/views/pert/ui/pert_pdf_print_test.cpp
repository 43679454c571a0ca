// The PERT chart printed to a PDF file with real fonts: one PDF page for
// each page of the grid, for each copy.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/app/printer_port.h"
#include "document/plan_settings.h"
#include "document/print/page_setup.h"
#include "document/print/print_options.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_text_measurer.h"
#include "tests/support/program_output.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/pdf_page_count.h"
#include "tests/views/pert/pert_test_plan.h"
#include "tests/views/pert/ui/pert_test_app.h"
#include "views/common/view_print_driver.h"
#include "views/pert/print/pert_print.h"

namespace quel {
namespace {

class PertPdfPrint : public PertTestPlan {
 protected:
  // The application has to exist before a test measures text or paints with real fonts.
  void SetUp() override { PertTestApp(); }
};

TEST_F(PertPdfPrint, ASmallChartPrintsOnePdfPageForEachPageOfItsGrid) {
  for (int c = 0; c < 12; ++c) Add("T" + std::to_string(c));
  Grid(12, 2);
  // Puts the boxes in a zigzag: even columns use row 0 and odd columns row 1, so both rows of the
  // grid are occupied.
  for (int c = 0; c < 12; ++c) layout.Place(c, c, c % 2);
  Link(0, 1);
  settings.faceName = "Liberation Sans";
  settings.fontSize = 14;
  CPageSetupPERT pageSetup;
  pageSetup.scalingMode = CPageSetup::kScalePercent;
  PertPrintContent content(*plan, layout, settings, pageSetup);

  const TempDir folder;
  const auto file = folder.path() / "network.pdf";
  QtTextMeasurer qtMeasurer;
  PrintPreviewSession preview;
  {
    // This printer just supplies the page to measure and is gone after the block. It is made with
    // the same last two arguments as the one that prints, so the page counts can be compared.
    const std::unique_ptr<QtPrinterPort> printer = MakePdfPrinter(folder.path() / "unused.pdf", 300, true);
    ASSERT_TRUE(preview.Start(content, PrintSurfaceOf(printer->Page(), qtMeasurer), nullptr));
  }
  ASSERT_GT(preview.PageCount(), 1) << "twelve columns of boxes in 14 points need more than one page";

  PrintOptions options;
  options.copies = 2;
  options.outputFile = file.string();
  const PrinterOpener open = [](const CPageSetup&, const std::string& output) -> std::unique_ptr<PrinterPort> {
    return MakePdfPrinter(output, 300, true);
  };
  ASSERT_TRUE(PrintViewDirect(content, options, "Network", open, qtMeasurer, {}));
  // Printing clears the output file in the caller's options, which is why the path is read from
  // the separate variable below.
  EXPECT_TRUE(options.outputFile.empty());
  // Both copies go into the one file: with 3 pages in the preview, the PDF has 6.
  EXPECT_EQ(PdfPageCount(file), 2 * preview.PageCount());
}

TEST_F(PertPdfPrint, EveryPdfPageCarriesItsOwnHeaderText) {
  for (int c = 0; c < 12; ++c) Add("T" + std::to_string(c));
  Grid(12, 2);
  for (int c = 0; c < 12; ++c) layout.Place(c, c, c % 2);
  settings.faceName = "Liberation Sans";
  settings.fontSize = 14;
  CPageSetupPERT pageSetup;
  pageSetup.scalingMode = CPageSetup::kScalePercent;
  pageSetup.document = plan.get();
  plan->PlanInfo().Title = "Bridge";
  CHeaderFooter& header = pageSetup.header;
  header.showOn = CHeaderFooter::kAllPages;
  header.blockHeight = 150;
  header.rowCount = 1;
  header.columnCount = 2;
  header.columnWidths = "1#1";
  header.rowHeights = "1";
  // One row of two columns needs two cells, the title on the left and the page number on the
  // right.
  header.cells.resize(2);
  // A bare brace opens or closes a group in RTF, so the braces around the field names are escaped
  // to count as text.
  header.cells[0].content = R"({\rtf1\b \{title\}\par})";
  header.cells[1].content = R"({\rtf1\qr Page \{page\} of \{numPages\}\par})";
  PertPrintContent content(*plan, layout, settings, pageSetup);

  const TempDir folder;
  const auto file = folder.path() / "headers.pdf";
  QtTextMeasurer qtMeasurer;
  PrintOptions options;
  options.outputFile = file.string();
  const PrinterOpener open = [](const CPageSetup&, const std::string& output) -> std::unique_ptr<PrinterPort> {
    return MakePdfPrinter(output, 300, true);
  };
  ASSERT_TRUE(PrintViewDirect(content, options, "Network", open, qtMeasurer, {}));
  const std::optional<std::string> info = ProgramOutput("pdfinfo", {file.string()});
  // Without pdfinfo the test is skipped from here on; the printing itself has been checked by
  // then.
  if (!info) GTEST_SKIP() << "poppler-utils are not installed";
  const int pages = PdfPageCount(file);
  ASSERT_GT(pages, 1);
  // The run of spaces has to match the column layout of pdfinfo's output exactly.
  EXPECT_NE(info->find("Pages:           " + std::to_string(pages)), std::string::npos) << *info;
  // A4 landscape in points.
  EXPECT_NE(info->find("842 x 595"), std::string::npos) << *info;
  for (int page = 1; page <= pages; ++page) {
    const std::string number = std::to_string(page);
    // The same number as first and last page extracts that page alone, and the closing dash sends
    // the text to standard output.
    const std::optional<std::string> text =
        ProgramOutput("pdftotext", {"-f", number, "-l", number, "-layout", file.string(), "-"});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Bridge"), std::string::npos) << page;
    // On page 2 of 3 the text has to contain "Page 2 of 3", so a header repeated unchanged from
    // page 1 would fail.
    EXPECT_NE(text->find("Page " + number + " of " + std::to_string(pages)), std::string::npos) << *text;
  }
}

}  // namespace
}  // namespace quel
