#pragma once
// Format > Individual Task Styles on the Gantt view: the tasks of the
// selected rows, the dialog's OK and Reset as one undo step each, and what
// the view does after either (it stops ignoring individual styles).
#include <functional>
#include <vector>

#include "views/barchart/styles/individual_style_fields.h"

namespace quel {

class CViewBarchart;

inline constexpr int kIndividualTaskStylesCommand = 33089;

// How the dialog ended.
enum class IndividualStylesEnd { cancelled, ok, reset };

// The current row shows a task: the command has tasks to work on.
bool CanFormatIndividualStyles(const CViewBarchart& view);
// The task indexes of the selected rows in selection order; empty unless
// the current row shows a task.
std::vector<int> IndividualStyleTasks(CViewBarchart& view);
// The selected tasks' values merged, for the dialog's pages.
IndividualStyleFields LoadIndividualStyles(CViewBarchart& view, const std::vector<int>& tasks);
// OK: every task takes the pages' values; one undo step. False without a
// document or tasks.
bool TakeIndividualStyles(CViewBarchart& view, const std::vector<int>& tasks, const IndividualStyleFields& fields,
                          const IndividualStyleFields::ChangeMasks& masks);
// Reset: every task's individual style unset; one undo step.
bool ResetIndividualStyles(CViewBarchart& view, const std::vector<int>& tasks);

// Runs the dialog for the selected tasks; unless it was cancelled the view
// uses individual styles again and the plan is marked modified. False when
// nothing ran or the dialog was cancelled.
using IndividualStylesDialog = std::function<IndividualStylesEnd(CViewBarchart& view, const std::vector<int>& tasks)>;
bool FormatIndividualTaskStyles(CViewBarchart& view, const IndividualStylesDialog& dialog);

}  // namespace quel
