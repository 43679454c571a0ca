/*
 * Finds one risk of a plan anew at each use, starting from the task, assignment, sub-resource or
 * key the handle was bound to. One Init call sets that binding and makes the wrapper as its last
 * step, when the rest of the handle is ready. GetRiskPosition does the search, and IsValid and
 * GetRisk rest on it, so they agree on what counts as found.
 */
#include "automation/risk/ghost_risk_distribution.h"

#include "automation/binding/ghost_task.h"
#include "automation/resources/ghost_res_ass.h"
#include "automation/resources/ghost_sub_resource.h"
#include "automation/risk/risk_distribution_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

// Defined here because the header only declares the classes behind its unique_ptr members, and
// creating or destroying those members needs the full types.
CGhostRiskDistribution::CGhostRiskDistribution() = default;

// The wrapper before the owner handles.
CGhostRiskDistribution::~CGhostRiskDistribution() { wrapper_.reset(); }

void CGhostRiskDistribution::InitForTask(int taskIndex, PlanDocumentRef document) {
  // Copied before the last use of `document`, which is moved into the task handle below; in the
  // other order document_ would receive a moved-from value.
  document_ = document;
  task_ = std::make_unique<CGhostTask>();
  task_->Init(taskIndex, std::move(document));
  wrapper_ = std::make_unique<CRiskDistributionWrapper>(*this);
}

void CGhostRiskDistribution::InitForAssignment(const CGhostTask& task, const CAssignment& assignment, int position) {
  document_ = task.GetDocumentRef();
  assignment_ = std::make_unique<CGhostResAss>(task);
  assignment_->SetAssignment(assignment, position);
  wrapper_ = std::make_unique<CRiskDistributionWrapper>(*this);
}

void CGhostRiskDistribution::InitForSubResource(int resource, const std::string& name, PlanDocumentRef document) {
  document_ = document;
  subResource_ = std::make_unique<CGhostSubResource>();
  subResource_->Init(resource, name, std::move(document));
  wrapper_ = std::make_unique<CRiskDistributionWrapper>(*this);
}

void CGhostRiskDistribution::InitForRiskKey(std::string key, PlanDocumentRef document) {
  document_ = std::move(document);
  // This flag selects the search by key, not the content of the key, so the lookup never falls
  // through to the owners.
  keyBound_ = true;
  key_ = std::move(key);
  wrapper_ = std::make_unique<CRiskDistributionWrapper>(*this);
}

// Owner handles are cloned, not shared, and the wrapper is made new because it is tied to the
// handle it serves. An assignment is carried over only while the other handle still finds it.
void CGhostRiskDistribution::InitFrom(const CGhostRiskDistribution& other) {
  document_ = other.document_;
  keyBound_ = other.keyBound_;
  key_ = other.key_;
  if (other.task_) task_ = std::make_unique<CGhostTask>(*other.task_);
  if (other.assignment_) {
    assignment_ = std::make_unique<CGhostResAss>(static_cast<const CGhostTask&>(*other.assignment_));
    if (other.assignment_->IsValid())
      assignment_->SetAssignment(*other.assignment_->GetAssignment(), other.assignment_->GetPosition());
  }
  if (other.subResource_) {
    subResource_ = std::make_unique<CGhostSubResource>();
    subResource_->Init(other.subResource_->GetIndex(), other.subResource_->GetName(), other.document_);
  }
  wrapper_ = std::make_unique<CRiskDistributionWrapper>(*this);
}

bool CGhostRiskDistribution::IsValid() { return GetRiskPosition() >= 0; }

// Gives -1 for every kind of miss: no document, an owner that is gone, an owner without a risk, or
// a risk of the wrong kind.
int CGhostRiskDistribution::GetRiskPosition() {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return -1;
  if (keyBound_) return plan->GetRiskList().FindRisk(key_);
  int position = -1;
  int kind = kRiskKindDuration;
  if (task_) {
    if (!task_->Revalidate()) return -1;
    const CTask* task = task_->GetTask();
    position = task != nullptr ? task->DurationRisk : -1;
  } else if (assignment_) {
    if (!assignment_->IsValid()) return -1;
    const CAssignment* assignment = assignment_->GetAssignment();
    position = assignment != nullptr ? assignment->Risk : -1;
    kind = kRiskKindAssignment;
  } else if (subResource_) {
    if (!subResource_->IsValid()) return -1;
    const CResource* parent = plan->GetRecords().TryGetResource(subResource_->GetIndex());
    const int entry = subResource_->GetEntryPosition();
    if (parent == nullptr || entry < 0 || entry >= parent->SubResourceCount()) return -1;
    const std::int32_t code = parent->SubResources[static_cast<std::size_t>(entry)].Code;
    // A sub-resource's code doubles as its risk position unless it marks a profile: a plain code
    // of 3 means risk 3, subject to the kind test below.
    position = IsProfiledSubResourceCode(code) ? -1 : code;
    kind = kRiskKindSubResource;
  }
  // The number held by the owner counts only if the risk there is of the owner's kind: a
  // DurationRisk of 5 gives 5 when risk 5 is a duration risk, else -1. A search by key has
  // returned earlier and accepts any kind.
  const CRisk* risk = position >= 0 ? plan->GetRisk(position) : nullptr;
  return risk != nullptr && risk->m_nKind == kind ? position : -1;
}

// Use the pointer at once and ask again after any change to the risk list, as a deletion can move
// the risk.
CRisk* CGhostRiskDistribution::GetRisk() {
  const int position = GetRiskPosition();
  CBrenmoDoc* plan = document_.Get();
  return position >= 0 && plan != nullptr ? plan->GetRisk(position) : nullptr;
}

}  // namespace quel
