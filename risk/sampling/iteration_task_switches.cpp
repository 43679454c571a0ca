/*
 * Turns tasks and links off and on through the flags the scheduler reads, keeping each task's own
 * duration and nudge date beside the zeroed ones. Prepare binds the records and the twin table and
 * has to come before any switch. The switches note the records they write, and ClearRemoved
 * empties those lists and marks for the next iteration without restoring a value itself. Walks
 * over the outline share one stack and the branch walk has its own, because dropping a branch
 * summary starts an outline walk in the middle of the branch walk.
 */
#include "risk/sampling/iteration_task_switches.h"

#include <algorithm>
#include <utility>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// A range test, so the link kinds between these two constants must all be logic kinds, and parent
// and child entries must lie outside them.
bool IsLogicKind(std::int32_t kind) { return kind >= kLinkStartToStart && kind <= kLinkFinishToFinish; }

// The task's predecessor entries are [first, first + predecessors), its
// successor entries follow; an empty range for a block outside the table.
struct LinkBlock {
  int first = 0;
  int predecessors = 0;
  int successors = 0;
  // With first 10, 3 predecessors and 2 successors, the predecessors are 10 to 12, the successors
  // 13 and 14, and End is 15.
  int End() const { return first + predecessors + successors; }
};

LinkBlock BlockOf(const PlanRecords& records, const CTask& task) {
  // The empty block makes every loop over it end at once, so a task with a damaged link range is
  // treated as having no links.
  if (!records.IsLinkBlockInTable(task)) return {};
  return LinkBlock{task.FirstLink, task.PredecessorCount, task.SuccessorCount};
}

}  // namespace

// Keeps pointers to both arguments, so they must outlive the use. Emptying the marks matters as
// well: NoteTask and NoteLink size them only when they find them empty, and would otherwise keep
// the size of an earlier plan.
void IterationTaskSwitches::Prepare(PlanRecords& records, const LinkTwinTable& twins) {
  records_ = &records;
  twins_ = &twins;
  taskCount_ = static_cast<std::size_t>(records.GetTaskCount());
  linkCount_ = static_cast<std::size_t>(records.GetLinkCount());
  removed_.clear();
  taskWritten_.clear();
  linkWritten_.clear();
  // The lists of written records grow with what the first iterations
  // write, and the walks' stacks are sized at the first walk: a copy of a
  // large plan for each worker of a run would otherwise hold room for every
  // record in each, where most plans write a few of them and never walk.
  writtenTasks_.clear();
  writtenLinks_.clear();
  branchStack_.clear();
  outlineStack_.clear();
}

void IterationTaskSwitches::StartWalk(std::vector<Frame>& stack) const {
  stack.clear();
  // Room for the deepest walk a sound plan allows, which Push keeps to.
  const std::size_t deepest = static_cast<std::size_t>(records_->GetTaskCount()) + 1;
  // A plan of 3 tasks gets room for at least 4 frames. The capacity is kept from walk to walk, so
  // later walks do not allocate.
  if (stack.capacity() < deepest) stack.reserve(deepest);
}

void IterationTaskSwitches::Release() {
  std::vector<std::uint8_t>().swap(removed_);
  std::vector<std::uint8_t>().swap(taskWritten_);
  std::vector<std::uint8_t>().swap(linkWritten_);
  std::vector<int>().swap(writtenTasks_);
  std::vector<int>().swap(writtenLinks_);
  std::vector<Frame>().swap(branchStack_);
  std::vector<Frame>().swap(outlineStack_);
  records_ = nullptr;
  twins_ = nullptr;
  taskCount_ = 0;
  linkCount_ = 0;
}

// The lists must still be filled when the marks are cleared, as they are the only way to find
// them. The cost follows the number of written records, not the size of the plan.
void IterationTaskSwitches::ClearRemoved() {
  // Only a written task can be marked removed.
  for (const int t : writtenTasks_) {
    removed_[static_cast<std::size_t>(t)] = 0;
    taskWritten_[static_cast<std::size_t>(t)] = 0;
  }
  for (const int l : writtenLinks_) linkWritten_[static_cast<std::size_t>(l)] = 0;
  writtenTasks_.clear();
  writtenLinks_.clear();
}

void IterationTaskSwitches::NoteTask(int index) {
  const auto t = static_cast<std::size_t>(index);
  // Also turns away negative indexes, which become huge when converted.
  if (t >= taskCount_) return;
  // removed_ is sized together with taskWritten_, so code that has noted a task within the
  // prepared count may index removed_ directly.
  if (taskWritten_.empty()) {
    removed_.assign(taskCount_, 0);
    taskWritten_.assign(taskCount_, 0);
  }
  if (taskWritten_[t] != 0) return;
  taskWritten_[t] = 1;
  writtenTasks_.push_back(index);
}

void IterationTaskSwitches::NoteLink(int index) {
  const auto l = static_cast<std::size_t>(index);
  if (l >= linkCount_) return;
  if (linkWritten_.empty()) linkWritten_.assign(linkCount_, 0);
  if (linkWritten_[l] != 0) return;
  linkWritten_[l] = 1;
  writtenLinks_.push_back(index);
}

const CTask& IterationTaskSwitches::Task(int index) const { return *std::as_const(*records_).GetTask(index); }

CTask& IterationTaskSwitches::WritableTask(int index) { return *records_->GetTask(index); }

bool IterationTaskSwitches::IsIgnored(int index) const {
  const CTask* task = records_->TryGetTask(index);
  return task != nullptr && task->IgnoreTask;
}

bool IterationTaskSwitches::Push(std::vector<Frame>& stack, const Frame& frame) const {
  // Capacity was reserved for the deepest walk a sound plan allows.
  if (stack.size() >= stack.capacity()) return false;
  stack.push_back(frame);
  return true;
}

// Both halves are noted, because a reset that put back only one would leave the two records of a
// link disagreeing.
void IterationTaskSwitches::SetLinkIgnored(int link, bool ignore) {
  const std::int16_t value = ignore ? 1 : 0;
  if (CLink* half = records_->TryGetLink(link)) {
    half->Ignore = value;
    NoteLink(link);
  }
  const int twinIndex = twins_->Twin(link);
  if (CLink* twin = records_->TryGetLink(twinIndex)) {
    twin->Ignore = value;
    NoteLink(twinIndex);
  }
}

void IterationTaskSwitches::KeepAside(CTask& task, int index) {
  NoteTask(index);
  // A task of duration 40 saves 40 and drops to 0. Ignored a second time it must not save again,
  // or the 0 would replace the 40 and the duration could not come back.
  if (!task.IgnoreTask && !IsRemoved(index)) {
    task.SavedRemainingDuration = task.RemainingDuration;
    task.SavedNudgeDate = task.NudgeDate;
  }
  task.RemainingDuration = 0;
  task.NudgeDate = 0;
}

void IterationTaskSwitches::SetTaskIgnored(int index, bool ignore) {
  CTask* task = records_->TryGetTask(index);
  if (task == nullptr) return;
  NoteTask(index);
  if (ignore) {
    // Has to run before the flag is set below, because KeepAside reads the flag to decide whether
    // the current values are still the task's own.
    KeepAside(*task, index);
  } else {
    // A task that is already taking part keeps its current values; copying the saved ones would
    // bring back an outdated duration.
    if (task->IgnoreTask || IsRemoved(index)) {
      task->RemainingDuration = task->SavedRemainingDuration;
      task->NudgeDate = task->SavedNudgeDate;
    }
    removed_[static_cast<std::size_t>(index)] = 0;
  }
  task->IgnoreTask = ignore;
  const LinkBlock block = BlockOf(*records_, *task);
  for (int i = block.first; i < block.End(); ++i) {
    const CLink& link = *records_->GetLink(i);
    // When a task is switched on again, its links to tasks that are still ignored stay off.
    if (IsIgnored(link.Task) || twins_->Twin(i) < 0) continue;
    SetLinkIgnored(i, ignore);
  }
}

// `cursor` counts from the start of the chosen half of the block, not from the start of the link
// table, so a walk has to keep to one value of `viaChildEntries`. Entries of other kinds and those
// naming no valid task are passed over.
int IterationTaskSwitches::NextChild(int summary, std::int32_t& cursor, bool viaChildEntries) const {
  const LinkBlock block = BlockOf(*records_, Task(summary));
  // Parent-to-child entries sit among the successors, child entries among
  // the predecessors.
  const int first = viaChildEntries ? block.first : block.first + block.predecessors;
  const int count = viaChildEntries ? block.predecessors : block.successors;
  const std::int32_t kind = viaChildEntries ? kLinkChildEntry : kLinkParentEntry;
  while (cursor < count) {
    const CLink& link = *records_->GetLink(first + cursor);
    ++cursor;
    if (link.Kind == kind && records_->IsTaskIndex(link.Task)) return link.Task;
  }
  return -1;
}

// Goes depth first, with each frame remembering how far its summary's children have been handled.
void IterationTaskSwitches::SetChildrenIgnored(int summary, bool ignore) {
  if (!records_->IsTaskIndex(summary)) return;
  StartWalk(outlineStack_);
  Push(outlineStack_, Frame{-1, summary, 0, true, false});
  while (!outlineStack_.empty()) {
    Frame& frame = outlineStack_.back();
    const int child = NextChild(frame.task, frame.cursor, false);
    if (child < 0) {
      const int done = frame.task;
      outlineStack_.pop_back();
      // A summary child is switched after its own children.
      if (!outlineStack_.empty()) SetTaskIgnored(done, ignore);
      continue;
    }
    // If no frame can be added, the summary child is switched like a plain task, without its
    // children.
    if (Task(child).TaskType == kTaskSummary && Push(outlineStack_, Frame{frame.task, child, 0, true, false})) continue;
    SetTaskIgnored(child, ignore);
  }
}

// Ignored links do not count at all, so a task whose logic predecessor links are all off gives
// false, just like one that has none.
bool IterationTaskSwitches::HasOnlyBranchPredecessor(int p, int q) const {
  const CTask* target = records_->TryGetTask(q);
  if (target == nullptr) return false;
  const LinkBlock block = BlockOf(*records_, *target);
  bool any = false;
  for (int i = block.first; i < block.first + block.predecessors; ++i) {
    const CLink& link = *records_->GetLink(i);
    if (!IsLogicKind(link.Kind) || link.Ignore != 0) continue;
    any = true;
    if (link.Task != p && !IsIgnored(link.Task)) return false;
  }
  return any;
}

// If A leads to B and C, and both lead to D, dropping A first reaches D through B, where C still
// holds it, so D stays. Once C is dropped D is looked at again, and now the link from B is off and
// C is the task the walk came from, so D goes too.
void IterationTaskSwitches::IgnoreBranchTask(int p, int q) {
  if (!records_->IsTaskIndex(q)) return;
  StartWalk(branchStack_);
  Push(branchStack_, Frame{p, q, -1, false, false});
  while (!branchStack_.empty()) {
    const std::size_t top = branchStack_.size() - 1;
    const int task = branchStack_[top].task;
    // The test runs once, on entering the task. Later passes over the same frame go on from the
    // successor where the walk left off.
    if (branchStack_[top].cursor < 0) {
      if (!HasOnlyBranchPredecessor(branchStack_[top].from, task)) {
        branchStack_.pop_back();
        continue;
      }
      CTask& record = WritableTask(task);
      // Before the flag is set, since KeepAside saves nothing for a task already marked as
      // ignored.
      KeepAside(record, task);
      record.IgnoreTask = true;
      if (record.TaskType == kTaskSummary) SetChildrenIgnored(task, true);
      branchStack_[top].cursor = 0;
    }
    // The chain that hangs only from this task goes with it.
    const LinkBlock block = BlockOf(*records_, Task(task));
    bool descended = false;
    while (branchStack_[top].cursor < block.successors) {
      const CLink& link = *records_->GetLink(block.first + block.predecessors + branchStack_[top].cursor);
      // Moved on before the push, so the walk resumes at the next successor when it returns to
      // this task.
      ++branchStack_[top].cursor;
      if (!IsLogicKind(link.Kind) || !records_->IsTaskIndex(link.Task)) continue;
      if (Task(link.Task).TaskType == kTaskHammock) continue;
      if (Push(branchStack_, Frame{task, link.Task, -1, false, false})) {
        descended = true;
        break;
      }
    }
    if (descended) continue;
    // Only after all successors were looked at: with the links already off,
    // HasOnlyBranchPredecessor would find no active link to a task hanging only from this one and
    // would leave it in place.
    for (int i = block.first; i < block.End(); ++i) SetLinkIgnored(i, true);
    branchStack_.pop_back();
  }
}

// More than a query: summaries below the given one are marked ignored when all their children are,
// while the given one only gets its answer. If its children are an ignored task and a summary
// whose only child is ignored, that summary is marked and the result is true.
bool IterationTaskSwitches::AreAllChildrenIgnored(int summary) {
  if (!records_->IsTaskIndex(summary)) return false;
  StartWalk(outlineStack_);
  Push(outlineStack_, Frame{-1, summary, 0, true, false});
  bool result = false;
  while (!outlineStack_.empty()) {
    Frame& frame = outlineStack_.back();
    // Once a child is known to stay, the answer for this summary is given;
    // its remaining summary children are judged in their own turn.
    const int child = frame.all ? NextChild(frame.task, frame.cursor, false) : -1;
    if (child >= 0) {
      frame.hasChildren = true;
      if (Task(child).TaskType == kTaskSummary && Push(outlineStack_, Frame{frame.task, child, 0, true, false})) continue;
      // One child that stays settles the answer, and the next pass closes the frame without
      // looking at further children.
      if (!Task(child).IgnoreTask) frame.all = false;
      continue;
    }
    // A summary without children has no sub-tasks that could vanish.
    result = frame.all && frame.hasChildren;
    const int done = frame.task;
    outlineStack_.pop_back();
    if (outlineStack_.empty()) break;
    if (result) {
      WritableTask(done).IgnoreTask = true;
      // Noted so that the flag set here is put back with the other written records.
      NoteTask(done);
    }
    // Tests the flag rather than `result`, so a summary that was already ignored counts as gone
    // even if some of its children stay. An empty one that is not ignored makes its parent stay.
    if (!Task(done).IgnoreTask) outlineStack_.back().all = false;
  }
  return result;
}

void IterationTaskSwitches::RemoveOne(int index, bool removeLinks) {
  if (removeLinks) {
    SetTaskIgnored(index, true);
    return;
  }
  CTask& task = WritableTask(index);
  // Sizes the marks if this is the first task written, which the write to removed_ below depends
  // on.
  NoteTask(index);
  // Kept aside like an ignored task's, so the duration can come back.
  if (!task.IgnoreTask && !IsRemoved(index)) {
    task.SavedRemainingDuration = task.RemainingDuration;
    task.SavedNudgeDate = task.NudgeDate;
  }
  // The links and the ignore flag are left as they are, so the task still passes its position on
  // to its successors.
  task.RemainingDuration = 0;
  removed_[static_cast<std::size_t>(index)] = 1;
}

// Finds children through the child entries among a summary's predecessors, while the other outline
// walks use the parent entries among its successors. The named task is removed last, after
// everything below it.
void IterationTaskSwitches::RemoveTask(int index, bool removeLinks) {
  if (!records_->IsTaskIndex(index)) return;
  StartWalk(outlineStack_);
  Push(outlineStack_, Frame{-1, index, 0, true, false});
  while (!outlineStack_.empty()) {
    Frame& frame = outlineStack_.back();
    // Plain tasks get a frame too, but have no children to look for and are removed on the next
    // pass.
    const int child = Task(frame.task).TaskType == kTaskSummary ? NextChild(frame.task, frame.cursor, true) : -1;
    if (child < 0) {
      const int done = frame.task;
      outlineStack_.pop_back();
      RemoveOne(done, removeLinks);
      continue;
    }
    // With no room for another frame the child is removed alone, without the tasks below it.
    if (!Push(outlineStack_, Frame{frame.task, child, 0, true, false})) RemoveOne(child, removeLinks);
  }
}

}  // namespace quel
