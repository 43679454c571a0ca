// The plan document's Monte Carlo run: set-up, the iterations, the end of
// the run that puts the plan back, and the results-file services around it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/parallel_runs.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/risk/results/kept_risk_results.h"
#include "document/cashflow/pcf_data.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/document_messages.h"
#include "document/document_parts.h"
#include "document/risk/risk_run_host.h"
#include "document/risk/risk_run_sensitivity.h"
#include "document/risk/risk_run_services.h"
#include "document/risk/risk_worker_loaders.h"
#include "document/risk/risk_worker_plan.h"
#include "document/string_ids.h"
#include "model/plan_texts.h"
#include "platform/memory_status.h"
#include "platform/profile/profile.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "risk/run/checks/prerun_checks.h"
#include "risk/run/background_accumulation.h"
#include "risk/run/iteration_draw_ahead.h"
#include "risk/run/iteration_record_staging.h"
#include "risk/run/iteration_ring_size.h"
#include "risk/run/iteration_task_values.h"
#include "risk/run/iteration_value_pool.h"
#include "risk/sampling/apply_samples.h"
#include "risk/run/monte_carlo_accumulators.h"
#include "risk/run/monte_carlo_convergence.h"
#include "risk/run/ordered_iterations.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/run/risk_thread_count.h"
#include "risk/run/run_preparation_tasks.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_layout.h"
#include "risk/sampling/iteration_samples.h"
#include "risk/run/test_run_choice.h"
#include "risk/string_ids.h"
#include "scheduling/analysis/cost_roll_up_inputs.h"
#include "scheduling/analysis/shared_pass_order.h"
#include "scheduling/analysis/shared_worker_columns.h"
#include "scheduling/calendars/resource_calendars.h"

namespace quel {

namespace {

constexpr int kSuspendResumeField = 159;

// The run-time clock in milliseconds.
std::int64_t RunClock(const ApplicationContext& context) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(context.Clock().Now().time_since_epoch()).count();
}

// A seed from the system's tick count (milliseconds, low 32 bits).
std::int64_t TickCountSeed() {
  const auto ticks =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::int64_t>(static_cast<std::uint32_t>(ticks.count()));
}

std::string ElapsedText(std::int64_t seconds) {
  return Format("%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>((seconds / 60) % 60),
                static_cast<int>(seconds % 60));
}

// The plan has a file in an existing folder.
bool IsPlanSaved(const std::filesystem::path& path) {
  if (path.empty() || !path.has_parent_path()) return false;
  std::error_code error;
  return std::filesystem::is_directory(path.parent_path(), error);
}

// Everything a run keeps from its set-up to its end, and the steps that
// use it. Lives on the driver's stack for one call.
class RiskAnalysisRun final : private IOrderedIterations, private IIterationDrawer {
 public:
  RiskAnalysisRun(CBrenmoDoc& doc, int requested, bool stepThrough, bool testRun)
      : doc_(doc),
        host_(doc.GetRiskRunHost()),
        state_(doc.GetRiskRunState()),
        options_(doc.Settings().risk),
        requested_(requested),
        stepThrough_(stepThrough && !testRun),
        testRun_(testRun),
        services_(doc),
        applier_(doc.GetRecords(), doc.GetCalendars(), services_) {}

  bool Run();

 private:
  bool SetUp();
  bool CheckPlanSaved();
  void SaveValues();
  // Puts back the nudge dates the set-up cleared (a refusal before the
  // iterations began).
  void RestoreNudgeDates();
  // Drops what the run saved of the plan to put it back.
  void ClearSavedValues();
  // Frees the applier's, the risks' and the document's run data and the
  // saved values, once the risks were prepared for the run.
  void ReleaseRunData();
  // The iterations; false when cancelled or the results could not be
  // written.
  bool RunIterations();
  // The steps of one iteration: the draws (after the step-through pause),
  // the scheduling of the plan, and what the run makes of it.
  bool Draw(int iteration, int slot) override;
  void Run(int worker, int slot) override;
  void AfterRun(int worker) override;
  bool Consume(int iteration, int slot) override;
  void EndWaits() override {
    valuePool_.Close();
    recordStaging_.Close();
  }
  bool ConsumeIteration(int iteration, int slot);
  // The draw-ahead thread: the next iteration's draws from its own
  // generator.
  void DrawIteration(int iteration, IterationSamples& out) override;
  // With plain sampling on the copies: worker `worker` draws the slot's
  // iteration itself, on a sampler of its own, from the generator jumped
  // to the iteration's first number; the slot gets where the generator
  // stands (what the consumer reads), and the numbers, which stay in the
  // worker's sampler until its next draw, are returned for it to apply.
  std::span<const double> DrawOnWorker(int worker, int slot);
  // Starts the draws ahead of a run on the copies, from its first
  // iteration, as far ahead as memory allows; false when they have no
  // thread (the iterations then draw as they come).
  bool StartDrawingAhead();
  // Appends the iteration to the results file; false when it cannot be
  // written.
  bool AppendIteration();
  struct IterationSlot;
  // A worker fills its iteration's record and writes it at the iteration's
  // place in the results file (the consumer places it there in iteration
  // order) as it goes, a window of the tasks' part at a time, then the
  // plan's values; then it sends the records placed so far on to the
  // disk. The record's plan cost.
  double ReadAndWriteRecordOnWorker(int worker, IterationSlot& slot, IterationTaskValues& values,
                                    const PlanRecords& records, DocumentRiskRunServices& copy,
                                    const ScheduleData* kept);
  // Sends the records placed and not yet sent on to the disk, when there
  // are `atLeast` bytes of them.
  void SendPlacedRecordsToDisk(std::uint64_t atLeast);
  // Gathers the records of the iterations on the copies from `first` into
  // large blocks of the file where they are small.
  void PrepareRecordStaging(int first, int slots);
  // Shows why a block of them could not be written.
  void ReportStagingFailure();
  void UpdateProgress(int i, const RiskConvergence& convergence);
  void UpdateElapsed();
  // Ends the run; a run whose results could not be written becomes a failed
  // one.
  void EndRun(bool& completed);
  // The document's records get the results its last iteration kept, and
  // its analysis keeps no more.
  void StoreKeptResults();
  // Ends a run an exception cut short, in its set-up, its iterations or its
  // end: the copies stopped, and whatever the run still owes done once —
  // the plan put back as it was before the run, results not yet published
  // dropped (published ones keep their statistics), the window closed, the
  // run no longer on. Throws nothing, so the first exception is the one the
  // caller gets.
  void AbandonRun() noexcept;
  void RestorePlan();
  // The worker threads the iterations may use.
  int ChooseWorkerCount() const;
  // The plan copies the workers schedule on (one per worker, as many of
  // `workers` as the memory allows): loaded side by side on threads of
  // their own (begun with the run), then given the run's values here and
  // readied while the document runs the first iterations. The number of
  // copies begun; 0 when fewer than two fit or the plan cannot be stored.
  int StartWorkerPlans(int workers);
  // Stores the plan for the copies and begins loading them once the set-up
  // has changed it for the last time: they load while the document readies
  // its own applier and sampler, then wait for the run's values.
  void BeginLoadingWorkerPlans();
  // A plan built from another keeps its sensitivity figures marked out of
  // date from the run on (once per run).
  void MarkSensitivityOutOfDate();
  // A copy is ready for the workers to begin, or none will be.
  bool WorkerPlansLoaded() { return loaders_.ReadyCount() > 0 || loaders_.AllDone(); }
  // Readies a loaded copy for the run (on its loader's thread): with the
  // cash flow on, begins the copy's own collection, then prepares its
  // applier. False when the copy cannot serve.
  bool PrepareWorkerPlan(RiskWorkerPlan& copy) const;
  // Readies the first worker on the first copy made, the others to take
  // theirs as the copies come; false when no copy could be made.
  bool FinishWorkerPlans();
  // A worker's thread: waits for the worker's copy.
  bool StartWorker(int worker) override;
  // Tells the loaders to give up (each stops at its next block of records)
  // and to drop their copies, without waiting for them.
  void StopWorkerPlans();
  // Waits for the loaders' copies to be gone, and takes back the task
  // records the document lent them: its writes go in place again.
  void ReturnLentTasks();
  // While the copies load, the document's own iterations write its records
  // as little as a copy's do (sampled durations straight into its
  // analysis), for each record it writes costs a copy of its chunk of the
  // records the copies read. Before the document schedules with anyone
  // else reading its records, and before the run ends, its iterations go
  // back to writing them, the kept results stored.
  void IterateDocumentLikeACopy();
  void IterateDocumentAsItself();
  // One slot, and the document itself as the only worker.
  void UseDocumentSlot();
  // The ring of iterations in flight for a run on the copies, sized by the
  // spread of the iteration times measured so far; no larger than the
  // `remaining` iterations need.
  void MakeIterationSlots(std::span<const double> iterationSeconds, int remaining);
  // The value pool for the iterations on the copies from `first`: enough
  // buffers for every worker and a few more, as many more as a share of
  // memory holds, no more than twice the ring's slots.
  void MakeValuePool(int first);
  // The iterations from `first` on the copies, until the end of the run or
  // until a listener joins.
  void RunOnWorkerPlans(int first, std::span<const double> iterationSeconds);
  // The iterations from `first` on the document, the copies given up:
  // those the sampler drew ahead keep their draws. Returns the iteration
  // after the last one consumed.
  int HandBackToDocument(int first, int slots);
  // Automation handlers listen to the iterations' events.
  bool ListenersAttached() const { return doc_.Context().events.HasRiskIterationListenersFor(&doc_); }
  void ShowStatus(const std::string& text) {
    if (host_ != nullptr) host_->ShowStatusText(text);
  }

  CBrenmoDoc& doc_;
  IRiskRunHost* host_;
  RiskRunState& state_;
  PlanRiskSettings& options_;
  int requested_;
  bool stepThrough_;
  bool testRun_;
  DocumentRiskRunServices services_;
  RiskSampleApplier applier_;
  HeadlessRiskProgressHost headless_;
  std::unique_ptr<CRiskCancel> progress_;
  std::unique_ptr<CRiskFile> results_;

  std::int64_t startClock_ = 0;
  std::int64_t lastSecond_ = 0;
  std::vector<TaskRiskAccumulator> accumulators_;
  std::vector<std::int16_t> savedLinkIgnore_;
  // Percentage lags follow each iteration's durations; the plan gets its
  // own lags back exactly, even where they had drifted from their
  // percentages, so a run leaves the schedule and the input fingerprint
  // as it found them.
  std::vector<std::int32_t> savedLinkLags_;
  std::vector<double> savedAssignments_;
  std::vector<double> savedSubResources_;
  std::vector<std::string> savedSplitTexts_;
  std::vector<CRisk*> risks_;
  std::vector<const CRisk*> constRisks_;
  std::vector<int> sameAsDepths_;
  std::optional<RiskIterationSampler> sampler_;
  // A plan the iterations are scheduled on: the document itself (a run on
  // one thread), or a worker's copy of it.
  struct IterationWorker {
    CBrenmoDoc* plan = nullptr;
    RiskSampleApplier* applier = nullptr;
    // The copy as the results file and the accumulation read it; null on
    // the document.
    DocumentRiskRunServices* copyServices = nullptr;
    // The copy's own cash-flow collection, which reads the copy's schedule.
    const CPCFData* cashFlow = nullptr;
  };
  // The worker on a readied copy.
  IterationWorker WorkerOn(RiskWorkerPlan& copy) const;
  // An iteration in flight: its draws and everything the consumer takes of
  // it. On the document the consumer reads the plan itself. On a copy the
  // worker reads it all into the slot (the results-file record and its net
  // present value, the plan dates the convergence test reads, the copy's
  // run errors and cash-flow values) and into a buffer of the value pool
  // (the task values the statistics add), and goes on with a later
  // iteration at once: the consumer reads no copy.
  struct IterationSlot {
    IterationSamples samples;
    // The iteration is taken but not drawn yet: its worker draws it.
    bool drawPending = false;
    // Where the iteration was scheduled: named to the host, not read.
    CBrenmoDoc* plan = nullptr;
    bool onCopy = false;
    // The pool's buffer with the task values read on a copy.
    int values = -1;
    std::vector<std::uint8_t> record;
    std::vector<double> scratch;
    double planCost = 0.0;
    bool filled = false;
    RiskPlanDates dates;
    std::vector<std::string> errors;
    RiskIterationCashFlow netPresentValue;
    CashFlowIterationValues cashFlow;
    // The worker could not write the record at its place.
    bool writeFailed = false;
    CFileException writeError;
  };
  // The slot the consumer is taking back.
  IterationSlot* consuming_ = nullptr;
  std::vector<IterationWorker> workers_;
  std::vector<IterationSlot> slots_;
  // The task values of iterations on the copies, from their worker's read
  // until the sums take them, and the costs most iterations give each task
  // (those of the plan as the copies begin).
  IterationValuePool valuePool_;
  std::vector<double> usualCosts_;
  // The task values of an iteration on the document, read as it is taken.
  std::vector<TaskIterationValue> documentValues_;
  // What a copy's cash-flow collection begins from, taken from the
  // document before the loaders start: the settings, the results file the
  // data file goes beside, and the document collection's combinations,
  // which the copy's must match.
  struct WorkerCashFlow {
    bool on = false;
    std::string settings;
    std::filesystem::path resultsFile;
    int combinations = 0;
  } workerCashFlow_;
  // The link twins and iteration lists of the copies, which are loaded
  // alike: built by the first copy readied, shared read-only by the others;
  // the document's own where they are the same, so that the copies read
  // its duration draws and snapshot too instead of a second set of them.
  mutable std::once_flag workerShapeBuilt_;
  mutable std::shared_ptr<const IterationPlanShape> workerShape_;
  std::shared_ptr<const IterationPlanShape> documentShape_;
  // The cost inputs the copies' iterations hold where their costs are
  // those the copies were loaded with: taken from the first copy readied.
  mutable std::once_flag workerCostInputsHeld_;
  mutable std::shared_ptr<const CostRollUpInputs::Held> workerCostInputs_;
  // The passes' order the copies sort once between them, and the columns
  // of their working data they read between them.
  std::shared_ptr<SharedPassOrder> workerOrder_;
  std::shared_ptr<SharedWorkerColumns> workerColumns_;
  mutable std::once_flag workerResultsRead_;
  mutable SharedColumn<TaskResultValues> workerResults_;
  // The document's own, which the copies read where they are the same.
  SharedColumn<TaskResultValues> documentResults_;
  RiskCalendarRunValues calendarValues_;
  std::optional<RiskConvergence> convergence_;
  // Why the iterations ended early.
  enum class RunEnding { kNone, kCancelled, kConverged, kWriteFailed };
  RunEnding ending_ = RunEnding::kNone;
  bool paused_ = false;
  bool cashFlow_ = false;
  std::string cashFlowSettings_;
  // The records carry their net present value.
  bool saveNpv_ = false;
  // Levelling, the cash flow and the net present value read the records
  // between the iterations: with none of them on, the iterations may keep
  // their results from the records.
  bool keepResults_ = false;
  // The draws run ahead of the consumer (on a sampler thread, or on the
  // calling thread between the iterations it takes).
  bool drawingAhead_ = false;
  // The iteration after the last one drawn.
  int drawnUpTo_ = 0;
  // The draws made ahead for a run on the copies, on a generator of their
  // own; the run leaves the plan's generator after the last iteration it
  // took (`lastTaken_`, the generator as that iteration left it).
  RiskRandomGenerator aheadGenerator_;
  std::optional<RiskRandomGenerator> lastTaken_;
  // Plain sampling takes the same count of numbers every iteration, so on
  // the copies each worker draws its own iterations (the sampler is then no
  // serial stage): iteration i starts `drawsPerIteration_` * (i -
  // `jumpFirst_`) numbers past `jumpBase_`, the generator as the run handed
  // over to the copies. One sampler per worker, copied from the run's on the
  // worker's thread as it draws first (the draw order shared). A worker
  // applies the numbers where its sampler drew them, at once: neither the
  // slots nor the workers keep a copy of an iteration's numbers.
  bool drawOnWorkers_ = false;
  std::uint64_t drawsPerIteration_ = 0;
  int jumpFirst_ = 0;
  RiskRandomGenerator jumpBase_;
  std::vector<std::optional<RiskIterationSampler>> workerSamplers_;
  // The generator where iteration `iteration` of a run drawn on the
  // workers begins.
  RiskRandomGenerator GeneratorAt(int iteration) const {
    RiskRandomGenerator generator = jumpBase_;
    generator.Skip(drawsPerIteration_ * static_cast<std::uint64_t>(iteration - jumpFirst_));
    return generator;
  }
  // The workers write the records of the iterations on the copies
  // themselves: iteration i's goes i - `recordsFirst_` records past
  // `recordsBase_`, where the file's next record went as the copies took
  // over; the consumer places them there in iteration order, with their
  // run errors. The system runs writes to one
  // file mostly one at a time: on a thread of their own they are a stage
  // every iteration passes and the consumer waits on, on the workers they
  // wait only on one another. The records before `writeBackFrom_` were
  // sent on to the disk; those before `placedEnd_` were placed, so every
  // one of them is written.
  bool recordsOnWorkers_ = false;
  // By worker, what it holds of its record while it writes it: a window the
  // tasks' part passes through, and the record's end (the plan's values on).
  struct WorkerRecord {
    std::vector<std::uint8_t> window;
    std::vector<std::uint8_t> end;
    // The gathered blocks its record completed, written once its
    // iteration is handed on.
    std::vector<std::uint64_t> completedBlocks;
  };
  std::vector<WorkerRecord> workerRecords_;
  std::size_t recordWindowBytes_ = 0;
  std::uint64_t recordsBase_ = 0;
  int recordsFirst_ = 0;
  std::atomic<std::uint64_t> writeBackFrom_{0};
  std::atomic<std::uint64_t> placedEnd_{0};
  // Small records go to the file gathered into large blocks (the first
  // write the file refused, and why).
  IterationRecordStaging recordStaging_;
  std::mutex stagingErrorMutex_;
  CFileException stagingError_;
  // The iteration a listener that joined during a run on the copies
  // must hear of first, on the document; -1: none joined.
  int handBackAt_ = -1;
  int iterationsDone_ = 0;
  // What the run has begun and still owes however it ends. The end of a
  // run does each step in its order and clears it; AbandonRun does those
  // left, so none is done twice.
  struct OwedSteps {
    bool hideWaitCursor = false;
    bool destroyWindow = false;
    bool closeResults = false;
    bool endCashFlow = false;
    // The results were published: the plan's statistics go with them.
    bool computeStatistics = false;
    bool endLevelling = false;
    bool restorePlan = false;
    bool releaseRunData = false;
    bool closingAnalysis = false;
  } owed_;
  // Reads the sampler; stopped before it goes.
  IterationDrawAhead drawAhead_;
  // Adds the iterations on the copies to the accumulators, in order, when
  // the plan is large enough for the sums to cost more than handing them
  // over; drained before anything else reads or adds to the sums.
  BackgroundRiskAccumulation backgroundSums_;
  // The document's task records while the copies read them in place:
  // taken back once the loaders are joined.
  LentPlanTasks lentTasks_;
  // The document's iterations write as a copy's do (IterateDocumentLikeACopy).
  bool documentLikeACopy_ = false;
  // The set-up stored the plan for the copies (or found it could not), and
  // the copies it began loading; the plan's values as it stored it.
  bool copiesBegun_ = false;
  int copiesLoading_ = 0;
  RiskWorkerPlanValues storedValues_;
  bool sensitivityMarked_ = false;
  // The copies' threads, last: they read the run's risks, inputs and
  // cash-flow values while they ready the copies, and are joined (once each
  // has dropped its copy, beside the end of the run) before those go.
  RiskWorkerLoaders loaders_;
  // The branch targets and links the plan held cut before the run.
  PlanCutLift cutLift_;
};

bool RiskAnalysisRun::Run() {
  bool setUp = false;
  bool completed = false;
  try {
    // The copies' threads start beside the preparation, waiting for the
    // plan as it stands at its end.
    if (!testRun_) {
      const int workers = ChooseWorkerCount();
      if (workers > 1) loaders_.Begin(workers);
    }
    setUp = SetUp();
    if (setUp) {
      owed_.endLevelling = options_.m_bResLevel;
      if (testRun_) {
        // Links and branch risks show one definite outcome in the test run.
        applier_.SetChoiceMode(TestRunChoiceMode(state_.testRunThreshold));
        doc_.RunRiskTestIteration(*progress_, applier_);
      } else {
        completed = RunIterations();
      }
      EndRun(completed);
    }
  } catch (...) {
    // The plan must not keep an iteration's sampled values, nor the run
    // stay on: what the run owes is done before the caller hears of the
    // failure.
    AbandonRun();
    throw;
  }
  if (!setUp) {
    StopWorkerPlans();
    cutLift_.PutBack(doc_.GetRecords());
  }
  if (!setUp && host_ != nullptr) host_->ShowWaitCursor(false);
  return completed;
}

bool RiskAnalysisRun::CheckPlanSaved() {
  if (IsPlanSaved(doc_.GetPathName())) return true;
  ShowDocumentMessage(doc_.Context(), LoadResString(kStrSavePlanFirst));
  doc_.OnFileSave();
  return IsPlanSaved(doc_.GetPathName());
}

bool RiskAnalysisRun::SetUp() {
  if (host_ != nullptr) {
    host_->CloseRiskErrorWindows(doc_);
    host_->ShowWaitCursor(true);
    owed_.hideWaitCursor = true;
    host_->BeforeRiskAnalysis(doc_);
  }
  doc_.SetRiskRunning(true);
  startClock_ = RunClock(doc_.Context());
  doc_.GetRiskRandom().Seed(options_.m_bRiskUserSeed ? static_cast<std::int64_t>(options_.m_nUserSeed)
                                                      : TickCountSeed());
  state_.m_nLatestRiskCalendarDate = 0;
  state_.m_nDeterministicPlanFinish = doc_.GetTimeAnalysis().GetPlanFinish();
  state_.m_arrRiskRunErrors.clear();
  state_.inputErrors.clear();
  doc_.UpdateRiskCache();

  IRiskProgressHost* window = host_ != nullptr ? host_->GetProgressHost() : nullptr;
  progress_ = std::make_unique<CRiskCancel>(window != nullptr ? *window : headless_, stepThrough_);
  owed_.destroyWindow = true;
  if (options_.m_bRiskUseConvergence) {
    progress_->SetRange32(0, options_.m_nConvergeMethod == 2 ? options_.m_nRiskConvergenceIncs[1]
                                                             : options_.m_nRiskConvergenceIncs[0]);
  } else {
    progress_->SetRange32(0, requested_);
  }
  if (testRun_) progress_->ShowProgressBar(false);
  progress_->SetText(LoadResString(testRun_ ? kStrTestRunCancel : kStrProgressReady));

  if (!CheckPlanSaved()) return false;
  if (doc_.GetTaskCount() == 0) {
    ShowDocumentMessage(doc_.Context(), LoadResString(kStrNoTasks));
    return false;
  }

  PlanRecords& records = doc_.GetRecords();
  if (options_.m_bRestoreIgnoredTasks) {
    // The planner's ignored tasks and links take part, and stay so after
    // the run.
    for (int t = 0; t < records.GetTaskCount(); ++t) {
      CTask* task = records.TryGetTask(t);
      if (task == nullptr || !task->IgnoreTask) continue;
      task->RemainingDuration = task->SavedRemainingDuration;
      task->IgnoreTask = false;
    }
    for (int l = 0; l < records.GetLinkCount(); ++l) records.GetLink(l)->Ignore = 0;
    doc_.OnPlanDataChanged(0, false);
    doc_.UpdateViewBases(nullptr, kHintGeneral);
  }

  SaveValues();
  owed_.restorePlan = true;
  owed_.closingAnalysis = true;

  const RiskInputCheckResult check = doc_.CheckRiskInputs();
  state_.inputErrors = check.ListToShow();
  if (host_ != nullptr && !state_.inputErrors.empty()) host_->ShowInputErrors(doc_, state_.inputErrors);
  if (!check.CanRun()) {
    RestoreNudgeDates();
    return false;
  }

  // Resource unit costs follow from the sub-resources, and the run leaves
  // them so at its end: bring them (and the costs that follow them) up to
  // date first, so the results file holds the fingerprint the plan will
  // have after the run.
  RollUpSubResourceCosts(records);
  // Quantities and costs follow those unit costs as the closing analysis
  // will make them follow.
  doc_.UpdateAssignmentProgress(false);
  doc_.RollUpSummaryResources();
  doc_.RollUpSummaryCosts();
  services_.SetRequestedIterations(requested_);
  results_ = std::make_unique<CRiskFile>(&services_);
  owed_.closeResults = true;
  if (host_ != nullptr) host_->PrepareResultsWriter(*results_);
  if (!results_->OpenForWriting() || !results_->WriteHeader()) {
    ShowDocumentMessage(doc_.Context(), results_->GetStatusText());
    results_.reset();
    owed_.closeResults = false;
    RestoreNudgeDates();
    return false;
  }

  if (options_.m_bNPVRiskCashFlow) {
    const std::string settings = doc_.GetPlanTexts().GetPlanData("PCFAnalysisSettings");
    cashFlow_ = host_ != nullptr && !settings.empty() && host_->BeginCashFlow(doc_, settings, doc_.GetRiskFilePath());
    if (cashFlow_) cashFlowSettings_ = settings;
    owed_.endCashFlow = cashFlow_;
    // Settings that cannot be used switch the collection off for good.
    if (!cashFlow_) options_.m_bNPVRiskCashFlow = false;
  }

  if (!testRun_) progress_->SetText(LoadResString(kStrInitializing));
  owed_.releaseRunData = true;
  // Every alternative of a branch or links risk is sampled: the choice the
  // plan itself holds waits until the run ends. The results header already
  // holds the plan's inputs as they stand outside the run, and the values
  // the run puts back at its end are those of the cut plan.
  std::vector<const CRisk*> planRisks;
  for (int r = 0; r < doc_.GetRiskList().GetCount(); ++r) planRisks.push_back(doc_.GetRisk(r));
  cutLift_.Lift(records, planRisks);
  if (doc_.PrepareRiskRun(progress_.get()) == 0) {
    // The collection begun for this run goes: the earlier data stays.
    if (cashFlow_) host_->AbandonCashFlow(doc_);
    cashFlow_ = false;
    owed_.endCashFlow = false;
    results_->Close();
    results_.reset();
    owed_.closeResults = false;
    RestoreNudgeDates();
    ReleaseRunData();
    return false;
  }

  // The applier and the sampling walk the list by position.
  risks_.clear();
  sameAsDepths_.clear();
  constRisks_.clear();
  for (int r = 0; r < doc_.GetRiskList().GetCount(); ++r) {
    risks_.push_back(doc_.GetRisk(r));
    constRisks_.push_back(doc_.GetRisk(r));
    sameAsDepths_.push_back(doc_.GetRiskList().GetSameAsDepth(r));
  }
  if (!testRun_) BeginLoadingWorkerPlans();
  // The copies load on all processors but this one's: the document's own
  // preparation keeps the runs of its steps here, where a helper would wait
  // for a processor and the set-up for the helper.
  std::optional<RunsStayOnThisThread> onThisThread;
  if (copiesLoading_ > 0) onThisThread.emplace();
  RiskCalendarRunValues& calendarValues = calendarValues_;
  calendarValues.dataDate = doc_.PlanInfo().TimeNow;
  calendarValues.deterministicPlanFinish = state_.m_nDeterministicPlanFinish;
  // Read once per run; the iterations never write it back.
  if (const Profile* profile = doc_.Context().GetProfile()) {
    calendarValues.calendarRange = profile->GetProfileInt("risk", "calRange", calendarValues.calendarRange);
  }
  applier_.PrepareRun(constRisks_, doc_.GetRiskRunLists().inputs, calendarValues);
  services_.SetApplier(&applier_);
  sampler_.emplace(risks_, sameAsDepths_, options_.m_bIgnoreCorrelation, applier_.CalendarDrawCount(),
                   doc_.GetRiskRunLists().draws);

  if (!testRun_) {
    progress_->SetText(LoadResString(kStrProgressReady));
    state_.m_bConverged[0] = state_.m_bConverged[1] = false;
    state_.m_nConvergedAt[0] = state_.m_nConvergedAt[1] = 0;
    progress_->Pump();
  }
  return true;
}

void RiskAnalysisRun::SaveValues() {
  PlanRecords& records = doc_.GetRecords();
  accumulators_ = MakeTaskRiskAccumulators(records);
  savedLinkIgnore_.resize(static_cast<std::size_t>(records.GetLinkCount()));
  savedLinkLags_.resize(static_cast<std::size_t>(records.GetLinkCount()));
  state_.m_bHasPercentLags = false;
  for (int l = 0; l < records.GetLinkCount(); ++l) {
    const CLink* link = records.GetLink(l);
    savedLinkIgnore_[static_cast<std::size_t>(l)] = link->Ignore;
    savedLinkLags_[static_cast<std::size_t>(l)] = link->Lag;
    if (link->LagType == kLagAsPercent) state_.m_bHasPercentLags = true;
  }
  // Splits are rebuilt from their text after a levelled run.
  savedSplitTexts_.assign(options_.m_bResLevel ? static_cast<std::size_t>(records.GetTaskCount()) : 0, {});
  if (options_.m_bResLevel) {
    for (int t = 0; t < records.GetTaskCount(); ++t) {
      if (const CTask* task = std::as_const(records).TryGetTask(t)) {
        savedSplitTexts_[static_cast<std::size_t>(t)] = doc_.GetTaskFieldText(kSuspendResumeField, *task);
      }
    }
  }
  WriteEachTaskOnThreads(records, records.GetTaskCount(), [](int, CTask& task) {
    // A nudge date that pushes nothing would only hold the iterations back.
    if (task.NudgeDate < task.Start || task.NudgeDate == task.EarlyStart || task.IgnoreTask) task.NudgeDate = 0;
  });
  savedAssignments_.resize(static_cast<std::size_t>(records.GetAssignmentCount()));
  for (int a = 0; a < records.GetAssignmentCount(); ++a) {
    savedAssignments_[static_cast<std::size_t>(a)] = records.TryGetAssignment(a)->Amount;
  }
  savedSubResources_.clear();
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    for (const CSubResourceEntry& entry : records.GetResource(r)->SubResources) {
      savedSubResources_.push_back(entry.Amount);
    }
  }
}

void RiskAnalysisRun::RestoreNudgeDates() {
  PlanRecords& records = doc_.GetRecords();
  for (std::size_t t = 0; t < accumulators_.size(); ++t) {
    CTask* task = records.TryGetTask(static_cast<int>(t));
    if (task != nullptr) task->NudgeDate = accumulators_[t].savedNudgeDate;
  }
  ClearSavedValues();
}

void RiskAnalysisRun::ClearSavedValues() {
  accumulators_.clear();
  savedLinkIgnore_.clear();
  savedLinkLags_.clear();
}

void RiskAnalysisRun::ReleaseRunData() {
  applier_.FreeRunData();
  doc_.ReleaseRiskRunLists();
  ClearSavedValues();
}

void RiskAnalysisRun::MarkSensitivityOutOfDate() {
  if (std::exchange(sensitivityMarked_, true)) return;
  const std::string builtFrom = doc_.GetPlanDataValue("RR2BUILTPLAN", "RR2", "SourcePlan", "");
  if (builtFrom.find_first_not_of("\t\n ") != std::string::npos) {
    doc_.SetPlanDataValue("RR2BUILTPLAN", "Sensitivity", "RiskDurSensitivityUTD", "0");
    doc_.SetPlanDataValue("RR2BUILTPLAN", "Sensitivity", "RiskCostSensitivityUTD", "0");
  }
}

bool RiskAnalysisRun::RunIterations() {
  state_.durationSensitivityComputed = false;
  state_.costSensitivityComputed = false;
  MarkSensitivityOutOfDate();
  if (options_.m_bResLevel) doc_.BeginLevelling();

  RiskConvergenceOptions convergenceOptions;
  for (int m = 0; m < 2; ++m) {
    convergenceOptions.tolerance[m] = options_.m_dRiskConvergenceTol[m];
    convergenceOptions.needed[m] = options_.m_nRiskConvergenceIncs[m];
  }
  convergenceOptions.method = options_.m_nConvergeMethod;

  convergence_.emplace(convergenceOptions);
  paused_ = stepThrough_;
  state_.m_bNoViewRefresh = !stepThrough_;
  iterationsDone_ = 0;
  lastSecond_ = 0;
  ending_ = RunEnding::kNone;
  UseDocumentSlot();
  keepResults_ = !options_.m_bResLevel && !cashFlow_ && !services_.GetRiskResultsOptions().saveNpv;
  results_->ReserveIterations(requested_);
  int workers = ChooseWorkerCount();
  if (workers > 1) workers = StartWorkerPlans(workers);
  if (workers > 1) {
    // Plain sampling needs no draws made ahead: the workers draw their own.
    const bool drawingAhead = !sampler_->FixedDrawsPerIteration() && StartDrawingAhead();
    // Loading a copy of a large plan costs as much as dozens of iterations:
    // the document runs iterations itself until the first copy is there
    // (the workers on the others begin as theirs come), and
    // their times tell how far the workers must be able to run ahead.
    std::vector<double> earlySeconds;
    IterateDocumentLikeACopy();
    auto last = std::chrono::steady_clock::now();
    const IterationsStop early = RunIterationsOnCallingThread(*this, 0, requested_, [&] {
      const auto now = std::chrono::steady_clock::now();
      earlySeconds.push_back(std::chrono::duration<double>(now - last).count());
      last = now;
      return WorkerPlansLoaded();
    });
    if (early.ended || early.next >= requested_) {
      // The run ended before the copies were needed: it does not wait for
      // them to finish loading.
      StopWorkerPlans();
    } else if (!ListenersAttached() && FinishWorkerPlans()) {
      RunOnWorkerPlans(early.next, earlySeconds);
    } else {
      // A copy could not be made, or a listener joined meanwhile (it hears
      // of every iteration on the plan itself): the rest runs there.
      StopWorkerPlans();
      ReturnLentTasks();
      IterateDocumentAsItself();
      UseDocumentSlot();
      RunOrderedIterations(*this, requested_, 1, 1, early.next);
    }
    // Every record is written: the disk takes them while the run ends.
    results_->StartWriteBackOfAll();
    services_.SetIterationPlan(nullptr, &applier_);
    services_.SetIterationCashFlow(nullptr);
    slots_.clear();
    workers_.clear();
    // Each copy goes on its own thread, side by side with the others.
    loaders_.Release(false);
    drawAhead_.Stop();
    if (drawingAhead && lastTaken_) doc_.GetRiskRandom() = *lastTaken_;
    if (OrderedIterationsTimes* times = host_ != nullptr ? host_->IterationTimes() : nullptr) {
      if (drawingAhead) times->drawAhead = drawAhead_.Times();
    }
    // The end of the run writes every task record: in place.
    ReturnLentTasks();
    IterateDocumentAsItself();
  } else {
    StopWorkerPlans();
    ReturnLentTasks();
    RunOrderedIterations(*this, requested_, 1, 1);
    results_->StartWriteBackOfAll();
  }
  consuming_ = nullptr;
  return ending_ == RunEnding::kNone || ending_ == RunEnding::kConverged;
}

void RiskAnalysisRun::RunOnWorkerPlans(int first, std::span<const double> iterationSeconds) {
  // The document schedules no iteration while the copies do.
  doc_.GetTimeAnalysis().ReleaseRiskCostInputs();
  MakeIterationSlots(iterationSeconds, requested_ - first);
  const int slots = static_cast<int>(slots_.size());
  const RiskRandomGenerator handOverGenerator = doc_.GetRiskRandom();
  drawnUpTo_ = first;
  handBackAt_ = -1;
  drawingAhead_ = true;
  OrderedIterationsTimes* times = host_ != nullptr ? host_->IterationTimes() : nullptr;
  MakeValuePool(first);
  constexpr std::size_t kBackgroundSumsTasks = 1000;
  if (accumulators_.size() >= kBackgroundSumsTasks) backgroundSums_.Start(accumulators_, valuePool_);
  recordsOnWorkers_ = true;
  workerRecords_.assign(workers_.size(), WorkerRecord());
  // A few tens of writes a record of a large plan: no worker holds a whole
  // record of one.
  constexpr std::size_t kRecordWindowBytes = std::size_t{128} << 10;
  recordWindowBytes_ = std::max(kRecordWindowBytes, IterationRecordTaskBytes(*results_));
  recordsBase_ = results_->NextIterationOffset();
  recordsFirst_ = first;
  writeBackFrom_.store(recordsBase_, std::memory_order_relaxed);
  placedEnd_.store(recordsBase_, std::memory_order_relaxed);
  PrepareRecordStaging(first, slots);
  int next = 0;
  {
    // However the iterations end, the sums are complete before they go on.
    // The buffers go once the sums are complete; a run handed back to the
    // document needs none.
    struct PoolFreer {
      IterationValuePool& pool;
      ~PoolFreer() { pool.Free(); }
    } poolFreer{valuePool_};
    struct SumsDrainer {
      BackgroundRiskAccumulation& sums;
      ~SumsDrainer() { sums.Stop(); }
    } drainer{backgroundSums_};
    // Draws made ahead are only handed over, and plain sampling's are made
    // by the worker that runs the iteration: the workers take them.
    const std::optional<std::uint64_t> perIteration = sampler_->FixedDrawsPerIteration();
    drawOnWorkers_ = perIteration.has_value() && !drawAhead_.Running();
    if (drawOnWorkers_) {
      drawsPerIteration_ = *perIteration;
      jumpFirst_ = first;
      jumpBase_ = doc_.GetRiskRandom();
      workerSamplers_.assign(workers_.size(), std::nullopt);
    }
    const IterationDraws draws =
        drawAhead_.Running() || drawOnWorkers_ ? IterationDraws::kOnWorkers : IterationDraws::kOwnThread;
    // Each worker runs on the thread that readied its copy.
    next = RunOrderedIterations(*this, requested_, static_cast<int>(workers_.size()), slots, first, times, draws,
                                &loaders_);
    // The records placed and still gathered go to the file (each block
    // gathered went on to the disk as it was written); records written
    // one by one send the last ones on to the disk now, beside the rest of
    // the run's end, rather than all at the flush.
    const bool staged = recordStaging_.Active();
    if (staged && ending_ != RunEnding::kWriteFailed &&
        !recordStaging_.Finish(placedEnd_.load(std::memory_order_relaxed))) {
      ReportStagingFailure();
      ending_ = RunEnding::kWriteFailed;
      handBackAt_ = -1;
    }
    recordStaging_.Free();
    if (!staged && recordsOnWorkers_ && ending_ != RunEnding::kWriteFailed) SendPlacedRecordsToDisk(1);
  }
  drawingAhead_ = false;
  // The workers wrote the records of iterations finished but not taken:
  // they go, so the file ends at the last record taken, where the
  // document writes on if the run goes on there.
  if (std::exchange(recordsOnWorkers_, false) && ending_ != RunEnding::kWriteFailed &&
      !results_->DropRecordsPastPlaced()) {
    ending_ = RunEnding::kWriteFailed;
    handBackAt_ = -1;
  }
  if (handBackAt_ >= 0) next = HandBackToDocument(handBackAt_, slots);
  drawOnWorkers_ = false;
  workerSamplers_.clear();
  workerRecords_.clear();
  // The sampler drew ahead of the consumer: the run leaves the generator
  // after the last iteration it took, as a run on one thread does. That
  // iteration's slot was not drawn into again.
  const int last = next - 1;
  doc_.GetRiskRandom() = last >= first ? slots_[static_cast<std::size_t>(last % slots)].samples.after
                                       : handOverGenerator;
}

int RiskAnalysisRun::HandBackToDocument(int first, int slots) {
  workers_.clear();
  loaders_.Release(false);
  ReturnLentTasks();
  IterateDocumentAsItself();
  IterationWorker document;
  document.plan = &doc_;
  document.applier = &applier_;
  workers_.push_back(document);
  // The sampler's draws follow the generator from one iteration to the
  // next: those it made stay good, and the document draws on from there.
  // Those made on the workers were kept by no slot: they are drawn again
  // here, with the same numbers.
  for (int i = first; i < drawnUpTo_ && drawOnWorkers_; ++i) {
    slots_[static_cast<std::size_t>(i % slots)].drawPending = true;
  }
  for (int i = first; i < drawnUpTo_; ++i) {
    const int slot = i % slots;
    Run(0, slot);
    if (!Consume(i, slot)) return i + 1;
  }
  if (drawOnWorkers_) {
    doc_.GetRiskRandom() = GeneratorAt(drawnUpTo_);
    drawOnWorkers_ = false;
  }
  return RunOrderedIterations(*this, requested_, 1, slots, drawnUpTo_);
}

int RiskAnalysisRun::ChooseWorkerCount() const {
  // The plan itself must be seen or changed between iterations: one thread.
  if (stepThrough_ || testRun_ || options_.m_bResLevel) return 1;
  // Automation handlers hear of every iteration and may read or change the
  // plan: they get the plan itself, one iteration after the other.
  if (ListenersAttached()) return 1;
  if (host_ != nullptr && host_->ReadsPlanAfterEachIteration()) return 1;
  return std::min(RiskThreadCount(doc_.Context().GetProfile()), std::max(requested_, 1));
}

void RiskAnalysisRun::UseDocumentSlot() {
  IterationWorker document;
  document.plan = &doc_;
  document.applier = &applier_;
  workers_.assign(1, document);
  slots_.assign(1, IterationSlot());
}

void RiskAnalysisRun::MakeIterationSlots(std::span<const double> iterationSeconds, int remaining) {
  saveNpv_ = services_.GetRiskResultsOptions().saveNpv;
  // The workers fill the results-file records in their own (workerRecords_).
  const std::uint64_t slotBytes = sizeof(IterationSlot) + risks_.size() * sizeof(double);
  const int count = std::min(
      IterationRingSlots(static_cast<int>(workers_.size()), iterationSeconds, slotBytes, AvailableMemoryBytes()),
      remaining);
  slots_.clear();
  slots_.resize(static_cast<std::size_t>(std::max(count, 1)));
}

void RiskAnalysisRun::MakeValuePool(int first) {
  const PlanRecords& records = doc_.GetRecords();
  usualCosts_.assign(accumulators_.size(), 0.0);
  for (std::size_t t = 0; t < usualCosts_.size(); ++t) {
    const CTask* task = records.TryGetTask(static_cast<int>(t));
    if (task != nullptr && !task->IgnoreTask) usualCosts_[t] = services_.GetRemainingCost(static_cast<int>(t));
  }
  constexpr std::uint64_t kPoolBytes = std::uint64_t{32} << 20;
  // The pool's count is budgeted at a task's values held whole (most take
  // about half, in steps), and only the buffers in use are ever readied.
  constexpr std::uint64_t kTaskBytes = 3 * sizeof(std::int32_t) + 1;
  const std::uint64_t bufferBytes = std::max<std::uint64_t>(accumulators_.size() * kTaskBytes, 1);
  const auto workers = static_cast<std::uint64_t>(workers_.size());
  // Iteration i takes a buffer once the sums gave back the one a pool
  // before it, and the workers run at most a ring ahead of the
  // consumer: with twice the ring's slots, a worker waits for a buffer only
  // when the sums lag a whole ring behind the consumer.
  const std::uint64_t most = 2 * slots_.size();
  const std::uint64_t buffers = std::min<std::uint64_t>(std::max(workers + 2, kPoolBytes / bufferBytes), most);
  // The document's last iteration tells whether the run's values fit in
  // 8-bit steps.
  const bool byteSteps = documentValues_.size() == accumulators_.size() && StepsFitInBytes(documentValues_);
  valuePool_.Prepare(static_cast<int>(buffers), accumulators_.size(), usualCosts_, first, byteSteps);
}

void RiskAnalysisRun::BeginLoadingWorkerPlans() {
  const int workers = ChooseWorkerCount();
  if (workers < 2) return;
  copiesBegun_ = true;
  // The copies hold what the plan holds from the start of the iterations on.
  MarkSensitivityOutOfDate();
  // The values first: they must be the plan's as the run found it.
  storedValues_ = ReadRiskWorkerPlanValues(doc_);
  // The copies read the document's own task records, lent to the stream.
  RiskWorkerStream stream = StorePlanForRiskWorkers(doc_, &lentTasks_);
  // A loaded copy takes about twice the bytes of its stream and task
  // records.
  const int allowed = WorkerCopiesMemoryAllows(workers, 2 * stream.Size(), AvailableMemoryBytes());
  if (stream.Empty() || allowed < 2) {
    stream = RiskWorkerStream();
    StopWorkerPlans();
    ReturnLentTasks();
    return;
  }
  // Each copy loads from the one stream on a thread of its own, reading
  // nothing of the document that the run changes, which goes on with the
  // run meanwhile.
  copiesLoading_ = loaders_.StartLoading(allowed, std::move(stream));
  // One copy would only take the document's place.
  if (copiesLoading_ < 2) {
    copiesLoading_ = 0;
    StopWorkerPlans();
    ReturnLentTasks();
  }
}

int RiskAnalysisRun::StartWorkerPlans(int workers) {
  const auto giveUp = [this] {
    StopWorkerPlans();
    ReturnLentTasks();
    return 0;
  };
  if (!copiesBegun_) BeginLoadingWorkerPlans();
  if (copiesLoading_ < 2 || workers < 2) return giveUp();
  workerCashFlow_ = WorkerCashFlow();
  if (cashFlow_) {
    const CPCFData* collection = doc_.GetCashFlow().GetRunCollection();
    // A host that collects in place of the document keeps the run on it.
    if (collection == nullptr) return giveUp();
    workerCashFlow_.on = true;
    workerCashFlow_.settings = cashFlowSettings_;
    workerCashFlow_.resultsFile = doc_.GetRiskFilePath();
    workerCashFlow_.combinations = collection->GetCombinationCount();
  }
  workerOrder_ = std::make_shared<SharedPassOrder>();
  workerColumns_ = std::make_shared<SharedWorkerColumns>();
  documentShape_ = applier_.Shape();
  documentResults_ = doc_.GetTimeAnalysis().RecordedResults();
  // The run's state as the iterations begin, with the plan's modified
  // state as it was stored.
  RiskWorkerPlanValues values = storedValues_;
  values.state = ReadRiskWorkerPlanValues(doc_).state;
  loaders_.GiveRunValues(std::move(values), [this](RiskWorkerPlan& copy) { return PrepareWorkerPlan(copy); });
  return copiesLoading_;
}

void RiskAnalysisRun::ReturnLentTasks() {
  if (!lentTasks_.Lent()) return;
  // The threads end beside the rest of the run: only the copies and the
  // stream read the records.
  loaders_.ReleaseCopies();
  lentTasks_.TakeBack();
}

void RiskAnalysisRun::IterateDocumentLikeACopy() {
  applier_.SetIterationAnalysis(&doc_.GetTimeAnalysis());
  applier_.SetSamplesFollowEveryReset(true);
  applier_.SetDurationsOutsideRecords(keepResults_ && !doc_.ProfilesInUse());
  documentLikeACopy_ = true;
}

void RiskAnalysisRun::IterateDocumentAsItself() {
  if (!std::exchange(documentLikeACopy_, false)) return;
  // The sampled durations its analysis holds go into the records with the
  // kept results; the next reset puts every record back.
  StoreKeptResults();
  applier_.SetIterationAnalysis(nullptr);
  applier_.SetSamplesFollowEveryReset(false);
  applier_.SetDurationsOutsideRecords(false);
  applier_.SetRecordsWrittenElsewhere(true);
}

bool RiskAnalysisRun::PrepareWorkerPlan(RiskWorkerPlan& copy) const {
  // The copy reads each iteration's cash-flow values from a collection of
  // its own. One whose combinations are not the document's would record
  // other values: the run then stays on the document.
  if (workerCashFlow_.on) {
    CBrenmoDoc& plan = copy.Plan();
    const CPCFData* collection = plan.BeginCashFlowCollection(workerCashFlow_.settings, workerCashFlow_.resultsFile)
                                     ? plan.GetCashFlow().GetRunCollection()
                                     : nullptr;
    if (collection == nullptr || collection->GetCombinationCount() != workerCashFlow_.combinations) return false;
  }
  // The risks and their prepared inputs are the document's, read and never
  // written while the run is on.
  std::call_once(workerShapeBuilt_, [&] {
    std::shared_ptr<const IterationPlanShape> built = BuildIterationPlanShape(copy.Plan().GetRecords(), constRisks_);
    workerShape_ = documentShape_ != nullptr && documentShape_->SameTables(*built) ? documentShape_ : std::move(built);
  });
  copy.Applier().PrepareRun(constRisks_, doc_.GetRiskRunLists().inputs, calendarValues_, workerShape_);
  // The copies' cost inputs, as their records hold them before the first
  // iteration: held once for all of them.
  std::call_once(workerCostInputsHeld_,
                 [&] { workerCostInputs_ = CostRollUpInputs::HoldShared(copy.Plan().GetRecords()); });
  copy.Plan().GetTimeAnalysis().ShareRiskCostInputs(workerCostInputs_);
  copy.Plan().GetTimeAnalysis().ShareWorkerOrder(workerOrder_);
  copy.Plan().GetTimeAnalysis().ShareWorkerColumns(workerColumns_);
  // The results their records hold, which every copy's first load reads.
  std::call_once(workerResultsRead_, [&] {
    SharedColumn<TaskResultValues> read = ReadRecordedResults(copy.Plan().GetRecords());
    workerResults_ = documentResults_.Values() == read.Values() ? documentResults_ : std::move(read);
  });
  copy.Plan().GetTimeAnalysis().ShareRecordedResults(workerResults_);
  // Every copy reads the kept task records in place: where the iterations
  // keep their results in the analysis and no profile reads the durations
  // for the costs, the sampled durations stay there too, so that a copy
  // holds its own records only where it writes others.
  copy.Applier().SetDurationsOutsideRecords(keepResults_ && !copy.Plan().ProfilesInUse());
  return true;
}

void RiskAnalysisRun::StopWorkerPlans() { loaders_.Release(true); }

bool RiskAnalysisRun::FinishWorkerPlans() {
  RiskWorkerPlan* first = loaders_.WaitForReady(0);
  if (first == nullptr) return false;
  // Each worker writes only its own place: the others are filled on their
  // threads as their copies come.
  workers_.assign(static_cast<std::size_t>(loaders_.Started()), IterationWorker());
  workers_.front() = WorkerOn(*first);
  return true;
}

bool RiskAnalysisRun::StartWorker(int worker) {
  IterationWorker& place = workers_[static_cast<std::size_t>(worker)];
  if (place.plan != nullptr) return true;
  RiskWorkerPlan* copy = loaders_.WaitForReady(static_cast<std::size_t>(worker));
  if (copy == nullptr) return false;
  place = WorkerOn(*copy);
  return true;
}

RiskAnalysisRun::IterationWorker RiskAnalysisRun::WorkerOn(RiskWorkerPlan& copy) const {
  IterationWorker worker;
  worker.plan = &copy.Plan();
  worker.applier = &copy.Applier();
  worker.copyServices = &copy.Services();
  if (workerCashFlow_.on) worker.cashFlow = copy.Plan().GetCashFlow().GetRunCollection();
  return worker;
}

bool RiskAnalysisRun::Draw(int iteration, int slot) {
  // Drawing ahead, the consumer keeps the current iteration.
  if (!drawingAhead_) state_.m_nCurrentIteration = iteration;
  if (stepThrough_) {
    const int code = progress_->WaitWhilePaused(paused_);
    if (code == kRiskButtonCancel) {
      ending_ = RunEnding::kCancelled;
      return false;
    }
    if (code == kRiskButtonGoPause) {
      paused_ = !paused_;
      state_.m_bNoViewRefresh = false;
    } else if (code == kRiskButtonComplete) {
      state_.m_bNoViewRefresh = true;
      stepThrough_ = false;
      paused_ = false;
    }
    progress_->ResumePumping();
  }
  // The draws read only the risks, so they may come before the plan is
  // reset for the iteration.
  IterationSlot& place = slots_[static_cast<std::size_t>(slot)];
  IterationSamples& samples = place.samples;
  if (drawOnWorkers_) {
    samples.iteration = iteration;
    place.drawPending = true;
  } else if (drawAhead_.Running()) {
    drawAhead_.Take(iteration, samples);
  } else {
    sampler_->Draw(iteration, doc_.GetRiskRandom(), samples);
  }
  drawnUpTo_ = iteration + 1;
  return true;
}

void RiskAnalysisRun::DrawIteration(int iteration, IterationSamples& out) {
  sampler_->Draw(iteration, aheadGenerator_, out);
}

std::span<const double> RiskAnalysisRun::DrawOnWorker(int worker, int slotIndex) {
  IterationSlot& slot = slots_[static_cast<std::size_t>(slotIndex)];
  // The run's sampler holds the prepared state (the correlated inputs'
  // numbers, the draw order); the numbers it drew last are drawn afresh.
  std::optional<RiskIterationSampler>& own = workerSamplers_[static_cast<std::size_t>(worker)];
  if (!own) own.emplace(*sampler_);
  RiskRandomGenerator generator = GeneratorAt(slot.samples.iteration);
  const std::span<const double> numbers = own->DrawInPlace(slot.samples.iteration, generator, slot.samples);
  slot.drawPending = false;
  return numbers;
}

bool RiskAnalysisRun::StartDrawingAhead() {
  // A share of the free memory, and no more than a run's draws need: the
  // copies of the plan take the most.
  constexpr std::uint64_t kMostBytes = std::uint64_t{256} << 20;
  const std::uint64_t budget =
      std::min(kMostBytes, AvailableMemoryBytes().value_or(std::uint64_t{1} << 30) / 16);
  const std::uint64_t perIteration = sizeof(IterationSamples) + risks_.size() * sizeof(double);
  const auto depth = static_cast<int>(std::min<std::uint64_t>(budget / perIteration, static_cast<std::uint64_t>(requested_)));
  lastTaken_.reset();
  aheadGenerator_ = doc_.GetRiskRandom();
  return depth > 0 && drawAhead_.Start(*this, 0, requested_, depth);
}

// On a worker thread when the run has several: touches only the worker's
// plan and applier and the slot (and reads the run's options and risks).
void RiskAnalysisRun::Run(int worker, int slot) {
  const IterationWorker& w = workers_[static_cast<std::size_t>(worker)];
  IterationSlot& s = slots_[static_cast<std::size_t>(slot)];
  // Numbers drawn here are applied where the worker's sampler keeps them.
  const std::span<const double> numbers = s.drawPending ? DrawOnWorker(worker, slot) : s.samples.values;
  CBrenmoDoc& plan = *w.plan;
  PlanRecords& records = plan.GetRecords();
  plan.GetRiskRunState().m_nCurrentIteration = s.samples.iteration;
  // Nothing but the applier writes the records between iterations unless
  // levelling runs or someone may change the plan (handlers, stepping):
  // the reset then puts back only what the applier wrote, and the analysis
  // reads only what the applier names.
  const bool planUnread = !options_.m_bResLevel && !stepThrough_ && !ListenersAttached();
  // A listener that joined may read the document's records.
  if (!planUnread && w.copyServices == nullptr) IterateDocumentAsItself();
  w.applier->SetRecordsWrittenElsewhere(!planUnread);
  w.applier->ResetIterationState(options_.m_bRestoreIgnoredTasks);
  if (options_.m_bResLevel) {
    for (int t = 0; t < records.GetTaskCount(); ++t) records.GetTask(t)->NudgeDate = 0;
    plan.RemoveSplitsAfter(plan.PlanInfo().TimeNow);
  }
  w.applier->ApplyRiskSamples(s.samples, numbers);
  std::span<const int> changedTasks;
  std::span<const int> changedLinks;
  if (planUnread && w.applier->IterationChanges(changedTasks, changedLinks))
    plan.GetTimeAnalysis().SetRiskIterationChanges({changedTasks, changedLinks});
  // The same readers may leave the results in the analysis' working data,
  // where the run's own readers take them (TaskResultsView): the records
  // get them once, at the end of the run.
  plan.GetTimeAnalysis().SetKeepRiskResults(planUnread && keepResults_);
  // Without profiles the costs follow only the amounts, marks and unit
  // costs the records hold: an iteration that changed none of them (no
  // cost sampled, no costed task's duration or existence) keeps the last
  // roll-up's costs.
  plan.GetTimeAnalysis().SetRiskCostsFromRecordsOnly(!plan.ProfilesInUse());
  plan.RunRiskIterationTimeAnalysis(s.samples.iteration);
  if (options_.m_bResLevel) plan.LevelResources(false);
  s.plan = &plan;
  s.onCopy = w.copyServices != nullptr;
  if (!s.onCopy) return;
  DocumentRiskRunServices& copy = *w.copyServices;
  // One walk over the tasks reads what the sums take and fills the
  // record's tasks; the record's plan cost is the one the statistics sum.
  const ScheduleData* kept = plan.GetTimeAnalysis().KeptRiskResults();
  // The values wait in a buffer of the pool, which may first have to
  // come free; a run that ends meanwhile takes no more iterations.
  s.values = valuePool_.Take(s.samples.iteration);
  if (s.values < 0) return;
  IterationTaskValues& values = valuePool_.Buffer(s.values);
  s.writeFailed = false;
  if (recordsOnWorkers_) {
    s.planCost = ReadAndWriteRecordOnWorker(worker, s, values, records, copy, kept);
  } else {
    s.record.resize(results_->IterationRecordSize());
    s.filled = results_->CanFillIterationValues(s.record);
    s.planCost = s.filled ? ReadRiskIteration(values, records, copy, kept, {*results_, s.record})
                          : ReadRiskIteration(values, records, copy, kept);
    plan.GetRiskRunState().m_dIterationPlanCost = s.planCost;
    if (s.filled) results_->FillPlanIterationValues(copy, s.record, s.scratch);
    s.dates = copy.GetPlanDates();
    if (saveNpv_) s.netPresentValue.code = copy.ComputeCashFlow(s.netPresentValue.npv, s.netPresentValue.irr);
  }
  if (w.cashFlow != nullptr) w.cashFlow->ReadIteration(s.cashFlow);
  // What the iteration reported joins the run's list when it is taken.
  std::vector<std::string>& errors = plan.GetRiskRunState().m_arrRiskRunErrors;
  s.errors.swap(errors);
  errors.clear();
}

bool RiskAnalysisRun::Consume(int i, int slot) {
  const bool goOn = ConsumeIteration(i, slot);
  // No worker waits for a copy the run will not need.
  if (!goOn || i + 1 >= requested_) loaders_.StopLoading();
  return goOn;
}

bool RiskAnalysisRun::ConsumeIteration(int i, int slot) {
  IterationSlot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.onCopy && ListenersAttached()) {
    // A listener joined during the run: handlers may read and change the
    // plan of each iteration they hear of, which a copy a worker may be
    // scheduling again cannot offer. The iteration is not taken here; it
    // and the rest run on the document.
    handBackAt_ = i;
    return false;
  }
  state_.m_nCurrentIteration = i;
  lastTaken_ = s.samples.after;
  if (s.onCopy) {
    // Everything is in the slot: the copy may already be scheduling a
    // later iteration.
    services_.SetIterationPlan(nullptr, &applier_);
    services_.SetIterationCashFlow(&s.netPresentValue);
    state_.m_arrRiskRunErrors.insert(state_.m_arrRiskRunErrors.end(), s.errors.begin(), s.errors.end());
  } else {
    services_.SetIterationPlan(s.plan, workers_.front().applier);
    services_.SetIterationCashFlow(nullptr);
  }
  // A host or a listener that joined since the iteration ran may read the
  // document's records.
  const bool hostReads =
      host_ != nullptr && (host_->ReadsPlanAfterEachIteration() || host_->ReadsScheduleAfterIteration());
  if (!s.onCopy && (hostReads || ListenersAttached())) s.plan->GetTimeAnalysis().StoreKeptResults();
  // A handler may change the plan it hears of.
  if (!s.onCopy && ListenersAttached()) applier_.SetRecordsWrittenElsewhere(true);
  if (host_ != nullptr) host_->AfterRiskIteration(*s.plan, i + 1);
  consuming_ = &s;
  if (s.onCopy) {
    if (backgroundSums_.Running()) {
      backgroundSums_.Add(s.values);
    } else {
      AddRiskIteration(accumulators_, valuePool_.Buffer(s.values));
      valuePool_.Give(s.values);
    }
    s.values = -1;
    state_.m_dIterationPlanCost = s.planCost;
  } else if (ListenersAttached() || stepThrough_) {
    // Handlers and a stepping user may change the plan before the record
    // is written: it is filled then.
    s.filled = false;
    state_.m_dIterationPlanCost = AccumulateRiskIteration(accumulators_, s.plan->GetRecords(), services_,
                                                          s.plan->GetTimeAnalysis().KeptRiskResults());
  } else {
    // One walk over the tasks reads what the sums take and fills the
    // record's tasks, which is written when the iteration is.
    documentValues_.resize(accumulators_.size());
    s.record.resize(results_->IterationRecordSize());
    const ScheduleData* kept = s.plan->GetTimeAnalysis().KeptRiskResults();
    const PlanRecords& records = s.plan->GetRecords();
    s.filled = results_->CanFillIterationValues(s.record);
    s.planCost = s.filled ? ReadRiskIteration(documentValues_, records, services_, kept, {*results_, s.record})
                          : ReadRiskIteration(documentValues_, records, services_, kept);
    AddRiskIteration(accumulators_, documentValues_);
    state_.m_dIterationPlanCost = s.planCost;
    if (s.filled) results_->FillPlanIterationValues(services_, s.record, s.scratch);
  }
  if (cashFlow_) {
    if (s.onCopy) {
      host_->RecordCashFlowIteration(doc_, s.cashFlow, i);
    } else {
      host_->CollectCashFlowIteration(*s.plan, i);
    }
  }
  if (stepThrough_ && host_ != nullptr) host_->ShowPlanFinishAndCosts(doc_);
  RiskConvergence& convergence = *convergence_;
  UpdateProgress(i, convergence);
  UpdateElapsed();

  if (progress_->Pump(kRiskButtonCancel) == kRiskButtonCancel) {
    ending_ = RunEnding::kCancelled;
    return false;
  }

  const RiskPlanDates dates = s.onCopy ? s.dates : services_.GetPlanDates();
  convergence.AddIteration(i, std::int64_t{dates.planFinish} - dates.planStart + 1, state_.m_dIterationPlanCost);
  for (int m = 0; m < 2; ++m) {
    state_.m_bConverged[m] = convergence.IsConverged(m);
    state_.m_nConvergedAt[m] = convergence.GetConvergedAt(m);
  }
  if (options_.m_bRiskUseConvergence && convergence.Holds()) {
    iterationsDone_ = i + 1;
    ending_ = AppendIteration() ? RunEnding::kConverged : RunEnding::kWriteFailed;
    return false;
  }
  ++iterationsDone_;
  if (stepThrough_) {
    doc_.ComputeTaskRiskStatistics(accumulators_, iterationsDone_);
    doc_.UpdateViewBases(nullptr, kHintRescheduled);
    if (host_ != nullptr) host_->UpdateTaskDetails(doc_);
  }
  if (!AppendIteration()) {
    ending_ = RunEnding::kWriteFailed;
    return false;
  }
  return true;
}

bool RiskAnalysisRun::AppendIteration() {
  // On failure the writer has shown why; the run ends there as a failed run.
  if (consuming_ != nullptr && consuming_->onCopy) {
    // Its worker wrote it at its place already (a write that failed there
    // fails the run here, in iteration order): placed there now.
    if (!consuming_->filled) return false;
    if (consuming_->writeFailed) {
      results_->ReportWriteFailure(consuming_->writeError);
      return false;
    }
    // A block of the records gathered (this one's or an earlier one's)
    // could not be written.
    if (recordStaging_.Active() && recordStaging_.Failed()) {
      ReportStagingFailure();
      return false;
    }
    std::uint64_t offset = 0;
    if (!results_->PlaceWrittenIteration(offset)) return false;
    placedEnd_.store(results_->NextIterationOffset(), std::memory_order_relaxed);
    return true;
  }
  // The document's record was filled as its iteration was read, where
  // nothing may change the plan in between.
  if (consuming_ != nullptr && consuming_->filled) return results_->AppendIteration(consuming_->record);
  return results_->AppendIteration();
}

double RiskAnalysisRun::ReadAndWriteRecordOnWorker(int worker, IterationSlot& slot, IterationTaskValues& values,
                                                   const PlanRecords& records, DocumentRiskRunServices& copy,
                                                   const ScheduleData* kept) {
  CBrenmoDoc& plan = *workers_[static_cast<std::size_t>(worker)].plan;
  const int iteration = slot.samples.iteration;
  const std::uint64_t size = results_->IterationRecordSize();
  const std::uint64_t offset = recordsBase_ + static_cast<std::uint64_t>(iteration - recordsFirst_) * size;
  // After a failed write the rest of the record is still read for the sums,
  // not written: the failure fails the run when the iteration is taken.
  // Gathered, the bytes are written by whichever worker completes their
  // block, once its iteration is handed on: the consumer, and with it
  // every worker once the ring is full, would otherwise wait on the file's
  // lock and the disk. A refused block fails the run when the next
  // iteration is taken.
  WorkerRecord& own = workerRecords_[static_cast<std::size_t>(worker)];
  const IterationRecordFlush write = [&](std::size_t place, std::span<const std::uint8_t> bytes) {
    if (recordStaging_.Active()) {
      recordStaging_.Put(offset + place, bytes, &own.completedBlocks);
    } else if (!slot.writeFailed) {
      slot.writeFailed = !results_->WriteIterationAt(offset + place, bytes, slot.writeError);
    }
  };
  slot.filled = results_->CanFillIterationRecords();
  // A record no larger than the window is filled whole and written at once.
  const bool whole = size <= recordWindowBytes_;
  const std::size_t endPlace = whole ? 0 : results_->PlanValuesPlace();
  std::vector<std::uint8_t>& end = whole ? own.window : own.end;
  double planCost = 0.0;
  if (slot.filled && whole) {
    own.window.resize(size);
    planCost = ReadRiskIteration(values, records, copy, kept, {*results_, own.window});
  } else if (slot.filled) {
    own.window.resize(recordWindowBytes_);
    own.end.resize(size - endPlace);
    planCost = ReadRiskIteration(values, records, copy, kept, {*results_, own.window, &write});
  } else {
    planCost = ReadRiskIteration(values, records, copy, kept);
  }
  plan.GetRiskRunState().m_dIterationPlanCost = planCost;
  if (slot.filled) results_->FillPlanIterationValues(copy, end, slot.scratch, endPlace);
  slot.dates = copy.GetPlanDates();
  RiskIterationCashFlow& npv = slot.netPresentValue;
  if (saveNpv_) npv.code = copy.ComputeCashFlow(npv.npv, npv.irr);
  if (!slot.filled) return planCost;
  results_->PutIterationNpv(end, npv.npv, npv.irr);
  write(endPlace, end);
  if (!slot.writeFailed && !recordStaging_.Active()) SendPlacedRecordsToDisk(CRiskFile::kRiskWriteBackBytes);
  return planCost;
}

void RiskAnalysisRun::AfterRun(int worker) {
  if (static_cast<std::size_t>(worker) >= workerRecords_.size()) return;
  // A block the file refuses fails the run when the next iteration is
  // taken.
  std::vector<std::uint64_t>& completed = workerRecords_[static_cast<std::size_t>(worker)].completedBlocks;
  if (!completed.empty()) recordStaging_.WriteCompleted(completed);
}

void RiskAnalysisRun::PrepareRecordStaging(int first, int slots) {
  const std::uint64_t size = results_->IterationRecordSize();
  const std::uint64_t end = recordsBase_ + static_cast<std::uint64_t>(requested_ - first) * size;
  const std::uint64_t block = IterationRecordStaging::BlockBytesFor(end - recordsBase_);
  const int buffers = IterationRecordStaging::BuffersFor(size, slots + static_cast<int>(workers_.size()), block);
  if (buffers == 0 || !results_->CanFillIterationRecords()) return;
  recordStaging_.Prepare(recordsBase_, end, block, buffers,
                         [this](std::uint64_t offset, std::span<const std::uint8_t> bytes) {
                           CFileException error;
                           if (results_->WriteIterationAt(offset, bytes, error)) return true;
                           const std::scoped_lock lock(stagingErrorMutex_);
                           stagingError_ = error;
                           return false;
                         },
                         // Each block goes on to the disk as soon as it is
                         // written.
                         [this](std::uint64_t offset, std::uint64_t bytes) { results_->StartWriteBack(offset, bytes); });
}

void RiskAnalysisRun::ReportStagingFailure() {
  CFileException error;
  {
    const std::scoped_lock lock(stagingErrorMutex_);
    error = stagingError_;
  }
  results_->ReportWriteFailure(error);
}

void RiskAnalysisRun::SendPlacedRecordsToDisk(std::uint64_t atLeast) {
  // The records placed so far go on to the disk as soon as a block of them
  // is there, not only at the end, where the flush before the file replaces
  // the old results would wait for every one not yet on the disk: a run on
  // many workers writes faster than most disks take it.
  const std::uint64_t end = placedEnd_.load(std::memory_order_relaxed);
  std::uint64_t from = writeBackFrom_.load(std::memory_order_relaxed);
  if (end > from && end - from >= atLeast &&
      writeBackFrom_.compare_exchange_strong(from, end, std::memory_order_relaxed)) {
    results_->StartWriteBack(from, end - from);
  }
}

void RiskAnalysisRun::UpdateProgress(int i, const RiskConvergence& convergence) {
  if (options_.m_bRiskUseConvergence) {
    const int hits = convergence.GetProgressValue();
    progress_->SetText(Format(LoadResString(kStrConsecutiveHits), hits, i + 1));
    progress_->SetPos(hits);
  } else {
    progress_->SetText(Format(LoadResString(kStrIterationOf), i + 1, requested_));
    progress_->SetPos(i);
  }
}

void RiskAnalysisRun::UpdateElapsed() {
  const std::int64_t seconds = (RunClock(doc_.Context()) - startClock_) / 1000;
  if (seconds == lastSecond_) return;
  lastSecond_ = seconds;
  state_.m_strLastAnalysisTime = ElapsedText(seconds);
  ShowStatus(Format(LoadResString(kStrRunningFor), state_.m_strLastAnalysisTime));
}

void RiskAnalysisRun::StoreKeptResults() {
  TimeAnalysis& analysis = doc_.GetTimeAnalysis();
  analysis.StoreKeptResults();
  analysis.SetKeepRiskResults(false);
}

void RiskAnalysisRun::EndRun(bool& completed) {
  // Everything from here on reads the records.
  StoreKeptResults();
  // A run whose results could not all be written publishes nothing: the
  // previous results stay, and closing removes the partial file. Their
  // cash-flow data stays with them too.
  const bool writeFailed = ending_ == RunEnding::kWriteFailed ||
                           !results_->WriteConvergedIterations(state_.m_nConvergedAt[0], state_.m_nConvergedAt[1]) ||
                           !results_->WriteIterationCount(iterationsDone_);
  if (writeFailed) completed = false;
  const bool analysis = !testRun_;
  owed_.computeStatistics = analysis && requested_ != 0 && completed;
  if (cashFlow_) {
    if (writeFailed) {
      host_->AbandonCashFlow(doc_);
    } else {
      host_->FinishCashFlow(doc_, iterationsDone_);
    }
  }
  owed_.endCashFlow = false;

  if (analysis && completed && (options_.m_bCalcCrucialDur || options_.m_bCalcCrucialCost)) {
    progress_->DisableStepButtons();
    doc_.MarkSensitivityTasks();
    CalculateRunSensitivity(doc_, *results_, *progress_, startClock_);
  }
  progress_->DestroyWindow();
  owed_.destroyWindow = false;
  if (owed_.computeStatistics) doc_.ComputeTaskRiskStatistics(accumulators_, iterationsDone_);
  owed_.computeStatistics = false;
  // The file as written: its writer reads the records with the layout it
  // holds, where a reader would open the file and take up the layout again.
  const bool sensitivityRead = !writeFailed && doc_.ComputeScheduleSensitivity(*results_) != 0;
  results_->Close();
  owed_.closeResults = false;
  if (!sensitivityRead) {
    CRiskFile reader(&services_);
    doc_.ComputeScheduleSensitivity(reader);
  }
  if (options_.m_bResLevel) doc_.EndLevelling();
  owed_.endLevelling = false;

  state_.m_nLatestRiskCalendarDate = applier_.GetLatestRiskCalendarDate();
  RestorePlan();
  owed_.restorePlan = false;
  services_.SetApplier(nullptr);

  if (host_ != nullptr && !state_.m_arrRiskRunErrors.empty()) host_->ShowRunErrors(doc_, state_.m_arrRiskRunErrors);
  RollUpSubResourceCosts(doc_.GetRecords());
  doc_.RunTimeAnalysis(0, 0);
  owed_.closingAnalysis = false;
  state_.m_bNoViewRefresh = false;
  doc_.UpdateViewBases(nullptr, kHintGeneral);
  // The closing analysis ran while the plan still counted as running and
  // showed nothing: the status bar would keep an iteration's finish.
  if (host_ != nullptr) host_->ShowPlanFinishAndCosts(doc_);

  ReleaseRunData();
  owed_.releaseRunData = false;

  if (analysis && completed) state_.m_strLastAnalysisTime = ElapsedText((RunClock(doc_.Context()) - startClock_) / 1000);
  ShowStatus(LoadResString(kStrReady));
  if (host_ != nullptr) host_->ShowWaitCursor(false);
  owed_.hideWaitCursor = false;
}

void RiskAnalysisRun::AbandonRun() noexcept {
  // Each step on its own, and only if still owed: one that fails must not
  // keep the next from putting its part of the plan back, and none that
  // the end of the run had done is done again.
  const auto step = [](bool& owed, auto&& action) {
    if (!owed) return;
    owed = false;
    try {
      action();
    } catch (...) {
    }
  };
  const auto always = [](auto&& action) {
    try {
      action();
    } catch (...) {
    }
  };
  always([this] {
    services_.SetIterationPlan(nullptr, &applier_);
    services_.SetIterationCashFlow(nullptr);
    consuming_ = nullptr;
    slots_.clear();
    workers_.clear();
    StopWorkerPlans();
  });
  always([this] { ReturnLentTasks(); });
  always([this] { IterateDocumentAsItself(); });
  always([this] { StoreKeptResults(); });
  step(owed_.endCashFlow, [this] { host_->AbandonCashFlow(doc_); });
  step(owed_.destroyWindow, [this] { progress_->DestroyWindow(); });
  step(owed_.computeStatistics, [this] { doc_.ComputeTaskRiskStatistics(accumulators_, iterationsDone_); });
  // Closing a results file whose iteration count was never written drops
  // it: the previous results stay.
  step(owed_.closeResults, [this] {
    if (results_) results_->Close();
  });
  step(owed_.endLevelling, [this] { doc_.EndLevelling(); });
  step(owed_.restorePlan, [this] { RestorePlan(); });
  always([this] { cutLift_.PutBack(doc_.GetRecords()); });
  always([this] { services_.SetApplier(nullptr); });
  step(owed_.releaseRunData, [this] { ReleaseRunData(); });
  step(owed_.closingAnalysis, [this] {
    RollUpSubResourceCosts(doc_.GetRecords());
    doc_.RunTimeAnalysis(0, 0);
  });
  always([this] {
    state_.m_bNoViewRefresh = false;
    doc_.SetRiskRunning(false);
    doc_.UpdateViewBases(nullptr, 0);
  });
  always([this] { ShowStatus(LoadResString(kStrReady)); });
  step(owed_.hideWaitCursor, [this] { host_->ShowWaitCursor(false); });
}

void RiskAnalysisRun::RestorePlan() {
  applier_.ResetIterationState(false);
  applier_.RestoreRiskCalendars();
  PlanRecords& records = doc_.GetRecords();

  if (!savedSplitTexts_.empty()) {
    // Levelling changed the splits: rebuild the planner's own from their
    // text, without the run's refusal and without a time analysis per task.
    doc_.SetRiskRunning(false);
    const bool autoAnalyse = doc_.GetTimeAnalysis().GetAutoTimeAnalyse();
    doc_.GetTimeAnalysis().SetAutoTimeAnalyse(false);
    for (int t = 0; t < records.GetTaskCount() && static_cast<std::size_t>(t) < savedSplitTexts_.size(); ++t) {
      for (int s = records.GetTask(t)->SplitCount - 1; s >= 0; --s) doc_.DeleteTaskSplit(t, s);
      const std::string& text = savedSplitTexts_[static_cast<std::size_t>(t)];
      if (!text.empty()) doc_.SetTaskField(t, kSuspendResumeField, nullptr, text, false);
    }
    doc_.GetTimeAnalysis().SetAutoTimeAnalyse(autoAnalyse);
    doc_.SetRiskRunning(true);
  }

  WriteEachTaskOnThreads(records, static_cast<int>(accumulators_.size()), [this](int t, CTask& task) {
    const TaskRiskAccumulator& a = accumulators_[static_cast<std::size_t>(t)];
    task.RemainingDuration = a.savedDuration;
    task.SavedRemainingDuration = a.savedIgnoreDuration;
    task.NudgeDate = a.savedNudgeDate;
    task.IgnoreTask = a.savedIgnore;
  });
  for (std::size_t l = 0; l < savedLinkIgnore_.size(); ++l) {
    CLink* link = records.TryGetLink(static_cast<int>(l));
    if (link != nullptr) link->Ignore = savedLinkIgnore_[l];
  }
  for (std::size_t a = 0; a < savedAssignments_.size(); ++a) {
    CAssignment* assignment = records.TryGetAssignment(static_cast<int>(a));
    if (assignment != nullptr) assignment->Amount = savedAssignments_[a];
  }
  std::size_t next = 0;
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    for (CSubResourceEntry& entry : records.GetResource(r)->SubResources) {
      if (next < savedSubResources_.size()) entry.Amount = savedSubResources_[next++];
    }
  }
  // Last: rebuilding the splits above recomputes percentage lags too.
  for (std::size_t l = 0; l < savedLinkLags_.size(); ++l) {
    CLink* link = records.TryGetLink(static_cast<int>(l));
    if (link != nullptr) link->Lag = savedLinkLags_[l];
  }
  cutLift_.PutBack(records);
}

}  // namespace

bool CBrenmoDoc::RunRiskAnalysis(const int* iterations, bool stepThrough, bool testRun) {
  const int requested = iterations != nullptr ? *iterations : parts_->settings_.risk.m_nRiskIterations;
  RiskAnalysisRun run(*this, requested < 0 ? 0 : requested, stepThrough, testRun);
  return run.Run();
}

std::filesystem::path CBrenmoDoc::GetRiskFilePath() const { return MakeRiskResultsPath(GetPathName()); }

KeptRiskResults& CBrenmoDoc::GetKeptRiskResults() {
  if (!keptRiskResults_) keptRiskResults_ = std::make_unique<KeptRiskResults>(*this);
  return *keptRiskResults_;
}

bool CBrenmoDoc::CheckRiskResults(std::string& statusText) {
  DocumentRiskRunServices services(*this);
  CRiskFile file(&services);
  const int status = file.CheckStatus();
  statusText = file.GetStatusText();
  return status == CRiskFile::kStatusCurrent;
}

void CBrenmoDoc::ComputeTaskRiskStatistics(std::span<const TaskRiskAccumulator> accumulators, int iterations) {
  ComputeTaskRiskOutputs(parts_->records_, accumulators, iterations, GetSubUnitsPerDay());
}

}  // namespace quel
