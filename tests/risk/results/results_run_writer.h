#pragma once
// Writes one whole results file the way a finished run leaves it: the
// header, a record per iteration once `step(iteration)` has put that
// iteration's values into the plan, no converged iterations, and the
// count. False as soon as a write fails.
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"

namespace quel {

template <typename Step>
bool WriteResultsRun(IRiskResultsPlan& plan, int iterations, Step&& step) {
  CRiskFile file(&plan);
  if (!file.OpenForWriting() || !file.WriteHeader()) return false;
  for (int i = 0; i < iterations; ++i) {
    step(i);
    if (!file.AppendIteration()) return false;
  }
  return file.WriteConvergedIterations(0, 0) && file.WriteIterationCount(iterations);
}

}  // namespace quel
