/*
 * Finds a link entry again after tasks or links have moved. IsValid first brings both task indexes
 * up to date, then FindLink settles the position within the side. GetLink only reads at that
 * position, so it depends on an IsValid just before it, which GetLinkWrapper makes itself.
 */
#include "automation/binding/ghost_link.h"

#include "automation/binding/link_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

CGhostLink::CGhostLink() = default;
CGhostLink::CGhostLink(const CGhostTask& task) : CGhostTask(task) {}
CGhostLink::~CGhostLink() = default;

void CGhostLink::Init(const CLink& link, int side, int position) {
  link_ = link;
  otherEnd_ = std::make_unique<CGhostTask>();
  // Reads the other task's ID at once, so link.Task must be a current index and the task part
  // already bound to the plan.
  otherEnd_->Init(link.Task, GetDocumentRef());
  side_ = side;
  position_ = position;
}

bool CGhostLink::GetSideRange(int& first, int& last) const {
  const CTask* task = GetTask();
  if (task == nullptr) return false;
  // Predecessor entries come first in the block, successors right after. With FirstLink 10, 2
  // predecessors and 3 successors, the sides are 10 to 11 and 12 to 14.
  const int base = task->FirstLink + (side_ == kLinkSidePreceding ? 0 : task->PredecessorCount);
  const int count = side_ == kLinkSidePreceding ? task->PredecessorCount : task->SuccessorCount;
  first = base;
  last = base + count - 1;
  return count > 0;
}

// Read through the const table: a look-up must not stamp the record as
// changed.
const CLink* CGhostLink::LinkAt(int tableIndex) const {
  const CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr || tableIndex < 0 || tableIndex >= plan->GetRecords().GetLinkSlotCount()) return nullptr;
  return plan->GetLink(tableIndex);
}

bool CGhostLink::Matches(int tableIndex) const {
  const CLink* entry = LinkAt(tableIndex);
  // The entry holds a task index, so the other end must have been revalidated before this
  // comparison means anything.
  return entry != nullptr && entry->Kind == link_.Kind && entry->Task == otherEnd_->GetIndex();
}

bool CGhostLink::FindLink() {
  int first = 0;
  int last = -1;
  if (!GetSideRange(first, last)) return false;
  // The side may have shrunk since the last use; starting at 0 keeps the first try inside it.
  if (position_ < 0 || position_ > last - first) position_ = 0;
  if (Matches(first + position_)) return true;
  for (int i = first; i <= last; ++i) {
    if (Matches(i)) {
      position_ = i - first;
      return true;
    }
  }
  return false;
}

// The other end's index is never trusted: tasks move, so it is found again
// by its ID before the side is searched for it.
bool CGhostLink::IsValid() {
  return otherEnd_ != nullptr && Revalidate() && otherEnd_->Revalidate() && FindLink();
}

const CLink* CGhostLink::GetLink() const {
  int first = 0;
  int last = -1;
  if (!GetSideRange(first, last)) return nullptr;
  return LinkAt(first + position_);
}

CLinkWrapper* CGhostLink::GetLinkWrapper() {
  if (!IsValid()) return nullptr;
  const CLink& current = *GetLink();
  if (wrapper_)
    wrapper_->SetLink(current);
  else
    wrapper_ = std::make_unique<CLinkWrapper>(current, side_, GetDocumentRef());
  return wrapper_.get();
}

}  // namespace quel
