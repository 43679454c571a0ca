#pragma once
// Turning a task into a milestone, a hammock or a normal task. Each change
// also zeroes the remaining and original durations and both percentages
// and gives the task the plan's default percent-complete method for its
// new type. Monitor tasks are made and unmade in monitor_tasks.h, summaries
// follow their children (summary_hierarchy.h).
#include <cstdint>

namespace quel {

class CTask;
class ITaskTypeServices;
class PlanRecords;

// Type 2 (start) or 5 (finish milestone): the milestone method, the symbol
// shape of the first individual drawing style unset, the duration risk
// deleted and the task's percentage lags recomputed (reported with
// report). Any other type, or a bad index, changes nothing. Returns 0.
int MakeMilestoneTask(PlanRecords& records, ITaskTypeServices& plan, int task, bool report, std::int32_t type);

// Type 4: the normal-task method, no constraint, the duration risk deleted
// and the percentage lags recomputed. Returns 0.
int MakeHammockTask(PlanRecords& records, ITaskTypeServices& plan, int task, bool report);

// Type 0 with the normal-task method. Returns 0.
int MakeNormalTask(ITaskTypeServices& plan, CTask& task);

}  // namespace quel
