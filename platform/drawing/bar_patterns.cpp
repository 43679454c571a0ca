/*
 * Turns a bar fill pattern number into a brush. CreateBarPatternBrush deals with 0 and 1 itself,
 * looks 2-7 up among the hatches and sends 8-10 through TableResource and BarPatternBitmap to the
 * shared program patterns. A lookup that finds no bits ends in a null brush.
 */
#include "platform/drawing/bar_patterns.h"

#include "core/fill_patterns.h"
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

constexpr int kBitmapsAfterGap = 3;

// Indexed by pattern - 2, so the order matters: pattern 4 takes entry 2, the diagonal cross.
constexpr std::array<int, 6> kHatchOfPattern{kHatchForwardDiagonal, kHatchCross, kHatchDiagonalCross,
                                             kHatchBackwardDiagonal, kHatchHorizontal, kHatchVertical};

int TableResource(int entry) {
  return entry < kTableEntriesBeforeGap ? kFirstTableResource + entry
                                        : kFirstResourceAfterGap + entry - kTableEntriesBeforeGap;
}

}  // namespace

std::optional<std::array<std::uint8_t, 8>> BarPatternBitmap(int resource) {
  // Undoes TableResource for the entries after the gap: 114 gives n = 1 and table entry 12.
  const int n = resource - kFirstResourceAfterGap;
  if (n < 0 || n >= kBitmapsAfterGap) return std::nullopt;
  return ProgramFillPatterns()[static_cast<std::size_t>(kTableEntriesBeforeGap + n)];
}

CanvasBrush CreateBarPatternBrush(int pattern, ColourRef colour, ColourRef textColour, ColourRef background) {
  if (pattern < 0 || pattern > kLastBarPattern) return CanvasBrush::Null();
  if (pattern == 0) return CanvasBrush::Solid(0xFFFFFF);
  if (pattern == 1) return CanvasBrush::Solid(colour);
  if (pattern < kFirstBitmapPattern) {
    const auto bits = HatchPattern(kHatchOfPattern[static_cast<std::size_t>(pattern - 2)]);
    return bits ? CanvasBrush::Pattern(*bits, colour, background) : CanvasBrush::Null();
  }
  // Pattern 9 becomes entry 12, which is resource 114.
  const auto bits = BarPatternBitmap(TableResource(pattern + kBitmapTableShift));
  return bits ? CanvasBrush::Pattern(*bits, textColour, background) : CanvasBrush::Null();
}

}  // namespace quel
