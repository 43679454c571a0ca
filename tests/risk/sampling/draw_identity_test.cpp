// The run's draws must give, number for number, what the risks drew when
// each kept its own strata as a byte per stratum and the generator divided:
// a stored seed reproduces the results files written before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "risk/correlation/correlation_engine.h"
#include "risk/correlation/correlation_questions.h"
#include "risk/risk.h"
#include "risk/sampling/iteration_samples.h"
#include "risk/sampling/risk_draw_state.h"
#include "risk/sampling/risk_random.h"
#include "risk/sampling/sample_all_risks.h"
#include "risk/sampling/sampling_table.h"
#include "tests/risk/correlation/correlated_plan.h"

namespace quel {

namespace {

// ---- The reference: the draws as they were written before ------------------

struct ReferenceGenerator {
  std::int64_t state;
  double Next() {
    state = (16807 * state) % 2147483647;
    return static_cast<double>(state) / 2147483647.0;
  }
};

// One input's own sampling state: a byte per stratum (iterations + 1 of
// them), the strata used and the current number.
struct ReferenceInput {
  std::vector<std::uint8_t> strata;
  int used = 0;
  double sample = 0.0;

  void Prepare(bool latinHypercube, int iterations) {
    strata.assign(latinHypercube && iterations > 0 ? static_cast<std::size_t>(iterations) + 1 : 0, 0);
    used = 0;
  }
  void Draw(ReferenceGenerator& generator) {
    if (strata.empty()) {
      sample = generator.Next();
      return;
    }
    const int count = static_cast<int>(strata.size()) - 1;
    if (used >= count) {
      std::fill(strata.begin(), strata.end(), std::uint8_t{0});
      used = 0;
    }
    double u = 0.0;
    std::size_t stratum = 0;
    do {
      u = generator.Next();
      stratum = static_cast<std::size_t>(TruncateToInt(count * u));
    } while (strata[stratum] != 0);
    strata[stratum] = 1;
    ++used;
    sample = u;
  }
};

// One iteration as the list was walked: every input without pre-drawn
// numbers draws, then "same as" existence inputs copy, depth by depth.
void ReferenceIteration(const std::vector<CRisk*>& risks, const std::vector<int>& depths,
                        std::vector<ReferenceInput>& inputs, ReferenceGenerator& generator) {
  for (std::size_t i = 0; i < risks.size(); ++i) {
    if (risks[i] != nullptr && !risks[i]->m_bPreDrawn) inputs[i].Draw(generator);
  }
  const int deepest = depths.empty() ? 0 : *std::max_element(depths.begin(), depths.end());
  for (int depth = 1; depth <= deepest; ++depth) {
    for (std::size_t i = 0; i < depths.size(); ++i) {
      const CRisk* risk = risks[i];
      if (risk == nullptr || depths[i] != depth || risk->m_nKind != kRiskKindExistence) continue;
      const int parent = risk->m_nCorrelParent;
      if (parent < 0 || static_cast<std::size_t>(parent) >= risks.size()) continue;
      if (risks[static_cast<std::size_t>(parent)] != nullptr)
        inputs[i].sample = inputs[static_cast<std::size_t>(parent)].sample;
    }
  }
}

// ---- One input: every draw of several runs -----------------------------------

struct InputCase {
  std::int64_t seed;
  int iterations;
  int draws;  // past the iterations a new round of strata starts
};

std::string Name(const InputCase& c) {
  return "seed" + std::to_string(c.seed) + "_iterations" + std::to_string(c.iterations) + "_draws" +
         std::to_string(c.draws);
}

class DrawIdentityTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(DrawIdentityTest, EveryNumberAndTheGeneratorMatchTheReference) {
  const InputCase& c = GetParam();
  for (bool latinHypercube : {false, true}) {
    SCOPED_TRACE(latinHypercube ? "Latin hypercube" : "plain");
    // Three inputs side by side, so that one input's marks cannot leak into
    // its neighbours'.
    RiskDrawState draws;
    draws.Prepare(3, latinHypercube, c.iterations);
    std::vector<ReferenceInput> reference(3);
    for (ReferenceInput& input : reference) input.Prepare(latinHypercube, c.iterations);
    RiskRandomGenerator generator(c.seed);
    ReferenceGenerator oracle{RiskRandomGenerator::NormaliseSeed(c.seed)};
    for (int d = 0; d < c.draws; ++d) {
      for (std::size_t i = 0; i < 3; ++i) {
        draws.Draw(i, generator);
        reference[i].Draw(oracle);
        ASSERT_EQ(draws.Sample(i), reference[i].sample) << "draw " << d << " input " << i;
      }
      ASSERT_EQ(generator.State(), oracle.state) << "draw " << d;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SeedsAndRunLengths, DrawIdentityTest,
                         ::testing::Values(InputCase{1, 1, 3}, InputCase{1, 2, 5}, InputCase{7, 10, 25},
                                           InputCase{20240501, 64, 130}, InputCase{2147483646, 65, 65},
                                           InputCase{0, 1000, 1000}, InputCase{-5, 1001, 2002},
                                           InputCase{123456789, 4096, 4096},
                                           InputCase{99, RiskDrawState::kMaxExactStrata, 40},
                                           InputCase{99, RiskDrawState::kMaxExactStrata + 1, 40}),
                         [](const ::testing::TestParamInfo<InputCase>& param) {
                           std::string name = Name(param.param);
                           std::replace(name.begin(), name.end(), '-', 'm');
                           return name;
                         });

// ---- The stratum of a number, found in integers ----------------------------

// The stratum as the reference finds it: from the number, in doubles.
std::size_t StratumOfNumber(std::int64_t state, int strata) {
  return static_cast<std::size_t>(TruncateToInt(strata * (static_cast<double>(state) / 2147483647.0)));
}

TEST(StratumOfStateTest, EveryStateFallsInTheStratumItsNumberGives) {
  constexpr std::int64_t kModulus = RiskRandomGenerator::kModulus;
  for (const int strata : {1, 2, 3, 7, 64, 1000, 1001, 4096, 65535, 999983, RiskDrawState::kMaxExactStrata}) {
    SCOPED_TRACE("strata " + std::to_string(strata));
    std::vector<std::int64_t> states = {1, 2, kModulus - 2, kModulus / 2, kModulus / 2 + 1};
    // Both sides of stratum edges, where a rounding would show first.
    for (std::int64_t k = 1; k < strata; k += std::max<std::int64_t>(1, strata / 997)) {
      const std::int64_t edge = k * kModulus / strata;
      for (std::int64_t d = -2; d <= 2; ++d) {
        if (edge + d >= 1 && edge + d <= kModulus - 2) states.push_back(edge + d);
      }
    }
    // A stretch of the generator's own sequence.
    std::int64_t state = 42;
    for (int i = 0; i < 20000; ++i) states.push_back(state = RiskRandomGenerator::NextState(state));
    for (const std::int64_t s : states)
      ASSERT_EQ(RiskDrawState::StratumOfState(s, strata), StratumOfNumber(s, strata)) << "state " << s;
  }
}

// ---- A whole run: correlation, "same as" chains, a null entry ----------------

// A consistent group asks nothing.
class NoQuestions final : public ICorrelationQuestions {
 public:
  std::string DescribeRisk(const CRisk& risk) const override { return risk.m_strKey; }
  void ReportUnrepairable() override { ADD_FAILURE() << "reported unrepairable"; }
  CorrelationRepairChoice AskRepair(const std::string& /*listText*/, double /*meanChange*/,
                                    double /*largestChange*/) override {
    ADD_FAILURE() << "asked to repair";
    return CorrelationRepairChoice::kCancel;
  }
};

struct RunDrawCase {
  std::int64_t seed;
  int iterations;
  bool latinHypercube;
};

class RunDrawIdentityTest : public ::testing::TestWithParam<RunDrawCase> {};

TEST_P(RunDrawIdentityTest, TheSamplersSetsMatchTheReferenceIterationByIteration) {
  const RunDrawCase& c = GetParam();
  // Inputs 0 and 1 correlated (pre-drawn), 2 and 3 independent, 4 to 6 an
  // existence chain (6 same as 5, 5 same as 4), 7 a null entry.
  CorrelatedPlan p;
  for (int i = 0; i < 4; ++i) p.Add("k" + std::to_string(i));
  p.Correlate(0, 1, 0.7);
  for (int i = 4; i < 7; ++i) {
    CRisk& existence = p.storage.emplace_back(p.plan.MakeRisk(kRiskKindExistence, kRiskTypeUniform));
    existence.m_nCorrelParent = i == 4 ? -1 : i - 1;
    p.list.push_back(&existence);
  }
  p.list.push_back(nullptr);
  const std::vector<int> depths = {0, 0, 0, 0, 0, 1, 2, 0};

  p.inputs.Prepare(p.list);
  p.draws.Prepare(p.list.size(), c.latinHypercube, c.iterations);
  RiskRandomGenerator generator(c.seed);
  NoQuestions questions;
  ASSERT_TRUE(SetUpCorrelations(p.list, {false, c.iterations}, p.draws, generator, questions));
  ASSERT_TRUE(p[0].m_bPreDrawn);
  ASSERT_TRUE(p[1].m_bPreDrawn);

  // The reference pre-draws the group member by member, iteration by
  // iteration; re-ordering keeps each member's own numbers.
  std::vector<ReferenceInput> reference(p.list.size());
  for (ReferenceInput& input : reference) input.Prepare(c.latinHypercube, c.iterations);
  ReferenceGenerator oracle{RiskRandomGenerator::NormaliseSeed(c.seed)};
  for (std::size_t member = 0; member < 2; ++member) {
    std::vector<double> column;
    for (int it = 0; it < c.iterations; ++it) {
      reference[member].Draw(oracle);
      column.push_back(reference[member].sample);
    }
    std::vector<double> preDrawn = p[static_cast<int>(member)].m_vecPreDrawn;
    std::sort(column.begin(), column.end());
    std::sort(preDrawn.begin(), preDrawn.end());
    ASSERT_EQ(preDrawn, column) << "member " << member;
  }
  ASSERT_EQ(generator.State(), oracle.state);

  RiskIterationSampler sampler(p.list, depths, false, 2, p.draws);
  const RiskRandomGenerator runStart = generator;
  IterationSamples samples;
  std::vector<IterationSamples> inOrder;
  for (int it = 0; it < c.iterations; ++it) {
    sampler.Draw(it, generator, samples);
    inOrder.push_back(samples);
    ReferenceIteration(p.list, depths, reference, oracle);
    ASSERT_EQ(samples.iteration, it);
    ASSERT_EQ(samples.values.size(), p.list.size());
    for (std::size_t r = 0; r < p.list.size(); ++r)
      ASSERT_EQ(samples.values[r], reference[r].sample) << "iteration " << it << " input " << r;
    ASSERT_EQ(samples.calendarDraws.State(), oracle.state) << "iteration " << it;
    oracle.Next();
    oracle.Next();
    ASSERT_EQ(samples.after.State(), oracle.state) << "iteration " << it;
  }
  // The chain shares its root's number; the correlated inputs keep their
  // last pre-drawn number as their current one.
  EXPECT_EQ(samples.values[6], samples.values[4]);
  EXPECT_EQ(samples.values[0], reference[0].sample);

  // Plain sampling takes a fixed count of numbers per iteration (five
  // drawing inputs, two calendar numbers): a sampler of its own (a copy of
  // the run's, as a worker takes it) that jumps to each iteration's first
  // number draws the iterations in any order (here last to first, as a
  // worker might take them) with the same numbers, whether it copies them
  // into the set or leaves them where it drew them.
  const std::optional<std::uint64_t> perIteration = sampler.FixedDrawsPerIteration();
  if (c.latinHypercube) {
    EXPECT_FALSE(perIteration.has_value());
    return;
  }
  ASSERT_EQ(perIteration, std::optional<std::uint64_t>(7));
  RiskIterationSampler apart = sampler;
  for (int it = c.iterations - 1; it >= 0; --it) {
    RiskRandomGenerator jumped = runStart;
    jumped.Skip(*perIteration * static_cast<std::uint64_t>(it));
    IterationSamples drawn;
    const IterationSamples& expected = inOrder[static_cast<std::size_t>(it)];
    if (it % 2 == 0) {
      apart.Draw(it, jumped, drawn);
      ASSERT_EQ(drawn.values, expected.values) << "iteration " << it;
    } else {
      const std::span<const double> inPlace = apart.DrawInPlace(it, jumped, drawn);
      ASSERT_TRUE(drawn.values.empty());
      ASSERT_EQ(std::vector<double>(inPlace.begin(), inPlace.end()), expected.values) << "iteration " << it;
    }
    ASSERT_EQ(drawn.iteration, it);
    ASSERT_EQ(drawn.calendarDraws.State(), expected.calendarDraws.State()) << "iteration " << it;
    ASSERT_EQ(drawn.after.State(), expected.after.State()) << "iteration " << it;
  }
}

INSTANTIATE_TEST_SUITE_P(SeedsAndRuns, RunDrawIdentityTest,
                         ::testing::Values(RunDrawCase{1, 10, false}, RunDrawCase{1, 10, true}, RunDrawCase{2, 100, false},
                                           RunDrawCase{2, 100, true}, RunDrawCase{3, 1000, true}, RunDrawCase{77, 333, true}),
                         [](const ::testing::TestParamInfo<RunDrawCase>& param) {
                           return "seed" + std::to_string(param.param.seed) + "_iterations" +
                                  std::to_string(param.param.iterations) +
                                  (param.param.latinHypercube ? "_latinHypercube" : "_plain");
                         });

}  // namespace

}  // namespace quel
