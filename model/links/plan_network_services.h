#pragma once
// What the plan's network operations ask of the rest of the plan; the
// document answers.

namespace quel {

// What deleting a task asks of the rest of the plan.
class IPlanNetworkServices {
 public:
  virtual ~IPlanNetworkServices() = default;
  // Deletes the risk at that index of the plan's risk list; every risk
  // index held elsewhere (the task records included) is renumbered.
  virtual void DeleteTaskRisk(int risk) = 0;
  // Removes every suspend/resume pair of the task.
  virtual void DeleteAllTaskSplits(int task) = 0;
  // The plan's default percent-complete method of normal tasks, which a
  // summary takes when it loses its last child.
  virtual int NormalPercentCompleteMethod() const = 0;
};

}  // namespace quel
