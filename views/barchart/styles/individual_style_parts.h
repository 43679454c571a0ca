#pragma once
// Where the task record keeps each part of a task's individual style. The
// record stores them in generic slots (in the order of its plan-file form);
// these accessors give the slots their meaning.
#include <cstddef>
#include <cstdint>

#include "model/records/task_record.h"

namespace quel {

// The individual style's values that mean "not set".
inline constexpr std::int32_t kStyleUnsetColour = -1;
inline constexpr std::int32_t kStyleNoChildLinksSetting = -1;

// Places of the bar texts, in the record's order.
enum class BarTextPlace : std::size_t { top = 0, left = 1, right = 2, inside = 3 };
inline constexpr std::size_t kBarTextPlaces = 4;

// Lines: 0 above the row, 1 below it.
inline constexpr std::size_t kLineAbove = 0;
inline constexpr std::size_t kLineBelow = 1;

struct IndividualStyleParts {
  static std::int32_t& TextColour(CTask& t) { return t.RowStyle[0]; }
  static std::int32_t TextColour(const CTask& t) { return t.RowStyle[0]; }
  // High byte the line above the row, low byte the line below.
  static std::int32_t& LineStyles(CTask& t) { return t.RowStyle[1]; }
  static std::int32_t LineStyles(const CTask& t) { return t.RowStyle[1]; }
  static std::int32_t& MultipleBars(CTask& t) { return t.RowStyle[2]; }
  static std::int32_t MultipleBars(const CTask& t) { return t.RowStyle[2]; }
  static std::int32_t& LineColour(CTask& t, std::size_t line) { return t.RowStyle[3 + line]; }
  static std::int32_t LineColour(const CTask& t, std::size_t line) { return t.RowStyle[3 + line]; }
  static std::int32_t& Show(CTask& t) { return t.RowStyleValue; }
  static std::int32_t Show(const CTask& t) { return t.RowStyleValue; }
  static std::int32_t& BackColour(CTask& t) { return t.IndividualStyleValue; }
  static std::int32_t BackColour(const CTask& t) { return t.IndividualStyleValue; }
  static std::int32_t& IgnoreOutlineColours(CTask& t) { return t.IndividualStyleValue2; }
  static std::int32_t IgnoreOutlineColours(const CTask& t) { return t.IndividualStyleValue2; }
  static std::int32_t& ShowChildLinks(CTask& t) { return t.IndividualStyleValue3; }
  static std::int32_t ShowChildLinks(const CTask& t) { return t.IndividualStyleValue3; }
  // 0 the bar, 1 and 2 the symbols.
  static ShapeStyle& Style(CTask& t, std::size_t which) { return t.ShapeStyles[which]; }
  static const ShapeStyle& Style(const CTask& t, std::size_t which) { return t.ShapeStyles[which]; }
  // The date fields of the two symbols.
  static CFieldName& SymbolField(CTask& t, std::size_t symbol) { return t.ExtraBarTexts[symbol]; }
  static const CFieldName& SymbolField(const CTask& t, std::size_t symbol) { return t.ExtraBarTexts[symbol]; }
  static CFieldName& BarText(CTask& t, BarTextPlace place) { return t.BarTexts[static_cast<std::size_t>(place)]; }
  static const CFieldName& BarText(const CTask& t, BarTextPlace place) {
    return t.BarTexts[static_cast<std::size_t>(place)];
  }

  // One line's style byte (0 default, 1 no line, 2-8 a pen style + 1).
  static int LineStyle(const CTask& t, std::size_t line) {
    const int word = LineStyles(t);
    return line == kLineAbove ? (word >> 8) & 0xFF : word & 0xFF;
  }
  static void SetLineStyle(CTask& t, std::size_t line, int style) {
    const int word = LineStyles(t);
    LineStyles(t) = line == kLineAbove ? (word & 0xFF) | ((style & 0xFF) << 8) : (word & ~0xFF) | (style & 0xFF);
  }
};

}  // namespace quel
