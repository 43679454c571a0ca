// Whether a custom bar applies to a task: the task-kind test and the field
// condition.
#include "views/styles/custom_bar_condition.h"

#include "core/text.h"
#include "model/fields/task_field.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "views/styles/custom_bars.h"

namespace quel {

namespace {

// conditionOperator holds these values as plain numbers, and custom bars write them to text, so
// the order must stay: kEqual is 0 and kContains is 6.
enum ConditionOperator : int { kEqual = 0, kGreater, kGreaterOrEqual, kLess, kLessOrEqual, kNotEqual, kContains };

// Indicator and flag fields whose numbers are compared as texts.
bool ComparesAsText(int field) { return field == 26 || field == 27 || field == 101 || field == 110; }

// kContains has no meaning for numbers and dates and ends in the default branch; CompareTexts
// deals with it before calling here.
template <typename Value>
bool Compare(const Value& left, const Value& right, int op) {
  switch (op) {
    case kEqual:
      return left == right;
    case kGreater:
      return left > right;
    case kGreaterOrEqual:
      return left >= right;
    case kLess:
      return left < right;
    case kLessOrEqual:
      return left <= right;
    case kNotEqual:
      return left != right;
    default:
      // An operator no dialog offers selects nothing.
      return false;
  }
}

// Both sides are put in upper case, so case never decides. Greater and less follow character
// order, in which "10" comes before "9".
bool CompareTexts(const std::string& fieldText, const std::string& value, int op) {
  const std::string left = MakeUpper(fieldText);
  const std::string right = MakeUpper(value);
  if (op == kContains) return left.find(right) != std::string::npos;
  return Compare(left, right, op);
}

}  // namespace

// Kind 0 accepts all tasks, while a number outside 0 to 5 accepts none.
bool CCustomBars::MatchesTaskKind(const CTask& task) const {
  switch (taskKind) {
    case 0:
      return true;
    case 1:
      return task.TaskType == kTaskNormal;
    case 2:
      return IsMilestoneTaskType(task.TaskType);
    case 3:
      return task.TaskType == kTaskSummary;
    case 4:
      return task.TaskType == kTaskHammock;
    case 5:
      return task.TaskType == kTaskMonitor;
    default:
      return false;
  }
}

// The order of the tests matters: no field means no restriction, and a flag test has no value to
// compare, so both are settled before the field type is looked up.
bool CCustomBars::MatchesCondition(const CustomBarTaskValues& values, const CTask& task) const {
  if (conditionField == kNoConditionField) return true;
  if (conditionOperator == kFlagTest) return values.FlagSet(conditionField, task);
  const int field = conditionField;
  const int op = conditionOperator;
  const int type = values.FieldType(field);
  // Containing is a question about text, so it forces the text comparison even for a date or a
  // number. Types not listed here are compared as text too.
  const bool textual = op == kContains || ComparesAsText(field) ||
                       (type != kFieldTypeStartDate && type != kFieldTypeFinishDate && type != kFieldTypeDuration &&
                        type != kFieldTypeInteger && type != kFieldTypeNumber && type != kFieldTypeCost);
  if (textual) return CompareTexts(values.FieldText(field, task), conditionValue, op);
  // A missing date and an unreadable one both count as 0, so a task without a date comes before
  // any positive date.
  if (type == kFieldTypeStartDate || type == kFieldTypeFinishDate)
    return Compare(values.DateField(field, task), values.ParseDate(conditionValue), op);
  // The field's displayed text and the condition's value go through the same conversion, so
  // durations typed in different units are compared in sub-units.
  if (type == kFieldTypeDuration)
    return Compare(values.DurationSubUnits(values.FieldText(field, task)), values.DurationSubUnits(conditionValue),
                   op);
  return Compare(values.NumericField(field, task), values.ParseNumber(conditionValue), op);
}

// Join 1 means either test is enough; other values require both. With join 1 and no condition
// field the bar applies to all tasks, since MatchesCondition is then true.
bool CCustomBars::AppliesToTask(const CustomBarTaskValues& values, const CTask& task) const {
  const bool kind = MatchesTaskKind(task);
  if (conditionJoin == 1) return kind || MatchesCondition(values, task);
  return kind && MatchesCondition(values, task);
}

}  // namespace quel
