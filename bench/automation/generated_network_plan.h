#pragma once
// The benches' generated plan: tasks "T0", "T1", ... of 1 to 7 days, each
// linked to some of the twenty after it (twice as many links as tasks,
// always the same), with the links' ends placed.
#include <string>

#include "bench/scheduling/random_forward_links.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

inline void AppendGeneratedNetwork(CBrenmoDoc& plan, int tasks) {
  CTask task = plan.GetRecords().GetDefaultTask();
  for (int i = 0; i < tasks; ++i) {
    task.ID = "T" + std::to_string(i);
    task.Description = "Task " + std::to_string(i);
    task.RemainingDuration = 1 + i % 7;
    task.FirstLink = kStagedFirstLink;
    plan.AppendTask(task, false);
  }
  AddRandomForwardLinks(plan, tasks, 2 * tasks);
  plan.UpdateTaskLinkEnds(-1);
}

}  // namespace quel
