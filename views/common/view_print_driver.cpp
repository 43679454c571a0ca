/*
 * Lays a view's content out on pages and paints those pages for the printer, the preview and the
 * page count. All three go through ComputePrintPages, which fills the grid that PaintPrintPage
 * later draws from, so a grid has to be computed before a page is painted. Printing and preview
 * lay out with quiet off, counting with quiet on. The printer, measurer and job window come from
 * one program-wide set of services, which must be set before a view can print.
 */
#include "views/common/view_print_driver.h"

#include <algorithm>
#include <utility>

#include "core/application_context.h"
#include "core/app/printer_port.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "document/print/print_options.h"
#include "document/string_ids.h"
#include "platform/drawing/chart_canvas.h"
#include "views/common/view_base.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Paper lengths are in tenths of a millimetre; an inch is 25.4 mm, hence 254.
constexpr int kTenthsPerInch = 254;
constexpr int kTenthsPerMillimetre = 10;

void Tell(IPrompt* prompt, const std::string& text) {
  // Without a prompt the message is dropped; callers also report failure through their return
  // value.
  if (prompt == nullptr || text.empty()) return;
  PromptRequest request;
  request.text = text;
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  prompt->Ask(request);
}

// The printer's refusal: the program's message with the title, and the
// printer's own reason after it.
void TellPrinterProblem(IPrompt* prompt, const std::string& title, const PrinterPort& printer) {
  std::string text = Format(LoadResString(kStrProblemPrinting), title, 0);
  if (!printer.LastError().empty()) text += "\n\n" + printer.LastError();
  Tell(prompt, text);
}

ProgramPrintServices& Services() {
  static ProgramPrintServices services;
  return services;
}

// Rounds down to whole millimetres, still expressed in tenths: 4960 pixels at 600 dots per inch
// give 2099 tenths, then 2090. The product is formed in long long so that a large pixel count does
// not overflow int.
int PixelsToWholeMillimetreTenths(int pixels, int dotsPerInch) {
  if (dotsPerInch <= 0) return 0;
  const long long tenths = static_cast<long long>(pixels) * kTenthsPerInch / dotsPerInch;
  return static_cast<int>(tenths / kTenthsPerMillimetre * kTenthsPerMillimetre);
}

}  // namespace

PrintSurface PrintSurfaceOf(const PrinterPage& page, const TextMeasurer& measurer) {
  return {PixelsToWholeMillimetreTenths(page.printableWidth, page.dotsPerInch),
          PixelsToWholeMillimetreTenths(page.printableHeight, page.dotsPerInch), &measurer};
}

void SetProgramPrintServices(ProgramPrintServices services) { Services() = std::move(services); }

const ProgramPrintServices& GetProgramPrintServices() { return Services(); }

// Fits the columns first and the rows only if that worked, since both write their results into the
// same grid. A loud run that had to shrink either direction fits both again from one agreed font
// size. The surface is checked before the grid is touched, so an unusable surface leaves the
// caller's grid as it was.
bool ComputePrintPages(IViewPrintContent& content, CPageSetup& setup, const PrintSurface& surface, bool quiet,
                       PrintPageGrid& grid, std::string& error) {
  error.clear();
  if (surface.measurer == nullptr || surface.pageWidth <= 0 || surface.pageHeight <= 0) {
    error = LoadResString(kStrPrinterUnavailable);
    return false;
  }
  grid = PrintPageGrid{};
  grid.pageWidth = surface.pageWidth;
  grid.pageHeight = surface.pageHeight;
  PrintFitContext context;
  context.measurer = surface.measurer;
  context.setup = &setup;
  context.plan = PlanPrintFit(setup, quiet);

  PrintFitResult across = content.FitPagesAcross(context, grid);
  PrintFitResult down;
  if (across.fitted) down = content.FitPagesDown(context, grid);
  error = !across.fitted ? across.error : down.error;
  // A quiet run still succeeds when fitting fails: the caller gets the grid as far as it was
  // filled, with the reason in error.
  if (!error.empty()) return quiet;

  if (!quiet && (across.shrunk || down.shrunk)) {
    // Both directions print with one font: the height whose letters are as
    // wide as the fitted width, unless the rows need a smaller one.
    LOGFONT face = content.PrintFontFace();
    const PrintFontSize agreed = MeasurePrintFont(*surface.measurer, face, grid.charWidth, 0);
    // The smaller height wins: if the fitted width calls for 30 and the rows for 40, both
    // directions restart from 30; with rows at 24, 24 stays.
    if (agreed.height < grid.lineHeight) grid.lineHeight = agreed.height;
    context.plan.scaled = false;
    context.startHeight = grid.lineHeight;
    context.startWidth = MeasurePrintFont(*surface.measurer, face, 0, grid.lineHeight).averageWidth;
    across = content.FitPagesAcross(context, grid);
    if (across.fitted) down = content.FitPagesDown(context, grid);
    error = !across.fitted ? across.error : down.error;
    if (!error.empty()) return false;
  }
  // Under percentage scaling the page counts are a result, so they are written back to the setup;
  // a quiet run skips this.
  if (!quiet && setup.scalingMode == CPageSetup::kScalePercent) {
    setup.pagesWide = grid.across;
    setup.pagesTall = grid.down;
  }
  return true;
}

bool CountPrintPages(IViewPrintContent& content, CPageSetup& setup, int& pagesAcross, int& pagesDown,
                     std::string& message) {
  pagesAcross = 1;
  pagesDown = 1;
  message.clear();
  PrintSurface surface;
  const ProgramPrintServices& services = GetProgramPrintServices();
  if (!services.surface || !services.surface(setup, surface)) {
    message = LoadResString(kStrPrinterUnavailable);
    return false;
  }
  PrintPageGrid grid;
  // Being quiet, this fails only for an unusable surface. A fitting error still returns true, with
  // the counts from the grid and the reason in message.
  if (!ComputePrintPages(content, setup, surface, true, grid, message)) return false;
  pagesAcross = grid.across;
  pagesDown = grid.down;
  return true;
}

// Lowering the logical origin moves later drawing down the page: an origin of -150 moved by 40
// becomes -190, so logical y 0 lands 190 units below the top.
void MovePrintOriginDown(ChartCanvas& canvas, int height) {
  CanvasMapping mapping = canvas.Mapping();
  mapping.logicalOrigin.y -= height;
  canvas.SetMapping(mapping);
}

void PaintPrintPage(ChartCanvas& canvas, IViewPrintContent& content, const PrintPageGrid& grid, int page,
                    bool preview, int dotsPerInch) {
  const CPageSetup& setup = content.PrintSetup();
  canvas.SaveState();
  CanvasMapping mapping = CanvasMapping::ForResolution(kTenthsPerInch, dotsPerInch);
  mapping.logicalOrigin = {-kTenthsPerMillimetre * setup.leftMargin, -kTenthsPerMillimetre * setup.topMargin};
  canvas.SetMapping(mapping);
  // The inner save lets the content change the mapping, as MovePrintOriginDown does, and still has
  // the border drawn from the margin corner.
  canvas.SaveState();
  content.PrintPage(canvas, grid, page, preview);
  canvas.RestoreState();
  const int width = grid.pageWidth - kTenthsPerMillimetre * (setup.leftMargin + setup.rightMargin);
  const int height = grid.pageHeight - kTenthsPerMillimetre * (setup.topMargin + setup.bottomMargin);
  DrawPrintBorder(canvas, setup, grid, page, width, height);
  canvas.RestoreState();
}

bool PrintViewDirect(IViewPrintContent& content, PrintOptions& options, const std::string& title,
                     const PrinterOpener& openPrinter, const TextMeasurer& measurer, const PrintRunHooks& hooks) {
  // An output file serves this run only: the next print goes to the printer.
  const std::string outputFile = std::exchange(options.outputFile, std::string{});
  std::unique_ptr<PrinterPort> printer = openPrinter ? openPrinter(content.PrintSetup(), outputFile) : nullptr;
  if (printer == nullptr) {
    Tell(hooks.prompt, LoadResString(kStrNoPrinterDc));
    return false;
  }
  const PrinterPage paper = printer->Page();
  PrintPageGrid grid;
  std::string error;
  if (!ComputePrintPages(content, content.PrintSetup(), PrintSurfaceOf(paper, measurer), false, grid, error)) {
    Tell(hooks.prompt, error);
    return false;
  }
  const std::vector<int> pages = PrintPageSequence(options, grid.PageCount());
  if (pages.empty()) {
    // A range wholly beyond the printout prints nothing: say so.
    Tell(hooks.prompt, LoadResString(kStrNoChosenPage));
    return false;
  }
  // A printer that makes the copies itself prints the job once.
  const int wanted = std::max(options.copies, 1);
  // With 3 copies wanted, a printer that accepts them gets one pass over the pages; otherwise the
  // whole sequence is sent three times, so the copies come out collated.
  const int copies = wanted > 1 && printer->TakeCopies(wanted) ? 1 : wanted;
  if (!printer->BeginDocument(title)) {
    TellPrinterProblem(hooks.prompt, title, *printer);
    return false;
  }
  bool firstPage = true;
  for (int copy = 0; copy < copies; ++copy) {
    for (const int page : pages) {
      // BeginDocument is followed directly by the first page; the flag is kept across copies, so
      // each further copy also starts on a new page.
      if (!firstPage && !printer->NewPage()) {
        TellPrinterProblem(hooks.prompt, title, *printer);
        printer->Abort();
        return false;
      }
      firstPage = false;
      if (hooks.status)
        hooks.status(Format(LoadResString(kStrPrintingPage), page, title, printer->PrinterName()));
      ChartCanvas* canvas = printer->PageCanvas();
      if (canvas != nullptr) PaintPrintPage(*canvas, content, grid, page, false, paper.dotsPerInch);
      // Asked after each page, including the last; stopping discards the job without a message.
      if (hooks.shouldContinue && !hooks.shouldContinue()) {
        printer->Abort();
        return false;
      }
    }
  }
  if (!printer->EndDocument()) {
    TellPrinterProblem(hooks.prompt, title, *printer);
    return false;
  }
  return true;
}

bool PrintViewWithProgramPrinter(IViewPrintContent& content, CViewBase& view) {
  const ProgramPrintServices& services = GetProgramPrintServices();
  CBrenmoDoc* document = view.GetDocument();
  IPrompt* prompt = document != nullptr ? &document->Context().Prompt() : nullptr;
  if (services.measurer == nullptr || !services.openPrinter) {
    Tell(prompt, LoadResString(kStrNoPrinterDc));
    return false;
  }
  // An output file already set is used without asking; a chooser that answers false ends the run
  // silently.
  if (view.m_printOptions.outputFile.empty() && services.chooseOutputFile &&
      !services.chooseOutputFile(content.PrintSetup(), view.m_printOptions.outputFile))
    return false;
  std::string title = document != nullptr ? document->GetTitle() : std::string{};
  if (title.empty()) title = LoadResString(kStrUntitled);
  PrintRunHooks hooks;
  hooks.prompt = prompt;
  hooks.shouldContinue = services.shouldContinue;
  std::unique_ptr<IPrintJobWindow> window = services.openJobWindow ? services.openJobWindow() : nullptr;
  if (window != nullptr) {
    hooks.status = [&window](const std::string& text) { window->SetStatus(text); };
    // Both callbacks refer to locals of this function, so the hooks must not be kept beyond this
    // call.
    hooks.shouldContinue = [&window, &services] {
      return window->ContinuePrinting() && (!services.shouldContinue || services.shouldContinue());
    };
  }
  view.m_bPrinting = true;
  const bool printed =
      PrintViewDirect(content, view.m_printOptions, title, services.openPrinter, *services.measurer, hooks);
  view.m_bPrinting = false;
  return printed;
}

bool PrintPreviewSession::Start(IViewPrintContent& content, const PrintSurface& surface, IPrompt* prompt) {
  // Cleared first, so after a failed start DrawPage refuses every page instead of using the
  // previous content. On success only the address is kept, and the content must outlive its use
  // here.
  content_ = nullptr;
  std::string error;
  if (!ComputePrintPages(content, content.PrintSetup(), surface, false, grid_, error)) {
    Tell(prompt, error);
    return false;
  }
  content_ = &content;
  return true;
}

bool PrintPreviewSession::DrawPage(ChartCanvas& canvas, int page) const {
  if (content_ == nullptr || page < 1 || page > grid_.PageCount()) return false;
  // The grid is in paper units, so the canvas's own resolution only changes the mapping, not the
  // page layout.
  PaintPrintPage(canvas, *content_, grid_, page, true, canvas.DeviceResolution());
  return true;
}

}  // namespace quel
