#pragma once
// What the resource sheet's cells say, on screen and in its export alike:
// the fixed columns' resource fields, each line's value in a period and the
// value's text, and the mark of a text too wide for its cell.
#include <cstddef>
#include <string>

namespace quel {

class CBrenmoDoc;
struct ResGraphSeriesData;

// The text of a fixed column showing `field` for `resource` (-1: none) on a
// line of kind `lineKind`: the field's text on a block's first line, and on
// the other lines only the Row Description.
std::string ResSheetFixedCellText(const CBrenmoDoc& document, int field, int resource, int lineKind,
                                  bool firstLineOfBlock);

// The periods a line has: Over-demand and % Utilized those of Supply.
std::size_t ResSheetLinePeriods(const ResGraphSeriesData& series, int lineKind);
// A line's value in a period: Over-demand max(0, Remaining - Supply) in a
// flagged period, % Utilized Remaining / Supply x 100 (0 without supply);
// 0 past the line's end.
double ResSheetLineValue(const ResGraphSeriesData& series, int lineKind, std::size_t period);

struct ResSheetValueFormat {
  bool hideZeros = false;
  bool costs = false;
  int decimals = 2;
  // The resource has a supply definition (else its Supply shows " - ").
  bool limitedSupply = true;
  // Written to a file: numbers without thousands separators or currency,
  // costs with the plan's cost decimals.
  bool file = false;
};
std::string ResSheetValueText(const CBrenmoDoc& document, double value, int lineKind,
                              const ResSheetValueFormat& format);

// Shown instead of a text wider than its cell less half a character.
inline constexpr const char* kResSheetTooWide = "##############";
bool ResSheetTextFits(int textWidth, int cellWidth, int characterWidth);

}  // namespace quel
