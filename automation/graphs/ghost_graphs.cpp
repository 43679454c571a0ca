#include "automation/graphs/ghost_graphs.h"

#include <utility>

namespace quel {

void CGhostHistogram::Init(PlanDocumentRef document) {
  // Another plan's graph keeps nothing of this one's choices.
  const bool samePlan = wrapper_ != nullptr && document_.Get() != nullptr && document_.Get() == document.Get();
  document_ = document;
  if (samePlan)
    wrapper_->ClearError();
  else
    wrapper_ = std::make_unique<CHistogramWrapper>(std::move(document));
}

}  // namespace quel
