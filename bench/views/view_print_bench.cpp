// Printing the plan views on a printer that only counts what it is asked to
// draw: a PERT chart of about 100 pages under a 4 x 6 rich-text header and
// footer (each cell's RTF is read once per run; each page only puts in its
// tokens), and the resource sheet of 200 resources (a page computes only
// its own rows' series).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/views/chained_resource_plan.h"
#include "core/application_context.h"
#include "core/app/printer_port.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/print/page_setup.h"
#include "document/print/print_options.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/common/view_print_driver.h"
#include "views/pert/pert_layout.h"
#include "views/pert/print/pert_print.h"
#include "views/pert/pert_settings.h"
#include "views/resgraph/res_graph_series.h"
#include "views/ressheet/res_sheet_print.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {
namespace {

// Letters half as wide as the font is high, as printer fonts roughly are.
class HalfWidthMeasurer final : public TextMeasurer {
 public:
  // Counts bytes, so a character stored in several bytes is charged for each of them. lfHeight may
  // be negative, hence the abs, and the floor of 1 keeps text from collapsing to no width at
  // heights 0 and 1. With lfHeight -33, ten bytes measure 10 * 16 = 160.
  int TextWidth(const LOGFONT& font, std::string_view text) const override {
    return static_cast<int>(text.size()) * std::max(std::abs(font.lfHeight) / 2, 1);
  }
  FontMetrics Metrics(const LOGFONT& font) const override {
    const int height = std::abs(font.lfHeight);
    // The third value is what the second leaves over, so the two add up to the height whatever the
    // division drops: 33 splits into 26 and 7.
    return {height, height * 4 / 5, height - height * 4 / 5};
  }
};

// Stands in for a real page surface: a primitive only raises a counter, so the benchmarks time the
// printing code and not any output.
class CountingPrintCanvas final : public ChartCanvas {
 public:
  using ChartCanvas::ChartCanvas;
  void Polyline(std::span<const CanvasPoint>) override { ++calls; }
  void Polygon(std::span<const CanvasPoint>) override { ++calls; }
  void Rectangle(const CanvasRect&) override { ++calls; }
  void RoundRect(const CanvasRect&, int, int) override { ++calls; }
  void Ellipse(const CanvasRect&) override { ++calls; }
  void Arc(const CanvasRect&, double, double) override { ++calls; }
  void Pie(const CanvasRect&, double, double) override { ++calls; }
  void FillRect(const CanvasRect&, const CanvasBrush&) override { ++calls; }
  void DrawText(const CanvasRect&, std::string_view, unsigned) override { ++calls; }
  // Reports false and leaves the counter alone, unlike the other drawing overrides.
  bool DrawImage(const CanvasRect&, const CanvasRect&, const CDIB&) override { return false; }
  long long calls = 0;

 protected:
  // Changes of state and clip are ignored, so the counter holds drawing calls only.
  void StateChanged(unsigned) override {}
  void ClipChanged(const CanvasRect*) override {}
  void DrawLine(CanvasPoint, CanvasPoint) override { ++calls; }
};

// A4 landscape at one dot per 0.1 mm.
class CountingPrinter final : public PrinterPort {
 public:
  // 254 dots per inch is 10 dots per mm; it has to agree with the last value Page() returns.
  explicit CountingPrinter(const TextMeasurer& measurer) : canvas_(measurer) { canvas_.SetDeviceResolution(254); }
  // The document and page calls report success, so a run is never cut short by the printer.
  bool BeginDocument(const std::string&) override { return true; }
  bool NewPage() override { return true; }
  bool EndDocument() override { return true; }
  void Abort() override {}
  // One canvas serves all pages and belongs to the printer, so the pointer is good only while the
  // printer lives and the count runs on from page to page.
  ChartCanvas* PageCanvas() override { return &canvas_; }
  // 297 x 210 mm with 5 mm kept free on each side: 2970 - 2 * 50 = 2870 and 2100 - 2 * 50 = 2000.
  // The benchmarks hand the same 2870 x 2000 to ComputePrintPages, so change them together.
  PrinterPage Page() const override { return {2970, 2100, 50, 50, 2870, 2000, 254}; }
  std::string PrinterName() const override { return "Counting"; }
  // Returned by reference, so the string has to be a member; nothing writes to it.
  const std::string& LastError() const override { return error_; }

 private:
  CountingPrintCanvas canvas_;
  std::string error_;
};

CHeaderFooter RichBlock(const char* first) {
  CHeaderFooter block;
  block.blockHeight = 200;
  block.rowCount = 4;
  block.columnCount = 6;
  block.columnWidths = "1#1#1#1#1#1";
  block.rowHeights = "1#1#1#1";
  // 4 rows x 6 columns; this size, the two counts and the entries in the width and height strings
  // must change together.
  block.cells.resize(24);
  // The index at the end makes the text of each cell in a block different. The braces around the
  // tokens are escaped, so RTF reads them as literal text and {page} is still there to be
  // replaced.
  for (std::size_t i = 0; i < block.cells.size(); ++i)
    block.cells[i].content = std::string(R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl ;\red0\green0\blue255;})") +
                             R"(\pard\qc\f0\fs16\b )" + first + R"(\b0  \cf1\{title\}\cf0  \{date\} \{time\}\par)" +
                             R"(\pard\qr\i Page \{page\} of \{numPages\} cell )" + std::to_string(i) + R"(\par})";
  return block;
}

struct PrintedNetwork {
  static constexpr int kColumns = 100;
  static constexpr int kRows = 92;
  ApplicationContext context;
  // Built from context, which is declared first and therefore outlives the document.
  std::unique_ptr<CBrenmoDoc> document = std::make_unique<CBrenmoDoc>(context);
  PertLayout layout;
  PertSettings settings;
  CPageSetupPERT pageSetup;

  PrintedNetwork() {
    document->OnNewDocument();
    document->PlanInfo().Title = "Printed network";
    CTask task = document->GetRecords().GetDefaultTask();
    for (int t = 0; t < kColumns * kRows; ++t) {
      task.ID = "T" + std::to_string(t);
      task.Description = "Printed task " + std::to_string(t);
      document->AppendTask(task, false);
    }
    layout.Reset(kColumns, kRows, kColumns * kRows);
    // Fills the grid row by row, with t serving as both the order of appending and the index
    // placed: task 250 lands in column 50, row 2, and the last, 9199, in column 99, row 91.
    for (int t = 0; t < kColumns * kRows; ++t) layout.Place(t, t % kColumns, t / kColumns);
    layout.listTaskCount = kColumns * kRows;
    // The longest ID, T9199, has five characters, so 6 covers them all.
    layout.longestIdLength = 6;
    pageSetup.document = document.get();
    pageSetup.scalingMode = CPageSetup::kScalePercent;
    pageSetup.header = RichBlock("Header");
    pageSetup.footer = RichBlock("Footer");
    pageSetup.header.showOn = pageSetup.footer.showOn = CHeaderFooter::kAllPages;
  }
};

void BM_PrintPertWithRichHeaderAndFooter(benchmark::State& state) {
  // Static because the library may call this function several times while it settles on an
  // iteration count; the 9,200 tasks are built once, outside the timed loop.
  static PrintedNetwork network;
  const HalfWidthMeasurer measurer;
  PertPrintContent content(*network.document, network.layout, network.settings, network.pageSetup);
  for (auto _ : state) {
    const PrinterOpener open = [&measurer](const CPageSetup&, const std::string&) {
      // Each run gets a fresh printer. The conversion to the base pointer is spelled out so that
      // the lambda returns the port type.
      return std::unique_ptr<PrinterPort>(std::make_unique<CountingPrinter>(measurer));
    };
    PrintOptions options;
    benchmark::DoNotOptimize(PrintViewDirect(content, options, "Network", open, measurer, {}));
  }
  PrintPageGrid grid;
  std::string error;
  // Lays the pages out once more after the timing, with the printer's own area and measurer, just
  // to learn their number.
  ComputePrintPages(content, network.pageSetup, {2870, 2000, &measurer}, false, grid, error);
  state.counters["pages"] = grid.PageCount();
  // kIsRate divides the total by the measured time: 100 pages over 20 runs in 2 seconds give 1,000
  // a second.
  state.counters["pages_per_second"] = benchmark::Counter(
      static_cast<double>(grid.PageCount()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintPertWithRichHeaderAndFooter)->Unit(benchmark::kMillisecond);

struct PrintedSheet {
  static constexpr int kSubUnitsPerDay = 24;
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan = std::make_unique<CBrenmoDoc>(context);
  std::unique_ptr<CViewResSheet> view;

  PrintedSheet() {
    plan->OnNewDocument();
    std::string error;
    plan->RestructureSubUnits(kSubUnitsPerDay, nullptr, error);
    // 4,000 tasks in 40 chains, 100 tasks to a chain.
    BuildChainedResourcePlan(*plan, 4000, 200, 40);
    view = std::make_unique<CViewResSheet>(plan.get());
    view->OnInitialUpdate();
    // Weeks.
    view->Settings().zoomLevel = 3;
    // Follows the zoom change so that the layout is worked out for weeks.
    view->RecalcLayout();
    view->ResSheetPageSetup().scalingMode = CPageSetup::kScalePercent;
  }
};

void BM_PrintResourceSheetOf200Resources(benchmark::State& state) {
  static PrintedSheet sheet;
  const HalfWidthMeasurer measurer;
  ResSheetPrintContent& content = *sheet.view->PrintContent();
  // The sheet is static, so this total carries over from earlier calls of the function; only the
  // growth from here on belongs to the runs below.
  const std::size_t computedBefore = content.PrintSeries().Computed();
  for (auto _ : state) {
    const PrinterOpener open = [&measurer](const CPageSetup&, const std::string&) {
      return std::unique_ptr<PrinterPort>(std::make_unique<CountingPrinter>(measurer));
    };
    PrintOptions options;
    benchmark::DoNotOptimize(PrintViewDirect(content, options, "Sheet", open, measurer, {}));
  }
  PrintPageGrid grid;
  std::string error;
  // Each row's series once per run, however many pages across show it.
  state.counters["seriesPerRun"] = static_cast<double>(content.PrintSeries().Computed() - computedBefore) /
                                   static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  // Comes after seriesPerRun has been taken, so series computed for this layout could not enter
  // that figure.
  ComputePrintPages(content, content.PrintSetup(), {2870, 2000, &measurer}, false, grid, error);
  state.counters["pages"] = grid.PageCount();
  state.counters["pagesAcross"] = grid.across;
}
BENCHMARK(BM_PrintResourceSheetOf200Resources)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
