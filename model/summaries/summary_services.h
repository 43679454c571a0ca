#pragma once
// What re-parenting a task needs of the plan document beyond the record
// store: the risk-analysis state and the steps that follow a change of the
// summary tree (task lists of the views, the loop check, the link ends and
// the rescheduling). The plan document implements it; tests give a fake.

namespace quel {

class ISummaryServices {
 public:
  virtual ~ISummaryServices() = default;

  // A risk analysis is in progress.
  virtual bool IsRiskAnalysisRunning() const = 0;
  // The views' task lists learn that the task was re-parented (task-list
  // notification 5, which expands it).
  virtual void NotifyTaskReparented(int task) = 0;
  // Checks the whole network for logic loops.
  virtual void CheckNetworkForLoops() = 0;
  // Sets the plan's needs-analysis flag (the one that enables Analyse).
  virtual void SetNeedsAnalysis() = 0;
  // Recomputes the link-end flags of every task.
  virtual void UpdateAllLinkEnds() = 0;
  // Reports the change so that the plan is rescheduled (when automatic
  // time analysis is on).
  virtual void ReportPlanChanged() = 0;
};

}  // namespace quel
