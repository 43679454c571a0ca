/*
 * Keeps a reference style and one flag per value; Add compares with the reference and only clears
 * flags, so a value found different stays mixed whatever styles follow.
 */
#include "views/styles/shape_style_merge.h"

#include <cstddef>

namespace quel {

namespace {

constexpr std::size_t kMergeColourCount = 5;
constexpr std::int32_t kMergeWhite = 0xFFFFFF;
constexpr std::int32_t kMixedMark = -2;

}  // namespace

void ShapeStyleMerge::Add(const ShapeStyle& style) {
  for (std::size_t i = 0; i < m_same.size(); ++i)
    if (style.Values[i] != m_style.Values[i]) m_same[i] = false;
}

ShapeStyle ShapeStyleMerge::GetMergedStyle(bool markMixed) const {
  ShapeStyle merged = m_style;
  for (std::size_t i = 0; i < m_same.size(); ++i) {
    if (m_same[i]) continue;
    if (i < kMergeColourCount)
      merged.Values[i] = kMergeWhite;
    else
      merged.Values[i] = markMixed ? kMixedMark : ShapeStyle::kNotSet;
  }
  return merged;
}

// A clear flag means "write": with the mask from StylesPaneModel::GetChangeMask, these are the
// edited values.
void ShapeStyleMerge::ApplyTo(ShapeStyle& target) const {
  for (std::size_t i = 0; i < m_same.size(); ++i)
    if (!m_same[i]) target.Values[i] = m_style.Values[i];
}

}  // namespace quel
