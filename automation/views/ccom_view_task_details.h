#pragma once
// The rows a Gantt chart pane shows, as automation objects. The collection
// reads the pane's rows at every call and makes the row object asked for
// (by 1-based position, or by the exact ID of the row's task; the first
// row wins), not the whole list. A row object keeps its row and its task:
// it is valid while the pane exists, the task exists (found again by its
// ID when it moved in the plan) and that row still shows that task, so a
// refilter, resort, collapse or expand that moves the task fails it (6500).

#include "automation/binding/ghost_task.h"
#include "automation/views/view_handles.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMViewTaskDetail final : public ViewTaskDetailStub, public CGhostViewBase {
 public:
  static Ref<CCOMViewTaskDetail> Create(AutomationHost& host, const CGhostViewBase& view, int row);

  HRESULT get_Task(Ref<Dispatch>* result) override;
  // The ID of its task while it is valid, else empty.
  std::string GetKey() const;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override;

 private:
  explicit CCOMViewTaskDetail(AutomationHost& host) : m_host(host) {}

  AutomationHost& m_host;
  int m_row = -1;
  // Revalidation re-binds the handle to the task's new index.
  mutable CGhostTask m_task;
};

class CCOMViewTaskDetails final : public ViewTaskDetailsStub, public CGhostViewBase {
 public:
  static Ref<CCOMViewTaskDetails> Create(AutomationHost& host, const CGhostViewBase& view);

  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMViewTaskDetails(AutomationHost& host) : m_host(host) {}
  // The 0-based row a number or an exact task ID names; -1 for none.
  int RowOf(const Variant& indexKey) const;

  AutomationHost& m_host;
};

}  // namespace quel
