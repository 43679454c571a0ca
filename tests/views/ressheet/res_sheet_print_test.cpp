// The resource sheet on paper: page columns that repeat the fixed columns,
// page rows of whole resource blocks, the span of periods, the errors, and
// each page's rows, header and footer.
//
// The measurer's letters are half the font's height: the sheet's 8 points
// print 28 high and 14 wide, a value line is 33 high.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/print/page_setup.h"
#include "tests/views/common/print_test_support.h"
#include "tests/views/ressheet/res_sheet_test_plan.h"
#include "views/common/view_print_driver.h"
#include "views/resgraph/res_graph_series.h"
#include "views/ressheet/res_sheet_print.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// Fit runs the page calculation for a fixed sheet, 2000 wide and 2870 high, and leaves the outcome
// in grid and error for the test to read. The calculation and the page painter both work on the
// sheet's PrintContent, so a test calls Fit before it looks at the content or paints a page.
class ResSheetPrintTest : public ResSheetTestPlan {
 protected:
  // MakeThreeTasks already brings one resource, so the loop starts at 1: SheetOf(3) adds only S1
  // and S2.
  CViewResSheet& SheetOf(int resources) {
    MakeThreeTasks(true);
    for (int r = 1; r < resources; ++r) AddResource("S" + std::to_string(r), false);
    CViewResSheet& made = MakeSheet();
    made.RecalcLayout();
    return made;
  }
  // A false result comes with its reason in error. Changed settings or a changed page setup reach
  // grid only through another call.
  bool Fit(CViewResSheet& printed) {
    return ComputePrintPages(*printed.PrintContent(), printed.ResSheetPageSetup(), {2000, 2870, &printMeasurer}, false,
                             grid, error);
  }

  ProportionalMeasurer printMeasurer;
  PrintPageGrid grid;
  std::string error;
};

// One set of line switches and the number of lines a resource block should then take on paper. The
// name becomes the suffix of the test's name.
struct SheetLinesCase {
  const char* name;
  std::array<std::uint32_t, 6> shown;
  int lines;
};

class ResSheetPrintRowsTest : public ResSheetPrintTest, public ::testing::WithParamInterface<SheetLinesCase> {};

TEST_P(ResSheetPrintRowsTest, ARowIsOnePitchPerShownLine) {
  CViewResSheet& printed = SheetOf(40);
  printed.Settings().showLines = GetParam().shown;
  ASSERT_TRUE(Fit(printed)) << error;
  const ResSheetPrintContent& content = *printed.PrintContent();
  EXPECT_EQ(content.LinePitch(), 33);
  EXPECT_EQ(content.LinesPerResource(), GetParam().lines);
  // The heading comes off each page's height before the rows are placed. The division below rounds
  // down because a block is not split over two pages: a body of 2500 holds 12 blocks of six lines
  // (198 each), not 12.6.
  const int body = 2670 - content.HeadingHeight();
  // The minimum matters when the plan ends before the page does: at one line each, forty blocks
  // take only 1320.
  EXPECT_EQ(grid.rows[0].unitCount, std::min(body / (33 * GetParam().lines), printed.RowCount()));
  // Each page row has to begin where the one before stopped, and the counts have to add up to all
  // rows. A block left out or printed twice fails here.
  int placed = 0;
  for (int row = 0; row < grid.down; ++row) {
    EXPECT_EQ(grid.rows[static_cast<std::size_t>(row)].firstUnit, placed);
    placed += grid.rows[static_cast<std::size_t>(row)].unitCount;
  }
  EXPECT_EQ(placed, printed.RowCount());
}

// With every switch off a resource still counts as one line, which keeps the block height above
// zero where the body is divided by it.
INSTANTIATE_TEST_SUITE_P(Lines, ResSheetPrintRowsTest,
                         ::testing::Values(SheetLinesCase{"ThreeLines", {1, 1, 1, 0, 0, 0}, 3},
                                           SheetLinesCase{"SixLines", {1, 1, 1, 1, 1, 1}, 6},
                                           SheetLinesCase{"NoLineCountsOne", {0, 0, 0, 0, 0, 0}, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ResSheetPrintTest, PageColumnsRepeatTheFixedColumnsAndTheSpanWidensAtBothEnds) {
  CViewResSheet& printed = SheetOf(1);
  CPageSetupResSheet& setup = printed.ResSheetPageSetup();
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = document->PlanInfo().StartDate + 5;
  setup.rangeFinish = setup.rangeStart + 200;
  setup.scalingMode = CPageSetup::kScalePercent;
  ASSERT_TRUE(Fit(printed)) << error;
  const ResGraphPrintSpan& span = printed.PrintContent()->Span();
  const int step = span.step;
  // The start may move back by up to two periods, while the end lies exactly one period after the
  // finish. With a step of 10 and a range from 105 to 305, the span starts between 85 and 104 and
  // ends at 315.
  EXPECT_LT(span.start, setup.rangeStart);
  EXPECT_GE(span.start, setup.rangeStart - 2 * step);
  EXPECT_EQ(span.end, setup.rangeFinish + step);
  // "Resource Name" 10 and "Row Description" 13 characters of 14.
  EXPECT_EQ(span.labelCharacters, 23);
  ASSERT_GT(grid.across, 1);
  // The fixed columns take 23 * 14 = 322 on both page columns, but as the left block on the first
  // and as the inner block on the second. The other width is 0 each time, so the space is not
  // taken twice.
  EXPECT_EQ(grid.columns[0].leftBlockWidth, 23 * 14);
  EXPECT_EQ(grid.columns[0].innerBlockWidth, 0);
  EXPECT_EQ(grid.columns[1].leftBlockWidth, 0);
  EXPECT_EQ(grid.columns[1].innerBlockWidth, 23 * 14);
  EXPECT_EQ(grid.columns[1].firstUnit, grid.columns[0].lastUnit + 1);
  // lastUnit counts from 0, hence the + 1. If the first page column held 20 periods, three pages
  // across would give 60, which must be no less than the periods of the span.
  EXPECT_GE(grid.across * (grid.columns[0].lastUnit + 1), span.periodCount);
}

TEST_F(ResSheetPrintTest, EachRowsSeriesIsComputedOncePerRunWhateverThePagesAcrossAndTheirOrder) {
  CViewResSheet& printed = SheetOf(3);
  CPageSetupResSheet& setup = printed.ResSheetPageSetup();
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = document->PlanInfo().StartDate;
  setup.rangeFinish = setup.rangeStart + 300;
  setup.scalingMode = CPageSetup::kScalePercent;
  ASSERT_TRUE(Fit(printed)) << error;
  // Three or more pages across show the same resources again and again, so a series computed for
  // each page would push the count past the number of resources.
  ASSERT_GT(grid.across, 2);
  const auto pageTexts = [&](int page) {
    // A canvas of its own for each page keeps the texts of different pages apart.
    RecordingCanvas sheetPage(printMeasurer);
    PaintPrintPage(sheetPage, *printed.PrintContent(), grid, page, false, 254);
    std::vector<std::string> texts;
    for (const CanvasCommand& command : sheetPage.Commands())
      if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
    return texts;
  };
  std::vector<std::vector<std::string>> forwards;
  for (int page = 1; page <= grid.PageCount(); ++page) forwards.push_back(pageTexts(page));
  const ResGraphSeriesCache& series = printed.PrintContent()->PrintSeries();
  std::size_t resources = 0;
  // A row may hold a negative number instead of a resource. Such rows are left out, as they would
  // make the expected number of series too high.
  for (const int rowResource : printed.RowResources()) resources += rowResource >= 0 ? 1 : 0;
  ASSERT_GE(resources, 3U);
  EXPECT_EQ(series.Computed(), resources);
  EXPECT_EQ(series.Size(), resources);
  // A new run computes again; pages shown last first read the same.
  ASSERT_TRUE(Fit(printed)) << error;
  for (int page = grid.PageCount(); page >= 1; --page)
    EXPECT_EQ(pageTexts(page), forwards[static_cast<std::size_t>(page - 1)]) << page;
  // Computed keeps counting over the runs: with 3 resources it reads 3 after the first run and 6
  // after the second, however many pages were painted in between.
  EXPECT_EQ(series.Computed(), 2 * resources);
}

TEST_F(ResSheetPrintTest, SheetsThatCannotBeFittedSayWhy) {
  CViewResSheet& printed = SheetOf(1);
  CPageSetupResSheet& setup = printed.ResSheetPageSetup();
  // 200 + 13 characters of 14 make a label block 2982 wide, more than the whole sheet's 2000.
  printed.Settings().columns[0].m_nWidth = 200;
  EXPECT_FALSE(Fit(printed));
  EXPECT_EQ(error, LoadResString(kStrLabelBlockTooWide));

  printed.Settings().columns[0].m_nWidth = 10;
  setup.header.showOn = CHeaderFooter::kAllPages;
  // This leaves 70 of the 2670, less than one block of three lines (99) even before the heading is
  // taken off. The message is two texts joined, in the order tested below.
  setup.header.blockHeight = 2600;
  EXPECT_FALSE(Fit(printed));
  EXPECT_EQ(error, LoadResString(kStrNoSheetRowOnPage) + LoadResString(kStrResSheetFontTooSmall));

  setup.header.blockHeight = 0;
  setup.scalingMode = CPageSetup::kScalePercent;
  // At ten percent, letters 28 high would shrink to about 3. The header no longer takes any
  // height, so the font is the only reason left to report.
  setup.scalePercent = 10;
  EXPECT_FALSE(Fit(printed));
  EXPECT_EQ(error, LoadResString(kStrResSheetFontTooSmall));
}

TEST_F(ResSheetPrintTest, TooManyRowsOfPagesIsItsOwnError) {
  CViewResSheet& printed = SheetOf(120);
  printed.Settings().showLines = {1, 1, 1, 1, 1, 1};
  CPageSetupResSheet& setup = printed.ResSheetPageSetup();
  setup.header.showOn = CHeaderFooter::kAllPages;
  // The header leaves 400 and a block of six lines takes 198, so a page holds two blocks at most.
  // At full size 120 resources then need 60 pages down or more. A block still has to fit, or the
  // error would be the one for no row on the page.
  setup.header.blockHeight = 2670 - 400;
  EXPECT_FALSE(Fit(printed));
  EXPECT_EQ(error, LoadResString(kStrResSheetTooManyPages));
}

TEST_F(ResSheetPrintTest, APagePrintsItsRowsHeaderAndFooter) {
  CViewResSheet& printed = SheetOf(60);
  CPageSetupResSheet& setup = printed.ResSheetPageSetup();
  setup.document = document.get();
  for (CHeaderFooter* block : {&setup.header, &setup.footer}) {
    block->blockHeight = 100;
    block->rowCount = block->columnCount = 1;
    block->columnWidths = block->rowHeights = "1";
    // The cells must exist before their contents are set below.
    block->cells.resize(1);
  }
  setup.header.showOn = CHeaderFooter::kLastPage;
  // Escaped braces are plain characters in RTF, so the cell's text contains {page} and {numPages},
  // which are replaced on each page.
  setup.header.cells[0].content = R"({\rtf1 Page \{page\} of \{numPages\}\par})";
  setup.footer.showOn = CHeaderFooter::kFirstPage;
  setup.footer.cells[0].content = R"({\rtf1 First\par})";
  ASSERT_TRUE(Fit(printed)) << error;
  // With one page across, a page's number is also its place down the grid, so grid.down is the
  // last page.
  ASSERT_EQ(grid.across, 1);
  ASSERT_GE(grid.down, 2);
  const auto pageTexts = [&](int page) {
    RecordingCanvas sheetPage(printMeasurer);
    PaintPrintPage(sheetPage, *printed.PrintContent(), grid, page, false, 254);
    std::vector<std::string> texts;
    for (const CanvasCommand& command : sheetPage.Commands())
      if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
    return texts;
  };
  const std::vector<std::string> first = pageTexts(1);
  const std::vector<std::string> last = pageTexts(grid.down);
  // Whole texts are compared, so the blank at the end of the expected header line counts.
  const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has(first, "First"));
  EXPECT_FALSE(has(first, "Page 1 of " + std::to_string(grid.down) + " "));
  EXPECT_TRUE(has(last, "Page " + std::to_string(grid.down) + " of " + std::to_string(grid.down) + " "));
  EXPECT_FALSE(has(last, "First"));
  // Each page shows its own resources.
  const std::string firstOfLast = document->GetResource(printed.RowResource(grid.rows[static_cast<std::size_t>(grid.down - 1)].firstUnit))->ID;
  EXPECT_TRUE(has(last, firstOfLast));
  EXPECT_FALSE(has(first, firstOfLast));
}

TEST_F(ResSheetPrintTest, CountPagesOfThePageSetupAsksTheSheetWithoutShrinking) {
  CViewResSheet& printed = SheetOf(60);
  ProgramPrintServices services;
  // The same sheet and measurer as in Fit, so that both ways of counting must arrive at the same
  // grid.
  services.surface = [this](const CPageSetup&, PrintSurface& surface) {
    surface = {2000, 2870, &printMeasurer};
    return true;
  };
  SetProgramPrintServices(services);
  CPageSetupResSheet& setup = printed.ResSheetPageSetup();
  setup.scalingMode = CPageSetup::kScalePercent;
  ASSERT_TRUE(Fit(printed)) << error;
  int across = 0;
  int down = 0;
  std::string message;
  EXPECT_TRUE(setup.CountPages(across, down, message));
  EXPECT_EQ(across, grid.across);
  EXPECT_EQ(down, grid.down);
  // A plan that fitted on one page would pass whether or not the pages had been shrunk.
  EXPECT_GT(across * down, 1);
  // The services are set for the whole program and the lambda captures this fixture, so they are
  // cleared before the fixture is gone.
  SetProgramPrintServices({});
}

// A "Printing" window whose user presses Cancel after `pages` pages.
class CancellingJobWindow final : public IPrintJobWindow {
 public:
  CancellingJobWindow(std::vector<std::string>& statuses, bool& closed, std::size_t pages)
      : statuses_(statuses), closed_(closed), pages_(pages) {}
  ~CancellingJobWindow() override { closed_ = true; }
  void SetStatus(const std::string& text) override { statuses_.push_back(text); }
  // Relies on one status text for each page: with pages_ at 2, printing goes on after the first
  // text (1 < 2) and stops after the second.
  bool ContinuePrinting() override { return statuses_.size() < pages_; }

 private:
  // References to the test's own variables, which can still be read once the job has destroyed the
  // window.
  std::vector<std::string>& statuses_;
  bool& closed_;
  std::size_t pages_;
};

TEST_F(ResSheetPrintTest, TheProgramsPrinterAsksForItsFileAndShowsTheJobWindow) {
  CViewResSheet& printed = SheetOf(60);
  printed.ResSheetPageSetup().scalingMode = CPageSetup::kScalePercent;
  RecordingPrinter printer;
  std::vector<std::string> openedWith;
  std::vector<std::string> statuses;
  bool closed = false;
  bool fileChosen = false;
  ProgramPrintServices services;
  services.measurer = &printMeasurer;
  services.openPrinter = [&](const CPageSetup&, const std::string& file) -> std::unique_ptr<PrinterPort> {
    openedWith.push_back(file);
    // The caller owns the port it gets, while the recorder stays with the test and can be checked
    // after the job.
    return std::make_unique<ForwardingPort>(printer);
  };
  services.chooseOutputFile = [&](const CPageSetup&, std::string& file) {
    if (!fileChosen) return false;
    file = "/tmp/sheet.pdf";
    return true;
  };
  services.openJobWindow = [&]() -> std::unique_ptr<IPrintJobWindow> {
    return std::make_unique<CancellingJobWindow>(statuses, closed, 2);
  };
  SetProgramPrintServices(services);
  // No file chosen: nothing is printed and nothing is said.
  EXPECT_FALSE(printed.PrintDirect());
  EXPECT_TRUE(openedWith.empty());
  EXPECT_TRUE(context.Prompt().Shown().empty());
  // The file chosen serves this run; Cancel after page 2 gives the job up.
  fileChosen = true;
  EXPECT_FALSE(printed.PrintDirect());
  EXPECT_EQ(openedWith, (std::vector<std::string>{"/tmp/sheet.pdf"}));
  EXPECT_TRUE(printed.m_printOptions.outputFile.empty());
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[1].rfind("Printing page 2 of ", 0), 0u) << statuses[1];
  // PrintDirect returns false both for a cancelled job and for no file chosen, so the printer's
  // flags have to tell the two apart: this job was started and then aborted, not ended.
  EXPECT_TRUE(printer.aborted);
  EXPECT_FALSE(printer.ended);
  EXPECT_TRUE(closed);
  SetProgramPrintServices({});
}

}  // namespace
}  // namespace quel
