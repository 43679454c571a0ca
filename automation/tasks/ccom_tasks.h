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

  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return m_plan.Get() != nullptr; }

 private:
  CCOMTasks(AutomationHost& host, PlanDocumentRef plan);
  void Follow();

  AutomationHost& m_host;
  PlanDocumentRef m_plan;
  std::vector<Ref<CCOMTask>> m_tasks;
};

}  // namespace quel
