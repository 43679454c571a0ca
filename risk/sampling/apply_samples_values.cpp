// Sampled values: remaining durations (with the percentage lags measured on
// them), assignment quantities and sub-resource values.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/links/percentage_lags.h"
#include "model/records/plan_records.h"
#include "risk/sampling/apply_samples.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/sampling_table.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

void RiskSampleApplier::ListDurationDraws() {
  durationDraws_.clear();
  durationDraws_.reserve(shape_->lists.durations.size());
  for (const DurationSample& sample : shape_->lists.durations) {
    const CRisk& risk = *sample.risk;
    DurationDraw draw;
    if (risk.m_bPreDrawn) {
      draw.preDrawn = risk.m_vecPreDrawn.data();
      draw.preDrawnCount = risk.m_vecPreDrawn.size();
    }
    // As the prepared input turns a number into a value.
    if (risk.m_nType == kRiskTypeUniform) {
      draw.way = DurationDraw::Way::kUniform;
      draw.minimum = risk.Param(kRiskParamMin);
      draw.maximum = risk.Param(kRiskParamMax) + (risk.m_nKind == kRiskKindDuration ? 1.0 : 0.0);
    } else if (risk.m_nType != kRiskTypeDiscrete && risk.m_nType >= 0 && risk.m_nType < kRiskTypeCount) {
      draw.way = DurationDraw::Way::kTable;
      draw.table = &inputs_->At(sample.riskIndex).GetSamplingTable();
    }
    durationDraws_.push_back(draw);
  }
}

double RiskSampleApplier::DurationValueOf(const DurationSample& sample, const DurationDraw& draw, int iteration) const {
  if (draw.way == DurationDraw::Way::kInput) return ValueOf(*sample.risk, sample.riskIndex, iteration);
  const bool preDrawn = iteration >= 0 && static_cast<std::size_t>(iteration) < draw.preDrawnCount;
  const double u = preDrawn ? draw.preDrawn[static_cast<std::size_t>(iteration)] : SampleOf(sample.riskIndex);
  if (draw.way == DurationDraw::Way::kUniform) return draw.minimum + u * (draw.maximum - draw.minimum);
  return draw.table->Lookup(u);
}

void RiskSampleApplier::ApplySampledValues(int iteration) {
  if (!prepared_) return;
  const std::vector<DurationSample>& durations = shape_->lists.durations;
  for (std::size_t d = 0; d < durations.size(); ++d) {
    const DurationSample& sample = durations[d];
    // Whole periods, truncated toward zero; a duration cannot be negative.
    const int value = std::max(0, TruncateToInt(DurationValueOf(sample, durationDraws_[d], iteration)));
    CTask& task = *records_.GetTask(sample.task);
    task.RemainingDuration = value;
    task.SavedRemainingDuration = value;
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
