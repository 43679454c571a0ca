#include "companions/quelgrid/paint/cell_layers.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

#include "core/colours/ole_colour.h"
#include "platform/drawing/chart_canvas.h"

namespace quel {

namespace {

constexpr ColourRef kCheckWhite = 0xFFFFFF;
constexpr ColourRef kCheckFace = 0xC0C0C0;   // a disabled box's inside
constexpr ColourRef kCheckFrame = 0x808080;  // flat frame and the 3-D shadow
constexpr ColourRef kCheckDark = 0x404040;   // the 3-D inner shadow
constexpr ColourRef kCheckLight = 0xE0E0E0;  // the 3-D inner light
constexpr ColourRef kCheckTick = 0x000000;
constexpr ColourRef kCheckTickDisabled = 0x808080;

bool EqualsTrueWord(std::string_view text) {
  static constexpr std::string_view kTrue = "true";
  if (text.size() != kTrue.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != kTrue[i]) return false;
  }
  return true;
}

void Line(ChartCanvas& canvas, ColourRef colour, CanvasPoint from, CanvasPoint to) {
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, colour, true, 255});
  canvas.MoveTo(from);
  canvas.LineTo(to);
}

}  // namespace

bool GridCellTextIsTrue(std::string_view text) {
  if (EqualsTrueWord(text)) return true;
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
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
    origin.x = width - gridLineWidth - kGridCheckBoxSize - 4;
  } else if ((flags & kTextCentre) != 0) {
    origin.x = (width - kGridCheckBoxSize) / 2;
  }
  if ((flags & kTextBottom) != 0) {
    origin.y = height - gridLineWidth - kGridCheckBoxSize - 4;
  } else if ((flags & kTextVCentre) != 0) {
    origin.y = (height - kGridCheckBoxSize) / 2;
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
  if (selection) canvas.FillRect(cell, CanvasBrush::Solid(*selection));
}

void PaintGridCheckBox(ChartCanvas& canvas, CanvasPoint origin, bool ticked, bool disabled, bool threeD) {
  const int x = origin.x;
  const int y = origin.y;
  const int n = kGridCheckBoxSize;
  canvas.SaveState();
  if (threeD) {
    canvas.FillRect({x + 2, y + 2, x + n - 2, y + n - 2}, CanvasBrush::Solid(disabled ? kCheckFace : kCheckWhite));
    // Sunken: shadow top and left, light bottom and right, twice.
    Line(canvas, kCheckFrame, {x, y + n - 1}, {x, y});
    Line(canvas, kCheckFrame, {x, y}, {x + n, y});
    Line(canvas, kCheckDark, {x + 1, y + n - 2}, {x + 1, y + 1});
    Line(canvas, kCheckDark, {x + 1, y + 1}, {x + n - 1, y + 1});
    Line(canvas, kCheckWhite, {x, y + n - 1}, {x + n, y + n - 1});
    Line(canvas, kCheckWhite, {x + n - 1, y}, {x + n - 1, y + n - 1});
    Line(canvas, kCheckLight, {x + 1, y + n - 2}, {x + n - 1, y + n - 2});
    Line(canvas, kCheckLight, {x + n - 2, y + 1}, {x + n - 2, y + n - 2});
  } else {
    canvas.FillRect({x + 1, y + 1, x + n - 1, y + n - 1}, CanvasBrush::Solid(disabled ? kCheckFace : kCheckWhite));
    canvas.SetPen(CanvasPen{PenStyle::solid, 1, kCheckFrame, true, 255});
    canvas.SetBrush(CanvasBrush::Null());
    canvas.Rectangle({x, y, x + n, y + n});
  }
  if (ticked) {
    // The tick: down from (3, 5) to (5, 7), then up to (9, 3), three rows thick.
    canvas.SetPen(CanvasPen{PenStyle::solid, 1, disabled ? kCheckTickDisabled : kCheckTick, true, 255});
    for (int dy = 0; dy < 3; ++dy) {
      const std::array<CanvasPoint, 3> tick{CanvasPoint{x + 3, y + 5 + dy}, CanvasPoint{x + 5, y + 7 + dy},
                                            CanvasPoint{x + 10, y + 2 + dy}};
      canvas.Polyline(tick);
    }
  }
  canvas.RestoreState();
}

}  // namespace quel
