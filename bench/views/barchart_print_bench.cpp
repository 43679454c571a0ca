// Pagination of a 50,000-task Gantt chart at "Fit to 1 pages wide" (the
// font shrinks until the year's timescale fits, then the rows are counted
// into every count of pages down up to 99), and 100 pages of its contracted outline printed on a
// printer that only counts what it is asked to draw: a page costs its own
// rows and its own span.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/views/barchart_print_bench_plan.h"
#include "bench/views/counting_printer.h"
#include "core/app/printer_port.h"
#include "document/print/page_setup.h"
#include "document/print/print_options.h"
#include "views/barchart/printing/barchart_print.h"
#include "views/common/view_print_driver.h"

namespace quel {
namespace {

BarchartPrintBenchPlan& PrintPlan() {
  static BarchartPrintBenchPlan plan;
  return plan;
}

void BM_PaginateFiftyThousandTasksFitOnePageWide(benchmark::State& state) {
  BarchartPrintBenchPlan& large = PrintPlan();
  CPageSetupBarchart& setup = large.view->Settings().m_pageSetup;
  setup.scalingMode = CPageSetup::kFitPagesWide;
  setup.pagesWide = 1;
  // Weeks: the year fits across; 50,000 rows then run every count of pages
  // down to the last (more than 99 pages are refused).
  large.view->Settings().m_zoomLevel = 3;
  const ProportionalMeasurer measurer;
  BarchartPrintContent& content = *large.view->PrintContent();
  PrintPageGrid grid;
  std::string error;
  bool fitted = false;
  for (auto _ : state) {
    fitted = ComputePrintPages(content, setup, {2870, 2000, &measurer}, false, grid, error);
    benchmark::DoNotOptimize(grid.down);
  }
  state.counters["fitted"] = fitted ? 1 : 0;
  state.counters["char_width"] = grid.charWidth;
  state.counters["rows"] = large.view->Rows().RowCount();
}
BENCHMARK(BM_PaginateFiftyThousandTasksFitOnePageWide)->Unit(benchmark::kMillisecond);

void BM_PrintHundredPagesOfTheOutline(benchmark::State& state) {
  BarchartPrintBenchPlan& large = PrintPlan();
  CViewBarchart& view = *large.view;
  view.Settings().m_zoomLevel = 2;
  view.OnContractToTopLevel();
  CPageSetupBarchart& setup = view.Settings().m_pageSetup;
  setup.scalingMode = CPageSetup::kScalePercent;
  setup.scalePercent = 50;
  const ProportionalMeasurer measurer;
  BarchartPrintContent& content = *view.PrintContent();
  bool printed = false;
  for (auto _ : state) {
    const PrinterOpener open = [&measurer](const CPageSetup&, const std::string&) {
      return std::unique_ptr<PrinterPort>(std::make_unique<CountingPrinter>(measurer));
    };
    PrintOptions options;
    options.rangeKind = PrintOptions::kPageRange;
    options.fromPage = 1;
    options.toPage = 100;
    printed = PrintViewDirect(content, options, "Plan", open, measurer, {});
    benchmark::DoNotOptimize(printed);
  }
  PrintPageGrid grid;
  std::string error;
  ComputePrintPages(content, setup, {2870, 2000, &measurer}, false, grid, error);
  state.counters["printed"] = printed ? 1 : 0;
  state.counters["pages"] = std::min(grid.PageCount(), 100);
  state.counters["pages_per_second"] = benchmark::Counter(
      static_cast<double>(std::min(grid.PageCount(), 100)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintHundredPagesOfTheOutline)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
