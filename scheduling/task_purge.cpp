/*
 * Removes all tasks flagged by Bookmark in one pass over the plan's tables. PurgeDeletedTasks
 * drives the steps: it builds a map from old to new task index, marks links and assignments of
 * removed tasks with -1, and then rewrites splits, tasks, links and assignments without them. Risk
 * indexes are gathered along the way and removed together, after which the maps go to the
 * observers and the derived values are recomputed. The order matters, because the early steps work
 * with old task indexes and those after CompactTasks with new ones.
 */
#include "scheduling/task_purge.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/summaries/outline_levels.h"
#include "model/summaries/summary_rollup.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

// A negative index means no risk. Duplicates may enter the list; PurgeDeletedTasks sorts and thins
// it before use.
void NoteRisk(std::int32_t risk, std::vector<int>& risks) {
  if (risk >= 0) risks.push_back(risk);
}

// An index outside the map comes back unchanged. With the map {0, -1, 1}, risk 2 becomes 1, risk 1
// becomes -1, and -1 stays -1.
std::int32_t RenumberRisk(std::int32_t risk, const std::vector<int>& riskMap) {
  if (risk < 0 || static_cast<std::size_t>(risk) >= riskMap.size()) return risk;
  return riskMap[static_cast<std::size_t>(risk)];
}

// True when [first, first + count) lies inside a table of `size` records.
bool IsRunInTable(std::int64_t first, std::int64_t count, std::int64_t size) {
  // The 64-bit parameters keep first + count from overflowing when damaged 32-bit fields are
  // passed. With a size of 5, the run 3 + 2 passes and 4 + 2 does not.
  return first >= 0 && count >= 0 && first + count <= size;
}

}  // namespace

TaskPurge::TaskPurge(PlanRecords& records, TaskSplitTable& splits) : records_(records), splits_(splits) {}

// Searches only one half of the task's link block: predecessor entries come first, successor
// entries follow them directly.
bool TaskPurge::RemoveLinkEnd(int task, int other, std::int32_t lag, std::int32_t kind, bool successorSide) {
  CTask* owner = records_.TryGetTask(task);
  if (owner == nullptr || !records_.IsTaskIndex(other) || !records_.IsLinkBlockInTable(*owner)) return false;
  const int first = successorSide ? owner->FirstLink + owner->PredecessorCount : owner->FirstLink;
  const int count = successorSide ? owner->SuccessorCount : owner->PredecessorCount;
  for (int i = first; i < first + count; ++i) {
    CLink& entry = *records_.GetLink(i);
    if (entry.Lag == lag && entry.Task == other && entry.Kind == kind) {
      // The entry keeps its place, so offsets and counts of the block stay valid while other links
      // are still being marked. RebuildLinks later leaves out entries with a negative task.
      entry.Task = -1;
      return true;
    }
  }
  // No entry matched: nothing is counted off (the block is rebuilt from the
  // entries that remain).
  return false;
}

bool TaskPurge::RemoveLinkBothEnds(int predecessor, int successor, std::int32_t lag, std::int32_t kind) {
  // Both halves are marked before the results are combined; calling them inside the && would skip
  // the second whenever the first found nothing.
  const bool successorHalf = RemoveLinkEnd(predecessor, successor, lag, kind, true);
  const bool predecessorHalf = RemoveLinkEnd(successor, predecessor, lag, kind, false);
  return successorHalf && predecessorHalf;
}

// Works on old task indexes, so it must run before CompactTasks. A link between two removed tasks
// is met again from its other end, but by then it holds -1 and both calls change nothing.
void TaskPurge::MarkRemovedTasks(const std::vector<char>& removed) {
  const int count = records_.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    if (removed[static_cast<std::size_t>(t)] == 0) continue;
    CTask& task = *records_.GetTask(t);
    if (records_.IsLinkBlockInTable(task)) {
      // Each entry is read before its removal marks it.
      for (int i = 0; i < task.PredecessorCount; ++i) {
        const CLink entry = *records_.GetLink(task.FirstLink + i);
        RemoveLinkBothEnds(entry.Task, t, entry.Lag, entry.Kind);
      }
      for (int i = 0; i < task.SuccessorCount; ++i) {
        const CLink entry = *records_.GetLink(task.FirstLink + task.PredecessorCount + i);
        RemoveLinkBothEnds(t, entry.Task, entry.Lag, entry.Kind);
      }
    }
    if (records_.IsAssignmentBlockInTable(task)) {
      // The two assignment groups lie one after the other, so a single loop covers both. The -1
      // makes RebuildAssignments leave the record out and collect its risk.
      const int assignments = task.AssignmentCount + task.SummaryAssignmentCount;
      for (int a = 0; a < assignments; ++a) records_.GetAssignment(task.FirstAssignment + a)->Resource = -1;
    }
  }
}

// Uses the removed flags by old task index, so it too must come before CompactTasks. It first
// flags the pairs to drop, then corrects the runs, and only then rewrites the table.
void TaskPurge::RemoveSplits(const std::vector<char>& removed) {
  const std::vector<SplitPair>& pairs = splits_.Pairs();
  const std::int64_t size = static_cast<std::int64_t>(pairs.size());
  const int count = records_.GetTaskCount();
  std::vector<char> dropped(pairs.size(), 0);
  bool any = false;
  for (int t = 0; t < count; ++t) {
    const CTask& task = *records_.GetTask(t);
    if (removed[static_cast<std::size_t>(t)] == 0 || task.SplitCount <= 0 ||
        !IsRunInTable(task.FirstSplit, task.SplitCount, size))
      continue;
    std::fill_n(dropped.begin() + task.FirstSplit, task.SplitCount, char{1});
    any = true;
  }
  // Survivors' runs move down by the pairs dropped before them; a run that
  // lies outside the table (a damaged plan) names nothing and is emptied.
  std::vector<int> droppedBefore(pairs.size() + 1, 0);
  // Entry i holds how many pairs before i are dropped. Flags {0, 1, 1, 0} give {0, 0, 1, 2, 2}, so
  // a surviving run that starts at 3 moves to 1.
  for (std::size_t i = 0; i < pairs.size(); ++i) droppedBefore[i + 1] = droppedBefore[i] + dropped[i];
  for (int t = 0; t < count; ++t) {
    CTask& task = *records_.GetTask(t);
    if (task.SplitCount == 0 && task.FirstSplit == 0) continue;
    if (removed[static_cast<std::size_t>(t)] != 0 || task.SplitCount <= 0 ||
        !IsRunInTable(task.FirstSplit, task.SplitCount, size)) {
      task.FirstSplit = 0;
      task.SplitCount = 0;
      continue;
    }
    const int first = task.FirstSplit - droppedBefore[static_cast<std::size_t>(task.FirstSplit)];
    const int end = task.FirstSplit + task.SplitCount;
    // Counts the pairs left between the new start and the new end. This is less than SplitCount
    // when the run overlaps that of a removed task: with the flags above, a run of 2 starting at 2
    // keeps 1 pair and starts at 1.
    const int kept = end - droppedBefore[static_cast<std::size_t>(end)] - first;
    task.FirstSplit = kept > 0 ? first : 0;
    task.SplitCount = kept;
  }
  // The runs have been corrected by now, even if no pair is dropped, so damaged ones are emptied
  // in that case too.
  if (!any) return;
  std::vector<SplitPair> keptPairs;
  keptPairs.reserve(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i)
    if (dropped[i] == 0) keptPairs.push_back(pairs[i]);
  // The kept pairs were copied out first because Clear empties the table they are read from.
  // Appending them in their old order is what makes the runs computed above correct.
  splits_.Clear();
  for (const SplitPair& pair : keptPairs) splits_.AppendSplit(pair.PauseDate, pair.ResumeDate);
}

// Moves survivors down in ascending order. A new index is never above the old one, so no task is
// overwritten before it has moved. With the map {0, -1, 1, 2}, task 2 goes to 1, task 3 to 2, and
// the table is cut to 3.
void TaskPurge::CompactTasks(const std::vector<int>& taskMap, int survivors) {
  PlanRecords::TaskTable& table = records_.Tasks();
  const int count = table.Count();
  for (int old = 0; old < count; ++old) {
    const int index = taskMap[static_cast<std::size_t>(old)];
    if (index >= 0 && index != old) table[index] = std::move(table[old]);
  }
  while (table.Count() > survivors) table.Remove(table.Count() - 1);
  records_.InvalidateTaskIdIndex();
}

// Runs after CompactTasks: tasks are read at their new positions, but their FirstLink and counts
// still describe the old link table, and taskMap translates the old task index inside each entry.
void TaskPurge::RebuildLinks(const std::vector<int>& taskMap, std::vector<int>& linkMap) {
  PlanRecords::LinkTable& table = records_.Links();
  // The table is overwritten from its start while later blocks are still to be read, so the
  // reading is done from a copy.
  std::vector<CLink> old;
  old.reserve(static_cast<std::size_t>(table.Count()));
  table.ForEach([&old](const CLink& link) { old.push_back(link); });
  linkMap.assign(old.size(), -1);
  const auto survives = [&taskMap](const CLink& entry) {
    return entry.Task >= 0 && static_cast<std::size_t>(entry.Task) < taskMap.size() &&
           taskMap[static_cast<std::size_t>(entry.Task)] >= 0;
  };

  // Every survivor's block again, in task order: its predecessor entries,
  // then its successor entries, without those naming a removed task.
  int written = 0;
  const int count = records_.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    CTask& task = *records_.GetTask(t);
    // The counts are tested one by one because a negative and a positive count could add up to a
    // run that looks valid.
    const bool inTable = task.PredecessorCount >= 0 && task.SuccessorCount >= 0 &&
                         IsRunInTable(task.FirstLink, std::int64_t{task.PredecessorCount} + task.SuccessorCount,
                                      static_cast<std::int64_t>(old.size()));
    // Each block starts where the previous one ended, which keeps the rebuilt table without holes.
    const int first = written;
    std::int32_t kept[2] = {0, 0};
    if (inTable) {
      for (int side = 0; side < 2; ++side) {
        const int from = task.FirstLink + (side == 0 ? 0 : task.PredecessorCount);
        const int entries = side == 0 ? task.PredecessorCount : task.SuccessorCount;
        for (int i = from; i < from + entries; ++i) {
          const CLink& entry = old[static_cast<std::size_t>(i)];
          if (!survives(entry)) continue;
          // A record inside two blocks (a damaged plan) is placed twice;
          // the map then names no single new index for it and is refused.
          if (linkMap[static_cast<std::size_t>(i)] == -1) linkMap[static_cast<std::size_t>(i)] = written;
          else linkMap[static_cast<std::size_t>(i)] = -2;
          CLink& placed = table[written++];
          placed = entry;
          placed.Task = taskMap[static_cast<std::size_t>(entry.Task)];
          ++kept[side];
        }
      }
    }
    // An empty block gets start 0, so that it does not point at the next task's entries.
    task.FirstLink = kept[0] + kept[1] > 0 ? first : 0;
    task.PredecessorCount = kept[0];
    task.SuccessorCount = kept[1];
  }
  while (table.Count() > written) table.Remove(table.Count() - 1);
}

// Must follow RebuildLinks, when the links to removed children are gone. It takes every summary
// without a child, including one that had none before the purge. The flags in becameNormal go by
// new task index.
void TaskPurge::ResetChildlessSummaries(std::vector<char>& becameNormal) {
  const int method = (services_ != nullptr ? *services_ : defaultServices_).NormalPercentCompleteMethod();
  const int count = records_.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    CTask& task = *records_.GetTask(t);
    if (task.TaskType != kTaskSummary || HasChildTask(records_, task)) continue;
    task.TaskType = kTaskNormal;
    task.PercentCompleteDefinition = method;
    becameNormal[static_cast<std::size_t>(t)] = 1;
  }
}

// Needs the -1 marks from MarkRemovedTasks and the flags from ResetChildlessSummaries, and must
// finish before the risks are removed, since it adds to that list.
void TaskPurge::RebuildAssignments(const std::vector<char>& becameNormal, std::vector<int>& risks,
                                   std::vector<int>& assignmentMap) {
  PlanRecords::AssignmentTable& table = records_.Assignments();
  std::vector<CAssignment> old;
  old.reserve(static_cast<std::size_t>(table.Count()));
  table.ForEach([&old](const CAssignment& assignment) { old.push_back(assignment); });
  // Tells a first placement from a repeated one, and at the end shows which old assignments were
  // not carried over.
  std::vector<char> placed(old.size(), 0);
  assignmentMap.assign(old.size(), -1);

  // Every survivor's block again, in task order: group 0 then group 1,
  // without the assignments marked -1 and, for a summary that became a
  // normal task, without its summary-resource assignments.
  int written = 0;
  const int count = records_.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    CTask& task = *records_.GetTask(t);
    const bool inTable = task.AssignmentCount >= 0 && task.SummaryAssignmentCount >= 0 &&
                         IsRunInTable(task.FirstAssignment,
                                      std::int64_t{task.AssignmentCount} + task.SummaryAssignmentCount,
                                      static_cast<std::int64_t>(old.size()));
    const int first = written;
    std::int32_t kept[2] = {0, 0};
    if (inTable) {
      for (int group = 0; group < 2; ++group) {
        // The skipped assignments stay unplaced, so the last loop collects their risks as well.
        if (group == 1 && becameNormal[static_cast<std::size_t>(t)] != 0) continue;
        const int from = task.FirstAssignment + (group == 0 ? 0 : task.AssignmentCount);
        const int entries = group == 0 ? task.AssignmentCount : task.SummaryAssignmentCount;
        for (int i = from; i < from + entries; ++i) {
          const CAssignment& assignment = old[static_cast<std::size_t>(i)];
          if (assignment.Resource == -1) continue;
          // As for links: twice placed, no single new index (map refused).
          assignmentMap[static_cast<std::size_t>(i)] = placed[static_cast<std::size_t>(i)] == 0 ? written : -2;
          table[written++] = assignment;
          placed[static_cast<std::size_t>(i)] = 1;
          ++kept[group];
        }
      }
    }
    task.FirstAssignment = kept[0] + kept[1] > 0 ? first : 0;
    task.AssignmentCount = kept[0];
    task.SummaryAssignmentCount = kept[1];
  }
  while (table.Count() > written) table.Remove(table.Count() - 1);
  // The risks of every assignment that was not placed again go with it.
  for (std::size_t i = 0; i < old.size(); ++i)
    if (placed[i] == 0) NoteRisk(old[i].Risk, risks);
}

// Runs on the rebuilt tables, so only records that survived are renumbered.
void TaskPurge::RenumberRisks(const std::vector<int>& riskMap) {
  records_.Tasks().ForEach([&riskMap](CTask& task) {
    task.DurationRisk = RenumberRisk(task.DurationRisk, riskMap);
    task.LinksRisk = RenumberRisk(task.LinksRisk, riskMap);
    task.BranchRisk = RenumberRisk(task.BranchRisk, riskMap);
    task.ExistenceRisk = RenumberRisk(task.ExistenceRisk, riskMap);
  });
  records_.Assignments().ForEach(
      [&riskMap](CAssignment& assignment) { assignment.Risk = RenumberRisk(assignment.Risk, riskMap); });
  records_.Resources().ForEach([&riskMap](CResource& resource) {
    for (CSubResourceEntry& entry : resource.SubResources) {
      if (entry.Code < 0) continue;  // a constant or profiled amount
      const std::int32_t risk = RenumberRisk(entry.Code, riskMap);
      // An amount whose risk was removed maps to -1 and falls back to the constant code.
      entry.Code = risk >= 0 ? risk : kSubResourceConstant;
    }
  });
}

int TaskPurge::PurgeDeletedTasks(int updateViews, std::vector<int>* outMap) {
  ITaskPurgeServices& services = services_ != nullptr ? *services_ : defaultServices_;
  // Asked before anything is touched, so a refused purge leaves the plan as it was.
  if (services.IsRiskRunning(true)) return 0;
  services.UpdateRiskCache();
  // The tables are rebuilt by hand from the dense link table.
  records_.CompactLinks();

  const int count = records_.GetTaskCount();
  std::vector<char> removed(static_cast<std::size_t>(count), 0);
  std::vector<int> taskMap(static_cast<std::size_t>(count), -1);
  std::vector<int> risks;
  int survivors = 0;
  // Survivors are numbered in their old order. Of five tasks with 1 and 3 flagged, the map becomes
  // {0, -1, 1, -1, 2} and survivors is 3.
  for (int t = 0; t < count; ++t) {
    const CTask& task = *records_.GetTask(t);
    if (!task.Bookmark) {
      taskMap[static_cast<std::size_t>(t)] = survivors++;
      continue;
    }
    removed[static_cast<std::size_t>(t)] = 1;
    for (const std::int32_t risk : {task.DurationRisk, task.LinksRisk, task.BranchRisk, task.ExistenceRisk})
      NoteRisk(risk, risks);
  }

  MarkRemovedTasks(removed);
  RemoveSplits(removed);
  // Has to sit between marking and rebuilding: the -1 entries exist only in this span.
  services.DropDeletedLinks(records_);
  CompactTasks(taskMap, survivors);
  std::vector<int> linkMap;
  RebuildLinks(taskMap, linkMap);
  // Sized by survivors, not by the old count, because the two steps that share it run on the
  // compacted task table.
  std::vector<char> becameNormal(static_cast<std::size_t>(survivors), 0);
  ResetChildlessSummaries(becameNormal);
  std::vector<int> assignmentMap;
  RebuildAssignments(becameNormal, risks, assignmentMap);

  // RemoveRisks expects ascending, distinct indexes, and one risk may have been noted by several
  // records: {4, 2, 4} becomes {2, 4}.
  std::sort(risks.begin(), risks.end());
  risks.erase(std::unique(risks.begin(), risks.end()), risks.end());
  if (!risks.empty()) {
    const std::vector<int> riskMap = services.RemoveRisks(risks);
    if (!riskMap.empty()) RenumberRisks(riskMap);
  }
  // Every holder of record indexes that observes the store hears of the
  // rebuilt tables once, here; the services renumber only holders that do
  // not observe it, so that nothing is renumbered twice.
  records_.NotifyRecordsRenumbered(PlanTable::Tasks, taskMap);
  records_.NotifyRecordsRenumbered(PlanTable::Links, linkMap);
  records_.NotifyRecordsRenumbered(PlanTable::Assignments, assignmentMap);
  services.RenumberTasks(taskMap);

  // These recalculations read the records, so they wait until tasks, links and assignments agree
  // again.
  RecalcOutlineLevels(records_);
  for (int t = 0; t < survivors; ++t) UpdatePercentLags(records_, t, percentLagReport_);
  RollUpAllSummaryDates(records_, false);
  services.SetTimeAnalysisPending();
  UpdateTaskLinkEnds(records_, -1, linkEndOptions_);

  // The map may be moved out to the caller because the notices above were its last readers.
  if (updateViews != 0) {
    services.UpdateViewTaskLists(kTaskListStructureChanged);
    if (outMap != nullptr) outMap->clear();
  } else if (outMap != nullptr) {
    *outMap = std::move(taskMap);
  }
  services.RunTimeAnalysis(0, 0);
  return 1;
}

}  // namespace quel
