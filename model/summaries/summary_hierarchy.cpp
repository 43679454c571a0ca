/*
 * Edits the summary tree of a plan, which is stored as hierarchy links in the same per-task link
 * blocks as the logic links. Each edit reads the tree from those blocks, removes or adds links
 * through the network, then brings the task types and other fields that depend on the tree into
 * line. A move by ID text makes its checks before its first change, so a refusal leaves the plan
 * as it was. Its steps over the whole plan run at once, or are held back by a depth counter and a
 * list of moved tasks until the outermost bulk change ends.
 */
#include "model/summaries/summary_hierarchy.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "model/records/link_record.h"
#include "model/string_ids.h"
#include "model/summaries/outline_levels.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/summaries/summary_children.h"
#include "model/summaries/summary_rollup.h"
#include "model/summaries/summary_services.h"
#include "model/records/task_record.h"
#include "model/task_type_services.h"

namespace quel {

namespace {

// A negative index would turn into a huge slot, so callers check the index before they use this.
std::size_t MarkSlot(int index) { return static_cast<std::size_t>(index); }

}  // namespace

SummaryHierarchy::SummaryHierarchy(ApplicationContext& context, PlanRecords& records, PlanResources& resources,
                                   PlanNetwork& network, ITaskTypeServices& plan, ISummaryServices& services)
    : context_(context), records_(records), resources_(resources), network_(network), plan_(plan),
      services_(services) {}

// ---- Reading -------------------------------------------------------------------

int SummaryHierarchy::GetParentTaskIndex(int task) const { return quel::GetParentTaskIndex(records_, task); }

CTask* SummaryHierarchy::GetParentTask(const CTask& task) {
  int parent = -1;
  if (!task.GetParentIndex(parent)) return nullptr;
  // The index comes from a link entry and may lie outside the table, hence the checked lookup.
  return records_.TryGetTask(parent);
}

int SummaryHierarchy::GetTaskIndex(const CTask* task) const {
  return task == nullptr ? -1 : records_.Tasks().IndexOf(task);
}

// Depth-first walk with an explicit stack. A parent is listed before its children, which
// QualifyChildTaskIds relies on, but siblings come out in reverse entry order: root 0 with
// children 1 and 2 gives 0, 2, 1.
std::vector<int> SummaryHierarchy::CollectSubtree(int root) const {
  std::vector<int> order;
  if (!records_.IsTaskIndex(root)) return order;
  const int depthLimit = records_.GetTaskCount();
  std::vector<std::pair<int, int>> pending{{root, 0}};
  while (!pending.empty()) {
    const auto [index, depth] = pending.back();
    pending.pop_back();
    order.push_back(index);
    // A task at the limit is still listed but not expanded. A sound tree of 5 tasks reaches depth
    // 4 at most, so this cuts only a tree that loops.
    if (depth >= depthLimit) continue;
    ForEachChildTask(records_, *records_.GetTask(index),
                     [&, level = depth](int child) { pending.emplace_back(child, level + 1); });
  }
  return order;
}

// ---- Links between a task and a subtree -------------------------------------------

std::vector<char> SummaryHierarchy::MarkRelatedTasks(int task, bool ancestors) const {
  // One slot per task in the table, so a bad index gives a full-length vector of zeros, not an
  // empty one.
  std::vector<char> marks(MarkSlot(records_.GetTaskCount()), 0);
  if (!records_.IsTaskIndex(task)) return marks;
  if (!ancestors) {
    for (const int index : CollectSubtree(task)) marks[MarkSlot(index)] = 1;
    return marks;
  }
  // Upwards until a task met before (a damaged tree that loops).
  for (int index = task; index >= 0 && marks[MarkSlot(index)] == 0; index = GetParentTaskIndex(index))
    marks[MarkSlot(index)] = 1;
  return marks;
}

bool SummaryHierarchy::HasLinkWithSubtree(const std::vector<char>& marks, int root) const {
  for (const int index : CollectSubtree(root)) {
    const CTask& task = *records_.GetTask(index);
    if (!records_.IsLinkBlockInTable(task)) continue;
    // A task's block holds its predecessor entries first and its successor entries right after, so
    // one run from FirstLink covers both sides.
    const int end = task.FirstLink + task.PredecessorCount + task.SuccessorCount;
    for (int i = task.FirstLink; i < end; ++i) {
      const int other = records_.GetLink(i)->Task;
      // The other end is range-checked before it is used as a slot, because an entry of a damaged
      // plan may name no task.
      if (other >= 0 && MarkSlot(other) < marks.size() && marks[MarkSlot(other)] != 0) return true;
    }
  }
  return false;
}

bool SummaryHierarchy::HasLinkWithSubtree(int task, int root) const {
  if (!records_.IsTaskIndex(task)) return false;
  std::vector<char> marks(MarkSlot(records_.GetTaskCount()), 0);
  marks[MarkSlot(task)] = 1;
  return HasLinkWithSubtree(marks, root);
}

void SummaryHierarchy::RemoveLinksWithSubtree(int task, int root) {
  if (!records_.IsTaskIndex(task)) return;
  // The subtree as it is before any link goes.
  for (const int index : CollectSubtree(root)) {
    // Removing a link moves the block: take the entries first.
    std::vector<std::pair<CLink, bool>> hits;
    const CTask& record = *records_.GetTask(index);
    if (!records_.IsLinkBlockInTable(record)) continue;
    // The position alone tells the side: with FirstLink 10, 2 predecessors and 1 successor,
    // entries 10 and 11 are predecessors and 12 is a successor.
    const int successorsFrom = record.FirstLink + record.PredecessorCount;
    const int end = successorsFrom + record.SuccessorCount;
    for (int i = record.FirstLink; i < end; ++i) {
      const CLink& entry = *records_.GetLink(i);
      if (entry.Task == task) hits.emplace_back(entry, i >= successorsFrom);
    }
    for (const auto& [entry, successorSide] : hits) {
      // RemoveLink takes the predecessor first, so the two indexes swap with the side. Lag and
      // kind pick out the link where the same two tasks share several.
      if (successorSide) network_.RemoveLink(index, task, entry.Lag, entry.Kind);
      else network_.RemoveLink(task, index, entry.Lag, entry.Kind);
    }
  }
}

void SummaryHierarchy::RemoveParentChildLinks(int parent, int child) {
  // Imported hierarchy links may carry a lag: remove them as they are.
  const CTask* record = records_.TryGetTask(child);
  if (record == nullptr || !records_.IsLinkBlockInTable(*record)) return;
  // Filled completely before the first removal, since removing a link moves the block being read.
  std::vector<std::pair<std::int32_t, std::int32_t>> found;  // kind, lag
  const int end = record->FirstLink + record->PredecessorCount + record->SuccessorCount;
  for (int i = record->FirstLink; i < end; ++i) {
    const CLink& entry = *records_.GetLink(i);
    if (entry.Task != parent) continue;
    const bool successorSide = i >= record->FirstLink + record->PredecessorCount;
    // Both kind and side must match, so logic links between the same two tasks stay.
    if ((!successorSide && entry.Kind == kLinkParentEntry) || (successorSide && entry.Kind == kLinkChildEntry))
      found.emplace_back(entry.Kind, entry.Lag);
  }
  for (const auto& [kind, lag] : found) {
    // The parent entry runs from parent to child and the child entry from child to parent, so the
    // kind decides the order of the arguments.
    if (kind == kLinkParentEntry) network_.RemoveLink(parent, child, lag, kind);
    else network_.RemoveLink(child, parent, lag, kind);
  }
}

// ---- Changing the tree ---------------------------------------------------------------

void SummaryHierarchy::UpdateSummaryType(int task) {
  // The qualifier is needed: inside the class the plain name finds this method and hides the free
  // function.
  quel::UpdateSummaryType(records_, resources_, task, plan_.NormalPercentCompleteMethod());
}

namespace {

// The checks and changes of attaching a child, with the tree read through
// parentOf and the links added through addLinks.
template <typename ParentOf, typename AddLinks>
bool AttachChild(PlanRecords& records, int parent, int child, ParentOf parentOf, AddLinks addLinks) {
  if (!records.IsTaskIndex(parent) || !records.IsTaskIndex(child) || parent == child) return false;
  // A task has one parent at most, so one that is to move must be detached first.
  if (parentOf(child) >= 0) return false;
  // The child must not be above the parent.
  for (int index = parentOf(parent), steps = records.GetTaskCount(); index >= 0 && steps > 0;
       index = parentOf(index), --steps) {
    // Attaching here would close a loop: with 1 above 2 above 3, making 1 a child of 3 walks 3's
    // parents 2 and 1 and stops at 1. The step count ends the walk on a tree that already loops.
    if (index == child) return false;
  }
  // The links go first, so a failure leaves the parent's type and remaining duration alone.
  if (!addLinks(parent, child)) return false;
  CTask& summary = *records.GetTask(parent);
  summary.TaskType = kTaskSummary;
  summary.RemainingDuration = 0;
  return true;
}

}  // namespace

bool SummaryHierarchy::AttachChildTask(int parent, int child) {
  return AttachChild(
      records_, parent, child, [this](int task) { return GetParentTaskIndex(task); },
      [this](int p, int c) { return network_.AddParentChildLinks(p, c); });
}

bool SummaryHierarchy::AttachChildTask(LinkBatch& batch, int parent, int child) {
  // The parent's type and remaining duration change at once here, although the links still wait in
  // the batch.
  return AttachChild(
      records_, parent, child, [&batch](int task) { return batch.ParentOf(task); },
      [&batch](int p, int c) { return batch.AddParentChildLinks(p, c); });
}

void SummaryHierarchy::ShowMessage(const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  context_.Prompt().Ask(request);
}

// Returns false in every case, so a caller can refuse and leave in one statement.
bool SummaryHierarchy::Refuse(unsigned int textNumber, bool show, std::string& errorText, int& errorCode) {
  errorCode = kSetParentErrorCode;
  errorText = LoadResString(textNumber);
  if (show) ShowMessage(errorText);
  return false;
}

bool SummaryHierarchy::SetTaskParentFromText(int task, std::string_view parentId, bool force, bool interactive,
                                             std::string& errorText, int& errorCode, bool update) {
  if (services_.IsRiskAnalysisRunning()) return Refuse(kStrRiskRunning, false, errorText, errorCode);
  if (!records_.IsTaskIndex(task)) return Refuse(kStrTaskNotFound, false, errorText, errorCode);
  int newParent = -1;
  // Empty text skips the lookup and leaves newParent at -1, which stands for the top level from
  // here on.
  if (!parentId.empty() && !records_.LookupTaskIndex(parentId, newParent))
    return Refuse(kStrTaskNotFound, interactive, errorText, errorCode);
  const int oldParent = GetParentTaskIndex(task);
  // This also covers a top-level task sent to the top level, as both values are then -1.
  if (newParent == oldParent) {
    if (interactive) return true;
    return Refuse(kStrAlreadyAttached, false, errorText, errorCode);
  }
  if (newParent == task) return Refuse(kStrParentOfItself, interactive, errorText, errorCode);
  if (records_.GetTask(task)->TaskType == kTaskMonitor)
    return Refuse(kStrTaskIsMonitor, false, errorText, errorCode);
  if (newParent >= 0 && records_.GetTask(newParent)->TaskType == kTaskMonitor)
    return Refuse(kStrParentIsMonitor, false, errorText, errorCode);

  if (newParent >= 0) {
    // Hierarchy links count as well as logic links. If task 5 moves from parent 2 to its sibling
    // 3, the marks are 3 and 2, and 5's own entry for parent 2 is a hit.
    const std::vector<char> marks = MarkRelatedTasks(newParent, true);
    if (HasLinkWithSubtree(marks, task)) {
      bool remove = force;
      if (!remove && interactive) {
        PromptRequest request;
        request.text = LoadResString(kStrLinksInTheWay) + "\n\n" + LoadResString(kStrContinue);
        request.caption = LoadResString(kStrApplicationTitle);
        request.buttons = PromptButtons::YesNo;
        request.icon = PromptIcon::Question;
        request.defaultResult = PromptResult::Yes;
        remove = context_.Prompt().Ask(request).result == PromptResult::Yes;
      }
      if (!remove) return Refuse(kStrLinksInTheWay, false, errorText, errorCode);
      // The marks date from before any removal, so a task cut off from the new parent by an
      // earlier round is still handled.
      for (int marked = 0; marked < static_cast<int>(marks.size()); ++marked) {
        if (marks[MarkSlot(marked)] != 0) RemoveLinksWithSubtree(marked, task);
      }
      // A marked task may have lost children (moving a task under its own
      // descendant cuts the path between them): keep the summary rule.
      for (int marked = 0; marked < static_cast<int>(marks.size()); ++marked) {
        if (marks[MarkSlot(marked)] != 0) UpdateSummaryType(marked);
      }
    }
  }

  if (oldParent >= 0) {
    // The links must go before the type is updated, because the type follows from the children
    // that remain.
    RemoveParentChildLinks(oldParent, task);
    UpdateSummaryType(oldParent);
    CTask& former = *records_.GetTask(oldParent);
    if (former.TaskType == kTaskNormal) {
      former.RemainingDuration = 0;
      former.PercentCompleteDefinition = plan_.SummaryPercentCompleteMethod();
    }
  }
  if (newParent >= 0) {
    network_.AddParentChildLinks(newParent, task);
    UpdateSummaryType(newParent);
  }

  if (update) {
    // With a bulk change open the levels wait for EndBulkChange, which computes them once for all
    // the moves.
    if (!IsInBulkChange()) RecalcOutlineLevels(records_);
    if (newParent >= 0) plan_.RecomputePercentLags(newParent, false);
    RollUpParentDates(records_, task, false);
    // The summary the task left has one child fewer to take dates from.
    if (oldParent >= 0) CalcSummaryDates(records_, oldParent, true, false);
    if (IsInBulkChange()) {
      // Only the index is kept, so the order of this list is the order in which the views are told
      // later.
      movedInBulk_.push_back(task);
      return true;
    }
    services_.NotifyTaskReparented(task);
    RunWholePlanStepsOfMoves();
  }
  return true;
}

// Shared by a single move and the end of a bulk change. Both recompute the outline levels and send
// the notifications of moved tasks before calling it.
void SummaryHierarchy::RunWholePlanStepsOfMoves() {
  services_.CheckNetworkForLoops();
  services_.SetNeedsAnalysis();
  services_.UpdateAllLinkEnds();
  services_.ReportPlanChanged();
}

void SummaryHierarchy::BeginBulkChange() { ++bulkDepth_; }

bool SummaryHierarchy::EndBulkChange() {
  // The order of the tests matters: an end without a begin stops at depth 0 and is not counted
  // down. From depth 2 an end leaves 1 and returns; the next reaches 0 and goes on if a task was
  // moved.
  if (bulkDepth_ == 0 || --bulkDepth_ > 0 || movedInBulk_.empty()) return false;
  // The list is emptied before the calls below, so a bulk change started from one of them would
  // begin with an empty list.
  const std::vector<int> moved = std::move(movedInBulk_);
  movedInBulk_.clear();
  RecalcOutlineLevels(records_);
  for (const int task : moved) services_.NotifyTaskReparented(task);
  RunWholePlanStepsOfMoves();
  return true;
}

void SummaryHierarchy::DemoteTaskUnder(int task, int newParent) {
  if (!records_.IsTaskIndex(task) || !records_.IsTaskIndex(newParent) || task == newParent) return;
  const int oldParent = GetParentTaskIndex(task);
  // A task without a parent passes whatever parent newParent has.
  if (oldParent >= 0 && GetParentTaskIndex(newParent) != oldParent) return;
  // A task never goes under a task of its own subtree.
  if (records_.GetTask(newParent)->IsDescendantOf(task)) return;

  RemoveLinksWithSubtree(newParent, task);
  // The old parent's type needs no update: newParent is also its child, by the check above, so it
  // still has one.
  if (oldParent >= 0) RemoveParentChildLinks(oldParent, task);

  CTask& parent = *records_.GetTask(newParent);
  // A task that is already a summary keeps its durations, method and risk.
  if (parent.TaskType != kTaskSummary) {
    parent.TaskType = kTaskSummary;
    parent.RemainingDuration = 0;
    parent.OriginalDuration = 0;
    parent.PercentCompleteDefinition = plan_.SummaryPercentCompleteMethod();
    const std::int32_t risk = parent.DurationRisk;
    // The record lets go of its risk before the entry is deleted, so it does not refer to the
    // entry during that call.
    parent.DurationRisk = -1;
    if (risk >= 0) plan_.DeleteTaskRisk(risk);
  }
  // Siblings at level 1 end with newParent at 1, the task at 2 and the task's children at 3.
  for (const int index : CollectSubtree(task)) ++records_.GetTask(index)->SummaryLevel;
  network_.AddParentChildLinks(newParent, task);
  plan_.RecomputePercentLags(newParent, false);
}

// ---- Importers ----------------------------------------------------------------------

int SummaryHierarchy::RemoveChildlessSummaries() {
  // Deleting a summary's last child makes it a normal task; it was still an
  // empty summary, so it goes in a later pass. Kept in step with the table.
  std::vector<char> emptiedSummary(MarkSlot(records_.GetTaskCount()), 0);
  int deleted = 0;
  for (bool again = true; again;) {
    again = false;
    // The index advances only past a task that stays; after a deletion the next task has moved
    // into the same slot.
    for (int i = 0; i < records_.GetTaskCount();) {
      const CTask& record = *records_.GetTask(i);
      const bool summary = record.TaskType == kTaskSummary || emptiedSummary[MarkSlot(i)] != 0;
      if (!summary || HasChildTask(records_, record)) {
        ++i;
        continue;
      }
      // Read before the deletion, which takes the task's links with it.
      const int parent = GetParentTaskIndex(i);
      if (!network_.DeleteTask(i)) {
        ++i;
        continue;
      }
      emptiedSummary.erase(emptiedSummary.begin() + i);
      // Tasks after the deleted one move down by one: with i 3, parent 7 is now 6, while parent 2
      // stays 2. The mark only makes the parent a candidate, as one with other children is still
      // kept by the child test.
      if (parent >= 0) emptiedSummary[MarkSlot(parent > i ? parent - 1 : parent)] = 1;
      ++deleted;
      // Set only by a deletion, so a pass in which every DeleteTask fails ends the loop.
      again = true;
    }
  }
  return deleted;
}

void SummaryHierarchy::QualifyChildTaskIds(int task) {
  const std::vector<int> subtree = CollectSubtree(task);
  // Pre-order: a parent's ID is final before its children take it.
  for (std::size_t i = 1; i < subtree.size(); ++i) {
    const int parent = GetParentTaskIndex(subtree[i]);
    if (parent < 0) continue;
    CTask& child = *records_.GetTask(subtree[i]);
    child.ID = records_.GetTask(parent)->ID + "." + child.ID;
  }
  // The IDs were written straight into the records, so the lookup by ID must be rebuilt. A root
  // without children changed nothing.
  if (subtree.size() > 1) records_.InvalidateTaskIdIndex();
}

void SummaryHierarchy::AdjustMilestoneFinishDates() {
  records_.Tasks().ForEach([](CTask& task) {
    if (!IsMilestoneTaskType(task.TaskType)) return;
    // With start and finish both 100 the finish becomes 99. The two then differ, so a second run
    // changes nothing.
    if (task.ActualStart != 0 && task.ActualFinish == task.ActualStart) --task.ActualFinish;
    if (task.TargetStart != 0 && task.TargetFinish == task.TargetStart) --task.TargetFinish;
  });
}

}  // namespace quel
