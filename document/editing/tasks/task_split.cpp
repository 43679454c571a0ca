// Splitting a task in two: two new tasks, copies of the split task, take
// its work, its logic links and its resource assignments, linked first to
// second; the split task becomes their summary.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/editing/tasks/split_task_undo.h"
#include "document/editing/tasks/task_add_steps.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/tasks/task_split_shares.h"
#include "document/string_ids.h"
#include "model/records/link_record.h"
#include "model/summaries/outline_levels.h"
#include "model/resources/plan_resources.h"
#include "model/summaries/summary_rollup.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// One logic link of the split task, seen from the split task.
struct HeldLink {
  int other = 0;
  CLink link;
};

// The task's logic links of one side (hierarchy entries are not moved).
std::vector<HeldLink> LogicLinks(const PlanRecords& records, const CTask& task, bool successorSide) {
  std::vector<HeldLink> links;
  if (!records.IsLinkBlockInTable(task)) return links;
  const int first = successorSide ? task.FirstLink + task.PredecessorCount : task.FirstLink;
  const int count = successorSide ? task.SuccessorCount : task.PredecessorCount;
  for (int i = first; i < first + count; ++i) {
    const CLink& entry = *records.GetLink(i);
    if (!IsHierarchyLinkKind(entry.Kind)) links.push_back({entry.Task, entry});
  }
  return links;
}

std::vector<CAssignment> OwnAssignments(const PlanRecords& records, const CTask& task) {
  std::vector<CAssignment> assignments;
  if (!records.IsAssignmentBlockInTable(task)) return assignments;
  for (int i = task.FirstAssignment; i < task.FirstAssignment + task.AssignmentCount; ++i)
    assignments.push_back(*records.GetAssignment(i));
  return assignments;
}

// The split task's record as a piece: everything of the split task except
// what the piece's own slot holds (its ID and its empty link, assignment
// and split blocks), and no risks.
CTask MakePiece(const CTask& split, const CTask& slot) {
  CTask piece = split;
  piece.ID = slot.ID;
  piece.FirstLink = slot.FirstLink;
  piece.PredecessorCount = slot.PredecessorCount;
  piece.SuccessorCount = slot.SuccessorCount;
  piece.FirstAssignment = slot.FirstAssignment;
  piece.AssignmentCount = slot.AssignmentCount;
  piece.SummaryAssignmentCount = slot.SummaryAssignmentCount;
  piece.FirstSplit = slot.FirstSplit;
  piece.SplitCount = slot.SplitCount;
  piece.DurationRisk = -1;
  piece.LinksRisk = -1;
  piece.BranchRisk = -1;
  piece.ExistenceRisk = -1;
  return piece;
}

// The piece's new ID with the suffix. The suffixed ID could be one a task
// has already: then further new IDs are taken.
std::string MakePieceId(CBrenmoDoc& plan, const std::string& newId, std::string_view suffix) {
  std::string id = newId + std::string(suffix);
  for (int index = -1; plan.LookupTaskIndex(id, index);) id = plan.MakeNewTaskId() + std::string(suffix);
  return id;
}

}  // namespace

bool CBrenmoDoc::SplitTask(IDocumentView* sender, int task, int row, bool undo) {
  if (IsRiskRunning(true)) return false;
  const CTask* found = parts_->records_.TryGetTask(task);
  // Summaries, monitors and hammocks have no work of their own to divide,
  // and a copy of them would be a summary without children or a monitor
  // without a filter.
  if (found == nullptr || found->TaskType == kTaskSummary || found->TaskType == kTaskMonitor ||
      found->TaskType == kTaskHammock)
    return false;
  const CTask split = *found;
  // Taken before anything changes: the task with all its relations.
  std::unique_ptr<CUndoSplitTask> record =
      undo ? std::make_unique<CUndoSplitTask>(*this, sender, task, row) : nullptr;

  const int first = AppendNewTask(true);
  if (first < 0) return false;
  const int second = AppendNewTask(true);
  if (second < 0) {
    parts_->network_.DeleteTask(first);
    return false;
  }

  // Durations and progress of the pieces.
  const bool started = split.ActualStart >= 1 && split.ActualFinish == 0;
  const bool finished = split.ActualFinish != 0;
  const SplitPieceDurations durations = SplitRemainingDuration(split.RemainingDuration, started);
  CTask firstPiece = MakePiece(split, *GetTask(first));
  CTask secondPiece = MakePiece(split, *GetTask(second));
  firstPiece.RemainingDuration = durations.first;
  secondPiece.RemainingDuration = durations.second;
  if (started) secondPiece.ActualStart = 0;
  if (finished) {
    firstPiece.OriginalDuration = CeilHalf(split.OriginalDuration);
    secondPiece.OriginalDuration = split.OriginalDuration - firstPiece.OriginalDuration;
    // At least the first working sub-unit, also when no actual duration
    // was recorded.
    const int firstActual = std::max(CeilHalf(split.ActualDuration), 1);
    firstPiece.ActualFinish = AddWorkingSubUnits(*GetTask(task), split.ActualStart, firstActual - 1);
    secondPiece.ActualStart = AddWorkingSubUnits(*GetTask(task), firstPiece.ActualFinish, 1);
  }
  const std::string part = " " + LoadResString(kStrPart);
  firstPiece.ID = MakePieceId(*this, firstPiece.ID, "_1");
  secondPiece.ID = MakePieceId(*this, secondPiece.ID, "_2");
  firstPiece.Description = split.Description + part + " 1";
  secondPiece.Description = split.Description + part + " 2";
  SetTask(first, firstPiece);
  SetTask(second, secondPiece);

  // The links the pieces take over, read before the tree changes.
  const std::vector<HeldLink> predecessors = LogicLinks(parts_->records_, split, false);
  const std::vector<HeldLink> successors = LogicLinks(parts_->records_, split, true);
  const std::vector<CAssignment> assignments = OwnAssignments(parts_->records_, split);

  // Both pieces become children of the split task, which becomes their
  // summary and is marked by its individual style.
  for (const int piece : {first, second}) parts_->network_.AddParentChildLinks(task, piece);
  UpdateSummaryType(task);
  {
    CTask& summary = *GetTask(task);
    summary.RowStyle[2] = 3;
    summary.IndividualStyleValue2 = 1;
    summary.IndividualStyleValue3 = 1;
  }

  // The first piece takes the split task's predecessors, the second its
  // successors; the split task keeps none.
  for (const HeldLink& held : predecessors) {
    parts_->network_.RemoveLink(held.other, task, held.link.Lag, held.link.Kind);
    parts_->network_.AddLink(held.other, first, LinkValuesOf(held.link), false);
  }
  for (const HeldLink& held : successors) {
    parts_->network_.RemoveLink(task, held.other, held.link.Lag, held.link.Kind);
    parts_->network_.AddLink(second, held.other, LinkValuesOf(held.link), false);
  }

  // Each assignment divided between the pieces; the split task keeps none.
  for (const CAssignment& assignment : assignments) {
    const SplitAssignmentPieces pieces =
        DivideAssignmentForSplit(assignment, durations.first, durations.second);
    parts_->resources_.InsertAssignment(first, pieces.first, kAssignmentGroupResources);
    parts_->resources_.InsertAssignment(second, pieces.second, kAssignmentGroupResources);
  }
  {
    // The risks went with the assignments to the pieces: removing the split
    // task's records must not delete them.
    CTask& summary = *GetTask(task);
    for (int i = 0; i < summary.AssignmentCount && parts_->records_.IsAssignmentBlockInTable(summary); ++i)
      GetAssignment(summary.FirstAssignment + i)->Risk = -1;
    while (summary.AssignmentCount > 0 && parts_->records_.IsAssignmentBlockInTable(summary)) {
      const int resource = GetAssignment(summary.FirstAssignment)->Resource;
      if (!parts_->resources_.RemoveAssignment(task, resource, kAssignmentGroupResources)) break;
    }
  }
  parts_->network_.AddLink(first, second, LinkValues{.lag = 0, .kind = kLinkFinishToStart}, false);

  // The split task's own risks go, the highest position first, so that the
  // positions still to be deleted are not renumbered meanwhile.
  {
    CTask& summary = *GetTask(task);
    std::array<std::int32_t, 4> risks{summary.DurationRisk, summary.LinksRisk, summary.BranchRisk,
                                      summary.ExistenceRisk};
    summary.DurationRisk = summary.LinksRisk = summary.BranchRisk = summary.ExistenceRisk = -1;
    std::sort(risks.begin(), risks.end(), std::greater<>());
    for (const std::int32_t risk : risks)
      if (risk >= 0) DeleteRisk(risk);
  }
  // The moved assignment risks have new owners.
  RebindRiskOwners();

  // The tree first, then the notices, then the change report, so that the
  // analysis sees the finished tree.
  RecalcOutlineLevels(parts_->records_);
  UpdatePercentLags(task, false);
  UpdatePercentLags(first, false);
  UpdatePercentLags(second, false);
  CalcSummaryDates(task, true, false);
  UpdateViewTaskLists(sender, first, row + 1, kTaskChangeInserted);
  UpdateViewTaskLists(sender, second, row + 2, kTaskChangeInserted);
  UpdateViewTaskLists(sender, task, row, kTaskChangeMoved);
  GetTimeAnalysis().SetTimeAnalysisPending(true);
  UpdateTaskLinkEnds(-1);
  ReportPlanChange(*this);
  SetModifiedAndUpdate(true, true, true, nullptr, kHintGeneral);
  parts_->records_.InvalidateTaskIdIndex();
  if (record != nullptr) {
    record->SetPieces(first, second);
    AddUndo(std::move(record));
  }
  return true;
}

}  // namespace quel
