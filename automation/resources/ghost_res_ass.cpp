/*
 * Keeps hold of one assignment of a task while records move or resources are renamed.
 * SetAssignment notes the resource's index, ID and number, and IsValid uses them to find the
 * resource, then the assignment. The record index found this way feeds GetAssignment and the
 * wrapper, so a lookup must come before either is used.
 */
#include "automation/resources/ghost_res_ass.h"

#include "automation/resources/res_ass_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"

namespace quel {

CGhostResAss::CGhostResAss() = default;
CGhostResAss::CGhostResAss(const CGhostTask& task) : CGhostTask(task) {}
// Defined where CResAssWrapper is complete, as destroying the owned wrapper needs.
CGhostResAss::~CGhostResAss() = default;

void CGhostResAss::SetAssignment(const CAssignment& assignment, int position) {
  resource_ = assignment.Resource;
  position_ = position;
  // No record is known until FindAssignment succeeds; GetAssignment returns null until then.
  record_ = -1;
  const CBrenmoDoc* plan = GetDocument();
  const CResource* resource = plan ? plan->GetRecords().TryGetResource(resource_) : nullptr;
  resourceId_ = resource ? resource->ID : std::string();
  resourceNumber_ = resource ? resource->Number : 0;
}

// The checks read through the plan's const records, taken once per check: a
// check counts no change.
bool CGhostResAss::FindResource(const PlanRecords& records) {
  const CResource* held = records.TryGetResource(resource_);
  // The index alone is not enough, as another resource may have moved into its place.
  if (held != nullptr && held->ID == resourceId_) return true;
  int byNumber = -1;
  int numbered = 0;
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    const CResource& resource = *records.GetResource(r);
    if (resource.ID == resourceId_) {
      resource_ = r;
      return true;
    }
    if (resource.Number == resourceNumber_) {
      byNumber = r;
      ++numbered;
    }
  }
  // Renamed: found by its number, as long as no other resource has it.
  if (numbered != 1) return false;
  resource_ = byNumber;
  // Taking over the new name lets the next check match at once.
  resourceId_ = records.GetResource(byNumber)->ID;
  return true;
}

bool CGhostResAss::FindAssignment() {
  record_ = -1;
  const CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) return false;
  const PlanRecords& records = plan->GetRecords();
  const CTask* task = records.TryGetTask(GetIndex());
  if (task == nullptr || resource_ < 0 || !FindResource(records)) return false;
  const int count = task->AssignmentCount;
  // A position past the end restarts at 0: with 3 assignments, position 3 becomes 0, and the
  // others are searched if that one does not match.
  if (position_ >= count) position_ = 0;
  const auto names = [&](int position) {
    const CAssignment* assignment = records.TryGetAssignment(task->FirstAssignment + position);
    return assignment != nullptr && assignment->Resource == resource_;
  };
  if (position_ < 0 || !names(position_)) {
    position_ = -1;
    for (int p = 0; p < count && position_ < 0; ++p) {
      if (names(p)) position_ = p;
    }
    if (position_ < 0) return false;
  }
  record_ = task->FirstAssignment + position_;
  return true;
}

// The task is checked first because FindAssignment reads its index.
bool CGhostResAss::IsValid() { return Revalidate() && FindAssignment(); }

const CAssignment* CGhostResAss::GetAssignment() const {
  const CBrenmoDoc* plan = GetDocument();
  return plan && record_ >= 0 ? plan->GetRecords().TryGetAssignment(record_) : nullptr;
}

CResAssWrapper* CGhostResAss::GetResAssWrapper() {
  if (!IsValid()) return nullptr;
  // One wrapper is kept and pointed at the current record on each call.
  if (wrapper_)
    wrapper_->SetAssignment(GetIndex(), record_);
  else
    wrapper_ = std::make_unique<CResAssWrapper>(GetDocumentRef(), GetIndex(), record_);
  return wrapper_.get();
}

}  // namespace quel
