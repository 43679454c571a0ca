// The page grid shared by the printed views and the driver that prints it:
// header and footer rows, the fitting loop, print ranges, borders, the
// fitting passes and a print run on a recording printer.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/print/page_setup.h"
#include "document/print/print_options.h"
#include "platform/drawing/fonts.h"
#include "tests/views/common/print_test_support.h"
#include "views/common/view_print_driver.h"
#include "views/common/view_print_grid.h"
#include "views/string_ids.h"

namespace quel {
namespace {

TEST(PrintPageRowsTest, HeaderAndFooterRowsFollowTheirShowOnChoice) {
  struct Case {
    int showOn;
    int row;
    int rows;
    bool header;
    bool footer;
  };
  // Rows count from 0, so row 2 of 3 is the last. A single row is first and last at once, which is
  // why kLastPage holds for row 0 of 1.
  const Case cases[] = {
      {CHeaderFooter::kNoPages, 0, 1, false, false},  {CHeaderFooter::kFirstPage, 0, 3, true, true},
      {CHeaderFooter::kFirstPage, 1, 3, false, false}, {CHeaderFooter::kLastPage, 2, 3, true, true},
      {CHeaderFooter::kLastPage, 0, 3, false, false},  {CHeaderFooter::kLastPage, 0, 1, true, true},
      {CHeaderFooter::kAllPages, 1, 3, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeaderOnPageRow(c.showOn, c.row, c.rows), c.header) << c.showOn << " row " << c.row;
    EXPECT_EQ(FooterOnPageRow(c.showOn, c.row, c.rows), c.footer) << c.showOn << " row " << c.row;
  }
  // Without the opposite ends a header on the last page and a footer on the
  // first take no room anywhere.
  EXPECT_FALSE(HeaderOnPageRow(CHeaderFooter::kLastPage, 0, 1, false));
  // The last argument is false here. With one row, the table above gives kLastPage a header;
  // without the opposite ends it has none, and a footer on the first page is dropped in the same
  // way.
  EXPECT_FALSE(FooterOnPageRow(CHeaderFooter::kFirstPage, 0, 1, false));
  EXPECT_TRUE(HeaderOnPageRow(CHeaderFooter::kFirstPage, 0, 2, false));
  EXPECT_TRUE(FooterOnPageRow(CHeaderFooter::kLastPage, 1, 2, false));
}

TEST(PrintPageSequenceTest, RangesRunInTheirOrderAndStayInsideTheGrid) {
  struct Case {
    char16_t kind;
    int from;
    int to;
    std::vector<int> pages;
  };
  // A bound of 0 is open: 0 to 2 starts at page 1, 4 to 0 runs to the end. A range given backwards
  // is printed backwards. A bound past the end is drawn in, so 40 to 5 gives 6, 5, but when both
  // lie beyond the last page the result is empty and not page 6.
  const Case cases[] = {
      {PrintOptions::kAllPages, 5, 2, {1, 2, 3, 4, 5, 6}},
      {PrintOptions::kPageRange, 5, 2, {5, 4, 3, 2}},
      {PrintOptions::kPageRange, 0, 0, {1, 2, 3, 4, 5, 6}},
      {PrintOptions::kPageRange, 0, 2, {1, 2}},
      {PrintOptions::kPageRange, 4, 0, {4, 5, 6}},
      {PrintOptions::kPageRange, 3, 3, {3}},
      {PrintOptions::kPageRange, 5, 40, {5, 6}},
      {PrintOptions::kPageRange, 40, 5, {6, 5}},
      {PrintOptions::kPageRange, 30, 40, {}},
  };
  for (const Case& c : cases) {
    PrintOptions options;
    options.rangeKind = c.kind;
    options.fromPage = c.from;
    options.toPage = c.to;
    EXPECT_EQ(PrintPageSequence(options, 6), c.pages) << c.from << "-" << c.to;
  }
}

TEST(PrintFitPlanTest, TheScalingModeChoosesWhichDirectionGrows) {
  CPageSetup setup;
  // Both counts are set throughout, so each mode also shows which of them it ignores: fitting 3
  // pages wide lets the height grow from 1, not from 4.
  setup.pagesWide = 3;
  setup.pagesTall = 4;
  setup.scalingMode = CPageSetup::kFitPagesWide;
  PrintFitPlan plan = PlanPrintFit(setup, false);
  EXPECT_FALSE(plan.across.grow);
  EXPECT_EQ(plan.across.count, 3);
  EXPECT_TRUE(plan.down.grow);
  EXPECT_EQ(plan.down.count, 1);
  // Counting pages never reduces the font: the fixed count is a start.
  plan = PlanPrintFit(setup, true);
  // With the second argument true, the direction that was fixed at 3 pages may grow beyond them,
  // so a count can always be raised instead of the font being made smaller.
  EXPECT_TRUE(plan.across.grow);
  EXPECT_EQ(plan.across.count, 3);

  setup.scalingMode = CPageSetup::kFitPagesTall;
  plan = PlanPrintFit(setup, false);
  EXPECT_TRUE(plan.across.grow);
  EXPECT_FALSE(plan.down.grow);
  EXPECT_EQ(plan.down.count, 4);

  setup.scalingMode = CPageSetup::kScalePercent;
  setup.scalePercent = 50;
  plan = PlanPrintFit(setup, false);
  // Scaling by percent fixes neither direction. The percentage is passed on in the plan, and the
  // content applies it to its starting sizes.
  EXPECT_TRUE(plan.across.grow && plan.down.grow);
  EXPECT_TRUE(plan.scaled);
  EXPECT_EQ(plan.scalePercent, 50);
}

TEST(RunPrintFitTest, GrowingAddsPagesAndShrinkingReducesTheFont) {
  // Fits when count x size >= 100 (a picture 100 wide on pages of `size`).
  const PrintFitTryFunction needsHundred = [](int& count, int size, std::string&) {
    // Integer division gives what one page holds: 20 at size 10, so 5 pages reach 100. With 2
    // pages a page must hold 50; size 5 gives 40 and is short, size 4 gives 50 and fits.
    return count * (200 / size) >= 100 ? PrintFitTry::Fits : PrintFitTry::Short;
  };
  // The plan says whether the count may grow and where it starts; then come the starting size and
  // the smallest size allowed. A growing fit leaves the size at 10, and so "shrunk" is false.
  PrintFitResult grown = RunPrintFit({true, 1}, 10, 5, needsHundred, "small", "many");
  ASSERT_TRUE(grown.fitted);
  EXPECT_EQ(grown.count, 5);
  EXPECT_EQ(grown.size, 10);
  EXPECT_FALSE(grown.shrunk);

  PrintFitResult shrunk = RunPrintFit({false, 2}, 10, 1, needsHundred, "small", "many");
  ASSERT_TRUE(shrunk.fitted);
  EXPECT_EQ(shrunk.count, 2);
  EXPECT_EQ(shrunk.size, 4);
  EXPECT_TRUE(shrunk.shrunk);

  // 99 pages are the most; no font below the smallest is tried.
  const PrintFitTryFunction never = [](int&, int, std::string&) { return PrintFitTry::Short; };
  // The size plays no part when the count may grow: the loop stops at kMaxPrintPages with the
  // second text. A fixed count instead stops at the smallest size with the first text.
  PrintFitResult tooMany = RunPrintFit({true, 1}, 10, 5, never, "small", "many");
  EXPECT_FALSE(tooMany.fitted);
  EXPECT_EQ(tooMany.error, "many");
  EXPECT_EQ(tooMany.count, kMaxPrintPages);
  PrintFitResult tooSmall = RunPrintFit({false, 1}, 10, 5, never, "small", "many");
  EXPECT_FALSE(tooSmall.fitted);
  EXPECT_EQ(tooSmall.error, "small");
  EXPECT_EQ(tooSmall.size, 5);
  // It starts above any size the loop can try, so the value at the end is a size that was really
  // tried. The smallest allowed size, 9, is itself still tried.
  int smallestTried = 100;
  const PrintFitTryFunction watch = [&smallestTried](int&, int size, std::string&) {
    smallestTried = std::min(smallestTried, size);
    return PrintFitTry::Short;
  };
  RunPrintFit({false, 1}, 12, 9, watch, "small", "many");
  EXPECT_EQ(smallestTried, 9);

  // A failure no page count helps ends the loop with its own text.
  const PrintFitTryFunction fails = [](int&, int, std::string& error) {
    // The text set by the trying function is the one reported, in place of both "small" and
    // "many".
    error = "no row";
    return PrintFitTry::Fails;
  };
  EXPECT_EQ(RunPrintFit({true, 1}, 10, 5, fails, "small", "many").error, "no row");
}

TEST(MeasurePrintFontTest, AZeroHeightFindsTheLargestFontNarrowerThanTheWidth) {
  ProportionalMeasurer measurer;
  LOGFONT face;
  CreateSimpleFont(face, 40, false, false, false, false, "Arial");
  // This measurer gives half the height as the average width, rounded down: 40 gives 20. The
  // numbers below rest on that.
  EXPECT_EQ(AveragePrintCharWidth(measurer, face), 20);
  // Width 12 is reached at height 24; the height is the one before.
  const PrintFontSize found = MeasurePrintFont(measurer, face, 12, 0);
  // The result must be narrower than the width asked for, not equal to it: height 24 gives 12 and
  // is too wide, height 23 gives 11.
  EXPECT_EQ(found.height, 23);
  EXPECT_EQ(found.averageWidth, 11);
  // With a height given there is no search and the width argument is not used: height 30 is just
  // measured, giving 15.
  EXPECT_EQ(MeasurePrintFont(measurer, face, 0, 30).averageWidth, 15);
}

// The border of each page of a printout of `across` x `down` pages.
std::vector<CanvasCommandKind> BorderOf(int mode, int across, int down, int page) {
  // Returns the kinds of the drawing commands alone, enough to tell a full rectangle from single
  // edges and from no border. Pages count from 1.
  CPageSetup setup;
  setup.borderMode = mode;
  PrintPageGrid grid;
  grid.across = across;
  grid.down = down;
  ProportionalMeasurer measurer;
  RecordingCanvas canvas(measurer);
  DrawPrintBorder(canvas, setup, grid, page, 1000, 800);
  std::vector<CanvasCommandKind> kinds;
  for (const CanvasCommand& command : canvas.Commands()) kinds.push_back(command.kind);
  return kinds;
}

TEST(DrawPrintBorderTest, OuterPagesGetOnlyTheEdgesOfTheWholePrintout) {
  using K = CanvasCommandKind;
  // Mode 0 draws a rectangle on any page, mode 2 draws nothing, and mode 1 draws the edges that
  // lie on the outside of the whole printout.
  EXPECT_EQ(BorderOf(0, 2, 2, 4), (std::vector<K>{K::rectangle}));
  EXPECT_TRUE(BorderOf(2, 1, 1, 1).empty());
  // One page: a rectangle for "Every page" and "Outer Pages" alike.
  EXPECT_EQ(BorderOf(1, 1, 1, 1), (std::vector<K>{K::rectangle}));
  // Of 2 x 2 pages the top left one has its left and top edges, the bottom
  // right one its right and bottom edges.
  EXPECT_EQ(BorderOf(1, 2, 2, 1), (std::vector<K>{K::line, K::line}));
  EXPECT_EQ(BorderOf(1, 2, 2, 4), (std::vector<K>{K::line, K::line}));
  // The middle page of three across has only top and bottom.
  EXPECT_EQ(BorderOf(1, 3, 1, 2), (std::vector<K>{K::line, K::line}));
  ProportionalMeasurer measurer;
  RecordingCanvas canvas(measurer);
  CPageSetup setup;
  setup.borderMode = 1;
  setup.borderWidth = 8;
  PrintPageGrid grid;
  grid.across = 2;
  grid.down = 2;
  DrawPrintBorder(canvas, setup, grid, 4, 1000, 800);
  ASSERT_EQ(canvas.Commands().size(), 2U);
  // Page 4 of 2 x 2 is the bottom right one: first its right edge at x = 1000, then its bottom
  // edge at y = 800. The number of commands alone would not show that these are the right two
  // edges.
  EXPECT_EQ(canvas.Commands()[0].points, (std::vector<CanvasPoint>{{1000, 0}, {1000, 800}}));
  EXPECT_EQ(canvas.Commands()[1].points, (std::vector<CanvasPoint>{{0, 800}, {1000, 800}}));
  EXPECT_EQ(canvas.PenOf(canvas.Commands()[0]).width, 8);
  // A pen that is not cosmetic has its width in the units of the mapping, so the 8 scales with the
  // page and does not stay 8 dots.
  EXPECT_FALSE(canvas.PenOf(canvas.Commands()[0]).cosmetic);
}

// A picture of `columns` units of 10 characters across and `rows` lines
// down, in a font 40 high (letters 20 wide) — the simplest view.
class StripContent final : public IViewPrintContent {
 public:
  // The sizes of the picture are fixed here. The public vectors note what the driver asked for, so
  // the tests can check the starting sizes of each fitting pass and the pages printed.
  StripContent(int columns, int rows) : columns_(columns), rows_(rows) {}
  CPageSetup& PrintSetup() override { return setup; }
  LOGFONT PrintFontFace() const override {
    LOGFONT face;
    CreateSimpleFont(face, 40, false, false, false, false, "Arial");
    return face;
  }
  PrintFitResult FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) override {
    // A starting width above 0 comes from the driver's second pass and is taken as it is.
    // Otherwise the font's own average width is used.
    int start = context.startWidth > 0 ? context.startWidth : AveragePrintCharWidth(*context.measurer, PrintFontFace());
    // The percentage is applied just when the content chose the start itself. A start given by the
    // driver was found from sizes already scaled, and scaling it again would make the font too
    // small.
    if (context.startWidth == 0 && context.plan.scaled) start = start * context.plan.scalePercent / 100;
    startWidths.push_back(start);
    // Margins are in millimetres and the page in tenths of them, hence the factor 10: 2000 - 10 x
    // (10 + 10) = 1800.
    const int body = grid.pageWidth - 10 * (context.setup->leftMargin + context.setup->rightMargin);
    PrintFitResult result = RunPrintFit(
        context.plan.across, start, kMinPrintCharWidth,
        [&](int& count, int width, std::string&) {
          // Both divisions round down, so a column is never split between pages: width 20 gives
          // 1800 / 20 / 10 = 9 columns, width 10 gives 18. If a column is wider than the body the
          // result is 0, and no number of pages fits.
          const int perPage = body / width / 10;
          return count * perPage >= columns_ ? PrintFitTry::Fits : PrintFitTry::Short;
        },
        "small", "many");
    // Count and size go into the grid even when the fit failed, so the grid then holds the last
    // values reached.
    grid.across = result.count;
    grid.charWidth = result.size;
    return result;
  }
  PrintFitResult FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) override {
    // The same rule as for the width: a height from the driver's second pass is used unscaled,
    // otherwise the font's height of 40 is the start.
    int start = context.startHeight > 0 ? context.startHeight : 40;
    if (context.startHeight == 0 && context.plan.scaled) start = start * context.plan.scalePercent / 100;
    startHeights.push_back(start);
    const int body = grid.pageHeight - 10 * (context.setup->topMargin + context.setup->bottomMargin);
    PrintFitResult result = RunPrintFit(
        context.plan.down, start, kMinPrintLineHeight,
        [&](int& count, int line, std::string&) {
          return count * (body / line) >= rows_ ? PrintFitTry::Fits : PrintFitTry::Short;
        },
        "small", "many");
    grid.down = result.count;
    grid.lineHeight = result.size;
    return result;
  }
  // Nothing is drawn here. Commands found on a canvas after a page therefore come from the driver,
  // such as the page border.
  void PrintPage(ChartCanvas& canvas, const PrintPageGrid&, int page, bool preview) override {
    printed.push_back(page);
    previews.push_back(preview);
    mappings.push_back(canvas.Mapping());
  }

  CPageSetup setup;
  std::vector<int> startWidths;
  std::vector<int> startHeights;
  std::vector<int> printed;
  std::vector<bool> previews;
  std::vector<CanvasMapping> mappings;

 private:
  int columns_;
  int rows_;
};

// Surface() hands out a pointer to the measurer of this fixture, so a surface must not be used
// after the test has ended.
class ViewPrintDriverTest : public ::testing::Test {
 protected:
  // 2000 x 2870 printable; margins 10 mm leave a body of 1800 x 2670.
  PrintSurface Surface() { return {2000, 2870, &measurer}; }
  ProportionalMeasurer measurer;
};

TEST_F(ViewPrintDriverTest, ScaleToHalvesTheStartingSizesAndStoresThePagesItFound) {
  // 20 columns of 10 characters: at width 10 (20 x 50 %) a page holds 18.
  StripContent content(20, 100);
  content.setup.scalingMode = CPageSetup::kScalePercent;
  content.setup.scalePercent = 50;
  PrintPageGrid grid;
  std::string error;
  ASSERT_TRUE(ComputePrintPages(content, content.setup, Surface(), false, grid, error)) << error;
  // The font starts at width 20 and height 40; 50 percent makes them 10 and 20. One entry in each
  // list also shows that no second pass was made, since nothing had to shrink.
  EXPECT_EQ(content.startWidths, std::vector<int>{10});
  EXPECT_EQ(content.startHeights, std::vector<int>{20});
  // A page holds 18 of the 20 columns, so a second one is needed. Down the page 133 lines fit and
  // 100 are wanted, so one is enough.
  EXPECT_EQ(grid.across, 2);
  EXPECT_EQ(grid.down, 1);
  // A real fit writes the counts it found back into the page setup.
  EXPECT_EQ(content.setup.pagesWide, 2);
  EXPECT_EQ(content.setup.pagesTall, 1);
  // Counting leaves the page setup alone.
  content.setup.pagesWide = 7;
  // With the counting flag set, the 7 put in just before must survive, although the grid is filled
  // as usual.
  ASSERT_TRUE(ComputePrintPages(content, content.setup, Surface(), true, grid, error));
  EXPECT_EQ(content.setup.pagesWide, 7);
}

TEST_F(ViewPrintDriverTest, AShrunkFontIsMadeOneFontForBothDirectionsAndFittedAgain) {
  // 18 columns of 10 characters on one page wide: the font shrinks from
  // width 20 to 10 (1800 / 10 = 180 characters).
  StripContent content(18, 10);
  content.setup.scalingMode = CPageSetup::kFitPagesWide;
  content.setup.pagesWide = 1;
  PrintPageGrid grid;
  std::string error;
  ASSERT_TRUE(ComputePrintPages(content, content.setup, Surface(), false, grid, error)) << error;
  // The second pass starts at the height whose letters are narrower than 10
  // (19), and at the width of that font (9), which fits.
  EXPECT_EQ(content.startHeights, (std::vector<int>{40, 19}));
  EXPECT_EQ(content.startWidths, (std::vector<int>{20, 9}));
  EXPECT_EQ(grid.lineHeight, 19);
  // At width 9 a page holds 1800 / 9 / 10 = 20 columns, more than the 18 wanted, so the second
  // pass ends without shrinking further.
  EXPECT_EQ(grid.charWidth, 9);

  // With the count held at one page, 1000 columns do not fit even at the smallest width, so the
  // fit fails with the text about the font size.
  StripContent tooWide(1000, 10);
  tooWide.setup.pagesWide = 1;
  EXPECT_FALSE(ComputePrintPages(tooWide, tooWide.setup, Surface(), false, grid, error));
  EXPECT_EQ(error, "small");
  // Counting goes on with the text left for the dialog.
  EXPECT_TRUE(ComputePrintPages(tooWide, tooWide.setup, Surface(), true, grid, error));
  // Counting lets the pages grow instead: at width 20, 99 pages hold 99 x 9 = 891 columns, fewer
  // than 1000. The call still returns true, so a caller must look at the text as well as at the
  // result.
  EXPECT_EQ(error, "many");
}

TEST_F(ViewPrintDriverTest, WithoutAPrinterPagesCannotBeCounted) {
  StripContent content(20, 10);
  // An empty set of services means that there is no printer surface to measure on, whatever an
  // earlier test left behind.
  SetProgramPrintServices({});
  int across = 0;
  int down = 0;
  std::string message;
  EXPECT_FALSE(CountPrintPages(content, content.setup, across, down, message));
  EXPECT_EQ(message, LoadResString(kStrPrinterUnavailable));
  ProgramPrintServices services;
  // The function reports by its return value whether it could fill in the surface. It captures
  // this fixture, so the services have to be cleared again before the test ends.
  services.surface = [this](const CPageSetup&, PrintSurface& surface) {
    surface = Surface();
    return true;
  };
  SetProgramPrintServices(services);
  content.setup.scalingMode = CPageSetup::kScalePercent;
  content.setup.scalePercent = 50;
  EXPECT_TRUE(CountPrintPages(content, content.setup, across, down, message));
  EXPECT_EQ(across, 2);
  EXPECT_EQ(down, 1);
  // The services belong to the program, not to the test; left in place they would call into a
  // destroyed fixture.
  SetProgramPrintServices({});
}

// Keeps the texts in the order they were shown and answers with a default answer, so no test waits
// for a user.
class RecordingPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override {
    texts.push_back(request.text);
    return {};
  }
  std::vector<std::string> texts;
};

// pagesPrinted counts the pages sent to the printer, and copyCount is the number of copies the
// printer was told to make. Their product over the 5 pages of the printout must give the copies
// asked for.
struct ViewPrintCopiesCase {
  const char* name;
  bool printerTakesCopies;
  int copies;
  std::size_t pagesPrinted;
  int copyCount;
};

class ViewPrintCopiesTest : public ViewPrintDriverTest, public ::testing::WithParamInterface<ViewPrintCopiesCase> {};

TEST_P(ViewPrintCopiesTest, APrinterThatMakesCopiesGetsTheCountAndTheJobRunsOnce) {
  StripContent content(40, 10);  // 5 pages across
  content.setup.scalingMode = CPageSetup::kScalePercent;
  PrintOptions options;
  options.copies = GetParam().copies;
  RecordingPrinter printer;
  printer.takesCopies = GetParam().printerTakesCopies;
  // The driver owns and destroys the port it is given. The port only forwards to the printer on
  // the test's stack, so the recorded pages can still be read after the run.
  const PrinterOpener open = [&printer](const CPageSetup&, const std::string&) -> std::unique_ptr<PrinterPort> {
    return std::make_unique<ForwardingPort>(printer);
  };
  ASSERT_TRUE(PrintViewDirect(content, options, "Plan", open, measurer, PrintRunHooks{}));
  EXPECT_EQ(printer.pages.size(), GetParam().pagesPrinted);
  EXPECT_EQ(printer.copyCount, GetParam().copyCount);
}

// The two ways must not be combined: 3 copies are either 5 pages with a count of 3, or 15 pages
// with a count of 1. Doing both would print 9 copies.
INSTANTIATE_TEST_SUITE_P(
    Copies, ViewPrintCopiesTest,
    ::testing::Values(ViewPrintCopiesCase{"DriverMakesThree", true, 3, 5, 3},
                      ViewPrintCopiesCase{"JobRepeatedThreeTimes", false, 3, 15, 1},
                      ViewPrintCopiesCase{"OneCopyAsksNothing", true, 1, 5, 1}),
    [](const ::testing::TestParamInfo<ViewPrintCopiesCase>& copiesCase) { return std::string(copiesCase.param.name); });

TEST_F(ViewPrintDriverTest, APrintRunPrintsTheRangeForEachCopyInOneJobAndUsesTheOutputFileOnce) {
  StripContent content(40, 10);  // 9 columns a page: 5 pages across
  content.setup.scalingMode = CPageSetup::kScalePercent;
  PrintOptions options;
  options.rangeKind = PrintOptions::kPageRange;
  // The range runs backwards on purpose, so the test also shows that its order is kept within each
  // copy.
  options.fromPage = 3;
  options.toPage = 2;
  options.copies = 2;
  options.outputFile = "plan.pdf";
  std::unique_ptr<RecordingPrinter> printer;
  std::vector<std::string> files;
  // A new printer is made whenever the driver opens one. The list of files therefore has one entry
  // per job, and a single entry after two copies shows that they went into the same job.
  const PrinterOpener open = [&](const CPageSetup&, const std::string& file) -> std::unique_ptr<PrinterPort> {
    files.push_back(file);
    printer = std::make_unique<RecordingPrinter>();
    return std::make_unique<ForwardingPort>(*printer);
  };
  RecordingPrompt prompt;
  std::vector<std::string> statuses;
  PrintRunHooks hooks;
  hooks.prompt = &prompt;
  hooks.status = [&](const std::string& text) { statuses.push_back(text); };
  ASSERT_TRUE(PrintViewDirect(content, options, "Plan", open, measurer, hooks));
  // The range is repeated as a whole, 3, 2 and again 3, 2, so the copies come out collated and not
  // as 3, 3, 2, 2.
  EXPECT_EQ(content.printed, (std::vector<int>{3, 2, 3, 2}));
  EXPECT_EQ(printer->pages.size(), 4U);
  EXPECT_TRUE(printer->ended);
  EXPECT_EQ(printer->title, "Plan");
  EXPECT_EQ(files, std::vector<std::string>{"plan.pdf"});
  // The run empties the file name in the caller's options, which is why they are not passed as
  // constant. If it stayed, the next run would write to the same file again.
  EXPECT_TRUE(options.outputFile.empty());
  EXPECT_TRUE(prompt.texts.empty());
  ASSERT_EQ(statuses.size(), 4U);
  EXPECT_EQ(statuses[0], "Printing page 3 of Plan on the Test Printer");
  // 0.1 mm per dot with the origin at the margins.
  const CanvasMapping& mapping = content.mappings.front();
  // The left margin of 10 mm is 100 dots here, so x = 0 lies at dot 100 and the body's right end,
  // 1800, at dot 1900. The content can thus draw from 0 without knowing the margins.
  EXPECT_EQ(mapping.ToDeviceX(0), 100);
  EXPECT_EQ(mapping.ToDeviceY(0), 100);
  EXPECT_EQ(mapping.ToDeviceX(1800), 1900);

  // The next run goes to the printer again.
  ASSERT_TRUE(PrintViewDirect(content, options, "Plan", open, measurer, hooks));
  EXPECT_EQ(files.back(), "");
}

TEST_F(ViewPrintDriverTest, ARefusedJobOrPageIsToldAndNothingIsKept) {
  StripContent content(40, 10);
  content.setup.scalingMode = CPageSetup::kScalePercent;
  PrintOptions options;
  RecordingPrompt prompt;
  PrintRunHooks hooks;
  hooks.prompt = &prompt;
  RecordingPrinter printer;
  const PrinterOpener open = [&](const CPageSetup&, const std::string&) -> std::unique_ptr<PrinterPort> {
    return std::make_unique<ForwardingPort>(printer);
  };
  printer.refuseDocument = true;
  // The job is refused before a page is sent. The printer's own text, "refused", ends the message
  // the user gets.
  EXPECT_FALSE(PrintViewDirect(content, options, "Plan", open, measurer, hooks));
  ASSERT_EQ(prompt.texts.size(), 1U);
  EXPECT_EQ(prompt.texts[0], "Problem printing Plan.\n\nPrint will be aborted.\n\nError code: 0\n\nrefused");

  printer.refuseDocument = false;
  // The first page is accepted and the second refused, so the failure comes while a job is open.
  // It must then be aborted and not ended, since ending it would send out a partial printout.
  printer.refusePageAfter = 1;
  EXPECT_FALSE(PrintViewDirect(content, options, "Plan", open, measurer, hooks));
  EXPECT_TRUE(printer.aborted);
  EXPECT_FALSE(printer.ended);
  // One more message than before: a page that fails is told once, not again for the pages after
  // it.
  EXPECT_EQ(prompt.texts.size(), 2U);

  // Cancel after the first page gives the job up.
  RecordingPrinter second;
  int asked = 0;
  // This is false the first time it is asked. That one page was printed all the same shows that
  // the driver asks after a page and not before the first.
  hooks.shouldContinue = [&] { return ++asked < 1; };
  const PrinterOpener openSecond = [&](const CPageSetup&, const std::string&) -> std::unique_ptr<PrinterPort> {
    return std::make_unique<ForwardingPort>(second);
  };
  EXPECT_FALSE(PrintViewDirect(content, options, "Plan", openSecond, measurer, hooks));
  EXPECT_EQ(second.pages.size(), 1U);
  EXPECT_TRUE(second.aborted);

  // No printer at all.
  EXPECT_FALSE(PrintViewDirect(content, options, "Plan", {}, measurer, hooks));
  // An empty opener is a case of its own: the run is refused with the text for a missing printer
  // and does not call the function.
  EXPECT_EQ(prompt.texts.back(), LoadResString(kStrNoPrinterDc));
}

// Pages chosen wholly beyond the printout print nothing, and the user is told.
TEST_F(ViewPrintDriverTest, APageRangeBeyondThePrintoutIsToldAndPrintsNothing) {
  StripContent content(40, 10);
  content.setup.scalingMode = CPageSetup::kScalePercent;
  PrintOptions options;
  options.rangeKind = PrintOptions::kPageRange;
  // The printout has 5 pages and both bounds lie beyond it, so the page sequence is empty. A range
  // such as 5 to 95 would still print page 5.
  options.fromPage = 90;
  options.toPage = 95;
  RecordingPrompt prompt;
  PrintRunHooks hooks;
  hooks.prompt = &prompt;
  RecordingPrinter printer;
  const PrinterOpener open = [&](const CPageSetup&, const std::string&) -> std::unique_ptr<PrinterPort> {
    return std::make_unique<ForwardingPort>(printer);
  };
  // An empty sequence counts as a failed run and gives one message; an apparent success with no
  // paper would leave the user guessing.
  EXPECT_FALSE(PrintViewDirect(content, options, "Plan", open, measurer, hooks));
  EXPECT_TRUE(printer.pages.empty());
  ASSERT_EQ(prompt.texts.size(), 1U);
  EXPECT_EQ(prompt.texts[0], LoadResString(kStrNoChosenPage));
}

TEST_F(ViewPrintDriverTest, APreviewDrawsOnePageAtATimeInsideTheGrid) {
  StripContent content(40, 10);
  content.setup.scalingMode = CPageSetup::kScalePercent;
  PrintPreviewSession preview;
  RecordingPrompt prompt;
  // The fitting is done once, at the start; PageCount and DrawPage then work on the grid it found.
  // 40 columns at 9 a page make 5 pages.
  ASSERT_TRUE(preview.Start(content, Surface(), &prompt));
  EXPECT_EQ(preview.PageCount(), 5);
  RecordingCanvas canvas(measurer);
  EXPECT_TRUE(preview.DrawPage(canvas, 2));
  EXPECT_FALSE(preview.DrawPage(canvas, 6));
  // The page outside the grid was turned down before the content was asked to print, so page 2 is
  // the single entry.
  EXPECT_EQ(content.printed, std::vector<int>{2});
  // The content is told that it draws for a preview and not for paper.
  EXPECT_EQ(content.previews, std::vector<bool>{true});
  // The border of a middle page of "Every page".
  EXPECT_EQ(canvas.Commands().size(), 1U);
}

}  // namespace
}  // namespace quel
