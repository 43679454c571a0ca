/*
 * Prints one document in three steps: begin, paint on the page's canvas, end. The body handed to
 * the painter is worked out from the printable area, either directly or through the page setup.
 */
#include "outputs/common/ui/graph_picture_print.h"

#include <utility>

#include "core/app/printer_port.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/scaled_drawing.h"
#include "outputs/common/graph_picture.h"

namespace quel {

namespace {

constexpr int kTenthsMmPerInch = 254;

}  // namespace

bool PrintGraphPicture(PrinterPort& printer, const std::string& title, const GraphBodyPainter& paint,
                       std::string& error, const CPageSetup* setup) {
  if (!printer.BeginDocument(title)) {
    error = printer.LastError();
    return false;
  }
  const PrinterPage page = printer.Page();
  // This also guards the divisions by the resolution below. Without a canvas nothing is painted,
  // but a document once begun is still ended.
  if (ChartCanvas* canvas = printer.PageCanvas(); canvas != nullptr && page.dotsPerInch > 0) {
    const auto units = [&page](int pixels) { return pixels * kGraphPictureDpi / page.dotsPerInch; };
    CScaledGraphics scaled(*canvas, true, false, kGraphPictureDpi);
    // The printable area's corner is the origin.
    const auto tenthsMm = [&page](int pixels) { return MulDivRound(pixels, kTenthsMmPerInch, page.dotsPerInch); };
    // At 600 dots per inch, 4800 printable pixels become 4800 * 254 / 600 = 2032 tenths of a
    // millimetre for the page setup.
    const CanvasRect body =
        setup != nullptr
            ? GraphPictureBodyOnPage(*setup, tenthsMm(page.printableWidth), tenthsMm(page.printableHeight))
            : CanvasRect{0, 0, units(page.printableWidth), units(page.printableHeight)};
    paint(*canvas, body);
  }
  if (!printer.EndDocument()) {
    error = printer.LastError();
    return false;
  }
  return true;
}

}  // namespace quel
