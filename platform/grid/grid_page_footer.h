#pragma once
// The footer of each printed page of a grid: a rule across its top, "Page n
// of m" on the left and the date and time of printing on the right.
#include <string>

#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;
class IClock;
struct LOGFONT;

// The date and time in the locale's own form.
std::string LocaleDateTimeText(const IClock& clock);

// Draws in the grid's font made bold, black on a transparent background.
void DrawGridPageFooter(ChartCanvas& canvas, const CanvasRect& footer, const LOGFONT& gridFont, int page,
                        int pageCount, const IClock& clock);

}  // namespace quel
