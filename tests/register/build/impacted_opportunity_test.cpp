// An opportunity lets the task's own work start earlier: a node takes the
// task's predecessors, a hammock its resources, and the risk task ends where
// the task could start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/fields/task_field_values.h"
#include "document/plan_settings.h"
#include "document/resources/resource_quantities.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "risk/risk_codes.h"
#include "tests/register/build/impacted_plan_fixture.h"

namespace quel {
namespace {

class ImpactedOpportunityTest : public ImpactedPlanTest {
 protected:
  // The task gets one unit of a crew resource of its own.
  void AssignCrew(const std::string& id) {
    if (Doc().FindResourceById("CREW") < 0) Doc().AddResource("CREW", "Crew", 3, 10.0, -1, false, true, false);
    CAssignment crew;
    Doc().NewAssignmentFromDefaults(crew, Doc().FindResourceById("CREW"));
    crew.Amount = 1.0;
    ASSERT_TRUE(Doc().InsertAssignment(Index(Doc(), id), crew, 0));
  }
};

TEST_F(ImpactedOpportunityTest, TheWorkedOpportunityExampleBuildsTheNodeAndTheHammock) {
  AddTask("P1", 5);
  AddTask("P2", 5);
  AddTask("B", 10);
  LinkTasks("P1", "B", kLinkFinishToStart);
  LinkTasks("P2", "B", kLinkStartToStart, 2);
  AssignCrew("B");
  CQualitativeRisk& o1 = AddRisk("O1", kRiskOpportunity, 60.0);
  AddImpact(o1, "B", kShapeSingleValue, 5, 5, 5);
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  CBrenmoDoc& plan = *built;

  EXPECT_TRUE(LinksInto(plan, "B").empty());
  EXPECT_EQ(Field(plan, "B", "RiskTaskType"), "RealTask");
  EXPECT_EQ(Field(plan, "B: B", "RiskTaskType"), "BaseTask");
  EXPECT_EQ(LinksInto(plan, "B: B"), std::vector<std::string>{"B:O1>B: B SS 0"});
  EXPECT_EQ(LinksInto(plan, "B:O1"), std::vector<std::string>{"B:OPPNODE>B:O1 SF 0"});
  EXPECT_EQ(Field(plan, "B:O1", "RiskType"), "Opportunity");
  const CRisk* existence = ExistenceRiskOf(plan, "B:O1");
  ASSERT_NE(existence, nullptr);
  EXPECT_DOUBLE_EQ(existence->GetExistenceProbability(), 60.0);
  const CRisk* duration = DurationRiskOf(plan, "B:O1");
  ASSERT_NE(duration, nullptr);
  EXPECT_EQ(duration->m_nType, kRiskTypeDiscrete);

  EXPECT_EQ(Task(plan, "B:OPPNODE").TaskType, kTaskFinishMilestone);
  EXPECT_EQ(Task(plan, "B:OPPNODE").Description, "Opportunity Link Node");
  EXPECT_EQ(ParentId(plan, "B:OPPNODE"), "B");
  EXPECT_EQ(LinksInto(plan, "B:OPPNODE"), (std::vector<std::string>{"P1>B:OPPNODE FF 0", "P2>B:OPPNODE SF 2"}));

  EXPECT_EQ(Task(plan, "B:DUR").TaskType, kTaskHammock);
  EXPECT_EQ(ParentId(plan, "B:DUR"), "B");
  EXPECT_EQ(LinksInto(plan, "B:DUR"), (std::vector<std::string>{"B: B>B:DUR FF 0", "B:OPPNODE>B:DUR SS 0"}));
  ASSERT_NE(AssignmentOf(plan, "B:DUR", "CREW"), nullptr);
  EXPECT_DOUBLE_EQ(AssignmentOf(plan, "B:DUR", "CREW")->Amount, 1.0);
  EXPECT_EQ(AssignmentOf(plan, "B", "CREW"), nullptr);
  EXPECT_EQ(plan.Settings().options.MinimiseStretch, 2);
  ExpectDumpMatches(plan, "opportunity_example.txt");
}

TEST_F(ImpactedOpportunityTest, TwoOpportunitiesOnATaskShareOneNodeAndOneHammock) {
  AddTask("P1", 5);
  AddTask("B", 10);
  LinkTasks("P1", "B", kLinkFinishToStart);
  AddImpact(AddRisk("O1", kRiskOpportunity, 60.0), "B", kShapeTriangle, 1, 2, 3);
  AddImpact(AddRisk("O2", kRiskOpportunity, 30.0), "B", kShapeTriangle, 1, 2, 3);
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  CBrenmoDoc& plan = *built;
  EXPECT_EQ(LinksInto(plan, "B:O1"), std::vector<std::string>{"B:OPPNODE>B:O1 SF 0"});
  EXPECT_EQ(LinksInto(plan, "B:O2"), std::vector<std::string>{"B:OPPNODE>B:O2 SF 0"});
  EXPECT_EQ(Index(plan, "B:OPPNODE:0"), -1);
  EXPECT_EQ(Index(plan, "B:DUR:0"), -1);
  EXPECT_EQ(LinksInto(plan, "B:OPPNODE"), std::vector<std::string>{"P1>B:OPPNODE FF 0"});
}

// Where the impacted task's resources end up. The real task becomes a
// summary, whose own assignments count in no cost sum, so they never stay
// there (with CostsIncludeDur off either).
struct ResourceMoveCase {
  const char* name;
  int type;
  bool costsIncludeDur;
  const char* holder;
};

class ImpactedResourceMoveTest : public ImpactedOpportunityTest,
                                 public ::testing::WithParamInterface<ResourceMoveCase> {};

TEST_P(ImpactedResourceMoveTest, TheTaskResourcesGoWhereTheOptionSays) {
  AddTask("A", 10);
  AssignCrew("A");
  AddImpact(AddRisk("R1", GetParam().type, 50.0), "A", kShapeTriangle, 1, 2, 3);
  options_.CostsIncludeDur = GetParam().costsIncludeDur;
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  for (const char* id : {"A", "A: B", "A:DUR"}) {
    if (Index(*built, id) < 0) continue;
    const bool holds = AssignmentOf(*built, id, "CREW") != nullptr;
    EXPECT_EQ(holds, std::string(id) == GetParam().holder) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, ImpactedResourceMoveTest,
    ::testing::Values(ResourceMoveCase{"ThreatOffMovesToTheBaseTask", kRiskThreat, false, "A: B"},
                      ResourceMoveCase{"ThreatMovesToTheBaseTask", kRiskThreat, true, "A: B"},
                      ResourceMoveCase{"OpportunityMovesToTheHammock", kRiskOpportunity, false, "A:DUR"}),
    [](const ::testing::TestParamInfo<ResourceMoveCase>& param) { return std::string(param.param.name); });

// The built plan costs what its source costs, with either setting of
// CostsIncludeDur: the impacted tasks' own resources cost what they did,
// and the risks' costs come on top as the units of their risk tasks'
// assignments (a threat's adds, an opportunity's saves), which cost only
// once a risk analysis gives those tasks a duration.
struct BuiltCostCase {
  const char* name;
  bool costsIncludeDur;
};

class ImpactedPlanCostTest : public ImpactedOpportunityTest, public ::testing::WithParamInterface<BuiltCostCase> {
 protected:
  // The remaining cost of the tasks the plan's cost sums count, after an
  // analysis and the costs' roll-up.
  static double PlanRemainingCost(CBrenmoDoc& plan) {
    plan.RebuildResourceCalendars();
    plan.RunTimeAnalysis(0, 0);
    plan.GetResourceQuantities().UpdateAssignmentProgress();
    for (int i = 0; i < plan.GetTaskCount(); ++i) plan.CalcTaskCosts(i);
    double total = 0.0;
    for (int i = 0; i < plan.GetTaskCount(); ++i) {
      const CTask& task = *plan.GetRecords().GetTask(i);
      if (task.TaskType != kTaskSummary && task.TaskType != kTaskMonitor) total += GetTaskCost(task, 'r');
    }
    return total;
  }
};

TEST_P(ImpactedPlanCostTest, TheBuiltPlanCostsWhatTheSourceCosts) {
  AddTask("A", 10);
  AddTask("B", 8);
  AddTask("C", 4);
  LinkTasks("A", "B", kLinkFinishToStart);
  LinkTasks("B", "C", kLinkFinishToStart);
  for (const char* id : {"A", "B", "C"}) AssignCrew(id);
  const auto cost = [](double value) {
    return [value](CRiskImpact& impact) {
      impact.CostShape = kShapeSingleValue;
      impact.CostMin = impact.CostLikely = impact.CostMax = value;
    };
  };
  CQualitativeRisk& threat = AddRisk("T1", kRiskThreat, 40.0);
  AddImpact(threat, "A", kShapeSingleValue, 3, 3, 3);
  ChangeImpacts(threat, cost(1000.0));
  CQualitativeRisk& opportunity = AddRisk("O1", kRiskOpportunity, 60.0);
  AddImpact(opportunity, "B", kShapeSingleValue, 2, 2, 2);
  ChangeImpacts(opportunity, cost(300.0));
  options_.CostsIncludeDur = GetParam().costsIncludeDur;
  const double source = PlanRemainingCost(Doc());
  ASSERT_GT(source, 0.0);
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  EXPECT_NEAR(PlanRemainingCost(*built), source, 0.01);
  ASSERT_NE(AssignmentOf(*built, "A:T1", "ZCRI"), nullptr);
  EXPECT_DOUBLE_EQ(AssignmentOf(*built, "A:T1", "ZCRI")->Amount, 1000.0);
  ASSERT_NE(AssignmentOf(*built, "B:O1", "ZCOI"), nullptr);
  EXPECT_DOUBLE_EQ(AssignmentOf(*built, "B:O1", "ZCOI")->Amount, 300.0);
}

INSTANTIATE_TEST_SUITE_P(Options, ImpactedPlanCostTest,
                         ::testing::Values(BuiltCostCase{"DurationCostsApart", false},
                                           BuiltCostCase{"DurationCostsIncluded", true}),
                         [](const ::testing::TestParamInfo<BuiltCostCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
