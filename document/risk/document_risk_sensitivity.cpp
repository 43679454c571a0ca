// The sensitivity figures on demand: from the stored results when a tornado
// graph, the sensitivity settings or automation need them and the run did
// not compute them.
#include <chrono>
#include <cstdint>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_parts.h"
#include "document/risk/risk_run_host.h"
#include "document/risk/risk_run_sensitivity.h"
#include "document/risk/risk_run_services.h"
#include "document/string_ids.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/results/risk_results_file.h"
#include "risk/run/sensitivity/sensitivity.h"
#include "risk/run/sensitivity/sensitivity_series.h"

namespace quel {

namespace {

// Puts the two sensitivity switches back on every return.
class SensitivitySwitches {
 public:
  // The initialiser list saves both switches before the body sets them to true. Only a reference
  // to the settings is held, so they must outlive this object.
  explicit SensitivitySwitches(PlanRiskSettings& risk)
      : risk_(risk), duration_(risk.m_bCalcCrucialDur), cost_(risk.m_bCalcCrucialCost) {
    risk.m_bCalcCrucialDur = true;
    risk.m_bCalcCrucialCost = true;
  }
  ~SensitivitySwitches() {
    risk_.m_bCalcCrucialDur = duration_;
    risk_.m_bCalcCrucialCost = cost_;
  }
  SensitivitySwitches(const SensitivitySwitches&) = delete;
  SensitivitySwitches& operator=(const SensitivitySwitches&) = delete;

 private:
  PlanRiskSettings& risk_;
  bool duration_;
  bool cost_;
};

}  // namespace

bool CBrenmoDoc::EnsureSensitivityCalculated(bool askWhenStale, int mode) {
  DocumentRiskRunServices services(*this);
  CRiskFile results(&services);
  const int status = results.CheckStatus();
  // Current results pass straight through. Stale ones pass only when askWhenStale is false; with
  // any other status the question is put whatever that argument says.
  if (status != CRiskFile::kStatusCurrent && !(status == CRiskFile::kStatusStale && !askWhenStale)) {
    const DocumentMessage answer = ShowDocumentMessage(context_, LoadResString(kStrResultsOutOfDate),
                                                       PromptButtons::YesNo, PromptIcon::Question, PromptResult::Yes);
    // The results are closed before a Yes starts the new run.
    results.Close();
    if (answer.result == PromptResult::Yes) {
      RunRiskAnalysis(&parts_->settings_.risk.m_nRiskIterations, parts_->settings_.risk.m_bRiskRedrawEachIter, false);
      SetRiskRunning(false);
    }
    // False even after a Yes: this call has then computed no figures from the results it opened.
    return false;
  }

  // Declared ahead of progress, which may be built on it, so that it is destroyed after progress.
  HeadlessRiskProgressHost headless;
  IRiskProgressHost* window = riskRunHost_ != nullptr ? riskRunHost_->GetProgressHost() : nullptr;
  CRiskCancel progress(window != nullptr ? *window : headless, false);
  progress.DisableStepButtons();
  const std::int64_t start =
      std::chrono::duration_cast<std::chrono::milliseconds>(context_.Clock().Now().time_since_epoch()).count();

  // From here on each return, the stopped ones included, puts the user's switches back.
  const SensitivitySwitches switches(parts_->settings_.risk);
  if (mode == 0) {
    MarkSensitivityTasks();
  } else {
    MarkAllSensitivityTasks();
  }
  DocumentSensitivityPlan plan(*this);
  RiskFileSensitivitySeries series(results);
  const PlanRiskSettings& risk = parts_->settings_.risk;
  if (mode == 1) {
    if (CalcRiskEventSensitivity(plan, series, progress, start) == SensitivityOutcome::kStopped) return false;
  } else {
    // Copied before either method runs, so a stop during the second pass also takes back the
    // figures the first one wrote. Mode 1 does not come through here and keeps no copy.
    SensitivityFiguresCopy before(*this);
    // The two tests do not exclude each other. With method 0 for duration and 1 for cost both
    // passes run, product moment first; with 0 for both, only this one does.
    if (risk.m_nCrucDurMethod == 0 || risk.m_nCrucCostMethod == 0) {
      if (CalcSensitivityProductMoment(plan, series, progress, start) == SensitivityOutcome::kStopped) {
        before.Restore();
        return false;
      }
    }
    if (risk.m_nCrucDurMethod == 1 || risk.m_nCrucCostMethod == 1) {
      if (CalcSensitivityRankCorrelation(plan, series, progress, start) == SensitivityOutcome::kStopped) {
        before.Restore();
        return false;
      }
    }
  }
  progress.DestroyWindow();
  // Reached in each mode once nothing was stopped. The criticality index counts as a percentage:
  // an index of 50 with a sensitivity of 80 gives 40.
  for (int t = 0; t < parts_->records_.GetTaskCount(); ++t) {
    CTask* task = parts_->records_.GetTask(t);
    task->DurationCruciality = task->CriticalityIndex * task->DurationSensitivity / 100.0;
  }
  return true;
}

}  // namespace quel
