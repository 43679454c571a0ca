/*
 * Presents a task's branch risk to automation clients in three layers: the risk as a whole, a
 * collection of its entries, and one object per entry. The data stays in the plan's model and is
 * reached through the task wrapper; an entry object remembers only its place, the target it saw
 * there and a key. It is bound straight after construction, and its validity check later compares
 * what was remembered with what the model holds now. The whole-risk members do their work inside
 * WithRisk, and setters finish through AfterPut.
 */
#include "automation/risk/ccom_task_risk_branch.h"

#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/tasks/ccom_task.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"
#include "risk/risk.h"

namespace quel {

namespace {

constexpr int kErrorRiskTaskNotInitialised = 6361;
constexpr int kErrorBranchNotLinked = 6320;

}  // namespace

// ---- RiskTask ----------------------------------------------------------------------------

Ref<CCOMRiskTask> CCOMRiskTask::Create(AutomationHost& host, const CGhostTask& owner, int position) {
  Ref<CCOMRiskTask> object(new CCOMRiskTask(host, owner));
  object->Bind(position);
  return object;
}

// An entry whose target was deleted names no position: the object is made
// all the same, under the deleted task's ID, and fails its check.
void CCOMRiskTask::Bind(int position) {
  // Three outcomes are possible. No entry leaves the object unbound, with target -1 and an empty
  // key. An entry whose target is found takes that task's ID as key. An entry with a negative
  // target, or one that finds no task, takes its stored m_strClip instead.
  const CRiskTaskExist* entry = Wrapper().GetBranchEntry(position);
  m_bound = entry != nullptr;
  m_position = position;
  m_target = entry != nullptr ? entry->m_nTask : -1;
  const CTask* target = m_target >= 0 ? GetDocument()->GetTask(m_target) : nullptr;
  m_key = target != nullptr ? target->ID : (entry != nullptr ? entry->m_strClip : std::string());
}

// An object that never found its entry passes here, so that CheckBound can answer with its own
// error, 6361. A bound one must still find an entry at its position naming the same target: a
// recorded target of 4 fails once the entry reads 5, as after a task is inserted before it.
bool CCOMRiskTask::IsObjectValid() const {
  if (!const_cast<CCOMRiskTask*>(this)->Revalidate()) return false;
  if (!m_bound) return true;
  const CRiskTaskExist* entry = Wrapper().GetBranchEntry(m_position);
  return entry != nullptr && m_target >= 0 && entry->m_nTask == m_target;
}

HRESULT CCOMRiskTask::CheckBound() {
  if (m_bound) return S_OK;
  return ReportErrorString(Interface(), kErrorRiskTaskNotInitialised, kStrAutomationRiskTaskNotInitialised);
}

HRESULT CCOMRiskTask::put_ProbabilityOfExistence(double Value) {
  if (const HRESULT bound = CheckBound(); Failed(bound)) return bound;
  const bool done = Wrapper().SetBranchProbability(m_position, Value);
  // Takes the snapshot again after a stored value, so that target and key match the entry as it
  // now stands; a refused value leaves the old one.
  if (done) Bind(m_position);
  return AfterPut(done);
}

HRESULT CCOMRiskTask::get_ProbabilityOfExistence(double* result) {
  if (const HRESULT bound = CheckBound(); Failed(bound)) return bound;
  *result = CCOMHelper::Round4(Wrapper().GetBranchEntry(m_position)->m_dProbability);
  return S_OK;
}

HRESULT CCOMRiskTask::get_Task(Ref<Dispatch>* result) {
  if (const HRESULT bound = CheckBound(); Failed(bound)) return bound;
  *result = PlanAutomationLink::Of(m_host, *GetDocument()).PlanObject().TaskObjectAt(m_target);
  return S_OK;
}

// ---- RiskTasks ---------------------------------------------------------------------------

Ref<CCOMRiskTasks> CCOMRiskTasks::Create(AutomationHost& host, const CGhostTask& owner) {
  Ref<CCOMRiskTasks> entries(new CCOMRiskTasks(host, owner));
  const CRisk* risk = entries->Wrapper().GetBranchRisk();
  // The count is taken once, at this moment, so entries added later appear only in a new
  // collection.
  if (risk != nullptr) entries->Fill(static_cast<int>(risk->m_lstTaskExist.size()));
  return entries;
}

// ---- TaskRiskBranch ----------------------------------------------------------------------

Ref<CCOMTaskRiskBranch> CCOMTaskRiskBranch::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMTaskRiskBranch>(new CCOMTaskRiskBranch(host, task));
}

HRESULT CCOMTaskRiskBranch::get_RiskTasks(Ref<Dispatch>* result) {
  return WithRisk([&] {
    *result = Ref<Dispatch>(CCOMRiskTasks::Create(m_host, *this).Get());
    return S_OK;
  });
}

HRESULT CCOMTaskRiskBranch::get_RiskId(std::int32_t* result) {
  return WithRisk([&] {
    *result = static_cast<std::int32_t>(Wrapper().GetBranchRiskId());
    return S_OK;
  });
}

HRESULT CCOMTaskRiskBranch::putref_ActiveBranch(const Ref<Dispatch>& Value) {
  return WithRisk([&] {
    // A task of another plan has a position that means nothing here.
    auto* task = Value ? dynamic_cast<CCOMTask*>(Value.Get()) : nullptr;
    // Nothing and an object of another class both arrive here as null. The task's index is read
    // further down only after Revalidate has succeeded.
    if (task == nullptr || task->GetDocument() != GetDocument() || !task->Revalidate()) {
      CCOMHelper::RefreshAfterChange(*GetDocument());
      return ReportErrorString(Interface(), kErrorBranchNotLinked, kStrAutomationBranchNotLinked);
    }
    return AfterPut(Wrapper().SetActiveBranch(task->GetIndex()));
  });
}

HRESULT CCOMTaskRiskBranch::get_ActiveBranch(Ref<Dispatch>* result) {
  return WithRisk([&] {
    int target = -1;
    if (!Wrapper().GetActiveBranch(target)) return WrapperError();
    *result = Ref<Dispatch>(CCOMTask::Create(m_host, target, GetDocumentRef()).Get());
    return S_OK;
  });
}

}  // namespace quel
