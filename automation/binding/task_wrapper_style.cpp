// The task's individual style as a script reads and changes it: the bar,
// the two symbols and their date fields, the texts around the bar, the row's
// text attributes and the lines above and below the task. The slots of the
// task record that hold each part are named by IndividualStyleParts, which
// the Gantt chart and the Individual Task Style dialog read too.
#include <cstddef>

#include "automation/binding/task_wrapper.h"
#include "core/shape_style.h"
#include "document/brenmo_doc.h"
#include "model/fields/field_type_queries.h"
#include "model/fields/task_detail_fields.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"
#include "views/barchart/styles/individual_style_parts.h"

namespace quel {

namespace {

using Parts = IndividualStyleParts;

// Reported when the value itself is in range but the task is of a type that cannot carry it.
constexpr int kErrorValueNotSuitable = 5002;
constexpr int kLastMultipleBars = 3;
constexpr int kLastLineStyle = 8;
constexpr int kLastSymbolShape = 19;
constexpr int kLastBarStyle = 11;
// The chart draws fill styles up to its last hatch pattern; a higher one
// would name no pattern.
constexpr int kLastFillStyle = 57;
constexpr int kLastTextShow = 3;
constexpr int kLastTriState = 2;
constexpr int kFirstSymbolField = 10;
constexpr int kLastSymbolField = 140;
constexpr int kBarTextPositions = 4;
// Each text attribute has two bits in FontStyle, "on" and, this many places higher, "off". An on
// bit of 4 thus pairs with an off bit of 1024.
constexpr int kOffShift = 8;

// The range starts at 0 and includes last, so limits passed here are the highest allowed values,
// not counts.
bool InRange(int value, int last) { return value >= 0 && value <= last; }

// Only 1 means the line above; any other number selects the line below and is not refused.
std::size_t LineOf(int line) { return line == 1 ? kLineAbove : kLineBelow; }
// Gives a zero-based index: 1 becomes 0 and any other number becomes 1. The style slots need one
// more, because slot 0 belongs to the bar, so symbol 1 uses slot 1 and the other uses slot 2.
std::size_t SymbolOf(int symbol) { return symbol == 1 ? 0 : 1; }

}  // namespace

// Setters reach the task through OpenPlan, whereas the getters take the record directly.
CTask* CTaskWrapper::StyleTask() { return OpenPlan() != nullptr ? GetTask() : nullptr; }

// The common end of the style setters: it finds the task, lets the callable write to it and
// reports the change. Setters with a range check call StyleTask themselves first, so that a
// missing task stops them before the value is judged.
template <typename Store>
bool CTaskWrapper::StoreStyle(Store store) {
  CTask* task = StyleTask();
  if (task == nullptr) return false;
  // The callable runs before this method returns, which is why the setters may hand in lambdas
  // that capture their parameters by reference.
  store(*task);
  // Style changes pass false for both arguments, where the split setters pass true for the first.
  return Changed(false, false);
}

// ---- Summary rows -------------------------------------------------------------

int CTaskWrapper::GetMultipleBars() const {
  const CTask* task = GetTask();
  return task != nullptr ? Parts::MultipleBars(*task) : 0;
}

bool CTaskWrapper::SetMultipleBars(int mode) {
  CTask* task = StyleTask();
  if (task == nullptr) return false;
  // Range comes before task type: mode 4 is out of range on any task, while mode 2 on a task that
  // is neither summary nor monitor gets kErrorValueNotSuitable.
  if (!InRange(mode, kLastMultipleBars)) return OutOfRange();
  if (task->TaskType != kTaskSummary && task->TaskType != kTaskMonitor)
    return Refuse(kErrorValueNotSuitable, kStrAutomationValueNotSuitable);
  return StoreStyle([mode](CTask& t) { Parts::MultipleBars(t) = mode; });
}

// ---- Lines above and below -------------------------------------------------------

int CTaskWrapper::GetLineStyle(int line) const {
  const CTask* task = GetTask();
  return task != nullptr ? Parts::LineStyle(*task, LineOf(line)) : 0;
}

bool CTaskWrapper::SetLineStyle(int style, int line) {
  if (StyleTask() == nullptr) return false;
  if (!InRange(style, kLastLineStyle)) return OutOfRange();
  return StoreStyle([&](CTask& t) {
    // Only the two bytes of the lines are kept.
    Parts::LineStyles(t) &= 0xFFFF;
    // This has to follow the mask, which works on the packed value that both lines share; the mask
    // turns 0x50203 into 0x0203 before the one line is set.
    Parts::SetLineStyle(t, LineOf(line), style);
  });
}

int CTaskWrapper::GetLineColor(int line) const {
  const CTask* task = GetTask();
  return task != nullptr ? Parts::LineColour(*task, LineOf(line)) : kStyleUnsetColour;
}

bool CTaskWrapper::SetLineColor(int colour, int line) {
  // Colours are stored without a range check, so kStyleUnsetColour, which the getter also gives
  // for a missing task, can be written like any other value.
  return StoreStyle([&](CTask& t) { Parts::LineColour(t, LineOf(line)) = colour; });
}

// ---- Symbols ---------------------------------------------------------------------

int CTaskWrapper::GetSymbolField(int symbol) {
  CTask* task = GetTask();
  CBrenmoDoc* plan = document_.Get();
  if (task == nullptr || plan == nullptr) return -1;
  // The slot holds a field name object rather than a number, so the id is worked out against the
  // plan's task fields on each read.
  return Parts::SymbolField(*task, SymbolOf(symbol)).Resolve(plan->GetTaskFields());
}

bool CTaskWrapper::SetSymbolField(int fieldId, int symbol) {
  CTask* task = StyleTask();
  if (task == nullptr) return false;
  const CTaskFields& fields = document_.Get()->GetTaskFields();
  // The limits apply to the date position that the field maps to, not to the id the script passed:
  // a position of 10 or 140 is accepted, 9 or 141 refused. What gets stored is still the id
  // itself.
  const int dateField = GetDatePositionField(fieldId, fields);
  if (dateField < kFirstSymbolField || dateField > kLastSymbolField) return OutOfRange();
  return StoreStyle([&](CTask& t) { Parts::SymbolField(t, SymbolOf(symbol)).SetField(fields, fieldId); });
}

int CTaskWrapper::GetSymbolColor(int symbol) const {
  const CTask* task = GetTask();
  return task != nullptr ? Parts::Style(*task, 1 + SymbolOf(symbol)).Value(ShapeStyle::kColor1) : ShapeStyle::kNotSet;
}

bool CTaskWrapper::SetSymbolColor(int colour, int symbol) {
  // Value returns a reference into the task's style slot, so the assignment writes straight to the
  // record.
  return StoreStyle([&](CTask& t) { Parts::Style(t, 1 + SymbolOf(symbol)).Value(ShapeStyle::kColor1) = colour; });
}

int CTaskWrapper::GetSymbolShape(int symbol) const {
  const CTask* task = GetTask();
  return task != nullptr ? Parts::Style(*task, 1 + SymbolOf(symbol)).Value(ShapeStyle::kSymbol) : ShapeStyle::kNotSet;
}

bool CTaskWrapper::SetSymbolShape(int shape, int symbol) {
  if (StyleTask() == nullptr) return false;
  if (!InRange(shape, kLastSymbolShape)) return OutOfRange();
  return StoreStyle([&](CTask& t) { Parts::Style(t, 1 + SymbolOf(symbol)).Value(ShapeStyle::kSymbol) = shape; });
}

// ---- Texts around the bar ----------------------------------------------------------

int CTaskWrapper::GetBarTextField(int position) {
  CTask* task = GetTask();
  CBrenmoDoc* plan = document_.Get();
  // kBarTextPositions is a count, so one is taken off for InRange: positions 0 to 3 pass. The
  // check must come before the cast, which would accept any number as a place.
  if (task == nullptr || plan == nullptr || !InRange(position, kBarTextPositions - 1)) return -1;
  return Parts::BarText(*task, static_cast<BarTextPlace>(position)).Resolve(plan->GetTaskFields());
}

bool CTaskWrapper::SetBarTextField(int fieldId, int position) {
  if (StyleTask() == nullptr) return false;
  // Below -1 no field is named at all (the chart would look it up).
  if (fieldId < -1 || !InRange(position, kBarTextPositions - 1)) return OutOfRange();
  const CTaskFields& fields = document_.Get()->GetTaskFields();
  return StoreStyle([&](CTask& t) {
    CFieldName& text = Parts::BarText(t, static_cast<BarTextPlace>(position));
    // An id of -1 clears the text by putting an empty field name in the slot; only ids from 0 up
    // are looked up in the plan's fields.
    if (fieldId == -1)
      text = CFieldName();
    else
      text.SetField(fields, fieldId);
  });
}

// ---- The bar ------------------------------------------------------------------------

int CTaskWrapper::BarValue(int value) const {
  // Slot 0 is the bar itself. The argument is a ShapeStyle key such as kBarStyle or kFillStyle,
  // not a value to store.
  const CTask* task = GetTask();
  return task != nullptr ? Parts::Style(*task, 0).Value(value) : ShapeStyle::kNotSet;
}

bool CTaskWrapper::StoreBarValue(int value, int stored) {
  return StoreStyle([&](CTask& t) { Parts::Style(t, 0).Value(value) = stored; });
}

// The chart numbers its bar shapes from 1 (solid) and keeps 0 for "no bar",
// which the script's bar styles (0 solid to 11 bottom line) have no value
// for: stored one higher, and a bar without a shape reads as not set.
int CTaskWrapper::GetBarStyle() const {
  const int stored = BarValue(ShapeStyle::kBarStyle);
  // Stored 1 reads as 0 and stored 12 as 11. Zero and negative values, including any "not set"
  // mark below 1, give kNotSet without the subtraction.
  return stored >= 1 ? stored - 1 : ShapeStyle::kNotSet;
}

bool CTaskWrapper::SetBarStyle(int style) {
  if (StyleTask() == nullptr) return false;
  if (!InRange(style, kLastBarStyle)) return OutOfRange();
  // The shift must mirror the one in GetBarStyle; change one without the other and a style would
  // not read back as it was set.
  return StoreBarValue(ShapeStyle::kBarStyle, style + 1);
}

int CTaskWrapper::GetFillStyle() const { return BarValue(ShapeStyle::kFillStyle); }

bool CTaskWrapper::SetFillStyle(int style) {
  if (StyleTask() == nullptr) return false;
  // Only the low byte counts, for the check and for what is stored: 0x0105 is kept as 5 and 256 as
  // 0, while -1 becomes 255 and is refused.
  const int lowByte = style & 0xFF;
  if (lowByte > kLastFillStyle) return OutOfRange();
  return StoreBarValue(ShapeStyle::kFillStyle, lowByte);
}

// ---- The row's text ---------------------------------------------------------------

int CTaskWrapper::GetTextBackgroundColor() const {
  const CTask* task = GetTask();
  return task != nullptr ? Parts::BackColour(*task) : kStyleUnsetColour;
}

bool CTaskWrapper::SetTextBackgroundColor(int colour) {
  return StoreStyle([colour](CTask& t) { Parts::BackColour(t) = colour; });
}

int CTaskWrapper::GetTextColor() const {
  const CTask* task = GetTask();
  return task != nullptr ? Parts::TextColour(*task) : kStyleUnsetColour;
}

bool CTaskWrapper::SetTextColor(int colour) {
  return StoreStyle([colour](CTask& t) { Parts::TextColour(t) = colour; });
}

int CTaskWrapper::GetTextShow() const {
  const CTask* task = GetTask();
  return task != nullptr ? Parts::Show(*task) : 0;
}

bool CTaskWrapper::SetTextShow(int show) {
  if (StyleTask() == nullptr) return false;
  if (!InRange(show, kLastTextShow)) return OutOfRange();
  return StoreStyle([show](CTask& t) { Parts::Show(t) = show; });
}

// Answers 0 when neither bit is set, 1 for on and 2 for off. The off bit is tested first, so it
// wins if a record carries both.
int CTaskWrapper::TextFlag(int onBit) const {
  const CTask* task = GetTask();
  if (task == nullptr) return 0;
  const int offBit = onBit << kOffShift;
  if ((task->FontStyle & offBit) != 0) return 2;
  return (task->FontStyle & onBit) != 0 ? 1 : 0;
}

bool CTaskWrapper::StoreTextFlag(int onBit, int value) {
  if (StyleTask() == nullptr) return false;
  if (!InRange(value, kLastTriState)) return OutOfRange();
  const int offBit = onBit << kOffShift;
  return StoreStyle([&](CTask& t) {
    // Both bits are cleared before one is set, so on and off never stand together after a store. A
    // value of 0 adds nothing back and leaves the attribute unset.
    t.FontStyle &= ~(onBit | offBit);
    if (value == 1) t.FontStyle |= onBit;
    if (value == 2) t.FontStyle |= offBit;
  });
}

int CTaskWrapper::GetTextUnderline() const { return TextFlag(kFontUnderline); }
bool CTaskWrapper::SetTextUnderline(int value) { return StoreTextFlag(kFontUnderline, value); }
int CTaskWrapper::GetTextItalic() const { return TextFlag(kFontItalic); }
bool CTaskWrapper::SetTextItalic(int value) { return StoreTextFlag(kFontItalic, value); }
int CTaskWrapper::GetTextBold() const { return TextFlag(kFontBold); }
bool CTaskWrapper::SetTextBold(int value) { return StoreTextFlag(kFontBold, value); }

}  // namespace quel
