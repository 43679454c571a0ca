#pragma once
// The risk-run benches' plan: `tasks` tasks in chains of 100, a triangular
// duration risk on every `riskEvery`-th task and, with `costs`, a cost on
// every task. With `crewEvery` above 0, every crewEvery-th task's cost comes
// from a crew assigned over its duration, so each iteration's sampled
// durations change those costs, which are then rolled up again. The plan is
// scheduled and seeded with 1, so runs compare.
#include <memory>
#include <utility>

#include "bench/risk/generated_results_file.h"
#include "bench/scheduling/batched_links.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

inline void FillChainedRiskPlan(CBrenmoDoc& plan, int tasks, int crewEvery = 0, int riskEvery = 1,
                                bool costs = true) {
  if (crewEvery > 0) plan.AddResource("CREW", "Crew", 0, 45.0, -1, false, false, false);
  CTask task = plan.GetRecords().GetDefaultTask();
  LinkBatch links(plan.GetRecords(), plan.GetNetwork());
  for (int t = 0; t < tasks; ++t) {
    task.ID = GeneratedTaskId(t);
    task.RemainingDuration = 5 + t % 9;
    task.RemainingCost = costs ? 100.0 + t % 17 : 0.0;
    const bool crewed = crewEvery > 0 && t % crewEvery == 0;
    if (crewEvery > 0) {
      task.FirstAssignment = plan.GetRecords().GetAssignmentCount();
      task.AssignmentCount = crewed ? 1 : 0;
    }
    plan.AppendTask(task, false);
    if (crewed) {
      CAssignment crew;
      crew.Resource = 0;
      crew.Amount = 1.0 + t % 3;
      crew.Loading = kLoadingNormal;
      plan.GetRecords().AppendAssignment(crew);
    }
    if (t % 100 != 0) AddLinkThroughBatch(links, t - 1, t, 0, kLinkFinishToStart);
    if (t % riskEvery != 0) continue;
    std::unique_ptr<CRisk> risk = plan.GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
    risk->m_nTaskIndex = t;
    plan.GetTask(t)->DurationRisk = plan.AddRisk(std::move(risk));
    CRisk& added = *plan.GetRisk(plan.GetTask(t)->DurationRisk);
    added.SetParam(kRiskParamMin, 3);
    added.SetParam(kRiskParamMostLikely, 5 + t % 9);
    added.SetParam(kRiskParamMax, 20);
  }
  links.Commit();
  // The link marks a plan opened from its file holds.
  plan.UpdateTaskLinkEnds(-1);
  plan.RunTimeAnalysis(0, 0);
  plan.Settings().risk.m_bRiskUserSeed = true;
  plan.Settings().risk.m_nUserSeed = 1;
}

}  // namespace quel
