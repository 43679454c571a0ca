// The module's part in real risk runs of small plans made through the
// object model: RiskAnalysis.Analyse with the module listening, a probe
// reading the plan after the module in every iteration, and what the plan
// holds afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "automation/plans/ccom_plan.h"
#include "document/brenmo_doc.h"
#include "modules/risk_factors/risk_factor_analysis.h"
#include "risk/run/monte_carlo_state.h"
#include "tests/modules/risk_factors/analysis_plan_fixture.h"

namespace quel::riskfactors {

// The error list is returned by value, so a test can keep it while the plan goes on changing. The
// cast is to a reference and throws std::bad_cast if plan_ is not a CCOMPlan.
std::vector<std::string> AnalysisPlanTest::RunErrors() {
  return dynamic_cast<CCOMPlan&>(*plan_).GetDocument()->GetRiskRunState().m_arrRiskRunErrors;
}

namespace {

using RiskFactorRunTest = AnalysisPlanTest;

double FinishDate(Dispatch& plan) { return GetValue(*GetObjectValue(plan, "Information"), "FinishDateCalculated").RealValue(); }

bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// The ranges are so narrow that each draw gives a known result. Duration lies between 10 * 1.199 =
// 11.99 and 10 * 1.201 = 12.01, which rounds to 12. The amount lies within 4 * 0.001 = 0.004 of 4
// * 1.5 = 6, which is the tolerance used in the probe.
TEST_F(RiskFactorRunTest, ACertainFactorScalesItsTasksDurationAndAmountInEveryIteration) {
  AddTask("A", 10);
  AddTask("B", 10);
  Assign("B", "R1", 4);
  SetFactors({Factor("Ground", 119.9, 120, 120.1, 100), Factor("Cost", 99.9, 100, 100.1, 100, 149.9, 150, 150.1)});
  SetAssignments("A", BuildAssignmentText("", "1"));
  SetAssignments("B", BuildAssignmentText("", "2"));
  // The plan's finish with A at 12, worked out by the program itself.
  PutValue(*Task("A"), "RemainingDuration", {Variant::I4(12)});
  CallMethod(*plan_, "TimeAnalyse");
  const double finishAt12 = FinishDate(*plan_);
  // The trial value is taken back and the plan analysed again before the run. Left at 12, the
  // factor would scale it to about 14.4 and none of the expected values would hold.
  PutValue(*Task("A"), "RemainingDuration", {Variant::I4(10)});
  CallMethod(*plan_, "TimeAnalyse");
  const bool autoBefore = GetValue(*plan_, "AutoTimeAnalyse").BoolValue();

  int iterations = 0, durationsOf12 = 0, finishesAt12 = 0, amountsOf6 = 0;
  Listen();
  probe_->onIteration = [&] {
    ++iterations;
    // Each comparison adds 0 or 1, so a total equal to the number of iterations means that the
    // condition held in every one of them.
    durationsOf12 += Duration("A") == 12;
    finishesAt12 += FinishDate(*plan_) == finishAt12;
    amountsOf6 += std::fabs(Amount("B", "R1") - 6) <= 0.004;
  };
  Run(2000);
  EXPECT_EQ(iterations, 2000);
  EXPECT_EQ(durationsOf12, 2000);
  EXPECT_EQ(finishesAt12, 2000);
  EXPECT_EQ(amountsOf6, 2000);

  // Afterwards the plan is as it was, the explanations are gone and the
  // factors carry their sensitivities.
  EXPECT_EQ(Duration("A"), 10);
  EXPECT_DOUBLE_EQ(Amount("B", "R1"), 4);
  EXPECT_EQ(Field("A", kIterationsField), "");
  EXPECT_EQ(GetValue(*plan_, "AutoTimeAnalyse").BoolValue(), autoBefore);
  const std::vector<clsRiskFactor> stored = StoredFactors();
  ASSERT_EQ(stored.size(), 2u);
  // The finish never changes: no factor drives it.
  EXPECT_EQ(stored[0].dblDurSens, 0);
  // The sub-resources hold the triangles the engine sampled.
  const Ref<Dispatch> sub =
      GetObjectValue(*GetObjectValue(*GetObjectValue(*GetObjectValue(*plan_, "Resources"), "Item", {Variant::Text("RISKFACTORTASKS")}),
                           "SubResources"),
                "Item", {Variant::Text("RISKFACTOR1")});
  // Index 0 picks the first sampled amount of the sub-resource that belongs to the first factor,
  // "Ground".
  const Ref<Dispatch> triangle(CallMethod(*sub, "RiskAmount", {Variant::I4(0)}).ObjectValue());
  ASSERT_TRUE(triangle);
  EXPECT_EQ(GetLong(*triangle, "DistributionType"), 0);
  // The engine's triangle holds the percentage times 100, so 119.9 becomes 11990 and 120 becomes
  // 12000. The risk factor record divides by 10000 again to get the multiplier 1.2.
  EXPECT_NEAR(GetValue(*triangle, "Min").RealValue(), 11990, 1e-9);
  EXPECT_NEAR(GetValue(*triangle, "MostLikely").RealValue(), 12000, 1e-9);
  EXPECT_NEAR(GetValue(*triangle, "Max").RealValue(), 12010, 1e-9);
  // GoogleTest evaluates the streamed text only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(RunErrors().empty()) << RunErrors().front();
}

// When the factor does not occur, A keeps its 10 units, so a duration of 12 marks the iterations
// in which it did.
TEST_F(RiskFactorRunTest, AFactorOccursInItsShareOfIterations) {
  AddTask("A", 10);
  SetFactors({Factor("Half", 119.9, 120, 120.1, 50)});
  SetAssignments("A", "1");
  int iterations = 0, occurred = 0;
  Listen();
  probe_->onIteration = [&] {
    ++iterations;
    occurred += Duration("A") == 12;
  };
  Run(2000);
  ASSERT_EQ(iterations, 2000);
  // The tolerance is three standard errors of a share of one half: 3 * sqrt(0.25 / 2000) is about
  // 0.034. The run passes with roughly 933 to 1067 occurrences.
  EXPECT_NEAR(occurred / 2000.0, 0.5, 3 * std::sqrt(0.25 / 2000));
}

// Each expected share is the triangle's area between two half units. Over 9 / 10 / 13 the part
// below 9.5 is 0.5 * 0.5 / (4 * 1) = 1/16, and the part above 12.5 is 0.5 * 0.5 / (4 * 3) = 1/48.
// The five shares add up to 1.
TEST_F(RiskFactorRunTest, DurationsFollowTheTriangleByMonteCarloAndLatinHypercube) {
  AddTask("A", 10);
  SetFactors({Factor("Wide", 90, 100, 130, 100)});
  SetAssignments("A", "1");
  // A triangle 0.9 / 1.0 / 1.3 on 10 units, rounded to whole units.
  const std::map<int, double> shares = {{9, 1.0 / 16}, {10, 5.0 / 12}, {11, 1.0 / 3}, {12, 1.0 / 6}, {13, 1.0 / 48}};
  Listen();
  for (int simulation : {1, 2}) {
    std::map<int, int> counts;
    // The probe refers to this round's local counts, so it has to be set anew in each round before
    // Run. A probe kept from the previous round would write to a map that no longer exists.
    probe_->onIteration = [&] { ++counts[Duration("A")]; };
    Run(10000, simulation);
    double chiSquare = 0;
    int seen = 0;
    for (const auto& [duration, count] : counts) {
      // A duration outside 9 to 13 has no expected share and could not enter the sum below, so it
      // ends the test at once.
      ASSERT_TRUE(shares.count(duration)) << "duration " << duration;
      seen += count;
    }
    ASSERT_EQ(seen, 10000);
    for (const auto& [duration, share] : shares) {
      const double expected = share * 10000;
      // Indexing adds a zero for a duration that never came up. Its whole expected count then goes
      // into the sum, about 208 for a missing 13, instead of being passed over.
      chiSquare += (counts[duration] - expected) * (counts[duration] - expected) / expected;
    }
    // Four degrees of freedom: 18.47 leaves one chance in a thousand.
    EXPECT_LT(chiSquare, 18.47) << "simulation " << simulation;
  }
}

// "Drives" acts on A, "Idle" on B and "Unassigned" on no task, so the three factors cover a
// recorded series that moves the finish, a recorded series on another task, and no series at all.
TEST_F(RiskFactorRunTest, SensitivitiesAreThePearsonCorrelationsOfTheRecordedValues) {
  AddTask("A", 10);
  AddTask("B", 10);
  Assign("A", "R1", 2);
  SetFactors({Factor("Drives", 90, 100, 130, 60, 100, 120, 150), Factor("Idle", 90, 100, 130, 50),
              Factor("Unassigned", 90, 100, 130, 50)});
  SetAssignments("A", "1");
  SetAssignments("B", "(2(P))");
  std::vector<double> finishes;
  Listen();
  probe_->onIteration = [&] {
    // One finish is stored per iteration, so finishes[i] and the factor's m_colValues[i] come from
    // the same iteration. The correlation below needs that pairing.
    finishes.push_back(FinishDate(*plan_));
  };
  Run(300);
  const std::vector<clsRiskFactor>& analysed = module_->Context().AnalysisRiskFactors;
  ASSERT_EQ(analysed.size(), 3u);
  ASSERT_EQ(analysed[0].m_colValues.size(), 300u);
  EXPECT_EQ(analysed[1].m_colValues.size(), 300u);
  // A factor without tasks records nothing during the run, and its stored sensitivities are 0
  // rather than the default of 100.
  EXPECT_TRUE(analysed[2].m_colValues.empty());
  const std::vector<clsRiskFactor> stored = StoredFactors();
  EXPECT_EQ(stored[2].dblDurSens, 0);
  EXPECT_EQ(stored[2].m_dCostSens, 0);
  EXPECT_GT(stored[0].dblDurSens, 0.5);
  // Python's own correlation of the same series.
  const std::filesystem::path data = folder_ / "series.txt";
  {
    std::ofstream out(data);
    // Seventeen significant digits bring a double back exactly, so Python works on the same
    // numbers as the module and 1e-9 is a fair tolerance.
    out.precision(17);
    // The inner block ends after this loop, which closes and flushes the file before Python opens
    // it.
    for (std::size_t i = 0; i < finishes.size(); ++i)
      out << finishes[i] << ' ' << analysed[0].m_colValues[i] << '\n';
  }
  const std::filesystem::path result = folder_ / "python.txt";
  // The script is passed to the shell in single quotes, so it may contain double quotes but no
  // single ones.
  const std::string script =
      "import statistics,sys\nrows=[list(map(float,l.split())) for l in open(sys.argv[1])]\n"
      "c=lambda i,j: statistics.correlation([r[i] for r in rows],[r[j] for r in rows])\n"
      "print(repr(c(0,1)))\n";
  // The test needs python3 with statistics.correlation on the machine. If either is lacking, the
  // exit status is not 0 and the test stops here instead of comparing against a stale 0.
  ASSERT_EQ(std::system(("python3 -c '" + script + "' '" + data.string() + "' > '" + result.string() + "'").c_str()), 0);
  std::ifstream in(result);
  double duration = 0;
  in >> duration;
  EXPECT_NEAR(stored[0].dblDurSens, duration, 1e-9);
  // The resource has no rate: the costs never change, so no factor drives them.
  EXPECT_EQ(stored[0].m_dCostSens, 0);
}

// A single pair of values has no spread, so a correlation cannot be computed from it. The expected
// result is 1 for both factors, even for "Other", whose probability is 0.
TEST_F(RiskFactorRunTest, OneIterationGivesEveryRecordingFactorSensitivityOne) {
  AddTask("A", 10);
  SetFactors({Factor("One", 90, 100, 130, 100), Factor("Other", 90, 100, 130, 0)});
  SetAssignments("A", "1,2");
  Run(1);
  const std::vector<clsRiskFactor> stored = StoredFactors();
  EXPECT_EQ(stored[0].dblDurSens, 1);
  EXPECT_EQ(stored[1].dblDurSens, 1);
}

// The summary's 150% reaches both children, 10 * 1.5 = 15 and 4 * 1.5 = 6. M carries the same
// factor itself and its duration stays 0.
TEST_F(RiskFactorRunTest, ASummarysFactorsActOnTheTasksBelowItAndMilestonesKeepTheirs) {
  AddTask("S", 0, 1);
  AddTask("S1", 10);
  AddTask("S2", 4);
  for (const char* child : {"S1", "S2"}) {
    // The parent is a task object, so it is set with a reference put and not with the PutValue
    // helper used for plain values.
    ASSERT_TRUE(Succeeded(CallMember(*Task(child), "ParentTask", InvokeKind::PropertyPutRef,
                                     {Variant::Bool(false), Variant::Object(Task("S"))})
                              .hr));
  }
  AddTask("M", 0, 5);
  SetFactors({Factor("Site", 149.9, 150, 150.1, 100)});
  SetAssignments("S", "1");
  SetAssignments("M", "1");
  std::vector<std::int32_t> seen;
  Listen();
  probe_->onIteration = [&] {
    // The list is overwritten in each iteration, so the check after the run sees the last of the
    // five.
    seen = {Duration("S1"), Duration("S2"), Duration("M")};
  };
  Run(5);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{15, 6, 0}));
  EXPECT_EQ(Duration("S1"), 10);
}

// The explanation starts from the plan's duration of 10 and adds one percentage for each applied
// factor. Both factors act on the duration, but only "Ground" was given a cost range, so the cost
// line names it alone.
TEST_F(RiskFactorRunTest, TheExplanationNamesEachAppliedFactorWhenAskedFor) {
  AddTask("A", 10);
  Assign("A", "R1", 1);
  // The ranges are 0.01 either side because the text shows one decimal: 119.99 to 120.01 always
  // prints as 120.0, whereas 119.9 would show in the text.
  SetFactors({Factor("Ground", 119.99, 120, 120.01, 100, 119.99, 120, 120.01), Factor("Design", 94.99, 95, 95.01, 100)});
  SetAssignments("A", "1,2");
  // The explanation is written only when this module setting is on, and it has to be set before
  // the run starts.
  CallMethod(*app_, "SaveModuleSetting", {Variant::Text("RiskFactors"), Variant::Text("RiskFactors"),
                                   Variant::Text("ShowIterations"), Variant::Text("TRUE")});
  std::string text;
  Listen();
  // The text must be copied during an iteration, since the field is emptied when the run ends.
  probe_->onIteration = [&] { text = Field("A", kIterationsField); };
  Run(3);
  EXPECT_EQ(text, "10 * 120.0%(Ground) * 95.0%(Design)\r\nCOST(S) impact(s)  * 120.0%(Ground)");
  EXPECT_EQ(Field("A", kIterationsField), "") << "emptied when the run ends";
}

TEST_F(RiskFactorRunTest, BadDataIsListedOnceAndTheRunGoesOn) {
  AddTask("A", 10);
  AddTask("B", 10);
  clsRiskFactor unordered = Factor("Backwards", 130, 100, 90, 100);
  clsRiskFactor correlated = Factor("Loose", 90, 100, 130, 100);
  // The list holds three factors, so 7 refers to none of them.
  correlated.m_nCorrelatedTo = 7;
  SetFactors({Factor("Fine", 119.9, 120, 120.1, 100), unordered, correlated});
  // This one text has two faults, the unknown factor 99 and factor 1 given twice, and still yields
  // a single error line.
  SetAssignments("A", "1,99,1");
  SetAssignments("B", "2");
  std::vector<std::int32_t> durations;
  Listen();
  probe_->onIteration = [&] { durations.push_back(Duration("B")); };
  Run(20);
  const std::vector<std::string> errors = RunErrors();
  // Three faulty items over 20 iterations give three lines, so errors are not repeated for each
  // iteration.
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_TRUE(AnyContains(errors, "Task A - Task A")) << "one line for the task's text";
  EXPECT_TRUE(AnyContains(errors, "Backwards"));
  EXPECT_TRUE(AnyContains(errors, "Loose"));
  // B's only factor is the unordered one, so its duration stays at 10 in all 20 iterations.
  EXPECT_EQ(durations, std::vector<std::int32_t>(20, 10)) << "an unordered factor is left out";
}

// A run needs one risk of its own when the module adds none.
void AddDurationRisk(Dispatch& task) {
  const Ref<Dispatch> risk(CallMethod(task, "RiskRemainingDuration", {Variant::I4(-1)}).ObjectValue());
  // Type 0 is also what the module's own sampled triangles report.
  PutValue(*risk, "DistributionType", {Variant::I4(0)});
  PutValue(*risk, "Max", {Variant::R8(12)});
  PutValue(*risk, "Min", {Variant::R8(8)});
  PutValue(*risk, "MostLikely", {Variant::R8(10)});
}

TEST_F(RiskFactorRunTest, DataThatIsNoXmlRunsWithoutFactors) {
  AddTask("A", 10);
  AddTask("B", 10);
  AddDurationRisk(*Task("B"));
  SetAssignments("A", "1");
  // The stored text leaves both elements open, so it is not well-formed XML. A's assignment to
  // factor 1 then has no factor to find and its duration stays at 10, while B's own risk gives the
  // run something to sample.
  HostPlan(plan_).SaveCustomData(kRiskFactorsData, "<RiskFactors><RiskFactor>");
  Run(5);
  ASSERT_EQ(RunErrors().size(), 1u);
  EXPECT_NE(RunErrors()[0].find("could not be read"), std::string::npos) << RunErrors()[0];
  EXPECT_EQ(Duration("A"), 10);
}

TEST_F(RiskFactorRunTest, EachRunRebuildsTheModulesResourcesAndLeavesOthers) {
  AddTask("A", 10);
  SetFactors({Factor("F1", 90, 100, 130, 100), Factor("F2", 90, 100, 130, 100)});
  SetAssignments("A", "1");
  Run(3);
  // The resource is looked up afresh in the plan at each call, and a failed lookup is taken to
  // mean that it does not exist.
  const auto has = [&](const char* name) {
    return Succeeded(CallMember(*GetObjectValue(*plan_, "Resources"), "Item", InvokeKind::PropertyGet,
                                {Variant::Text(name)})
                         .hr);
  };
  // F2 has a resource although no task uses it, so resources follow the list of factors and not
  // the assignments.
  EXPECT_TRUE(has("RISKFACTOR2"));
  SetFactors({Factor("F1", 90, 100, 130, 100)});
  Run(3);
  EXPECT_TRUE(has("RISKFACTOR1"));
  EXPECT_FALSE(has("RISKFACTOR2")) << "the next run follows the current factors";
  EXPECT_TRUE(has("RISKFACTORTASKS"));
}

// The answer depends on which plan is asked about, not just on whether the module has prepared a
// run.
TEST_F(RiskFactorRunTest, OnlyThePreparedPlansRunNeedsTheIterationsOnThePlan) {
  AddTask("A", 10);
  SetFactors({Factor("F1", 90, 100, 130, 100)});
  SetAssignments("A", "1");
  Run(3);
  EXPECT_TRUE(module_->ActsOnIterationsOf(*plan_));
  // The sample plan the fixture opened has no factors: its runs keep every
  // thread.
  EXPECT_FALSE(module_->ActsOnIterationsOf(*ModulePlanTest::plan_));
}

// Together with the first run test, which compares the setting before and after, this shows that
// the run restores the user's value and does not simply switch it on.
TEST_F(RiskFactorRunTest, AutomaticTimeAnalysisStaysOffWhenTheUserHadItOff) {
  AddTask("A", 10);
  SetFactors({Factor("F1", 90, 100, 130, 100)});
  SetAssignments("A", "1");
  PutValue(*plan_, "AutoTimeAnalyse", {Variant::Bool(false)});
  Run(5);
  EXPECT_FALSE(GetValue(*plan_, "AutoTimeAnalyse").BoolValue());
}

TEST_F(RiskFactorRunTest, APlanWithoutFactorsRunsAsWithoutTheModule) {
  AddTask("A", 10);
  AddDurationRisk(*Task("A"));
  Run(5);
  // The module's task resource must be missing altogether, so here the failed lookup is the
  // expected result.
  EXPECT_FALSE(Succeeded(CallMember(*GetObjectValue(*plan_, "Resources"), "Item", InvokeKind::PropertyGet,
                                    {Variant::Text("RISKFACTORTASKS")})
                             .hr));
  EXPECT_TRUE(RunErrors().empty());
}

}  // namespace
}  // namespace quel::riskfactors
