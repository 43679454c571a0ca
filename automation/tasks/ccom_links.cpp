/*
 * Lets automation callers read, edit, add and delete the links of one task. CCOMTaskLinks hands
 * out a CCOMLinks for one side of the task, which fills itself from the plan's link array and
 * holds a CCOMLink for each logic link. Property puts run through CCOMLink::Put, and additions and
 * deletions go to the task or link wrapper. A wrapper answers true or false and keeps an error
 * number and text, which are turned into the caller's error. Objects find their link again in the
 * plan, so the plan stays the one source of the values.
 */
#include "automation/tasks/ccom_links.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/link_wrapper.h"
#include "automation/binding/task_wrapper.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "core/text/code_conversions.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

// Reported by get_Item and Remove alike when Find has no match, whether the caller gave a number
// or a key.
constexpr int kLinkIndexOutOfRange = 5000;
constexpr int kLinkTaskNameNotValid = 5562;

// A null plan counts as not running an analysis, so the IsRiskRunning overrides can pass
// GetDocument() on untested.
bool PlanRisking(const CBrenmoDoc* plan) { return plan != nullptr && plan->IsRiskRunning(); }

}  // namespace

// ---- Link ------------------------------------------------------------------------------

Ref<CCOMLink> CCOMLink::Create(AutomationHost& host, const CGhostTask& task, const CLink& link, int side,
                               int position) {
  // The constructor binds just the host and the task; Init must follow before the object is handed
  // out, since it supplies the link, side and position.
  Ref<CCOMLink> object(new CCOMLink(host, task));
  object->Init(link, side, position);
  return object;
}

bool CCOMLink::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMLink::IsRiskRunning() const { return PlanRisking(GetDocument()); }

// Every put, taken or refused, refreshes the plan's views.
template <typename Change>
HRESULT CCOMLink::Put(Change change) {
  // The link must still resolve at this point, as the wrapper and the document are both
  // dereferenced.
  CLinkWrapper& wrapper = *GetLinkWrapper();
  // The change runs before the refresh so that the views show its outcome. Its error is read from
  // the wrapper after the refresh, so the refresh must leave the wrapper's error number and text
  // alone.
  const bool done = change(wrapper, GetIndex());
  CCOMHelper::RefreshAfterChange(*GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

HRESULT CCOMLink::put_LinkCategory(std::int32_t Value) {
  return Put([&](CLinkWrapper& wrapper, int own) { return wrapper.SetLinkCategory(own, Value); });
}
HRESULT CCOMLink::get_LinkCategory(std::int32_t* result) {
  *result = Wrapper().GetLinkCategory();
  return S_OK;
}
HRESULT CCOMLink::put_LagType(std::int32_t Value) {
  return Put([&](CLinkWrapper& wrapper, int own) { return wrapper.SetLagType(own, Value); });
}
HRESULT CCOMLink::get_LagType(std::int32_t* result) {
  *result = Wrapper().GetLagType();
  return S_OK;
}
HRESULT CCOMLink::get_Float(std::int32_t* result) {
  *result = Wrapper().GetFloat();
  return S_OK;
}
HRESULT CCOMLink::get_Driving(std::int16_t* result) {
  *result = static_cast<std::int16_t>(Wrapper().GetDriving());
  return S_OK;
}
HRESULT CCOMLink::put_Lag(std::int32_t Value) {
  return Put([&](CLinkWrapper& wrapper, int own) { return wrapper.SetLag(own, Value); });
}
HRESULT CCOMLink::get_Lag(std::int32_t* result) {
  *result = Wrapper().GetLag();
  return S_OK;
}
HRESULT CCOMLink::put_LagPercent(double Value) {
  return Put([&](CLinkWrapper& wrapper, int own) { return wrapper.SetLagPercent(own, Value); });
}
HRESULT CCOMLink::get_LagPercent(double* result) {
  *result = Wrapper().GetLagPercent();
  return S_OK;
}
HRESULT CCOMLink::put_LinkType(std::int32_t Value) {
  return Put([&](CLinkWrapper& wrapper, int own) {
    const bool done = wrapper.SetLinkType(own, Value);
    // The re-created link is found under its new type; a refused put
    // keeps the key.
    if (done || wrapper.GetErrorNumber() == kErrorLinkAnalysisProblem) SetLinkKind(Value);
    // After an analysis problem this is still false: the caller gets the error, although the
    // object already follows the link under its new type.
    return done;
  });
}
HRESULT CCOMLink::get_LinkType(std::int32_t* result) {
  *result = Wrapper().GetLinkType();
  return S_OK;
}
HRESULT CCOMLink::get_Task(Ref<Dispatch>* result) {
  // Asks the plan's existing automation object for the task instead of creating one here, which
  // would give callers a second object for the same task.
  CCOMPlan& plan = PlanAutomationLink::Of(m_host, *GetDocument()).PlanObject();
  *result = plan.TaskObjectAt(GetOtherEndIndex());
  return S_OK;
}
HRESULT CCOMLink::put_Calendar(const std::string& Value) {
  return Put([&](CLinkWrapper& wrapper, int own) { return wrapper.SetCalendar(own, Value); });
}
HRESULT CCOMLink::get_Calendar(std::string* result) {
  *result = Wrapper().GetCalendar();
  return S_OK;
}
HRESULT CCOMLink::put_Ignore(std::int16_t Value) {
  return Put([&](CLinkWrapper& wrapper, int own) { return wrapper.SetIgnore(own, Value); });
}
HRESULT CCOMLink::get_Ignore(std::int16_t* result) {
  *result = Wrapper().GetIgnore();
  return S_OK;
}

// Built from current state at each call, so a changed link type shows up in the key. The validity
// test comes first because the other end is dereferenced.
std::string CCOMLink::GetLinkKey() {
  if (!IsValid()) return std::string();
  return GetOtherEnd()->GetKey() + "," + GetLinkTypeText(GetLinkKind());
}

// Does not refresh the views itself; CCOMLinks::Remove does that once the member has been dropped.
HRESULT CCOMLink::DeleteLink() {
  CLinkWrapper* wrapper = GetLinkWrapper();
  if (wrapper == nullptr) return ReportErrorString(Interface(), kErrorLinkNotValid, kStrAutomationLinkNotValid);
  if (wrapper->Delete(GetIndex(), GetOtherEndIndex())) return S_OK;
  return ReportError(Interface(), wrapper->GetErrorNumber(), wrapper->GetErrorText());
}

// ---- Links -----------------------------------------------------------------------------

Ref<CCOMLinks> CCOMLinks::Create(AutomationHost& host, const CGhostTask& task, int side) {
  Ref<CCOMLinks> links(new CCOMLinks(host, task, side));
  // The one call to Fill, so later changes to the membership come from this collection's own Add
  // and Remove.
  links->Fill();
  return links;
}

CCOMLinks::CCOMLinks(AutomationHost& host, const CGhostTask& task, int side)
    : CGhostTask(task), m_host(host), m_side(side) {
  SetKeyed(true);
}

CCOMLinks::~CCOMLinks() { RemoveAll(); }

bool CCOMLinks::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMLinks::IsRiskRunning() const { return PlanRisking(GetDocument()); }

void CCOMLinks::Fill() {
  RemoveAll();
  const CTask* task = GetTask();
  if (task == nullptr) return;
  const CBrenmoDoc& plan = *GetDocument();
  // A task's links lie together in the plan's array, predecessors first. With FirstLink 10, 2
  // predecessors and 3 successors, the preceding side reads 10 and 11 and the succeeding side
  // reads 12 to 14.
  const int first = task->FirstLink + (m_side == kLinkSidePreceding ? 0 : task->PredecessorCount);
  const int count = m_side == kLinkSidePreceding ? task->PredecessorCount : task->SuccessorCount;
  for (int position = 0; position < count; ++position) {
    const CLink& link = *plan.GetLink(first + position);
    // Relies on the logic link kinds lying between these two values. A skipped link still uses up
    // its position, so positions count places on this side in the plan, not members of the
    // collection.
    if (link.Kind < kLinkStartToStart || link.Kind > kLinkFinishToFinish) continue;
    // Inserting at the front turns positions 0, 1, 2 into members in the order 2, 1, 0.
    InsertAt(0, Ref<Dispatch>(CCOMLink::Create(m_host, *this, link, m_side, position)));
  }
}

HRESULT CCOMLinks::Add(const std::string& TaskName, std::int32_t LinkType, std::int32_t Lag, std::int32_t LagType,
                       std::int32_t, Ref<Dispatch>* result) {
  CBrenmoDoc& plan = *GetDocument();
  // The name is matched against task IDs. An unknown one returns before the plan is touched, so no
  // refresh is needed.
  const int other = plan.GetTaskIndexById(TaskName);
  if (other < 0) return ReportErrorString(Interface(), kLinkTaskNameNotValid, kStrAutomationTaskNameNotValid);
  // AddLink takes the predecessor first. With this task at 4 and the other at 9, the succeeding
  // side passes 4, 9 and the preceding side 9, 4. It also takes the lag before the link type, the
  // reverse of this method's own order, and both are integers, so a swap would compile.
  const bool succeeding = m_side == kLinkSideSucceeding;
  CTaskWrapper& wrapper = *GetWrapper();
  // A new link has category 0 whatever is asked; Link.LinkCategory sets it.
  if (!wrapper.AddLink(succeeding ? GetIndex() : other, succeeding ? other : GetIndex(), Lag, LinkType, LagType)) {
    CCOMHelper::RefreshAfterChange(plan);
    return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  }
  // The member is made from the requested values, not read back from the plan, and gets position 0
  // wherever the plan put the link.
  CLink link;
  link.Lag = Lag;
  link.Task = other;
  link.Kind = LinkType;
  const Ref<CCOMLink> added = CCOMLink::Create(m_host, *this, link, m_side, 0);
  // Qualified because this class's own Add hides the inherited one. The list and the caller
  // receive the same object.
  CVariantList::Add(Ref<Dispatch>(added.Get()));
  *result = Ref<Dispatch>(added.Get());
  CCOMHelper::RefreshAfterChange(plan);
  return S_OK;
}

HRESULT CCOMLinks::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kLinkIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMLinks::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMLinks::Remove(const Variant& vntIndexKey) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kLinkIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // The cast holds because Fill and Add put nothing but CCOMLink objects into the list.
  const Ref<CCOMLink> member(&static_cast<CCOMLink&>(*found));
  const HRESULT removed = member->DeleteLink();
  // A refused deletion leaves the member in place, so the collection still matches the plan.
  if (removed != S_OK) return removed;
  RemoveElement(found);
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return S_OK;
}

HRESULT CCOMLinks::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

std::string CCOMLinks::GetKey(Dispatch& element) const { return static_cast<CCOMLink&>(element).GetLinkKey(); }

// ---- TaskLinks -------------------------------------------------------------------------

Ref<CCOMTaskLinks> CCOMTaskLinks::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMTaskLinks>(new CCOMTaskLinks(host, task));
}

bool CCOMTaskLinks::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Two reads give two separate collections: a link added through one does not appear in the other.
HRESULT CCOMTaskLinks::get_Preceding(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMLinks::Create(m_host, *this, kLinkSidePreceding).Get());
  return S_OK;
}

HRESULT CCOMTaskLinks::get_Succeeding(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMLinks::Create(m_host, *this, kLinkSideSucceeding).Get());
  return S_OK;
}

}  // namespace quel
