/*
 * Creates custom bar definitions, copies them and converts them to and from tab-separated text.
 * The current form has 18 fields, written by ToText and read back by the text constructor, so the
 * two must agree on positions. ReadVersion7Text reads an older form with a different order,
 * palette colours and its own pattern numbers, and fills an existing object. Copying carries over
 * the definition but leaves the target's drawn value alone. Field texts are picked by number
 * through the small Fields reader.
 */
#include "views/styles/custom_bars.h"

#include <array>
#include <cstddef>

#include "core/text/colour_text.h"
#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "model/fields/task_fields.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr char32_t kTab = U'\t';
constexpr int kStartFieldId = 14;
constexpr int kFinishFieldId = 15;
constexpr std::int32_t kPurple = 0x800080;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr int kCentreHalfBar = 3;
constexpr int kSolidFill = 1;
// Field count from which the older form carries its colours in full.
constexpr int kVersion7FullColourFields = 23;
// The older form's fill patterns as fill styles.
constexpr std::array<int, 11> kVersion7Patterns = {0, 1, 7, 9, 10, 8, 30, 6, 14, 17, 19};

CFieldName BuiltInField(int id) {
  CFieldName field;
  field.FieldId = id;
  return field;
}

// The bar and its two end symbols share one style type. The caller passes kNotSet for the part
// that does not apply: the symbol for a bar, the bar style for a symbol.
ShapeStyle PlanStyle(int barStyle, int symbol) {
  ShapeStyle style;
  style.Value(ShapeStyle::kColor1) = kPurple;
  style.Value(ShapeStyle::kColor2) = kWhite;
  style.Value(ShapeStyle::kColor3) = kWhite;
  style.Value(ShapeStyle::kBackColor) = kWhite;
  style.Value(ShapeStyle::kBorderColor) = 0;
  style.Value(ShapeStyle::kBorderSize) = 0;
  style.Value(ShapeStyle::kBarStyle) = barStyle;
  style.Value(ShapeStyle::kFillStyle) = kSolidFill;
  style.Value(ShapeStyle::kSymbol) = symbol;
  style.Value(ShapeStyle::kShadow) = 0;
  style.Value(ShapeStyle::kTransparency) = 0;
  return style;
}

// Reads fields by number, counted from 0. It keeps a view and not a copy, so the text must outlive
// the reader; both users keep it within one call.
class Fields {
 public:
  explicit Fields(std::string_view text) : text_(text) {}
  std::string Text(int n) const { return GetToken(text_, n, kTab); }
  int Int(int n) const { return ParseIntPrefix(Text(n)); }
  CFieldName Field(int n) const {
    CFieldName field;
    field.FromText(Text(n));
    return field;
  }
  ShapeStyle Style(int n) const {
    ShapeStyle style;
    style.FromString(Text(n));
    return style;
  }

 private:
  std::string_view text_;
};

}  // namespace

// The default bar runs from field 14 to field 15 as a purple solid bar with no border, and both
// end symbols are 0.
CCustomBars::CCustomBars()
    : startField(BuiltInField(kStartFieldId)),
      endField(BuiltInField(kFinishFieldId)),
      description(LoadResString(kStrDefaultDescription)),
      bar(PlanStyle(kCentreHalfBar, ShapeStyle::kNotSet)),
      startSymbol(PlanStyle(ShapeStyle::kNotSet, 0)),
      finishSymbol(PlanStyle(ShapeStyle::kNotSet, 0)) {}

// Positions 0 to 17 mirror the array in ToText. A new field has to be added to both at the same
// place, or the later fields are read from the wrong position.
CCustomBars::CCustomBars(std::string_view text) {
  const Fields fields(text);
  row = fields.Int(0);
  startField = fields.Field(1);
  endField = fields.Field(2);
  description = fields.Text(3);
  bar = fields.Style(4);
  startSymbol = fields.Style(5);
  finishSymbol = fields.Style(6);
  topText = fields.Int(7);
  leftText = fields.Int(8);
  rightText = fields.Int(9);
  insideText = fields.Int(10);
  inFront = fields.Int(11);
  display = fields.Int(12);
  taskKind = fields.Int(13);
  conditionJoin = fields.Int(14);
  conditionField = fields.Int(15);
  conditionOperator = fields.Int(16);
  conditionValue = fields.Text(17);
}

// Goes through the assignment, so the rule that drawn is not copied is kept in one place.
CCustomBars::CCustomBars(const CCustomBars& other) { *this = other; }

// Members are copied one by one, so a new member must be added here or copies will lose it. The
// target's own drawn value is kept.
CCustomBars& CCustomBars::operator=(const CCustomBars& other) {
  if (this == &other) return *this;
  const int ownDrawn = drawn;
  row = other.row;
  startField = other.startField;
  endField = other.endField;
  description = other.description;
  topText = other.topText;
  leftText = other.leftText;
  rightText = other.rightText;
  insideText = other.insideText;
  display = other.display;
  taskKind = other.taskKind;
  conditionJoin = other.conditionJoin;
  conditionField = other.conditionField;
  inFront = other.inFront;
  conditionOperator = other.conditionOperator;
  conditionValue = other.conditionValue;
  bar = other.bar;
  startSymbol = other.startSymbol;
  finishSymbol = other.finishSymbol;
  drawn = ownDrawn;
  return *this;
}

std::string CCustomBars::ToText(CTaskFields* fields) const {
  // The conversion works on a copy, so the bar's own field references stay as they are in this
  // const method. With a field table given, the reference is written with its help.
  const auto reference = [fields](const CFieldName& field) {
    CFieldName copy = field;
    return fields != nullptr ? copy.ToText(*fields) : copy.ToText();
  };
  const std::array<std::string, 18> parts = {
      IntToText(row),           reference(startField),    reference(endField),    description,
      bar.ToString(),           startSymbol.ToString(),   finishSymbol.ToString(), IntToText(topText),
      IntToText(leftText),      IntToText(rightText),     IntToText(insideText),  IntToText(inFront),
      IntToText(display),       IntToText(taskKind),      IntToText(conditionJoin), IntToText(conditionField),
      IntToText(conditionOperator), conditionValue};
  std::string text;
  // Tabs go between the parts and not after the last, so 18 parts have 17 tabs.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += '\t';
    text += parts[i];
  }
  return text;
}

// Changes an existing object: style values the older form does not carry, such as the second and
// third colours, keep what they had. Field references are bare field numbers here, not the
// reference texts of the current form.
void CCustomBars::ReadVersion7Text(std::string_view text) {
  const Fields fields(text);
  const auto palette = [&fields](int n) { return static_cast<std::int32_t>(PaletteColour(fields.Int(n))); };
  row = fields.Int(0);
  startField = BuiltInField(fields.Int(1));
  endField = BuiltInField(fields.Int(2));
  bar.Value(ShapeStyle::kColor1) = palette(3);
  // The number indexes the table of older patterns: 3 becomes fill style 9, while 11 or a negative
  // number lies outside the eleven entries and becomes solid.
  const int pattern = fields.Int(4);
  // A pattern outside the older table is drawn solid.
  bar.Value(ShapeStyle::kFillStyle) =
      pattern >= 0 && pattern < static_cast<int>(kVersion7Patterns.size()) ? kVersion7Patterns[static_cast<std::size_t>(pattern)]
                                                                            : kSolidFill;
  bar.Value(ShapeStyle::kBarStyle) = fields.Int(5);
  // The older text has no border fields, so the border is set to size 1 in the bar's palette
  // colour.
  bar.Value(ShapeStyle::kBorderSize) = 1;
  bar.Value(ShapeStyle::kBorderColor) = bar.Value(ShapeStyle::kColor1);
  description = fields.Text(6);
  startSymbol.Value(ShapeStyle::kSymbol) = fields.Int(7);
  startSymbol.Value(ShapeStyle::kColor1) = palette(8);
  finishSymbol.Value(ShapeStyle::kSymbol) = fields.Int(9);
  finishSymbol.Value(ShapeStyle::kColor1) = palette(10);
  topText = fields.Int(11);
  leftText = fields.Int(12);
  rightText = fields.Int(13);
  insideText = fields.Int(14);
  display = fields.Int(15);
  taskKind = fields.Int(16);
  conditionJoin = fields.Int(17);
  conditionField = fields.Int(18);
  conditionOperator = fields.Int(19);
  conditionValue = fields.Text(20);
  inFront = fields.Int(21);
  // Longer texts also carry colours as plain values. They replace the palette colours set above,
  // so this step has to come after them.
  if (CountTokens(text, kTab) >= kVersion7FullColourFields) {
    bar.Value(ShapeStyle::kColor1) = fields.Int(22);
    startSymbol.Value(ShapeStyle::kColor1) = fields.Int(23);
    finishSymbol.Value(ShapeStyle::kColor1) = fields.Int(24);
  }
}

}  // namespace quel
