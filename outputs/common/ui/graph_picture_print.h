#pragma once
// A graph picture on one printed page: the page's printable area becomes
// the picture's body, in picture units.
#include <functional>
#include <string>

#include "document/print/print_graph_window.h"
#include "outputs/common/graph_picture.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class CPageSetup;
class ChartCanvas;
class PrinterPort;

// Prints one page; false with the port's error when the document could
// not be started or finished. With a page setup the body is the setup's
// (inside its margins, below its header) on the printable area.
bool PrintGraphPicture(PrinterPort& printer, const std::string& title, const GraphBodyPainter& paint,
                       std::string& error, const CPageSetup* setup = nullptr);

}  // namespace quel
