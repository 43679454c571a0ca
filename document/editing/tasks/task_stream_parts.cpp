/*
 * Extracts from a plan what a stream carries of a chosen set of tasks, translating task indexes
 * into positions within the set. For each task, TakeTask gathers links, assignments, risk indexes
 * and splits, and ClearBlocks then makes a copy of the record agree with those parts. StreamedRisk
 * turns the gathered risk indexes into risks that can travel. AcceptStreamedLinks is independent
 * of the selection and checks links that already hold positions.
 */
#include "document/editing/tasks/task_stream_parts.h"

#include <cstdint>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/inputs/plan_branch_cuts.h"

namespace quel {

// The document and the span are referenced, not copied, so both have to outlive the selection.
TaskStreamSelection::TaskStreamSelection(CBrenmoDoc& document, std::span<const int> set, bool allLinks)
    : document_(document), records_(document.GetRecords()), set_(set), allLinks_(allLinks) {
  positions_.reserve(set.size());
  // If a task occurs twice in the set, emplace keeps its first position.
  for (std::size_t k = 0; k < set.size(); ++k) positions_.emplace(set[k], static_cast<int>(k));
}

int TaskStreamSelection::PositionOf(int task) const {
  const auto found = positions_.find(task);
  return found == positions_.end() ? -1 : found->second;
}

std::vector<std::array<std::string, 4>> TaskStreamSelection::BranchEntries() const {
  std::vector<std::array<std::string, 4>> entries;
  for (std::size_t k = 0; k < set_.size(); ++k) {
    const CTask& task = *document_.GetTask(set_[k]);
    if (!records_.IsLinkBlockInTable(task)) continue;
    // A task's link block holds its predecessor links first and its successor links after them.
    for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
      const CLink& link = *records_.GetLink(i);
      if (IsHierarchyLinkKind(link.Kind)) continue;
      const CTask* predecessor = records_.TryGetTask(link.Task);
      if (predecessor == nullptr) continue;
      const CRisk* branch = document_.GetRisk(predecessor->BranchRisk);
      if (branch == nullptr) continue;
      const int position = PositionOf(link.Task);
      for (const CRiskTaskExist& entry : branch->m_lstTaskExist) {
        if (entry.m_nTask != set_[k]) continue;
        // With the set {12, 7}, an entry from task 12 to task 7 gives "1", "0", "1" and the
        // probability. If 12 were outside the set, its ID and "0" would stand in the middle.
        entries.push_back({Format("%d", static_cast<int>(k)), position >= 0 ? Format("%d", position) : predecessor->ID,
                           Format("%d", position >= 0 ? 1 : 0), Format("%f", entry.m_dProbability)});
      }
    }
  }
  return entries;
}

void TaskStreamSelection::TakeTask(std::size_t position, StreamTaskParts& parts) const {
  const CTask& task = *document_.GetTask(set_[position]);
  parts.task = &task;
  parts.links.clear();
  if (records_.IsLinkBlockInTable(task)) {
    const int first = task.FirstLink + task.PredecessorCount;
    for (int i = first; i < first + task.SuccessorCount; ++i) {
      CLink link = *records_.GetLink(i);
      const int linked = PositionOf(link.Task);
      // A hierarchy link is kept from the parent's side only; the child's entry would state the
      // same relation twice.
      if (link.Kind == kLinkChildEntry || linked < 0) continue;
      link.Task = linked;
      // The plan's choice of branch or link stays with the plan.
      link.EndIgnored = 0;
      parts.links.push_back(link);
    }
  }
  parts.assignments.clear();
  if (records_.IsAssignmentBlockInTable(task)) {
    const int count = task.AssignmentCount + task.SummaryAssignmentCount;
    // One pass covers both kinds, as the summary assignments directly follow the task's own.
    for (int i = task.FirstAssignment; i < task.FirstAssignment + count; ++i)
      parts.assignments.push_back(document_.GetAssignment(i));
  }
  parts.taskRisks.clear();
  // Slots that do not travel are treated as -1. ClearBlocks has to clear the same slots in the
  // record, or the risks would be matched to the wrong ones.
  for (const std::int32_t slot : {task.DurationRisk, allLinks_ ? task.LinksRisk : -1, allLinks_ ? task.BranchRisk : -1,
                                  task.ExistenceRisk})
    if (slot != -1) parts.taskRisks.push_back(slot);
  parts.assignmentRisks.clear();
  for (const CAssignment* assignment : parts.assignments)
    if (assignment->Risk != -1) parts.assignmentRisks.push_back(assignment->Risk);
  parts.splits = document_.GetTaskFieldText(task_field::kSuspendDates, task);
}

void TaskStreamSelection::ClearBlocks(const StreamTaskParts& parts, CTask& record) const {
  record.FirstLink = 0;
  record.PredecessorCount = 0;
  // Counts the links actually taken, so parts has to come from TakeTask for the same task, with
  // its links not yet moved away.
  record.SuccessorCount = static_cast<std::int32_t>(parts.links.size());
  record.FirstAssignment = 0;
  // A block outside the table (a damaged record) was taken as none: the
  // counts say so, or a reader would take what follows for assignments.
  if (static_cast<std::int64_t>(parts.assignments.size()) !=
      std::int64_t{record.AssignmentCount} + record.SummaryAssignmentCount) {
    record.AssignmentCount = 0;
    record.SummaryAssignmentCount = 0;
  }
  record.FirstSplit = 0;
  record.SplitCount = 0;
  if (parts.task->IgnoreTask) {
    record.IgnoreTask = false;
    // Read from the task in its plan, because the saved values are not among the fields copied
    // into the record.
    record.RemainingDuration = parts.task->SavedRemainingDuration;
    record.NudgeDate = parts.task->SavedNudgeDate;
  }
  ClearBranchCutOf(record);
  if (!allLinks_) {
    record.LinksRisk = -1;
    record.BranchRisk = -1;
  }
}

std::string TaskStreamSelection::ResourceIdOf(const CAssignment& assignment) const {
  const CResource* resource = document_.GetResource(assignment.Resource);
  // An assignment whose resource is not found gets an empty ID.
  return resource != nullptr ? resource->ID : std::string();
}

CRisk TaskStreamSelection::StreamedRisk(int index) const {
  const PlanRiskList& list = document_.GetRiskList();
  const CRisk* source = list.GetRisk(index);
  CRisk risk = source != nullptr ? *source : CRisk();
  const CRisk* parent = list.GetRisk(risk.m_nCorrelParent);
  // An index into the source plan's risk list would mean nothing in another plan, so the parent is
  // named by its description.
  risk.m_strClipParent = parent != nullptr ? GetDescription(*parent) : std::string();
  return risk;
}

bool AcceptStreamedLinks(std::span<const CLink> links, int k, int n, std::vector<char>& hasParent) {
  for (const CLink& link : links) {
    // hasParent needs n entries, since the positions accepted here index it below.
    if (link.Task < 0 || link.Task >= n || link.Task == k) return false;
    if (link.Kind < kLinkStartToStart || link.Kind > kLinkParentEntry) return false;
    if (link.Kind != kLinkParentEntry) continue;
    // A parent entry points to the child, which has to come later in the set. For k = 2, an entry
    // to 1 is refused and one to 4 marks 4; a further parent entry to 4, even from the same task,
    // is then refused. This rules out cycles in the outline.
    if (link.Task < k || hasParent[static_cast<std::size_t>(link.Task)] != 0) return false;
    hasParent[static_cast<std::size_t>(link.Task)] = 1;
  }
  return true;
}

}  // namespace quel
