// The resource graph printed to a PDF file with real fonts: one PDF page
// for each page of its grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/printer_port.h"
#include "document/print/print_options.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_text_measurer.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/pdf_page_count.h"
#include "tests/views/resgraph/res_graph_test_plan.h"
#include "views/common/view_print_driver.h"
#include "views/resgraph/res_graph_print.h"

namespace quel {
namespace {

class ResGraphPdfPrint : public ResGraphTestPlan {
 protected:
  // Qt needs its application object before fonts can be measured or a page painted.
  ResGraphPdfPrint() { TestApp(); }
};

TEST_F(ResGraphPdfPrint, AGraphOfAYearOfDaysPrintsOnePdfPageForEachPageOfItsGrid) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  graph.Settings().minorFont.face = "Liberation Sans";
  graph.Settings().majorFont.face = "Liberation Sans";
  CPageSetupResGraph& setup = graph.ResGraphPageSetup();
  // Two pages tall fixes the scale, and the number of pages across follows from it and the time
  // range.
  setup.scalingMode = CPageSetup::kFitPagesTall;
  setup.pagesTall = 2;
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = document->PlanInfo().StartDate;
  // Times count in sub-units, so the 365 days are multiplied out; at 24 a day that is 8760.
  setup.rangeFinish = setup.rangeStart + 365 * document->GetSubUnitsPerDay();

  const TempDir folder;
  const auto file = folder.path() / "graph.pdf";
  QtTextMeasurer qtMeasurer;
  PrintPreviewSession preview;
  {
    // Made with the same settings as the printer used below, since the two page counts only agree
    // for equal pages. It is needed just for starting the preview.
    const std::unique_ptr<QtPrinterPort> printer = MakePdfPrinter(folder.path() / "unused.pdf", 300, true);
    ASSERT_TRUE(preview.Start(*graph.PrintContent(), PrintSurfaceOf(printer->Page(), qtMeasurer), nullptr));
  }
  ASSERT_GT(preview.Grid().across, 1) << "a year of days needs more than one page across";
  EXPECT_EQ(preview.Grid().down, 2);

  ProgramPrintServices services;
  services.measurer = &qtMeasurer;
  services.openPrinter = [](const CPageSetup&, const std::string& output) -> std::unique_ptr<PrinterPort> {
    return MakePdfPrinter(output, 300, true);
  };
  // These services are shared by the whole program and point to the local measurer, so they are
  // reset below before it goes away.
  SetProgramPrintServices(services);
  graph.m_printOptions.outputFile = file.string();
  // An EXPECT rather than an ASSERT, so that the reset after it runs even when printing fails.
  EXPECT_TRUE(graph.PrintDirect());
  SetProgramPrintServices({});
  // The output file counts for one print only.
  EXPECT_TRUE(graph.m_printOptions.outputFile.empty());
  EXPECT_EQ(PdfPageCount(file), preview.PageCount());
}

}  // namespace
}  // namespace quel
