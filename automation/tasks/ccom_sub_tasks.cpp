/*
 * Answers a client's calls on the children of one summary task by rebuilding a list of task
 * objects and working on that. Attach, Detach and the reads run Refresh first, so an index or key
 * is looked up among the children the plan has at that moment. Changes go through a wrapper: the
 * summary's own for Attach, the found member's for Detach.
 */
#include "automation/tasks/ccom_sub_tasks.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/task_wrapper.h"
#include "automation/tasks/ccom_task.h"
#include "document/brenmo_doc.h"
#include "model/summaries/summary_children.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kSubTaskIndexOutOfRange = 5000;

}  // namespace

Ref<CCOMSubTasks> CCOMSubTasks::Create(AutomationHost& host, const CGhostTask& summary) {
  return Ref<CCOMSubTasks>(new CCOMSubTasks(host, summary));
}

CCOMSubTasks::~CCOMSubTasks() { RemoveAll(); }

bool CCOMSubTasks::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

bool CCOMSubTasks::IsRiskRunning() const {
  const CBrenmoDoc* plan = m_summary.GetDocument();
  return plan != nullptr && plan->IsRiskRunning();
}

// Finding the summary again moves the handle's index with its task.
bool CCOMSubTasks::IsObjectValid() const { return const_cast<CGhostTask&>(m_summary).Revalidate(); }

// Needs a live summary: the document and task pointers are used without a null test. Emptying
// first keeps children from being listed twice.
void CCOMSubTasks::Refresh() {
  RemoveAll();
  CBrenmoDoc& plan = *m_summary.GetDocument();
  ForEachChildTask(plan.GetRecords(), *m_summary.GetTask(), [&](int child) {
    CVariantList::Add(Ref<Dispatch>(CCOMTask::Create(m_host, child, m_summary.GetDocumentRef())));
  });
}

HRESULT CCOMSubTasks::ReportMemberError(CGhostTask& member) {
  return ReportError(Interface(), member.GetWrapper()->GetErrorNumber(), member.GetWrapper()->GetErrorText());
}

HRESULT CCOMSubTasks::Attach(const std::string& TaskName, std::int16_t DeleteInvalidLinks, Ref<Dispatch>*) {
  Refresh();
  // The error is kept by the wrapper that refused, here the summary's. A refusal returns before
  // the views are refreshed.
  if (!m_summary.GetWrapper()->AttachSubTask(TaskName, DeleteInvalidLinks != 0)) return ReportMemberError(m_summary);
  CBrenmoDoc& plan = *m_summary.GetDocument();
  plan.SetTaskField(-1, -1, nullptr, std::string(), false);
  CCOMHelper::RefreshAfterChange(plan);
  return S_OK;
}

HRESULT CCOMSubTasks::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Refresh();
  Dispatch* found = Find(vntIndexKey);
  // A key that matches no member gets the same 5000 as a number past the end.
  if (!found) return ReportErrorString(Interface(), kSubTaskIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMSubTasks::get_Count(std::int32_t* result) {
  Refresh();
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMSubTasks::Detach(const Variant& vntIndexKey) {
  Refresh();
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kSubTaskIndexOutOfRange, kStrAutomationIndexOutOfRange);
  auto& member = static_cast<CCOMTask&>(*found);
  // The member's error must be read before the next Refresh, which empties the list and may free
  // the member.
  if (!member.GetWrapper()->DetachFromParent()) return ReportMemberError(member);
  Refresh();
  CBrenmoDoc& plan = *m_summary.GetDocument();
  plan.SetTaskField(-1, -1, nullptr, std::string(), false);
  CCOMHelper::RefreshAfterChange(plan);
  return S_OK;
}

HRESULT CCOMSubTasks::get_NewEnum(Ref<Dispatch>* result) {
  Refresh();
  *result = NewEnum();
  return S_OK;
}

// The cast relies on Refresh, which puts only CCOMTask objects in the list.
std::string CCOMSubTasks::GetKey(Dispatch& element) const { return static_cast<CCOMTask&>(element).GetKey(); }

}  // namespace quel
