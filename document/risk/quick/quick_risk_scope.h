#pragma once
// The tasks a quick-risk dialog applies to: all tasks of the plan, the tasks
// the active Gantt chart lists (its filter) or the tasks of its selected
// rows, and which of the three a dialog offers and starts on.
#include <vector>

namespace quel {

enum QuickRiskScope : int {
  kQuickRiskAllTasks = 0,
  kQuickRiskFilteredTasks = 1,
  kQuickRiskSelectedTasks = 2,
};

// What a dialog learns of the view it was opened from.
struct QuickRiskViewScope {
  // The view is a Gantt chart (the only view with a filtered list and a
  // row selection).
  bool barchart = false;
  // The view handed its task list (the plan's commands hand none).
  bool hasTaskList = false;
  // The tasks of the list's rows in list order.
  std::vector<int> listTasks;
  // The task of each selected row, in row order.
  std::vector<int> selectedTasks;
  // Whole rows, the whole sheet or more than one row are selected.
  bool rowsSelected = false;
  // The whole sheet or more than one row is selected.
  bool severalRowsSelected = false;
};

// The scope a dialog opens on and the choices it leaves enabled.
struct QuickRiskScopeChoice {
  int scope = kQuickRiskAllTasks;
  bool filteredEnabled = true;
  bool selectedEnabled = true;
};

// The duration page: a Gantt chart listing fewer tasks than the plan opens
// on its filtered tasks, else on its selection when rows are selected;
// another view (or none) offers only all tasks.
QuickRiskScopeChoice DurationQuickRiskScope(const QuickRiskViewScope& view, int planTaskCount);
// The resource dialog: without a task list only all tasks; otherwise a
// Gantt chart listing fewer tasks than the plan opens on them, else on its
// selection when several rows are selected.
QuickRiskScopeChoice ResourceQuickRiskScope(const QuickRiskViewScope& view, int planTaskCount);
// The link-lag dialog: as the resource dialog, except that a Gantt chart
// without a task list still offers its filtered tasks.
QuickRiskScopeChoice LinkLagQuickRiskScope(const QuickRiskViewScope& view, int planTaskCount);

// The task indexes of the scope, each once, in plan, list or row order; an
// index outside the plan is left out.
std::vector<int> CollectQuickRiskTasks(int scope, const QuickRiskViewScope& view, int planTaskCount);

}  // namespace quel
