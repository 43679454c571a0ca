/*
 * Draws the rule, page number and print time at the foot of a printed grid page. PrintGrid calls
 * it once per page, after the page's cells, with a rectangle as high as GridPrintFooterHeight
 * says.
 */
#include "platform/grid/grid_page_footer.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "core/app/clock.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/log_font.h"
#include "platform/string_ids.h"

namespace quel {
namespace {

constexpr int kBoldWeight = 700;

}  // namespace

std::string LocaleDateTimeText(const IClock& clock) {
  const std::time_t now = std::chrono::system_clock::to_time_t(clock.Now());
  std::tm local{};
  // A time that cannot be converted gives an empty text, and the footer then shows just the page
  // number.
  if (localtime_r(&now, &local) == nullptr) return {};
  std::ostringstream text;
  // Takes the program's global locale, which decides the form "%c" produces.
  text.imbue(std::locale());
  text << std::put_time(&local, "%c");
  return text.str();
}

void DrawGridPageFooter(ChartCanvas& canvas, const CanvasRect& footer, const LOGFONT& gridFont, int page,
                        int pageCount, const IClock& clock) {
  canvas.SaveState();
  canvas.SetPen(CanvasPen{});
  canvas.MoveTo({footer.left, footer.top});
  canvas.LineTo({footer.right, footer.top});
  LOGFONT bold = gridFont;
  bold.lfWeight = kBoldWeight;
  canvas.SetFont(bold);
  canvas.SetTextColour(0);
  // Both texts share the whole rectangle and differ just in their alignment.
  const unsigned layout = kTextSingleLine | kTextVCentre;
  canvas.DrawText(footer, Format(LoadResString(kStrPageOfPages), page, pageCount), kTextLeft | layout);
  canvas.DrawText(footer, LocaleDateTimeText(clock), kTextRight | layout);
  canvas.RestoreState();
}

}  // namespace quel
