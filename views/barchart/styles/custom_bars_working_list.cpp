/*
 * Holds reversed copies of a view's custom bar definitions and applies edits to the selected ones;
 * the list passed in stays as it was, and Result gives the edited one. The selection is a list of
 * positions that index the copies unchecked, so Select, Add, Move and DeleteSelected each leave it
 * holding only valid, distinct positions. Reading goes through TextOf, which turns a value into
 * text so that SharedText can compare copies whatever the value's type. Writing goes through
 * IntMember and StyleOf, which reach the member inside the copy itself.
 */
#include "views/barchart/styles/custom_bars_working_list.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "model/fields/task_fields.h"

namespace quel {

namespace {

constexpr std::string_view kRecordBreakers = "\t\r\n";
constexpr std::string_view kDescriptionRemoved = "#\t\r\n";

// Leading blanks, an optional sign, digits up to the first other character.
std::optional<int> LeadingInteger(std::string_view text) {
  // " -12abc" gives -12, while "abc" and a lone "-" give none, so callers can tell a missing
  // number from a zero.
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long long value = 0;
  bool digits = false;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
    digits = true;
    // Capping after each digit keeps both the running product and the final int from overflowing,
    // however long the text: "99999999999" ends as 1000000000.
    value = std::min<long long>(value * 10 + (text[at] - '0'), 1'000'000'000LL);
  }
  if (!digits) return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

// Null for the values that are not plain integers (the two date fields, the description and the
// condition value); callers test for it before they read or write.
int* IntMember(CCustomBars& bar, CustomBarValue value) {
  switch (value) {
    case CustomBarValue::display: return &bar.display;
    case CustomBarValue::row: return &bar.row;
    case CustomBarValue::topText: return &bar.topText;
    case CustomBarValue::leftText: return &bar.leftText;
    case CustomBarValue::rightText: return &bar.rightText;
    case CustomBarValue::insideText: return &bar.insideText;
    case CustomBarValue::taskKind: return &bar.taskKind;
    case CustomBarValue::conditionJoin: return &bar.conditionJoin;
    case CustomBarValue::conditionField: return &bar.conditionField;
    case CustomBarValue::conditionOperator: return &bar.conditionOperator;
    case CustomBarValue::inFront: return &bar.inFront;
    default: return nullptr;
  }
}

ShapeStyle& StyleOf(CCustomBars& bar, CustomBarStyle style) {
  if (style == CustomBarStyle::startSymbol) return bar.startSymbol;
  if (style == CustomBarStyle::finishSymbol) return bar.finishSymbol;
  return bar.bar;
}

const ShapeStyle& StyleOf(const CCustomBars& bar, CustomBarStyle style) {
  // The cast only lets both overloads share one choice of member; the result goes out as const
  // again.
  return StyleOf(const_cast<CCustomBars&>(bar), style);
}

}  // namespace

std::string StripCharacters(std::string_view text, std::string_view remove) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (remove.find(c) == std::string_view::npos) kept.push_back(c);
  return kept;
}

CustomBarsWorkingList::CustomBarsWorkingList(const std::vector<CCustomBars>& viewList, const CTaskFields* fields)
    : fields_(fields), items_(viewList.rbegin(), viewList.rend()) {
  // Position 0 is the view's last definition. An empty list starts with nothing selected, since
  // there is no position 0 to index.
  if (!items_.empty()) selected_ = {0};
}

void CustomBarsWorkingList::Select(std::vector<int> positions) {
  const int count = static_cast<int>(items_.size());
  std::erase_if(positions, [count](int at) { return at < 0 || at >= count; });
  // Duplicates are dropped without sorting, because the first position is the caret. With six
  // copies, {5, 2, 5, -1} becomes {5, 2}. DeleteSelected also relies on there being no duplicates.
  std::vector<int> unique;
  for (int at : positions)
    if (std::find(unique.begin(), unique.end(), at) == unique.end()) unique.push_back(at);
  selected_ = std::move(unique);
}

int CustomBarsWorkingList::FieldIdOf(const CFieldName& name) const {
  // Without the plan's fields nothing can be resolved, so the id held in the reference is used.
  return fields_ != nullptr ? name.FindCurrentId(*fields_) : name.GetFieldId();
}

std::optional<std::string> CustomBarsWorkingList::TextOf(const CCustomBars& bar, CustomBarValue value) const {
  switch (value) {
    case CustomBarValue::startField: return std::to_string(FieldIdOf(bar.startField));
    case CustomBarValue::endField: return std::to_string(FieldIdOf(bar.endField));
    case CustomBarValue::description: return bar.description;
    case CustomBarValue::conditionValue: return bar.conditionValue;
    default: break;
  }
  // The cast is needed only to share IntMember with the writers; the member is just read here.
  int* member = IntMember(const_cast<CCustomBars&>(bar), value);
  return member != nullptr ? std::optional<std::string>(std::to_string(*member)) : std::nullopt;
}

std::optional<std::string> CustomBarsWorkingList::SharedText(CustomBarValue value) const {
  if (selected_.empty()) return std::nullopt;
  const std::optional<std::string> first = TextOf(items_[static_cast<std::size_t>(selected_.front())], value);
  for (int at : selected_)
    if (TextOf(items_[static_cast<std::size_t>(at)], value) != first) return std::nullopt;
  return first;
}

std::optional<int> CustomBarsWorkingList::SharedInt(CustomBarValue value) const {
  const std::optional<std::string> text = SharedText(value);
  // None can mean differing copies, an empty selection, or a shared text that does not begin with
  // a number.
  if (!text.has_value()) return std::nullopt;
  return LeadingInteger(*text);
}

std::optional<bool> CustomBarsWorkingList::ConditionUsable() const {
  const std::optional<int> field = SharedInt(CustomBarValue::conditionField);
  if (!field.has_value()) return std::nullopt;
  return *field != CCustomBars::kNoConditionField;
}

ShapeStyleMerge CustomBarsWorkingList::MergedStyle(CustomBarStyle style) const {
  if (selected_.empty()) return ShapeStyleMerge();
  ShapeStyleMerge merge(StyleOf(items_[static_cast<std::size_t>(selected_.front())], style));
  for (int at : selected_) merge.Add(StyleOf(items_[static_cast<std::size_t>(at)], style));
  return merge;
}

void CustomBarsWorkingList::SetInt(CustomBarValue value, int number) {
  for (int at : selected_) {
    CCustomBars& bar = items_[static_cast<std::size_t>(at)];
    if (value == CustomBarValue::startField || value == CustomBarValue::endField) {
      CFieldName& name = value == CustomBarValue::startField ? bar.startField : bar.endField;
      // With the plan's fields the whole reference is set through SetField; without them only the
      // id can be stored.
      if (fields_ != nullptr)
        name.SetField(*fields_, number);
      else
        name.FieldId = number;
      continue;
    }
    // Clamping here covers both SetInt and a row typed as text: 250 is stored as 100. Reusing the
    // parameter is harmless, as clamping it again for the next copy changes nothing.
    if (value == CustomBarValue::row) number = std::clamp(number, kMinimumRow, kMaximumRow);
    if (int* member = IntMember(bar, value)) *member = number;
  }
}

void CustomBarsWorkingList::SetText(CustomBarValue value, std::string_view text) {
  if (value == CustomBarValue::row) {
    // Row is handed to SetInt so that typed text gets the same limits.
    if (const std::optional<int> number = LeadingInteger(text)) SetInt(value, *number);
    // An empty box (differing rows) or no digits leaves every row alone.
    return;
  }
  const std::string kept = StripCharacters(text, value == CustomBarValue::description ? kDescriptionRemoved
                                                                                        : kRecordBreakers);
  // Only the description and the condition value are written as text; apart from row, handled
  // above, other values pass through without effect.
  for (int at : selected_) {
    CCustomBars& bar = items_[static_cast<std::size_t>(at)];
    if (value == CustomBarValue::description) bar.description = kept;
    if (value == CustomBarValue::conditionValue) bar.conditionValue = kept;
  }
}

void CustomBarsWorkingList::ApplyStyle(CustomBarStyle style, const ShapeStyleMerge& changes) {
  for (int at : selected_) changes.ApplyTo(StyleOf(items_[static_cast<std::size_t>(at)], style));
}

void CustomBarsWorkingList::Add() {
  CCustomBars bar;
  bar.conditionOperator = 0;
  // The end of this list is the front of the stored order, so a new definition comes first in
  // Result until it is moved.
  items_.push_back(bar);
  selected_ = {static_cast<int>(items_.size()) - 1};
}

void CustomBarsWorkingList::DeleteSelected() {
  std::vector<int> doomed = selected_;
  // Erasing from the highest position down keeps the remaining positions valid. For {1, 3},
  // erasing 1 first would shift the copy at 3 to 2, and the wrong one would go next.
  std::sort(doomed.rbegin(), doomed.rend());
  for (int at : doomed) items_.erase(items_.begin() + at);
  // The old positions no longer name the same copies. Until the next Select or Add, edits change
  // nothing and the shared values are none.
  selected_.clear();
}

bool CustomBarsWorkingList::Move(int step) {
  // With none or several selected nothing moves. A step up in this list is a step towards the end
  // of the stored order, because the list is reversed.
  if (selected_.size() != 1) return false;
  const int from = selected_.front();
  const int to = from + step;
  if (to < 0 || to >= static_cast<int>(items_.size())) return false;
  std::swap(items_[static_cast<std::size_t>(from)], items_[static_cast<std::size_t>(to)]);
  selected_ = {to};
  return true;
}

bool CustomBarsWorkingList::MoveUp() { return Move(-1); }
bool CustomBarsWorkingList::MoveDown() { return Move(1); }

std::vector<CCustomBars> CustomBarsWorkingList::Result() const { return {items_.rbegin(), items_.rend()}; }

}  // namespace quel
