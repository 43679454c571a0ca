#pragma once
// The handles of a plan's result graphs: the plan (answering null once it
// closed) and the one wrapper that keeps the graph between calls. Binding
// again to the same plan keeps the wrapper, and with it the graph's
// choices, and clears its error number; another plan gets a new one.
#include <memory>
#include <utility>

#include "automation/binding/plan_document_ref.h"
#include "automation/graphs/distribution_analyzer_wrapper.h"
#include "automation/graphs/histogram_wrapper.h"
#include "automation/graphs/tornado_graph_wrapper.h"

namespace quel {

template <typename Wrapper>
class CGhostPlanGraph {
 public:
  CGhostPlanGraph() = default;
  virtual ~CGhostPlanGraph() = default;
  CGhostPlanGraph(const CGhostPlanGraph&) = delete;
  CGhostPlanGraph& operator=(const CGhostPlanGraph&) = delete;

  void Init(PlanDocumentRef document) {
    const bool samePlan = wrapper_ != nullptr && document_.Get() != nullptr && document_.Get() == document.Get();
    document_ = document;
    if (samePlan)
      wrapper_->ClearError();
    else
      wrapper_ = std::make_unique<Wrapper>(std::move(document));
  }
  // While the plan is open.
  bool IsValid() const { return document_.Get() != nullptr; }
  Wrapper& GetWrapper() { return *wrapper_; }

 private:
  PlanDocumentRef document_;
  std::unique_ptr<Wrapper> wrapper_;
};

using CGhostHistogram = CGhostPlanGraph<CHistogramWrapper>;
using CGhostTornadoGraph = CGhostPlanGraph<CTornadoGraphWrapper>;

// The handle of the distribution analyzer: it belongs to no plan, so it is
// always valid.
class CGhostDistributionAnalyzer {
 public:
  explicit CGhostDistributionAnalyzer(AutomationHost& host) : wrapper_(host) {}
  bool IsValid() const { return true; }
  CDistributionAnalyzerWrapper& GetWrapper() { return wrapper_; }

 private:
  CDistributionAnalyzerWrapper wrapper_;
};

}  // namespace quel
