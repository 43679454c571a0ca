#pragma once
// The handle through which the risk distribution objects reach one risk
// input of a plan: through the task that owns it (its remaining-duration
// risk), or by the risk's key (a correlation partner). Risks move in the
// plan's list as others are deleted, so the risk is found again through its
// owner (or its key) at every use, never kept by address or position.
#include <memory>
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CGhostTask;
class CRisk;
class CRiskDistributionWrapper;

class CGhostRiskDistribution {
 public:
  CGhostRiskDistribution();
  virtual ~CGhostRiskDistribution();
  CGhostRiskDistribution(const CGhostRiskDistribution&) = delete;
  CGhostRiskDistribution& operator=(const CGhostRiskDistribution&) = delete;

  // Each is called once, on a new handle.
  void InitForTask(int taskIndex, PlanDocumentRef document);
  void InitForRiskKey(std::string key, PlanDocumentRef document);
  // The same binding as the other's, with owner handles of its own.
  void InitFrom(const CGhostRiskDistribution& other);

  // Bound by key: always (an operation on a key no risk has fails). Bound
  // to a task: while the task is found and has a duration risk.
  bool IsValid();
  // The risk as it is found now; null when none.
  CRisk* GetRisk();
  // Its position in the plan's risk list; -1 when none.
  int GetRiskPosition();
  CRiskDistributionWrapper* GetWrapper() const { return wrapper_.get(); }
  CBrenmoDoc* GetDocument() const { return document_.Get(); }
  bool IsKeyBound() const { return keyBound_; }

 private:
  PlanDocumentRef document_;
  bool keyBound_ = false;
  std::string key_;
  std::unique_ptr<CRiskDistributionWrapper> wrapper_;
  // The destructor drops the wrapper before these.
  std::unique_ptr<CGhostTask> task_;
};

}  // namespace quel
