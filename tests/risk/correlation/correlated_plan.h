#pragma once
// A risk list for the correlation tests: continuous Uniform assignment
// inputs (value = min + u * (max - min)) with keys the test chooses, on the
// small fixture plan.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_draw_state.h"
#include "tests/risk/fixture_risk_plan.h"

namespace quel {

struct CorrelatedPlan {
  CRisk& Add(const std::string& key, double min = 10.0, double max = 20.0) {
    CRisk& risk = storage.emplace_back(plan.MakeRisk(kRiskKindAssignment, kRiskTypeUniform));
    risk.m_strKey = key;
    risk.SetParam(kRiskParamMin, min);
    risk.SetParam(kRiskParamMostLikely, (min + max) / 2.0);
    risk.SetParam(kRiskParamMax, max);
    risk.m_nOwnIndex = static_cast<int>(list.size());
    list.push_back(&risk);
    plan.risks.push_back(&risk);
    return risk;
  }
  CRisk& operator[](int i) { return *list[static_cast<std::size_t>(i)]; }
  void Correlate(int a, int b, double r) { SetCorrelation((*this)[a], (*this)[b], r); }
  // Every input, and the run's draws, prepared for a run of the given
  // iterations.
  void PrepareRun(int iterations, bool latinHypercube) {
    inputs.Prepare(list);
    draws.Prepare(list.size(), latinHypercube, iterations);
  }
  // The value of input i in an iteration for the uniform number `sample`.
  double ValueOfSample(int i, int iteration, double sample) const {
    return inputs.At(i).ValueOfSample(*list[static_cast<std::size_t>(i)], iteration, sample);
  }

  FixtureRiskPlan plan;
  std::deque<CRisk> storage;
  std::vector<CRisk*> list;
  PreparedRiskInputs inputs;
  RiskDrawState draws;
};

}  // namespace quel
