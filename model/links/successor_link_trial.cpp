// The trial of a whole new successor list before it is written: the old
// logic successor links are removed and the new ones added exactly as the
// real write does, each change noted, and then every change is taken back
// in reverse order, so a write that would be refused part-way can be
// refused before it touches anything.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records/link_record.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// One change of the trial and what taking it back needs.
struct TrialStep {
  bool added = false;  // an added half, else a removed one
  int owner = -1;
  bool successorSide = false;
  // Added half: the entry to remove again and the owner's FirstLink before
  // it came (a task without entries starts its block at the table's end).
  int other = -1;
  std::int32_t lag = 0;
  std::int32_t kind = 0;
  std::int32_t ownerFirst = 0;
  // Removed half: where it stood in its owner's block and what it held.
  int at = -1;
  CLink record;
};

class SuccessorLinkTrial {
 public:
  SuccessorLinkTrial(PlanNetwork& network, PlanRecords& records) : network_(network), records_(records) {}
  SuccessorLinkTrial(const SuccessorLinkTrial&) = delete;
  SuccessorLinkTrial& operator=(const SuccessorLinkTrial&) = delete;
  ~SuccessorLinkTrial() { TakeBack(); }

  // RemoveLinkHalf with its position noted.
  void RemoveHalf(int owner, int other, std::int32_t lag, std::int32_t kind, bool successorSide) {
    const CTask* task = records_.TryGetTask(owner);
    if (task == nullptr || !records_.IsLinkBlockInTable(*task)) return;
    const int first = successorSide ? task->FirstLink + task->PredecessorCount : task->FirstLink;
    const int count = successorSide ? task->SuccessorCount : task->PredecessorCount;
    for (int at = first; at < first + count; ++at) {
      const CLink& entry = *records_.GetLink(at);
      if (entry.Lag != lag || entry.Task != other || entry.Kind != kind) continue;
      TrialStep step;
      step.owner = owner;
      step.successorSide = successorSide;
      step.at = at - task->FirstLink;
      step.record = entry;
      if (network_.RemoveLinkHalf(owner, other, lag, kind, successorSide)) steps_.push_back(step);
      return;
    }
  }

  // AddLinkHalf, noted when it was added.
  bool AddHalf(int owner, int other, const LinkValues& values, bool successorSide) {
    const CTask* task = records_.TryGetTask(owner);
    if (task == nullptr) return false;
    TrialStep step;
    step.added = true;
    step.owner = owner;
    step.successorSide = successorSide;
    step.other = other;
    step.lag = values.lag;
    step.kind = values.kind;
    step.ownerFirst = task->FirstLink;
    // A refused half leaves the block as it was.
    if (!network_.AddLinkHalf(owner, other, values, successorSide)) return false;
    steps_.push_back(step);
    return true;
  }

  // Undoes every noted change, the last first, so each step meets the
  // network exactly as it left it.
  void TakeBack() {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      CTask& owner = *records_.GetTask(step->owner);
      std::int32_t& count = step->successorSide ? owner.SuccessorCount : owner.PredecessorCount;
      if (step->added) {
        network_.RemoveLinkHalf(step->owner, step->other, step->lag, step->kind, step->successorSide);
        // A block that was empty before takes back its old start; one that
        // keeps entries stays where the store has it.
        if (owner.PredecessorCount + owner.SuccessorCount == 0) owner.FirstLink = step->ownerFirst;
      } else {
        ++count;
        if (!records_.InsertLinkRecord(step->owner, owner.FirstLink + step->at, step->record)) --count;
      }
    }
    steps_.clear();
  }

 private:
  PlanNetwork& network_;
  PlanRecords& records_;
  std::vector<TrialStep> steps_;
};

}  // namespace

int PlanNetwork::FindRefusedSuccessorLink(int task, std::span<const PlannedLink> links, bool showMessage) {
  const CTask* owner = records_.TryGetTask(task);
  if (owner == nullptr) return -1;

  // The old logic successor links, as the write removes them.
  std::vector<CLink> old;
  if (records_.IsLinkBlockInTable(*owner)) {
    const int first = owner->FirstLink + owner->PredecessorCount;
    for (int at = first; at < first + owner->SuccessorCount; ++at) {
      const CLink& entry = *records_.GetLink(at);
      if (!IsHierarchyLinkKind(entry.Kind)) old.push_back(entry);
    }
  }

  int refused = -1;
  bool loop = false;
  {
    SuccessorLinkTrial trial(*this, records_);
    for (const CLink& link : old) {
      trial.RemoveHalf(task, link.Task, link.Lag, link.Kind, true);
      trial.RemoveHalf(link.Task, task, link.Lag, link.Kind, false);
    }
    for (std::size_t i = 0; i < links.size() && refused < 0; ++i) {
      const PlannedLink& link = links[i];
      if (!trial.AddHalf(task, link.other, link.values, true) ||
          !trial.AddHalf(link.other, task, link.values, false)) {
        refused = static_cast<int>(i);
      } else if (LinkClosesLoop(task, link.other, link.values.kind)) {
        refused = static_cast<int>(i);
        loop = true;
      }
    }
  }
  if (loop && showMessage) {
    const PlannedLink& link = links[static_cast<std::size_t>(refused)];
    ShowLoopMessage(task, link.other, link.values.kind);
  }
  return refused;
}

}  // namespace quel
