/*
 * Checks the random numbers of a risk run from the draw up to the prepared inputs. The first tests
 * draw one input through RiskDrawState from a seeded generator and count how the samples fall into
 * equal strata. The next group passes whole risk lists to SampleAllRisks and compares the samples
 * with a second generator of the same seed, so the order and number of draws matter, not just
 * their values. The last group prepares risk lists and looks at the sampling tables and calendar
 * copies they yield. In both flows Prepare has to run before anything is drawn or read.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "risk/risk.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_draw_state.h"
#include "risk/sampling/risk_random.h"
#include "risk/sampling/sample_all_risks.h"
#include "tests/risk/fixture_risk_plan.h"

namespace quel {

namespace {

// Counts samples per stratum by truncating u * strata: with 10 strata, 0.37 gives 3.7 and lands in
// stratum 3. Samples must lie in [0, 1), since u = 1 would index one past the end.
std::vector<int> StrataHits(const std::vector<double>& samples, int strata) {
  std::vector<int> hits(static_cast<std::size_t>(strata), 0);
  for (double u : samples) ++hits[static_cast<std::size_t>(u * strata)];
  return hits;
}

TEST(LatinHypercubeTest, HundredIterationsHitEveryStratumOnce) {
  RiskDrawState draws;
  draws.Prepare(1, true, 100);
  RiskRandomGenerator generator(1);
  std::vector<double> samples;
  for (int i = 0; i < 100; ++i) {
    draws.Draw(0, generator);
    samples.push_back(draws.Sample(0));
  }
  // With as many draws as strata, a vector of ones means that no stratum was hit twice and none
  // was missed.
  EXPECT_EQ(StrataHits(samples, 100), std::vector<int>(100, 1));
  // The numbers stay as drawn, not moved to their strata's centres.
  EXPECT_EQ(samples[0], 16807.0 / 2147483647.0);
}

TEST(LatinHypercubeTest, WithoutLatinHypercubeEveryDrawIsTheNextNumber) {
  RiskDrawState draws;
  draws.Prepare(1, false, 100);
  RiskRandomGenerator generator(1);
  // Runs in step with the first generator, so a single extra or dropped draw makes the two
  // sequences differ from there on.
  RiskRandomGenerator reference(1);
  for (int i = 0; i < 50; ++i) {
    draws.Draw(0, generator);
    ASSERT_EQ(draws.Sample(0), reference.NextRandom());
  }
}

TEST(LatinHypercubeTest, SeedsThatWouldStallTheGeneratorStillFinishARun) {
  // The first three are multiples of the modulus 2^31 - 1. Their remainder is 0, and a generator
  // that only multiplies its state would stay at 0. The braces make the product 64-bit, as -4 *
  // 2147483647 does not fit in 32 bits.
  const std::int64_t seeds[] = {0, 2147483647, -4 * std::int64_t{2147483647}, -5};
  for (std::int64_t seed : seeds) {
    SCOPED_TRACE(seed);
    RiskDrawState draws;
    draws.Prepare(1, true, 50);
    RiskRandomGenerator generator(seed);
    std::vector<double> samples;
    for (int i = 0; i < 50; ++i) {
      draws.Draw(0, generator);
      samples.push_back(draws.Sample(0));
    }
    EXPECT_EQ(StrataHits(samples, 50), std::vector<int>(50, 1));
  }
}

TEST(LatinHypercubeTest, DrawsBeyondTheIterationsStartANewRound) {
  RiskDrawState draws;
  draws.Prepare(1, true, 10);
  RiskRandomGenerator generator(3);
  std::vector<double> second;
  for (int i = 0; i < 20; ++i) {
    draws.Draw(0, generator);
    // Draws 0 to 9 use up the ten strata of the first round; draws 10 to 19 are kept and must fill
    // all ten again.
    if (i >= 10) second.push_back(draws.Sample(0));
  }
  EXPECT_EQ(StrataHits(second, 10), std::vector<int>(10, 1));
}

TEST(LatinHypercubeTest, NewRunStartsWithFreshStrata) {
  RiskDrawState draws;
  // Created outside the loop, so the second run continues the number sequence instead of repeating
  // the first run's samples.
  RiskRandomGenerator generator(9);
  for (int run = 0; run < 2; ++run) {
    draws.Prepare(1, true, 20);
    std::vector<double> samples;
    for (int i = 0; i < 20; ++i) {
      draws.Draw(0, generator);
      samples.push_back(draws.Sample(0));
    }
    EXPECT_EQ(StrataHits(samples, 20), std::vector<int>(20, 1));
  }
}

TEST(LatinHypercubeTest, UniformQuantityMeanIsNearlyExact) {
  FixtureRiskPlan plan;
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeUniform);
  risk.SetParam(kRiskParamMax, 1.0);
  const int n = 1000;
  PreparedRiskInput prepared;
  prepared.Prepare(risk);
  RiskDrawState draws;
  draws.Prepare(1, true, n);
  RiskRandomGenerator generator(1);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    draws.Draw(0, generator);
    sum += prepared.ValueOfSample(risk, i, draws.Sample(0));
  }
  // One sample in each stratum is at most half a stratum from its centre, and the centres average
  // 0.5. The mean can therefore be off by at most 1 / (2 * 1000) = 0.0005; independent draws would
  // typically miss by about 0.009.
  EXPECT_NEAR(sum / n, 0.5, 1.0 / (2 * n));
}

// ---- A plan's draws per iteration ---------------------------------------------------

struct ListOfRisks {
  FixtureRiskPlan plan;
  // Held by pointer so that growing the vector leaves the risks in place; the references Add
  // returns and the pointers in list stay valid.
  std::vector<std::unique_ptr<CRisk>> owned;
  std::vector<CRisk*> list;

  // The parent is a position in list, with -1 for none, so risks must be added in the order the
  // parent numbers assume.
  CRisk& Add(int kind, int parent = -1) {
    owned.push_back(std::make_unique<CRisk>(plan.MakeRisk(kind, kRiskTypeUniform)));
    owned.back()->m_nCorrelParent = parent;
    list.push_back(owned.back().get());
    return *owned.back();
  }
  // One iteration's draws of a fresh run without Latin hypercube.
  void Draw(RiskRandomGenerator& generator, bool ignoreCorrelation, std::span<const int> sameAsDepth) {
    draws.Prepare(list.size(), false, 0);
    SampleAllRisks(list, draws, generator, ignoreCorrelation, sameAsDepth);
  }
  double Sample(std::size_t input) const { return draws.Sample(input); }

  RiskDrawState draws;
};

TEST(SampleAllRisksTest, DrawsInListOrderForEveryInputOnOrOff) {
  ListOfRisks risks;
  risks.Add(kRiskKindDuration);
  // A risk that is off still uses up a number. If it did not, switching one risk off would shift
  // the samples of those after it.
  risks.Add(kRiskKindExistence).m_bRiskOn = 0;
  risks.Add(kRiskKindLinks);
  RiskRandomGenerator generator(1);
  risks.Draw(generator, false, {});
  RiskRandomGenerator reference(1);
  for (std::size_t r = 0; r < risks.list.size(); ++r) EXPECT_EQ(risks.Sample(r), reference.NextRandom());
}

TEST(SampleAllRisksTest, PreDrawnInputsDoNotDraw) {
  ListOfRisks risks;
  CRisk& correlated = risks.Add(kRiskKindAssignment);
  correlated.m_bPreDrawn = true;
  correlated.m_vecPreDrawn = {0.25, 0.75};
  correlated.SetParam(kRiskParamMax, 4.0);
  risks.Add(kRiskKindAssignment);  // plain
  RiskRandomGenerator generator(1);
  risks.Draw(generator, false, {});
  // The plain risk, though second in the list, gets the first number of seed 1, which shows that
  // the pre-drawn one took none.
  EXPECT_EQ(risks.Sample(1), 16807.0 / 2147483647.0);
  EXPECT_EQ(risks.Sample(0), 0.0);  // not drawn
  const PreparedRiskInput uniform;  // Uniform needs no table
  // The iteration picks the pre-drawn number: 0.25 * 4 = 1 for iteration 0 and 0.75 * 4 = 3 for
  // iteration 1. The sample passed in counts only from iteration 2 on, where 0.5 * 4 = 2.
  EXPECT_EQ(uniform.ValueOfSample(correlated, 0, risks.Sample(0)), 1.0);
  EXPECT_EQ(uniform.ValueOfSample(correlated, 1, risks.Sample(0)), 3.0);
  EXPECT_EQ(uniform.ValueOfSample(correlated, 2, 0.5), 2.0);  // past the pre-drawn numbers
}

TEST(SampleAllRisksTest, SameAsChainsShareTheirRootsSample) {
  ListOfRisks risks;
  risks.Add(kRiskKindExistence, 2);   // 0: same as 1's parent chain, depth 2
  risks.Add(kRiskKindExistence);      // 1: root
  risks.Add(kRiskKindExistence, 1);   // 2: same as 1, depth 1
  risks.Add(kRiskKindDuration, 1);    // 3: a duration's pending correlation is no chain
  // Steps from each input to its root: input 0 goes to 2 and then to 1. Input 0 stands before its
  // parent, so one copying pass in list order would give it input 2's own number before 2 had
  // taken the root's.
  const std::vector<int> depths = {2, 0, 1, 1};
  RiskRandomGenerator generator(1);
  risks.Draw(generator, false, depths);
  const double root = risks.Sample(1);
  EXPECT_EQ(risks.Sample(0), root);
  EXPECT_EQ(risks.Sample(2), root);
  EXPECT_NE(risks.Sample(3), root);

  // The same seed again, so the only change from the draw above is that each input keeps its own
  // number.
  RiskRandomGenerator again(1);
  risks.Draw(again, true, depths);  // correlation ignored
  EXPECT_NE(risks.Sample(0), risks.Sample(1));
}

TEST(SampleAllRisksTest, BadParentsAndNullEntriesAreSkipped) {
  ListOfRisks risks;
  // Parent 7 lies outside the list of two, so the input keeps its own draw although its depth says
  // 1.
  risks.Add(kRiskKindExistence, 7);
  risks.list.push_back(nullptr);
  RiskRandomGenerator generator(1);
  risks.Draw(generator, false, std::vector<int>{1, 1});
  EXPECT_EQ(risks.Sample(0), 16807.0 / 2147483647.0);
}

// ---- Run preparation ----------------------------------------------------------------

TEST(PrepareRunTest, TablesOnlyForDistributionsThatAreOn) {
  FixtureRiskPlan plan;
  CRisk on = plan.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle);
  on.SetParam(kRiskParamMax, 10);
  // A copy that differs only in being off, so the missing table can have no other cause.
  CRisk off = on;
  off.m_bRiskOn = 0;
  const std::vector<const CRisk*> list{&on, &off};
  PreparedRiskInputs inputs;
  inputs.Prepare(list);
  EXPECT_EQ(inputs.At(0).GetSamplingTable().bins, 500);
  EXPECT_EQ(inputs.At(1).GetSamplingTable().bins, 0);
  inputs.Release();
  EXPECT_EQ(inputs.At(0).GetSamplingTable().bins, 0);
  EXPECT_TRUE(inputs.At(0).GetSamplingTable().entries.empty());
}

// Inputs made from the same values share one table, exactly the one each
// would build alone; a value that differs in any way (even -0 against 0)
// gets its own. The list is long enough to be prepared in several runs.
TEST(PrepareRunTest, AlikeInputsShareOneTableAndEveryOtherInputBuildsItsOwn) {
  FixtureRiskPlan plan;
  CRisk triangle = plan.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle);
  triangle.SetParam(kRiskParamMostLikely, 4);
  triangle.SetParam(kRiskParamMax, 10);
  CRisk normal = triangle;
  normal.m_nType = kRiskTypeNormal;
  normal.SetParam(kRiskParamMean, 5);
  normal.SetParam(kRiskParamStdDeviation, 1);
  CRisk general = triangle;
  general.m_nType = kRiskTypeGeneral;
  general.m_lstPoints = {CRiskPoints(3, 1), CRiskPoints(6, 2)};
  std::vector<CRisk> shapes{triangle, normal, general};
  // Takes the base risk by value, so each variant differs from its base only by its own change.
  const auto addVariant = [&shapes](CRisk risk, const std::function<void(CRisk&)>& change) {
    change(risk);
    shapes.push_back(std::move(risk));
  };
  addVariant(triangle, [](CRisk& r) { r.m_nKind = kRiskKindDuration; });
  addVariant(triangle, [](CRisk& r) { r.m_nNumHitsBins = 400; });
  addVariant(triangle, [](CRisk& r) { r.SetParam(kRiskParamMax, 10.5); });
  addVariant(triangle, [](CRisk& r) { r.SetParam(kRiskParamMin, -0.0); });
  addVariant(triangle, [](CRisk& r) {
    r.m_nType = kRiskTypeTrigen;
    r.SetParam(kRiskParamLowerPcent, 10);
    r.SetParam(kRiskParamUpperPcent, 90);
  });
  addVariant(normal, [](CRisk& r) { r.m_nType = kRiskTypeLognormal; });
  addVariant(general, [](CRisk& r) { r.m_lstPoints[1].m_dPercent = 2.5; });
  addVariant(general, [](CRisk& r) { r.m_lstPoints.push_back(CRiskPoints(8, 1)); });

  constexpr std::size_t kCount = 5000;
  std::vector<CRisk> risks;
  risks.reserve(kCount);
  // Spreads the 11 shapes unevenly: positions 0, 1, 2 get shapes 0, 7, 3, and the i / 13 term
  // shifts the pattern, so position 13 gets shape 4 instead of 3. The first 11 positions already
  // cover every shape. The check loop below must use the same formula.
  for (std::size_t i = 0; i < kCount; ++i) risks.push_back(shapes[(i * 7 + i / 13) % shapes.size()]);
  std::vector<const CRisk*> list;
  for (const CRisk& risk : risks) list.push_back(&risk);
  PreparedRiskInputs inputs;
  inputs.Prepare(list);
  ASSERT_EQ(inputs.GetCount(), static_cast<int>(kCount));

  std::vector<const SamplingTable*> tableOfShape(shapes.size(), nullptr);
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::size_t shape = (i * 7 + i / 13) % shapes.size();
    PreparedRiskInput alone;
    alone.Prepare(risks[i]);
    const PreparedRiskInput& prepared = inputs.At(static_cast<int>(i));
    const SamplingTable& table = prepared.GetSamplingTable();
    const SamplingTable& expected = alone.GetSamplingTable();
    // Without this, two empty tables would pass the comparisons that follow.
    ASSERT_GT(table.bins, 0) << i;
    ASSERT_EQ(table.entries, expected.entries) << i;
    EXPECT_EQ(table.bins, expected.bins);
    EXPECT_EQ(table.top, expected.top);
    // Compared as bits because == treats -0 and 0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(table.width), std::bit_cast<std::uint64_t>(expected.width));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(table.start), std::bit_cast<std::uint64_t>(expected.start));
    EXPECT_EQ(table.wholeUnits, expected.wholeUnits);
    EXPECT_EQ(prepared.GetDerivedMinimum(), alone.GetDerivedMinimum()) << i;
    EXPECT_EQ(prepared.GetDerivedMaximum(), alone.GetDerivedMaximum()) << i;
    if (tableOfShape[shape] == nullptr) tableOfShape[shape] = &table;
    // Compares addresses, not contents: equal but separate tables would fail here.
    ASSERT_EQ(&table, tableOfShape[shape]) << "position " << i << " does not share its shape's table";
  }
  for (std::size_t a = 0; a < shapes.size(); ++a) {
    for (std::size_t b = a + 1; b < shapes.size(); ++b) EXPECT_NE(tableOfShape[a], tableOfShape[b]) << a << " " << b;
  }
  // The shared tables outlive the set only as long as an input holds them.
  const PreparedRiskInput kept = inputs.At(0);
  // Position 0 has shape 0, so kept holds the table that tableOfShape[0] points to and that
  // pointer can still be read. The other pointers have no such holder in this test and must not be
  // followed after the release.
  inputs.Release();
  EXPECT_EQ(kept.GetSamplingTable().entries, tableOfShape[0]->entries);
}

TEST(PrepareRunTest, CalendarRiskCopiesItsCalendar) {
  FixtureRiskPlan plan;
  CRisk risk(&plan, kRiskKindCalendar, 0);
  risk.m_nCalendarIndex = 1;
  const std::vector<const CRisk*> list{&risk};
  PreparedRiskInputs inputs;
  inputs.Prepare(list);
  EXPECT_EQ(inputs.At(0).GetCalendarCopy(), plan.calendars[1]);
  inputs.Release();
  EXPECT_EQ(inputs.At(0).GetCalendarCopy().Length(), 0);
  // The list points at this risk, so the next Prepare sees the new index. It names no calendar of
  // the plan, and the copy stays empty.
  risk.m_nCalendarIndex = 5;
  inputs.Prepare(list);
  EXPECT_EQ(inputs.At(0).GetCalendarCopy().Length(), 0);
}

}  // namespace

}  // namespace quel
