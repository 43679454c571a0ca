// The test run's single iteration: every risk input at a chosen percentile
// (or its most likely or mean value) and every probability against a chosen
// threshold, scheduled once and left on the screen until the planner closes
// the progress window.
#include <cstdlib>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/risk/risk_run_host.h"
#include "risk/sampling/apply_samples.h"
#include "risk/risk.h"
#include "risk/run/risk_progress.h"

namespace quel {

namespace {

// The inverse lookup of a sampling table stays inside the table below 1.
constexpr double kHighestTestSample = 0.99999999999999;

// The value a test run with "most likely or mean" puts in place; false for
// the types that have neither (General, Cumulative, Discrete).
bool MostLikelyOrMean(const CRisk& risk, double& value) {
  switch (risk.m_nType) {
    case kRiskTypeGeneral:
    case kRiskTypeCumulative:
    case kRiskTypeDiscrete:
      return false;
    case kRiskTypeNormal:
    case kRiskTypeLognormal:
      value = risk.Param(kRiskParamMean);
      return true;
    default:
      value = risk.Param(kRiskParamMostLikely);
      return true;
  }
}

}  // namespace

void CBrenmoDoc::RunRiskTestIteration(CRiskCancel& progress, RiskSampleApplier& applier) {
  const PlanRiskSettings& options = parts_->settings_.risk;
  const int percentile = parts_->riskRunState_.testRunPercentile;
  const int threshold = parts_->riskRunState_.testRunThreshold;
  parts_->riskRunState_.m_nCurrentIteration = 0;

  // The reset clears every removed mark and puts the analysed values back.
  applier.ResetIterationState(options.m_bRestoreIgnoredTasks);
  if (options.m_bResLevel) {
    BeginLevelling();
    for (int t = 0; t < parts_->records_.GetTaskCount(); ++t) parts_->records_.GetTask(t)->NudgeDate = 0;
    RemoveSplitsAfter(parts_->planInfo_.TimeNow);
  }

  double q = std::abs(percentile) / 100.0;
  if (q >= 1.0) q = kHighestTestSample;
  const double r = threshold / 100.0;
  // Correlated inputs would otherwise take their first pre-drawn number
  // instead of the chosen percentile.
  std::vector<bool> preDrawn(static_cast<std::size_t>(parts_->risks_.GetCount()), false);
  std::vector<double> samples(static_cast<std::size_t>(parts_->risks_.GetCount()), 0.0);
  for (int i = 0; i < parts_->risks_.GetCount(); ++i) {
    CRisk* risk = parts_->risks_.GetRisk(i);
    preDrawn[static_cast<std::size_t>(i)] = risk->m_bPreDrawn;
    risk->m_bPreDrawn = false;
    samples[static_cast<std::size_t>(i)] = risk->HasDistribution() ? q : r;
  }
  applier.SetSamples(samples);
  applier.ApplyRiskSamples(0, parts_->riskRandom_);
  applier.SetSamples({});
  for (int i = 0; i < parts_->risks_.GetCount(); ++i) parts_->risks_.GetRisk(i)->m_bPreDrawn = preDrawn[static_cast<std::size_t>(i)];

  if (percentile < 0) {
    for (int i = 0; i < parts_->risks_.GetCount(); ++i) {
      CRisk* risk = parts_->risks_.GetRisk(i);
      double value = 0.0;
      if (risk->m_bRiskOn == 0 || !risk->HasDistribution() || !MostLikelyOrMean(*risk, value)) continue;
      if (risk->m_nKind == kRiskKindDuration) {
        const CTask* task = parts_->records_.TryGetTask(risk->m_nTaskIndex);
        if (task == nullptr || task->IgnoreTask || applier.IsTaskRemovedInIteration(risk->m_nTaskIndex)) continue;
      }
      parts_->riskPlan_.SetOwnerValue(*risk, value, false);
    }
  }

  RunRiskIterationTimeAnalysis(0);
  if (options.m_bResLevel) LevelResources(false);
  if (riskRunHost_ != nullptr) {
    riskRunHost_->AfterTimeAnalysis(*this);
    riskRunHost_->AfterRiskIteration(*this, parts_->riskRunState_.m_nCurrentIteration + 1);
  }
  parts_->riskRunState_.m_bNoViewRefresh = false;
  UpdateViewBases(nullptr, kHintRescheduled);

  // The schedule stays on the screen until the planner presses Cancel; when
  // no press can ever come the wait ends at once.
  for (;;) {
    const int code = progress.WaitWhilePaused(true);
    if (code == kRiskButtonCancel || code == kRiskButtonComplete) break;
    progress.ResumePumping();
  }
  if (options.m_bResLevel) EndLevelling();
}

}  // namespace quel
