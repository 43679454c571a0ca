// Frames of tasks other than a plain one: an impact with only a cost, a
// summary without successors, a base task that exists already, and
// complete tasks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "risk/risk_codes.h"
#include "tests/register/build/impacted_plan_fixture.h"

namespace quel {
namespace {

using ImpactedFrameShapeTest = ImpactedPlanTest;

TEST_F(ImpactedFrameShapeTest, ACostWithoutADurationIsAMilestoneCarryingTheCostRiskAlone) {
  AddTask("A", 10);
  CQualitativeRisk& risk = AddRisk("R", kRiskThreat, 50.0);
  // No shape and zero days: the impact has no effect on the duration, and the cost values set next
  // are its whole content.
  AddImpact(risk, "A", kShapeNone, 0, 0, 0);
  ChangeImpacts(risk, [](CRiskImpact& impact) {
    impact.CostShape = kShapeTriangle;
    impact.CostMin = 100.0;
    impact.CostLikely = 200.0;
    impact.CostMax = 400.0;
  });
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  // The build result is dereferenced below, so a missing plan has to end the test here.
  ASSERT_NE(built, nullptr);
  const CTask& task = Task(*built, "A:R");
  EXPECT_EQ(task.TaskType, kTaskFinishMilestone);
  EXPECT_EQ(task.RemainingDuration, 0);
  // An index of -1 means that no risk is attached to the duration.
  EXPECT_EQ(task.DurationRisk, -1);
  const CAssignment* cost = AssignmentOf(*built, "A:R", "ZCRI");
  ASSERT_NE(cost, nullptr);
  // The fixed amount is zero; the cost comes entirely from the attached risk, whose triangle takes
  // over 100, 200 and 400 unchanged.
  EXPECT_DOUBLE_EQ(cost->Amount, 0.0);
  const CRisk* costRisk = built->GetRisk(cost->Risk);
  ASSERT_NE(costRisk, nullptr);
  EXPECT_EQ(costRisk->m_nType, kRiskTypeTriangle);
  EXPECT_DOUBLE_EQ(costRisk->Param(kRiskParamMin), 100.0);
  EXPECT_DOUBLE_EQ(costRisk->Param(kRiskParamMostLikely), 200.0);
  EXPECT_DOUBLE_EQ(costRisk->Param(kRiskParamMax), 400.0);
}

TEST_F(ImpactedFrameShapeTest, ASummaryWithoutSuccessorsIsFramedOnItsLatestFinishingChild) {
  AddTask("SUM", 0);
  AddTask("C1", 10);
  AddTask("C2", 4);
  AddTask("C3", 3);
  for (const char* child : {"C1", "C2", "C3"})
    ASSERT_TRUE(Doc().AttachChildTask(Index(Doc(), "SUM"), Index(Doc(), child)));
  // C2 and C3 together take 4 + 3 = 7 days, so C1 with its 10 days still finishes last, although
  // C3 ends the linked chain.
  LinkTasks("C2", "C3", kLinkFinishToStart);
  Doc().RecalcOutlineLevels();
  // The choice of child depends on finish dates, so the analysis must run after the links are made
  // and before the build.
  Doc().RunTimeAnalysis(0, 0);
  AddImpact(AddRisk("R", kRiskThreat, 50.0), "SUM", kShapeTriangle, 1, 2, 3);
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  CBrenmoDoc& plan = *built;
  EXPECT_EQ(Field(plan, "C1", "RiskTaskType"), "RealTask");
  EXPECT_EQ(Field(plan, "C1", "RiskImpacts"), "R");
  EXPECT_EQ(ParentId(plan, "C1: B"), "C1");
  // The impact task keeps the summary's ID in its name but is placed under the chosen child, next
  // to that child's base task.
  EXPECT_EQ(ParentId(plan, "SUM:R"), "C1");
  EXPECT_EQ(LinksInto(plan, "SUM:R"), std::vector<std::string>{"C1: B>SUM:R FS 0"});
  EXPECT_EQ(Index(plan, "SUM: B"), -1);
  EXPECT_EQ(Index(plan, "C3: B"), -1);
}

TEST_F(ImpactedFrameShapeTest, ABaseIdThatExistsIsTakenAsTheBaseTask) {
  AddTask("A", 10);
  AddTask("A: B", 7);
  AddImpact(AddRisk("R", kRiskThreat, 50.0), "A", kShapeTriangle, 1, 2, 3);
  // Counted before the build and with A: B already present, so the impact task A:R is the single
  // addition expected below.
  const int tasks = Doc().GetTaskCount();
  ASSERT_TRUE(Build({true, false}));
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(ParentId(*built, "A: B"), "A");
  // The existing task takes over A's 10 days; its own 7 are replaced.
  EXPECT_EQ(Task(*built, "A: B").RemainingDuration, 10 * Day());
  // A: B and A:R are the only tasks of the frame; the mitigation summary went.
  EXPECT_EQ(built->GetTaskCount(), tasks + 1);
}

TEST_F(ImpactedFrameShapeTest, ACompleteTaskIsLeftAloneAndIsNotReportedMissing) {
  const int done = AddTask("DONE", 5);
  Doc().GetTask(done)->ActualStart = Doc().PlanInfo().StartDate;
  // Actual start and actual finish together make the task complete, which is what keeps the build
  // from framing it.
  Doc().GetTask(done)->ActualFinish = Doc().PlanInfo().StartDate + 5 * Day();
  AddImpact(AddRisk("R", kRiskThreat, 50.0), "DONE", kShapeTriangle, 1, 2, 3);
  ASSERT_TRUE(Build({true, false}));
  // Skipping the impact must not look like a task that could not be found, so no message may
  // appear.
  EXPECT_TRUE(Prompt().Shown().empty());
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(Index(*built, "DONE:R"), -1);
  EXPECT_EQ(Index(*built, "DONE: B"), -1);
  EXPECT_EQ(Field(*built, "DONE", "RiskTaskType"), "");
}

TEST_F(ImpactedFrameShapeTest, ASeriesLinkThatWouldCloseALoopIsDroppedWithoutAMessage) {
  AddTask("A", 10);
  CQualitativeRisk& threat = AddRisk("R1", kRiskThreat, 50.0);
  AddImpact(threat, "A", kShapeTriangle, 1, 2, 3);
  CQualitativeRisk& opportunity = AddRisk("O1", kRiskOpportunity, 50.0);
  AddImpact(opportunity, "A", kShapeTriangle, 1, 2, 3);
  // Both impacts ask for series linking. The opportunity leads into the base task and the threat
  // follows it, so a further link from threat to opportunity would complete the circle.
  for (CQualitativeRisk* risk : {&threat, &opportunity})
    ChangeImpacts(*risk, [](CRiskImpact& impact) { impact.LinkInSeries = true; });
  ASSERT_TRUE(Build({true, false}));
  EXPECT_TRUE(Prompt().Shown().empty());
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  // A: B -> A:R1 -> A:O1 -> A: B would be a loop.
  EXPECT_EQ(LinksInto(*built, "A:O1"), std::vector<std::string>{"A:OPPNODE>A:O1 SF 0"});
  EXPECT_EQ(LinksInto(*built, "A: B"), std::vector<std::string>{"A:O1>A: B SS 0"});
  EXPECT_EQ(LinksInto(*built, "A:R1"), std::vector<std::string>{"A: B>A:R1 FS 0"});
}

}  // namespace
}  // namespace quel
