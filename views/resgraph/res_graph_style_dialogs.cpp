/*
 * Keeps the two dialogs' state in plain field objects, apart from the live settings. From copies
 * settings into the fields, the Click, Set and Take methods change only those fields, and ApplyTo
 * writes them back through the same list that From used. accumulateCode and downtimeCode each pack
 * two answers into one letter: the letter is the choice and its case is the on/off switch, so
 * switching off does not lose the choice. The style setters work on whichever style SelectStyle
 * chose last.
 */
#include "views/resgraph/res_graph_style_dialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/dates/number_conversion.h"

namespace quel {

namespace {

// Only ASCII capitals count as upper case, so a code of 0 or any other character reads as lower
// case.
bool IsUpper(std::uint16_t code) { return code >= u'A' && code <= u'Z'; }
std::uint16_t ToUpper(std::uint16_t code) {
  return code >= u'a' && code <= u'z' ? static_cast<std::uint16_t>(code - u'a' + u'A') : code;
}
std::uint16_t ToLower(std::uint16_t code) { return IsUpper(code) ? static_cast<std::uint16_t>(code - u'A' + u'a') : code; }
// `lower` in the case of `like`.
std::uint16_t InCaseOf(std::uint16_t like, char16_t lower) { return IsUpper(like) ? ToUpper(lower) : std::uint16_t{lower}; }

// A typed number, or `previous` when the text gives no finite value.
double TakeNumber(std::string_view text, const ResGraphNumberFormat& numbers, double previous) {
  // Without a parser the typed text is ignored and the previous value stays.
  const double value = numbers.parse ? numbers.parse(text) : previous;
  return std::isfinite(value) ? value : previous;
}

std::string Show(double value, const ResGraphNumberFormat& numbers) {
  return numbers.format ? numbers.format(value) : FormatDouble(value);
}

// The dialogs' fields beside the settings they show, one list for both
// directions so that what is shown is what is written back.
template <class Fields, class Settings, class Visit>
void ForEachContentsField(Fields& fields, Settings& settings, Visit visit) {
  // From passes const settings and ApplyTo const fields, so each lambda can assign in one
  // direction only. A setting left out of this list would be neither loaded nor saved.
  visit(fields.showSupply, settings.showSupply);
  visit(fields.showRemaining, settings.showRemaining);
  visit(fields.showActual, settings.showActual);
  visit(fields.showBudget, settings.showBudget);
  visit(fields.showUtilisation, settings.showUtilisation);
  visit(fields.showOverDemand, settings.showOverDemand);
  visit(fields.calculateMode, settings.calculateMode);
  visit(fields.accumulateCode, settings.accumulateCode);
  visit(fields.valueKind, settings.valueKind);
}

// The nested contents object is not in this list, so From and ApplyTo carry it in a separate step.
// currentStyle is left out too, as it is a selection and not a setting.
template <class Fields, class Settings, class Visit>
void ForEachStylesField(Fields& fields, Settings& settings, Visit visit) {
  visit(fields.styles, settings.styles);
  visit(fields.downtimeCode, settings.downtimeCode);
  visit(fields.scaleMode, settings.scaleMode);
  visit(fields.scaleMinimum, settings.scaleMinimum);
  visit(fields.scaleMaximum, settings.scaleMaximum);
  visit(fields.ruleLines, settings.ruleLines);
  visit(fields.ruleLinesEvery, settings.ruleLinesEvery);
  visit(fields.useMinimumScaleUnit, settings.useMinimumScaleUnit);
  visit(fields.minimumScaleUnit, settings.minimumScaleUnit);
}

}  // namespace

// With a parser that reads plain decimals, "4.6" and step 1 round to 5 and give "6", while "40000"
// and step -1 give 39999, held to "32767".
std::string ResStylesFields::StepSpinText(std::string_view text, int step, const ResGraphNumberFormat& numbers) {
  const double value = numbers.parse ? numbers.parse(text) : ParseDoublePrefix(text);
  // The clamp to a billion comes before lround so that the result fits a 32-bit long and leaves
  // room to add the step. Text that is not finite counts as 0.
  const long whole = std::isfinite(value) ? std::lround(std::clamp(value, -1e9, 1e9)) : 0L;
  return std::to_string(std::clamp(whole + step, long{kSpinMinimum}, long{kSpinMaximum}));
}

// ---- Graph & Sheet Attributes ----

ResContentsFields ResContentsFields::From(const ResGraphSettings& settings) {
  ResContentsFields fields;
  ForEachContentsField(fields, settings, [](auto& field, const auto& kept) { field = kept; });
  return fields;
}

void ResContentsFields::ApplyTo(ResGraphSettings& settings) const {
  ForEachContentsField(*this, settings, [](const auto& field, auto& kept) { kept = field; });
}

bool ResContentsFields::Accumulating() const { return IsUpper(accumulateCode); }

// Only the case changes: 'w' becomes 'W' and back, so the starting point survives switching off
// and on.
void ResContentsFields::SetAccumulating(bool on) { accumulateCode = on ? ToUpper(accumulateCode) : ToLower(accumulateCode); }

// A checked radio writes the capital and so also turns accumulating on. Unchecked leaves 'w',
// which still means plan start but is off.
void ResContentsFields::ClickPlanStart(bool checked) { accumulateCode = checked ? u'W' : u'w'; }

void ResContentsFields::ClickDataDate(bool checked) { accumulateCode = checked ? u'O' : u'o'; }

// ---- Resource Graph Styles ----

ResStylesFields ResStylesFields::From(const ResGraphSettings& settings) {
  ResStylesFields fields;
  ForEachStylesField(fields, settings, [](auto& field, const auto& kept) { field = kept; });
  fields.contents = ResContentsFields::From(settings);
  return fields;
}

void ResStylesFields::ApplyTo(ResGraphSettings& settings) const {
  ForEachStylesField(*this, settings, [](const auto& field, auto& kept) { kept = field; });
  contents.ApplyTo(settings);
}

// An index outside the list, such as -1 for no selection, keeps the old style. The setters index
// the array with currentStyle without checking it again.
void ResStylesFields::SelectStyle(int index) {
  if (index >= 0 && index < kStyleCount) currentStyle = index;
}

void ResStylesFields::SetFill(int fill) {
  if (fill < 0 || fill >= kFillCount) return;
  styles[static_cast<std::size_t>(currentStyle)].fill = static_cast<std::uint8_t>(fill);
  // The link runs one way: picking a pattern for Remaining, or any fill for Over-demand, leaves
  // the other series alone.
  if (currentStyle == kSeriesRemaining && fill == 0) styles[kSeriesOverDemand].fill = 0;
}

void ResStylesFields::SetLine(int line) {
  if (line < 0 || line >= kLineCount || !LineAndTypeEnabled()) return;
  styles[static_cast<std::size_t>(currentStyle)].line = static_cast<std::uint8_t>(line);
}

void ResStylesFields::SetType(int type) {
  if (type < 0 || type >= kTypeCount || !LineAndTypeEnabled()) return;
  styles[static_cast<std::size_t>(currentStyle)].type = static_cast<std::uint8_t>(type);
  // Both directions are needed, since either series may be the selected one. Setting type 2 on
  // Over-demand also sets 2 on Remaining.
  if (currentStyle == kSeriesRemaining) styles[kSeriesOverDemand].type = static_cast<std::uint8_t>(type);
  if (currentStyle == kSeriesOverDemand) styles[kSeriesRemaining].type = static_cast<std::uint8_t>(type);
}

void ResStylesFields::SetColour(ColourRef colour) { styles[static_cast<std::size_t>(currentStyle)].colour = colour; }

// Here upper case means hidden, the reverse of accumulateCode, where upper case means on.
bool ResStylesFields::ShowsDowntime() const { return !IsUpper(downtimeCode); }

void ResStylesFields::SetShowDowntime(bool on) { downtimeCode = on ? ToLower(downtimeCode) : ToUpper(downtimeCode); }

// Unchecking does nothing here, because ClickBehind writes 'b' or 'f' for both of its states. The
// two handlers therefore agree in whichever order they run.
void ResStylesFields::ClickInFront(bool checked) {
  if (checked) downtimeCode = InCaseOf(downtimeCode, u'f');
}

// InCaseOf keeps the hidden state: 'F' becomes 'B', not 'b'.
void ResStylesFields::ClickBehind(bool checked) { downtimeCode = InCaseOf(downtimeCode, checked ? u'b' : u'f'); }

std::string ResStylesFields::TakeScaleMinimum(std::string_view text, const ResGraphNumberFormat& numbers) {
  scaleMinimum = TakeNumber(text, numbers, scaleMinimum);
  return Show(scaleMinimum, numbers);
}

std::string ResStylesFields::TakeScaleMaximum(std::string_view text, const ResGraphNumberFormat& numbers) {
  scaleMaximum = TakeNumber(text, numbers, scaleMaximum);
  return Show(scaleMaximum, numbers);
}

std::string ResStylesFields::TakeRuleLinesEvery(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  // Parsing stops at the first character that is not a digit, so "12 days" gives 12.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow from_chars leaves value untouched, so the sign has to be read from the text.
  if (error == std::errc::result_out_of_range)
    value = !text.empty() && text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  else if (error != std::errc())
    value = 0;
  (void)end;
  // A number can fit long long and still not int: 3000000000 becomes 2147483647.
  ruleLinesEvery = static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
  return std::to_string(ruleLinesEvery);
}

std::string ResStylesFields::TakeMinimumScaleUnit(std::string_view text, const ResGraphNumberFormat& numbers) {
  // Unreadable text keeps the previous unit, but a readable "-3" is replaced by 1 below.
  const double value = TakeNumber(text, numbers, minimumScaleUnit);
  // A unit that is not above 0 would give no label step; the plan file
  // reader mends it the same way.
  minimumScaleUnit = value > 0.0 ? value : 1.0;
  return Show(minimumScaleUnit, numbers);
}

}  // namespace quel
