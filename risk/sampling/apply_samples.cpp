/*
 * Prepares a run's tables, resets the plan's records between iterations and runs the sampling
 * steps in order. PrepareRun settles the shape first, since the snapshot, the change lists and the
 * duration draws are all built from its lists. Appliers that hold the same shape share its
 * snapshot and draw table through atomic pointers, and an applier they do not fit keeps its own.
 * Each reset then puts back either every record or just the listed ones, depending on who may have
 * written them.
 */
#include "risk/sampling/apply_samples.h"

#include <atomic>
#include <memory>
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

// The first applier to prepare a run with a shape gives it what it made
// (`made`, for a `place` it found empty); one that lost the race takes the
// winner's where that `fits` it, and one whose plan it does not fit keeps
// its own (`own`). Returns what the applier reads.
template <typename T, typename Fits>
const T* ShareWithShape(std::atomic<const T*>& place, const T* found, std::unique_ptr<T> made,
                        std::unique_ptr<T>& own, Fits fits) {
  // The exchange succeeds only on an empty place, and the shape then owns the object, hence the
  // release. A lost race leaves the winner in expected. When found was there but did not fit,
  // expected stays null, so fits must accept null and answer false.
  const T* expected = nullptr;
  if (found == nullptr && place.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) {
    return made.release();
  }
  if (fits(expected)) return expected;
  own = std::move(made);
  return own.get();
}

// Appliers without a run all point to this one shape, so shape_ can be read without a null check.
const std::shared_ptr<const IterationPlanShape>& EmptyIterationPlanShape() {
  static const std::shared_ptr<const IterationPlanShape> empty = std::make_shared<const IterationPlanShape>();
  return empty;
}

}  // namespace

IterationPlanShape::IterationPlanShape() = default;

// Deletes what ShareWithShape released into the two places. Appliers read those objects through
// plain pointers and must hold the shape for as long as they do.
IterationPlanShape::~IterationPlanShape() {
  delete durationDraws.load(std::memory_order_acquire);
  delete snapshot.load(std::memory_order_acquire);
}

std::shared_ptr<const IterationPlanShape> BuildIterationPlanShape(const PlanRecords& records,
                                                                  std::span<const CRisk* const> risks) {
  auto shape = std::make_shared<IterationPlanShape>();
  // The twins come first because the lists are built from them.
  shape->twins.Build(records);
  shape->lists = BuildIterationLists(records, risks, shape->twins);
  shape->durationTasks.reserve(shape->lists.durations.size());
  for (const DurationSample& sample : shape->lists.durations) shape->durationTasks.push_back(sample.task);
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
  // Kept by address, which is also how ListDurationDraws tells one run's inputs from another's.
  inputs_ = &inputs;
  const RiskIterationLists& lists = shape_->lists;
  // Has to run while the records are still in their starting state, and after shape_ is set, whose
  // lists name the assignment and sub-resource places to save.
  TakeSnapshot();
  switches_.Prepare(records_, shape_->twins);
  calendars_.Prepare(planCalendars_, lists.calendarRisks, calendarValues, services_);
  ListIterationChanges();
  ListDurationDraws(inputs);
  // A run's caller says for itself that nothing else writes its records.
  writtenElsewhere_ = true;
  // Makes the first reset a full one, whatever lastRestoredIgnored_ still holds from an earlier
  // run.
  everyRecordOwed_ = true;
  prepared_ = true;
}

void RiskSampleApplier::ListIterationChanges() {
  changedLinks_.clear();
  const RiskIterationLists& lists = shape_->lists;
  // Only IterationChanges obeys this flag. The links are listed in either case, because the
  // partial reset restores them from changedLinks_.
  changesListed_ = lists.branchRisks.empty() && lists.existence.empty();
  // A percentage lag's two halves: in the task's block and in the blocks of
  // the tasks it names.
  // Read only: a plan copy's records read in place stay shared.
  const PlanRecords& records = records_;
  const auto listBlock = [&](int t) {
    const CTask* task = records.TryGetTask(t);
    if (task == nullptr || !records.IsLinkBlockInTable(*task)) return;
    // A task's block holds its predecessor links and then its successor links: with FirstLink 10,
    // two predecessors and three successors it covers 10 to 14.
    for (int i = task->FirstLink; i < task->FirstLink + task->PredecessorCount + task->SuccessorCount; ++i)
      changedLinks_.push_back(i);
  };
  for (const int t : lists.percentLagTasks) {
    listBlock(t);
    const CTask& task = *records.GetTask(t);
    if (!records.IsLinkBlockInTable(task)) continue;
    // Walks the predecessor part alone and lists the whole block of each task named there, which
    // brings in the other halves. A link can be listed more than once.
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
    // A task stays listed unless an analysis is attached and the task is a normal one; a missing
    // task is listed too.
    if (analysis_ == nullptr || task == nullptr || task->TaskType != kTaskNormal) recordTasks_.push_back(sample.task);
  }
}

void RiskSampleApplier::TakeSnapshot() {
  const RiskIterationLists& lists = shape_->lists;
  ownSnapshot_.reset();
  // Sharing depends on the saved values matching these records, not just on a common shape, since
  // a reset from another plan state would write wrong values.
  const auto matches = [&](const IterationSnapshot* saved) {
    return saved != nullptr && saved->Matches(records_, lists.AssignmentPlaces(), lists.SubResourcePlaces());
  };
  const IterationSnapshot* shared = shape_->snapshot.load(std::memory_order_acquire);
  if (matches(shared)) {
    snapshot_ = shared;
    return;
  }
  auto made = std::make_unique<IterationSnapshot>();
  made->Save(records_, lists.AssignmentPlaces(), lists.SubResourcePlaces());
  snapshot_ = ShareWithShape(shape_->snapshot, shared, std::move(made), ownSnapshot_, matches);
}

void RiskSampleApplier::ListDurationDraws(const PreparedRiskInputs& inputs) {
  ownDurationDraws_.reset();
  const std::vector<DurationSample>& durations = shape_->lists.durations;
  const auto fits = [&](const DurationDrawTable* draws) {
    // Draws made for other inputs are refused even if the count agrees, as they would sample from
    // another run's tables.
    return draws != nullptr && &draws->Inputs() == &inputs && draws->Count() == durations.size();
  };
  const DurationDrawTable* shared = shape_->durationDraws.load(std::memory_order_acquire);
  if (fits(shared)) {
    durationDraws_ = shared;
    return;
  }
  durationDraws_ = ShareWithShape(shape_->durationDraws, shared, std::make_unique<DurationDrawTable>(durations, inputs),
                                  ownDurationDraws_, fits);
}

void RiskSampleApplier::SetIterationAnalysis(TimeAnalysis* analysis) {
  analysis_ = analysis;
  // Before PrepareRun there is nothing to list yet; PrepareRun builds the list itself with the
  // analysis set here.
  if (prepared_) ListRecordDurationTasks();
}

bool RiskSampleApplier::IterationChanges(std::span<const int>& tasks, std::span<const int>& links) const {
  tasks = {};
  links = {};
  if (!prepared_ || !changesListed_) return false;
  // The spans view the applier's own vectors and hold only until these are rebuilt or freed.
  tasks = recordTasks_;
  links = changedLinks_;
  return true;
}

void RiskSampleApplier::FreeRunData() {
  // The shared snapshot goes with the shape.
  snapshot_ = nullptr;
  ownSnapshot_.reset();
  shape_ = EmptyIterationPlanShape();
  // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
  std::vector<int>().swap(changedLinks_);
  std::vector<int>().swap(recordTasks_);
  durationDraws_ = nullptr;
  ownDurationDraws_.reset();
  changesListed_ = false;
  switches_.Release();
  calendars_.Release();
  choiceMode_ = RiskChoiceMode::kBySample;
  inputs_ = nullptr;
  prepared_ = false;
}

void RiskSampleApplier::ResetIterationState(bool restoreIgnoredTasks) {
  if (!prepared_) return;
  // A partial reset is enough only if the applier alone wrote since the last reset and that one
  // treated ignored tasks the same way. A changed restoreIgnoredTasks alters records that no list
  // names.
  if (everyRecordOwed_ || writtenElsewhere_ || restoreIgnoredTasks != lastRestoredIgnored_) {
    snapshot_->Restore(records_, restoreIgnoredTasks);
  } else {
    // The sampled durations write only the two durations of their tasks,
    // both of them in every iteration: when the samples follow, what they
    // write is what the reset would put back first. Whatever else wrote a
    // task is in the switches' list.
    if (!samplesFollowReset_) snapshot_->RestoreDurations(records_, restoreIgnoredTasks, shape_->durationTasks);
    snapshot_->RestoreTasks(records_, restoreIgnoredTasks, switches_.WrittenTasks());
    snapshot_->RestoreLinks(records_, restoreIgnoredTasks, changedLinks_);
    snapshot_->RestoreLinks(records_, restoreIgnoredTasks, switches_.WrittenLinks());
    snapshot_->RestoreAmounts(records_);
  }
  // While others may write, the next reset is full again. After SetRecordsWrittenElsewhere(true)
  // and then false, one more full reset follows, and the partial ones start after it.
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
  // The roll-up reads the sub-resource values written by the first step, so it is skipped when no
  // risk changes them.
  if (!shape_->lists.subResources.empty()) services_.RollUpSubResourceQuantities();
}

void RiskSampleApplier::ApplyRiskSamples(const IterationSamples& samples) { ApplyRiskSamples(samples, samples.values); }

void RiskSampleApplier::ApplyRiskSamples(const IterationSamples& samples, std::span<const double> values) {
  samples_ = values;
  // Draws from a copy, so the sample set stays unchanged and applying it again gives the same
  // calendar draws.
  RiskRandomGenerator calendarDraws = samples.calendarDraws;
  ApplyRiskSamples(samples.iteration, calendarDraws);
  // Drops the view, so that no later step reads numbers the caller may have freed.
  samples_ = {};
}

double RiskSampleApplier::SampleOf(int riskIndex) const {
  // A negative index turns into a huge position and so gives 0 as well.
  const auto position = static_cast<std::size_t>(riskIndex);
  return position < samples_.size() ? samples_[position] : 0.0;
}

double RiskSampleApplier::ValueOf(const CRisk& risk, int riskIndex, int iteration) const {
  return inputs_->At(riskIndex).ValueOfSample(risk, iteration, SampleOf(riskIndex));
}

void RiskSampleApplier::ApplyCalendarRisks(RiskRandomGenerator& generator) {
  // The step can be called on its own, so it checks for a prepared run itself.
  if (prepared_) calendars_.Apply(planCalendars_, generator);
}

void RiskSampleApplier::RestoreRiskCalendars() {
  if (prepared_) calendars_.Restore(planCalendars_);
}

}  // namespace quel
