#pragma once
// What the task-level risk objects share (existence, branch and links
// risks and their entry collections): each is its own task handle, is
// refused while a modal form shows (and, for the members marked so, while
// the plan's risk analysis runs), is valid while its task is found again,
// and reports a wrapper refusal as its own error. Every put that passed the
// guards ends with the refresh after change, taken or refused.
#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/ghost_task.h"
#include "automation/binding/task_wrapper.h"
#include "document/brenmo_doc.h"
#include "platform/automation/error_record.h"

namespace quel {

template <typename Stub>
class TaskRiskObject : public Stub, public CGhostTask {
 protected:
  TaskRiskObject(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}

  bool IsModalFormShowing() const override { return m_host.IsModalFormShowing(); }
  bool IsRiskRunning() const override {
    const CBrenmoDoc* plan = GetDocument();
    return plan != nullptr && plan->IsRiskRunning();
  }
  bool IsObjectValid() const override { return const_cast<TaskRiskObject*>(this)->Revalidate(); }

  CTaskWrapper& Wrapper() const { return *GetWrapper(); }
  HRESULT WrapperError() {
    return ReportError(this->Interface(), Wrapper().GetErrorNumber(), Wrapper().GetErrorText());
  }
  // The refresh after change, then S_OK or the wrapper's refusal.
  HRESULT AfterPut(bool done) {
    CCOMHelper::RefreshAfterChange(*GetDocument());
    return done ? S_OK : WrapperError();
  }

  AutomationHost& m_host;
};

}  // namespace quel
