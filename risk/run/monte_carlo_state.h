#pragma once
// What a plan keeps between its Monte Carlo run driver and the services
// that read it during and after a run.
#include <string>
#include <vector>

namespace quel {

struct RiskRunState {
  // Views and automation refreshes skip their redraw while set.
  bool m_bNoViewRefresh = false;
  // Index of the iteration being computed, from 0.
  int m_nCurrentIteration = 0;
  // Plan cost of the current iteration.
  double m_dIterationPlanCost = 0.0;
  // The plan finish before the run, and the latest period calendar risks
  // touched in it.
  int m_nDeterministicPlanFinish = 0;
  int m_nLatestRiskCalendarDate = 0;
  // Plan duration [0] and plan cost [1]: converged in the last run, and the
  // iteration (from 1) at which they did, 0 if not.
  bool m_bConverged[2] = {false, false};
  int m_nConvergedAt[2] = {0, 0};
  // Some link of the plan has a percentage lag.
  bool m_bHasPercentLags = false;
  // Duration of the last completed run, "hh:mm:ss".
  std::string m_strLastAnalysisTime;
  // Errors and warnings collected during the last run.
  std::vector<std::string> m_arrRiskRunErrors;
  // The errors and warnings of the input checks of the last run.
  std::vector<std::string> inputErrors;
  // The test run's percentile (negative: most likely or mean where possible)
  // and existence threshold, in percent.
  int testRunPercentile = -50;
  int testRunThreshold = 50;
  // The sensitivity figures match the results file.
  bool durationSensitivityComputed = false;
  bool costSensitivityComputed = false;
};

}  // namespace quel
