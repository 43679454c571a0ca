// One risk on several tasks: whether its risk tasks occur together, and how
// their durations and costs are correlated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fields/task_schedule_fields.h"
#include "risk/correlation/correlation_pairs.h"
#include "tests/register/build/impacted_plan_fixture.h"

namespace quel {
namespace {

// The parameter is whether existence is shared. The TEST_F cases use the same class without a
// parameter, so GetParam() must stay out of the fixture's own methods.
class ImpactedOccurrenceTest : public ImpactedPlanTest, public ::testing::WithParamInterface<bool> {
 protected:
  // R on T1, T2 and T3, 2/4/6 days and 100/200/300.
  void MakeSharedRisk(bool correlateExistence, bool correlate) {
    // Tasks and impacts are both added in the order T1, T2, T3, so T1:R is the first event by
    // either order.
    for (const char* id : {"T1", "T2", "T3"}) AddTask(id, 10);
    CQualitativeRisk& risk = AddRisk("R", kRiskThreat, 30.0);
    for (const char* id : {"T1", "T2", "T3"}) AddImpact(risk, id, kShapeTriangle, 2, 4, 6);
    // Has to follow AddImpact, which switches off the cost shape and both correlation flags, and
    // this changes just the impacts already present.
    ChangeImpacts(risk, [&](CRiskImpact& impact) {
      impact.CorrelateExistence = correlateExistence;
      impact.Correlate = correlate;
      impact.CostShape = kShapeTriangle;
      impact.CostMin = 100.0;
      impact.CostLikely = 200.0;
      impact.CostMax = 300.0;
    });
  }
};

TEST_P(ImpactedOccurrenceTest, LaterRiskTasksFollowTheFirstOnlyWhenTheirExistenceIsShared) {
  const bool shared = GetParam();
  MakeSharedRisk(shared, false);
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  CBrenmoDoc& plan = *built;
  // This is an index into the plan's risks, the same kind of value that m_nCorrelParent holds,
  // with -1 for no parent.
  const int first = Task(plan, "T1:R").ExistenceRisk;
  EXPECT_EQ(Field(plan, "T1:R", "RiskFirstEvent"), "Yes");
  EXPECT_EQ(plan.GetRisk(first)->m_nCorrelParent, -1);
  for (const char* id : {"T2:R", "T3:R"}) {
    const CRisk* existence = ExistenceRiskOf(plan, id);
    ASSERT_NE(existence, nullptr) << id;
    EXPECT_EQ(Field(plan, id, "RiskFirstEvent"), shared ? "" : "Yes") << id;
    // When shared, T2:R and T3:R both point straight at the existence risk of T1:R; T3:R does not
    // chain through T2:R. Followers still carry the 30 percent themselves.
    EXPECT_EQ(existence->m_nCorrelParent, shared ? first : -1) << id;
    EXPECT_DOUBLE_EQ(existence->GetExistenceProbability(), 30.0) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(Existence, ImpactedOccurrenceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "Shared" : "Independent");
                         });

TEST_F(ImpactedOccurrenceTest, CorrelatedImpactsPairEveryDurationAndEveryCostAtNinetyPercent) {
  MakeSharedRisk(true, true);
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  CBrenmoDoc& plan = *built;
  const std::vector<std::string> ids{"T1:R", "T2:R", "T3:R"};
  // Starting j at i + 1 visits T1-T2, T1-T3 and T2-T3 once, which with durations and costs makes
  // six coefficients.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    for (std::size_t j = i + 1; j < ids.size(); ++j) {
      double r = 0.0;
      ASSERT_TRUE(GetCorrelation(*DurationRiskOf(plan, ids[i]), *DurationRiskOf(plan, ids[j]), r)) << ids[i] << ids[j];
      EXPECT_DOUBLE_EQ(r, 0.9);
      // A cost's distribution hangs on the risk task's ZCRI assignment, so it is reached through
      // the assignment's Risk index and not through the task.
      const CRisk* a = plan.GetRisk(AssignmentOf(plan, ids[i], "ZCRI")->Risk);
      const CRisk* b = plan.GetRisk(AssignmentOf(plan, ids[j], "ZCRI")->Risk);
      ASSERT_TRUE(a != nullptr && b != nullptr);
      ASSERT_TRUE(GetCorrelation(*a, *b, r)) << ids[i] << ids[j];
      EXPECT_DOUBLE_EQ(r, 0.9);
    }
  }
}

// Existence is still shared here, which shows that occurring together does not by itself correlate
// the durations.
TEST_F(ImpactedOccurrenceTest, UncorrelatedImpactsShareNoCoefficient) {
  MakeSharedRisk(true, false);
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  double r = 0.0;
  EXPECT_FALSE(GetCorrelation(*DurationRiskOf(*built, "T1:R"), *DurationRiskOf(*built, "T2:R"), r));
}

}  // namespace
}  // namespace quel
