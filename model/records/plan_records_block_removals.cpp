// Many link or assignment records removed from their blocks, each removal
// moving only the rest of its own block; the table closes up once at the
// end.
#include <memory>
#include <utility>

#include "model/records/plan_records.h"
#include "model/records/record_removal_pass.h"

namespace quel {

// ---- Links ----

bool PlanRecords::BeginLinkRemovals() {
  // A second begin joins the open pass, so the first end closes it for both.
  if (linkRemovals_ != nullptr) return true;
  // Slack must close first: the check and the pass both use the table's count, which would include
  // free slots. It stays closed even if the check then refuses.
  CompactLinks();
  if (!BlocksAllowRemovalPass(tasks_, kLinkBlockMembers, links_.Count())) return false;
  // The pass moves block starts its own way.
  ForgetLinkBlockOrder();
  linkRemovals_ = std::make_unique<RecordRemovalPass>(links_.Count());
  return true;
}

// Needs a begin that returned true and no end since, because the pass is dereferenced without a
// test.
bool PlanRecords::RemoveLinkRecordInPass(int owner, int at) {
  CTask* task = TryGetTask(owner);
  if (task == nullptr) return false;
  const int removedIndex = RemoveRecordInPass(*linkRemovals_, links_, *task, at, kLinkBlockMembers);
  if (removedIndex < 0) return false;
  // Observers get the index the pass returns, not `at`, which is a slot in a table not yet closed
  // up.
  NotifyRemoved(PlanTable::Links, removedIndex);
  return true;
}

void PlanRecords::EndLinkRemovals() {
  if (linkRemovals_ == nullptr) return;
  MarkTablesChanged();
  // Taking the pass out of the member first means a later begin starts a fresh one.
  const std::unique_ptr<RecordRemovalPass> pass = std::move(linkRemovals_);
  CloseRemovalPass(*pass, tasks_, links_, kLinkBlockMembers);
}

// ---- Assignments ----

bool PlanRecords::BeginAssignmentRemovals() {
  if (assignmentRemovals_ != nullptr) return true;
  if (!BlocksAllowRemovalPass(tasks_, kAssignmentBlockMembers, assignments_.Count())) return false;
  assignmentRemovals_ = std::make_unique<RecordRemovalPass>(assignments_.Count());
  return true;
}

bool PlanRecords::RemoveAssignmentRecordInPass(int owner, int at) {
  CTask* task = TryGetTask(owner);
  if (task == nullptr) return false;
  const int removedIndex = RemoveRecordInPass(*assignmentRemovals_, assignments_, *task, at, kAssignmentBlockMembers);
  // A negative index means no removal, so observers hear nothing.
  if (removedIndex < 0) return false;
  NotifyRemoved(PlanTable::Assignments, removedIndex);
  return true;
}

void PlanRecords::EndAssignmentRemovals() {
  if (assignmentRemovals_ == nullptr) return;
  // Marked even when the pass removed nothing.
  MarkTablesChanged();
  const std::unique_ptr<RecordRemovalPass> pass = std::move(assignmentRemovals_);
  CloseRemovalPass(*pass, tasks_, assignments_, kAssignmentBlockMembers);
}

}  // namespace quel
