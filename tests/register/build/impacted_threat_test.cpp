// A threat's impacts become risk tasks after the task's own work, inside a
// summary that keeps the task's links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fields/task_schedule_fields.h"
#include "risk/risk_codes.h"
#include "tests/register/build/impacted_plan_fixture.h"

namespace quel {
namespace {

// The two values of inSeries differ in the links that enter the second risk task. linksIntoSecond
// is the full expected list for A:R2, compared as a whole vector, so an additional link or another
// order fails too.
struct ThreatSeriesCase {
  const char* name;
  bool inSeries;
  std::vector<std::string> linksIntoSecond;
};

// The parameter belongs to the TEST_P alone. The plan is built by a helper that takes inSeries as
// an argument, so the plain TEST_F below can use the same example without a parameter.
class ImpactedThreatTest : public ImpactedPlanTest, public ::testing::WithParamInterface<ThreatSeriesCase> {
 protected:
  // Task A (10 days, P before, S after) with its own duration risk, hit by
  // R1 (Triangle 2/4/8 days, 40 %) and R2 (3 days and 1000, 20 %).
  void MakeThreatExample(bool inSeries) {
    AddTask("P", 5);
    const int a = AddTask("A", 10);
    AddTask("S", 5);
    LinkTasks("P", "A", kLinkFinishToStart);
    LinkTasks("A", "S", kLinkFinishToStart);
    // An ASSERT inside a helper returns from the helper only. The calling test goes on with a
    // half-made plan, so the first failure in the log is the one to read.
    ASSERT_EQ(Doc().AddQuickTaskRisk(a), 1);
    // r1 is used again in the last line of this helper, after R2 was added, so the helper relies
    // on references from AddRisk staying valid when more risks follow.
    CQualitativeRisk& r1 = AddRisk("R1", kRiskThreat, 40.0);
    AddImpact(r1, "A", kShapeTriangle, 2, 4, 8);
    CQualitativeRisk& r2 = AddRisk("R2", kRiskThreat, 20.0);
    AddImpact(r2, "A", kShapeSingleValue, 3, 3, 3);
    // Only R2 gets a cost. R1 stays without one, which the last check of the worked example needs.
    ChangeImpacts(r2, [](CRiskImpact& impact) {
      impact.CostShape = kShapeSingleValue;
      impact.CostMin = impact.CostLikely = impact.CostMax = 1000.0;
    });
    // The flag is set on the impacts of both risks, and before the build, because it decides which
    // links the build makes.
    for (CQualitativeRisk* risk : {&r1, &r2}) ChangeImpacts(*risk, [&](CRiskImpact& impact) { impact.LinkInSeries = inSeries; });
  }
};

TEST_P(ImpactedThreatTest, TheWorkedThreatExampleBuildsItsFrameAndRiskTasks) {
  MakeThreatExample(GetParam().inSeries);
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  CBrenmoDoc& plan = *built;

  const CTask& real = Task(plan, "A");
  EXPECT_EQ(real.TaskType, kTaskSummary);
  EXPECT_EQ(Field(plan, "A", "RiskTaskType"), "RealTask");
  EXPECT_EQ(Field(plan, "A", "RiskImpacts"), "R1;R2");
  EXPECT_EQ(Field(plan, "A", "RiskEventCounter"), "2");
  // The links of P and S still end at A itself, now the summary. The work and the risk tasks
  // inside it are linked among themselves.
  EXPECT_EQ(LinksInto(plan, "A"), std::vector<std::string>{"P>A FS 0"});
  EXPECT_EQ(LinksInto(plan, "S"), std::vector<std::string>{"A>S FS 0"});
  // A's own duration risk has moved with the work: the summary holds -1 for no risk, and the base
  // task below has it.
  EXPECT_EQ(real.DurationRisk, -1);

  const CTask& base = Task(plan, "A: B");
  EXPECT_EQ(ParentId(plan, "A: B"), "A");
  EXPECT_EQ(Field(plan, "A: B", "RiskTaskType"), "BaseTask");
  EXPECT_EQ(base.TaskType, kTaskNormal);
  // Durations are compared in the plan's own unit, so the 10 days of the example become 10 *
  // Day().
  EXPECT_EQ(base.RemainingDuration, 10 * Day());
  const CRisk* own = DurationRiskOf(plan, "A: B");
  ASSERT_NE(own, nullptr);
  // The risk must point back at the row of the base task. An index still naming the row A had in
  // the source would fail here.
  EXPECT_EQ(own->m_nTaskIndex, Index(plan, "A: B"));

  for (const char* id : {"A:R1", "A:R2"}) {
    EXPECT_EQ(ParentId(plan, id), "A") << id;
    // The risk task has no length of its own. The days of the impact are found only in its
    // duration risk, checked further down.
    EXPECT_EQ(Task(plan, id).RemainingDuration, 0) << id;
    EXPECT_EQ(Field(plan, id, "RiskTaskType"), "RiskImpact") << id;
    EXPECT_EQ(Field(plan, id, "RiskType"), "Threat") << id;
  }
  // The first risk task waits for the base work alone in both cases. Only the links into the
  // second one depend on the parameter.
  EXPECT_EQ(LinksInto(plan, "A:R1"), std::vector<std::string>{"A: B>A:R1 FS 0"});
  EXPECT_EQ(LinksInto(plan, "A:R2"), GetParam().linksIntoSecond);

  const CRisk* exists1 = ExistenceRiskOf(plan, "A:R1");
  const CRisk* exists2 = ExistenceRiskOf(plan, "A:R2");
  ASSERT_NE(exists1, nullptr);
  ASSERT_NE(exists2, nullptr);
  // Probabilities stay in percent, as they were given to AddRisk: 40.0 and not 0.4.
  EXPECT_DOUBLE_EQ(exists1->GetExistenceProbability(), 40.0);
  EXPECT_DOUBLE_EQ(exists2->GetExistenceProbability(), 20.0);

  const CRisk* triangle = DurationRiskOf(plan, "A:R1");
  ASSERT_NE(triangle, nullptr);
  EXPECT_EQ(triangle->m_nType, kRiskTypeTriangle);
  EXPECT_DOUBLE_EQ(triangle->Param(kRiskParamMin), 2.0 * Day());
  EXPECT_DOUBLE_EQ(triangle->Param(kRiskParamMostLikely), 4.0 * Day());
  EXPECT_DOUBLE_EQ(triangle->Param(kRiskParamMax), 8.0 * Day());

  const CRisk* single = DurationRiskOf(plan, "A:R2");
  ASSERT_NE(single, nullptr);
  // A single value becomes a discrete distribution with one point, so R2's 3/3/3 days give one
  // point at 3 * Day().
  EXPECT_EQ(single->m_nType, kRiskTypeDiscrete);
  ASSERT_EQ(single->m_lstPoints.size(), 1u);
  EXPECT_DOUBLE_EQ(single->m_lstPoints[0].m_dValue, 3.0 * Day());

  const CAssignment* cost = AssignmentOf(plan, "A:R2", "ZCRI");
  ASSERT_NE(cost, nullptr);
  EXPECT_DOUBLE_EQ(cost->Amount, 1000.0);
  // The assignment names its risk by a number that GetRisk resolves. The fixed amount and the
  // one-point distribution must both say 1000.
  const CRisk* costRisk = plan.GetRisk(cost->Risk);
  ASSERT_NE(costRisk, nullptr);
  EXPECT_EQ(costRisk->m_nType, kRiskTypeDiscrete);
  ASSERT_EQ(costRisk->m_lstPoints.size(), 1u);
  EXPECT_DOUBLE_EQ(costRisk->m_lstPoints[0].m_dValue, 1000.0);
  EXPECT_EQ(AssignmentOf(plan, "A:R1", "ZCRI"), nullptr);
}

// A TEST_F runs once and outside the instantiated series, where GetParam() has no value, so
// inSeries is passed as a literal.
TEST_F(ImpactedThreatTest, TheWorkedThreatExampleInSeriesDumpsAsReviewed) {
  MakeThreatExample(true);
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  ExpectDumpMatches(*built, "threat_example.txt");
}

// The name of each case becomes part of the test name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Series, ImpactedThreatTest,
    ::testing::Values(ThreatSeriesCase{"SideBySide", false, {"A: B>A:R2 FS 0"}},
                      ThreatSeriesCase{"InSeries", true, {"A: B>A:R2 FS 0", "A:R1>A:R2 FS 0"}}),
    [](const ::testing::TestParamInfo<ThreatSeriesCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
