// A graph window's page: the header, the picture stretched over the body
// between the blocks, the footer; the job's title and a printer that
// refuses the job.
#include "document/print/print_graph_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/printer_port.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "platform/drawing/canvas_mapping.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/richtext/our_rich_edit_ctrl.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// A4 at 254 dots per inch with a printable area of 2004 x 2876 dots: 200 by
// 287 whole millimetres.
class GraphWindowTestPrinter final : public PrinterPort {
 public:
  // A refused job returns before the canvas is made, so PageCanvas then gives null and the title
  // stays empty.
  bool BeginDocument(const std::string& name) override {
    if (refuse) {
      error = "no paper";
      return false;
    }
    title = name;
    // The canvas stays with the printer after EndDocument, so a test can read the drawn commands
    // once printing has returned.
    canvas = std::make_unique<RecordingCanvas>(measurer);
    canvas->SetDeviceResolution(254);
    return true;
  }
  // Refuses any page after the one BeginDocument opens, as a graph window takes a single page.
  bool NewPage() override { return false; }
  bool EndDocument() override {
    ++ended;
    return true;
  }
  void Abort() override {}
  ChartCanvas* PageCanvas() override { return canvas.get(); }
  // The printable area is centred on the sheet: 48 + 2004 + 48 = 2100 and 47 + 2876 + 47 = 2970.
  // At 254 dots per inch a dot is a tenth of a millimetre, so sizes in dots and in tenths are the
  // same numbers.
  PrinterPage Page() const override { return {2100, 2970, 48, 47, 2004, 2876, 254}; }
  std::string PrinterName() const override { return "Graph Printer"; }
  const std::string& LastError() const override { return error; }

  // Declared before the canvas built from it, and so destroyed after it.
  FixedTextMeasurer measurer;
  std::unique_ptr<RecordingCanvas> canvas;
  std::string title;
  std::string error;
  bool refuse = false;
  int ended = 0;
};

// A one-cell block holding `text`.
CHeaderFooter GraphTextBlock(const std::string& text, int height) {
  CHeaderFooter block;
  block.rowCount = 1;
  block.columnCount = 1;
  block.blockHeight = height;
  block.cells.resize(1);
  // Cell content is stored as RTF, so the plain text goes through an edit control that writes it
  // in that form. Placeholders such as {page} stay in the text and are filled in when the page is
  // drawn.
  COurRichEditCtrl control;
  control.Text().Insert(0, text, RichCharFormat{});
  block.cells.front().content = control.GetRTF();
  return block;
}

std::vector<std::string> GraphPageTexts(const RecordingCanvas& canvas) {
  std::vector<std::string> texts;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
  return texts;
}

bool GraphPageShows(const RecordingCanvas& canvas, const std::string& part) {
  for (const std::string& text : GraphPageTexts(canvas))
    if (text.find(part) != std::string::npos) return true;
  return false;
}

class PrintGraphWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup.pageSetupKind = kPageSetupDistributionGraph;
    setup.header = GraphTextBlock("Page {page} of {numPages}", 150);
    setup.footer = GraphTextBlock("Footer line", 100);
  }

  // The returned callback draws nothing and only notes the body and the mapping, so the size of
  // `bodies` is the number of times the picture was asked for. It captures the fixture by pointer
  // and must not outlive the test.
  GraphPagePicture RecordBody() {
    return [this](ChartCanvas& canvas, const CanvasRect& body) {
      bodies.push_back(body);
      mappings.push_back(canvas.Mapping());
    };
  }

  CPageSetup setup;
  GraphWindowTestPrinter printer;
  std::vector<CanvasRect> bodies;
  std::vector<CanvasMapping> mappings;
};

TEST_F(PrintGraphWindowTest, ThePictureFillsTheBodyBetweenHeaderAndFooterOnOnePage) {
  std::string error;
  ASSERT_TRUE(PrintGraphWindow(nullptr, setup, RecordBody(), printer, error)) << error;
  EXPECT_EQ(printer.ended, 1);
  // One call means one page, and the assertion protects front() below. The height left is 2870 -
  // 200 - 250 = 2420, so the body runs from 150 down to 2570.
  ASSERT_EQ(bodies.size(), 1U);
  // 2000 x 2870 less 10 mm margins each side, less 15 and 10 mm of blocks.
  EXPECT_EQ(bodies.front(), (CanvasRect{0, 150, 1800, 150 + 2870 - 200 - 250}));
  // 0.1 mm onto dots, the origin at the margins.
  EXPECT_EQ(mappings.front().logicalUnits, 254);
  EXPECT_EQ(mappings.front().deviceUnits, 254);
  // Logical zero lies 100 tenths, or 10 mm, inside the printable area. That is why the body starts
  // at 0 across and, below the header, at 150 down.
  EXPECT_EQ(mappings.front().logicalOrigin, (CanvasPoint{-100, -100}));
  EXPECT_TRUE(GraphPageShows(*printer.canvas, "Page 1 of 1")) << ::testing::PrintToString(GraphPageTexts(*printer.canvas));
  EXPECT_TRUE(GraphPageShows(*printer.canvas, "Footer line"));
  EXPECT_EQ(printer.title, "Untitled");
}

TEST_F(PrintGraphWindowTest, TheJobIsNamedForThePlan) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  plan->SetTitle("Bridge works");
  // The setup holds a plain pointer to the plan, which the local owner keeps alive until printing
  // is over.
  setup.document = plan.get();
  std::string error;
  ASSERT_TRUE(PrintGraphWindow(plan.get(), setup, RecordBody(), printer, error));
  EXPECT_EQ(printer.title, "Bridge works");
}

TEST_F(PrintGraphWindowTest, ABlockOnNoPagesIsLeftOutAndTheBodyKeepsItsPlace) {
  setup.header.showOn = CHeaderFooter::kNoPages;
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  // Drawn without a printer; 2000 x 2870 tenths is the page size the test printer gives after
  // rounding to whole millimetres.
  DrawGraphPage(canvas, 2000, 2870, setup, RecordBody());
  EXPECT_FALSE(GraphPageShows(canvas, "Page"));
  EXPECT_TRUE(GraphPageShows(canvas, "Footer line"));
  ASSERT_EQ(bodies.size(), 1U);
  // The header's height of 150 stays reserved although the header is not drawn.
  EXPECT_EQ(bodies.front().top, 150);
}

TEST_F(PrintGraphWindowTest, MarginsThatLeaveNoBodyDrawNoPicture) {
  // 200 + 100 mm is 3000 tenths, more than the page height of 2870, even before the blocks are
  // taken off. The picture callback must then not be called at all, not even with an empty
  // rectangle.
  setup.topMargin = 200;
  setup.bottomMargin = 100;
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  DrawGraphPage(canvas, 2000, 2870, setup, RecordBody());
  EXPECT_TRUE(bodies.empty());
}

TEST_F(PrintGraphWindowTest, ARefusedJobGivesThePrintersErrorAndDrawsNothing) {
  printer.refuse = true;
  std::string error;
  EXPECT_FALSE(PrintGraphWindow(nullptr, setup, RecordBody(), printer, error));
  EXPECT_EQ(error, "no paper");
  EXPECT_TRUE(bodies.empty());
  // A job that never began must not be ended.
  EXPECT_EQ(printer.ended, 0);
}

struct GraphPageTenthsCase {
  int pixels;
  int dotsPerInch;
  int tenths;
};

class GraphPageTenthsTest : public ::testing::TestWithParam<GraphPageTenthsCase> {};

TEST_P(GraphPageTenthsTest, CountsWholeMillimetres) {
  EXPECT_EQ(GraphPageTenths(GetParam().pixels, GetParam().dotsPerInch), GetParam().tenths);
}

INSTANTIATE_TEST_SUITE_P(Pages, GraphPageTenthsTest,
                         ::testing::Values(GraphPageTenthsCase{2004, 254, 2000}, GraphPageTenthsCase{4960, 600, 2090},
                                           GraphPageTenthsCase{0, 600, 0}, GraphPageTenthsCase{100, 0, 0}),
                         [](const ::testing::TestParamInfo<GraphPageTenthsCase>& pageCase) {
                           return std::to_string(pageCase.param.pixels) + "DotsAt" +
                                  std::to_string(pageCase.param.dotsPerInch);
                         });

}  // namespace
}  // namespace quel
