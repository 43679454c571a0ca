#pragma once
// What the task-type, percent-complete, summary and monitor operations need
// of the plan around the record store: plan options, the risk list, task
// costs, percentage lags and working time. The plan document implements
// it; tests give a fake.
#include <cstdint>

namespace quel {

class CTask;

class ITaskTypeServices {
 public:
  virtual ~ITaskTypeServices() = default;

  // The plan's default percent-complete methods: of normal and hammock
  // tasks, of summary and monitor tasks, and of milestones.
  virtual int NormalPercentCompleteMethod() const = 0;
  virtual int SummaryPercentCompleteMethod() const = 0;
  virtual int MilestonePercentCompleteMethod() const = 0;
  // The plan's data date.
  virtual std::int32_t GetDataDate() const = 0;
  // Length of the plan's time axis in sub-units.
  virtual std::int32_t GetTimeAxisLength() const = 0;
  // The option that keeps a task's original duration in step with its
  // baseline dates.
  virtual bool IsUpdateOdurFromTargetsOn() const = 0;

  // The task's cost by letter: 'b' budget, 'r' remaining, 'e' earned,
  // 'a' actual (0 for an ignored task).
  virtual double GetTaskCost(const CTask& task, char kind) const = 0;

  // Deletes the risk at that index of the plan's risk list; every risk
  // index held elsewhere (task records included) is renumbered.
  virtual void DeleteTaskRisk(int risk) = 0;
  // Recomputes the percentage lags of the task's links; with report, a
  // percentage given up is shown to the user.
  virtual void RecomputePercentLags(int task, bool report) = 0;

  // Working sub-units of the task from the smaller to the larger date, both
  // included, its split gaps not counting.
  virtual std::int32_t CountTaskWorkingSubUnits(const CTask& task, std::int32_t first, std::int32_t second) = 0;
  // The date n working sub-units of the task after (n < 0: before) the date.
  virtual std::int32_t AddTaskWorkingSubUnits(const CTask& task, std::int32_t date, std::int32_t n) = 0;
};

}  // namespace quel
