#pragma once
// A task's TaskRiskStatistics object (a new one at every Task.RiskStatistics
// read): the risk output fields the last analysis left in the task, read
// and written as they are, without looking at the results file. A handle of
// its own on the task, so it answers 6180 once no task has the ID; it is
// not refused while the risk analysis runs.
#include "automation/binding/ghost_task.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMTaskRiskStatistics final : public TaskRiskStatisticsStub, public CGhostTask {
 public:
  static Ref<CCOMTaskRiskStatistics> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT put_PercentageTaskExisted(double Value) override;
  HRESULT get_PercentageTaskExisted(double* result) override;
  // Dates with their time of day; a field without a date reads 0.
  HRESULT put_MeanStart(double Value) override;
  HRESULT get_MeanStart(double* result) override;
  HRESULT put_MeanFinish(double Value) override;
  HRESULT get_MeanFinish(double* result) override;
  HRESULT put_MeanCost(double Value) override;
  HRESULT get_MeanCost(double* result) override;
  HRESULT put_DurationStdDeviation(double Value) override;
  HRESULT get_DurationStdDeviation(double* result) override;
  HRESULT put_DurationSensitivity(double Value) override;
  HRESULT get_DurationSensitivity(double* result) override;
  HRESULT put_DurationCruciality(double Value) override;
  HRESULT get_DurationCruciality(double* result) override;
  // A number put is stored to two decimals; one that does not come back as
  // asked for fails with 5200 after it was stored.
  HRESULT put_CriticalityIndex(double Value) override;
  HRESULT get_CriticalityIndex(double* result) override;
  HRESULT put_CostStdDeviation(double Value) override;
  HRESULT get_CostStdDeviation(double* result) override;
  HRESULT put_CostSensitivity(double Value) override;
  HRESULT get_CostSensitivity(double* result) override;
  HRESULT put_MeanDuration(double Value) override;
  HRESULT get_MeanDuration(double* result) override;
  HRESULT put_ScheduleSensitivityIndex(double Value) override;
  HRESULT get_ScheduleSensitivityIndex(double* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return const_cast<CCOMTaskRiskStatistics*>(this)->Revalidate(); }

 private:
  CCOMTaskRiskStatistics(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}
  using Setter = bool (CTaskWrapper::*)(double);
  using Getter = double (CTaskWrapper::*)() const;
  HRESULT Put(Setter set, double value);
  HRESULT Get(Getter get, double* result);

  AutomationHost& m_host;
};

}  // namespace quel
