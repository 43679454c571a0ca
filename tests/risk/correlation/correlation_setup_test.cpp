#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "model/dates/plan_number_format.h"
#include "risk/correlation/correlation_engine.h"
#include "risk/sampling/sample_all_risks.h"
#include "tests/risk/correlation/correlated_plan.h"
#include "tests/risk/correlation/correlation_oracles.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

namespace {

using correlation_oracles::Matrix;

double SetupPm(double rank) { return 2.0 * std::sin(std::numbers::pi * rank / 6.0); }

std::vector<double> SortedCopy(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The planner's side of a set-up: a scripted prompt behind the prompt-based
// questions, describing each input by its key.
struct Planner {
  Planner() : questions(prompt, numbers, [](const CRisk& risk) { return "Resource: " + risk.m_strKey; }) {}
  ScriptedPrompt prompt;
  PlanNumberFormat numbers;
  PromptCorrelationQuestions questions;
};

// Groups of the run-sized plan, in list order (keys sort like the list):
// 0-1 at +0.9; 2-3 at -0.9; 4-5-6 consistent; 7-8-9 inconsistent
// (0.9, 0.9, -0.9); 10 uncorrelated.
void BuildRunPlan(CorrelatedPlan& p) {
  for (int i = 0; i < 11; ++i) p.Add(Format("{%02d}", i), 10.0 * i, 10.0 * i + 10.0);
  p.Correlate(0, 1, 0.9);
  p.Correlate(2, 3, -0.9);
  p.Correlate(4, 5, 0.5);
  p.Correlate(4, 6, -0.2);
  p.Correlate(5, 6, 0.3);
  p.Correlate(7, 8, 0.9);
  p.Correlate(8, 9, 0.9);
  p.Correlate(7, 9, -0.9);
}

// Runs the iterations as the driver does: every input without pre-drawn
// numbers draws, then every input's value of the iteration is taken.
std::vector<std::vector<double>> RunIterations(CorrelatedPlan& p, RiskRandomGenerator& generator, int iterations) {
  std::vector<std::vector<double>> values(p.list.size(), std::vector<double>(static_cast<std::size_t>(iterations)));
  for (int it = 0; it < iterations; ++it) {
    SampleAllRisks(p.list, p.draws, generator, false, {});
    for (std::size_t r = 0; r < p.list.size(); ++r)
      values[r][static_cast<std::size_t>(it)] = p.ValueOfSample(static_cast<int>(r), it, p.draws.Sample(r));
  }
  return values;
}

struct RunCase {
  const char* name;
  bool latinHypercube;
  PromptResult answer;  // to the inconsistent group
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class CorrelatedRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(CorrelatedRunTest, AchievesTheTargetRankCorrelationsAndKeepsEveryInputsDraws) {
  constexpr int kIterations = 10000;
  constexpr std::int64_t kSeed = 20240501;
  const RunCase& run = GetParam();
  CorrelatedPlan p;
  BuildRunPlan(p);
  p.PrepareRun(kIterations, run.latinHypercube);
  Planner planner;
  planner.prompt.Script(run.answer);
  RiskRandomGenerator generator(kSeed);
  ASSERT_TRUE(SetUpCorrelations(p.list, {false, kIterations}, p.draws, generator, planner.questions));
  ASSERT_EQ(planner.prompt.Shown().size(), 1u);  // only the inconsistent group asks

  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(p[i].m_bPreDrawn) << i;
    EXPECT_EQ(p[i].m_vecPreDrawn.size(), static_cast<std::size_t>(kIterations)) << i;
  }
  EXPECT_FALSE(p[10].m_bPreDrawn);
  EXPECT_TRUE(p[10].m_vecPreDrawn.empty());

  // Each input's numbers are exactly those it would draw for itself, group
  // by group, member by member, iteration by iteration: replayed here on
  // fresh copies with the same seed.
  {
    RiskRandomGenerator replay(kSeed);
    for (int i = 0; i < 10; ++i) {
      RiskDrawState ownDraws;
      ownDraws.Prepare(1, run.latinHypercube, kIterations);
      std::vector<double> own;
      for (int it = 0; it < kIterations; ++it) {
        ownDraws.Draw(0, replay);
        own.push_back(ownDraws.Sample(0));
      }
      EXPECT_EQ(SortedCopy(p[i].m_vecPreDrawn), SortedCopy(own)) << i;
      if (run.latinHypercube) {
        std::vector<int> hits(kIterations, 0);
        for (double u : p[i].m_vecPreDrawn) ++hits[static_cast<std::size_t>(u * kIterations)];
        EXPECT_EQ(hits, std::vector<int>(kIterations, 1)) << i;
      }
    }
    // The run's own draws continue where the pre-drawing stopped.
    EXPECT_EQ(generator.State(), replay.State());
  }

  const std::vector<std::vector<double>> values = RunIterations(p, generator, kIterations);
  for (int i = 0; i < 10; ++i) {
    for (int it = 0; it < kIterations; it += 997) {
      EXPECT_DOUBLE_EQ(values[static_cast<std::size_t>(i)][static_cast<std::size_t>(it)],
                       10.0 * i + 10.0 * p[i].m_vecPreDrawn[static_cast<std::size_t>(it)]);
    }
  }

  // Targets: the given pairs, the inconsistent group's repair (stored in the
  // plan when the planner chose so), checked here to be positive
  // semi-definite.
  CMatrix inconsistent(3, 3);
  for (int i = 0; i < 3; ++i) inconsistent.Set(i, i, 1.0);
  const double given[3][3] = {{1, 0.9, -0.9}, {0.9, 1, 0.9}, {-0.9, 0.9, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) inconsistent.Set(i, j, i == j ? 1.0 : SetupPm(given[i][j]));
  CMatrix repaired;
  ASSERT_FALSE(RepairCorrelationMatrix(inconsistent, repaired));
  Matrix repairedRows(3, std::vector<double>(3));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      repairedRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = repaired.Get(i, j);
  EXPECT_GE(correlation_oracles::JacobiEigenvalues(repairedRows).front(), 0.0);
  EXPECT_TRUE(correlation_oracles::CholeskySucceeds(repairedRows, 1e-12));
  const auto repairedRank = [&](int i, int j) { return 6.0 / std::numbers::pi * std::asin(repaired.Get(i, j) / 2.0); };

  struct Expected {
    int a, b;
    double rank;
  };
  const std::vector<Expected> expected = {
      {0, 1, 0.9},
      {2, 3, -0.9},
      {4, 5, 0.5},
      {4, 6, -0.2},
      {5, 6, 0.3},
      {7, 8, repairedRank(0, 1)},
      {8, 9, repairedRank(1, 2)},
      {7, 9, repairedRank(0, 2)},
      {0, 2, 0.0},
      {1, 10, 0.0},
      {6, 7, 0.0},
  };
  const double tolerance = 3.0 / std::sqrt(static_cast<double>(kIterations));
  for (const Expected& e : expected) {
    const double achieved =
        correlation_oracles::Spearman(values[static_cast<std::size_t>(e.a)], values[static_cast<std::size_t>(e.b)]);
    EXPECT_NEAR(achieved, e.rank, tolerance) << e.a << "-" << e.b;
  }

  double stored = 0.0;
  ASSERT_TRUE(GetCorrelation(p[7], p[9], stored));
  if (run.answer == PromptResult::No) {
    EXPECT_NEAR(stored, repairedRank(0, 2), 1e-12);  // adjusted permanently
  } else {
    EXPECT_EQ(stored, -0.9);  // this run only
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, CorrelatedRunTest,
                         ::testing::Values(RunCase{"Plain_ThisRunOnly", false, PromptResult::Yes},
                                           RunCase{"LatinHypercube_Permanently", true, PromptResult::No}),
                         [](const ::testing::TestParamInfo<RunCase>& param) { return std::string(param.param.name); });

TEST(SetUpCorrelationsTest, NothingCorrelatedOrCorrelationIgnoredDrawsNothingAhead) {
  CorrelatedPlan p;
  p.Add("{A}");
  p.Add("{B}");
  Planner planner;
  RiskRandomGenerator generator(5);
  EXPECT_TRUE(SetUpCorrelations(p.list, {false, 100}, p.draws, generator, planner.questions));
  EXPECT_EQ(generator.State(), 5);
  EXPECT_FALSE(p[0].m_bPreDrawn);

  // Ignoring correlation clears what an earlier run left.
  p.Correlate(0, 1, 0.7);
  p[0].m_bPreDrawn = true;
  p[0].m_vecPreDrawn = {0.5, 0.5};
  EXPECT_TRUE(SetUpCorrelations(p.list, {true, 100}, p.draws, generator, planner.questions));
  EXPECT_EQ(generator.State(), 5);
  EXPECT_FALSE(p[0].m_bPreDrawn);
  EXPECT_TRUE(p[0].m_vecPreDrawn.empty());

  // A run of no iterations has nothing to draw ahead.
  EXPECT_TRUE(SetUpCorrelations(p.list, {false, 0}, p.draws, generator, planner.questions));
  EXPECT_FALSE(p[0].m_bPreDrawn);
  EXPECT_FALSE(p[1].m_bPreDrawn);
  EXPECT_TRUE(planner.prompt.Shown().empty());
}

TEST(SetUpCorrelationsTest, AnInputThatIsOffIsNeitherGroupedNorDrawnAhead) {
  CorrelatedPlan p;
  p.Add("{A}");
  p.Add("{B}");
  p.Add("{C}");
  p.Correlate(0, 1, 0.8);
  p.Correlate(1, 2, 0.8);
  p[1].m_bRiskOn = 0;
  p.PrepareRun(50, false);
  Planner planner;
  RiskRandomGenerator generator(1);
  ASSERT_TRUE(SetUpCorrelations(p.list, {false, 50}, p.draws, generator, planner.questions));
  EXPECT_FALSE(p[1].m_bPreDrawn);
  EXPECT_TRUE(p[1].m_vecPreDrawn.empty());
  // A and C stand alone and keep their draws in order.
  RiskRandomGenerator replay(1);
  for (int i : {0, 2}) {
    ASSERT_EQ(p[i].m_vecPreDrawn.size(), 50u);
    for (double u : p[i].m_vecPreDrawn) EXPECT_EQ(u, replay.NextRandom());
  }
}

TEST(SetUpCorrelationsTest, ASmallRepairIsAppliedWithoutAsking) {
  CorrelatedPlan p;
  for (const char* key : {"{A}", "{B}", "{C}"}) p.Add(key);
  p.Correlate(0, 1, 0.9);
  p.Correlate(0, 2, 0.9);
  p.Correlate(1, 2, 0.5);  // slightly inconsistent: largest change about 0.04
  p.PrepareRun(2000, false);
  Planner planner;
  RiskRandomGenerator generator(3);
  ASSERT_TRUE(SetUpCorrelations(p.list, {false, 2000}, p.draws, generator, planner.questions));
  EXPECT_TRUE(planner.prompt.Shown().empty());
  double r = 0.0;
  ASSERT_TRUE(GetCorrelation(p[1], p[2], r));
  EXPECT_EQ(r, 0.5);  // the plan keeps its coefficients
  EXPECT_EQ(p[0].m_vecPreDrawn.size(), 2000u);
}

TEST(SetUpCorrelationsTest, TheRepairQuestionNamesTheGroupAndTheChange) {
  CorrelatedPlan p;
  for (const char* key : {"{A}", "{B}", "{C}"}) p.Add(key);
  p.Correlate(0, 1, 0.9);
  p.Correlate(1, 2, 0.9);
  p.Correlate(0, 2, -0.9);
  p.PrepareRun(10, false);
  Planner planner;  // nothing scripted: the default answer
  RiskRandomGenerator generator(3);
  ASSERT_TRUE(SetUpCorrelations(p.list, {false, 10}, p.draws, generator, planner.questions));
  ASSERT_EQ(planner.prompt.Shown().size(), 1u);
  const PromptRequest& asked = planner.prompt.Shown()[0];
  EXPECT_EQ(asked.caption, "Inconsistent Correlations");
  EXPECT_EQ(asked.buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(asked.defaultResult, PromptResult::Yes);
  const std::string list = "Resource: {A}\r\nResource: {B}\r\nResource: {C}\r\n";
  EXPECT_EQ(asked.text.rfind("The correlation coefficients for the following group of risk distributions are "
                             "inconsistent:\r\n\r\n" +
                                 list + "\r\nThe coefficients can be adjusted  by an average of ",
                             0),
            0u)
      << asked.text;
  EXPECT_NE(asked.text.find(") to allow the analysis to continue."), std::string::npos);
  // The default answer adjusts this run only.
  double r = 0.0;
  ASSERT_TRUE(GetCorrelation(p[0], p[2], r));
  EXPECT_EQ(r, -0.9);
  EXPECT_TRUE(p[0].m_bPreDrawn);
}

TEST(SetUpCorrelationsTest, CancelStopsTheRunAndLeavesNothingBehind) {
  CorrelatedPlan p;
  for (const char* key : {"{A}", "{B}", "{C}", "{D}", "{E}"}) p.Add(key);
  p.Correlate(3, 4, 0.5);  // a sound group listed after...
  p.Correlate(0, 1, 0.9);  // ...the inconsistent one
  p.Correlate(1, 2, 0.9);
  p.Correlate(0, 2, -0.9);
  p.PrepareRun(10, false);
  Planner planner;
  planner.prompt.Script(PromptResult::Cancel);
  RiskRandomGenerator generator(3);
  bool stored = true;
  EXPECT_FALSE(SetUpCorrelations(p.list, {false, 10}, p.draws, generator, planner.questions, &stored));
  EXPECT_FALSE(stored);
  EXPECT_EQ(generator.State(), 3);
  for (CRisk* risk : p.list) {
    EXPECT_FALSE(risk->m_bPreDrawn);
    EXPECT_TRUE(risk->m_vecPreDrawn.empty());
  }
  double r = 0.0;
  ASSERT_TRUE(GetCorrelation(p[0], p[2], r));
  EXPECT_EQ(r, -0.9);
}

TEST(SetUpCorrelationsTest, AdjustingPermanentlyRewritesOnlyThePairsThePlannerGave) {
  CorrelatedPlan p;
  for (const char* key : {"{A}", "{B}", "{C}", "{D}"}) p.Add(key);
  p.Correlate(0, 1, 0.9);
  p.Correlate(1, 2, 0.9);
  p.Correlate(0, 2, -0.9);
  p.Correlate(2, 3, 0.5);  // D's pairs with A and B are completed, not given
  p.PrepareRun(10, false);
  Planner planner;
  planner.prompt.Script(PromptResult::No);
  RiskRandomGenerator generator(3);
  bool stored = false;
  ASSERT_TRUE(SetUpCorrelations(p.list, {false, 10}, p.draws, generator, planner.questions, &stored));
  EXPECT_TRUE(stored);  // the caller marks the plan changed
  EXPECT_EQ(p[3].m_mapCorrelations.size(), 1u);
  EXPECT_EQ(p[0].m_mapCorrelations.size(), 2u);
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      double ab = 0.0, ba = 0.0;
      if (!GetCorrelation(p[a], p[b], ab)) continue;
      ASSERT_TRUE(GetCorrelation(p[b], p[a], ba));
      EXPECT_EQ(ab, ba);  // kept symmetric
      EXPECT_GE(ab, -1.0);
      EXPECT_LE(ab, 1.0);
    }
  }
  double r = 0.0;
  ASSERT_TRUE(GetCorrelation(p[0], p[1], r));
  EXPECT_LT(r, 0.9);
  EXPECT_GT(r, 0.0);
  ASSERT_TRUE(GetCorrelation(p[0], p[2], r));
  EXPECT_GT(r, -0.9);
  EXPECT_LT(r, 0.0);
}

TEST(SetUpCorrelationsTest, CoefficientsAdjustedPermanentlyAreConsistentNextTime) {
  CorrelatedPlan p;
  for (const char* key : {"{A}", "{B}", "{C}"}) p.Add(key);
  p.Correlate(0, 1, 0.9);
  p.Correlate(1, 2, 0.9);
  p.Correlate(0, 2, -0.9);
  Planner planner;
  planner.prompt.Script(PromptResult::No);
  RiskRandomGenerator generator(3);
  p.PrepareRun(10, false);
  ASSERT_TRUE(SetUpCorrelations(p.list, {false, 10}, p.draws, generator, planner.questions));
  ASSERT_EQ(planner.prompt.Shown().size(), 1u);
  p.PrepareRun(10, false);
  ASSERT_TRUE(SetUpCorrelations(p.list, {false, 10}, p.draws, generator, planner.questions));
  EXPECT_EQ(planner.prompt.Shown().size(), 1u);
}

TEST(SetUpCorrelationsTest, OneSidedPairsAreCorrelatedWithoutHanging) {
  CorrelatedPlan p;
  p.Add("{A}");
  p.Add("{B}");
  p.Add("{C}");
  p[2].m_mapCorrelations.Set("{A}", 0.9);  // only C holds the pairs
  p[2].m_mapCorrelations.Set("{B}", -0.9);
  constexpr int kIterations = 4000;
  p.PrepareRun(kIterations, false);
  Planner planner;
  RiskRandomGenerator generator(11);
  ASSERT_TRUE(SetUpCorrelations(p.list, {false, kIterations}, p.draws, generator, planner.questions));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(p[i].m_vecPreDrawn.size(), static_cast<std::size_t>(kIterations));
  const double tolerance = 3.0 / std::sqrt(static_cast<double>(kIterations));
  EXPECT_NEAR(correlation_oracles::Spearman(p[2].m_vecPreDrawn, p[0].m_vecPreDrawn), 0.9, tolerance);
  EXPECT_NEAR(correlation_oracles::Spearman(p[2].m_vecPreDrawn, p[1].m_vecPreDrawn), -0.9, tolerance);
}

TEST(SetUpCorrelationsTest, TheSameSeedGivesTheSameNumbers) {
  std::vector<std::vector<double>> first;
  for (int round = 0; round < 2; ++round) {
    CorrelatedPlan p;
    BuildRunPlan(p);
    p.PrepareRun(300, true);
    Planner planner;
    RiskRandomGenerator generator(77);
    ASSERT_TRUE(SetUpCorrelations(p.list, {false, 300}, p.draws, generator, planner.questions));
    std::vector<std::vector<double>> numbers;
    for (CRisk* risk : p.list) numbers.push_back(risk->m_vecPreDrawn);
    if (round == 0)
      first = numbers;
    else
      EXPECT_EQ(numbers, first);
  }
}

TEST(CorrelationQuestionsTest, TheChangeIsShownWithTwoDecimalsInThePlansFormat) {
  PlanNumberFormat point;
  EXPECT_EQ(FormatCorrelationChangeText(point, 0.0312, 0.126),
            "The coefficients can be adjusted  by an average of 0.03 (worst case of 0.13) to allow the analysis "
            "to continue.");
  PlanNumberSettings comma;
  comma.decimalSymbol = ",";
  comma.thousandsSeparator = ".";
  comma.regional = true;
  EXPECT_EQ(FormatCorrelationChangeText(PlanNumberFormat(comma), 1234.5, 0.126),
            "The coefficients can be adjusted  by an average of 1234,50 (worst case of 0,13) to allow the analysis "
            "to continue.");
}

TEST(CorrelationQuestionsTest, AnswersMapToTheChoicesAndTheStopIsReported) {
  Planner planner;
  planner.prompt.Script(PromptResult::Yes);
  planner.prompt.Script(PromptResult::No);
  planner.prompt.Script(PromptResult::Cancel);
  EXPECT_EQ(planner.questions.AskRepair("x\r\n", 0.1, 0.2), CorrelationRepairChoice::kThisRunOnly);
  EXPECT_EQ(planner.questions.AskRepair("x\r\n", 0.1, 0.2), CorrelationRepairChoice::kPermanently);
  EXPECT_EQ(planner.questions.AskRepair("x\r\n", 0.1, 0.2), CorrelationRepairChoice::kCancel);
  planner.questions.ReportUnrepairable();
  const PromptRequest& stop = planner.prompt.Shown().back();
  EXPECT_EQ(stop.text, "Correlations could not be calculated. Please look over your plan. The analysis will stop.");
  EXPECT_EQ(stop.buttons, PromptButtons::Ok);
  EXPECT_EQ(stop.caption, LoadResString(kStrApplicationTitle));
}

// A rule's shared coefficient kept as one group draws the very numbers of the
// same pairs set one by one, a pair erased from the group included.
TEST(CorrelationSetUpTest, GroupedPairsDrawTheNumbersOfPairsSetOneByOne) {
  const auto build = [](CorrelatedPlan& p, bool grouped) {
    for (int i = 0; i < 6; ++i) p.Add(Format("{G%d}", 5 - i), 10.0 * i, 10.0 * i + 10.0);
    if (grouped) {
      SetGroupCorrelation(std::span<CRisk* const>(p.list).first(5), 0.6);
    } else {
      for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) p.Correlate(a, b, 0.6);
    }
    p.Correlate(4, 5, -0.3);
    p[1].m_mapCorrelations.Erase(p[3].m_strKey);
    p[3].m_mapCorrelations.Erase(p[1].m_strKey);
    p.PrepareRun(200, true);
  };
  CorrelatedPlan grouped;
  CorrelatedPlan paired;
  build(grouped, true);
  build(paired, false);
  Planner planner;
  RiskRandomGenerator first(7);
  RiskRandomGenerator second(7);
  ASSERT_TRUE(SetUpCorrelations(grouped.list, {false, 200}, grouped.draws, first, planner.questions));
  ASSERT_TRUE(SetUpCorrelations(paired.list, {false, 200}, paired.draws, second, planner.questions));
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(grouped[i].m_bPreDrawn) << i;
    EXPECT_EQ(grouped[i].m_vecPreDrawn, paired[i].m_vecPreDrawn) << i;
  }
  EXPECT_EQ(first.NextRandom(), second.NextRandom());
}

}  // namespace

}  // namespace quel
