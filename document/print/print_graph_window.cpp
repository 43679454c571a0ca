/*
 * Prints a graph window's picture on a single page with the header above and the footer below.
 * PrintGraphWindow opens the job, maps the canvas to tenths of a millimetre from the margin
 * corner, draws through DrawGraphPage and closes the job. DrawGraphPage expects that mapping to be
 * in place already.
 */
#include "document/print/print_graph_window.h"

#include "core/app/printer_port.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "document/string_ids.h"
#include "platform/drawing/canvas_mapping.h"
#include "platform/drawing/chart_canvas.h"

namespace quel {

namespace {

constexpr int kTenthsMmPerInch = 254;
constexpr int kTenthsPerMm = 10;

}  // namespace

// Rounds down to whole millimetres first: 4961 pixels at 600 dots per inch give 4961 * 254 / 6000
// = 210, so 2100. The product is formed in 64 bits. A size or resolution of zero or less gives 0.
int GraphPageTenths(int pixels, int dotsPerInch) {
  if (dotsPerInch <= 0 || pixels <= 0) return 0;
  const long long millimetres = static_cast<long long>(pixels) * kTenthsMmPerInch / (kTenthsPerMm * dotsPerInch);
  return static_cast<int>(millimetres) * kTenthsPerMm;
}

CanvasRect GraphPageBody(const CPageSetup& setup, int pageWidth, int pageHeight) {
  const PageRect body = setup.GetBodySize(pageWidth, pageHeight);
  const int top = setup.header.blockHeight;
  // The body is moved down by the header's height without changing its size, whether or not the
  // header is shown.
  return {body.left, body.top + top, body.right, body.bottom + top};
}

void DrawGraphPage(ChartCanvas& canvas, int pageWidth, int pageHeight, CPageSetup& setup,
                   const GraphPagePicture& picture, bool preview) {
  if (setup.header.showOn != CHeaderFooter::kNoPages)
    setup.DrawHeader(canvas, pageWidth, pageHeight, 1, 1, preview, 0);
  const CanvasRect body = GraphPageBody(setup, pageWidth, pageHeight);
  // The picture is skipped when no function was given or when header, footer and margins leave it
  // no room.
  if (picture && body.Width() > 0 && body.Height() > 0) {
    // Changes the picture makes to the canvas state are undone before the footer is drawn.
    canvas.SaveState();
    picture(canvas, body);
    canvas.RestoreState();
  }
  if (setup.footer.showOn != CHeaderFooter::kNoPages)
    setup.DrawFooter(canvas, pageWidth, pageHeight, 1, 1, preview, 0);
}

void MapGraphPage(ChartCanvas& canvas, const CPageSetup& setup, int dotsPerInch) {
  CanvasMapping mapping = CanvasMapping::ForResolution(kTenthsMmPerInch, dotsPerInch);
  // The device's top left corner gets negative coordinates, so that (0, 0) falls on the margin
  // corner. A left margin of 15 mm puts the left edge at -150.
  mapping.logicalOrigin = {-kTenthsPerMm * setup.leftMargin, -kTenthsPerMm * setup.topMargin};
  canvas.SetMapping(mapping);
}

bool PrintGraphWindow(CBrenmoDoc* document, CPageSetup& setup, const GraphPagePicture& picture,
                      PrinterPort& printer, std::string& error) {
  std::string title = document != nullptr ? document->GetTitle() : std::string{};
  if (title.empty()) title = LoadResString(kStrUntitled);
  if (!printer.BeginDocument(title)) {
    error = printer.LastError();
    return false;
  }
  const PrinterPage page = printer.Page();
  // Without a canvas or a resolution nothing is drawn, yet the job that was begun is still ended
  // below, and that call decides the result.
  if (ChartCanvas* canvas = printer.PageCanvas(); canvas != nullptr && page.dotsPerInch > 0) {
    canvas->SaveState();
    MapGraphPage(*canvas, setup, page.dotsPerInch);
    DrawGraphPage(*canvas, GraphPageTenths(page.printableWidth, page.dotsPerInch),
                  GraphPageTenths(page.printableHeight, page.dotsPerInch), setup, picture);
    canvas->RestoreState();
  }
  if (!printer.EndDocument()) {
    error = printer.LastError();
    return false;
  }
  return true;
}

}  // namespace quel
