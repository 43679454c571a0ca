// Date and flag values of task fields, task costs and the two values that
// need working time (slippage and percent complete expected).
#include "document/fields/task_field_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/records/task_record.h"

namespace quel {

// Computes the raw values behind task fields, which other code compares or calculates with. A date
// request first passes the milestone filter, then the built-in fields, where actual dates can
// replace calculated ones, and last the user fields, whose stored text is converted to a number.
// Flags come from the task's link block, while slippage and expected progress are counted in
// working time through the shared sources. Zero stands for "no date" throughout, so callers must
// not read it as a point in time.
int TruncateFieldNumber(double value) {
  // NaN fails every comparison below and would reach the cast, whose result is then undefined.
  if (std::isnan(value)) return 0;
  // Casting a double outside the int range is undefined too, so such values stop at the limits:
  // 1e12 gives the largest int, while 7.9 gives 7 and -7.9 gives -7.
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

double GetTaskCost(const CTask& task, char kind) {
  if (task.IgnoreTask || task.Excluded) return 0.0;
  switch (kind) {
    case 'a': return task.ActualCost;
    case 'r': return task.RemainingCost;
    case 'e': return task.EarnedCost;
    case 'b': return task.BudgetCost;
    case 't': return task.RemainingCost + task.ActualCost;
    default: return 0.0;
  }
}

const CTaskFieldAssigned* FindTaskUserFieldValue(const CTaskFields& fields, int fieldId, const CTask& task,
                                                 const CTaskField** definition) {
  if (fieldId < 0 || fieldId >= fields.GetCount()) return nullptr;
  const CTaskField& field = fields.GetField(fieldId);
  // Set before the value is looked up, so a caller that gets a non-null value can use the
  // definition without another check. An id out of range leaves the caller's pointer untouched.
  if (definition != nullptr) *definition = &field;
  return task.FindUserFieldValue(field.Guid);
}

// The sources object is copied, but the texts are held by reference, so the object passed as texts
// must outlive this one.
TaskFieldValues::TaskFieldValues(const TaskFieldReaderSources& sources, const ITaskFieldValues& texts)
    : sources_(sources), texts_(texts) {}

namespace {

// The dates a milestone of the other kind does not show in milestone mode.
bool IsMilestoneFinishDate(int fieldId) {
  return fieldId == task_field::kActualFinish || fieldId == task_field::kFinish ||
         fieldId == task_field::kEarlyFinish || fieldId == task_field::kLateFinish ||
         fieldId == task_field::kBaselineFinish;
}
bool IsMilestoneStartDate(int fieldId) {
  return fieldId == task_field::kActualStart || fieldId == task_field::kStart || fieldId == task_field::kEarlyStart ||
         fieldId == task_field::kLateStart || fieldId == task_field::kBaselineStart;
}

}  // namespace

int TaskFieldValues::GetTaskDateField(int fieldId, const CTask& task, bool preferActualStart,
                                      int milestoneMode) const {
  // This test comes before the field switch, so a hidden milestone date is 0 even when the task
  // has an actual date.
  if (milestoneMode != 0 && !showMilestoneDates_) {
    if (task.TaskType == kTaskStartMilestone && IsMilestoneFinishDate(fieldId)) return 0;
    if (task.TaskType == kTaskFinishMilestone && IsMilestoneStartDate(fieldId)) return 0;
  }
  // Under retained logic a started, unfinished task keeps its calculated
  // early and late starts; progress override shows the actual start.
  const bool actualStartShown =
      (task.ActualStart > 0 && !sources_.settings.options.RetainedLogic) || task.ActualFinish > 0;
  switch (fieldId) {
    case task_field::kActualStart: return task.ActualStart;
    case task_field::kActualFinish: return task.ActualFinish;
    case task_field::kStart:
      // preferActualStart matters only for this field, and only for a started, unfinished task
      // under retained logic. With an actual start of 120 and a calculated start of 150, the
      // result is 120 when it is set and 150 when not. The early and late starts ignore it.
      return actualStartShown || (task.ActualStart > 0 && preferActualStart) ? task.ActualStart : task.Start;
    case task_field::kFinish: return task.ActualFinish != 0 ? task.ActualFinish : task.Finish;
    case task_field::kEarlyStart: return actualStartShown ? task.ActualStart : task.EarlyStart;
    case task_field::kEarlyFinish: return task.ActualFinish != 0 ? task.ActualFinish : task.EarlyFinish;
    case task_field::kLateStart: return actualStartShown ? task.ActualStart : task.LateStart;
    case task_field::kLateFinish: return task.ActualFinish != 0 ? task.ActualFinish : task.LateFinish;
    case task_field::kBaselineStart: return task.TargetStart;
    case task_field::kBaselineFinish: return task.TargetFinish;
    case task_field::kNudgedDate: return task.NudgeDate;
    case task_field::kInterimActualStart: return task.InterimActStart;
    case task_field::kInterimActualFinish: return task.InterimActFinish;
    case task_field::kMeanStart: return task.MeanStart;
    case task_field::kMeanFinish: return task.MeanFinish;
    case task_field::kConstraintDate: return task.ConstraintDate;
    case task_field::kJustInTimeStart: return task.JustInTimeStart;
    case task_field::kJustInTimeFinish: return task.JustInTimeFinish;
    default: break;
  }
  const CTaskField* field = nullptr;
  const CTaskFieldAssigned* value = FindTaskUserFieldValue(sources_.fields, fieldId, task, &field);
  // A user field of another type, such as a number or a code, has no date even if its text would
  // read as one.
  if (value == nullptr || (field->Type != kFieldTypeStartDate && field->Type != kFieldTypeFinishDate)) return 0;
  // Dates are stored as plain decimal integers: those are read as they
  // stand, whatever the plan's number format, which reads them the same.
  const std::string_view text = value->GetValue();
  int date = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), date);
  // The whole text must have been consumed. "12.5" stops at the point, so it takes the general
  // conversion below and is then truncated; so does a number too large for int.
  if (error == std::errc() && end == text.data() + text.size()) return date;
  return TruncateFieldNumber(sources_.numbers.TextToDouble(text));
}

bool TaskFieldValues::HasNoLogicLinks(const CTask& task, bool successors) const {
  // The link block holds the predecessors first and the successors right after them. With
  // FirstLink 40, three predecessors and two successors, the successors are links 43 and 44.
  const int first = task.FirstLink + (successors ? task.PredecessorCount : 0);
  const int count = successors ? task.SuccessorCount : task.PredecessorCount;
  for (int i = 0; i < count; ++i) {
    const CLink* link = sources_.records.TryGetLink(first + i);
    // A link that cannot be found counts like a summary link, and an empty half returns true.
    if (link != nullptr && !IsHierarchyLinkKind(link->Kind)) return false;
  }
  return true;
}

bool TaskFieldValues::GetTaskFlagField(int fieldId, const CTask& task) const {
  switch (fieldId) {
    case task_field::kStartTaskIndicator: return HasNoLogicLinks(task, false);
    case task_field::kFinishTaskIndicator: return HasNoLogicLinks(task, true);
    case task_field::kBeenScheduled: return task.ResourceScheduled;
    default: return false;
  }
}

int TaskFieldValues::GetSlippage(const CTask& task) const {
  // A baseline start of 0 means the task has no baseline, so there is nothing to measure from.
  if (task.TargetStart == 0) return 0;
  return sources_.workingTime.GetTaskWorkingDuration(sources_.WorkingTimeSources(), task, task.TargetFinish,
                                                     task.Finish, 3);
}

double TaskFieldValues::GetPercentCompleteExpected(const CTask& task) const {
  const int start = task.TargetStart;
  const int finish = task.TargetFinish;
  const int now = sources_.planInfo.TimeNow;
  // From here on the baseline starts before the data date, so the span counted up to now - 1 is
  // never reversed.
  if (start == 0 || finish == 0 || start >= now) return 0.0;
  if (finish < now) return 100.0;
  const TaskWorkingTimeSources working = sources_.WorkingTimeSources();
  const int whole = sources_.workingTime.CountTaskWorkingSubUnits(working, task, start, finish, true);
  // A baseline without any working time would otherwise divide by zero.
  if (whole == 0) return 0.0;
  // The data date itself is not yet worked, so the count ends one sub-unit before it. With 80
  // working sub-units in the baseline and 20 of them done, the result is 2000 / 80 = 25. The count
  // is a long long so that multiplying by 100 cannot overflow an int.
  const long long done = sources_.workingTime.CountTaskWorkingSubUnits(working, task, start, now - 1, true);
  return static_cast<double>(done * 100) / whole;
}

double TaskFieldValues::UserFieldNumber(int fieldId, const CTask& task) const {
  const CTaskField* field = nullptr;
  const CTaskFieldAssigned* value = FindTaskUserFieldValue(sources_.fields, fieldId, task, &field);
  if (value == nullptr) return 0.0;
  // Values are stored with the point, whatever the plan's separators.
  const double number = sources_.numbers.TextToDouble(value->GetValue());
  switch (field->Type) {
    case kFieldTypeDuration:
    // Truncated in the same way as the displayed text of these types, so a stored "7.9" compares
    // as 7 in an integer field but as 7.9 in a number field.
    case kFieldTypeInteger: return TruncateFieldNumber(number);
    case kFieldTypeNumber:
    case kFieldTypeCost: return number;
    default: return 0.0;
  }
}

}  // namespace quel
