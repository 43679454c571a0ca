#pragma once
// Switching tasks off and on during one risk iteration, with the plan's own
// "Ignore Task" and "Ignore Link" flags, so that the scheduler needs no
// knowledge of risks: hiding a task with its links, dropping a branch target
// with the chain that hangs only from it, hiding summaries whose sub-tasks
// all vanished, and removing a task that does not exist in the iteration.
//
// While a task is ignored or removed its own duration and nudge date are
// kept in its ignore duration and ignore nudge date (saved once, when it
// first stops taking part), so switching it on again in the same iteration
// gives them back.
//
// The walks follow the plan's links and hierarchy with explicit stacks
// sized for the plan at the first walk (a chain or an outline can be as
// deep as the plan is long); past the first iterations nothing is
// allocated. A walk deeper than the plan
// has tasks can only come from a damaged network and stops there.
//
// Every task and link record a switch writes is named once in the
// iteration's lists of written records, so that the next reset can put
// back those alone.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "risk/sampling/iteration_link_twins.h"

namespace quel {

class CTask;
class PlanRecords;

class IterationTaskSwitches {
 public:
  // For the records' current tasks; `twins` must be built for the same
  // link table and outlive the use.
  void Prepare(PlanRecords& records, const LinkTwinTable& twins);
  void Release();

  // The task was removed in this iteration by an existence risk that keeps
  // its links (duration 0, drawn white).
  bool IsRemoved(int task) const {
    return task >= 0 && static_cast<std::size_t>(task) < removed_.size() &&
           removed_[static_cast<std::size_t>(task)] != 0;
  }
  // Clears the removed marks and the lists of written records (the marks
  // of the written tasks alone: no other task can carry one).
  void ClearRemoved();
  // The task and link records written since the last ClearRemoved, each
  // once.
  std::span<const int> WrittenTasks() const { return writtenTasks_; }
  std::span<const int> WrittenLinks() const { return writtenLinks_; }
  // Bytes the per-record marks hold: none until a record is first written.
  std::size_t HeldMarkBytes() const {
    return removed_.capacity() + taskWritten_.capacity() + linkWritten_.capacity();
  }

  // Both halves of link record `link` get the flag (the half alone when its
  // twin is missing).
  void SetLinkIgnored(int link, bool ignore);

  // ignore: the task's duration and nudge date are kept aside (unless it is
  // already ignored or removed) and become 0. Clear: when it is ignored or
  // removed they come back and it is no longer removed. Then "Ignore Task"
  // := ignore, and every link of the task whose other task is not ignored
  // and whose twin exists gets "Ignore Link" := ignore on both halves.
  void SetTaskIgnored(int task, bool ignore);
  // SetTaskIgnored for every child of the summary (successor entries of the
  // parent-to-child kind), each summary child's own children first.
  void SetChildrenIgnored(int summary, bool ignore);
  // True when q has at least one logic predecessor link that is not ignored
  // and every such link comes from p or from an ignored task.
  bool HasOnlyBranchPredecessor(int p, int q) const;
  // Drops branch target q of the branching task p: nothing when q is also
  // reached from elsewhere; otherwise q is ignored (a summary with its
  // sub-tasks), every non-hammock logic successor that hangs only from q
  // is dropped the same way, and every link of q is switched off.
  void IgnoreBranchTask(int p, int q);
  // True when the summary has children and every one is ignored; a summary
  // child counts when it is ignored, or when all of its own children are
  // (it is then marked ignored). The walk stops at the first child that
  // stays: summaries are judged parent first, so a summary child not
  // reached here is judged in its own turn.
  bool AreAllChildrenIgnored(int summary);
  // The task does not exist in this iteration; a summary's children go
  // first. With removeLinks it is ignored with its links; otherwise it
  // keeps its links with duration 0 and is marked removed, so its
  // successors still wait for its (zero-length) position.
  void RemoveTask(int task, bool removeLinks);

 private:
  struct Frame {
    std::int32_t from;    // the task the walk came from
    std::int32_t task;
    std::int32_t cursor;  // next link of the task to look at; -1 not entered
    bool all;             // every child seen so far is ignored
    bool hasChildren;
  };

  // Read through Task, written through WritableTask: a plan copy's records
  // read in place stay shared where they are only read.
  const CTask& Task(int index) const;
  CTask& WritableTask(int index);
  bool IsIgnored(int index) const;
  // Saves the duration and nudge date unless the task is already ignored or
  // removed, then sets both to 0.
  void KeepAside(CTask& task, int index);
  // Empties the stack for a walk, with room for the deepest one.
  void StartWalk(std::vector<Frame>& stack) const;
  bool Push(std::vector<Frame>& stack, const Frame& frame) const;
  // The next child of a summary from `cursor` on (successor entries of the
  // parent-to-child kind, or predecessor entries of the child kind);
  // -1 when none is left. Advances the cursor past it.
  int NextChild(int summary, std::int32_t& cursor, bool viaChildEntries) const;
  void RemoveOne(int task, bool removeLinks);
  void NoteTask(int index);
  void NoteLink(int index);

  PlanRecords* records_ = nullptr;
  const LinkTwinTable* twins_ = nullptr;
  // The marks below are sized at the first record written (from the counts
  // at Prepare), not at Prepare: most plans switch no task, and each plan
  // copy of a run would hold them for every record.
  std::size_t taskCount_ = 0;
  std::size_t linkCount_ = 0;
  std::vector<std::uint8_t> removed_;
  // Per record: 1 once it is in the written list of the iteration.
  std::vector<std::uint8_t> taskWritten_;
  std::vector<std::uint8_t> linkWritten_;
  std::vector<int> writtenTasks_;
  std::vector<int> writtenLinks_;
  std::vector<Frame> branchStack_;
  std::vector<Frame> outlineStack_;
};

}  // namespace quel
