/*
 * Converts a style between its eleven numbers and their text form, lays a partial style over a
 * complete one, and turns stored colours into ARGB for painting. The value -1 means "not set" to
 * Merge, while 0 is a real value that overrides.
 */
#include "core/shape_style.h"

#include <charconv>
#include <iterator>

#include "core/dates/number_conversion.h"
#include "core/text/tokens.h"

namespace quel {
namespace {

// Indexed by the transparency step; step 3, for example, gives 190.
constexpr std::array<std::uint8_t, ShapeStyle::kTransparencySteps> kStepAlpha{255, 230, 215, 190, 165,
                                                                            140, 115, 90,  65,  40};
constexpr std::int32_t kBlankShapeColour = 0xFFFFFF;

}  // namespace

void ShapeStyle::SetBlank() {
  // The fill must come first or it would wipe the colours. Since 0 counts as set, a blank style
  // passed to Merge replaces everything.
  Values.fill(0);
  for (const int n : {kColor1, kColor2, kColor3, kBackColor, kBorderColor}) Value(n) = kBlankShapeColour;
}

std::string ShapeStyle::ToString() const {
  // Every task writes three: the digits go straight into one text.
  char text[kValueCount * 12];
  // Twelve characters per value suffice: "-2147483648" takes 11, plus one separator.
  char* end = text;
  for (std::size_t i = 0; i < Values.size(); ++i) {
    if (i > 0) *end++ = '|';
    end = std::to_chars(end, std::end(text), Values[i]).ptr;
  }
  return std::string(text, end);
}

// A short text such as "5|7" leaves nine zeros, not nine unset values.
void ShapeStyle::FromString(std::string_view text) {
  for (int i = 0; i < kValueCount; ++i)
    Values[static_cast<std::size_t>(i)] = ParseIntPrefix(GetToken(text, i, U'|'));
}

ShapeStyle ShapeStyle::Merge(const ShapeStyle& specific) const {
  ShapeStyle merged = *this;
  for (std::size_t i = 0; i < Values.size(); ++i)
    if (specific.Values[i] != kNotSet) merged.Values[i] = specific.Values[i];
  return merged;
}

std::uint8_t ShapeStyle::Alpha() const {
  const std::int32_t step = Value(kTransparency);
  return step >= 0 && step < kTransparencySteps ? kStepAlpha[static_cast<std::size_t>(step)] : kStepAlpha[0];
}

// With step 0, 0x00FF8040 becomes 0xFF4080FF: red and blue change places. The colour's top byte is
// ignored, so an unset -1 comes out white.
std::uint32_t ShapeStyle::ToArgb(std::int32_t colour) const {
  const auto bits = static_cast<std::uint32_t>(colour);
  const std::uint32_t red = bits & 0xFFu;
  const std::uint32_t green = (bits >> 8) & 0xFFu;
  const std::uint32_t blue = (bits >> 16) & 0xFFu;
  return std::uint32_t{Alpha()} << 24 | red << 16 | green << 8 | blue;
}

}  // namespace quel
