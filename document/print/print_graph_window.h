#pragma once
// A graph window's printout: its picture on one page, between the page
// setup's header and footer, printed or drawn for the preview.
#include <functional>
#include <string>

#include "platform/drawing/canvas_types.h"

namespace quel {

class CBrenmoDoc;
class CPageSetup;
class ChartCanvas;
class PrinterPort;

// Draws the window's picture stretched over `body`, given in 0.1 mm on the
// canvas as it is mapped when called (origin at the page's top left margin
// corner).
using GraphPagePicture = std::function<void(ChartCanvas& canvas, const CanvasRect& body)>;

// A printable area of that many device pixels in whole millimetres times 10.
int GraphPageTenths(int pixels, int dotsPerInch);

// The page in 0.1 mm from the top left margin corner: the header (page 1
// of 1), the body below it, then the footer. A block shown on no pages is
// left out; the body keeps its place.
void DrawGraphPage(ChartCanvas& canvas, int pageWidth, int pageHeight, CPageSetup& setup,
                   const GraphPagePicture& picture, bool preview = false);

// Where the picture goes on such a page.
CanvasRect GraphPageBody(const CPageSetup& setup, int pageWidth, int pageHeight);

// Prints one page on `printer` under the document's title ("Untitled" when
// it has none, or without a document); false with the printer's error when
// the job could not be started or finished.
bool PrintGraphWindow(CBrenmoDoc* document, CPageSetup& setup, const GraphPagePicture& picture,
                      PrinterPort& printer, std::string& error);

// Maps `canvas` to 0.1 mm with the origin at the margins, on a device of
// `dotsPerInch`; the caller saves and restores the canvas state.
void MapGraphPage(ChartCanvas& canvas, const CPageSetup& setup, int dotsPerInch);

}  // namespace quel
