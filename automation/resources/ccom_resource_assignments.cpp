/*
 * Reads, changes, adds and removes a task's resource assignments for automation callers. The list
 * is filled once from the task's run of assignment records, while its members look their
 * assignment up again before going through a CResAssWrapper bound to the record just found. Puts
 * finish in AfterPut, which refreshes the views before it reports a refusal. Add and Remove change
 * the plan first and the list second, then run AfterAssignmentsChange and the refresh, so a
 * failure reported at that point comes after the change itself.
 */
#include "automation/resources/ccom_resource_assignments.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/resources/ccom_resource.h"
#include "automation/resources/res_ass_wrapper.h"
#include "automation/risk/ccom_risk_distribution.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kAssignmentIndexOutOfRange = 5000;
constexpr int kAssignmentsNotValid = 5880;
constexpr int kAssignmentResourceNotValid = 5881;
constexpr int kAssignmentResourceAssigned = 5882;
constexpr int kAssignmentNotValid = 5920;

// A missing plan counts as not running, so callers can pass the document without checking it
// first.
bool PlanRisking(const CBrenmoDoc* plan) { return plan != nullptr && plan->IsRiskRunning(); }

}  // namespace

// ---- ResourceAssignment ------------------------------------------------------------------

Ref<CCOMResourceAssignment> CCOMResourceAssignment::Create(AutomationHost& host, const CGhostTask& task,
                                                           const CAssignment& assignment, int position) {
  Ref<CCOMResourceAssignment> object(new CCOMResourceAssignment(host, task));
  // SetAssignment has to follow the constructor, which knows only the task. The position is a
  // first guess that later lookups check.
  object->SetAssignment(assignment, position);
  return object;
}

bool CCOMResourceAssignment::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMResourceAssignment::IsRiskRunning() const { return PlanRisking(GetDocument()); }

// IsValid comes first because it also brings the held resource index and name up to date, for
// instance after a rename.
std::string CCOMResourceAssignment::GetAssignmentKey() { return IsValid() ? GetResourceName() : std::string(); }

// The Set call has already run as the caller's argument, so the refresh follows the change. The
// error is read from the wrapper that refused, without another lookup in between.
HRESULT CCOMResourceAssignment::AfterPut(CResAssWrapper& wrapper, bool done) {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

HRESULT CCOMResourceAssignment::put_Amount(double Value) {
  // Wrapper() dereferences the result of GetResAssWrapper, which is null once the assignment is
  // gone, so this may run only on an object that passes IsObjectValid.
  CResAssWrapper& wrapper = Wrapper();
  return AfterPut(wrapper, wrapper.SetAmount(Value));
}
HRESULT CCOMResourceAssignment::put_Actual(double Value) {
  CResAssWrapper& wrapper = Wrapper();
  return AfterPut(wrapper, wrapper.SetActual(Value));
}
HRESULT CCOMResourceAssignment::put_Budget(double Value) {
  CResAssWrapper& wrapper = Wrapper();
  return AfterPut(wrapper, wrapper.SetBudget(Value));
}
HRESULT CCOMResourceAssignment::put_Loading(std::int32_t Value) {
  CResAssWrapper& wrapper = Wrapper();
  return AfterPut(wrapper, wrapper.SetLoading(Value));
}

HRESULT CCOMResourceAssignment::get_Amount(double* result) {
  *result = Wrapper().GetAmount();
  return S_OK;
}
HRESULT CCOMResourceAssignment::get_Earned(double* result) {
  *result = Wrapper().GetEarned();
  return S_OK;
}
HRESULT CCOMResourceAssignment::get_Remaining(double* result) {
  *result = Wrapper().GetRemaining();
  return S_OK;
}
HRESULT CCOMResourceAssignment::get_Actual(double* result) {
  *result = Wrapper().GetActual();
  return S_OK;
}
HRESULT CCOMResourceAssignment::get_Budget(double* result) {
  *result = Wrapper().GetBudget();
  return S_OK;
}
HRESULT CCOMResourceAssignment::get_Loading(std::int32_t* result) {
  *result = Wrapper().GetLoading();
  return S_OK;
}
HRESULT CCOMResourceAssignment::get_EarnedCost(double* result) {
  *result = Wrapper().GetEarnedCost();
  return S_OK;
}
HRESULT CCOMResourceAssignment::get_RemainingCost(double* result) {
  *result = Wrapper().GetRemainingCost();
  return S_OK;
}
HRESULT CCOMResourceAssignment::get_ActualCost(double* result) {
  *result = Wrapper().GetActualCost();
  return S_OK;
}
HRESULT CCOMResourceAssignment::get_BudgetCost(double* result) {
  *result = Wrapper().GetBudgetCost();
  return S_OK;
}

HRESULT CCOMResourceAssignment::get_Resource(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMResource::Create(m_host, GetResourceIndex(), GetDocumentRef()).Get());
  return S_OK;
}

HRESULT CCOMResourceAssignment::RiskAmount(std::int32_t RiskObjectAction, Ref<Dispatch>* result) {
  bool exists = false;
  Wrapper().RiskAmount(RiskObjectAction, exists);
  // The lookup runs again after the wrapper's call because GetAssignment reads the record index
  // that FindAssignment sets. If no risk exists it is skipped, and the caller gets an empty
  // reference with S_OK.
  const CAssignment* assignment = exists && FindAssignment() ? GetAssignment() : nullptr;
  *result = assignment != nullptr
                ? Ref<Dispatch>(CCOMRiskDistribution::CreateForAssignment(m_host, *this, *assignment, GetPosition()).Get())
                : Ref<Dispatch>();
  return S_OK;
}

// ---- ResourceAssignments -----------------------------------------------------------------

Ref<CCOMResourceAssignments> CCOMResourceAssignments::Create(AutomationHost& host, const CGhostTask& task) {
  Ref<CCOMResourceAssignments> list(new CCOMResourceAssignments(host, task));
  list->Fill();
  return list;
}

bool CCOMResourceAssignments::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMResourceAssignments::IsRiskRunning() const { return PlanRisking(GetDocument()); }

void CCOMResourceAssignments::Fill() {
  const CTask* task = GetTask();
  // A task that cannot be found leaves the list empty instead of failing.
  if (task == nullptr) return;
  const PlanRecords& records = GetDocument()->GetRecords();
  // A task's assignments lie next to each other in the plan's records: with FirstAssignment 12 and
  // AssignmentCount 3, positions 0 to 2 read records 12, 13 and 14.
  for (int position = 0; position < task->AssignmentCount; ++position) {
    const CAssignment* assignment = records.TryGetAssignment(task->FirstAssignment + position);
    // A missing record ends the fill, and the list keeps what it has so far.
    if (assignment == nullptr) break;
    // The base is named because the class's own Add, which assigns a resource in the plan, hides
    // CVariantList::Add.
    CVariantList::Add(Ref<Dispatch>(CCOMResourceAssignment::Create(m_host, *this, *assignment, position).Get()));
  }
}

std::string CCOMResourceAssignments::GetKey(Dispatch& element) const {
  // The cast holds because Fill and Add put nothing but CCOMResourceAssignment objects in the
  // list.
  return static_cast<CCOMResourceAssignment&>(element).GetAssignmentKey();
}

HRESULT CCOMResourceAssignments::Add(const std::string& ResourceName, Ref<Dispatch>* result) {
  CBrenmoDoc& plan = *GetDocument();
  int resource = -1;
  // The name is put in upper case for the search, so "crane" is looked up as "CRANE".
  if (!plan.FindResourceIndexById(MakeUpper(ResourceName), resource))
    return ReportErrorString(Interface(), kAssignmentResourceNotValid, kStrAutomationResourceNameNotValid);
  CAssignment assignment;
  // The defaults fill a local record; the task gets its assignment only at InsertAssignment, after
  // the check for a duplicate.
  plan.NewAssignmentFromDefaults(assignment, resource);
  if (plan.FindTaskAssignment(GetIndex(), resource) != nullptr)
    return ReportErrorString(Interface(), kAssignmentResourceAssigned, kStrAutomationResourceAlreadyAssigned);
  if (!plan.InsertAssignment(GetIndex(), assignment, kAssignmentGroupResources))
    return ReportErrorString(Interface(), kAssignmentsNotValid, kStrAutomationTaskPartNotValid);
  // AssignmentCount is read after the insert and the new assignment is taken to be the last, so a
  // count of 3 gives position 2. Should it lie elsewhere, FindAssignment still finds it by its
  // resource.
  const Ref<CCOMResourceAssignment> added =
      CCOMResourceAssignment::Create(m_host, *this, assignment, GetTask()->AssignmentCount - 1);
  CVariantList::Add(Ref<Dispatch>(added.Get()));
  *result = Ref<Dispatch>(added.Get());
  // Without the after-change step a closing plan would drop the assignment.
  CResAssWrapper& wrapper = *added->GetResAssWrapper();
  const int analysed = wrapper.AfterAssignmentsChange();
  // The views are refreshed before a failed analysis is reported, since the assignment is by then
  // in both the plan and the list and stays there.
  CCOMHelper::RefreshAfterChange(plan);
  if (analysed != 0) return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  return S_OK;
}

HRESULT CCOMResourceAssignments::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kAssignmentIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

// Counts the list's members, which can differ from the task's AssignmentCount once assignments
// were changed elsewhere.
HRESULT CCOMResourceAssignments::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMResourceAssignments::Remove(const Variant& vntIndexKey) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kAssignmentIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // This reference keeps the member alive after RemoveElement takes it off the list; the member
  // owns the wrapper that is still used after that.
  const Ref<CCOMResourceAssignment> member(&static_cast<CCOMResourceAssignment&>(*found));
  // An assignment removed elsewhere: nothing of another is touched.
  CResAssWrapper* wrapper = member->GetResAssWrapper();
  if (wrapper == nullptr) return ReportErrorString(Interface(), kAssignmentNotValid, kStrAutomationTaskPartNotValid);
  CBrenmoDoc& plan = *GetDocument();
  // GetResAssWrapper has just brought the resource index up to date, so the right assignment is
  // named even if the resource has moved in the table since the list was filled.
  plan.RemoveAssignment(member->GetIndex(), member->GetResourceIndex(), kAssignmentGroupResources);
  RemoveElement(found);
  // Without the after-change step a closing plan would keep the assignment.
  const int analysed = wrapper->AfterAssignmentsChange();
  CCOMHelper::RefreshAfterChange(plan);
  if (analysed != 0) return ReportError(Interface(), wrapper->GetErrorNumber(), wrapper->GetErrorText());
  return S_OK;
}

HRESULT CCOMResourceAssignments::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

}  // namespace quel
