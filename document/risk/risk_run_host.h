#pragma once
// The application's side of a plan's risk run: the automation events of the
// run, the progress window, the status bar, the error windows, and the
// outputs of the run (the plan's risk fingerprint and the probabilistic
// cash flow, which the document itself provides). A document without a
// host of the application uses its own: no events, no windows (the run is
// headless and never cancelled), the document's outputs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CRiskFile;
struct CashFlowIterationValues;
class IRiskProgressHost;
struct OrderedIterationsTimes;

class IRiskRunHost {
 public:
  virtual ~IRiskRunHost() = default;

  // ---- Events (the plan's, then the application's) --------------------------
  // BeforeRiskAnalysis and PlanBeforeRiskAnalysis.
  virtual void BeforeRiskAnalysis(CBrenmoDoc& /*plan*/) {}
  // AfterRiskIteration and PlanAfterRiskIteration, number from 1. A run
  // on several threads (only when no automation handler listens) names the
  // worker's copy that scheduled the iteration; that copy may already be
  // scheduling a later one, so the host may tell which plan it is but must
  // not read it.
  virtual void AfterRiskIteration(CBrenmoDoc& /*plan*/, int /*iterationNumber*/) {}
  // A host that reads the plan it is handed after each iteration keeps the
  // run on one thread, so that the plan it reads is the document.
  virtual bool ReadsPlanAfterEachIteration() const { return false; }
  // Where a run on several threads spent its threads' time (benchmarks):
  // the iterations on the copies add to it when it is not null.
  virtual OrderedIterationsTimes* IterationTimes() { return nullptr; }
  // A host whose AfterRiskIteration reads the schedule of the document
  // (and not of a copy) says so here or above: the run then writes each
  // iteration's results into the document's records before telling it. The
  // listeners the application's event reaches the run sees itself.
  virtual bool ReadsScheduleAfterIteration() const { return false; }
  // AfterTimeAnalysis and PlanAfterTimeAnalysis of the test run's iteration.
  virtual void AfterTimeAnalysis(CBrenmoDoc& /*plan*/) {}

  // ---- Windows ---------------------------------------------------------------
  // The window that shows the run's progress; null: none.
  virtual IRiskProgressHost* GetProgressHost() { return nullptr; }
  virtual void ShowWaitCursor(bool /*show*/) {}
  virtual void ShowStatusText(const std::string& /*text*/) {}
  // The plan finish and the plan's costs in the status bar, shown even
  // while the run keeps the views still: after each iteration of a
  // step-through run and after a test run.
  virtual void ShowPlanFinishAndCosts(CBrenmoDoc& /*plan*/) {}
  // Refreshes the task details box from the plan: after each iteration of
  // a step-through run.
  virtual void UpdateTaskDetails(CBrenmoDoc& /*plan*/) {}
  // Closes the input-errors and run-errors windows of the previous run.
  virtual void CloseRiskErrorWindows(CBrenmoDoc& /*plan*/) {}
  // Opens the modeless list of the input checks' errors and warnings.
  virtual void ShowInputErrors(CBrenmoDoc& /*plan*/, const std::vector<std::string>& /*texts*/) {}
  // Opens the modeless list of the errors collected during the run.
  virtual void ShowRunErrors(CBrenmoDoc& /*plan*/, const std::vector<std::string>& /*texts*/) {}

  // The run's results file before its first write (tests make its writes
  // fail as a full disk would).
  virtual void PrepareResultsWriter(CRiskFile& /*writer*/) {}

  // ---- Outputs of the run -------------------------------------------------------
  // By default these are the plan document's own: its input fingerprint
  // and its probabilistic cash flow. A host overrides them only to stand in
  // for the document (tests).
  // A fingerprint the host stands in with for the plan's own (see
  // CBrenmoDoc::CurrentInputFingerprint); none by default.
  virtual std::optional<double> StandInRiskFingerprint(CBrenmoDoc& /*plan*/) { return std::nullopt; }
  // Starts collecting the probabilistic cash flow with the settings text
  // into the data file beside the results file; false when the settings
  // are refused (collection is then switched off for the plan).
  virtual bool BeginCashFlow(CBrenmoDoc& plan, const std::string& settings,
                             const std::filesystem::path& resultsFile);
  virtual void CollectCashFlowIteration(CBrenmoDoc& plan, int iteration);
  // The same for an iteration a worker scheduled on a copy of the plan: the
  // values the worker read from the copy's own collection, recorded into
  // the plan's in iteration order.
  virtual void RecordCashFlowIteration(CBrenmoDoc& plan, const CashFlowIterationValues& values, int iteration);
  // Writes the data file of what was collected.
  virtual void FinishCashFlow(CBrenmoDoc& plan, int iterations);
  // Drops what was collected without writing it: a run an exception cut
  // short publishes nothing, so the data file of the results that stay
  // stays too.
  virtual void AbandonCashFlow(CBrenmoDoc& plan);
  // NPV and IRR (a fraction) of the just scheduled iteration; the code of
  // the IRR calculation, 0 when it succeeded.
  virtual int ComputeCashFlow(CBrenmoDoc& plan, double& npv, double& irr);
  virtual std::string GetIrrFailureReason(int code);
};

}  // namespace quel
