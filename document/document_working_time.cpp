// The working time of tasks and calendars, forwarded to TaskWorkingTime on
// the plan's records, calendars and splits.
#include "document/brenmo_doc.h"
#include "document/document_parts.h"

namespace quel {

namespace {

// The sources are bundled anew for each call and not stored, so the calculation works on the
// plan's present records, calendars and splits.
TaskWorkingTimeSources Sources(const PlanRecords& records, const PlanCalendars& calendars,
                               const TaskSplitTable& splits) {
  return TaskWorkingTimeSources{records, calendars, splits};
}

}  // namespace

bool CBrenmoDoc::IsTaskNonWorkingSubUnit(const CTask& task, int date) const {
  return parts_->workingTime_.IsTaskNonWorkingSubUnit(Sources(parts_->records_, parts_->calendars_, parts_->splits_), task, date);
}

// This overload takes an index and leaves finding the record to TaskWorkingTime; the one above
// also serves a record the caller already holds.
bool CBrenmoDoc::IsTaskNonWorkingSubUnit(int task, int date) const {
  return parts_->workingTime_.IsTaskNonWorkingSubUnit(Sources(parts_->records_, parts_->calendars_, parts_->splits_), task, date);
}

// This is a free function on the same sources: it does not go through the workingTime_ object,
// unlike the task queries around it.
bool CBrenmoDoc::IsResourceNonWorkingSubUnit(int resource, int date) const {
  return quel::IsResourceNonWorkingSubUnit(Sources(parts_->records_, parts_->calendars_, parts_->splits_), resource, date);
}

// The caller chooses through skipSplits how the task's splits are treated; AddWorkingSubUnits
// below offers no such choice.
int CBrenmoDoc::CountTaskWorkingSubUnits(const CTask& task, int a, int b, bool skipSplits) const {
  return parts_->workingTime_.CountTaskWorkingSubUnits(Sources(parts_->records_, parts_->calendars_, parts_->splits_), task, a, b, skipSplits);
}

int CBrenmoDoc::AddWorkingSubUnits(const CTask& task, int date, int n) const {
  return parts_->workingTime_.AddWorkingSubUnits(Sources(parts_->records_, parts_->calendars_, parts_->splits_), task, date, n);
}

// A calendar has no task record and no splits, so the calendars alone are handed over and the
// bundle is not built.
int CBrenmoDoc::AddCalendarWorkingSubUnits(int calendar, int date, int n) const {
  return parts_->workingTime_.AddCalendarWorkingSubUnits(parts_->calendars_, calendar, date, n);
}

int CBrenmoDoc::GetTaskWorkingDuration(const CTask& task, int first, int second, int mode) const {
  return parts_->workingTime_.GetTaskWorkingDuration(Sources(parts_->records_, parts_->calendars_, parts_->splits_), task, first, second, mode);
}

int CBrenmoDoc::GetCalendarWorkingDuration(int calendar, int first, int second, int mode) const {
  return parts_->workingTime_.GetCalendarWorkingDuration(parts_->calendars_, calendar, first, second, mode);
}

// Elapsed time follows no calendar: the length of the time axis is all this needs from the plan,
// so the same two dates and mode give the same result for any task.
int CBrenmoDoc::GetElapsedDuration(int first, int second, int mode) const {
  return quel::GetElapsedDuration(parts_->calendars_.GetTimeAxisLength(), first, second, mode);
}

}  // namespace quel
