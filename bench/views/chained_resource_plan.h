/*
 * Resources come first, then task records whose link counts and offsets are worked out in advance,
 * then the link records those offsets point at, then one assignment per task. Calendars are
 * rebuilt and the analysis run once, after all records are in. Task i follows task i - chains, so
 * chains must be at least 1, and more than one task needs at least two resources for the modulo
 * below.
 */
#pragma once
// A large plan for the resource views' benchmarks: `resources` resources
// and `tasks` tasks in `chains` finish-to-start chains of 1-8 days (every
// tenth task on resource 0, the others spread over the rest), analysed.
#include <string>

#include "document/brenmo_doc.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"

namespace quel {

inline void BuildChainedResourcePlan(CBrenmoDoc& plan, int tasks, int resources, int chains) {
  for (int r = 0; r < resources; ++r)
    plan.AddResource("R" + std::to_string(r), "Resource " + std::to_string(r), kLoadingNormal, 1.0 + r % 5, -1, false,
                     true, false);
  const int perDay = plan.GetSubUnitsPerDay();
  int next = 0;
  for (int i = 0; i < tasks; ++i) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.Calendar = plan.GetStandardCalendar();
    // Multiplying before the integer division keeps precision: with perDay 8, i = 4 gives 40 / 3 =
    // 13, not 5 * 2 = 10.
    task.RemainingDuration = (1 + i % 8) * perDay / 3;
    task.OriginalDuration = task.RemainingDuration;
    task.PredecessorCount = i >= chains ? 1 : 0;
    task.SuccessorCount = i + chains < tasks ? 1 : 0;
    // A running offset into the link records: with 10 tasks in 4 chains, tasks 0-3 own one link
    // each, so task 4 starts at 4 and, owning two, puts task 5 at 6.
    task.FirstLink = next;
    next += task.PredecessorCount + task.SuccessorCount;
    plan.AppendTask(task, false);
  }
  for (int i = 0; i < tasks; ++i) {
    // Must append exactly the links counted above, in task order, or every later FirstLink would
    // be off.
    for (const int other : {i - chains, i + chains}) {
      if (other < 0 || other >= tasks) continue;
      CLink link;
      link.Task = other;
      link.Kind = kLinkFinishToStart;
      plan.AppendLinkRecord(link);
    }
  }
  for (int i = 0; i < tasks; ++i) {
    CAssignment assignment;
    plan.NewAssignmentFromDefaults(assignment, i % 10 == 0 ? 0 : 1 + i % (resources - 1));
    assignment.Amount = 1.0 + i % 3;
    plan.InsertAssignment(i, assignment, kAssignmentGroupResources);
  }
  plan.RebuildResourceCalendars();
  plan.RunTimeAnalysis(0, 0);
}

}  // namespace quel
