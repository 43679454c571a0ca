#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "risk/engine/risk.h"
#include "risk/engine/sampling/sample_all_risks.h"
#include "tests/risk/engine/fixture_risk_plan.h"

namespace quel {

namespace {

std::vector<int> StrataHits(const std::vector<double>& samples, int strata) {
  std::vector<int> hits(static_cast<std::size_t>(strata), 0);
  for (double u : samples) ++hits[static_cast<std::size_t>(u * strata)];
  return hits;
}

TEST(LatinHypercubeTest, HundredIterationsHitEveryStratumOnce) {
  FixtureRiskPlan plan;
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeUniform);
  risk.PrepareRun({true, 100});
  RiskRandomGenerator generator(1);
  std::vector<double> samples;
  for (int i = 0; i < 100; ++i) {
    risk.DrawSample(generator);
    samples.push_back(risk.GetSample());
  }
  EXPECT_EQ(StrataHits(samples, 100), std::vector<int>(100, 1));
  // The numbers stay as drawn, not moved to their strata's centres.
  EXPECT_EQ(samples[0], 16807.0 / 2147483647.0);
}

TEST(LatinHypercubeTest, WithoutLatinHypercubeEveryDrawIsTheNextNumber) {
  FixtureRiskPlan plan;
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeUniform);
  risk.PrepareRun({false, 100});
  RiskRandomGenerator generator(1);
  RiskRandomGenerator reference(1);
  for (int i = 0; i < 50; ++i) {
    risk.DrawSample(generator);
    ASSERT_EQ(risk.GetSample(), reference.NextRandom());
  }
}

TEST(LatinHypercubeTest, SeedsThatWouldStallTheGeneratorStillFinishARun) {
  const std::int64_t seeds[] = {0, 2147483647, -4 * std::int64_t{2147483647}, -5};
  for (std::int64_t seed : seeds) {
    SCOPED_TRACE(seed);
    FixtureRiskPlan plan;
    CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeUniform);
    risk.PrepareRun({true, 50});
    RiskRandomGenerator generator(seed);
    std::vector<double> samples;
    for (int i = 0; i < 50; ++i) {
      risk.DrawSample(generator);
      samples.push_back(risk.GetSample());
    }
    EXPECT_EQ(StrataHits(samples, 50), std::vector<int>(50, 1));
  }
}

TEST(LatinHypercubeTest, DrawsBeyondTheIterationsStartANewRound) {
  FixtureRiskPlan plan;
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeUniform);
  risk.PrepareRun({true, 10});
  RiskRandomGenerator generator(3);
  std::vector<double> second;
  for (int i = 0; i < 20; ++i) {
    risk.DrawSample(generator);
    if (i >= 10) second.push_back(risk.GetSample());
  }
  EXPECT_EQ(StrataHits(second, 10), std::vector<int>(10, 1));
}

TEST(LatinHypercubeTest, NewRunStartsWithFreshStrata) {
  FixtureRiskPlan plan;
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeUniform);
  RiskRandomGenerator generator(9);
  for (int run = 0; run < 2; ++run) {
    risk.PrepareRun({true, 20});
    std::vector<double> samples;
    for (int i = 0; i < 20; ++i) {
      risk.DrawSample(generator);
      samples.push_back(risk.GetSample());
    }
    EXPECT_EQ(StrataHits(samples, 20), std::vector<int>(20, 1));
  }
}

TEST(LatinHypercubeTest, UniformQuantityMeanIsNearlyExact) {
  FixtureRiskPlan plan;
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeUniform);
  risk.SetParam(kRiskParamMax, 1.0);
  const int n = 1000;
  risk.PrepareRun({true, n});
  RiskRandomGenerator generator(1);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    risk.DrawSample(generator);
    sum += risk.SampleValue(i);
  }
  EXPECT_NEAR(sum / n, 0.5, 1.0 / (2 * n));
}

// ---- A plan's draws per iteration ---------------------------------------------------

struct ListOfRisks {
  FixtureRiskPlan plan;
  std::vector<std::unique_ptr<CRisk>> owned;
  std::vector<CRisk*> list;

  CRisk& Add(int kind, int parent = -1) {
    owned.push_back(std::make_unique<CRisk>(plan.MakeRisk(kind, kRiskTypeUniform)));
    owned.back()->m_nCorrelParent = parent;
    list.push_back(owned.back().get());
    return *owned.back();
  }
};

TEST(SampleAllRisksTest, DrawsInListOrderForEveryInputOnOrOff) {
  ListOfRisks risks;
  risks.Add(kRiskKindDuration);
  risks.Add(kRiskKindExistence).m_bRiskOn = 0;
  risks.Add(kRiskKindLinks);
  RiskRandomGenerator generator(1);
  SampleAllRisks(risks.list, generator, false, {});
  RiskRandomGenerator reference(1);
  for (CRisk* risk : risks.list) EXPECT_EQ(risk->GetSample(), reference.NextRandom());
}

TEST(SampleAllRisksTest, PreDrawnInputsDoNotDraw) {
  ListOfRisks risks;
  CRisk& correlated = risks.Add(kRiskKindAssignment);
  correlated.m_bPreDrawn = true;
  correlated.m_vecPreDrawn = {0.25, 0.75};
  correlated.SetParam(kRiskParamMax, 4.0);
  CRisk& plain = risks.Add(kRiskKindAssignment);
  RiskRandomGenerator generator(1);
  SampleAllRisks(risks.list, generator, false, {});
  EXPECT_EQ(plain.GetSample(), 16807.0 / 2147483647.0);
  EXPECT_EQ(correlated.SampleValue(0), 1.0);
  EXPECT_EQ(correlated.SampleValue(1), 3.0);
  correlated.SetSample(0.5);
  EXPECT_EQ(correlated.SampleValue(2), 2.0);  // past the pre-drawn numbers
}

TEST(SampleAllRisksTest, SameAsChainsShareTheirRootsSample) {
  ListOfRisks risks;
  risks.Add(kRiskKindExistence, 2);   // 0: same as 1's parent chain, depth 2
  risks.Add(kRiskKindExistence);      // 1: root
  risks.Add(kRiskKindExistence, 1);   // 2: same as 1, depth 1
  risks.Add(kRiskKindDuration, 1);    // 3: a duration's pending correlation is no chain
  const std::vector<int> depths = {2, 0, 1, 1};
  RiskRandomGenerator generator(1);
  SampleAllRisks(risks.list, generator, false, depths);
  const double root = risks.list[1]->GetSample();
  EXPECT_EQ(risks.list[0]->GetSample(), root);
  EXPECT_EQ(risks.list[2]->GetSample(), root);
  EXPECT_NE(risks.list[3]->GetSample(), root);

  RiskRandomGenerator again(1);
  SampleAllRisks(risks.list, again, true, depths);  // correlation ignored
  EXPECT_NE(risks.list[0]->GetSample(), risks.list[1]->GetSample());
}

TEST(SampleAllRisksTest, BadParentsAndNullEntriesAreSkipped) {
  ListOfRisks risks;
  risks.Add(kRiskKindExistence, 7);
  risks.list.push_back(nullptr);
  RiskRandomGenerator generator(1);
  SampleAllRisks(risks.list, generator, false, std::vector<int>{1, 1});
  EXPECT_EQ(risks.list[0]->GetSample(), 16807.0 / 2147483647.0);
}

// ---- Run preparation ----------------------------------------------------------------

TEST(PrepareRunTest, TablesOnlyForDistributionsThatAreOn) {
  FixtureRiskPlan plan;
  CRisk on = plan.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle);
  on.SetParam(kRiskParamMax, 10);
  CRisk off = on;
  off.m_bRiskOn = 0;
  on.PrepareRun({false, 10});
  off.PrepareRun({false, 10});
  EXPECT_EQ(on.GetSamplingTable().bins, 500);
  EXPECT_EQ(off.GetSamplingTable().bins, 0);
  on.FreeRunData();
  EXPECT_EQ(on.GetSamplingTable().bins, 0);
  EXPECT_TRUE(on.GetSamplingTable().entries.empty());
}

TEST(PrepareRunTest, CalendarRiskCopiesItsCalendar) {
  FixtureRiskPlan plan;
  CRisk risk(&plan, kRiskKindCalendar, 0);
  risk.m_nCalendarIndex = 1;
  risk.PrepareRun({true, 10});
  EXPECT_EQ(risk.GetCalendarCopy(), plan.calendars[1]);
  risk.FreeRunData();
  EXPECT_EQ(risk.GetCalendarCopy().Length(), 0);
  risk.m_nCalendarIndex = 5;
  risk.PrepareRun({true, 10});
  EXPECT_EQ(risk.GetCalendarCopy().Length(), 0);
}

}  // namespace

}  // namespace quel
