#include "automation/tasks/ccom_tasks.h"

#include "automation/automation_host.h"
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
