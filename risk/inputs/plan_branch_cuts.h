#pragma once
// Probabilistic branching and probabilistic links as they stand in the plan
// itself, between risk runs: the alternative that was chosen stays, the other
// branch targets are cut out of the plan and the other links are switched
// off. A cut task keeps its remaining and original durations aside, runs
// with both at 0 and carries a cut mark; a switched-off link carries a mark
// on both of its halves (the link record's EndIgnored word, which the time
// analysis, levelling and the charts already leave out). Neither mark is the
// task's or the link's own Ignore setting, which stays as the planner set it.
// The cut lives in three stored slots of the task record (see
// document/files/native/README.md), so it is kept with the plan.
//
// The walks use explicit stacks: a cut follows the chain that hangs only
// from the target, which can be as long as the plan, and costs time linear
// in that chain and its links, never in the plan.
#include <cstdint>
#include <vector>

namespace quel {

class CRisk;
class CTask;
struct CLink;
class PlanRecords;

// ---- The stored marks ---------------------------------------------------------
bool IsBranchCut(const CTask& task);
// The durations a cut task gets back; its own ones for a task not cut.
std::int32_t UncutRemainingDuration(const CTask& task);
std::int32_t UncutOriginalDuration(const CTask& task);
bool IsLinkSwitchedOff(const CLink& link);
// A copy of a cut task taken out of its plan (a paste, a merge) leaves the
// plan's choice behind: its durations back, its mark and kept values
// cleared. Nothing for a task not cut.
void ClearBranchCutOf(CTask& task);
// A link that drives its successor: a logic kind, neither ignored by the
// planner nor switched off.
bool IsLiveLogicLink(const CLink& link);

// ---- Link halves ----------------------------------------------------------------
// The two halves of one link: the entry among `task`'s predecessors naming
// `predecessor`, and the entry among `predecessor`'s successors naming
// `task`, both of `linkType`. -1 where a half is not found.
struct LinkPair {
  int own = -1;
  int twin = -1;
  bool Found() const { return own >= 0 && twin >= 0; }
};
LinkPair FindLinkPair(const PlanRecords& records, int task, int predecessor, int linkType);
// Sets or clears the switched-off mark on both halves of a found pair.
void SwitchLinkPair(PlanRecords& records, const LinkPair& pair, bool off);

// ---- Branch targets ---------------------------------------------------------------
// Cuts `target` as an alternative of `owner`'s branch, but only when every
// live logic predecessor of the target is the owner or a cut task (and it
// has one): its durations are kept aside (once) and set to 0, it is marked,
// a summary's sub-tasks are cut with it, each non-hammock successor that
// then hangs only from cut tasks is cut the same way, and every logic link
// of a cut task is switched off on both halves. Every task it writes is
// added to `touched` when given. True when the target was cut here.
bool CutBranchTarget(PlanRecords& records, int owner, int target, std::vector<int>* touched = nullptr);
// Puts a cut target back: durations restored, mark cleared, links switched
// on again, for the target, its sub-tasks and the cut successors that hang
// from it. Nothing for a task without the cut mark.
void RestoreBranchTarget(PlanRecords& records, int target, std::vector<int>* touched = nullptr);
// RestoreBranchTarget for the target of every entry of a branch risk.
void RestoreBranchTargets(PlanRecords& records, const CRisk& branchRisk, std::vector<int>* touched = nullptr);
// Clears the switched-off mark on both halves of every found link of a
// links risk owned by task `owner`.
void RestoreLinks(PlanRecords& records, int owner, const CRisk& linksRisk);

// ---- The run's view of the cut ---------------------------------------------------
// A risk run samples every alternative, so the plan's own choice must not
// hold during its iterations: Lift puts back the targets and links of every
// switched-on branch and links risk of the list (saving the cut as it
// stood), PutBack writes the saved cut again after the run. PutBack does
// nothing when nothing was lifted, so every ending of a run may call it.
class PlanCutLift {
 public:
  void Lift(PlanRecords& records, const std::vector<const CRisk*>& risks);
  void PutBack(PlanRecords& records);
  bool IsLifted() const { return lifted_; }

 private:
  struct SavedTask {
    int index;
    std::int32_t remaining;
    std::int32_t original;
    std::int32_t keptRemaining;
    std::int32_t keptOriginal;
    std::int32_t mark;
  };
  std::vector<SavedTask> tasks_;
  std::vector<std::pair<int, std::int32_t>> links_;
  bool lifted_ = false;
};

}  // namespace quel
