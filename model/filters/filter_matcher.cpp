/*
 * Decides whether a task passes a prepared filter. MatchTask walks the criteria group by group and
 * asks TestCriterion about each one it needs; that finds a difference between the task and the
 * selection, then checks it against the comparison. The kind chosen during preparation selects how
 * the difference is found. Yes/no kinds use 0 for a match and 1 for a miss. Converted selections,
 * chains and resource marks all come from the preparation done in the constructor.
 */
#include "model/filters/filter_matcher.h"

#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "model/filters/filter_field_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_field_values.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

using filter_field::kActualCost;
using filter_field::kBudgetCost;
using filter_field::kConstraintType;
using filter_field::kId;
using filter_field::kIgnoreTask;
using filter_field::kRemainingCost;

constexpr std::int32_t kAllCritical = 3;

std::string FieldText(const ITaskFieldValues& values, int fieldId, const CTask& task) {
  return values.GetTaskFieldText(fieldId, task, -1, -1, false, 0);
}

int DateOf(const ITaskFieldValues& values, int fieldId, const CTask& task) {
  return values.GetTaskDateField(fieldId, task, true, 0);
}

// 0 when the condition holds, else 1.
double Matches(bool condition) { return condition ? 0.0 : 1.0; }

// Zero means equal, so a missed yes/no criterion (1) fails Equal and passes NotEqual. A test value
// outside the six passes for no task.
bool ApplyTest(std::int32_t test, double d) {
  switch (test) {
    case kFilterEqual: return d == 0.0;
    case kFilterGreater: return d > 0.0;
    case kFilterGreaterOrEqual: return d >= 0.0;
    case kFilterLess: return d < 0.0;
    case kFilterLessOrEqual: return d <= 0.0;
    case kFilterNotEqual: return d != 0.0;
    default: return false;
  }
}

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

// Ignored tasks are turned away before the filter is consulted, so they fail even with an empty or
// switched-off filter. The return for a switched-off filter also matters further down: no criteria
// were prepared for it.
bool CFilterMatcher::MatchTask(const CTask& task) const {
  if (excludeIgnoredTasks_ && plan_.values.GetTaskFlagField(kIgnoreTask, task)) return false;
  const int count = filter_.GetCriteriaCount();
  if (count == 0 || filter_.GetIgnoreFilter()) return true;

  // OR binds tighter than AND: the criteria form AND-separated groups, and
  // every group needs one passing criterion.
  int groupsToFollow = count - 1 - orJoins_;
  // Take A OR B AND C: three criteria, one OR join, so one group follows the first. If A passes, B
  // is skipped and the count drops to 0; C then decides. If A fails, B is the last of its group
  // and its failure ends the test.
  int i = 0;
  while (i < count) {
    // The last criterion has no successor and is treated as if OR followed, which lets the branch
    // for the final group settle it.
    const std::int32_t nextJoin = i + 1 < count ? filter_.GetCriterion(i + 1).Logic : kFilterOr;
    if (nextJoin == kFilterOr) {
      const bool passes = TestCriterion(task, i);
      if (groupsToFollow == 0) {
        if (passes) return true;
        ++i;
      } else if (passes) {
        // The group is satisfied: go to the first criterion of the next.
        ++i;
        while (i < count && filter_.GetCriterion(i).Logic == kFilterOr) ++i;
        --groupsToFollow;
      } else {
        ++i;
      }
    } else if (nextJoin == kFilterAnd) {
      --groupsToFollow;
      if (!TestCriterion(task, i)) return false;
      ++i;
    } else {
      // A join that is neither AND nor OR: the criterion counts for nothing.
      ++i;
    }
  }
  return false;
}

// The index must lie within the prepared criteria; a filter set to be ignored has none.
bool CFilterMatcher::TestCriterion(const CTask& task, int index) const {
  const FilterCriterion& criterion = filter_.GetCriterion(index);
  const Prepared& prepared = prepared_[static_cast<std::size_t>(index)];
  return ApplyTest(criterion.Test, Difference(task, criterion, prepared));
}

double CFilterMatcher::Difference(const CTask& task, const FilterCriterion& criterion,
                                  const Prepared& prepared) const {
  const ITaskFieldValues& values = plan_.values;
  const int id = prepared.fieldId;
  const bool caseSensitive = filter_.GetCaseSensitive();
  switch (prepared.kind) {
    case Kind::Zero:
      return 0.0;
    case Kind::Text:
      return CompareText(criterion, FieldText(values, id, task), caseSensitive);
    case Kind::ParentTask:
      return Sign(FieldText(values, id, task).compare(criterion.Selection));
    case Kind::SubtasksUnder:
      return SubtasksUnderDifference(task, criterion);
    case Kind::TaskType:
      return Matches(task.TaskType == prepared.selectedType || task.TaskType == prepared.firstCode);
    case Kind::Calendar:
      // The explicit test for 999 keeps an unknown calendar name from matching a task, whatever
      // calendar index it holds.
      return Matches(criterion.SelLong != 999 && criterion.SelLong == task.Calendar);
    case Kind::Duration:
      return values.GetTaskNumericField(id, task) - DurationSelection(task, prepared);
    case Kind::IntegerValue:
      return values.GetTaskNumericField(id, task) - criterion.SelLong;
    case Kind::Date:
      return DateDifference(task, criterion, DateOf(values, id, task));
    case Kind::NumberValue:
      return values.GetTaskNumericField(id, task) - criterion.SelDouble;
    case Kind::CostTotal:
      return values.GetTaskNumericField(kActualCost, task) + values.GetTaskNumericField(kRemainingCost, task) -
             criterion.SelDouble;
    case Kind::CostVariance:
      // With budget 100, actual 60 and remaining 50 the variance is -10, and a selection of -10
      // gives 0.
      return values.GetTaskNumericField(kBudgetCost, task) - (values.GetTaskNumericField(kActualCost, task) +
                                                              values.GetTaskNumericField(kRemainingCost, task)) -
             criterion.SelDouble;
    case Kind::Flag:
      // Unequal is a match: a set flag against a yes selection, or a clear flag against a no
      // selection.
      return Matches(values.GetTaskFlagField(id, task) != prepared.selectionMeansNo);
    case Kind::NumericFlag:
      return Matches((values.GetTaskNumericField(id, task) != 0.0) != prepared.selectionMeansNo);
    case Kind::TextFlag:
      return Matches(!FieldText(values, id, task).empty() != prepared.selectionMeansNo);
    case Kind::Chain:
      return Matches(prepared.chain.contains(&task));
    case Kind::ResourceTree:
    case Kind::ResourceExact:
      return Matches(HasAssignmentTo(task, prepared));
    case Kind::Critical:
      return Matches(task.Critical == criterion.SelLong || (criterion.SelLong == kAllCritical && task.Critical > 0));
    case Kind::Warnings:
      // Warnings are bits, so a selection of 1 matches a task holding 3. Selection 0 has no bit to
      // find and is handled apart: it matches tasks without warnings.
      return Matches((task.SchedulingWarnings & criterion.SelLong) != 0 ||
                     (task.SchedulingWarnings == 0 && criterion.SelLong == 0));
    case Kind::CodedValue:
      return Matches((id == kConstraintType ? task.ConstraintType : task.CanStretch) == criterion.SelLong);
    case Kind::Distribution:
      if (task.DurationRisk < 0) return 1.0;
      return Sign(prepared.text.compare(MakeLower(FieldText(values, id, task))));
    case Kind::UserText:
      return CompareText(criterion, UserValue(task, prepared), caseSensitive);
    case Kind::UserInteger:
      return static_cast<double>(ParseIntPrefix(UserValue(task, prepared))) - criterion.SelLong;
    case Kind::UserDuration:
      return static_cast<double>(ParseIntPrefix(UserValue(task, prepared))) - DurationSelection(task, prepared);
    case Kind::UserNumber:
      return plan_.numbers.ParseNumber(UserValue(task, prepared), true) - criterion.SelDouble;
    case Kind::UserCode: {
      // Codes are trimmed and upper-cased just as the keys were during preparation. A value
      // outside the list counts as -1, below all listed indexes.
      const auto found = prepared.codeIndexes.find(Trim(MakeUpper(UserValue(task, prepared))));
      const int code = found == prepared.codeIndexes.end() ? -1 : found->second;
      return static_cast<double>(code) - criterion.SelLong;
    }
    case Kind::UserDate:
      return DateDifference(task, criterion, ParseIntPrefix(UserValue(task, prepared)));
    case Kind::Other:
      break;
  }
  // Any other field, or a user field that no longer exists: its number,
  // truncated to a whole difference.
  return std::trunc(values.GetTaskNumericField(id, task) - criterion.SelDouble);
}

int CFilterMatcher::DateDifference(const CTask& task, const FilterCriterion& criterion, int taskDate) const {
  // A negative SelLong names another date field of the same task.
  const int reference = criterion.SelLong >= 0 ? criterion.SelLong : DateOf(plan_.values, -criterion.SelLong, task);
  return taskDate - reference;
}

// Calendar c has its duration at c + 1. A task without a calendar, or with one beyond the prepared
// list, uses slot 0, which PrepareDurations creates even when the plan has no calendars.
int CFilterMatcher::DurationSelection(const CTask& task, const Prepared& prepared) const {
  const std::size_t slot = task.Calendar >= 0 ? static_cast<std::size_t>(task.Calendar) + 1 : 0;
  return slot < prepared.durationByCalendar.size() ? prepared.durationByCalendar[slot]
                                                   : prepared.durationByCalendar[0];
}

int CFilterMatcher::SubtasksUnderDifference(const CTask& task, const FilterCriterion& criterion) const {
  const PlanRecords& records = plan_.records;
  const bool caseSensitive = filter_.GetCaseSensitive();
  // A task without a parent keeps -1, so it fails Equal and passes Less and NotEqual. When no
  // ancestor matches, the difference of the last one compared stands.
  int d = -1;
  int parent = -1;
  const CTask* current = &task;
  // A damaged hierarchy that loops ends after as many steps as there are tasks.
  for (int steps = 0; steps < records.GetTaskCount() && current->GetParentIndex(parent); ++steps) {
    current = records.TryGetTask(parent);
    if (current == nullptr) break;
    d = CompareText(criterion, FieldText(plan_.values, kId, *current), caseSensitive);
    if (d == 0) break;
  }
  return d;
}

bool CFilterMatcher::HasAssignmentTo(const CTask& task, const Prepared& prepared) const {
  const PlanRecords& records = plan_.records;
  // A task's assignments lie in one run of the table; an index the store does not hold ends the
  // scan.
  for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
    const CAssignment* assignment = records.TryGetAssignment(a);
    if (assignment == nullptr) break;
    const int resource = assignment->Resource;
    if (resource >= 0 && static_cast<std::size_t>(resource) < prepared.passingResources.size() &&
        prepared.passingResources[static_cast<std::size_t>(resource)] != 0)
      return true;
  }
  return false;
}

// A task with no value for the field reads as empty text, which the numeric kinds then parse like
// any other text.
std::string CFilterMatcher::UserValue(const CTask& task, const Prepared& prepared) const {
  const CTaskFieldAssigned* value = task.FindUserFieldValue(prepared.guid);
  return value != nullptr ? std::string(value->GetValue()) : std::string();
}

}  // namespace quel
