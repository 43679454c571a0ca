// The @-function table, the rules calls are checked by, and the functions.
#include "document/formulas/formula_functions.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cctype>
#include <ctime>

#include "core/application_context.h"
#include "core/app/clock.h"
#include "core/text/ini_text.h"
#include "core/dates/numbers_dates.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/formulas/formula_columns.h"
#include "document/formulas/formula_frame.h"
#include "document/formulas/formula_operators.h"
#include "risk/sampling/sampling_table.h"
#include "document/formulas/formula_text.h"
#include "document/plan_settings.h"
#include "document/resources/task_resource_figures.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/resource_supply.h"
#include "risk/risk.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

// The value is the function's position in kNames and the number carried in a token's sub, so both
// lists must change together: kCost is 2 and kNames[2] is "@COST".
enum Fn : int {
  kAbs = 0, kCost = 2, kChoose = 4, kDate = 7, kDay = 9, kDem = 10, kFind = 14, kIf = 15, kLeft = 17,
  kLength = 18, kMax = 19, kMid = 20, kMin = 21, kMonth = 22, kNonWork = 23, kPFinish = 24, kPStart = 26,
  kPSubUnits = 27, kRepeat = 28, kRight = 29, kRound = 30, kSign = 31, kStrDate = 32, kStrDur = 33,
  kString = 35, kSubUnit = 38, kTDem = 39, kTimeNow = 40, kToday = 41, kTrim = 42, kValue = 44, kYear = 45,
  kInt = 46, kSum = 47, kTSup = 48, kTDCost = 49, kResCost = 50, kCalcDur = 51, kActDur = 52, kSDem = 53,
  kPws = 54, kPwf = 55, kCws = 56, kCwf = 57, kRiskMin = 58, kRiskMl = 59, kRiskMax = 60, kPlanText = 61,
  kPlanInt = 62, kPlanNum = 63, kPlanFlag = 64, kPlanStDate = 65, kPlanFinDate = 66, kCustomSetting = 67,
  kUserField = 68, kRiskNotes = 69, kDataDate = 70,
};

// A bare "@" holds the place of an unused number. It cannot be found by name, because the lookup
// refuses names shorter than two characters.
constexpr std::array<std::string_view, kFormulaFunctionCount> kNames{
    "@ABS",      "@",         "@COST",     "@",          "@CHOOSE",     "@",           "@",
    "@DATE",     "@",         "@DAY",      "@DEM",       "@",           "@",           "@",
    "@FIND",     "@IF",       "@",         "@LEFT",      "@LENGTH",     "@MAX",        "@MID",
    "@MIN",      "@MONTH",    "@NONWORK",  "@PFINISH",   "@",           "@PSTART",     "@PSUBUNITS",
    "@REPEAT",   "@RIGHT",    "@ROUND",    "@SIGN",      "@STRDATE",    "@STRDUR",     "@",
    "@STRING",   "@",         "@",         "@SUBUNIT",   "@TDEM",       "@TIMENOW",    "@TODAY",
    "@TRIM",     "@",         "@VALUE",    "@YEAR",      "@INT",        "@SUM",        "@TSUP",
    "@TDCOST",   "@RESCOST",  "@CALCDUR",  "@ACTDUR",    "@SDEM",       "@PWS",        "@PWF",
    "@CWS",      "@CWF",      "@RESRISKMIN", "@RESRISKML", "@RESRISKMAX", "@PLANTEXT", "@PLANINT",
    "@PLANNUM",  "@PLANFLAG", "@PLANSTDATE", "@PLANFINDATE", "@CUSTOMSETTING", "@USERFIELD", "@RESRISKNOTES",
    "@DATADATE"};

// Pseudo field ids of the calculated and actual durations.
constexpr int kCalculatedDurationField = 10204;
constexpr int kActualDurationField = 10205;
// The supply of a resource without a limit.
constexpr std::string_view kUnlimitedSupplyText = "Inf";

// Kinds an argument may have, as bits of the value types.
constexpr unsigned Bit(std::uint8_t type) { return 1u << type; }
// Masks are joined for arguments that may have several types: kN | kD accepts a number or a
// duration.
constexpr unsigned kN = Bit(kValNumber), kD = Bit(kValDuration), kT = Bit(kValDate), kX = Bit(kValText);

// An argument of kind any fits every kind but a letter; so does a blank one
// (a field without a type), which blanks the call's result when evaluated.
bool IsOpen(const FormulaToken& argument) { return argument.sub == kValAny || argument.sub == kValBlank; }
// The tolerant test for checking a formula: an open argument passes here, and its actual type is
// tested again during evaluation.
bool Fits(const FormulaToken& argument, unsigned kinds) {
  return IsOpen(argument) || (kinds & Bit(argument.sub)) != 0;
}

// Pairs arguments and masks by position and stops at the shorter list. @DATE with three arguments
// therefore leaves its fourth mask unused, and arguments beyond the last mask are not checked for
// type. The number of arguments has to be checked separately.
int CheckKinds(std::span<const FormulaToken> arguments, std::initializer_list<unsigned> kinds) {
  std::size_t i = 0;
  for (unsigned k : kinds) {
    if (i >= arguments.size()) break;
    if (!Fits(arguments[i++], k)) return kFormulaTypeMismatch;
  }
  return 0;
}

int CheckCount(std::size_t count, std::size_t least, std::size_t most) {
  return count < least || count > most ? kFormulaArgumentCount : 0;
}

// Arguments of one type (any matching every type): that type, 0 when they
// differ.
std::uint8_t CommonType(std::span<const FormulaToken> arguments) {
  // Stays kValAny when every argument is open. The first typed argument fixes the type and later
  // ones must match it: open, number, number gives a number, while number, text gives 0. Letters
  // are refused outright.
  std::uint8_t type = kValAny;
  for (const FormulaToken& a : arguments) {
    if (a.sub == kValLetter) return 0;
    if (IsOpen(a)) continue;
    if (type != kValAny && type != a.sub) return 0;
    type = a.sub;
  }
  return type;
}

// The letter is carried as a character code in the token's value. An argument that is no letter is
// a type mismatch; a letter outside the allowed set is kFormulaBadCode.
int CheckLetter(const FormulaToken& argument, std::string_view allowed) {
  if (IsOpen(argument)) return 0;
  if (argument.sub != kValLetter) return kFormulaTypeMismatch;
  return allowed.find(static_cast<char>(argument.value)) == std::string_view::npos ? kFormulaBadCode : 0;
}

// Meant to be written in place within a call to Check. The initializer_list does not own its
// elements, so a stored Rule could outlive them.
struct Rule {
  std::size_t least;
  std::size_t most;
  std::initializer_list<unsigned> kinds;
  std::uint8_t result;
};

// The count is checked before the kinds, and result is written only after both have passed.
int Check(std::span<const FormulaToken> a, const Rule& rule, std::uint8_t& result) {
  if (const int error = CheckCount(a.size(), rule.least, rule.most); error != 0) return error;
  if (const int error = CheckKinds(a, rule.kinds); error != 0) return error;
  result = rule.result;
  return 0;
}

constexpr std::size_t kMany = 1000;

}  // namespace

// The match is exact, including case. The number returned is the one the Fn values and tokens use,
// or -1 for an unknown name.
int FindFormulaFunction(std::string_view name) {
  if (name.size() < 2) return -1;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<int>(i);
  return -1;
}

// An unused number yields "@", a number outside the table an empty view.
std::string_view FormulaFunctionName(int number) {
  return number < 0 || number >= kFormulaFunctionCount ? std::string_view() : kNames[static_cast<std::size_t>(number)];
}

// Works on types alone, apart from letter codes, whose values are compared with the allowed
// letters. It can therefore check a formula before there is a task to evaluate it for. On success,
// result holds the call's value type for use by the surrounding expression.
int CheckFormulaFunction(int number, std::span<const FormulaToken> a, std::uint8_t& result) {
  const std::size_t n = a.size();
  switch (number) {
    case kAbs:
    case kSign:
    case kInt: return Check(a, {1, 1, {kN | kD}, kValNumber}, result);
    case kCost:
      if (const int error = CheckCount(n, 1, 1); error != 0) return error;
      if (const int error = CheckLetter(a[0], "RBEAT"); error != 0) return error;
      result = kValNumber;
      return 0;
    case kChoose: {
      if (const int error = CheckCount(n, 2, kMany); error != 0) return error;
      if (!Fits(a[0], kN)) return kFormulaTypeMismatch;
      // The first argument is the index, so only the choices after it have to share a type, which
      // becomes the type of the call.
      result = CommonType(a.subspan(1));
      return result == 0 ? kFormulaTypeMismatch : 0;
    }
    case kDate: return Check(a, {3, 4, {kN, kN, kN, kN}, kValDate}, result);
    case kDay: return Check(a, {1, 1, {kT | kD}, kValNumber}, result);
    case kDem:
    case kTDem:
    case kSDem: {
      // @SDEM stops at two arguments and so takes no dates; the other two accept a resource, a
      // letter and up to two dates.
      if (const int error = CheckCount(n, 1, number == kSDem ? 2 : 4); error != 0) return error;
      if (!Fits(a[0], kX)) return kFormulaTypeMismatch;
      if (n > 1)
        if (const int error = CheckLetter(a[1], "UBREAT"); error != 0) return error;
      for (std::size_t i = 2; i < n; ++i)
        if (!Fits(a[i], kT)) return kFormulaTypeMismatch;
      result = kValNumber;
      return 0;
    }
    case kFind: return Check(a, {2, 3, {kX, kX, kN}, kValNumber}, result);
    case kIf: {
      if (const int error = CheckCount(n, 3, 3); error != 0) return error;
      if (!Fits(a[0], kN)) return kFormulaTypeMismatch;
      // Both branches must agree in type because the condition is not known yet. An open branch
      // takes the type of the other.
      result = CommonType(a.subspan(1));
      return result == 0 ? kFormulaTypeMismatch : 0;
    }
    case kLeft:
    case kRight: return Check(a, {2, 2, {kX, kN}, kValText}, result);
    case kLength: return Check(a, {1, 1, {kX}, kValNumber}, result);
    case kMax:
    case kMin:
      if (const int error = CheckCount(n, 1, kMany); error != 0) return error;
      result = CommonType(a);
      return result == 0 ? kFormulaTypeMismatch : 0;
    case kMid: return Check(a, {3, 3, {kX, kN, kN}, kValText}, result);
    case kMonth:
    case kYear: return Check(a, {1, 1, {kT}, kValNumber}, result);
    case kNonWork: return Check(a, {1, 2, {kT, kT}, kValDuration}, result);
    case kPStart:
    case kPFinish:
    case kTimeNow:
    case kDataDate:
    case kToday:
      // An argument given to a function that takes none is reported as kFormulaSyntax, not as a
      // wrong count.
      if (n != 0) return kFormulaSyntax;
      result = kValDate;
      return 0;
    case kCalcDur:
    case kActDur:
      if (n != 0) return kFormulaSyntax;
      result = kValDuration;
      return 0;
    case kPSubUnits:
      if (n != 0) return kFormulaSyntax;
      result = kValNumber;
      return 0;
    case kRepeat: return Check(a, {2, 2, {kX, kN}, kValText}, result);
    case kRound: return Check(a, {1, 2, {kN, kN}, kValNumber}, result);
    case kStrDate: return Check(a, {1, 1, {kT}, kValText}, result);
    case kStrDur:
    case kString: return Check(a, {1, 1, {kD | kN}, kValText}, result);
    case kSubUnit: return Check(a, {1, 1, {kD | kT}, kValNumber}, result);
    case kTrim: return Check(a, {1, 1, {kX}, kValText}, result);
    case kValue: return Check(a, {1, 1, {kX}, kValNumber}, result);
    case kSum: {
      if (const int error = CheckCount(n, 1, kMany); error != 0) return error;
      bool anyNumber = false;
      bool anyDuration = false;
      for (const FormulaToken& x : a) {
        if (!Fits(x, kN | kD)) return kFormulaTypeMismatch;
        anyNumber = anyNumber || x.sub == kValNumber;
        anyDuration = anyDuration || x.sub == kValDuration;
      }
      // One number among the arguments makes the sum a number. Durations without a number stay a
      // duration, and open arguments alone leave the type open.
      result = anyNumber ? kValNumber : anyDuration ? kValDuration : kValAny;
      return 0;
    }
    case kTSup: return Check(a, {2, 3, {kX, kT, kT}, kValNumber}, result);
    case kResCost: return Check(a, {1, 2, {kX, kT}, kValNumber}, result);
    case kPws:
    case kPwf: return Check(a, {1, 1, {kN}, kValDate}, result);
    case kRiskMin:
    case kRiskMl:
    case kRiskMax: return Check(a, {1, 1, {kX}, kValNumber}, result);
    case kRiskNotes: return Check(a, {1, 1, {kX}, kValText}, result);
    case kPlanText: return Check(a, {1, 1, {kN}, kValText}, result);
    case kPlanInt:
    case kPlanNum:
    case kPlanFlag: return Check(a, {1, 1, {kN}, kValNumber}, result);
    case kPlanStDate:
    case kPlanFinDate: return Check(a, {1, 1, {kN}, kValDate}, result);
    // Fewer than four arguments would leave the section, key or default
    // unread; arguments after the fourth are ignored.
    case kCustomSetting: return Check(a, {4, kMany, {kN, kX, kX, kX}, kValText}, result);
    // The type depends on the field the name leads to, which is looked up during evaluation.
    case kUserField: return Check(a, {1, 1, {kX}, kValAny}, result);
    case kCws:
    case kCwf:
      if (const int error = CheckCount(n, 2, 2); error != 0) return error;
      if (!Fits(a[0], kN) || a[1].sub != kValNumber) return kFormulaTypeMismatch;
      result = kValDate;
      return 0;
    default: return kFormulaSyntax;
  }
}

namespace {

// ---- Evaluation helpers ----

bool Is(const FormulaToken& a, unsigned kinds) { return (kinds & Bit(a.sub)) != 0; }
int Whole(double value) { return TruncateToInt(value); }

int NumberResult(FormulaToken& result, double value) {
  result = FormulaToken::Operand(kValNumber, value);
  return 0;
}

// For functions that produce a new text. It takes a fresh slot and fails with kFormulaInternal
// when none is left, whereas @LEFT, @MID, @TRIM and similar functions rewrite their argument's
// slot.
int TextResult(FormulaFrame& frame, FormulaToken& result, std::string_view text) {
  const int slot = frame.TakeTextSlot();
  if (slot < 0) return kFormulaInternal;
  AssignFormulaText(frame.sheet.TextSlot(slot), text);
  result = FormulaToken::Operand(kValText, slot);
  return 0;
}

// Changes one UTF-16 unit at a time and leaves surrogates alone, since half of a pair is not a
// character. The length stays the same, so a position found in the copy also fits the original
// text.
std::u16string UpperCopy(const std::u16string& text) {
  std::u16string upper = text;
  for (char16_t& c : upper)
    if (c < 0xD800 || c > 0xDFFF) c = static_cast<char16_t>(ToUpperChar(c));
  return upper;
}

// Ids are looked up in upper case, so the case typed in the formula does not matter.
std::string UpperId(FormulaFrame& frame, const FormulaToken& id) { return MakeUpper(ToUtf8(frame.Text(id))); }

// An unknown resource is an error here, unlike in Risk, where a missing assignment gives an empty
// result.
int ResourceIndex(FormulaFrame& frame, const FormulaToken& id, int& index) {
  return frame.document.FindResourceIndexById(UpperId(frame, id), index) ? 0 : kFormulaSyntax;
}

// The supply from d1 to d2 (both included) of a resource.
int Supply(FormulaFrame& frame, const CResource& resource, int d1, int d2, FormulaToken& result) {
  CBrenmoDoc& document = frame.document;
  // Without a calendar every sub-unit of the stretch counts, both ends included: 10 to 14 makes 5.
  // With one, only its working sub-units count.
  const int calendar = resource.WorkCalendar;
  auto working = [&](int first, int last) {
    return calendar < 0 ? last - first + 1 : document.GetWorkingDurationOnTimeline(calendar, first, last, 1);
  };
  if (resource.SupplyType == kSupplyConstant) return NumberResult(result, working(d1, d2) * resource.SupplyAmount);
  // Supply that is neither constant nor profiled gives a text instead of a number.
  if (resource.SupplyType != kSupplyProfiled) return TextResult(frame, result, kUnlimitedSupplyText);
  // Each stretch between supply points counts its working sub-units at the
  // amount in effect there: the walk costs one count per point.
  double amount = 0.0;
  // Relies on the points being in date order. With amounts 2 from date 0 and 5 from date 10, no
  // calendar and a range of 5 to 14, the first loop sets amount to 2. The walk then adds 2 * 5 for
  // 5 to 9 and 5 * 5 for 10 to 14, which makes 35. Before the first point the amount is 0.
  std::size_t next = 0;
  const std::vector<SupplyPoint>& points = resource.Supplies;
  while (next < points.size() && points[next].Date <= d1) amount = points[next++].Supply;
  double total = 0.0;
  int from = d1;
  while (from <= d2) {
    const int to = next < points.size() ? std::min(d2, static_cast<int>(points[next].Date) - 1) : d2;
    // Two points on the same date leave an empty stretch, which is skipped; the later point's
    // amount then applies.
    if (to >= from) total += amount * working(from, to);
    // Without further points the stretch just counted reached d2, so the walk is complete.
    if (next >= points.size()) break;
    from = std::max(from, static_cast<int>(points[next].Date));
    amount = points[next++].Supply;
  }
  return NumberResult(result, total);
}

int PlanWeek(FormulaFrame& frame, double w, bool finish, FormulaToken& result) {
  CBrenmoDoc& document = frame.document;
  const PlanDisplaySettings& display = document.Settings().display;
  int offset = Whole(w) - display.m_nStartWeek;
  if (display.m_nStartWeek < 0) --offset;
  const int units = frame.unitsPerDay;
  const int planStart = document.PlanInfo().StartDate;
  // Rounds the plan start down to the beginning of its day, so that weeks begin on a day boundary.
  const int dayStart = planStart - (planStart % units);
  const PlanDateSettings& axis = document.GetDates().Settings();
  const int weekday = GetPlanTimeWeekday(dayStart, units, axis.timeAxisStartMonth, axis.timeAxisStartYear);
  // Days to go back from the plan start to the configured first day of the week. Weekday 2 with
  // m_nWeekDay 5 gives 2 - 5 + 7 = 4, so the result stays between 0 and 6 and the week found
  // contains the plan start.
  const int back = weekday >= display.m_nWeekDay ? weekday - display.m_nWeekDay : weekday - display.m_nWeekDay + 7;
  const double first = dayStart - back * units;
  double date = first + offset * 7.0 * units;
  // The finish is the last sub-unit of the week, not the first of the next: with 8 units a day it
  // lies 55 after the start.
  if (finish) date += 7.0 * units - 1;
  // The date is not compared with the axis here. EvaluateOwn refuses it if it is still out of
  // range as the final result.
  result = FormulaToken::Operand(kValDate, date);
  return 0;
}

int Today(FormulaFrame& frame, FormulaToken& result) {
  // The time comes from the context's clock, not straight from the system, and is converted to
  // local time, so the day changes at local midnight.
  const std::time_t now = std::chrono::system_clock::to_time_t(frame.document.Context().Clock().Now());
  std::tm local{};
  localtime_r(&now, &local);
  int date = 0;
  // The tm structure counts years from 1900 and months from 0, hence the two corrections.
  if (!frame.document.GetDates().PartsToDateChecked(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 1, date))
    return kFormulaDateRange;
  result = FormulaToken::Operand(kValDate, date);
  return 0;
}

int Risk(FormulaFrame& frame, const FormulaToken& id, int which, FormulaToken& result) {
  // A resource that is not assigned to the task, or an assignment without a risk, is no error: the
  // numbers give 0 and the notes an empty text.
  const CAssignment* assignment = frame.document.FindTaskAssignmentById(frame.task, UpperId(frame, id));
  const CRisk* risk = assignment == nullptr ? nullptr : frame.document.GetRisk(assignment->Risk);
  if (which == 3) return TextResult(frame, result, risk == nullptr ? std::string() : risk->GetNotes());
  // The getters write through the reference; the starting zero is what remains when there is no
  // risk to ask.
  double value = 0.0;
  if (risk != nullptr) {
    if (which == 0) risk->GetMinimum(value);
    if (which == 1) risk->GetMostLikely(value);
    if (which == 2) risk->GetMaximum(value);
  }
  return NumberResult(result, value);
}

int UserField(FormulaFrame& frame, const FormulaToken& name, FormulaToken& result) {
  const CTaskFields& fields = frame.document.GetTaskFields();
  int id = -1;
  // An unknown field name gives an empty text, not an error.
  if (!fields.FindUserFieldByName(id, ToUtf8(frame.Text(name)))) return TextResult(frame, result, "");
  const CTaskField& field = fields.GetField(id);
  const CTaskFieldAssigned* value = frame.task.FindUserFieldValue(field.Guid);
  // A field the task has no value for is read as an empty text, which becomes 0 for the numeric
  // types below.
  const std::string text = value == nullptr ? std::string() : std::string(value->GetValue());
  switch (field.Type) {
    case kFieldTypeNone: return kFormulaBadField;
    case kFieldTypeText:
    case kFieldTypeCode: return TextResult(frame, result, text);
    default: break;
  }
  // Read as a whole decimal number: decimals are dropped.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // The sign is taken once and the digits up to the first other character: "  -12.7" gives -12 and
  // "abc" gives 0. Collecting in a double keeps a long row of digits from overflowing an int.
  const bool negative = i < text.size() && text[i] == '-';
  if (negative || (i < text.size() && text[i] == '+')) ++i;
  double whole = 0.0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + (text[i] - '0');
  if (negative) whole = -whole;
  // The number is used as it stands: for a date field it is the position on the axis, for a
  // duration the count of sub-units.
  const std::uint8_t type = field.Type == kFieldTypeStartDate || field.Type == kFieldTypeFinishDate ? kValDate
                            : field.Type == kFieldTypeDuration                                    ? kValDuration
                                                                                                  : kValNumber;
  result = FormulaToken::Operand(type, whole);
  return 0;
}

}  // namespace

// Returns 0 with the value in result, or an error code. Text arguments may be edited in place,
// because each text operand has a slot of its own and the caller drops the arguments after the
// call. A function that does so returns its first argument's token, which still names the slot.
int EvaluateFormulaFunction(int number, std::span<FormulaToken> a, FormulaFrame& frame, FormulaToken& result) {
  const std::size_t n = a.size();
  // Calls are checked when the formula is entered; a stored formula is
  // checked again by the rules so no argument is read that is not there.
  {
    std::uint8_t type = 0;
    if (const int error = CheckFormulaFunction(number, a, type); error != 0) return error;
  }
  // A blank argument blanks the call. @IF is left out so that it can choose around one:
  // @IF(1,5,1/0) gives 5.
  if (number != kIf)
    for (const FormulaToken& x : a)
      if (x.sub == kValBlank) {
        result = FormulaToken::Operand(kValBlank, 0.0);
        return 0;
      }
  CBrenmoDoc& document = frame.document;
  const PlanDates& dates = document.GetDates();
  const int units = frame.unitsPerDay;
  switch (number) {
    case kAbs:
    case kSign:
    case kInt: {
      if (!Is(a[0], kN | kD)) return kFormulaTypeMismatch;
      const double x = a[0].value;
      // @SIGN hands back a zero unchanged. @INT rounds down rather than towards zero, so -2.5
      // becomes -3.
      return NumberResult(result, number == kAbs    ? std::fabs(x)
                                  : number == kSign ? (x > 0 ? 1.0 : x < 0 ? -1.0 : x)
                                                    : std::floor(x));
    }
    case kCost: {
      if (a[0].sub != kValLetter) return kFormulaTypeMismatch;
      const char letter = static_cast<char>(a[0].value);
      const int field = letter == 'A' ? 35 : letter == 'B' ? 34 : letter == 'E' ? 65 : letter == 'R' ? 36
                      : letter == 'T' ? 37 : -1;
      if (field < 0) return kFormulaBadCode;
      double value = document.GetTaskNumericField(field, frame.task);
      if (frame.mode == 'o' && letter != 'B' &&
          (frame.task.TaskType == kTaskSummary || frame.task.TaskType == kTaskMonitor))
        value -= document.GetTaskCost(static_cast<char>(letter - 'A' + 'a'), frame.taskIndex);
      return NumberResult(result, value);
    }
    case kChoose: {
      if (!Is(a[0], kN | kD)) return kFormulaTypeMismatch;
      // Types are compared again because open arguments passed the check. The choices must match
      // even where they are not the one selected.
      for (std::size_t i = 2; i < n; ++i)
        if (a[i].sub != a[1].sub) return kFormulaTypeMismatch;
      // The index counts from 1 and a[0] is the index itself, so it addresses the span directly:
      // @CHOOSE(2,10,20,30) returns a[2], which is 20. An index of 0 or 4 would be refused here.
      const int index = Whole(a[0].value);
      if (index < 1 || static_cast<std::size_t>(index) >= n) return kFormulaSyntax;
      result = a[static_cast<std::size_t>(index)];
      return 0;
    }
    case kDate: {
      for (const FormulaToken& x : a)
        if (x.sub != kValNumber) return kFormulaTypeMismatch;
      int date = 0;
      const int subUnit = n > 3 ? Whole(a[3].value) : 0;
      // Arguments come as year, month, day and an optional sub-unit. Impossible parts and dates
      // outside the axis give the same error.
      if (!dates.PartsToDateChecked(Whole(a[0].value), Whole(a[1].value), Whole(a[2].value), subUnit, date) ||
          !frame.InAxis(date))
        return kFormulaBadDateFormat;
      result = FormulaToken::Operand(kValDate, date);
      return 0;
    }
    case kDay:
    case kSubUnit:
      // A date is split by the plan's calendar functions, a duration by plain arithmetic further
      // down.
      if (a[0].sub == kValDate) {
        if (!frame.InAxis(a[0].value)) return kFormulaDateRange;
        const int date = Whole(a[0].value);
        return NumberResult(result, number == kDay ? dates.GetDayOfDate(date) : dates.GetSubUnitOfDay(date));
      }
      if (a[0].sub != kValDuration) return kFormulaTypeMismatch;
      {
        // With 8 units a day, a duration of 20 gives 2 days and 4 sub-units. Rounding down keeps
        // the remainder from going negative: -4 gives -1 day and 4 sub-units, which still add up
        // to -4.
        const double days = std::floor(a[0].value / units);
        return NumberResult(result, number == kDay ? days : a[0].value - days * units);
      }
    case kDem:
    case kTDem:
    case kSDem: {
      if (a[0].sub != kValText) return kFormulaTypeMismatch;
      if (n > 1 && a[1].sub != kValLetter) return kFormulaTypeMismatch;
      // Without a letter the call behaves as if 'R' had been given.
      const char letter = n > 1 ? static_cast<char>(a[1].value) : 'R';
      if (std::string_view("UBREAT").find(letter) == std::string_view::npos) return kFormulaBadCode;
      for (std::size_t i = 2; i < n; ++i)
        if (a[i].sub != kValDate) return kFormulaTypeMismatch;
      // The resource alone, with its shares inside composite resources, or
      // the summary-resource group; a loaded amount is always the resource's own.
      int kind = number == kDem ? kFigureResourceOnly
                                : number == kTDem ? kFigureWithSubResourceShares : kFigureSummaryResources;
      if (letter == 'U' && number != kTDem) kind = kFigureResourceOnly;
      int from = 0;
      int to = 0;
      // Dates may come in either order: 20 and 10 become 10 to 20, and a single date serves as
      // both ends. For the letter 'E', or without dates, 0 and 0 are passed on.
      if (n > 2 && letter != 'E') {
        const int d1 = Whole(a[2].value);
        const int d2 = n > 3 ? Whole(a[3].value) : d1;
        from = std::min(d1, d2);
        to = std::max(d1, d2);
      }
      double value = 0.0;
      // Summary rows aggregate under the column's own mode; the weighted mode
      // never evaluates a summary's own formula, so no weights are needed.
      frame.document.GetTaskResourceValue(frame.task, UpperId(frame, a[0]),
                                          static_cast<char>(std::tolower(static_cast<unsigned char>(letter))), value,
                                          from, to, kind, frame.mode, nullptr);
      return NumberResult(result, value);
    }
    case kFind: {
      if (a[0].sub != kValText || a[1].sub != kValText || (n > 2 && a[2].sub != kValNumber))
        return kFormulaTypeMismatch;
      // Both texts are compared in upper case, so the search ignores case. The copies leave the
      // arguments' slots as they were.
      const std::u16string text = UpperCopy(frame.Text(a[0]));
      const std::u16string pattern = UpperCopy(frame.Text(a[1]));
      const int start = n > 2 ? Whole(a[2].value) : 1;
      // A start outside the text means nothing was found. An empty text gives 0 here as well,
      // whatever the pattern.
      if (start < 1 || static_cast<std::size_t>(start) > text.size()) return NumberResult(result, 0);
      const std::size_t at = text.find(pattern, static_cast<std::size_t>(start - 1));
      // Converts the position from counting at 0 to counting at 1. Searching "Abcb" for "b" from 3
      // starts at index 2, finds index 3 and returns 4; 0 is left to mean not found.
      return NumberResult(result, at == std::u16string::npos ? 0.0 : static_cast<double>(at + 1));
    }
    case kIf:
      // A blank condition is a type mismatch, as blanks were let through for this function.
      if (a[0].sub != kValNumber) return kFormulaTypeMismatch;
      // Both branches are evaluated by now, so this only selects. A blank branch is accepted
      // beside a branch of another type.
      if (a[2].sub != a[1].sub && a[2].sub != kValBlank && a[1].sub != kValBlank) return kFormulaTypeMismatch;
      result = a[0].value != 0 ? a[1] : a[2];
      return 0;
    case kLeft:
    case kRight: {
      if (a[0].sub != kValText || a[1].sub != kValNumber) return kFormulaTypeMismatch;
      std::u16string& text = frame.Text(a[0]);
      // The clamp makes odd counts harmless: -1 takes nothing, and 10 from a text of 4 takes the
      // whole text. Without it, the size given to @RIGHT's erase would wrap around.
      const std::size_t count = static_cast<std::size_t>(std::clamp(Whole(a[1].value), 0, static_cast<int>(text.size())));
      if (number == kLeft)
        text.resize(count);
      else
        text.erase(0, text.size() - count);
      result = a[0];
      return 0;
    }
    case kLength:
      if (a[0].sub != kValText) return kFormulaTypeMismatch;
      // Counts UTF-16 units, so a character stored as a surrogate pair counts as 2.
      return NumberResult(result, static_cast<double>(frame.Text(a[0]).size()));
    case kMax:
    case kMin: {
      std::size_t best = 0;
      for (std::size_t i = 1; i < n; ++i) {
        if (a[i].sub != a[0].sub) return kFormulaTypeMismatch;
        // Compares with the best argument so far and replaces it only when strictly better, so the
        // first of equal arguments wins. Texts are ordered by code unit, upper case before lower
        // case in ASCII.
        const int order = a[0].sub == kValText ? frame.Text(a[i]).compare(frame.Text(a[best]))
                                               : (a[i].value < a[best].value ? -1 : a[i].value > a[best].value ? 1 : 0);
        if ((number == kMax && order > 0) || (number == kMin && order < 0)) best = i;
      }
      if (a[0].sub == kValLetter) return kFormulaTypeMismatch;
      result = a[best];
      return 0;
    }
    case kMid: {
      if (a[0].sub != kValText || a[1].sub != kValNumber || a[2].sub != kValNumber) return kFormulaTypeMismatch;
      std::u16string& text = frame.Text(a[0]);
      // A start below 1 is raised to 1 and a negative count to 0. From "abcdef", a start of 3 and
      // a count of 2 first leave "cdef" and then "cd".
      const int first = std::max(Whole(a[1].value), 1);
      const int count = std::max(Whole(a[2].value), 0);
      if (static_cast<std::size_t>(first) > text.size()) {
        text.clear();
      } else {
        text.erase(0, static_cast<std::size_t>(first - 1));
        if (text.size() > static_cast<std::size_t>(count)) text.resize(static_cast<std::size_t>(count));
      }
      result = a[0];
      return 0;
    }
    case kMonth:
    case kYear:
      if (a[0].sub != kValDate) return kFormulaTypeMismatch;
      if (!frame.InAxis(a[0].value)) return kFormulaDateRange;
      return NumberResult(result, number == kMonth ? dates.GetMonthOfDate(Whole(a[0].value))
                                                   : dates.GetYearOfDate(Whole(a[0].value)));
    case kNonWork: {
      for (const FormulaToken& x : a) {
        if (x.sub != kValDate) return kFormulaTypeMismatch;
        if (!frame.InAxis(x.value)) return kFormulaDateRange;
      }
      const int d1 = Whole(a[0].value);
      // An end before the start is raised to the start, so the range holds at least one sub-unit.
      const int d2 = n > 1 ? std::max(d1, Whole(a[1].value)) : d1;
      // Everything in the range less its working part. For 10 to 19 with 6 working sub-units, 10 -
      // 6 leaves 4.
      result = FormulaToken::Operand(kValDuration,
                                     (d2 - d1 + 1) - document.GetTaskWorkingDuration(frame.task, d1, d2, 1));
      return 0;
    }
    case kPStart: result = FormulaToken::Operand(kValDate, document.PlanInfo().StartDate); return 0;
    case kPFinish:
      // Takes the later of the time analysis finish and the finish stored with the plan.
      result = FormulaToken::Operand(kValDate, std::max(document.GetTimeAnalysis().GetPlanFinish(),
                                                        document.PlanInfo().FinishDateCalculated));
      return 0;
    case kTimeNow:
    case kDataDate: result = FormulaToken::Operand(kValDate, document.PlanInfo().TimeNow); return 0;
    case kToday: return Today(frame, result);
    case kCalcDur:
    case kActDur:
      result = FormulaToken::Operand(kValDuration, document.GetTaskNumericField(
                                                       number == kCalcDur ? kCalculatedDurationField : kActualDurationField,
                                                       frame.task));
      return 0;
    case kPSubUnits: return NumberResult(result, units);
    case kRepeat: {
      if (a[0].sub != kValText || a[1].sub != kValNumber) return kFormulaTypeMismatch;
      std::u16string& text = frame.Text(a[0]);
      const int times = Whole(a[1].value);
      if (times <= 0) {
        text.clear();
      } else {
        // The product is formed in double, where it cannot overflow as an int would, and it is
        // tested before the text grows.
        if (static_cast<double>(times) * static_cast<double>(text.size()) > kMaxFormulaText) return kFormulaTooLong;
        // The original length has to be fixed before the loop, because the text is appended to
        // itself. With "ab" and 3 the steps are "abab" and "ababab"; appending the whole text each
        // time would double it instead.
        const std::size_t once = text.size();
        for (int i = 1; i < times; ++i) text.append(text, 0, once);
      }
      result = a[0];
      return 0;
    }
    case kRound: {
      for (const FormulaToken& x : a)
        if (x.sub != kValNumber) return kFormulaTypeMismatch;
      // Places outside 0 to 5 are brought to the nearest limit.
      const int places = n > 1 ? std::clamp(Whole(a[1].value), 0, 5) : 0;
      const double scale = std::pow(10.0, places);
      // Halves go upwards, also below zero: 2.5 becomes 3 and -2.5 becomes -2. For 1.25 with one
      // place, 12.5 + 0.5 is rounded down to 13, which gives 1.3.
      return NumberResult(result, std::floor(a[0].value * scale + 0.5) / scale);
    }
    case kStrDate:
      if (a[0].sub != kValDate) return kFormulaTypeMismatch;
      // Checked before formatting, because an intermediate date has not passed the range test at
      // the end of EvaluateOwn.
      if (!frame.InAxis(a[0].value)) return kFormulaDateRange;
      return TextResult(frame, result, document.FormatDate(Whole(a[0].value), false));
    case kStrDur:
      if (!Is(a[0], kN | kD)) return kFormulaTypeMismatch;
      // A plain number is taken as a count of sub-units and held to the same limits as a duration,
      // in both directions.
      if (std::fabs(a[0].value) > frame.axisLength) return kFormulaDateRange;
      return TextResult(frame, result, document.FormatDuration(Whole(a[0].value), false));
    case kString:
      if (!Is(a[0], kN | kD)) return kFormulaTypeMismatch;
      return TextResult(frame, result, document.FormatDecimalTrimmed(a[0].value));
    case kTrim: {
      if (a[0].sub != kValText) return kFormulaTypeMismatch;
      std::u16string& text = frame.Text(a[0]);
      const std::size_t first = text.find_first_not_of(u' ');
      if (first == std::u16string::npos) {
        text.clear();
      } else {
        // The tail goes first, since removing the head would shift the positions. Only spaces at
        // the ends are removed; those between words and other white space stay.
        text.erase(text.find_last_not_of(u' ') + 1);
        text.erase(0, first);
      }
      result = a[0];
      return 0;
    }
    case kValue:
      if (a[0].sub != kValText) return kFormulaTypeMismatch;
      return NumberResult(result, document.ParseNumber(ToUtf8(frame.Text(a[0])), true));
    case kSum: {
      bool anyNumber = false;
      double sum = 0.0;
      for (const FormulaToken& x : a) {
        if (!Is(x, kN | kD)) return kFormulaTypeMismatch;
        // Follows the rule of CheckFormulaFunction, now with the actual types: one number makes
        // the result a number, otherwise it is a duration.
        anyNumber = anyNumber || x.sub == kValNumber;
        sum += x.value;
      }
      result = FormulaToken::Operand(anyNumber ? kValNumber : kValDuration, sum);
      return 0;
    }
    case kTSup: {
      if (a[0].sub != kValText || a[1].sub != kValDate || (n > 2 && a[2].sub != kValDate)) return kFormulaTypeMismatch;
      for (std::size_t i = 1; i < n; ++i)
        if (!frame.InAxis(a[i].value)) return kFormulaDateRange;
      const int d1 = Whole(a[1].value);
      // One date asks for the supply of that single sub-unit. An end before the start is raised to
      // the start, not swapped with it.
      const int d2 = n > 2 ? std::max(d1, Whole(a[2].value)) : d1;
      int index = -1;
      if (const int error = ResourceIndex(frame, a[0], index); error != 0) return error;
      const CResource* resource = document.GetResource(index);
      if (resource == nullptr) return kFormulaSyntax;
      return Supply(frame, *resource, d1, d2, result);
    }
    case kResCost: {
      if (a[0].sub != kValText || (n > 1 && a[1].sub != kValDate)) return kFormulaTypeMismatch;
      int index = -1;
      if (const int error = ResourceIndex(frame, a[0], index); error != 0) return error;
      const CResource* resource = document.GetResource(index);
      if (resource == nullptr) return kFormulaSyntax;
      // Rates by period are not kept by the plan model yet: the cost per unit.
      return NumberResult(result, resource->Cost);
    }
    case kPws:
    case kPwf:
      if (a[0].sub != kValNumber) return kFormulaTypeMismatch;
      return PlanWeek(frame, a[0].value, number == kPwf, result);
    case kRiskMin:
    case kRiskMl:
    case kRiskMax:
    case kRiskNotes:
      if (a[0].sub != kValText) return kFormulaTypeMismatch;
      // The subtraction turns the three risk functions into 0, 1 and 2, which works because their
      // numbers follow one another; 3 stands for the notes.
      return Risk(frame, a[0], number == kRiskNotes ? 3 : number - kRiskMin, result);
    case kPlanText:
    case kPlanFlag:
    case kPlanInt:
    case kPlanNum:
    case kPlanStDate:
    case kPlanFinDate: {
      if (a[0].sub != kValNumber) return kFormulaTypeMismatch;
      const int index = Whole(a[0].value);
      // Texts and flags have 30 entries, the other kinds 15. Formulas count them from 1 and the
      // document from 0, hence index - 1 in the calls below.
      const int last = number == kPlanText || number == kPlanFlag ? 30 : 15;
      if (index < 1 || index > last) return kFormulaParameterRange;
      switch (number) {
        case kPlanText: return TextResult(frame, result, document.GetPlanUserText(index - 1));
        case kPlanFlag: return NumberResult(result, document.GetPlanUserFlag(index - 1));
        case kPlanInt: return NumberResult(result, document.GetPlanUserInt(index - 1));
        case kPlanNum: return NumberResult(result, document.GetPlanUserNumber(index - 1));
        // Just the two date functions are left at this point.
        default: {
          const CAnyDate date = number == kPlanStDate ? document.GetPlanUserStartDate(index - 1)
                                                      : document.GetPlanUserFinishDate(index - 1);
          result = FormulaToken::Operand(kValDate, date.GetPlanTime());
          return 0;
        }
      }
    }
    case kCustomSetting: {
      if (a[0].sub != kValNumber || a[1].sub != kValText || a[2].sub != kValText || a[3].sub != kValText)
        return kFormulaTypeMismatch;
      const int index = Whole(a[0].value);
      if (index < 1 || index > 2) return kFormulaParameterRange;
      // Index 1 reads the settings from the task's Notes3, index 2 from ReservedText1. The chosen
      // text is searched as ini text, with the remaining arguments as section, key and default.
      const std::string& custom = index == 1 ? frame.task.Notes3 : frame.task.ReservedText1;
      return TextResult(frame, result,
                        GetIniTextValue(custom, ToUtf8(frame.Text(a[1])), ToUtf8(frame.Text(a[2])),
                                        ToUtf8(frame.Text(a[3])), kIniTrimCharacters));
    }
    case kUserField:
      if (a[0].sub != kValText) return kFormulaTypeMismatch;
      return UserField(frame, a[0], result);
    default: return kFormulaSyntax;
  }
}

}  // namespace quel
