#include "automation/tasks/ccom_tasks.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/tasks/ccom_task.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kTaskIndexOutOfRange = 5000;

}  // namespace

Ref<CCOMTasks> CCOMTasks::Create(AutomationHost& host, PlanDocumentRef plan) {
  return Ref<CCOMTasks>(new CCOMTasks(host, std::move(plan)));
}

CCOMTasks::CCOMTasks(AutomationHost& host, PlanDocumentRef plan) : m_host(host), m_plan(std::move(plan)) {
  SetKeyed(true);
}

CCOMTasks::~CCOMTasks() { RemoveAll(); }

bool CCOMTasks::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

bool CCOMTasks::IsRiskRunning() const {
  const CBrenmoDoc* plan = m_plan.Get();
  return plan != nullptr && plan->IsRiskRunning();
}

void CCOMTasks::Follow() {
  const CBrenmoDoc* plan = m_plan.Get();
  const int count = plan ? plan->GetTaskCount() : 0;
  std::vector<Ref<CCOMTask>> placed(static_cast<std::size_t>(count));
  // Each member finds its task again (one lookup by ID when it moved).
  for (Ref<CCOMTask>& member : m_tasks) {
    if (member->Revalidate() && !placed[static_cast<std::size_t>(member->GetIndex())])
      placed[static_cast<std::size_t>(member->GetIndex())] = member;
    else
      member->MarkDeleted();
  }
  for (int i = 0; i < count; ++i)
    if (!placed[static_cast<std::size_t>(i)]) placed[static_cast<std::size_t>(i)] = CCOMTask::Create(m_host, i, m_plan);
  m_tasks = std::move(placed);
  RemoveAll();
  for (const Ref<CCOMTask>& member : m_tasks) CVariantList::Add(Ref<Dispatch>(member.Get()));
}

HRESULT CCOMTasks::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Follow();
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kTaskIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

Ref<Dispatch> CCOMTasks::MemberAt(int index) {
  Follow();
  if (index < 0 || index >= GetCount()) return Ref<Dispatch>();
  return Ref<Dispatch>(GetAt(static_cast<std::size_t>(index)));
}

HRESULT CCOMTasks::Add(Ref<Dispatch>* result) {
  CBrenmoDoc& plan = *m_plan.Get();
  Follow();
  PlanAutomationLink& link = PlanAutomationLink::Of(m_host, plan);
  link.SetScriptAddingTask(true);
  const int index = plan.InsertNewTask(nullptr, plan.GetTaskCount(), false, nullptr, false, false);
  link.SetScriptAddingTask(false);
  // A full task table adds no task and so no member.
  if (index < 0) return ReportErrorString(Interface(), kTaskIndexOutOfRange, kStrAutomationIndexOutOfRange);
  Follow();
  *result = Ref<Dispatch>(GetAt(static_cast<std::size_t>(index)));
  return S_OK;
}

HRESULT CCOMTasks::Remove(const Variant& vntIndexKey) {
  Follow();
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kTaskIndexOutOfRange, kStrAutomationIndexOutOfRange);
  auto& member = static_cast<CCOMTask&>(*found);
  if (!member.Revalidate()) return ReportErrorString(Interface(), kErrorTaskNotValid, kStrAutomationTaskNotValid);
  CBrenmoDoc& plan = *m_plan.Get();
  const Ref<CCOMTask> removed(&member);
  if (!plan.DeleteTask(nullptr, member.GetIndex(), false, false, false))
    return ReportErrorString(Interface(), kErrorTaskNotValid, kStrAutomationTaskNotValid);
  removed->MarkDeleted();
  Follow();
  plan.SetTaskField(-1, -1, nullptr, std::string(), false);
  CCOMHelper::RefreshAfterChange(plan);
  return S_OK;
}

HRESULT CCOMTasks::get_Count(std::int32_t* result) {
  Follow();
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMTasks::get_NewEnum(Ref<Dispatch>* result) {
  Follow();
  *result = NewEnum();
  return S_OK;
}

std::string CCOMTasks::GetKey(Dispatch& element) const { return static_cast<CCOMTask&>(element).GetKey(); }

}  // namespace quel
