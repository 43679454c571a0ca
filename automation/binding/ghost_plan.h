#pragma once
// The handle through which every plan-level automation object reaches its
// plan: the plan's document reference and the one plan wrapper that carries
// the guarded operations. Bound once, at the object's creation; a handle
// bound to no plan (the Plans collection's) is always valid, any other only
// while its plan is open.
#include <memory>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class AutomationHost;
class CPlanWrapper;

class CGhostPlan {
 public:
  CGhostPlan();
  virtual ~CGhostPlan();
  CGhostPlan(const CGhostPlan&) = delete;
  CGhostPlan& operator=(const CGhostPlan&) = delete;

  void Init(AutomationHost& host, PlanDocumentRef document);
  bool IsValid() const;
  // Null before Init.
  CPlanWrapper* GetWrapper() const { return wrapper_.get(); }
  // Null when bound to no plan or the plan closed.
  CBrenmoDoc* GetDocument() const { return document_.Get(); }
  const PlanDocumentRef& GetDocumentRef() const { return document_; }

 private:
  PlanDocumentRef document_;
  std::unique_ptr<CPlanWrapper> wrapper_;
};

// The number and text of every plan-level object whose plan closed.
inline constexpr int kErrorPlanNotValid = 6880;

}  // namespace quel
