/*
 * Checks PaintPageMiniature, which draws the pages of a setup inside a button and also writes the
 * derived page counts back into that setup. The fixture plugs in a page counter with fixed answers
 * and blocks of zero height, so a test changes only what it is about. Drawing goes to a
 * RecordingCanvas, and the tests judge the result from the recorded commands: rectangles for the
 * sheets, fills for bodies and bands, text for a refusal.
 */
#include "document/print/page_miniature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/print/page_setup.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

// Counts pages as a view would: a fixed grid, or a reason it cannot print.
class FixedPageCounter final : public IPrintPageCounter {
 public:
  // The counts are written even on refusal; a non-empty message alone turns the result to false.
  bool CountPrintPages(CPageSetup&, int& pagesAcross, int& pagesDown, std::string& text) override {
    pagesAcross = across;
    pagesDown = down;
    text = message;
    return message.empty();
  }
  // Across and down differ so that swapped counts would show up in the tests.
  int across = 2;
  int down = 3;
  std::string message;
};

// Paper sizes are in tenths of a millimetre, so A4 is 2100 by 2970. A setup whose paperSize
// matches neither entry has no paper to draw.
PrinterPaperTable MiniaturePapers() {
  PrinterPaperTable table;
  table.papers = {{CPageSetup::kPaperA4, 2100, 2970, "A4"}, {1, 2159, 2794, "Letter"}};
  table.defaultPaper = CPageSetup::kPaperA4;
  return table;
}

// The fills of one colour and alpha, in drawing order.
std::vector<CanvasRect> BodyFills(const RecordingCanvas& canvas) {
  std::vector<CanvasRect> fills;
  // Fills are picked by an alpha of 100, which page bodies and header bands share. If the painter
  // used another alpha, this list would come back empty.
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::fillRect && canvas.BrushOf(command).alpha == 100)
      fills.push_back(command.rect);
  return fills;
}

// The button's frame is a rectangle command as well: seven rectangles mean six pages, and a canvas
// with nothing recorded would give -1.
int SheetCount(const RecordingCanvas& canvas) {
  int sheets = 0;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::rectangle) ++sheets;
  return sheets - 1;  // less the button
}

class PageMiniatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The setup keeps the address of the counter. The counter is declared before the setup, so it
    // is destroyed after it.
    setup.pageCounter = &counter;
    setup.orientation = CPageSetup::kPortrait;
    setup.header.showOn = CHeaderFooter::kAllPages;
    setup.header.blockHeight = 0;
    setup.footer.showOn = CHeaderFooter::kAllPages;
    setup.footer.blockHeight = 0;
  }

  const FixedTextMeasurer measurer;
  FixedPageCounter counter;
  CPageSetup setup;
  const CanvasRect button{0, 0, 400, 300};
};

TEST_F(PageMiniatureTest, FittingPagesWideWritesAndDrawsTheCountedPagesDown) {
  setup.scalingMode = CPageSetup::kFitPagesWide;
  setup.pagesWide = 2;
  setup.pagesTall = 1;
  RecordingCanvas canvas(measurer);
  PaintPageMiniature(canvas, button, setup, MiniaturePapers());
  // The width of 2 was chosen by the user and stays, while the 1 is replaced by the 3 pages
  // counted down, which gives 2 x 3 = 6 sheets.
  EXPECT_EQ(setup.pagesTall, 3);
  EXPECT_EQ(setup.pagesWide, 2);
  EXPECT_EQ(SheetCount(canvas), 6);
}

TEST_F(PageMiniatureTest, EachScalingModeWritesItsDerivedCounts) {
  struct Case {
    int mode;
    int wide, tall;
  };
  // Starting from 5 by 5 with a counter that answers 2 by 3, fitting the width keeps the 5 across,
  // fitting the height keeps the 5 down, and a percentage takes both counts.
  const Case cases[] = {{CPageSetup::kFitPagesWide, 5, 3}, {CPageSetup::kFitPagesTall, 2, 5}, {CPageSetup::kScalePercent, 2, 3}};
  for (const Case& c : cases) {
    setup.scalingMode = c.mode;
    // Reset on each pass, since painting writes into the setup and the next case would otherwise
    // start from the previous result.
    setup.pagesWide = 5;
    setup.pagesTall = 5;
    RecordingCanvas canvas(measurer);
    PaintPageMiniature(canvas, button, setup, MiniaturePapers());
    EXPECT_EQ(setup.pagesWide, c.wide) << c.mode;
    EXPECT_EQ(setup.pagesTall, c.tall) << c.mode;
  }
}

TEST_F(PageMiniatureTest, AGraphWindowsPageSetupShowsTheOnePageItPrintsOn) {
  // A graph window prints its picture on one page: no fitted counts make
  // the miniature show more.
  for (const int kind : {kPageSetupDistributionGraph, kPageSetupTornado, kPageSetupScatter, kPageSetupCashFlow,
                         kPageSetupDistributionAnalyzer}) {
    // A setup of its own, without the fixture's counter. Neither the 4 pages wide nor a fitted
    // count may add sheets.
    CPageSetup graph;
    graph.pageSetupKind = kind;
    graph.scalingMode = CPageSetup::kFitPagesWide;
    graph.pagesWide = 4;
    RecordingCanvas canvas(measurer);
    PaintPageMiniature(canvas, button, graph, MiniaturePapers());
    EXPECT_EQ(SheetCount(canvas), 1) << kind;
    EXPECT_TRUE(PageSetupPrintsOnePage(kind));
  }
  // The casts give the list one element type; a plain 0 next to enumerators would not deduce.
  for (const int kind : {0, static_cast<int>(kPageSetupBarchart), static_cast<int>(kPageSetupResGraph),
                         static_cast<int>(kPageSetupResSheet), static_cast<int>(kPageSetupPert)})
    EXPECT_FALSE(PageSetupPrintsOnePage(kind)) << kind;
}

TEST_F(PageMiniatureTest, ACountBeyondThePageRecordsIsClamped) {
  // The counted 250 is cut to 99, the same upper bound that loading applies to stored page counts.
  counter.down = 250;
  setup.scalingMode = CPageSetup::kFitPagesWide;
  RecordingCanvas canvas(measurer);
  PaintPageMiniature(canvas, button, setup, MiniaturePapers());
  EXPECT_EQ(setup.pagesTall, 99);
}

TEST_F(PageMiniatureTest, AHeaderOnTheLastPageDarkensOnlyTheLastRow) {
  // One page across and three down gives three bodies, at indexes 0 to 2, and then the band at
  // index 3.
  counter.across = 1;
  counter.down = 3;
  setup.pagesWide = 1;
  setup.header.showOn = CHeaderFooter::kLastPage;
  setup.header.blockHeight = 200;
  setup.footer.showOn = CHeaderFooter::kAllPages + 1;  // shown nowhere
  RecordingCanvas canvas(measurer);
  PaintPageMiniature(canvas, button, setup, MiniaturePapers());
  const std::vector<CanvasRect> fills = BodyFills(canvas);
  // A body per page and one header band, after the last page's body.
  ASSERT_EQ(fills.size(), 4u);
  // The band starts at the top of the last body and ends above its bottom, so it is a header lying
  // on page three. The last check shows that this body really is a separate, lower row.
  EXPECT_EQ(fills[3].top, fills[2].top);
  EXPECT_LT(fills[3].bottom, fills[2].bottom);
  EXPECT_GT(fills[2].top, fills[1].bottom);
}

TEST_F(PageMiniatureTest, WithoutThePaperOrABodyOnlyTheButtonIsDrawn) {
  struct Case {
    int paper;
    int left, right;
  };
  // Margins are in millimetres: 105 + 105 uses up all 210 of an A4 page, and 300 leaves a negative
  // width. Paper 70 is not in the table.
  const Case cases[] = {{70, 10, 10}, {CPageSetup::kPaperA4, 105, 105}, {CPageSetup::kPaperA4, 300, 0}};
  for (const Case& c : cases) {
    setup.paperSize = c.paper;
    setup.leftMargin = c.left;
    setup.rightMargin = c.right;
    setup.pagesTall = 4;
    RecordingCanvas canvas(measurer);
    PaintPageMiniature(canvas, button, setup, MiniaturePapers());
    ASSERT_EQ(canvas.Commands().size(), 1u) << c.paper << " " << c.left;
    EXPECT_EQ(canvas.Commands()[0].kind, CanvasCommandKind::rectangle);
    // The counter would have answered 3, so an unchanged 4 shows that painting stopped before
    // taking a count.
    EXPECT_EQ(setup.pagesTall, 4) << "nothing counted";
  }
}

TEST_F(PageMiniatureTest, AViewsReasonIsShownInsteadOfPages) {
  counter.message = "Nothing to print";
  // Paper and body are valid here, so the counter's refusal alone replaces the sheets with one
  // text after the button.
  RecordingCanvas canvas(measurer);
  PaintPageMiniature(canvas, button, setup, MiniaturePapers());
  ASSERT_EQ(canvas.Commands().size(), 2u);
  EXPECT_EQ(canvas.Commands()[1].kind, CanvasCommandKind::text);
  EXPECT_EQ(canvas.Commands()[1].text, "Nothing to print");
}

}  // namespace
}  // namespace quel
