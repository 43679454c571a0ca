#pragma once
// What the individual style's objects share: each holds a handle of its own
// on the task it was made for (so it follows the task as rows move, and
// fails with its class's error once no task has the ID), refuses every call
// while a modal window is open but none during a risk analysis, and after
// every put, taken or refused, has the plan's views redraw.
#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/ghost_task.h"
#include "automation/binding/task_wrapper.h"
#include "document/brenmo_doc.h"
#include "platform/automation/error_record.h"

namespace quel {

template <typename Stub>
class StylePartObject : public Stub, public CGhostTask {
 protected:
  StylePartObject(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}

  bool IsModalFormShowing() const override { return m_host.IsModalFormShowing(); }
  bool IsObjectValid() const override { return const_cast<StylePartObject*>(this)->Revalidate(); }

  // The wrapper's answer to a put; the views redraw either way (a script
  // puts thousands of styles in a row: in the program they redraw once
  // the turn of its event loop ends).
  HRESULT AfterPut(bool done) {
    if (CBrenmoDoc* plan = GetDocument(); plan != nullptr && !m_host.RefreshViewsWhenIdle(*plan))
      CCOMHelper::RefreshAfterChange(*plan);
    if (done) return S_OK;
    return ReportObjectError(this->Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
  }
  template <typename Value>
  static HRESULT Answer(Value value, std::int32_t* result) {
    *result = static_cast<std::int32_t>(value);
    return S_OK;
  }

  AutomationHost& m_host;
};

}  // namespace quel
