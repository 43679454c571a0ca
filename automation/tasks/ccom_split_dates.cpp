/*
 * Lets automation callers read, add, change and delete a task's splits and set its split limits. A
 * CCOMSplitDate remembers a pause and resume pair, and FindSplit turns that pair into the split's
 * current position, which the date gets and puts then use; the validity check must therefore run
 * before them. CCOMSplitDates holds such objects in a list, and CCOMSplitOptions passes its
 * settings straight to the task wrapper. Changes refresh the plan's views before any wrapper error
 * is reported.
 */
#include "automation/tasks/ccom_split_dates.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/task_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kSplitIndexOutOfRange = 5000;

}  // namespace

// ---- SplitDate ---------------------------------------------------------------------

Ref<CCOMSplitDate> CCOMSplitDate::Create(AutomationHost& host, const CGhostTask& task, int position) {
  Ref<CCOMSplitDate> split(new CCOMSplitDate(host, task));
  const CBrenmoDoc* plan = split->GetDocument();
  split->m_position = position;
  // The pair is kept in the plan's own integers, not as automation dates, so FindSplit can compare
  // exactly. Without a plan both become 0.
  split->m_pause = plan ? plan->GetSplitStart(split->GetIndex(), position) : 0;
  split->m_resume = plan ? plan->GetSplitFinish(split->GetIndex(), position) : 0;
  return split;
}

bool CCOMSplitDate::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// The cast is needed because the check also updates m_position, a side effect the gets and puts
// depend on.
bool CCOMSplitDate::IsObjectValid() const { return const_cast<CCOMSplitDate*>(this)->FindSplit() >= 0; }

int CCOMSplitDate::FindSplit() {
  // Cleared first so that a failed search leaves no stale position. For an object remembering (20,
  // 25) among (10, 12) and (20, 25) the result is 1; once the first split is deleted it is 0, and
  // if the pause becomes 21 elsewhere it is -1.
  m_position = -1;
  if (!Revalidate()) return -1;
  const CBrenmoDoc& plan = *GetDocument();
  const int count = GetTask()->SplitCount;
  for (int i = 0; i < count; ++i) {
    if (plan.GetSplitStart(GetIndex(), i) == m_pause && plan.GetSplitFinish(GetIndex(), i) == m_resume) {
      m_position = i;
      break;
    }
  }
  return m_position;
}

bool CCOMSplitDate::Delete() {
  if (FindSplit() < 0) return false;
  // True means that the split was found, not that the analysis succeeded; CCOMSplitDates::Remove
  // reads the wrapper's error number for that.
  GetWrapper()->DeleteSplit(m_position);
  return true;
}

// The change has already run by now, being evaluated as the argument. The error is read after the
// refresh, which must not disturb it.
HRESULT CCOMSplitDate::AfterPut(bool done) {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

HRESULT CCOMSplitDate::put_ResumeDate(double Value) {
  return AfterPut(GetWrapper()->SetSplitResumeDate(Value, m_position, m_pause, m_resume));
}
HRESULT CCOMSplitDate::get_ResumeDate(double* result) {
  *result = GetWrapper()->GetSplitResumeDate(m_position);
  return S_OK;
}
HRESULT CCOMSplitDate::put_PauseDate(double Value) {
  return AfterPut(GetWrapper()->SetSplitPauseDate(Value, m_position, m_pause, m_resume));
}
HRESULT CCOMSplitDate::get_PauseDate(double* result) {
  *result = GetWrapper()->GetSplitPauseDate(m_position);
  return S_OK;
}

// ---- SplitDates --------------------------------------------------------------------

Ref<CCOMSplitDates> CCOMSplitDates::Create(AutomationHost& host, const CGhostTask& task) {
  Ref<CCOMSplitDates> splits(new CCOMSplitDates(host, task));
  splits->Refresh();
  return splits;
}

CCOMSplitDates::CCOMSplitDates(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {
  SetKeyed(true);
}

CCOMSplitDates::~CCOMSplitDates() { RemoveAll(); }

bool CCOMSplitDates::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Replaces every member with a new object in position order; a task that no longer resolves leaves
// the list empty. Objects that callers still hold go on working but are no longer members.
void CCOMSplitDates::Refresh() {
  RemoveAll();
  const CTask* task = GetTask();
  const int count = task ? task->SplitCount : 0;
  for (int i = 0; i < count; ++i) CVariantList::Add(Ref<Dispatch>(CCOMSplitDate::Create(m_host, *this, i)));
}

HRESULT CCOMSplitDates::Add(double PauseDate, double ResumeDate, Ref<Dispatch>* result) {
  // Stays -1 if the plan refuses the split. There are three outcomes: refused gives an error and
  // no member; taken gives a member and a result; taken with a failed analysis gives a member and
  // an error, with the result left unset.
  int position = -1;
  const bool done = GetWrapper()->AddSplit(PauseDate, ResumeDate, position);
  // A split the plan took is a member even when its analysis failed.
  if (position >= 0) {
    const Ref<CCOMSplitDate> split = CCOMSplitDate::Create(m_host, *this, position);
    // The new member goes last, wherever its split lies in the task. After adding (5, 7) to (10,
    // 12) and (20, 25), get_Item counts it last, while Remove, which reads the splits again,
    // counts it first.
    CVariantList::Add(Ref<Dispatch>(split.Get()));
    if (done) *result = Ref<Dispatch>(split.Get());
  }
  CCOMHelper::RefreshAfterChange(*GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

HRESULT CCOMSplitDates::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kSplitIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMSplitDates::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMSplitDates::Remove(const Variant& vntIndexKey) {
  Refresh();
  // The lookup has to follow Refresh, since any member found earlier would have been dropped from
  // the list.
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kSplitIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // This reference keeps the member alive after RemoveElement, because its wrapper is still read
  // for the error below.
  const Ref<CCOMSplitDate> member(&static_cast<CCOMSplitDate&>(*found));
  const bool done = member->Delete();
  if (done) {
    RemoveElement(found);
  }
  CCOMHelper::RefreshAfterChange(*GetDocument());
  // The split is gone even when the analysis after it failed.
  const CTaskWrapper& removed = *member->GetWrapper();
  // The error number is consulted just when Delete found the split; otherwise it would not belong
  // to this removal.
  if (!done || removed.GetErrorNumber() == 0) return S_OK;
  return ReportError(Interface(), removed.GetErrorNumber(), removed.GetErrorText());
}

HRESULT CCOMSplitDates::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

// ---- SplitOptions ------------------------------------------------------------------

Ref<CCOMSplitOptions> CCOMSplitOptions::Create(AutomationHost& host, const CGhostTask& task) {
  // The object stores no settings of its own, so two of them for the same task show the same
  // values.
  return Ref<CCOMSplitOptions>(new CCOMSplitOptions(host, task));
}

bool CCOMSplitOptions::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Takes the setter's result: a refused value still refreshes the views, then returns the wrapper's
// error.
HRESULT CCOMSplitOptions::AfterPut(bool done) {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

HRESULT CCOMSplitOptions::put_MaxDurationPerNonWorkPeriod(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetMaxDurationPerNonWorkPeriod(Value));
}
HRESULT CCOMSplitOptions::get_MaxDurationPerNonWorkPeriod(std::int32_t* result) {
  *result = GetWrapper()->GetMaxDurationPerNonWorkPeriod();
  return S_OK;
}
HRESULT CCOMSplitOptions::put_MinDurationPerWorkPeriod(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetMinDurationPerWorkPeriod(Value));
}
HRESULT CCOMSplitOptions::get_MinDurationPerWorkPeriod(std::int32_t* result) {
  *result = GetWrapper()->GetMinDurationPerWorkPeriod();
  return S_OK;
}
HRESULT CCOMSplitOptions::put_MaxSplitsAllowed(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetMaxSplitsAllowed(Value));
}
HRESULT CCOMSplitOptions::get_MaxSplitsAllowed(std::int32_t* result) {
  *result = GetWrapper()->GetMaxSplitsAllowed();
  return S_OK;
}
// The mode is not range-checked here; the wrapper decides and answers false to refuse it.
HRESULT CCOMSplitOptions::put_SplitMode(std::int32_t Value) { return AfterPut(GetWrapper()->SetSplitMode(Value)); }
HRESULT CCOMSplitOptions::get_SplitMode(std::int32_t* result) {
  *result = GetWrapper()->GetSplitMode();
  return S_OK;
}

}  // namespace quel
