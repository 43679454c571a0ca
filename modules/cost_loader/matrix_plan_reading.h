#pragma once
// What the cost loading matrix reads of the active plan, through the
// program's automation objects: the resources as cost items, the tasks a
// Gantt chart shows, and the plan's tasks with their assignments' costs.
#include <vector>

#include "modules/cost_loader/cost_items.h"
#include "modules/cost_loader/cost_workbook.h"
#include "platform/automation/dispatch.h"

namespace quel::costload {

// Every resource of the plan in its order, without its remaining cost; the
// lookups that may fail (cost per unit, first sub-resource, distribution)
// fall back to 0, an empty text or none.
std::vector<CostResource> ReadCostResources(Dispatch& plan);

// Fills the remaining cost of the resources whose cost the rows show: cost
// per unit times the remaining demand summed over the plan's top-level
// tasks (each task's level read once).
void ReadRemainingCosts(Dispatch& plan, const std::vector<EstimateRowSource>& rows, std::vector<CostResource>& resources);

// The rows of the Gantt chart's task list, in its order.
std::vector<MatrixTask> ReadViewTasks(Dispatch& gantt);

// The plan's tasks in its order; only those the matrix lists are read for
// their assignments.
std::vector<TaskCosts> ReadPlanTaskCosts(Dispatch& plan, const MatrixLists& lists);

}  // namespace quel::costload
