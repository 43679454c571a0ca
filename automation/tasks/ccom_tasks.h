#pragma once
// The plan's Tasks collection, made once per plan and kept by its Plan
// object: one Task object per task in table order, by position from 1 or by
// ID (exact). Before each use it brings itself in step with the table: a
// member whose task moved takes its new place, a member whose task is gone
// is dropped and marked deleted, and a new task gets a new object; a task's
// object stays the same object as long as the task lives.
#include <vector>

#include "automation/binding/plan_document_ref.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;
class CCOMTask;

class CCOMTasks final : public TasksStub, public CVariantList {
 public:
  static Ref<CCOMTasks> Create(AutomationHost& host, PlanDocumentRef plan);
  ~CCOMTasks() override;

  // A new task at the end of the plan, under no summary; no AfterTaskAdd.
  HRESULT Add(Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  // Deletes the member's task; a member whose task is already gone is
  // refused (5100) rather than deleting whatever task took its place.
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;
  // The member of the task at `index` (0-based) after following the plan;
  // null when the index is outside the table.
  Ref<Dispatch> MemberAt(int index);

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return m_plan.Get() != nullptr; }

 private:
  CCOMTasks(AutomationHost& host, PlanDocumentRef plan);
  void Follow();

  AutomationHost& m_host;
  PlanDocumentRef m_plan;
  std::vector<Ref<CCOMTask>> m_tasks;
};

}  // namespace quel
