#include "risk/sampling/apply_samples.h"

#include "model/records/plan_records.h"
#include "risk/risk.h"
#include "risk/sampling/iteration_samples.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_random.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

RiskSampleApplier::RiskSampleApplier(PlanRecords& records, PlanCalendars& calendars, IRiskIterationServices& services)
    : records_(records), planCalendars_(calendars), services_(services) {}

void RiskSampleApplier::PrepareRun(std::span<const CRisk* const> risks, const PreparedRiskInputs& inputs,
                                   const RiskCalendarRunValues& calendarValues) {
  inputs_ = &inputs;
  twins_.Build(records_);
  lists_ = BuildIterationLists(records_, risks, twins_);
  snapshot_.Save(records_, lists_.AssignmentPlaces(), lists_.SubResourcePlaces());
  switches_.Prepare(records_, twins_);
  calendars_.Prepare(planCalendars_, lists_.calendarRisks, calendarValues, services_);
  prepared_ = true;
}

void RiskSampleApplier::FreeRunData() {
  lists_ = RiskIterationLists();
  twins_ = LinkTwinTable();
  snapshot_.Release();
  switches_.Release();
  calendars_.Release();
  choiceMode_ = RiskChoiceMode::kBySample;
  inputs_ = nullptr;
  prepared_ = false;
}

void RiskSampleApplier::ResetIterationState(bool restoreIgnoredTasks) {
  if (!prepared_) return;
  snapshot_.Restore(records_, restoreIgnoredTasks);
  switches_.ClearRemoved();
}

void RiskSampleApplier::ApplyRiskSamples(int iteration, RiskRandomGenerator& generator) {
  if (!prepared_) return;
  ApplySampledValues(iteration);
  ApplyLinkRisks();
  ApplyBranchRisks(iteration);
  ApplyExistenceRisks();
  ApplyCalendarRisks(generator);
  if (!lists_.subResources.empty()) services_.RollUpSubResourceQuantities();
}

void RiskSampleApplier::ApplyRiskSamples(const IterationSamples& samples) {
  samples_ = samples.values;
  RiskRandomGenerator calendarDraws = samples.calendarDraws;
  ApplyRiskSamples(samples.iteration, calendarDraws);
  samples_ = {};
}

double RiskSampleApplier::SampleOf(int riskIndex) const {
  const auto position = static_cast<std::size_t>(riskIndex);
  return position < samples_.size() ? samples_[position] : 0.0;
}

double RiskSampleApplier::ValueOf(const CRisk& risk, int riskIndex, int iteration) const {
  return inputs_->At(riskIndex).ValueOfSample(risk, iteration, SampleOf(riskIndex));
}

void RiskSampleApplier::ApplyCalendarRisks(RiskRandomGenerator& generator) {
  if (prepared_) calendars_.Apply(planCalendars_, generator);
}

void RiskSampleApplier::RestoreRiskCalendars() {
  if (prepared_) calendars_.Restore(planCalendars_);
}

}  // namespace quel
