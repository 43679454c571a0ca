// The task wrapper's dates, constraint and costs.
#include "automation/binding/task_wrapper.h"

#include <algorithm>

#include "automation/binding/plan_wrapper.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"

namespace quel {

namespace {

// Lets an automation client read and write one task's dates and constraint, read its costs and ask
// about working time. Plain getters go through the shared Date helper or the task record, while
// setters go through WriteDate or WriteListToken with a field id. The two working-time queries
// first open the plan, then turn client dates into plan time with PlaceOnAxis and let the document
// count. A failed query returns false and leaves its result argument unwritten.
constexpr int kLastConstraint = 9;

}  // namespace

double CTaskWrapper::GetBaselineStart() const { return Date(task_field::kBaselineStart); }
bool CTaskWrapper::SetBaselineStart(double date, bool valid) {
  return WriteDate(task_field::kBaselineStart, date, valid);
}
double CTaskWrapper::GetBaselineFinish() const { return Date(task_field::kBaselineFinish); }
bool CTaskWrapper::SetBaselineFinish(double date, bool valid) {
  return WriteDate(task_field::kBaselineFinish, date, valid);
}
double CTaskWrapper::GetActualStart() const { return Date(task_field::kActualStart); }
bool CTaskWrapper::SetActualStart(double date, bool valid) { return WriteDate(task_field::kActualStart, date, valid); }
double CTaskWrapper::GetActualFinish() const { return Date(task_field::kActualFinish); }
bool CTaskWrapper::SetActualFinish(double date, bool valid) {
  return WriteDate(task_field::kActualFinish, date, valid);
}
double CTaskWrapper::GetStart() const { return Date(task_field::kStart); }
bool CTaskWrapper::SetStart(double date, bool valid) { return WriteDate(task_field::kStart, date, valid); }
double CTaskWrapper::GetFinish() const { return Date(task_field::kFinish); }
double CTaskWrapper::GetEarlyStart() const { return Date(task_field::kEarlyStart); }
double CTaskWrapper::GetEarlyFinish() const { return Date(task_field::kEarlyFinish); }
double CTaskWrapper::GetLateStart() const { return Date(task_field::kLateStart); }
double CTaskWrapper::GetLateFinish() const { return Date(task_field::kLateFinish); }
double CTaskWrapper::GetNudgeDate() const { return Date(task_field::kNudgedDate); }
bool CTaskWrapper::SetNudgeDate(double date, bool valid) { return WriteDate(task_field::kNudgedDate, date, valid); }
double CTaskWrapper::GetConstraintDate() const { return Date(task_field::kConstraintDate); }
bool CTaskWrapper::SetConstraintDate(double date, bool valid) {
  return WriteDate(task_field::kConstraintDate, date, valid);
}
double CTaskWrapper::GetJustInTimeStart() const { return Date(task_field::kJustInTimeStart); }
double CTaskWrapper::GetJustInTimeFinish() const { return Date(task_field::kJustInTimeFinish); }

// Without a record the answer is 0, which is also a value SetConstraint accepts, so 0 alone does
// not tell a caller that the task is gone.
int CTaskWrapper::GetConstraint() const {
  const CTask* task = Record();
  return task ? task->ConstraintType : 0;
}

bool CTaskWrapper::SetConstraint(int constraint) {
  // Both ends are allowed: 0 and 9 pass, while -1 and 10 are refused before anything is written.
  if (constraint < 0 || constraint > kLastConstraint) return OutOfRange();
  return WriteListToken(task_field::kConstraintType, kStrConstraintList, constraint, false);
}

bool CTaskWrapper::PlaceOnAxis(const CBrenmoDoc& plan, double value, bool finish, int& time) {
  time = 0;
  // 0.0 stands for no date and succeeds with plan time 0, so it never reaches the validity check
  // below.
  if (value == 0.0) return true;
  const OleDateTime date(value);
  if (!date.IsValid()) {
    errorNumber_ = kErrorInvalidDate;
    errorText_ = LoadResString(kStrCalendarRangeWarning);
    return false;
  }
  // Off the time axis the plan date is the null date: a query counts from
  // plan time 0 rather than failing.
  time = plan.GetDates().OleDateToDate(date, finish);
  // The time is clamped as well, so callers can rely on a result of 0 or more.
  if (time < 0) time = 0;
  return true;
}

bool CTaskWrapper::GetWorkingTime(double first, double second, int type, int difference, int& count) {
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  // The difference picks the sense in which each end is read: 0 is start to start, 1 start to
  // finish, 2 finish to start and 3 finish to finish. With 1, the first date is placed as a start
  // and the second as a finish.
  const bool firstIsFinish = difference == 2 || difference == 3;
  const bool secondIsFinish = difference == 1 || difference == 3;
  int a = 0;
  int b = 0;
  // The first date is placed before the second, and a failure stops there, so the error describes
  // the first date that could not be read.
  if (!PlaceOnAxis(*plan, first, firstIsFinish, a) || !PlaceOnAxis(*plan, second, secondIsFinish, b)) return false;
  const CTask& task = *GetTask();
  // Type 0 cuts the period down to the task's own span: for a task from 100 to 200, a query from
  // 50 to 150 counts from 100 to 150. Other types count the period as given.
  if (type == 0) {
    a = std::max(a, task.Start);
    b = std::min(b, task.Finish);
  }
  // A difference outside 0 to 3 is counted as 0, which matches the flags above: for 7, both dates
  // were already read as starts.
  count = plan->GetTaskWorkingDuration(task, a, b, difference >= 0 && difference <= 3 ? difference : 0);
  return true;
}

bool CTaskWrapper::GetNextWorkingDate(double start, int duration, int unit, double& date) {
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  int from = 0;
  if (!PlaceOnAxis(*plan, start, false, from)) return false;
  const PlanDates& dates = plan->GetDates();
  // Unit 0 means days, so the duration is scaled to plan units: with 96 units per day, 3 days
  // become 288. Any other unit takes the duration as plan units already.
  const int step = unit == 0 ? duration * dates.GetUnitsPerDay() : duration;
  date = dates.DateToOleDate(plan->AddWorkingSubUnits(*GetTask(), from, step), false, true).GetValue();
  return true;
}

// This and the other cost getters read figures held in the record and calculate nothing; a missing
// record gives 0.0, the same as a real zero cost.
double CTaskWrapper::GetActualCost() const {
  const CTask* task = Record();
  return task ? task->ActualCost : 0.0;
}
double CTaskWrapper::GetBudgetCost() const {
  const CTask* task = Record();
  return task ? task->BudgetCost : 0.0;
}
double CTaskWrapper::GetEarnedCost() const {
  const CTask* task = Record();
  return task ? task->EarnedCost : 0.0;
}
double CTaskWrapper::GetRemainingCost() const {
  const CTask* task = Record();
  return task ? task->RemainingCost : 0.0;
}

}  // namespace quel
