#pragma once
// The direct sub-tasks of one summary task. The list is read again from the
// plan at every call, so it never goes stale; its members are new Task
// objects each time, not those of the plan's Tasks collection. Attach makes
// a task of the plan a sub-task of the summary, Detach makes a member a
// top-level task. Fails with 6640 once the summary task is gone.
#include "automation/binding/ghost_task.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMSubTasks final : public SubTasksStub, public CVariantList {
 public:
  // Bound to the task `summary` stands for.
  static Ref<CCOMSubTasks> Create(AutomationHost& host, const CGhostTask& summary);
  ~CCOMSubTasks() override;

  // Gives no object back: the attached task is reached through Item.
  HRESULT Attach(const std::string& TaskName, std::int16_t DeleteInvalidLinks, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Detach(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override;

 private:
  CCOMSubTasks(AutomationHost& host, const CGhostTask& summary) : m_host(host), m_summary(summary) {
    SetKeyed(true);
  }
  // The summary's present sub-tasks, in the order the plan keeps them.
  void Refresh();
  HRESULT ReportMemberError(CGhostTask& member);

  AutomationHost& m_host;
  CGhostTask m_summary;
};

}  // namespace quel
