// Sampled values: remaining durations (with the percentage lags measured on
// them), assignment quantities and sub-resource values.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "model/links/percentage_lags.h"
#include "model/records/plan_records.h"
#include "risk/sampling/apply_samples.h"
#include "risk/risk.h"
#include "risk/sampling/apply_samples_duration_draws.h"
#include "risk/sampling/sampling_table.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

void RiskSampleApplier::ApplySampledValues(int iteration) {
  if (!prepared_) return;
  const std::vector<DurationSample>& durations = shape_->lists.durations;
  const DurationDrawTable& draws = *durationDraws_;
  // Only the switches read an ignore duration in an iteration.
  const bool ignoreDurationsRead = !samplesFollowReset_ || !changesListed_;
  const bool outsideRecords = durationsOutsideRecords_ && analysis_ != nullptr && !ignoreDurationsRead &&
                              shape_->lists.percentLagTasks.empty();
  for (std::size_t d = 0; d < durations.size(); ++d) {
    const DurationSample& sample = durations[d];
    const double drawn = draws.ThroughInput(d) ? ValueOf(*sample.risk, sample.riskIndex, iteration)
                                               : draws.ValueOf(d, draws.NumberOf(d, iteration, SampleOf(sample.riskIndex)));
    // Whole periods, truncated toward zero; a duration cannot be negative.
    const int value = std::max(0, TruncateToInt(drawn));
    // The analysis takes a normal task's duration alone.
    if (outsideRecords && std::as_const(records_).GetTask(sample.task)->TaskType == kTaskNormal) {
      analysis_->SetRiskIterationDuration(sample.task, value, false);
      continue;
    }
    CTask& task = *records_.GetTask(sample.task);
    task.RemainingDuration = value;
    if (ignoreDurationsRead) task.SavedRemainingDuration = value;
    if (analysis_ != nullptr) analysis_->SetRiskIterationDuration(sample.task, value);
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
