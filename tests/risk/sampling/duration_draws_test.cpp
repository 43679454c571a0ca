// The draws the sampled durations are read from give, for every
// distribution type, pre-drawn numbers and any uniform number, bit for bit
// the value the risk's prepared input gives; and the appliers of copies
// that share one plan shape each apply the inputs they were prepared with.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/sampling/apply_samples.h"
#include "risk/sampling/apply_samples_duration_draws.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_random.h"
#include "risk/sampling/sampling_table.h"
#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {
namespace {

struct DrawnDurationRisk {
  const char* name;
  int type;
  double min;
  double mostLikely;
  double max;
  double mean;
  double deviation;
  bool preDrawn;
};

const DrawnDurationRisk kDrawnDurationRisks[] = {
    {"Triangle", kRiskTypeTriangle, 3, 8, 20, 0, 0, false},
    {"WideTriangle", kRiskTypeTriangle, 0, 2e7, 9e7, 0, 0, false},
    {"Uniform", kRiskTypeUniform, 4, 0, 11, 0, 0, false},
    {"Normal", kRiskTypeNormal, 0, 0, 0, 40, 6, false},
    {"BetaPert", kRiskTypeBetaPert, 2, 5, 30, 0, 0, false},
    {"ModifiedBetaPert", kRiskTypeModifiedBetaPert, 2, 9, 30, 0, 0, false},
    {"Trigen", kRiskTypeTrigen, 5, 10, 25, 0, 0, false},
    {"Lognormal", kRiskTypeLognormal, 0, 0, 0, 12, 4, false},
    {"PreDrawnTriangle", kRiskTypeTriangle, 3, 8, 20, 0, 0, true},
    {"PreDrawnUniform", kRiskTypeUniform, 1, 0, 6, 0, 0, true},
    {"UnknownType", 42, 3, 8, 20, 0, 0, false},
};

const double kDrawnNumbers[] = {0.0, 1e-12, 0.001, 0.1, 0.25, 0.3333333333, 0.5, 0.61, 0.75, 0.9, 0.999999, 1.0};

void SetUpDrawnDurationRisk(CRisk& risk, const DrawnDurationRisk& c, int task) {
  risk.m_nType = c.type;
  risk.m_nKind = kRiskKindDuration;
  risk.m_nTaskIndex = task;
  risk.SetParam(kRiskParamMin, c.min);
  risk.SetParam(kRiskParamMostLikely, c.mostLikely);
  risk.SetParam(kRiskParamMax, c.max);
  risk.SetParam(kRiskParamMean, c.mean);
  risk.SetParam(kRiskParamStdDeviation, c.deviation);
  risk.SetParam(kRiskParamShape, 6);
  risk.SetParam(kRiskParamLowerPcent, 10);
  risk.SetParam(kRiskParamUpperPcent, 90);
  if (c.preDrawn) {
    risk.m_bPreDrawn = true;
    risk.m_vecPreDrawn = {0.05, 0.95, 0.5};
  }
}

TEST(DurationDrawsTest, EveryTypeGivesThePreparedInputsValue) {
  IterationTestPlan plan;
  std::vector<DurationSample> durations;
  for (const DrawnDurationRisk& c : kDrawnDurationRisks) {
    const int task = plan.AddTask(c.name, 5);
    CRisk& risk = plan.AddRisk(kRiskKindDuration, c.type);
    SetUpDrawnDurationRisk(risk, c, task);
    durations.push_back({task, &risk, plan.RiskIndex(risk)});
  }
  plan.inputs.Prepare(plan.list);
  const DurationDrawTable draws(durations, plan.inputs);
  ASSERT_EQ(draws.Count(), durations.size());
  EXPECT_EQ(&draws.Inputs(), &plan.inputs);
  for (std::size_t d = 0; d < durations.size(); ++d) {
    const CRisk& risk = *durations[d].risk;
    const PreparedRiskInput& input = plan.inputs.At(durations[d].riskIndex);
    // Past the pre-drawn numbers too, where the uniform number counts again.
    for (const int iteration : {-1, 0, 1, 2, 3, 40}) {
      for (const double u : kDrawnNumbers) {
        const double expected = input.ValueOfSample(risk, iteration, u);
        const double drawn = draws.ThroughInput(d) ? expected : draws.ValueOf(d, draws.NumberOf(d, iteration, u));
        EXPECT_EQ(drawn, expected) << kDrawnDurationRisks[d].name << " iteration " << iteration << " u " << u;
      }
    }
  }
}

// Thousands of draws over every shape, most inputs alike (they share one
// table) and some made from other values, pre-drawn numbers on a few in
// every run of draws: each gives its own prepared input's value.
TEST(DurationDrawsTest, ManyAlikeInputsAcrossRunsGiveEachInputsOwnValue) {
  IterationTestPlan plan;
  std::vector<DurationSample> durations;
  constexpr int kDraws = 5000;
  for (int d = 0; d < kDraws; ++d) {
    DrawnDurationRisk c = kDrawnDurationRisks[static_cast<std::size_t>(d) % std::size(kDrawnDurationRisks)];
    // Every 97th another maximum: a table of its own among the alike ones.
    if (d % 97 == 0) c.max += 1 + d % 5;
    c.preDrawn = d % 1500 == 7;
    CRisk& risk = plan.AddRisk(kRiskKindDuration, c.type);
    SetUpDrawnDurationRisk(risk, c, d);
    durations.push_back({d, &risk, static_cast<int>(plan.list.size()) - 1});
  }
  plan.inputs.Prepare(plan.list);
  const DurationDrawTable draws(durations, plan.inputs);
  ASSERT_EQ(draws.Count(), durations.size());
  for (std::size_t d = 0; d < durations.size(); ++d) {
    const CRisk& risk = *durations[d].risk;
    const PreparedRiskInput& input = plan.inputs.At(durations[d].riskIndex);
    for (const int iteration : {0, 1, 3}) {
      for (const double u : {0.0, 0.3333333333, 0.61, 0.999999}) {
        const double expected = input.ValueOfSample(risk, iteration, u);
        const double drawn = draws.ThroughInput(d) ? expected : draws.ValueOf(d, draws.NumberOf(d, iteration, u));
        ASSERT_EQ(drawn, expected) << "draw " << d << " iteration " << iteration << " u " << u;
      }
    }
    const bool preDrawn = d % 1500 == 7;
    EXPECT_EQ(draws.NumberOf(d, 1, 0.5), preDrawn ? 0.95 : 0.5) << "draw " << d;
  }
}

// Copies of one plan prepared with one shape (whose lists name the risks)
// but with the prepared inputs of other runs: each applies the tables of
// the inputs it was given, whichever prepared first.
TEST(DurationDrawsTest, CopiesSharingAShapeApplyTheirOwnInputs) {
  IterationTestPlan copies[3];
  for (IterationTestPlan& plan : copies) {
    for (const char* id : {"A", "B", "C"}) plan.AddTask(id, 5);
    plan.Link("A", "B");
    plan.Link("B", "C");
  }
  const double mostLikely[3] = {5, 20, 5};
  for (int p = 0; p < 3; ++p) {
    for (const char* id : {"A", "B", "C"}) {
      CRisk& risk = copies[p].AddRisk(kRiskKindDuration, kRiskTypeTriangle);
      SetUpDrawnDurationRisk(risk, {id, kRiskTypeTriangle, 1, mostLikely[p], 40, 0, 0, false}, copies[p].Index(id));
      copies[p].Task(id).DurationRisk = copies[p].RiskIndex(risk);
    }
    copies[p].inputs.Prepare(copies[p].list);
  }
  // All three name the first copy's risks, as a run's copies name the
  // plan's; the second brings other tables.
  const std::vector<const CRisk*>& risks = copies[0].list;
  copies[0].applier.PrepareRun(risks, copies[0].inputs, copies[0].runValues);
  copies[1].applier.PrepareRun(risks, copies[1].inputs, copies[1].runValues, copies[0].applier.Shape());
  copies[2].applier.PrepareRun(risks, copies[0].inputs, copies[2].runValues, copies[0].applier.Shape());
  ASSERT_EQ(copies[1].applier.Shape(), copies[0].applier.Shape());
  ASSERT_EQ(copies[2].applier.Shape(), copies[0].applier.Shape());
  const std::vector<double> samples{0.5, 0.5, 0.5};
  const PreparedRiskInputs* given[3] = {&copies[0].inputs, &copies[1].inputs, &copies[0].inputs};
  for (int p = 0; p < 3; ++p) {
    IterationTestPlan& plan = copies[p];
    plan.applier.ResetIterationState(false);
    plan.applier.SetSamples(samples);
    RiskRandomGenerator generator(1);
    plan.applier.ApplyRiskSamples(0, generator);
    for (int r = 0; r < 3; ++r) {
      const int expected = TruncateToInt(given[p]->At(r).ValueOfSample(*risks[static_cast<std::size_t>(r)], 0, 0.5));
      EXPECT_EQ(plan.records.GetTask(r)->RemainingDuration, expected) << "copy " << p << " task " << r;
    }
  }
  EXPECT_NE(copies[1].records.GetTask(0)->RemainingDuration, copies[0].records.GetTask(0)->RemainingDuration);
}

}  // namespace
}  // namespace quel
