#include "risk/sampling/apply_samples.h"

#include <utility>

#include "model/records/plan_records.h"
#include "risk/risk.h"
#include "risk/sampling/apply_samples_duration_draws.h"
#include "risk/sampling/iteration_samples.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_random.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

const std::shared_ptr<const IterationPlanShape>& EmptyIterationPlanShape() {
  static const std::shared_ptr<const IterationPlanShape> empty = std::make_shared<const IterationPlanShape>();
  return empty;
}

}  // namespace

IterationPlanShape::IterationPlanShape() = default;

IterationPlanShape::~IterationPlanShape() { delete durationDraws.load(std::memory_order_acquire); }

std::shared_ptr<const IterationPlanShape> BuildIterationPlanShape(const PlanRecords& records,
                                                                  std::span<const CRisk* const> risks) {
  auto shape = std::make_shared<IterationPlanShape>();
  shape->twins.Build(records);
  shape->lists = BuildIterationLists(records, risks, shape->twins);
  return shape;
}

RiskSampleApplier::RiskSampleApplier(PlanRecords& records, PlanCalendars& calendars, IRiskIterationServices& services)
    : records_(records), planCalendars_(calendars), services_(services), shape_(EmptyIterationPlanShape()) {}

RiskSampleApplier::~RiskSampleApplier() = default;

void RiskSampleApplier::PrepareRun(std::span<const CRisk* const> risks, const PreparedRiskInputs& inputs,
                                   const RiskCalendarRunValues& calendarValues) {
  PrepareRun(risks, inputs, calendarValues, nullptr);
}

void RiskSampleApplier::PrepareRun(std::span<const CRisk* const> risks, const PreparedRiskInputs& inputs,
                                   const RiskCalendarRunValues& calendarValues,
                                   std::shared_ptr<const IterationPlanShape> shape) {
  // Another plan's link table would pair and switch other records.
  if (shape == nullptr || shape->twins.LinkCount() != records_.GetLinkCount()) {
    shape = BuildIterationPlanShape(records_, risks);
  }
  shape_ = std::move(shape);
  inputs_ = &inputs;
  const RiskIterationLists& lists = shape_->lists;
  snapshot_.Save(records_, lists.AssignmentPlaces(), lists.SubResourcePlaces());
  switches_.Prepare(records_, shape_->twins);
  calendars_.Prepare(planCalendars_, lists.calendarRisks, calendarValues, services_);
  ListIterationChanges();
  ListDurationDraws(inputs);
  // A run's caller says for itself that nothing else writes its records.
  writtenElsewhere_ = true;
  everyRecordOwed_ = true;
  prepared_ = true;
}

void RiskSampleApplier::ListIterationChanges() {
  changedTasks_.clear();
  changedLinks_.clear();
  const RiskIterationLists& lists = shape_->lists;
  changesListed_ = lists.branchRisks.empty() && lists.existence.empty();
  for (const DurationSample& sample : lists.durations) changedTasks_.push_back(sample.task);
  // A percentage lag's two halves: in the task's block and in the blocks of
  // the tasks it names.
  // Read only: a plan copy's records read in place stay shared.
  const PlanRecords& records = records_;
  const auto listBlock = [&](int t) {
    const CTask* task = records.TryGetTask(t);
    if (task == nullptr || !records.IsLinkBlockInTable(*task)) return;
    for (int i = task->FirstLink; i < task->FirstLink + task->PredecessorCount + task->SuccessorCount; ++i)
      changedLinks_.push_back(i);
  };
  for (const int t : lists.percentLagTasks) {
    listBlock(t);
    const CTask& task = *records.GetTask(t);
    if (!records.IsLinkBlockInTable(task)) continue;
    for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) listBlock(records.GetLink(i)->Task);
  }
  for (const LinkChoice& choice : lists.linkChoices) {
    changedLinks_.push_back(choice.half);
    changedLinks_.push_back(choice.twin);
  }
  ListRecordDurationTasks();
}

void RiskSampleApplier::ListRecordDurationTasks() {
  recordTasks_.clear();
  for (const DurationSample& sample : shape_->lists.durations) {
    // The analysis takes a normal task's duration alone; another type's
    // load does more with it.
    const CTask* task = std::as_const(records_).TryGetTask(sample.task);
    if (analysis_ == nullptr || task == nullptr || task->TaskType != kTaskNormal) recordTasks_.push_back(sample.task);
  }
}

void RiskSampleApplier::ListDurationDraws(const PreparedRiskInputs& inputs) {
  ownDurationDraws_.reset();
  const std::vector<DurationSample>& durations = shape_->lists.durations;
  const auto fits = [&](const DurationDrawTable* draws) {
    return draws != nullptr && &draws->Inputs() == &inputs && draws->Count() == durations.size();
  };
  const DurationDrawTable* shared = shape_->durationDraws.load(std::memory_order_acquire);
  if (fits(shared)) {
    durationDraws_ = shared;
    return;
  }
  auto made = std::make_unique<DurationDrawTable>(durations, inputs);
  // The first applier to get here gives the shape its draws; one that lost
  // the race takes the winner's, and one of another run keeps its own.
  const DurationDrawTable* expected = nullptr;
  if (shared == nullptr &&
      shape_->durationDraws.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) {
    durationDraws_ = made.release();
    return;
  }
  if (fits(expected)) {
    durationDraws_ = expected;
    return;
  }
  ownDurationDraws_ = std::move(made);
  durationDraws_ = ownDurationDraws_.get();
}

void RiskSampleApplier::SetIterationAnalysis(TimeAnalysis* analysis) {
  analysis_ = analysis;
  if (prepared_) ListRecordDurationTasks();
}

bool RiskSampleApplier::IterationChanges(std::span<const int>& tasks, std::span<const int>& links) const {
  tasks = {};
  links = {};
  if (!prepared_ || !changesListed_) return false;
  tasks = recordTasks_;
  links = changedLinks_;
  return true;
}

void RiskSampleApplier::FreeRunData() {
  shape_ = EmptyIterationPlanShape();
  std::vector<int>().swap(changedTasks_);
  std::vector<int>().swap(changedLinks_);
  std::vector<int>().swap(recordTasks_);
  durationDraws_ = nullptr;
  ownDurationDraws_.reset();
  changesListed_ = false;
  snapshot_.Release();
  switches_.Release();
  calendars_.Release();
  choiceMode_ = RiskChoiceMode::kBySample;
  inputs_ = nullptr;
  prepared_ = false;
}

void RiskSampleApplier::ResetIterationState(bool restoreIgnoredTasks) {
  if (!prepared_) return;
  if (everyRecordOwed_ || writtenElsewhere_ || restoreIgnoredTasks != lastRestoredIgnored_) {
    snapshot_.Restore(records_, restoreIgnoredTasks);
  } else {
    // The sampled durations write only the two durations of their tasks,
    // both of them in every iteration: when the samples follow, what they
    // write is what the reset would put back first. Whatever else wrote a
    // task is in the switches' list.
    if (!samplesFollowReset_) snapshot_.RestoreDurations(records_, restoreIgnoredTasks, changedTasks_);
    snapshot_.RestoreTasks(records_, restoreIgnoredTasks, switches_.WrittenTasks());
    snapshot_.RestoreLinks(records_, restoreIgnoredTasks, changedLinks_);
    snapshot_.RestoreLinks(records_, restoreIgnoredTasks, switches_.WrittenLinks());
    snapshot_.RestoreAmounts(records_);
  }
  everyRecordOwed_ = writtenElsewhere_;
  lastRestoredIgnored_ = restoreIgnoredTasks;
  switches_.ClearRemoved();
}

void RiskSampleApplier::ApplyRiskSamples(int iteration, RiskRandomGenerator& generator) {
  if (!prepared_) return;
  ApplySampledValues(iteration);
  ApplyLinkRisks();
  ApplyBranchRisks(iteration);
  ApplyExistenceRisks();
  ApplyCalendarRisks(generator);
  if (!shape_->lists.subResources.empty()) services_.RollUpSubResourceQuantities();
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
