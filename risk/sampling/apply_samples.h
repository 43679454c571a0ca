#pragma once
// Applying one iteration's samples to the plan, and putting the plan back.
//
// A Monte Carlo run (iteration i from 0) calls, per iteration:
// ResetIterationState, then draws every risk's sample (through the run's
// sampler, into an iteration's sample set), then ApplyRiskSamples, then the risk time analysis. An applier reads the risks
// and writes only its own plan, so appliers of several copies of a plan can
// apply sample sets side by side. The samples change, in
// this order: sampled remaining durations; percentage lags that follow them;
// assignment quantities; sub-resource values; the choice of one link among a
// task's uncertain links; the choice of one branch among a task's uncertain
// successors (and the hiding of summaries whose sub-tasks all vanished); the
// existence of tasks; lost working time in calendars. Tasks and links are
// switched off with the plan's own "Ignore Task" and "Ignore Link" flags.
//
// Everything the iterations need is looked up and saved by PrepareRun, so an
// iteration allocates nothing (except the text of a summary warning) and
// costs time linear in the plan's tasks and links. The plan's tables must
// not change shape between PrepareRun and FreeRunData. At the end of the run
// the driver restores the plan with ResetIterationState(false) and
// RestoreRiskCalendars.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "risk/sampling/iteration_calendars.h"
#include "risk/sampling/iteration_link_twins.h"
#include "risk/sampling/iteration_lists.h"
#include "risk/sampling/iteration_snapshot.h"
#include "risk/sampling/iteration_task_switches.h"
#include "risk/run/test_run_choice.h"

namespace quel {

class CRisk;
class DurationDrawTable;
struct IterationSamples;
class PlanCalendars;
class PlanRecords;
class PreparedRiskInputs;
class RiskRandomGenerator;
class TimeAnalysis;

// What applying samples needs of the plan document beyond its records and
// calendars.
class IRiskIterationServices : public IRiskDateParser {
 public:
  // Adds a message to the run's errors list.
  virtual void AddRunError(const std::string& text) = 0;
  // Recomputes the resources' rolled-up quantities after sub-resource values
  // changed.
  virtual void RollUpSubResourceQuantities() = 0;
};

// What the iterations walk that follows from the plan's network and risk
// list alone: the two halves of every link and the iteration lists. Copies
// of one plan loaded alike have the same, so their appliers share one,
// built once and never written afterwards.
struct IterationPlanShape {
  IterationPlanShape();
  IterationPlanShape(const IterationPlanShape&) = delete;
  IterationPlanShape& operator=(const IterationPlanShape&) = delete;
  ~IterationPlanShape();

  // Whether `other` holds the same twins and lists (built from records
  // that pair and list alike).
  bool SameTables(const IterationPlanShape& other) const {
    return twins == other.twins && lists == other.lists && durationTasks == other.durationTasks;
  }

  LinkTwinTable twins;
  RiskIterationLists lists;
  // The task of each of lists.durations, in their order: the tasks whose
  // durations every iteration writes (one list for every applier of the
  // shape, not one each).
  std::vector<int> durationTasks;
  // What the sampled durations are read from, for the run's prepared
  // inputs: made by the first applier that prepares a run with the shape,
  // read by the others; owned here.
  mutable std::atomic<const DurationDrawTable*> durationDraws{nullptr};
  // What every iteration's reset puts back, saved by the first applier that
  // prepares a run with the shape and read by the others whose records hold
  // the same (plan copies loaded alike); owned here.
  mutable std::atomic<const IterationSnapshot*> snapshot{nullptr};
};
std::shared_ptr<const IterationPlanShape> BuildIterationPlanShape(const PlanRecords& records,
                                                                  std::span<const CRisk* const> risks);

// The colour of a task's bar while it is removed in an iteration: white.
inline constexpr std::int32_t kRemovedTaskBarColour = 0x00FFFFFF;

class RiskSampleApplier {
 public:
  // All three must outlive the applier.
  RiskSampleApplier(PlanRecords& records, PlanCalendars& calendars, IRiskIterationServices& services);
  RiskSampleApplier(const RiskSampleApplier&) = delete;
  RiskSampleApplier& operator=(const RiskSampleApplier&) = delete;
  ~RiskSampleApplier();

  // Before the first iteration, with the plan in the state every iteration
  // starts from: saves what the reset restores and builds the lists the
  // iterations walk. `risks` is the plan's risk list (elements name risks by
  // position) and `inputs` the run's data prepared from it (sampling tables),
  // by the same positions; both are read in place, never written, until
  // FreeRunData, so they must outlive the run.
  void PrepareRun(std::span<const CRisk* const> risks, const PreparedRiskInputs& inputs,
                  const RiskCalendarRunValues& calendarValues);
  // The same with the twins and lists of `shape`, built from a plan loaded
  // as this one was (another copy of the same plan, same risk list); a
  // shape whose tables do not fit these records is not used, and the
  // applier builds its own.
  void PrepareRun(std::span<const CRisk* const> risks, const PreparedRiskInputs& inputs,
                  const RiskCalendarRunValues& calendarValues, std::shared_ptr<const IterationPlanShape> shape);
  // The twins and lists of the run (empty before PrepareRun).
  const std::shared_ptr<const IterationPlanShape>& Shape() const { return shape_; }
  // After the run: frees what PrepareRun built; links and branch risks
  // choose by sample again.
  void FreeRunData();
  // How links and branch risks choose their entry: by sample in every Monte
  // Carlo iteration (the default), by probability in the test run.
  void SetChoiceMode(RiskChoiceMode mode) { choiceMode_ = mode; }
  RiskChoiceMode GetChoiceMode() const { return choiceMode_; }

  // Puts the records back as PrepareRun found them; no task is removed.
  // With restoreIgnoredTasks the plan's own ignored tasks take part too
  // (their ignore duration back, the flag cleared) and no link is ignored.
  // Calendars are restored by the calendar step and RestoreRiskCalendars.
  // Only the records the applier wrote since the last reset are put back
  // when nothing else may have written them (see SetRecordsWrittenElsewhere)
  // and the last reset had the same restoreIgnoredTasks; otherwise, and at
  // the first reset, every record is.
  void ResetIterationState(bool restoreIgnoredTasks);
  // Whether something besides the applier (levelling, a handler, a user
  // stepping through) may write the task and link values the reset puts
  // back. While it may, and at the next reset after it might have, the
  // reset puts back every record. True from PrepareRun until the caller
  // says otherwise.
  void SetRecordsWrittenElsewhere(bool written) {
    writtenElsewhere_ = written;
    if (written) everyRecordOwed_ = true;
  }
  // For a plan copy whose records only the run's own readers read, between
  // an iteration's samples and the next reset: the copy's time analysis.
  // Each sampled remaining duration of a normal task then goes straight
  // into the analysis' working data as well as into the record, and
  // IterationChanges leaves such a task out, so that the analysis does not
  // read its record again. Null (the default) detaches; it must outlive
  // the run otherwise.
  void SetIterationAnalysis(TimeAnalysis* analysis);
  // Whether every reset is followed by ApplyRiskSamples before anything
  // reads the task records, and nothing but the applier's own switches
  // reads the tasks' ignore durations (a plan copy of the run's workers):
  // a reset that puts back only what the applier wrote then leaves the
  // sampled durations, which the samples write again whatever they were,
  // as they are; and where no branch or existence risk switches tasks off
  // the samples leave the ignore durations (SavedRemainingDuration) as the
  // reset left them. Off by default: a reset alone puts every record back
  // and a sampled duration is the task's ignore duration too.
  void SetSamplesFollowEveryReset(bool follow) { samplesFollowReset_ = follow; }
  // For such a copy whose records every worker reads in place, so that
  // writing one takes a copy of its part of the table: a sampled duration
  // that goes straight to the iteration analysis is not written into the
  // record as well (the analysis holds it, and writes it there before
  // anything else reads the record). Taken only where nothing else in an
  // iteration reads the sampled durations from the records: the samples
  // follow every reset, no branch or existence risk switches tasks, and no
  // percentage lag follows them. Off by default.
  void SetDurationsOutsideRecords(bool outside) { durationsOutsideRecords_ = outside; }
  // The uniform numbers the steps below read, by position in the risk list
  // (0 for a position past the end). They are read in place: the caller
  // keeps them alive, and unchanged, while they are applied.
  void SetSamples(std::span<const double> samples) { samples_ = samples; }
  // Applies the numbers set by SetSamples as iteration i (counted from 0);
  // calendar risks draw their numbers from the generator.
  void ApplyRiskSamples(int iteration, RiskRandomGenerator& generator);
  // Applies a sample set the run's sampler drew, reading it in place.
  void ApplyRiskSamples(const IterationSamples& samples);
  // The same with the set's numbers held apart from it (where the sampler
  // that drew them keeps them).
  void ApplyRiskSamples(const IterationSamples& samples, std::span<const double> values);
  // The numbers the calendar risks take from the generator per iteration.
  int CalendarDrawCount() const { return calendars_.BlockCount(); }
  // Puts back the calendars that calendar risks changed.
  void RestoreRiskCalendars();

  // The steps of ApplyRiskSamples, in their order.
  void ApplySampledValues(int iteration);
  void ApplyLinkRisks();
  void ApplyBranchRisks(int iteration);
  void ApplyExistenceRisks();
  void ApplyCalendarRisks(RiskRandomGenerator& generator);

  // The iteration has removed the task (an existence risk that keeps its
  // links); ignored tasks show in their own flag.
  bool IsTaskRemovedInIteration(int task) const { return switches_.IsRemoved(task); }
  // The bar colour of a task in the iteration: white while it is removed.
  std::int32_t GetIterationBarColour(int task, std::int32_t colour) const {
    return IsTaskRemovedInIteration(task) ? kRemovedTaskBarColour : colour;
  }
  // The latest date of a calendar range that repeats every year.
  int GetLatestRiskCalendarDate() const { return calendars_.GetLatestRiskCalendarDate(); }
  const RiskIterationLists& Lists() const { return shape_->lists; }
  // The task and link records whose values may differ from one iteration
  // to the next (after the reset and the samples): the tasks with sampled
  // durations, the links of tasks with percentage lags (both halves) and
  // the probabilistic links. False, naming nothing, when branch or
  // existence risks switch tasks off, which spreads through the network.
  bool IterationChanges(std::span<const int>& tasks, std::span<const int>& links) const;
  IterationTaskSwitches& Switches() { return switches_; }
  bool IsPrepared() const { return prepared_; }

 private:
  void ApplyLinkRisk(const ChoiceRisk& risk);
  void ApplyBranchRisk(const ChoiceRisk& risk);
  void HideVanishedSummaries(int iteration);
  void ListIterationChanges();
  // The sampled-duration tasks the analysis must still read from their
  // records: all of them without an iteration analysis.
  void ListRecordDurationTasks();
  // The uniform number of the risk at a list position.
  double SampleOf(int riskIndex) const;
  // The sampled durations' draws of the run: the shape's, made by the
  // first applier that prepared a run with it, or the applier's own.
  void ListDurationDraws(const PreparedRiskInputs& inputs);
  // The snapshot the resets put back: the shape's where these records hold
  // what it saved, else one of its own.
  void TakeSnapshot();
  double ValueOf(const CRisk& risk, int riskIndex, int iteration) const;

  PlanRecords& records_;
  PlanCalendars& planCalendars_;
  IRiskIterationServices& services_;
  // Never null: an empty shape before PrepareRun and after FreeRunData.
  std::shared_ptr<const IterationPlanShape> shape_;
  // The links the sampled values and probabilistic links write in every
  // iteration (the tasks are the shape's durationTasks), from PrepareRun;
  // what IterationChanges names when listed.
  std::vector<int> changedLinks_;
  // What IterationChanges names of the tasks: the shape's durationTasks
  // less those whose durations go straight to the iteration analysis.
  std::vector<int> recordTasks_;
  const DurationDrawTable* durationDraws_ = nullptr;
  std::unique_ptr<DurationDrawTable> ownDurationDraws_;
  TimeAnalysis* analysis_ = nullptr;
  bool samplesFollowReset_ = false;
  bool durationsOutsideRecords_ = false;
  bool changesListed_ = false;
  bool writtenElsewhere_ = true;
  bool everyRecordOwed_ = true;
  bool lastRestoredIgnored_ = false;
  // The shape's snapshot, or ownSnapshot_ where the records differ from
  // the ones it was taken from; null until PrepareRun.
  const IterationSnapshot* snapshot_ = nullptr;
  std::unique_ptr<IterationSnapshot> ownSnapshot_;
  IterationTaskSwitches switches_;
  IterationCalendars calendars_;
  RiskChoiceMode choiceMode_ = RiskChoiceMode::kBySample;
  std::span<const double> samples_;
  const PreparedRiskInputs* inputs_ = nullptr;
  bool prepared_ = false;
};

}  // namespace quel
