#pragma once
// A plan document as the automation objects hold it. Objects outlive their
// plan when a client keeps them after the plan closed; the reference then
// answers null instead of reaching the freed document. Each open plan has
// one life record, made with its automation link and cleared when the
// document goes, so a plan opened later at the same address is another
// plan to the reference.
#include <memory>

namespace quel {

class CBrenmoDoc;

struct PlanDocumentLife {
  CBrenmoDoc* document = nullptr;
};

class PlanDocumentRef {
 public:
  // Bound to no plan (the Plans collection's handle).
  PlanDocumentRef() = default;
  explicit PlanDocumentRef(std::shared_ptr<const PlanDocumentLife> life) : life_(std::move(life)) {}

  bool IsBound() const { return life_ != nullptr; }
  // Null when bound to no plan or the plan closed.
  CBrenmoDoc* Get() const { return life_ ? life_->document : nullptr; }

 private:
  std::shared_ptr<const PlanDocumentLife> life_;
};

}  // namespace quel
