// Choosing one of the task's uncertain successors as the branch the plan
// follows: the other alternatives are cut out of the plan itself until the
// branch changes again or a run samples them.
#include <algorithm>
#include <vector>

#include "automation/binding/task_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "risk/risk.h"

namespace quel {

namespace {

constexpr int kErrorBranchNotLinked = 6320;
constexpr int kErrorNoActiveBranches = 6321;
constexpr int kErrorBranchRiskOff = 6322;
constexpr double kCertain = 100.0;

}  // namespace

bool CTaskWrapper::GetActiveBranch(int& target) {
  target = -1;
  const CRisk* risk = RequireRisk(kBranch);
  if (risk == nullptr) return false;
  if (risk->m_bRiskOn == 0) return Refuse(kErrorBranchRiskOff, kStrAutomationBranchRiskOff);
  errorNumber_ = 0;
  const PlanRecords& records = document_.Get()->GetRecords();
  for (const CRiskTaskExist& entry : risk->m_lstTaskExist) {
    const CTask* task = records.TryGetTask(entry.m_nTask);
    if (entry.m_dProbability >= kCertain || task == nullptr || IsBranchCut(*task)) continue;
    target = entry.m_nTask;
    return true;
  }
  return Refuse(kErrorNoActiveBranches, kStrAutomationNoActiveBranches);
}

bool CTaskWrapper::SetActiveBranch(int target) {
  const CRisk* risk = RequireRisk(kBranch);
  if (risk == nullptr) return false;
  const auto& entries = risk->m_lstTaskExist;
  const bool known = target >= 0 && std::any_of(entries.begin(), entries.end(),
                                                 [target](const CRiskTaskExist& e) { return e.m_nTask == target; });
  if (!known) return Refuse(kErrorBranchNotLinked, kStrAutomationBranchNotLinked);
  CBrenmoDoc& plan = *document_.Get();
  PlanRecords& records = plan.GetRecords();
  std::vector<int> touched;
  RestoreBranchTargets(records, *risk, &touched);
  for (const CRiskTaskExist& entry : entries) {
    if (entry.m_dProbability == kCertain || entry.m_nTask == target || entry.m_nTask < 0) continue;
    CutBranchTarget(records, index_, entry.m_nTask, &touched);
  }
  // The open link ends the charts draw follow the switched links.
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (const int task : touched) plan.UpdateTaskLinkEnds(task);
  // A failed analysis does not undo the choice, which stands.
  AfterChange(true, true);
  errorNumber_ = 0;
  return true;
}

}  // namespace quel
