// The mitigation work in each risk plan: committed actions before
// mitigation, every action not rejected nor done by a plan task after it,
// and the response cost of risks without actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/dates/any_date.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "register/build/impacted_plan_mitigation.h"
#include "register/risk_action.h"
#include "tests/register/build/impacted_plan_fixture.h"

namespace quel {
namespace {

// Adds mitigation actions to the base fixture's risks and reads them back from a built plan as "ID
// description" strings, so one comparison covers numbering, order and choice of action.
class ImpactedMitigationTest : public ImpactedPlanTest {
 protected:
  // Days are offsets from the plan's StartDate, so fromDay 10 gives start + 10 * Day(). The
  // returned reference stays valid when more actions are added, because the vector holds pointers
  // and not the actions themselves.
  CRiskMitigationAction& AddAction(CQualitativeRisk& risk, const std::string& description, int status,
                                   const std::string& taskId, int fromDay, int toDay) {
    auto action = std::make_unique<CRiskMitigationAction>(risk);
    action->Description = description;
    action->Status = status;
    action->TaskID = taskId;
    const int start = Doc().PlanInfo().StartDate;
    action->StartDate = CAnyDate(start + fromDay * Day(), false, Doc().GetDates());
    action->FinishDate = CAnyDate(start + toDay * Day(), true, Doc().GetDates());
    // These two fixed amounts are what a test finds again as Amount 100 and Actual 40 on the
    // action's ZMIT assignment.
    action->MitigationCost = 100.0;
    action->ActualCost = 40.0;
    // Set along with the first action. A risk that has just a ResponseTotalCost never passes
    // through here and gets an R:MITCOST task instead.
    risk.ResponseHasActions = true;
    risk.Actions.push_back(std::move(action));
    return *risk.Actions.back();
  }
  // The IDs of the mitigation summary's children with their descriptions.
  std::vector<std::string> MitigationTasks(CBrenmoDoc& plan) {
    std::vector<std::string> tasks;
    const int summary = Index(plan, "MITIGATION");
    // A plan without the summary yields an empty list, so the comparison fails with readable
    // output and GetTask is not asked for index -1.
    if (summary < 0) return tasks;
    ForEachChildTask(plan.GetRecords(), *plan.GetTask(summary),
                     [&](int child) { tasks.push_back(plan.GetTask(child)->ID + " " + plan.GetTask(child)->Description); });
    return tasks;
  }
  // The worked risk: A1 Sanctioned, A2 Planned on task W, A3 Rejected, A4
  // Complete, on W when asked.
  void MakeMitigatedRisk(bool fourthOnTask) {
    // W has to be in the plan before Build, so that the TaskID of A2, and of A4 when tied, names a
    // real plan task.
    AddTask("W", 5);
    CQualitativeRisk& risk = AddRisk("R", kRiskThreat, 50.0);
    AddAction(risk, "A1", kActionSanctioned, "", 2, 4);
    AddAction(risk, "A2", kActionPlanned, "W", 2, 4);
    AddAction(risk, "A3", kActionRejected, "", 2, 4);
    AddAction(risk, "A4", kActionComplete, fourthOnTask ? "W" : "", 10, 15);
  }
};

// The two lists hold the expected children of the MITIGATION summary, in plan order, for the plan
// before and the plan after mitigation.
struct MitigationPlanCase {
  const char* name;
  bool fourthOnTask;
  std::vector<std::string> pre;
  std::vector<std::string> post;
};

class ImpactedMitigationPlanTest : public ImpactedMitigationTest,
                                   public ::testing::WithParamInterface<MitigationPlanCase> {};

TEST_P(ImpactedMitigationPlanTest, EachRiskPlanTakesItsOwnActions) {
  MakeMitigatedRisk(GetParam().fourthOnTask);
  // The default argument checks both plans; both files are opened below.
  ASSERT_TRUE(Build());
  auto pre = OpenBuilt("Pre-mitigated");
  auto post = OpenBuilt("Post-mitigated");
  ASSERT_TRUE(pre != nullptr && post != nullptr);
  // The number in the ID counts the actions a plan takes, not their place in the risk: A4 is the
  // fourth action but becomes R:MIT:2, since A2 and A3 are left out.
  EXPECT_EQ(MitigationTasks(*pre), GetParam().pre);
  EXPECT_EQ(MitigationTasks(*post), GetParam().post);
  EXPECT_EQ(Task(*pre, "MITIGATION").Description, "Sanctioned, In-Progress and Completed Mitigation Actions");
  EXPECT_EQ(Task(*post, "MITIGATION").Description, "All Mitigation Actions (except rejected)");
  // R:MIT:1 is A1 in both cases, so these checks hold even when A4 has dropped out and no R:MIT:2
  // exists.
  EXPECT_EQ(Field(*post, "R:MIT:1", "RiskTaskType"), "MitigationTask");
  EXPECT_EQ(Field(*post, "R:MIT:1", "RiskID"), "R");
}

// Untied, A4 is in both plans. Tied to W, it stays in the plan before mitigation, where being
// Complete is enough, but leaves the one after, where W already does the work. A2 is in neither:
// Planned is not committed, and afterwards W covers it.
INSTANTIATE_TEST_SUITE_P(
    Actions, ImpactedMitigationPlanTest,
    ::testing::Values(MitigationPlanCase{"CompleteActionUntied", false, {"R:MIT:1 A1", "R:MIT:2 A4"}, {"R:MIT:1 A1", "R:MIT:2 A4"}},
                      MitigationPlanCase{"CompleteActionTied", true, {"R:MIT:1 A1", "R:MIT:2 A4"}, {"R:MIT:1 A1"}}),
    [](const ::testing::TestParamInfo<MitigationPlanCase>& param) { return std::string(param.param.name); });

TEST_F(ImpactedMitigationTest, ACompleteActionIsDoneAndAProposedOneWaitsForItsStart) {
  CQualitativeRisk& risk = AddRisk("R", kRiskThreat, 50.0);
  AddAction(risk, "done", kActionComplete, "", 10, 15);
  AddAction(risk, "later", kActionProposed, "", 20, 22);
  ASSERT_TRUE(Build());
  auto post = OpenBuilt("Post-mitigated");
  ASSERT_NE(post, nullptr);
  const int start = Doc().PlanInfo().StartDate;
  const CTask& done = Task(*post, "R:MIT:1");
  // A Complete action brings its own dates as actuals, here days 10 and 15 from the plan start.
  EXPECT_EQ(done.ActualStart, start + 10 * Day());
  EXPECT_EQ(done.ActualFinish, start + 15 * Day());
  // A finished action still keeps a remaining duration. The expected value comes from the plan's
  // own working-time count and not from 5 * Day(), as the span may include non-working time.
  EXPECT_EQ(done.RemainingDuration, post->GetTaskWorkingDuration(done, start + 10 * Day(), start + 15 * Day(), 1));
  const CTask& later = Task(*post, "R:MIT:2");
  // An action that has not begun gets no actual dates checked here; a constraint holds it to day
  // 20 or later.
  EXPECT_EQ(later.ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(later.ConstraintDate, start + 20 * Day());
  const CAssignment* cost = AssignmentOf(*post, "R:MIT:1", "ZMIT");
  ASSERT_NE(cost, nullptr);
  EXPECT_DOUBLE_EQ(cost->Amount, 100.0);
  EXPECT_DOUBLE_EQ(cost->Actual, 40.0);
  // De-merging finds the mitigation work by its project number.
  EXPECT_GT(done.ProjectNumber, 0);
  EXPECT_EQ(done.ProjectNumber, later.ProjectNumber);
}

TEST_F(ImpactedMitigationTest, AResponseWithoutActionsCostsOneTaskAfterMitigationOnly) {
  CQualitativeRisk& risk = AddRisk("R", kRiskThreat, 50.0);
  risk.ResponseTotalCost = 5000.0;
  risk.ResponseTitle = "Insure the works";
  ASSERT_TRUE(Build());
  auto pre = OpenBuilt("Pre-mitigated");
  auto post = OpenBuilt("Post-mitigated");
  ASSERT_TRUE(pre != nullptr && post != nullptr);
  // Index answers -1 for an unknown ID. Before mitigation neither the cost task nor the summary
  // may appear, as no committed action exists.
  EXPECT_EQ(Index(*pre, "R:MITCOST"), -1);
  EXPECT_EQ(Index(*pre, "MITIGATION"), -1);
  const CTask& task = Task(*post, "R:MITCOST");
  EXPECT_EQ(task.Description, "Insure the works");
  // Durations are in sub-units, and AddTask multiplies by Day() to get days, so this is one
  // sub-unit and not one day.
  EXPECT_EQ(task.RemainingDuration, 1);
  EXPECT_EQ(Field(*post, "R:MITCOST", "RiskTaskType"), "MitigationCost");
  const CAssignment* cost = AssignmentOf(*post, "R:MITCOST", "ZMIT");
  ASSERT_NE(cost, nullptr);
  EXPECT_DOUBLE_EQ(cost->Amount, 5000.0);
}

TEST_F(ImpactedMitigationTest, WithoutMitigationWorkTheSummaryIsMadeAndRemovedAgain) {
  AddTask("A", 5);
  AddImpact(AddRisk("R", kRiskThreat, 50.0), "A", kShapeTriangle, 1, 2, 3);
  const int tasks = Doc().GetTaskCount();
  ASSERT_TRUE(Build());
  auto post = OpenBuilt("Post-mitigated");
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(Index(*post, "MITIGATION"), -1);
  // The two extra tasks are the base task "A: B" and the risk task "A:R". A summary left behind
  // would make it three.
  EXPECT_EQ(post->GetTaskCount(), tasks + 2);
}

// The flag namesPlanTask says whether a task of the plan does the action; pre and post are the
// answers expected before and after mitigation.
struct ActionRuleCase {
  const char* name;
  int status;
  bool namesPlanTask;
  bool pre;
  bool post;
};

// Checks the selection rule by itself, with no build and no files, so a failure here points at the
// rule and not at the plan builder.
class ImpactedActionRuleTest : public ::testing::TestWithParam<ActionRuleCase> {};

TEST_P(ImpactedActionRuleTest, AnActionIsInAPlanByItsStatusAndItsTask) {
  // Declared before the action because the action is constructed on its document; locals are
  // destroyed in reverse order, so the document outlives it.
  RegisterTestPlan plan;
  CRiskMitigationAction action(plan.Doc());
  action.Status = GetParam().status;
  // The second argument picks the plan: false before mitigation, true after it.
  EXPECT_EQ(IsActionInRiskPlan(action, false, GetParam().namesPlanTask), GetParam().pre);
  EXPECT_EQ(IsActionInRiskPlan(action, true, GetParam().namesPlanTask), GetParam().post);
}

// Before mitigation the status alone decides. Afterwards naming a task matters for work that is
// Planned or InProgress, while a Proposed or Sanctioned action stays in although it names one.
INSTANTIATE_TEST_SUITE_P(Statuses, ImpactedActionRuleTest,
                         ::testing::Values(ActionRuleCase{"Proposed", kActionProposed, false, false, true},
                                           ActionRuleCase{"ProposedOnTask", kActionProposed, true, false, true},
                                           ActionRuleCase{"Sanctioned", kActionSanctioned, true, true, true},
                                           ActionRuleCase{"Rejected", kActionRejected, false, false, false},
                                           ActionRuleCase{"Planned", kActionPlanned, false, false, true},
                                           ActionRuleCase{"PlannedOnTask", kActionPlanned, true, false, false},
                                           ActionRuleCase{"InProgressOnTask", kActionInProgress, true, true, false},
                                           ActionRuleCase{"Complete", kActionComplete, false, true, true}),
                         [](const ::testing::TestParamInfo<ActionRuleCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
