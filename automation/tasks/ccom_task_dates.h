#pragma once
// A task's Dates and Costs objects: each a handle of its own on the task it
// was made for, so it follows the task as it moves, follows a new task of
// the same ID after a delete, and fails with 5420 while no task has the ID.
// Neither is refused during a risk analysis; Costs reads the stored figures
// and never recalculates.
#include "automation/binding/ghost_task.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMDates final : public DatesStub, public CGhostTask {
 public:
  static Ref<CCOMDates> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT put_BaselineFinish(double Value) override;
  HRESULT get_BaselineFinish(double* result) override;
  HRESULT put_BaselineStart(double Value) override;
  HRESULT get_BaselineStart(double* result) override;
  HRESULT get_LateFinish(double* result) override;
  HRESULT get_LateStart(double* result) override;
  HRESULT get_EarlyFinish(double* result) override;
  HRESULT get_EarlyStart(double* result) override;
  HRESULT get_Finish(double* result) override;
  HRESULT put_ActualFinish(double Value) override;
  HRESULT get_ActualFinish(double* result) override;
  HRESULT put_ActualStart(double Value) override;
  HRESULT get_ActualStart(double* result) override;
  HRESULT put_Start(double Value) override;
  HRESULT get_Start(double* result) override;
  HRESULT put_NudgeDate(double Value) override;
  HRESULT get_NudgeDate(double* result) override;
  HRESULT put_ConstraintDate(double Value) override;
  HRESULT get_ConstraintDate(double* result) override;
  HRESULT put_Constraint(std::int32_t Value) override;
  HRESULT get_Constraint(std::int32_t* result) override;
  HRESULT get_JustInTimeStart(double* result) override;
  HRESULT get_JustInTimeFinish(double* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return const_cast<CCOMDates*>(this)->Revalidate(); }

 private:
  CCOMDates(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
};

class CCOMCosts final : public CostsStub, public CGhostTask {
 public:
  static Ref<CCOMCosts> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT get_Actual(double* result) override;
  HRESULT get_Budget(double* result) override;
  HRESULT get_Earned(double* result) override;
  HRESULT get_Remaining(double* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return const_cast<CCOMCosts*>(this)->Revalidate(); }

 private:
  CCOMCosts(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}

  AutomationHost& m_host;
};

}  // namespace quel
