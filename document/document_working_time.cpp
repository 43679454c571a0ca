// The working time of tasks and calendars, forwarded to TaskWorkingTime on
// the plan's records, calendars and splits.
#include "document/brenmo_doc.h"

namespace quel {

namespace {

TaskWorkingTimeSources Sources(const PlanRecords& records, const PlanCalendars& calendars,
                               const TaskSplitTable& splits) {
  return TaskWorkingTimeSources{records, calendars, splits};
}

}  // namespace

bool CBrenmoDoc::IsTaskNonWorkingSubUnit(const CTask& task, int date) const {
  return workingTime_.IsTaskNonWorkingSubUnit(Sources(records_, calendars_, splits_), task, date);
}

bool CBrenmoDoc::IsTaskNonWorkingSubUnit(int task, int date) const {
  return workingTime_.IsTaskNonWorkingSubUnit(Sources(records_, calendars_, splits_), task, date);
}

bool CBrenmoDoc::IsResourceNonWorkingSubUnit(int resource, int date) const {
  return quel::IsResourceNonWorkingSubUnit(Sources(records_, calendars_, splits_), resource, date);
}

int CBrenmoDoc::CountTaskWorkingSubUnits(const CTask& task, int a, int b, bool skipSplits) const {
  return workingTime_.CountTaskWorkingSubUnits(Sources(records_, calendars_, splits_), task, a, b, skipSplits);
}

int CBrenmoDoc::AddWorkingSubUnits(const CTask& task, int date, int n) const {
  return workingTime_.AddWorkingSubUnits(Sources(records_, calendars_, splits_), task, date, n);
}

int CBrenmoDoc::AddCalendarWorkingSubUnits(int calendar, int date, int n) const {
  return workingTime_.AddCalendarWorkingSubUnits(calendars_, calendar, date, n);
}

int CBrenmoDoc::GetTaskWorkingDuration(const CTask& task, int first, int second, int mode) const {
  return workingTime_.GetTaskWorkingDuration(Sources(records_, calendars_, splits_), task, first, second, mode);
}

int CBrenmoDoc::GetCalendarWorkingDuration(int calendar, int first, int second, int mode) const {
  return workingTime_.GetCalendarWorkingDuration(calendars_, calendar, first, second, mode);
}

int CBrenmoDoc::GetElapsedDuration(int first, int second, int mode) const {
  return quel::GetElapsedDuration(calendars_.GetTimeAxisLength(), first, second, mode);
}

}  // namespace quel
