#include "automation/risk/ghost_risk_distribution.h"

#include "automation/binding/ghost_task.h"
#include "automation/risk/risk_distribution_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"

namespace quel {

CGhostRiskDistribution::CGhostRiskDistribution() = default;

// The wrapper before the owner handles.
CGhostRiskDistribution::~CGhostRiskDistribution() { wrapper_.reset(); }

void CGhostRiskDistribution::InitForTask(int taskIndex, PlanDocumentRef document) {
  document_ = document;
  task_ = std::make_unique<CGhostTask>();
  task_->Init(taskIndex, std::move(document));
  wrapper_ = std::make_unique<CRiskDistributionWrapper>(*this);
}

void CGhostRiskDistribution::InitForRiskKey(std::string key, PlanDocumentRef document) {
  document_ = std::move(document);
  keyBound_ = true;
  key_ = std::move(key);
  wrapper_ = std::make_unique<CRiskDistributionWrapper>(*this);
}

void CGhostRiskDistribution::InitFrom(const CGhostRiskDistribution& other) {
  document_ = other.document_;
  keyBound_ = other.keyBound_;
  key_ = other.key_;
  if (other.task_) task_ = std::make_unique<CGhostTask>(*other.task_);
  wrapper_ = std::make_unique<CRiskDistributionWrapper>(*this);
}

bool CGhostRiskDistribution::IsValid() {
  if (keyBound_) return true;
  return GetRiskPosition() >= 0;
}

int CGhostRiskDistribution::GetRiskPosition() {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return -1;
  if (keyBound_) return plan->GetRiskList().FindRisk(key_);
  if (!task_ || !task_->Revalidate()) return -1;
  const CTask* task = task_->GetTask();
  const int position = task != nullptr ? task->DurationRisk : -1;
  return plan->GetRisk(position) != nullptr ? position : -1;
}

CRisk* CGhostRiskDistribution::GetRisk() {
  const int position = GetRiskPosition();
  CBrenmoDoc* plan = document_.Get();
  return position >= 0 && plan != nullptr ? plan->GetRisk(position) : nullptr;
}

}  // namespace quel
