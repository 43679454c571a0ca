#include "model/links/task_link_ends.h"

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

int GetTaskLinkEnds(const PlanRecords& records, const CTask& task) {
  if (!records.IsLinkBlockInTable(task)) return kTaskLinksNone;
  bool allAtStart = true;
  bool allAtFinish = true;
  const int count = task.PredecessorCount + task.SuccessorCount;
  for (int i = 0; i < count; ++i) {
    const std::int32_t kind = records.GetLink(task.FirstLink + i)->Kind;
    if (kind < kLinkStartToStart || kind > kLinkFinishToFinish) continue;
    // A predecessor entry's kind names the end it arrives at by its second
    // letter, a successor entry's the end it leaves from by its first.
    const bool atFinish = i < task.PredecessorCount
                              ? (kind == kLinkStartToFinish || kind == kLinkFinishToFinish)
                              : (kind == kLinkFinishToStart || kind == kLinkFinishToFinish);
    if (atFinish)
      allAtStart = false;
    else
      allAtFinish = false;
  }
  if (allAtStart && allAtFinish) return kTaskLinksNone;
  if (allAtFinish) return kTaskLinksAtFinish;
  if (allAtStart) return kTaskLinksAtStart;
  return kTaskLinksMixed;
}

}  // namespace quel
