#pragma once
// The handles of a plan's result graphs: the plan (answering null once it
// closed) and the one wrapper that keeps the graph between calls. Binding
// again keeps the wrapper, and with it the graph's choices, and clears its
// error number.
#include <memory>

#include "automation/binding/plan_document_ref.h"
#include "automation/graphs/histogram_wrapper.h"

namespace quel {

class CGhostHistogram {
 public:
  CGhostHistogram() = default;
  virtual ~CGhostHistogram() = default;
  CGhostHistogram(const CGhostHistogram&) = delete;
  CGhostHistogram& operator=(const CGhostHistogram&) = delete;

  void Init(PlanDocumentRef document);
  // While the plan is open.
  bool IsValid() const { return document_.Get() != nullptr; }
  CHistogramWrapper& GetWrapper() { return *wrapper_; }

 private:
  PlanDocumentRef document_;
  std::unique_ptr<CHistogramWrapper> wrapper_;
};

}  // namespace quel
