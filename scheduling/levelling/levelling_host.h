#pragma once
// What a levelling run asks of the plan document besides the records: view
// refreshes while stepping through, and the closing time analysis. Each
// member has a headless default.
#include "scheduling/analysis/time_analysis.h"

namespace quel {

// Task-list notice of a levelling step.
inline constexpr int kTaskListLevellingStep = 9;

class ILevellingHost {
 public:
  virtual ~ILevellingHost() = default;
  // A task-list notice with the code to every view.
  virtual void UpdateViewTaskLists(int /*code*/) {}
  // The general view update.
  virtual void UpdateAllViews() {}
  // The full time analysis that ends a run.
  virtual void RunTimeAnalysis(TimeAnalysis& analysis) { analysis.RunTimeAnalysis(0, 1); }
};

}  // namespace quel
