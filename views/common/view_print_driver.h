#pragma once
// Printing a plan view: the page grid is fitted to the printer's page and
// the view's page setup, then the pages of the print range are drawn one by
// one on the printer (or one page at a time for a preview). Each view
// brings its own measuring and page painting as an IViewPrintContent; the
// driver does what every view shares: the fitting passes, the page range,
// copies, the one-shot output file, the page mapping and the border.
//
// The header and footer blocks are drawn by the page setup on the rows
// that carry them.
#include <functional>
#include <memory>
#include <string>

#include "views/common/view_print_grid.h"

namespace quel {

class CPageSetup;
class CViewBase;
class ChartCanvas;
class IPrompt;
class PrinterPort;
class TextMeasurer;
struct PrinterPage;
struct PrintOptions;

// The printer's printable area in 0.1 mm and how it measures text.
struct PrintSurface {
  int pageWidth = 0;
  int pageHeight = 0;
  const TextMeasurer* measurer = nullptr;
};
// The printable area of a printer's page, in whole millimetres times 10.
PrintSurface PrintSurfaceOf(const PrinterPage& page, const TextMeasurer& measurer);

// What one fitting pass of a view is given.
struct PrintFitContext {
  const TextMeasurer* measurer = nullptr;
  const CPageSetup* setup = nullptr;
  PrintFitPlan plan;
  // The second pass starts at the sizes of the first (unscaled); 0: the
  // view's own starting sizes.
  int startWidth = 0;
  int startHeight = 0;
};

class IViewPrintContent {
 public:
  // The view's own page setup, which printing uses.
  virtual CPageSetup& PrintSetup() = 0;
  // The print font's face and style; its height is what fitting finds.
  virtual LOGFONT PrintFontFace() const = 0;
  // After a fit that shrank the font: the height whose letters are `width`
  // wide, as this view chooses it (by default the largest one narrower).
  virtual PrintFontSize MeasureAgreedFont(const TextMeasurer& measurer, int width) const;
  // Fill the grid's page columns, `across` and `charWidth`, for the page
  // setup of the context.
  virtual PrintFitResult FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) = 0;
  // Fill the grid's page rows, `down` and `lineHeight`.
  virtual PrintFitResult FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) = 0;
  // Draws the page's content with the canvas origin at the page's top left
  // margin corner, in 0.1 mm; the driver draws the border afterwards.
  virtual void PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool preview) = 0;

 protected:
  ~IViewPrintContent() = default;
};

// Fits the grid to the surface and a page setup of the content's kind. A failure
// gives its text; quiet (page counting) fits never shrink the font, go on
// past a failure with the text left for the caller and change nothing in
// the page setup, while a printing "Scale to" fit stores the page counts
// it found as the page setup's pages wide and tall.
bool ComputePrintPages(IViewPrintContent& content, CPageSetup& setup, const PrintSurface& surface, bool quiet,
                       PrintPageGrid& grid, std::string& error);

// Draws page `page` of the grid on a canvas of `dotsPerInch`: 0.1 mm per
// unit with the origin at the margins, the content, then the border.
void PaintPrintPage(ChartCanvas& canvas, IViewPrintContent& content, const PrintPageGrid& grid, int page,
                    bool preview, int dotsPerInch);

// Moves the canvas origin down by `height` (0.1 mm).
void MovePrintOriginDown(ChartCanvas& canvas, int height);

// Opens the printer of one run; to the file when `outputFile` is not empty.
// Null when it cannot.
using PrinterOpener =
    std::function<std::unique_ptr<PrinterPort>(const CPageSetup& setup, const std::string& outputFile)>;

struct PrintRunHooks {
  // Messages (fit failures, printer refusals); none: not shown.
  IPrompt* prompt = nullptr;
  // Asked after each page; false ends the run (the job is given up).
  std::function<bool()> shouldContinue;
  // "Printing page n of ..." before each page.
  std::function<void(const std::string&)> status;
};

// Prints the view now: the output file of `options` is used by this run
// only and emptied at once; every copy is printed within the one job, the
// pages of the print range in their order each time. False when nothing
// was printed or the printer failed (the message was shown).
bool PrintViewDirect(IViewPrintContent& content, PrintOptions& options, const std::string& title,
                     const PrinterOpener& openPrinter, const TextMeasurer& measurer, const PrintRunHooks& hooks);

// The "Printing" window of one print job, open while the job runs.
class IPrintJobWindow {
 public:
  virtual ~IPrintJobWindow() = default;
  // "Printing page n of ..." before each page.
  virtual void SetStatus(const std::string& text) = 0;
  // False once the user cancelled the job.
  virtual bool ContinuePrinting() = 0;
};

// What the program prints with: its printer (opened for each run, with
// the page setup's paper and orientation) and how it measures text there.
struct ProgramPrintServices {
  PrinterOpener openPrinter;
  // Asked at the start of a run whose print options name no file: the
  // file a printer that writes files prints to (left empty for a real
  // printer); false when the user gave none, and nothing is printed.
  std::function<bool(const CPageSetup& setup, std::string& outputFile)> chooseOutputFile;
  // The window shown while a job prints; none: no window.
  std::function<std::unique_ptr<IPrintJobWindow>()> openJobWindow;
  // The page of the printer a page setup prints on; false without one.
  std::function<bool(const CPageSetup& setup, PrintSurface& surface)> surface;
  const TextMeasurer* measurer = nullptr;
  // Asked after each page; false gives the job up.
  std::function<bool()> shouldContinue;
};
void SetProgramPrintServices(ProgramPrintServices services);
const ProgramPrintServices& GetProgramPrintServices();

// Pages across and down for the page setup dialog, on the program's
// printer; false (with the message) without one.
bool CountPrintPages(IViewPrintContent& content, CPageSetup& setup, int& pagesAcross, int& pagesDown,
                     std::string& message);

// Prints through the program's printer with the print options of `view`,
// the plan's title ("Untitled" when it has none) and the plan's prompt.
bool PrintViewWithProgramPrinter(IViewPrintContent& content, CViewBase& view);

// A print preview: the grid fitted once at its start, then any page drawn
// on the preview's canvas.
class PrintPreviewSession {
 public:
  // False (with the message shown) when the view cannot be fitted.
  bool Start(IViewPrintContent& content, const PrintSurface& surface, IPrompt* prompt);
  int PageCount() const { return grid_.PageCount(); }
  const PrintPageGrid& Grid() const { return grid_; }
  // Draws one page (1 to PageCount); false for a page outside the grid.
  bool DrawPage(ChartCanvas& canvas, int page) const;

 private:
  IViewPrintContent* content_ = nullptr;
  PrintPageGrid grid_;
};

}  // namespace quel
