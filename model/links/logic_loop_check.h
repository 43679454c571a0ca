#pragma once
// The check of a plan's network for loops.
//
// The walk goes from a task along its predecessor entries (every kind), one
// cursor per task marking the next entry to look at, with an explicit stack
// instead of recursion, so a chain as long as the task table allows needs
// no call depth. Cursors never move back, so each entry is passed over once
// per check. A task is not entered when its cursor has passed all its
// entries, when it is a hammock, or when it is reached from one of its
// children (through the child's parent entry) while its own cursor already
// stands at its child entries: the walk then comes back from that child, not
// round a loop.
//
// A task may stand on the stack more than once: a summary walks its
// children, and a child reached again through a sibling's logic goes on
// from its cursor. Such a return is no loop, and with many summaries it can
// pile the stack far deeper than the task count. The walk is in a loop when
// it comes back to a task on the stack while no cursor has moved since it
// left that task: from there it would go round the same entries for ever.
//
// Links between hammocks are checked apart: from each end of a hammock the
// search follows its predecessor entries from hammocks that arrive at that
// end, on to the end of the other hammock they leave from; meeting the
// first hammock again is a loop.
//
// The working storage (cursors, stack, marks) is kept from one check to the
// next and reset in constant time, so a check costs time in proportion to
// the part of the network it walks. The check of one new link walks only
// what the link can reach; when that turns out to be a large share of the
// plan it checks the whole network instead, which visits the tasks in table
// order and so reads memory far faster per task than a walk that jumps
// about (the answer is the same: a loop the new link closes is found
// either way).
//
// A link added by AddLink is first put to a kept order of what the tasks
// hang on (logic_order.h): while that order holds, a link it takes closes
// no loop, and only a link it cannot take is walked for as above. The order
// is made again, from the whole network, when the plan changed since in a
// way it did not follow (the store's network revision moved by more than
// the two halves of the link).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/links/logic_order.h"

namespace quel {

class PlanRecords;

// Results of CheckLogicLoops.
inline constexpr int kNoLogicLoop = 0;
inline constexpr int kLogicLoopRemoved = 1;
inline constexpr int kLogicLoopFound = 2;

// What a check found. For kLogicLoopRemoved in repair mode: the link to
// remove (predecessor task, successor task, the entry's lag and kind).
struct LogicLoopFinding {
  int result = kNoLogicLoop;
  int predecessor = -1;
  int successor = -1;
  std::int32_t lag = 0;
  std::int32_t kind = 0;
};

class LogicLoopCheck {
 public:
  // Walks from every task in index order, then checks the hammocks. In
  // repair mode, a loop holding a logic entry is reported as
  // kLogicLoopRemoved with one of its logic links (the entry that closed it
  // when that is one), for the caller to remove; a loop of hierarchy
  // entries only is kLogicLoopFound.
  LogicLoopFinding CheckNetwork(const PlanRecords& records, bool repair);
  // After the link from `from` to `to` (of that kind) was added: whether
  // the walk from `from` meets a loop, or, when both tasks are hammocks,
  // whether the hammock search of some hammock now meets that hammock again
  // through the new link. Any loop the link closed is found this way. A
  // walk that reaches a large share of the plan gives way to CheckNetwork,
  // which finds the same loops (and any the plan held already).
  bool FindsLoopFrom(const PlanRecords& records, int from, int to, std::int32_t kind);
  // FindsLoopFrom's answer for a link whose two halves were just added, the
  // store's network revision having been `revisionBefore` before them: the
  // kept order settles it when it can, the walk otherwise.
  bool NewLinkClosesLoop(const PlanRecords& records, int from, int to, std::int32_t kind,
                         std::uint64_t revisionBefore);

 private:
  // Starts a check over n tasks: every cursor and mark reads as fresh.
  void Begin(int n);
  // Walks from each start task; gives up (kWalkGaveUp) once it has touched
  // more than touchLimit tasks.
  LogicLoopFinding Walk(const PlanRecords& records, int firstStart, int endStart, bool repair, int touchLimit);
  bool HammockSearchMeetsItself(const PlanRecords& records, int hammock);
  // Whether some hammock's search reaches the new link's predecessor entry
  // on `to` and, going on past it, meets that hammock.
  bool NewHammockLinkClosesLoop(const PlanRecords& records, int from, int to, std::int32_t kind);
  // Working state of task t in this check, made fresh when first touched.
  void Touch(int t);

  // A task's working state in the current check, kept together so that
  // touching a task costs one cache line.
  struct TaskState {
    std::uint32_t stamp = 0;     // the check that last touched it
    std::int32_t cursor = 0;     // next predecessor entry to look at
    std::int32_t top = -1;       // its highest place on the stack, -1 for none
  };
  // A task left for one of its predecessors: where it stood on the stack
  // before, and the number of cursor moves and returns when it was left.
  struct Step {
    int task = 0;
    std::int32_t below = -1;
    std::uint64_t moves = 0;
  };
  std::vector<TaskState> state_;
  // Hammock search marks, bit 0 the start end and bit 1 the finish end,
  // each with the stamp of the search that set it (searches ahead along
  // predecessor entries, and back along successor entries).
  struct EndMarks {
    std::vector<std::uint8_t> ends;
    std::vector<std::uint32_t> stamp;
    std::uint32_t search = 0;
    void Begin(std::size_t size);
    // True when the end was not marked yet (it is now).
    bool Mark(int task, std::uint8_t end);
    bool IsMarked(int task, std::uint8_t end) const;
  };

  std::uint32_t check_ = 0;
  // Tasks touched by the current check.
  int touched_ = 0;
  std::vector<Step> stack_;
  // Cursor moves and returns of the current check.
  std::uint64_t moves_ = 0;
  EndMarks ahead_;
  EndMarks back_;
  std::vector<std::int32_t> searchStack_;
  std::vector<int> metHammocks_;

  // The kept order, the store it describes and the network revision it
  // describes; the revision at which the network was last found to hang
  // on itself in a ring (the order is not made again until it moves).
  LogicOrder order_;
  const PlanRecords* ordered_ = nullptr;
  std::uint64_t orderRevision_ = 0;
  std::uint64_t ringRevision_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace quel
