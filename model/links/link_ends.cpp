/*
 * Works out from a task's link entries which of its ends are free and whether its finish is
 * driven, and stores the answer in LinkEnds. ComputeLinkEnds only reads: one pass over the
 * predecessor entries and one over the successor entries reduce the block to four booleans, from
 * which the flags are set. UpdateTaskLinkEnds calls it for one task or for all of them and does
 * the writing.
 */
#include "model/links/link_ends.h"

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

bool Counts(const CLink& entry) { return entry.EndIgnored == 0 && entry.Ignore == 0; }
bool ArrivesAtFinish(const CLink& entry) {
  return entry.Kind == kLinkStartToFinish || entry.Kind == kLinkFinishToFinish;
}
bool LeavesFromFinish(const CLink& entry) {
  return entry.Kind == kLinkFinishToStart || entry.Kind == kLinkFinishToFinish;
}

constexpr std::int32_t kNeverStretch = 2;

}  // namespace

std::int32_t ComputeLinkEnds(const PlanRecords& records, const CTask& task, const LinkEndOptions& options) {
  // A block outside the table (a damaged plan) reads as no entries.
  const bool inTable = records.IsLinkBlockInTable(task);
  const int predecessors = inTable ? task.PredecessorCount : 0;
  const int successors = inTable ? task.SuccessorCount : 0;

  // The "all" values start true and the "some" values false, so a task without entries gets 0x20 |
  // 0x01 = 0x21 from the first two flags. An entry that does not count is not skipped: it makes
  // its "all" value false, so a single ignored predecessor is enough to clear the start flag.
  bool allPredecessorsAtFinish = true;
  bool somePredecessorAtFinish = false;
  for (int i = 0; i < predecessors; ++i) {
    const CLink& entry = *records.GetLink(task.FirstLink + i);
    const bool atFinish = Counts(entry) && ArrivesAtFinish(entry);
    allPredecessorsAtFinish = allPredecessorsAtFinish && atFinish;
    somePredecessorAtFinish = somePredecessorAtFinish || atFinish;
  }
  bool someSuccessorFromFinish = false;
  bool allSuccessorsFromFinish = true;
  for (int i = 0; i < successors; ++i) {
    const CLink& entry = *records.GetLink(task.FirstLink + predecessors + i);
    const bool fromFinish = Counts(entry) && LeavesFromFinish(entry);
    someSuccessorFromFinish = someSuccessorFromFinish || fromFinish;
    allSuccessorsFromFinish = allSuccessorsFromFinish && fromFinish;
  }

  std::int32_t ends = 0;
  if (allPredecessorsAtFinish) ends |= kLinkEndStartFree;
  if (!someSuccessorFromFinish) ends |= kLinkEndFinishFree;
  // With no successor entries allSuccessorsFromFinish is still true: a task not yet started, with
  // one counting finish-to-finish predecessor, gets 0x20 | 0x01 | 0x02 = 0x23 whatever its stretch
  // setting.
  if (task.ActualStart == 0 || options.retainedLogic) {
    const std::int32_t stretch = task.CanStretch == -1 ? options.canStretchDefault : task.CanStretch;
    if (task.TaskType == kTaskFinishMilestone) {
      ends |= kLinkEndFinishDriven;
    } else if (somePredecessorAtFinish &&
               (allSuccessorsFromFinish || (stretch == kNeverStretch && task.TaskType != kTaskSummary))) {
      ends |= kLinkEndFinishDriven;
    }
  }
  return ends;
}

void UpdateTaskLinkEnds(PlanRecords& records, int index, const LinkEndOptions& options) {
  if (index == -1) {
    // Only the marks that differ are written, so that records read in
    // place (a risk run's copies) stay shared; every task is stamped all
    // the same.
    records.MarkAllTasksWritten();
    const PlanRecords& read = records;
    for (int t = 0; t < records.GetTaskCount(); ++t) {
      const std::int32_t ends = ComputeLinkEnds(records, *read.GetTask(t), options);
      if (read.GetTask(t)->LinkEnds != ends) records.GetTask(t)->LinkEnds = ends;
    }
    return;
  }
  if (CTask* task = records.TryGetTask(index)) task->LinkEnds = ComputeLinkEnds(records, *task, options);
}

}  // namespace quel
