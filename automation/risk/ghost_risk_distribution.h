#pragma once
// The handle through which the risk distribution objects reach one risk
// input of a plan: through the element that owns it (a task's remaining
// duration, an assignment's quantity, a sub-resource's amount), or by the
// risk's key (a correlation partner). Risks move in the plan's list as others
// are deleted, so the risk is found again through its owner (or its key) at
// every use, never kept by address or position.
#include <memory>
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CGhostResAss;
class CGhostSubResource;
class CGhostTask;
class CRisk;
class CRiskDistributionWrapper;
struct CAssignment;

class CGhostRiskDistribution {
 public:
  CGhostRiskDistribution();
  virtual ~CGhostRiskDistribution();
  CGhostRiskDistribution(const CGhostRiskDistribution&) = delete;
  CGhostRiskDistribution& operator=(const CGhostRiskDistribution&) = delete;

  // Each is called once, on a new handle.
  void InitForTask(int taskIndex, PlanDocumentRef document);
  // The task's assignment at `position` among the task's assignments.
  void InitForAssignment(const CGhostTask& task, const CAssignment& assignment, int position);
  // The member `name` of the resource at `resource`.
  void InitForSubResource(int resource, const std::string& name, PlanDocumentRef document);
  void InitForRiskKey(std::string key, PlanDocumentRef document);
  // The same binding as the other's, with owner handles of its own.
  void InitFrom(const CGhostRiskDistribution& other);

  // While the owner is found and still has its risk, or a risk of the plan
  // has the key.
  bool IsValid();
  // The risk as it is found now; null when none.
  CRisk* GetRisk();
  // Its position in the plan's risk list; -1 when none.
  int GetRiskPosition();
  CRiskDistributionWrapper* GetWrapper() const { return wrapper_.get(); }
  CBrenmoDoc* GetDocument() const { return document_.Get(); }
  const PlanDocumentRef& GetDocumentRef() const { return document_; }
  bool IsKeyBound() const { return keyBound_; }

 private:
  PlanDocumentRef document_;
  bool keyBound_ = false;
  std::string key_;
  std::unique_ptr<CRiskDistributionWrapper> wrapper_;
  // The destructor drops the wrapper before these; at most one is set.
  std::unique_ptr<CGhostTask> task_;
  std::unique_ptr<CGhostResAss> assignment_;
  std::unique_ptr<CGhostSubResource> subResource_;
};

}  // namespace quel
