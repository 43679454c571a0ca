// Evaluating a calculated column for one task: the operand pass, the
// reduction of bracketed groups, and the summary and monitor aggregates.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/formulas/calc.h"
#include "document/formulas/formula_columns.h"
#include "document/formulas/formula_frame.h"
#include "document/formulas/formula_functions.h"
#include "document/formulas/formula_operators.h"
#include "risk/sampling/sampling_table.h"
#include "document/formulas/formula_text.h"
#include "document/monitor_filters.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "model/summaries/monitor_tasks.h"
#include "model/summaries/summary_children.h"

namespace quel {

namespace {

// Summaries within summaries and monitors of monitors nest no deeper.
constexpr int kMaxAggregateDepth = 64;
// Comes to 19 with twenty level slots. Rows nested deeper are clamped to it, so they share the
// last slot.
constexpr int kMaxLevel = FormulaColumns::kLevelSlots - 1;

bool IsAggregateTask(const CTask& task) { return task.TaskType == kTaskSummary || task.TaskType == kTaskMonitor; }
// Modes that collect values from member rows. Under 'f' or 'b' a summary or monitor row evaluates
// its own formula instead.
bool IsAggregateMode(char mode) { return mode == 's' || mode == 'o' || mode == 'a' || mode == 'w'; }

// Removes tokens first to last, both included, by moving the tail left. With count 7, first 2 and
// last 4, the tail is 2 tokens: 5 and 6 move to 2 and 3, and count becomes 4. The forward copy is
// sound because the destination lies before the source. Tokens beyond the new count are stale and
// must not be read.
void Erase(FormulaFrame& frame, int first, int last) {
  const int tail = frame.count - last - 1;
  std::copy_n(frame.tokens.begin() + last + 1, tail, frame.tokens.begin() + first);
  frame.count -= last - first + 1;
}

}  // namespace

// Slots are handed out in ascending order and not given back while the frame lives. They belong to
// the sheet, so the next frame starts again at slot 0 and overwrites these texts.
int FormulaFrame::TakeTextSlot() {
  if (textSlotsUsed >= FormulaColumns::kTextSlots) return -1;
  std::u16string& slot = sheet.TextSlot(textSlotsUsed);
  slot.clear();
  return textSlotsUsed++;
}

// Valid only for a text operand whose value has been replaced by a slot number. The reference
// leads to the shared slot itself, so a change through it changes the operand.
std::u16string& FormulaFrame::Text(const FormulaToken& token) {
  return sheet.TextSlot(static_cast<int>(token.value));
}

// The outcome is left in the column's result slot and level slot; the return value is 0 in every
// case. For an unknown task or column both slots stay as they were, so a caller must not take the
// return value as a sign of success.
int CCalc::Evaluate(int taskIndex, int column, char mode) {
  const CTask* task = document_.GetTask(taskIndex);
  if (task == nullptr || column < 0 || column >= sheet_.Count()) return 0;
  const FormulaColumnDef& def = sheet_.Columns()[static_cast<std::size_t>(column)];
  // Mode 0 means the column's own mode. Aggregate passes its mode explicitly, so nested summaries
  // are collected in the same way as the row above them.
  if (mode == 0) mode = def.summary == 0 ? 'f' : def.summary;
  const int level = std::min(static_cast<int>(task->SummaryLevel), kMaxLevel);
  const bool aggregate = IsAggregateTask(*task) && IsAggregateMode(mode);
  // The own value of an aggregate row is replaced by the aggregate (mode o
  // evaluates it again with 'f').
  if (!aggregate) EvaluateOwn(*task, taskIndex, column, mode);
  if (aggregate) {
    Aggregate(*task, taskIndex, column, mode, level);
  } else if (IsAggregateTask(*task) && mode == 'b') {
    // The own formula has already run, which supplies the value type. The level slot gets a zero
    // of that type as an ordinary operand, so other columns of this row can calculate with it,
    // while the result slot is marked kTokBlankSummary and displays as empty.
    FormulaToken& result = sheet_.ResultSlot(column);
    result = FormulaToken::Operand(result.Is(kTokOperand) ? result.sub : kValNumber, 0.0);
    sheet_.LevelSlot(column, level) = result;
    result.kind = kTokBlankSummary;
  } else {
    sheet_.LevelSlot(column, level) = sheet_.ResultSlot(column);
  }
  return 0;
}

// Runs in a fixed order: evaluate the referenced columns, copy the tokens, turn them into
// operands, reduce the brackets, then check the remaining value. Failures are stored as an error
// token in the result slot, not returned.
int CCalc::EvaluateOwn(const CTask& task, int taskIndex, int column, char mode) {
  FormulaToken& result = sheet_.ResultSlot(column);
  if (const int error = sheet_.CompileError(column); error != 0) {
    result = FormulaToken::Error(error);
    return 0;
  }
  const FormulaTokens& compiled = sheet_.Tokens(column);
  // An empty formula yields an empty text. This test has to follow the compile error test, because
  // a refused formula also has no tokens.
  if (compiled.empty()) {
    result = FormulaToken::Operand(kValText, 0.0);
    sheet_.TextResult(column).clear();
    return 0;
  }
  // Refers to an element of a fixed array, so it stays valid through the nested evaluations below.
  bool& inProgress = sheet_.InProgress(column);
  inProgress = true;
  const bool summaryRow = IsAggregateTask(task);

  // Exits after the mark is set must pass through here. A mark left behind would make a later
  // reference to this column within the same row look like a cycle.
  auto finish = [&](const FormulaToken& value) {
    sheet_.ResultSlot(column) = value;
    inProgress = false;
    return 0;
  };

  // Referenced calculated columns are evaluated for the row first.
  for (const FormulaToken& token : compiled) {
    if (token.Is(kTokEnd)) break;
    if (!token.Is(kTokColumn)) continue;
    // Column references count from 1 in the token and from 0 in the sheet.
    const int referred = token.sub - 1;
    if (referred >= sheet_.Count()) return finish(FormulaToken::Error(kFormulaBadColumn));
    const FormulaToken& slot = sheet_.ResultSlot(referred);
    // The referenced column keeps its own error code; this column reports kFormulaSyntax.
    if (slot.Is(kTokError)) return finish(FormulaToken::Error(kFormulaSyntax));
    if (slot.Is(kTokPending)) {
      // A column already being evaluated for this row closes a cycle.
      if (sheet_.InProgress(referred)) return finish(FormulaToken::Error(kFormulaColumnLoop));
      // Mode 0 lets the referenced column use its own mode. The outcome is read from its slot in
      // the second pass. If column A refers to B and B back to A, B finds A pending and in
      // progress and stores kFormulaColumnLoop; A then meets that error and stores kFormulaSyntax.
      Evaluate(taskIndex, referred, 0);
    }
  }

  // Built after the referenced columns are done, because their evaluations use the same shared
  // text slots and would overwrite texts taken here.
  FormulaFrame frame{*this, document_, sheet_, task, taskIndex, column, mode, unitsPerDay_,
                     document_.GetTimeAxisLength()};
  frame.count = static_cast<int>(compiled.size());
  // The passes below overwrite tokens, so they work on a copy and the compiled formula stays
  // usable for the next row. The formula must fit into kMaxFormulaTokens.
  std::copy(compiled.begin(), compiled.end(), frame.tokens.begin());
  const std::string& pool = sheet_.Pool(column);
  const int level = std::min(static_cast<int>(task.SummaryLevel), kMaxLevel);

  for (int k = 0; k < frame.count; ++k) {
    FormulaToken& token = frame.tokens[static_cast<std::size_t>(k)];
    if (token.Is(kTokEnd)) break;
    if (token.Is(kTokColumn)) {
      const int referred = token.sub - 1;
      const FormulaToken& slot = sheet_.ResultSlot(referred);
      if (slot.Is(kTokError) || slot.Is(kTokPending)) return finish(FormulaToken::Error(kFormulaSyntax));
      // A reference to a plain field column becomes that field's token and is fetched further down
      // in this same iteration.
      if (slot.Is(kTokField)) {
        token = slot;
      } else {
        // Summary and monitor rows read the level slot, since under mode 'b' the result slot holds
        // just the blank marker. Level slots are kept per summary level, so member rows on a
        // deeper level do not overwrite this row's value.
        const FormulaToken& value = summaryRow ? sheet_.LevelSlot(referred, level) : slot;
        if (!value.Is(kTokOperand) && !value.Is(kTokBlankSummary)) return finish(FormulaToken::Error(kFormulaSyntax));
        token = value;
        token.kind = kTokOperand;
        if (value.sub == kValText) {
          // The text is copied into a slot of this frame because joins and functions such as @LEFT
          // edit their operand in place. The referenced column's own text must survive for other
          // readers.
          const int text = frame.TakeTextSlot();
          if (text < 0) return finish(FormulaToken::Error(kFormulaInternal));
          frame.sheet.TextSlot(text) = sheet_.TextResult(referred);
          token.value = text;
        }
      }
    } else if (token.IsOperand() && token.sub == kValText) {
      // A text literal: its characters from the pool, in token order.
      const int text = frame.TakeTextSlot();
      if (text < 0) return finish(FormulaToken::Error(kFormulaInternal));
      // Limiting the offset to the pool's size keeps substr from throwing; an offset past the end
      // gives an empty text.
      AssignFormulaText(frame.sheet.TextSlot(text), std::string_view(pool).substr(std::min<std::size_t>(token.poolOffset, pool.size()), token.poolBytes));
      // From here on the value is the slot number, which is what frame.Text expects.
      token.value = text;
    } else if (token.IsOperand() && (token.sub == kValDate || token.sub == kValDuration) &&
               token.value <= kSubUnitOutOfRange) {
      return finish(FormulaToken::Error(kFormulaDateRange));
    }
    if (token.Is(kTokField))
      if (const int error = FetchFieldValue(frame, token); error != 0) return finish(FormulaToken::Error(error));
    // Fails as soon as the thirtieth text is taken, so a formula that passes has at least one slot
    // left for a function that produces new text.
    if (frame.textSlotsUsed >= FormulaColumns::kTextSlots) return finish(FormulaToken::Error(kFormulaInternal));
  }

  if (const int error = Reduce(frame); error != 0) return finish(FormulaToken::Error(error));
  const FormulaToken& value = frame.tokens[0];
  // A complete reduction leaves the value and one token after it. A blank is refused as a final
  // result: 5/0 gives a blank, which ends here as an error unless an @IF has chosen its other
  // branch.
  if (frame.count != 2 || !value.IsOperand() || value.sub == kValBlank || value.sub == kValLetter)
    return finish(FormulaToken::Error(kFormulaSyntax));
  // Dates must lie between 0 and the axis length, durations between minus and plus that length.
  // With a length of 1000, -1 is refused as a date and accepted as a duration.
  const double axis = frame.axisLength;
  if ((value.sub == kValDate && (value.value < 0 || value.value > axis)) ||
      (value.sub == kValDuration && (value.value < -axis || value.value > axis)))
    return finish(FormulaToken::Error(kFormulaDateRange));
  // The text has to leave its slot now, because the next frame reuses it. Readers of a text result
  // take TextResult, not the slot number kept in the token.
  if (value.sub == kValText) sheet_.TextResult(column) = frame.Text(value);
  return finish(value);
}

// Finds the first closing bracket and walks back to the nearest opening one, which gives an
// innermost group, then puts the group's value in its place. For ((2+3)*4) the first round leaves
// (5*4) and the second 20. Each round removes at least one token, so the loop ends.
int CCalc::Reduce(FormulaFrame& frame) {
  for (;;) {
    int close = 0;
    while (close < frame.count && !frame.tokens[static_cast<std::size_t>(close)].Is(kTokClose) &&
           !frame.tokens[static_cast<std::size_t>(close)].Is(kTokEnd))
      ++close;
    if (close >= frame.count || !frame.tokens[static_cast<std::size_t>(close)].Is(kTokClose)) return 0;
    int open = close;
    while (open > 0 && !frame.tokens[static_cast<std::size_t>(open)].Is(kTokOpen)) --open;
    // The walk stops at index 0 whether or not a bracket is there, so a closing bracket without a
    // partner is caught here.
    if (!frame.tokens[static_cast<std::size_t>(open)].Is(kTokOpen)) return kFormulaSyntax;
    FormulaToken result;
    if (open > 0 && frame.tokens[static_cast<std::size_t>(open - 1)].Is(kTokFunction)) {
      // Arguments: operands separated by commas, a trailing comma allowed.
      // They are gathered in place, over the separators.
      int count = 0;
      // Alternates between operand and comma: @SUM(1,2,) passes, while @SUM(1,,2) and @SUM(1 2)
      // are refused.
      bool expectOperand = true;
      for (int k = open + 1; k < close; ++k) {
        FormulaToken& token = frame.tokens[static_cast<std::size_t>(k)];
        // A call with brackets inside this list was reduced in an earlier round, so a function
        // token still present is one written without brackets and is called with no arguments.
        if (token.Is(kTokFunction)) {
          FormulaToken value;
          if (const int error = EvaluateFormulaFunction(token.sub, {}, frame, value); error != 0) return error;
          token = value;
        }
        if (token.Is(kTokComma)) {
          if (expectOperand) return kFormulaSyntax;
          expectOperand = true;
        } else if (token.IsOperand()) {
          if (!expectOperand) return kFormulaSyntax;
          // The write position does not overtake k. In (a,b) the b moves from open + 3 to open +
          // 2, over the comma already read.
          frame.tokens[static_cast<std::size_t>(open + 1 + count++)] = token;
          expectOperand = false;
        } else {
          return kFormulaSyntax;
        }
      }
      const std::uint8_t function = frame.tokens[static_cast<std::size_t>(open - 1)].sub;
      const std::span<FormulaToken> arguments(frame.tokens.data() + open + 1, static_cast<std::size_t>(count));
      if (const int error = EvaluateFormulaFunction(function, arguments, frame, result); error != 0) return error;
      // The value takes the function token's place, and the brackets and arguments are erased
      // behind it.
      frame.tokens[static_cast<std::size_t>(open - 1)] = result;
      Erase(frame, open, close);
    } else {
      if (const int error = EvaluateGroup(frame, open, close, result); error != 0) return error;
      frame.tokens[static_cast<std::size_t>(open)] = result;
      Erase(frame, open + 1, close);
    }
  }
}

// Handles one value, a sign or NOT before a value, or two values around an operator. A longer
// group is kFormulaSyntax, so operator precedence must already be expressed by brackets.
int CCalc::EvaluateGroup(FormulaFrame& frame, int open, int close, FormulaToken& result) {
  for (int k = open + 1; k < close; ++k) {
    FormulaToken& token = frame.tokens[static_cast<std::size_t>(k)];
    if (token.Is(kTokError)) return kFormulaSyntax;
    if (token.Is(kTokFunction)) {
      FormulaToken value;
      if (const int error = EvaluateFormulaFunction(token.sub, {}, frame, value); error != 0) return error;
      token = value;
    }
  }
  const int n = close - open - 1;
  const FormulaToken* t = frame.tokens.data() + open + 1;
  if (n == 1) {
    if (!t[0].IsOperand()) return kFormulaSyntax;
    result = t[0];
    return 0;
  }
  if (n == 2) {
    if (!(t[0].IsOperator(kOpNot) || t[0].IsOperator(kOpNegate)) || !t[1].IsOperand()) return kFormulaSyntax;
    if (t[1].sub != kValNumber && t[1].sub != kValDuration && t[1].sub != kValAny) return kFormulaTypeMismatch;
    const double v = t[1].value;
    // The result is typed as a number even for a duration: negating a duration of 480 gives the
    // number -480. NOT turns 0 into 1 and other values into 0.
    result = FormulaToken::Operand(kValNumber, t[0].sub == kOpNegate ? -v : (v == 0 ? 1.0 : 0.0));
    return 0;
  }
  if (n != 3 || !t[0].IsOperand() || !t[2].IsOperand() || !t[1].Is(kTokOperator)) return kFormulaSyntax;
  const FormulaToken& left = t[0];
  const FormulaToken& right = t[2];
  const std::uint8_t op = t[1].sub;
  // A blank on either side blanks the result. The test comes before the type check, so a blank
  // does not cause a type mismatch.
  if (left.sub == kValBlank || right.sub == kValBlank) {
    result = FormulaToken::Operand(kValBlank, 0.0);
    return 0;
  }
  const std::uint8_t type = OperatorResultType(op, left.sub, right.sub);
  if (type == 0) return kFormulaTypeMismatch;
  const double a = left.value;
  const double b = right.value;
  const CTask& task = frame.task;
  // A date moved by working sub-units of the task; no date stays no date.
  auto moveDate = [&](bool backwards) {
    return a == 0 ? 0.0 : document_.AddWorkingPeriods(task, TruncateToInt(a), TruncateToInt(b), 0, backwards);
  };
  switch (op) {
    case kOpLess:
    case kOpLessEqual:
    case kOpEqual:
    case kOpNotEqual:
    case kOpGreaterEqual:
    case kOpGreater: {
      int order = 0;
      if (left.sub == kValText) {
        // Texts compare by UTF-16 code unit, so case counts: "a" sorts after "B".
        const int c = frame.Text(left).compare(frame.Text(right));
        order = c < 0 ? -1 : c > 0 ? 1 : 0;
      } else {
        order = a < b ? -1 : a > b ? 1 : 0;
      }
      const bool holds = op == kOpLess ? order < 0
                         : op == kOpLessEqual ? order <= 0
                         : op == kOpEqual ? order == 0
                         : op == kOpNotEqual ? order != 0
                         : op == kOpGreaterEqual ? order >= 0
                                                 : order > 0;
      result = FormulaToken::Operand(kValNumber, holds ? 1.0 : 0.0);
      return 0;
    }
    case kOpAnd: result = FormulaToken::Operand(kValNumber, (a != 0 && b != 0) ? 1.0 : 0.0); return 0;
    case kOpOr: result = FormulaToken::Operand(kValNumber, (a != 0 || b != 0) ? 1.0 : 0.0); return 0;
    case kOpMultiply: result = FormulaToken::Operand(type, a * b); return 0;
    // Division by zero gives a blank instead of an error, and the blank then spreads through the
    // enclosing groups.
    case kOpDivide: result = FormulaToken::Operand(b == 0 ? kValBlank : type, b == 0 ? 0.0 : a / b); return 0;
    case kOpAdd:
      if (type == kValText) {
        // Joins into the left operand's slot, which belongs to that operand alone, so no further
        // slot is used. The length is checked before anything is appended.
        std::u16string& joined = frame.Text(left);
        const std::u16string& tail = frame.Text(right);
        if (joined.size() + tail.size() > static_cast<std::size_t>(kMaxFormulaText)) return kFormulaTooLong;
        joined += tail;
        result = left;
        return 0;
      }
      result = FormulaToken::Operand(type, left.sub == kValDate ? moveDate(false) : a + b);
      return 0;
    case kOpSubtract:
      // The subtrahend is passed first: finish - start measures the working duration from start to
      // finish.
      if (left.sub == kValDate && right.sub == kValDate) {
        result = FormulaToken::Operand(
            type, document_.GetTaskWorkingDuration(task, TruncateToInt(b), TruncateToInt(a), 3));
        return 0;
      }
      result = FormulaToken::Operand(type, left.sub == kValDate ? moveDate(true) : a - b);
      return 0;
    default: return kFormulaSyntax;
  }
}

// Replaces a field token with its value. Listed ids have a direct text, number or date source; the
// remaining fields are read back from their displayed text according to the field's type.
int CCalc::FetchFieldValue(FormulaFrame& frame, FormulaToken& token) {
  const int id = static_cast<int>(token.value);
  if (id == 255) {
    token = FormulaToken::Operand(kValBlank, 0.0);
    return 0;
  }
  const int type = document_.GetTaskFields().GetField(id).Type;
  const CTask& task = frame.task;
  auto text = [&](std::string_view value) {
    const int slot = frame.TakeTextSlot();
    if (slot < 0) return kFormulaInternal;
    AssignFormulaText(frame.sheet.TextSlot(slot), value);
    token = FormulaToken::Operand(kValText, slot);
    return 0;
  };
  switch (id) {
    case 10: case 11: case 99: case 152: return kFormulaBadField;
    case 0: case 2: case 3: case 4: case 5: case 28: case 29:
      return text(document_.GetTaskFieldText(id, task));
    case 102: return text(sheet_.GetFieldCellText(id, frame.taskIndex));
    case 7: case 8: case 9: case 22: case 23: case 24: case 25: case 26: case 27: case 30: case 33: case 34:
    case 35: case 36: case 37: case 38: case 39: case 42: case 43: case 44: case 45: case 46: case 47: case 48:
    case 49: case 65: case 101: case 103: case 104: case 105: case 106: case 107: case 110: case 113: case 114:
    case 141: case 142: case 143: case 144: case 145: case 146: case 147: case 148: case 149: case 150: case 151:
    case 153: case 154: case 158: case 179: case 182: case 190: {
      // These ids are read as numbers, so a field whose value type would be text is typed as a
      // number. Otherwise the value would be taken for a text slot.
      const std::uint8_t valueType = FormulaFieldValueType(type);
      token = FormulaToken::Operand(valueType == kValText ? kValNumber : valueType,
                                    document_.GetTaskNumericField(id, task));
      return 0;
    }
    case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 109: case 115:
    case 116: case 139: case 140: case 184:
      token = FormulaToken::Operand(kValDate, document_.GetTaskDateField(id, task, true));
      return 0;
    default: break;
  }
  std::string shown = document_.GetTaskFieldText(id, task);
  // The limit applies before the text is interpreted, so dates, durations and numbers are also
  // parsed from the shortened text.
  if (Utf16Length(shown) > 254) shown = Utf16Left(shown, 254);
  switch (type) {
    case kFieldTypeText:
    case kFieldTypeCode: return text(shown);
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate:
      token = FormulaToken::Operand(kValDate, document_.GetDates().ParseDateValue(shown, false,
                                                                                  type == kFieldTypeFinishDate));
      return 0;
    case kFieldTypeDuration: {
      // A text that does not parse as a duration counts as 0, not as an error.
      const std::optional<int> units = document_.DurationTextToSubUnits(shown, true, false);
      token = FormulaToken::Operand(kValDuration, units.value_or(0));
      return 0;
    }
    default:
      token = FormulaToken::Operand(kValNumber, document_.ParseNumber(shown, true));
      return 0;
  }
}

// isNumber separates a real zero from a missing value, which matters for averages. Dates count by
// their position on the axis.
double CCalc::ResultNumber(int column, bool& isNumber) const {
  const FormulaToken& slot = sheet_.ResultSlot(column);
  // Texts, blanks and errors add nothing to an aggregate.
  isNumber = slot.IsOperand() &&
             (slot.sub == kValNumber || slot.sub == kValDuration || slot.sub == kValDate);
  return isNumber ? slot.value : 0.0;
}

// Evaluates the column for each member through Evaluate, which comes back here for members that
// are summaries or monitors themselves. The depth limit ends the recursion when, for example, two
// monitors match each other.
void CCalc::Aggregate(const CTask& task, int taskIndex, int column, char mode, int level) {
  if (aggregateDepth_ >= kMaxAggregateDepth) {
    sheet_.ResultSlot(column) = FormulaToken::Error(kFormulaColumnLoop);
    sheet_.LevelSlot(column, level) = sheet_.ResultSlot(column);
    return;
  }
  ++aggregateDepth_;
  // Marks of the row being evaluated do not apply to the members' rows.
  std::array<bool, FormulaColumns::kMaxColumns> marks{};
  for (int c = 0; c < sheet_.Count(); ++c) {
    marks[static_cast<std::size_t>(c)] = sheet_.InProgress(c);
    sheet_.InProgress(c) = false;
  }
  double sum = 0.0;
  double weights = 0.0;
  auto addMember = [&](int member) {
    // Without the reset, slots filled for the previous member would be taken as this member's
    // values.
    sheet_.ResetFormulaSlots();
    Evaluate(member, column, mode);
    bool isNumber = false;
    const double value = ResultNumber(column, isNumber);
    if (!isNumber) return;
    double weight = 1.0;
    // The value was read before this second reset, which wipes its slot. Values 10 and 20 with
    // weights 1 and 3 give 70 / 4 = 17.5. A member whose weight is not a number is left out of
    // both sums.
    if (mode == 'w') {
      sheet_.ResetFormulaSlots();
      Evaluate(member, sheet_.WeightingColumn(), 0);
      weight = ResultNumber(sheet_.WeightingColumn(), isNumber);
      if (!isNumber) return;
    }
    sum += value * weight;
    weights += weight;
  };
  if (task.TaskType == kTaskSummary) {
    ForEachChildTask(document_.GetRecords(), task, addMember);
  } else if (const MonitorTaskFilter* entry = document_.GetMonitors().FindMonitorTask(taskIndex);
             entry != nullptr && entry->GetFilter() != nullptr) {
    // One pass: the monitor's filter is prepared once for every member.
    MonitorFilterPass pass(document_.GetMonitorFilters());
    const int count = document_.GetTaskCount();
    for (int member = 0; member < count; ++member) {
      const CTask* other = document_.GetTask(member);
      // A monitor whose filter matches itself must be skipped, or it would aggregate itself until
      // the depth limit.
      if (member != taskIndex && other != nullptr && entry->GetFilter()->MatchTask(*other)) addMember(member);
    }
  }
  // In the unweighted modes weights is the number of counted members, so 4, a text and 8 average
  // to 12 / 2 = 6. Weights that add up to zero give 0 and avoid a division by zero.
  double aggregate = weights == 0 ? 0.0 : sum;
  if ((mode == 'a' || mode == 'w') && weights != 0) aggregate = sum / weights;
  // Adds the row's own value: members 5 and 7 with an own value of 3 give 15. The reset is needed
  // because the slots still hold the last member's row.
  if (mode == 'o') {
    sheet_.ResetFormulaSlots();
    EvaluateOwn(task, taskIndex, column, 'f');
    bool isNumber = false;
    aggregate += ResultNumber(column, isNumber);
  }
  // The resets above cleared the marks. The columns of the outer row are still being evaluated, so
  // their marks must return for cycles to be found.
  for (int c = 0; c < sheet_.Count(); ++c) sheet_.InProgress(c) = marks[static_cast<std::size_t>(c)];
  --aggregateDepth_;
  // The aggregate is typed as a number whatever the members' type was.
  sheet_.ResultSlot(column) = FormulaToken::Operand(kValNumber, aggregate);
  sheet_.LevelSlot(column, level) = sheet_.ResultSlot(column);
}

}  // namespace quel
