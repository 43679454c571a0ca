/*
 * Lays the ground of a cell and decides where its check box sits and whether it is ticked. The
 * ground is painted before the rest of the cell, and again when a host's drawing has failed, so it
 * covers the whole cell and depends on its arguments alone.
 */
#include "companions/quelgrid/paint/cell_layers.h"

#include <cctype>
#include <charconv>
#include <string>

#include "core/colours/ole_colour.h"
#include "platform/drawing/canvas_controls.h"
#include "platform/drawing/chart_canvas.h"

namespace quel {

namespace {

bool EqualsTrueWord(std::string_view text) {
  static constexpr std::string_view kTrue = "true";
  if (text.size() != kTrue.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != kTrue[i]) return false;
  }
  return true;
}

}  // namespace

bool GridCellTextIsTrue(std::string_view text) {
  // The word is compared untrimmed, blanks are dropped for numbers only: " True" stays clear while
  // " 2 " ticks the box.
  if (EqualsTrueWord(text)) return true;
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  // std::from_chars does not accept a leading plus sign, so it is taken off first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double number = 0;
  const char* end = digits.data() + digits.size();
  const auto result = std::from_chars(digits.data(), end, number);
  return !digits.empty() && result.ec == std::errc() && result.ptr == end && number != 0;
}

CanvasPoint GridCheckBoxOrigin(int width, int height, std::int32_t textAlign, int gridLineWidth) {
  CanvasPoint origin{2, 2};
  const auto flags = static_cast<unsigned>(textAlign);
  if ((flags & kTextRight) != 0) {
    // With a width of 60 and a line of 1 the box starts at 60 - 1 - 13 - 4 = 42; centred it starts
    // at 47 / 2 = 23.
    origin.x = width - gridLineWidth - kCheckBoxSize - 4;
  } else if ((flags & kTextCentre) != 0) {
    origin.x = (width - kCheckBoxSize) / 2;
  }
  if ((flags & kTextBottom) != 0) {
    origin.y = height - gridLineWidth - kCheckBoxSize - 4;
  } else if ((flags & kTextVCentre) != 0) {
    origin.y = (height - kCheckBoxSize) / 2;
  }
  return origin;
}

void PaintGridCellGround(ChartCanvas& canvas, const GridCellLook& look, int width, int height,
                         std::optional<ColourRef> selection, std::uint8_t alpha) {
  const CanvasRect cell{0, 0, width, height};
  if (selection && alpha != 255) {
    // A veil shows the ground the cell shows: the selection's.
    canvas.FillRect(cell, CanvasBrush::Solid(*selection, alpha));
    return;
  }
  if (look.GradientMode == 0) {
    // A back colour that does not translate leaves the ground unpainted.
    if (const auto colour = OleTranslateColor(look.BackColor)) {
      canvas.FillRect(cell, CanvasBrush::Solid(*colour, alpha));
    }
  } else if (look.GradientMode >= 1 && look.GradientMode <= 4) {
    const auto from = static_cast<ColourRef>(look.GradientStart.Color);
    const auto to = static_cast<ColourRef>(look.GradientStop.Color);
    const bool vertical = look.GradientMode >= 3;
    // Modes 2 and 4 start at the right and at the bottom.
    const bool reversed = look.GradientMode == 2 || look.GradientMode == 4;
    CanvasBrush brush = CanvasBrush::Gradient(cell, vertical, reversed ? to : from, reversed ? from : to);
    brush.alpha = alpha;
    canvas.FillRect(cell, brush);
  }
  // Only an opaque selection gets this far, and it covers the colour or gradient just painted.
  if (selection) canvas.FillRect(cell, CanvasBrush::Solid(*selection));
}

}  // namespace quel
