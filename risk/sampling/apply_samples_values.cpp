// Sampled values: remaining durations (with the percentage lags measured on
// them), assignment quantities and sub-resource values.
#include <algorithm>

#include "model/links/percentage_lags.h"
#include "model/records/plan_records.h"
#include "risk/sampling/apply_samples.h"
#include "risk/risk.h"
#include "risk/sampling/sampling_table.h"

namespace quel {

void RiskSampleApplier::ApplySampledValues(int iteration) {
  if (!prepared_) return;
  for (const DurationSample& sample : shape_->lists.durations) {
    // Whole periods, truncated toward zero; a duration cannot be negative.
    const int value = std::max(0, TruncateToInt(ValueOf(*sample.risk, sample.riskIndex, iteration)));
    CTask& task = *records_.GetTask(sample.task);
    task.RemainingDuration = value;
    task.SavedRemainingDuration = value;
  }
  for (const int task : shape_->lists.percentLagTasks) UpdatePredecessorPercentLags(records_, task, nullptr);
  for (const AssignmentSample& sample : shape_->lists.assignments)
    records_.GetAssignment(sample.assignment)->Amount = ValueOf(*sample.risk, sample.riskIndex, iteration);
  for (const SubResourceSample& sample : shape_->lists.subResources) {
    CResource& resource = *records_.GetResource(sample.resource);
    resource.SubResources[static_cast<std::size_t>(sample.entry)].Amount =
        ValueOf(*sample.risk, sample.riskIndex, iteration);
  }
}

}  // namespace quel
