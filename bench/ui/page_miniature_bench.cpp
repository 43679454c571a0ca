// 100 repaints of the Page Setup dialog's miniature (2 x 3 pages on A4):
// the printer's papers are read once when the dialog opens, so a repaint
// asks the printer nothing; the counter shows the reads per run.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <string>

#include "core/prompt.h"
#include "document/print/page_setup.h"
#include "views/common/ui/printing/page_setup_dialog.h"
#include "views/common/ui/printing/quel_print_dialog.h"

namespace quel {
namespace {

// Stands in for a printer with two fixed papers and counts how often its paper table is asked for.
class CountingPaperHost final : public IPrintDialogHost {
 public:
  std::string PrinterName() const override { return "PDF"; }
  std::string PrinterPort() const override { return "FILE:"; }
  void SelectPrinter(QWidget*) override {}
  PrinterPaperTable PrinterPapers() const override {
    ++reads;
    return {{{1, 2159, 2794, "Letter"}, {CPageSetup::kPaperA4, 2100, 2970, "A4"}}, CPageSetup::kPaperA4};
  }
  bool AskOutputFile(QWidget*, std::string&) override { return false; }
  // Mutable because the paper query that raises it is const.
  mutable int reads = 0;
};

class SilentPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return {request.defaultResult, false}; }
};

// Reports a fixed grid of 2 by 3 pages, so no plan has to be paginated.
class SixPages final : public IPrintPageCounter {
 public:
  bool CountPrintPages(CPageSetup&, int& across, int& down, std::string&) override {
    across = 2;
    down = 3;
    return true;
  }
};

void BM_PageMiniatureRepaints(benchmark::State& state) {
  CountingPaperHost host;
  SilentPrompt prompt;
  SixPages counter;
  CPageSetupPERT setup;
  setup.pageSetupKind = kPageSetupPert;
  setup.pagesWide = 2;
  // The setup holds a plain pointer, so the counter is declared before it and outlives both setup
  // and dialog.
  setup.pageCounter = &counter;
  CPageSetupDlg dialog(setup, host, prompt);
  QPixmap target(320, 240);
  int reads = 0;
  for (auto _ : state) {
    // Taking the difference leaves out reads made while the dialog was constructed. One read per
    // repaint would add 100 here for each iteration.
    const int before = host.reads;
    for (int repaint = 0; repaint < 100; ++repaint) {
      QPainter painter(&target);
      dialog.PaintMiniature(painter, target.rect());
    }
    reads += host.reads - before;
  }
  // Averaged over iterations, so it stays at 0 when repaints never query the printer.
  state.counters["printerReadsPerRun"] = benchmark::Counter(reads, benchmark::Counter::kAvgIterations);
  // The host's total, including reads during construction, so it shows how many the dialog itself
  // needed when the other counter is 0.
  state.counters["dialogReads"] = host.reads;
}
BENCHMARK(BM_PageMiniatureRepaints)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
