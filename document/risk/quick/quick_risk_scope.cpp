/*
 * Picks the scope a quick risk dialog starts with from the state of the view, and turns a scope
 * into task indices. The three choosers test their cases in order, so a filtered list wins over a
 * selection, and all tasks is the fallback.
 */
#include "document/risk/quick/quick_risk_scope.h"

namespace quel {

namespace {

// A list counts as filtered only when it is shorter than the plan: 80 of 100 tasks is filtered,
// 100 of 100 is not.
bool ListsFewerTasks(const QuickRiskViewScope& view, int planTaskCount) {
  return static_cast<int>(view.listTasks.size()) < planTaskCount;
}

QuickRiskScopeChoice AllTasksOnly() { return {kQuickRiskAllTasks, false, false}; }

}  // namespace

QuickRiskScopeChoice DurationQuickRiskScope(const QuickRiskViewScope& view, int planTaskCount) {
  if (!view.barchart) return AllTasksOnly();
  if (view.hasTaskList && ListsFewerTasks(view, planTaskCount)) return {kQuickRiskFilteredTasks, true, true};
  if (view.rowsSelected) return {kQuickRiskSelectedTasks, true, true};
  return {kQuickRiskAllTasks, true, true};
}

QuickRiskScopeChoice ResourceQuickRiskScope(const QuickRiskViewScope& view, int planTaskCount) {
  if (!view.hasTaskList) return AllTasksOnly();
  if (view.barchart && ListsFewerTasks(view, planTaskCount)) return {kQuickRiskFilteredTasks, true, true};
  if (view.barchart && view.severalRowsSelected) return {kQuickRiskSelectedTasks, true, true};
  return {kQuickRiskAllTasks, true, true};
}

QuickRiskScopeChoice LinkLagQuickRiskScope(const QuickRiskViewScope& view, int planTaskCount) {
  if (!view.barchart) return AllTasksOnly();
  if (view.hasTaskList && ListsFewerTasks(view, planTaskCount)) return {kQuickRiskFilteredTasks, true, true};
  // Without a task list the last flag is off, unlike the other barchart cases.
  if (!view.hasTaskList) return {kQuickRiskAllTasks, true, false};
  if (view.severalRowsSelected) return {kQuickRiskSelectedTasks, true, true};
  return {kQuickRiskAllTasks, true, true};
}

std::vector<int> CollectQuickRiskTasks(int scope, const QuickRiskViewScope& view, int planTaskCount) {
  std::vector<int> tasks;
  if (planTaskCount <= 0) return tasks;
  if (scope == kQuickRiskAllTasks) {
    tasks.reserve(static_cast<std::size_t>(planTaskCount));
    for (int task = 0; task < planTaskCount; ++task) tasks.push_back(task);
    return tasks;
  }
  // Any scope other than all or filtered reads the selection.
  const std::vector<int>& source = scope == kQuickRiskFilteredTasks ? view.listTasks : view.selectedTasks;
  std::vector<bool> taken(static_cast<std::size_t>(planTaskCount), false);
  for (const int task : source) {
    // Drops indices outside the plan and repeats, keeping first-seen order: 4, 2, 4, -1 gives 4,
    // 2.
    if (task < 0 || task >= planTaskCount || taken[static_cast<std::size_t>(task)]) continue;
    taken[static_cast<std::size_t>(task)] = true;
    tasks.push_back(task);
  }
  return tasks;
}

}  // namespace quel
