#include "outputs/common/ui/graph_picture_print.h"

#include "core/app/printer_port.h"
#include "platform/drawing/scaled_drawing.h"
#include "outputs/common/graph_picture.h"

namespace quel {

bool PrintGraphPicture(PrinterPort& printer, const std::string& title, const GraphBodyPainter& paint,
                       std::string& error) {
  if (!printer.BeginDocument(title)) {
    error = printer.LastError();
    return false;
  }
  const PrinterPage page = printer.Page();
  if (ChartCanvas* canvas = printer.PageCanvas(); canvas != nullptr && page.dotsPerInch > 0) {
    const auto units = [&page](int pixels) { return pixels * kGraphPictureDpi / page.dotsPerInch; };
    CScaledGraphics scaled(*canvas, true, false, kGraphPictureDpi);
    // The painter starts at the printable area's corner.
    paint(*canvas, CanvasRect{0, 0, units(page.printableWidth), units(page.printableHeight)});
  }
  if (!printer.EndDocument()) {
    error = printer.LastError();
    return false;
  }
  return true;
}

}  // namespace quel
