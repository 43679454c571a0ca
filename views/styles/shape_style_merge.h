#pragma once
// One style standing for several selected ones in a style dialog: the values
// all of them share, and a mixed marker for the others. Writing back puts
// only the values marked for writing into each selected style.
#include <array>

#include "core/shape_style.h"

namespace quel {

class ShapeStyleMerge {
 public:
  // Every value not set, every value the same.
  ShapeStyleMerge() { m_same.fill(true); }
  explicit ShapeStyleMerge(const ShapeStyle& style) : m_style(style) { m_same.fill(true); }

  // Clears the flag of every value in which `style` differs from the
  // reference; the reference itself is kept.
  void Add(const ShapeStyle& style);
  // The reference with each mixed value replaced: white for the five
  // colours, -1 (or -2 when `markMixed`) for the others.
  ShapeStyle GetMergedStyle(bool markMixed = false) const;
  // Writes into `target` every value whose flag is clear.
  void ApplyTo(ShapeStyle& target) const;

  // Value n counted from 1, as ShapeStyle counts them.
  bool IsSame(int n) const { return m_same.at(static_cast<std::size_t>(n - 1)); }
  void SetSame(int n, bool same) { m_same.at(static_cast<std::size_t>(n - 1)) = same; }

  std::array<bool, ShapeStyle::kValueCount> m_same{};
  ShapeStyle m_style;
};

}  // namespace quel
