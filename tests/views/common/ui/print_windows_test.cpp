// The windows of printing: "Printing" with its Cancel button over the main
// window during a job, and the preview window paging through a printout.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "document/print/page_setup.h"
#include "document/print/print_options.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/ui/utility_dialogs.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/common/print_test_support.h"
#include "views/common/ui/printing/print_job_window.h"
#include "views/common/ui/printing/print_preview_window.h"
#include "views/common/view_print_driver.h"

namespace quel {
namespace {

// A printout of 2 x 2 pages that writes on each page where it lies.
class GridPrintContent final : public IViewPrintContent {
 public:
  CPageSetup& PrintSetup() override { return setup; }
  LOGFONT PrintFontFace() const override { return {}; }
  PrintFitResult FitPagesAcross(const PrintFitContext&, PrintPageGrid& grid) override {
    // The fit ignores its context and gives fixed numbers, written both into the grid and into the
    // returned result. Together with FitPagesDown this makes 2 x 2 = 4 pages.
    grid.across = 2;
    grid.charWidth = 10;
    return {true, 2, 10, false, {}};
  }
  PrintFitResult FitPagesDown(const PrintFitContext&, PrintPageGrid& grid) override {
    grid.down = 2;
    grid.lineHeight = 20;
    return {true, 2, 20, false, {}};
  }
  void PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool) override {
    // The text is kept as well as drawn, so a test can tell which pages were printed, and in what
    // order, without reading the canvas.
    drawn.push_back("row " + std::to_string(grid.RowOfPage(page)) + " column " + std::to_string(grid.ColumnOfPage(page)));
    canvas.DrawText({0, 0, 1000, 100}, drawn.back(), kTextNoClip);
  }

  CPageSetup setup;
  std::vector<std::string> drawn;
};

class PrintWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
};

TEST_F(PrintWindowsTest, CancelAfterPageTwoGivesTheJobUpAndEnablesTheMainWindow) {
  QWidget frame;
  frame.show();
  GridPrintContent content;
  RecordingPrinter printer;
  PrintOptions options;
  // Creating the job window disables the main window, so the user can reach nothing but Cancel.
  auto window = std::make_unique<PrintJobWindow>(&frame);
  EXPECT_FALSE(frame.isEnabled());
  EXPECT_TRUE(window->Window().isVisible());
  EXPECT_EQ(window->Window().windowTitle(), QStringLiteral("Printing"));
  PrintRunHooks hooks;
  std::vector<std::string> statuses;
  // Runs inside the print loop once per page text, which lets the test act in the middle of a job.
  hooks.status = [&](const std::string& text) {
    statuses.push_back(text);
    window->SetStatus(text);
    // The user presses Cancel while page 2 prints.
    if (statuses.size() == 2) {
      // The button is found by its object name "2".
      auto* cancel = window->Window().findChild<QPushButton*>("2");
      ASSERT_NE(cancel, nullptr);
      QTest::mouseClick(cancel, Qt::LeftButton);
    }
  };
  // The click does not stop the printing by itself; the driver learns of it when it asks this
  // hook.
  hooks.shouldContinue = [&] { return window->ContinuePrinting(); };
  // The driver owns the port it opens, while the recording printer stays with the test and can be
  // inspected after the job is over.
  const PrinterOpener open = [&printer](const CPageSetup&, const std::string&) -> std::unique_ptr<PrinterPort> {
    return std::make_unique<ForwardingPort>(printer);
  };
  EXPECT_FALSE(PrintViewDirect(content, options, "Plan", open, printer.measurer, hooks));
  // A cancelled job is aborted and never ended: two of the four pages had been recorded by then.
  EXPECT_TRUE(printer.aborted);
  EXPECT_FALSE(printer.ended);
  EXPECT_EQ(printer.pages.size(), 2u);
  // The main window is usable again as soon as the job is given up, while the job window object
  // still exists. Destroying that object afterwards must not disable it again.
  EXPECT_TRUE(frame.isEnabled());
  EXPECT_FALSE(window->Window().isVisible());
  window.reset();
  EXPECT_TRUE(frame.isEnabled());
}

TEST_F(PrintWindowsTest, TheJobWindowShowsThePageBeingPrinted) {
  QWidget frame;
  PrintJobWindow window(&frame);
  window.SetStatus("Printing page 3 of Plan on the Test Printer");
  // The status label is found by its object name "535".
  auto* text = window.Window().findChild<QLabel*>("535");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), QStringLiteral("Printing page 3 of Plan on the Test Printer"));
  // Nobody pressed Cancel, so the job may go on.
  EXPECT_TRUE(window.ContinuePrinting());
}

TEST_F(PrintWindowsTest, ThePreviewPagesThroughThePrintout) {
  GridPrintContent content;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // PDF output keeps the test independent of an installed printer.
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setPageSize(QPageSize(QPageSize::A4));
  QtTextMeasurer measurer;
  // The window takes the printer over, but content and measurer are passed as the test's own
  // objects and are therefore declared before it.
  PrintPreviewWindow window(content, std::move(printer), measurer, nullptr);
  ASSERT_TRUE(window.Started());
  EXPECT_EQ(window.PageCount(), 4);
  EXPECT_EQ(window.Preview()->pageCount(), 4);
  // Page 3 of a 2 x 2 grid lies in page row 1, column 0.
  ASSERT_GE(content.drawn.size(), 4u);
  EXPECT_EQ(content.drawn[2], "row 1 column 0");
  auto* next = window.findChild<QPushButton*>("next");
  ASSERT_NE(next, nullptr);
  QTest::mouseClick(next, Qt::LeftButton);
  QTest::mouseClick(next, Qt::LeftButton);
  // The preview opens on page 1, so two clicks lead to page 3. Of the next two the first reaches
  // page 4 and the second has no effect, as 4 is the last page.
  EXPECT_EQ(window.CurrentPage(), 3);
  QTest::mouseClick(next, Qt::LeftButton);
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(window.CurrentPage(), 4);
  QTest::mouseClick(window.findChild<QPushButton*>("print"), Qt::LeftButton);
  // The print button leaves a request that the window's owner can ask for.
  EXPECT_TRUE(window.PrintRequested());
}

}  // namespace
}  // namespace quel
