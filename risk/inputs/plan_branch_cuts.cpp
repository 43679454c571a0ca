/*
 * Cuts an unchosen alternative out of the plan and puts it back by writing marks and durations
 * into the task and link records themselves. A cut walks from the target through its successors
 * with a stack, marks each task before pushing it, and switches its links off once its successors
 * are judged. A restore walks the marked tasks in a similar way. The two halves of a link are
 * separate records, so a change to one half looks up its twin. PlanCutLift saves the marks and
 * durations, undoes the cuts of the listed risks and later writes the saved state back.
 */
#include "risk/inputs/plan_branch_cuts.h"

#include <utility>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/risk.h"

namespace quel {

namespace {

// The stored slots of a cut (see the native file notes): the mark, and the
// remaining and original durations kept aside. Both kept values are
// durations, so a change of planning units converts them with the others.
std::int32_t& CutMark(CTask& task) { return task.Reserved12To15[2]; }
std::int32_t& KeptRemaining(CTask& task) { return task.Reserved12To15[1]; }
std::int32_t& KeptOriginal(CTask& task) { return task.Reserved11; }

bool IsLogicKind(std::int32_t kind) { return kind >= kLinkStartToStart && kind <= kLinkFinishToFinish; }

// Null stands for a missing task as well as for a link block outside the table, so callers can
// walk the block without checking each index.
const CTask* TaskAt(const PlanRecords& records, int index) {
  const CTask* task = records.TryGetTask(index);
  return task != nullptr && records.IsLinkBlockInTable(*task) ? task : nullptr;
}

// The entry among `task`'s predecessors (or successors) naming `other`
// with that kind; -1 none.
int FindHalf(const PlanRecords& records, int task, int other, int kind, bool successors) {
  const CTask* record = TaskAt(records, task);
  if (record == nullptr) return -1;
  // A task's links are one block, predecessors first: with FirstLink 10, two predecessors and
  // three successors, entries 10 and 11 are predecessors and 12 to 14 successors. Among duplicates
  // of the same task and kind the earliest entry is returned.
  const int first = record->FirstLink + (successors ? record->PredecessorCount : 0);
  const int count = successors ? record->SuccessorCount : record->PredecessorCount;
  for (int i = first; i < first + count; ++i) {
    const CLink& link = *records.GetLink(i);
    if (link.Task == other && link.Kind == kind) return i;
  }
  return -1;
}

// Every logic link of the task, both halves, gets the mark or loses it.
void SwitchTaskLinks(PlanRecords& records, int task, bool off) {
  const CTask* record = TaskAt(records, task);
  if (record == nullptr) return;
  const std::int32_t value = off ? 1 : 0;
  const int first = record->FirstLink;
  for (int i = first; i < first + record->PredecessorCount + record->SuccessorCount; ++i) {
    CLink& link = *records.GetLink(i);
    if (!IsLogicKind(link.Kind)) continue;
    link.EndIgnored = value;
    const bool successor = i >= first + record->PredecessorCount;
    // The twin sits on the opposite side of the other task: a successor entry here is a
    // predecessor entry there, hence the negation. When no twin is found, this half still keeps
    // its new mark.
    const int twin = FindHalf(records, link.Task, task, link.Kind, !successor);
    if (twin >= 0) records.GetLink(twin)->EndIgnored = value;
  }
}

// True when the task has a live logic predecessor and each one is `owner`
// or a cut task.
bool HangsOnlyFrom(const PlanRecords& records, int owner, int task) {
  const CTask* record = TaskAt(records, task);
  if (record == nullptr) return false;
  // Ignored and switched-off links do not count. The count keeps a task with no live predecessor
  // from passing, since nothing would have ruled it out.
  int live = 0;
  for (int i = record->FirstLink; i < record->FirstLink + record->PredecessorCount; ++i) {
    const CLink& link = *records.GetLink(i);
    if (!IsLiveLogicLink(link)) continue;
    ++live;
    const CTask* other = records.TryGetTask(link.Task);
    // The owner is accepted without being cut itself; an index that names no task counts as a
    // predecessor that is still in the plan.
    if (link.Task != owner && (other == nullptr || !IsBranchCut(*other))) return false;
  }
  return live > 0;
}

void MarkCut(CTask& task) {
  // A second cut would otherwise store the zeros over the kept durations and lose the real ones.
  if (IsBranchCut(task)) return;
  KeptRemaining(task) = task.RemainingDuration;
  KeptOriginal(task) = task.OriginalDuration;
  task.RemainingDuration = 0;
  task.OriginalDuration = 0;
  CutMark(task) = 1;
}

// Call this only for a marked task: on another one it would replace the live durations with
// whatever the kept slots hold. The kept values must be read before they are zeroed.
void ClearCut(CTask& task) {
  task.RemainingDuration = KeptRemaining(task);
  task.OriginalDuration = KeptOriginal(task);
  KeptRemaining(task) = 0;
  KeptOriginal(task) = 0;
  CutMark(task) = 0;
}

void Note(std::vector<int>* touched, int task) {
  if (touched != nullptr) touched->push_back(task);
}

}  // namespace

bool IsBranchCut(const CTask& task) { return task.Reserved12To15[2] != 0; }

void ClearBranchCutOf(CTask& task) {
  if (IsBranchCut(task)) ClearCut(task);
}

std::int32_t UncutRemainingDuration(const CTask& task) {
  return IsBranchCut(task) ? task.Reserved12To15[1] : task.RemainingDuration;
}

std::int32_t UncutOriginalDuration(const CTask& task) {
  return IsBranchCut(task) ? task.Reserved11 : task.OriginalDuration;
}

bool IsLinkSwitchedOff(const CLink& link) { return link.EndIgnored != 0; }

bool IsLiveLogicLink(const CLink& link) { return IsLogicKind(link.Kind) && link.Ignore == 0 && link.EndIgnored == 0; }

LinkPair FindLinkPair(const PlanRecords& records, int task, int predecessor, int linkType) {
  return {FindHalf(records, task, predecessor, linkType, false), FindHalf(records, predecessor, task, linkType, true)};
}

void SwitchLinkPair(PlanRecords& records, const LinkPair& pair, bool off) {
  // An incomplete pair is left untouched, so this function never changes just one half.
  if (!pair.Found()) return;
  records.GetLink(pair.own)->EndIgnored = off ? 1 : 0;
  records.GetLink(pair.twin)->EndIgnored = off ? 1 : 0;
}

bool CutBranchTarget(PlanRecords& records, int owner, int target, std::vector<int>* touched) {
  const CTask* first = std::as_const(records).TryGetTask(target);
  if (first == nullptr || IsBranchCut(*first) || !HangsOnlyFrom(records, owner, target)) return false;
  // Marking before pushing also serves as the visited check: a marked task is skipped below, so
  // each task is stacked at most once and a loop of links cannot keep the walk going.
  MarkCut(*records.GetTask(target));
  Note(touched, target);
  std::vector<int> stack{target};
  while (!stack.empty()) {
    const int task = stack.back();
    stack.pop_back();
    const CTask* record = TaskAt(records, task);
    if (record != nullptr) {
      const int successors = record->FirstLink + record->PredecessorCount;
      // Successors are judged while this task's own links are still on, so
      // that a chain hanging only from it follows it out.
      for (int i = successors; i < successors + record->SuccessorCount; ++i) {
        const CLink link = *records.GetLink(i);
        const CTask* next = std::as_const(records).TryGetTask(link.Task);
        if (next == nullptr || IsBranchCut(*next)) continue;
        // Sub-tasks go with their summary whatever their own predecessors or type; the tests below
        // apply to logic successors only.
        const bool child = link.Kind == kLinkParentEntry;
        // Take D with predecessors B and C. When B is cut, D stays because C is live, and B's link
        // to D is then switched off. If C is cut later, its link is D's only live one, so D
        // follows.
        if (!child && (!IsLiveLogicLink(link) || next->TaskType == kTaskHammock ||
                       !HangsOnlyFrom(records, task, link.Task)))
          continue;
        MarkCut(*records.GetTask(link.Task));
        Note(touched, link.Task);
        stack.push_back(link.Task);
      }
    }
    SwitchTaskLinks(records, task, true);
  }
  return true;
}

void RestoreBranchTarget(PlanRecords& records, int target, std::vector<int>* touched) {
  const CTask* first = std::as_const(records).TryGetTask(target);
  if (first == nullptr || !IsBranchCut(*first)) return;
  // Clearing the mark before the push keeps a task from being stacked twice, as marking does in
  // the cut.
  ClearCut(*records.GetTask(target));
  Note(touched, target);
  std::vector<int> stack{target};
  while (!stack.empty()) {
    const int task = stack.back();
    stack.pop_back();
    // This also revives links to successors that were never cut; the loop below does not walk on
    // into those.
    SwitchTaskLinks(records, task, false);
    const CTask* record = TaskAt(records, task);
    if (record == nullptr) continue;
    const int successors = record->FirstLink + record->PredecessorCount;
    for (int i = successors; i < successors + record->SuccessorCount; ++i) {
      const CLink& link = *records.GetLink(i);
      const CTask* next = std::as_const(records).TryGetTask(link.Task);
      if (next == nullptr || !IsBranchCut(*next)) continue;
      // As in the cut, sub-tasks are followed whatever their type, while a hammock is not entered
      // through a logic link.
      if (link.Kind != kLinkParentEntry && (!IsLogicKind(link.Kind) || next->TaskType == kTaskHammock)) continue;
      ClearCut(*records.GetTask(link.Task));
      Note(touched, link.Task);
      stack.push_back(link.Task);
    }
  }
}

void RestoreBranchTargets(PlanRecords& records, const CRisk& branchRisk, std::vector<int>* touched) {
  for (const CRiskTaskExist& entry : branchRisk.m_lstTaskExist) RestoreBranchTarget(records, entry.m_nTask, touched);
}

void RestoreLinks(PlanRecords& records, int owner, const CRisk& linksRisk) {
  // The entries name predecessors of the owner, so these are links leading into it.
  for (const CRiskLinkExist& entry : linksRisk.m_lstLinkExist)
    SwitchLinkPair(records, FindLinkPair(records, owner, entry.m_nTask, entry.m_nLinkType), false);
}

// ---- PlanCutLift ---------------------------------------------------------------------

void PlanCutLift::Lift(PlanRecords& records, const std::vector<const CRisk*>& risks) {
  // A lift still in force is undone first; otherwise the snapshot would record the lifted state
  // and the cut itself would be lost.
  PutBack(records);
  const PlanRecords& read = records;
  for (int t = 0; t < read.GetTaskCount(); ++t) {
    const CTask& task = *read.GetTask(t);
    if (!IsBranchCut(task)) continue;
    // The snapshot has to be complete before any restore below, which overwrites these same
    // fields. It covers every cut task, including those whose risk is switched off.
    tasks_.push_back({t, task.RemainingDuration, task.OriginalDuration, task.Reserved12To15[1], task.Reserved11,
                      task.Reserved12To15[2]});
  }
  for (int l = 0; l < read.GetLinkCount(); ++l) {
    const CLink& link = *read.GetLink(l);
    if (link.EndIgnored != 0) links_.emplace_back(l, link.EndIgnored);
  }
  // Set before the early return, so IsLifted is true even when the plan held no cut.
  lifted_ = true;
  if (tasks_.empty() && links_.empty()) return;
  for (const CRisk* risk : risks) {
    // A switched-off risk is passed over, so its cut stays in force during the run.
    if (risk == nullptr || risk->m_bRiskOn == 0) continue;
    if (risk->m_nKind == kRiskKindBranch) RestoreBranchTargets(records, *risk);
    if (risk->m_nKind == kRiskKindLinks) RestoreLinks(records, risk->m_nTaskIndex, *risk);
  }
}

void PlanCutLift::PutBack(PlanRecords& records) {
  if (!lifted_) return;
  for (const SavedTask& saved : tasks_) {
    // Tasks and links are found by index alone, so their positions must not shift between Lift and
    // PutBack; an index that no longer exists is skipped.
    CTask* task = records.TryGetTask(saved.index);
    if (task == nullptr) continue;
    // The saved values overwrite whatever these fields hold now, so duration changes made to these
    // tasks since Lift do not survive.
    task->RemainingDuration = saved.remaining;
    task->OriginalDuration = saved.original;
    task->Reserved12To15[1] = saved.keptRemaining;
    task->Reserved11 = saved.keptOriginal;
    task->Reserved12To15[2] = saved.mark;
  }
  for (const auto& [index, mark] : links_) {
    CLink* link = records.TryGetLink(index);
    if (link != nullptr) link->EndIgnored = mark;
  }
  tasks_.clear();
  links_.clear();
  // With the lists emptied and the flag down, a repeated call does nothing and the next Lift
  // starts afresh.
  lifted_ = false;
}

}  // namespace quel
