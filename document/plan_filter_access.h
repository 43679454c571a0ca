#pragma once
// Task filters on a plan document: what a filter matcher reads of the plan
// (FilterPlanAccess), gathered for one pass over the tasks, and a filter
// prepared on the plan as it stands. Task lists, monitor tasks and the
// cash-flow filters test tasks through these.
#include <string>
#include <vector>

#include "model/dates/duration_text.h"
#include "model/filters/filter.h"
#include "model/filters/filter_matcher.h"
#include "model/fields/task_field_values.h"
#include "model/filters/task_matcher.h"

namespace quel {

class CBrenmoDoc;
class CTask;

// The plan's field values as filters read them. Filters test the yes/no
// fields Always Critical (110), Ignore Task (151) and Bookmarked (190) as
// flags, which the field reader answers only as texts: those flags are
// read from their texts (yes when not empty); everything else is the
// reader's.
class FilterFieldValues final : public ITaskFieldValues {
 public:
  explicit FilterFieldValues(const ITaskFieldValues& values) : values_(values) {}

  std::string GetTaskFieldText(int fieldId, const CTask& task, int format, int decimals, bool blankZero,
                               int milestoneMode) const override {
    return values_.GetTaskFieldText(fieldId, task, format, decimals, blankZero, milestoneMode);
  }
  int GetTaskDateField(int fieldId, const CTask& task, bool preferActualStart, int milestoneMode) const override {
    return values_.GetTaskDateField(fieldId, task, preferActualStart, milestoneMode);
  }
  double GetTaskNumericField(int fieldId, const CTask& task) const override {
    return values_.GetTaskNumericField(fieldId, task);
  }
  bool GetTaskFlagField(int fieldId, const CTask& task) const override;

 private:
  const ITaskFieldValues& values_;
};

// The field values, number and date text, the duration text of the plan's
// settings now, and the calendars' names and periods. The document must
// outlive it and keep its calendars while it lives.
class PlanFilterAccess {
 public:
  explicit PlanFilterAccess(const CBrenmoDoc& document);
  PlanFilterAccess(const PlanFilterAccess&) = delete;
  PlanFilterAccess& operator=(const PlanFilterAccess&) = delete;

  const FilterPlanAccess& Get() const { return access_; }

 private:
  FilterFieldValues values_;
  DurationText durations_;
  std::vector<FilterCalendar> calendars_;
  // Refers to the three members above.
  FilterPlanAccess access_;
};

// A filter prepared for one pass over the plan's tasks (see
// CFilterMatcher): the tasks, fields, calendars and resources must not
// change while it lives.
class PlanFilterMatcher final : public ITaskMatcher {
 public:
  PlanFilterMatcher(const CBrenmoDoc& document, const CFilter& filter, bool excludeIgnoredTasks);
  PlanFilterMatcher(const PlanFilterMatcher&) = delete;
  PlanFilterMatcher& operator=(const PlanFilterMatcher&) = delete;

  bool MatchTask(const CTask& task) const override { return matcher_.MatchTask(task); }
  const CFilterMatcher& Matcher() const { return matcher_; }

 private:
  PlanFilterAccess access_;
  CFilterMatcher matcher_;
};

// Fills `tasks` with the ascending indexes of the plan's tasks that pass.
void SelectPlanTasks(const CBrenmoDoc& document, const CFilter& filter, bool excludeIgnoredTasks,
                     std::vector<int>& tasks);

}  // namespace quel
