#pragma once
// A task's branch risk as automation objects. TaskRiskBranch is the risk as
// a whole (6300 once its task is gone, 6301 while the task has no branch
// risk); each read of RiskTasks is a new collection of the risk's entries
// as they were then, keyed by the target task's ID; a RiskTask holds its
// entry's position and the target position the entry named when the
// object was made, and fails with 6360 once the entry no longer names that
// position (the risk deleted, tasks inserted or deleted before the target,
// or the target itself deleted: such an entry is listed under the deleted
// task's ID and fails from the start).
#include <string>

#include "automation/risk/task_risk_object.h"
#include "quellarion8_stubs.h"

namespace quel {

class CCOMRiskTask final : public TaskRiskObject<RiskTaskStub> {
 public:
  // Bound to the entry at `position` of the owner's branch risk.
  static Ref<CCOMRiskTask> Create(AutomationHost& host, const CGhostTask& owner, int position);

  HRESULT put_ProbabilityOfExistence(double Value) override;
  HRESULT get_ProbabilityOfExistence(double* result) override;
  // The plan's own Task object at the recorded target position.
  HRESULT get_Task(Ref<Dispatch>* result) override;

  const std::string& GetEntryKey() const { return m_key; }

 protected:
  bool IsObjectValid() const override;

 private:
  CCOMRiskTask(AutomationHost& host, const CGhostTask& owner) : TaskRiskObject(host, owner) {}
  void Bind(int position);
  HRESULT CheckBound();

  int m_position = -1;
  int m_target = -1;
  bool m_bound = false;
  std::string m_key;
};

class CCOMRiskTasks final : public TaskRiskEntries<RiskTasksStub, CCOMRiskTask> {
 public:
  static Ref<CCOMRiskTasks> Create(AutomationHost& host, const CGhostTask& owner);

 private:
  CCOMRiskTasks(AutomationHost& host, const CGhostTask& owner) : TaskRiskEntries(host, owner) {}
};

class CCOMTaskRiskBranch final : public TaskRiskInput<TaskRiskBranchStub, 7> {
 public:
  static Ref<CCOMTaskRiskBranch> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT get_RiskTasks(Ref<Dispatch>* result) override;
  HRESULT get_RiskId(std::int32_t* result) override;
  // A Task object that no entry names, of another plan or Nothing: 6320.
  HRESULT putref_ActiveBranch(const Ref<Dispatch>& Value) override;
  HRESULT get_ActiveBranch(Ref<Dispatch>* result) override;

 private:
  CCOMTaskRiskBranch(AutomationHost& host, const CGhostTask& task) : TaskRiskInput(host, task) {}
};

}  // namespace quel
