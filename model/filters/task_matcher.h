#pragma once
namespace quel {

// Decides whether a task passes a filter. Monitor tasks, task lists and
// cash-flow filters ask through this, so they do not depend on how filters
// are stored or evaluated.
class CTask;

class ITaskMatcher {
 public:
  virtual ~ITaskMatcher() = default;
  // True when the task passes; an empty or ignored filter passes every task.
  virtual bool MatchTask(const CTask& task) const = 0;
};

}  // namespace quel
