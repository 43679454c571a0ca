// Probabilistic existence: a task exists in an iteration unless its
// percent is below sample x 100 (so a task of 100 % always exists).
#include "risk/sampling/apply_samples.h"
#include "risk/risk.h"

namespace quel {

void RiskSampleApplier::ApplyExistenceRisks() {
  if (!prepared_) return;
  for (const ExistenceChoice& choice : shape_->lists.existence) {
    if (choice.probability < SampleOf(choice.riskIndex) * 100.0)
      switches_.RemoveTask(choice.task, choice.removeLinks);
  }
}

}  // namespace quel
