#include "platform/drawing/bar_patterns.h"

#include "platform/drawing/hatch_patterns.h"

namespace quel {
namespace {

constexpr int kFirstBitmapPattern = 8;
// Patterns from 8 on index the shared table of fourteen bitmaps (100-110,
// then 113-115) three entries further on: 8-10 are its entries 11-13.
constexpr int kBitmapTableShift = 3;
constexpr int kTableEntriesBeforeGap = 11;
constexpr int kFirstTableResource = 100;
constexpr int kFirstResourceAfterGap = 113;

constexpr std::array<std::array<std::uint8_t, 8>, 3> kBitmaps113To115{{
    {0xCC, 0xCC, 0x00, 0x00, 0x33, 0x33, 0x00, 0x00},
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},
    {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33},
}};

constexpr std::array<int, 6> kHatchOfPattern{kHatchForwardDiagonal, kHatchCross, kHatchDiagonalCross,
                                             kHatchBackwardDiagonal, kHatchHorizontal, kHatchVertical};

int TableResource(int entry) {
  return entry < kTableEntriesBeforeGap ? kFirstTableResource + entry
                                        : kFirstResourceAfterGap + entry - kTableEntriesBeforeGap;
}

}  // namespace

std::optional<std::array<std::uint8_t, 8>> BarPatternBitmap(int resource) {
  const int n = resource - kFirstResourceAfterGap;
  if (n < 0 || n >= static_cast<int>(kBitmaps113To115.size())) return std::nullopt;
  return kBitmaps113To115[static_cast<std::size_t>(n)];
}

CanvasBrush CreateBarPatternBrush(int pattern, ColourRef colour, ColourRef textColour, ColourRef background) {
  if (pattern < 0 || pattern > kLastBarPattern) return CanvasBrush::Null();
  if (pattern == 0) return CanvasBrush::Solid(0xFFFFFF);
  if (pattern == 1) return CanvasBrush::Solid(colour);
  if (pattern < kFirstBitmapPattern) {
    const auto bits = HatchPattern(kHatchOfPattern[static_cast<std::size_t>(pattern - 2)]);
    return bits ? CanvasBrush::Pattern(*bits, colour, background) : CanvasBrush::Null();
  }
  const auto bits = BarPatternBitmap(TableResource(pattern + kBitmapTableShift));
  return bits ? CanvasBrush::Pattern(*bits, textColour, background) : CanvasBrush::Null();
}

}  // namespace quel
