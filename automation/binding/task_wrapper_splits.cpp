// The task wrapper's split settings and splits.
#include "automation/binding/task_wrapper.h"

#include "automation/binding/ghost_task.h"

#include "automation/binding/plan_wrapper.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

// All four split settings share this ceiling through StoreSplitSetting; the split mode has a
// tighter one of its own on top.
constexpr int kLargestSplitSetting = 9999;

// Two splits share working time that neither may claim: touching ends are
// allowed, so a split may resume where the next one pauses.
bool SplitsOverlap(int pause, int resume, int otherPause, int otherResume) {
  // Both comparisons are strict, which is what lets ends touch: 10 to 20 against 20 to 30 fails on
  // 20 < 20, while 10 to 20 against 15 to 25 passes both and overlaps.
  return pause < otherResume && otherPause < resume;
}

}  // namespace

// Unlike a query's dates, a split's dates must lie on the time axis: a
// split from plan time 0 would stand for no date the user gave.
bool CTaskWrapper::PlaceSplitDate(const CBrenmoDoc& plan, double value, bool finish, int& time) {
  // Callers pass finish as true for a pause and false for a resume, the same flags with which the
  // split getters turn times back into dates.
  if (!PlaceOnAxis(plan, value, finish, time)) return false;
  // A date of exactly 0.0 is let through whatever time it gave, so the callers still need their
  // own range checks; any other date must land after plan time 0.
  if (value == 0.0 || time > 0) return true;
  errorNumber_ = kErrorInvalidDate;
  errorText_ = LoadResString(kStrCalendarRangeWarning);
  return false;
}

// ---- Split settings ------------------------------------------------------------

bool CTaskWrapper::StoreSplitSetting(std::int32_t CTask::*setting, int value, int lowest) {
  // The member pointer lets one method serve every split setting. The task is looked up before the
  // value is checked, so a missing task is reported ahead of a bad value.
  CTask* task = GetTask();
  if (task == nullptr) return Refuse(kErrorTaskNotValid, kStrAutomationTaskNotValid);
  if (value < lowest || value > kLargestSplitSetting) return OutOfRange();
  task->*setting = value;
  return Changed(true, false);
}

int CTaskWrapper::GetSplitMode() const {
  const CTask* task = Record();
  return task ? task->SplitMode : 0;
}
bool CTaskWrapper::SetSplitMode(int mode) {
  // The upper bound has to be tested here, because StoreSplitSetting knows only the general
  // ceiling; the lower bound, kSplitNever, is left to it.
  if (mode > kSplitTaskSettings) return OutOfRange();
  return StoreSplitSetting(&CTask::SplitMode, mode, kSplitNever);
}
int CTaskWrapper::GetMaxSplitsAllowed() const {
  const CTask* task = Record();
  return task ? task->MaxSplitAllowed : 0;
}
bool CTaskWrapper::SetMaxSplitsAllowed(int count) { return StoreSplitSetting(&CTask::MaxSplitAllowed, count, 0); }
int CTaskWrapper::GetMinDurationPerWorkPeriod() const {
  const CTask* task = Record();
  return task ? task->MinDurationPerWorkPeriod : 0;
}
bool CTaskWrapper::SetMinDurationPerWorkPeriod(int subUnits) {
  return StoreSplitSetting(&CTask::MinDurationPerWorkPeriod, subUnits, 0);
}
int CTaskWrapper::GetMaxDurationPerNonWorkPeriod() const {
  const CTask* task = Record();
  return task ? task->MaxDurationPerNonWorkPeriod : 0;
}
bool CTaskWrapper::SetMaxDurationPerNonWorkPeriod(int subUnits) {
  return StoreSplitSetting(&CTask::MaxDurationPerNonWorkPeriod, subUnits, 0);
}

// ---- Splits ----------------------------------------------------------------------

bool CTaskWrapper::AddSplit(double pause, double resume, int& position) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  int p = 0;
  int r = 0;
  if (!PlaceSplitDate(*plan, pause, true, p) || !PlaceSplitDate(*plan, resume, false, r)) return false;
  // Checking r is enough for the upper end of p too, since p may not exceed r. Equal times pass,
  // so this test does not refuse a split of no length.
  if (r < 0 || r > plan->GetTimeAxisLength() || r < p) return OutOfRange();
  // The caller's position is written before the result is tested, so it holds a negative number
  // after a refused insertion.
  position = plan->InsertTaskSplit(index_, p, r);
  if (position < 0) return OutOfRange();
  return Changed(true, false);
}

bool CTaskWrapper::DeleteSplit(int position) {
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  plan->DeleteTaskSplit(index_, position);
  return Changed(true, false);
}

double CTaskWrapper::GetSplitPauseDate(int position) const {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr || Record() == nullptr) return 0.0;
  // Time 0 is read as "no date" and answered with 0.0 instead of the date at the start of the
  // axis.
  const int time = plan->GetSplitStart(index_, position);
  return time == 0 ? 0.0 : plan->GetDates().DateToOleDate(time, true, true).GetValue();
}

double CTaskWrapper::GetSplitResumeDate(int position) const {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr || Record() == nullptr) return 0.0;
  const int time = plan->GetSplitFinish(index_, position);
  return time == 0 ? 0.0 : plan->GetDates().DateToOleDate(time, false, true).GetValue();
}

// Needs a task that exists, as GetTask() is used unchecked. Overlaps are looked for before
// anything is taken out, so a refused move leaves the splits as they were.
bool CTaskWrapper::MoveSplit(CBrenmoDoc& plan, int position, int pause, int resume) {
  const int count = GetTask()->SplitCount;
  // The split being moved is skipped, or it would collide with its own old place: 10 to 20 could
  // not become 12 to 22.
  for (int i = 0; i < count; ++i)
    if (i != position && SplitsOverlap(pause, resume, plan.GetSplitStart(index_, i), plan.GetSplitFinish(index_, i)))
      return OutOfRange();
  // Taken out and put in again, so the list stays in pause order.
  plan.DeleteTaskSplit(index_, position);
  plan.InsertTaskSplit(index_, pause, resume);
  return true;
}

bool CTaskWrapper::SetSplitPauseDate(double date, int position, int& pause, int& resume) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  int p = 0;
  if (!PlaceSplitDate(*plan, date, true, p)) return false;
  if (p < 0 || p > plan->GetTimeAxisLength()) return OutOfRange();
  // A pause set behind the resume takes the resume with it: with a resume of 20, a pause of 30
  // gives 30 to 30, while a pause of 15 gives 15 to 20.
  const int r = resume < p ? p : resume;
  if (!MoveSplit(*plan, position, p, r)) return false;
  // The caller's pair is updated only once the move has succeeded, so it keeps matching the stored
  // split after a refusal.
  pause = p;
  resume = r;
  return Changed(true, false);
}

bool CTaskWrapper::SetSplitResumeDate(double date, int position, int pause, int& resume) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  int r = 0;
  if (!PlaceSplitDate(*plan, date, false, r)) return false;
  // Unlike a new pause, a new resume never shifts the other end: one before the pause is refused,
  // one equal to it passes.
  if (r > plan->GetTimeAxisLength() || r < pause) return OutOfRange();
  if (!MoveSplit(*plan, position, pause, r)) return false;
  resume = r;
  return Changed(true, false);
}

}  // namespace quel
