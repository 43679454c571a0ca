// Many link records removed from their blocks, each removal moving only the
// rest of its own block; the link table closes up once at the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/records/link_removal_pass.h"
#include "model/records/plan_records.h"
#include "model/records/record_blocks.h"

namespace quel {

bool PlanRecords::BeginLinkRemovals() {
  if (linkRemovals_ != nullptr) return true;
  // Removals inside one block move nothing outside it only while no two
  // blocks share records.
  const int linkCount = links_.Count();
  std::vector<RecordBlock> blocks;
  bool inTable = true;
  tasks_.ForEach([&](const CTask& task) {
    if (task.PredecessorCount + task.SuccessorCount <= 0) return;
    if (!IsLinkBlockInTable(task)) {
      inTable = false;
      return;
    }
    blocks.emplace_back(task.FirstLink, task.FirstLink + task.PredecessorCount + task.SuccessorCount);
  });
  if (!inTable || !RecordBlocksAreDisjoint(blocks)) return false;
  linkRemovals_ = std::make_unique<LinkRemovalPass>(linkCount);
  return true;
}

bool PlanRecords::RemoveLinkRecordInPass(int owner, int at) {
  LinkRemovalPass& pass = *linkRemovals_;
  CTask* task = TryGetTask(owner);
  if (task == nullptr || task->PredecessorCount < 0 || task->SuccessorCount < 0) return false;
  // The caller has already taken the record off the owner's counts.
  const std::int64_t first = task->FirstLink;
  const std::int64_t end = first + task->PredecessorCount + task->SuccessorCount + 1;
  if (at < first || at >= end || end > links_.Count()) return false;

  const int removedIndex = pass.IndexOf(at);
  for (int slot = at; slot + 1 < end; ++slot) links_[slot] = std::move(links_[slot + 1]);
  const int gap = static_cast<int>(end - 1);
  links_[gap] = CLink();
  // An emptied block keeps the start it had at its last removal.
  if (task->PredecessorCount + task->SuccessorCount == 0) task->FirstLink = pass.IndexOf(task->FirstLink);
  pass.MarkGap(gap);
  NotifyRemoved(PlanTable::Links, removedIndex);
  return true;
}

void PlanRecords::EndLinkRemovals() {
  if (linkRemovals_ == nullptr) return;
  const std::unique_ptr<LinkRemovalPass> pass = std::move(linkRemovals_);
  if (pass->gaps == 0) return;
  tasks_.ForEach([&](CTask& task) {
    if (task.PredecessorCount + task.SuccessorCount > 0) task.FirstLink = pass->IndexOf(task.FirstLink);
  });
  const int oldCount = links_.Count();
  int written = 0;
  while (written < oldCount && pass->gap[static_cast<std::size_t>(written)] == 0) ++written;
  for (int slot = written; slot < oldCount; ++slot) {
    if (pass->gap[static_cast<std::size_t>(slot)] != 0) continue;
    links_[written++] = std::move(links_[slot]);
  }
  while (links_.Count() > written) links_.Remove(links_.Count() - 1);
}

}  // namespace quel
