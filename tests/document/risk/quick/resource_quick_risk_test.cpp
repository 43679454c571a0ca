// The resource quick risk over a plan: the resources it lists, its checks,
// the quantity risks it gives the assignments and its one undo step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/risk/quick/resource_quick_risk.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "platform/profile/profile.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"

namespace quel {
namespace {

// Applies resource quick risks to a small plan and checks the quantity risks on its assignments,
// the resource texts and the undo history. A test creates tasks and assignments, calls
// ApplyResourceQuickRisk with a list of tasks, one resource or all, and a distribution, then reads
// the risks back through the assignment records. The result counts tasks changed, not assignments,
// and a run that changes nothing leaves no undo step. Further tests cover the resource list, the
// input checks and the stored settings.
class ResourceQuickRiskPlan : public ::testing::Test {
 protected:
  const CRisk* AssignmentRisk(int assignment) {
    return plan->GetRisk(plan->GetRecords().GetAssignment(assignment)->Risk);
  }
  int ResourceOf(int assignment) { return plan->GetRecords().GetAssignment(assignment)->Resource; }
  std::string ResourceText(int task) {
    return plan->GetTaskFieldText(task_field::kResourceFunctions, *plan->GetTask(task));
  }
  int UndoCount() { return plan->GetUndoHistory().GetUndoCount(); }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  ResourceQuickRiskSettings defaults;
};

TEST_F(ResourceQuickRiskPlan, DefaultsGiveTriangleAroundTheQuantityAndSwapForNegatives) {
  const int task = AppendTestTask(*plan, "A", 10);
  const int eight = AssignNewResource(*plan, task, 8.0, "Crew");
  const int negative = AssignNewResource(*plan, task, -4.0, "Credit");
  // Two assignments get a risk, but both belong to the one task, so the result is 1.
  EXPECT_EQ(ApplyResourceQuickRisk(*plan, {task}, kAllAssignedResources, kRiskTypeTriangle, defaults), 1);
  ASSERT_NE(AssignmentRisk(eight), nullptr);
  EXPECT_EQ(AssignmentRisk(eight)->m_nType, kRiskTypeTriangle);
  EXPECT_EQ(AssignmentRisk(eight)->m_nKind, kRiskKindAssignment);
  // The default percentages are 75, 100 and 125, which turn 8 into 6, 8 and 10.
  EXPECT_DOUBLE_EQ(AssignmentRisk(eight)->Param(kRiskParamMin), 6.0);
  EXPECT_DOUBLE_EQ(AssignmentRisk(eight)->Param(kRiskParamMostLikely), 8.0);
  EXPECT_DOUBLE_EQ(AssignmentRisk(eight)->Param(kRiskParamMax), 10.0);
  ASSERT_NE(AssignmentRisk(negative), nullptr);
  // 75% of -4 is -3 and 125% is -5. The two change places so that the minimum stays below the
  // maximum.
  EXPECT_DOUBLE_EQ(AssignmentRisk(negative)->Param(kRiskParamMin), -5.0);
  EXPECT_DOUBLE_EQ(AssignmentRisk(negative)->Param(kRiskParamMax), -3.0);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(ResourceQuickRiskPlan, ASecondRunChangesTheRisksInsteadOfAddingNewOnes) {
  const int task = AppendTestTask(*plan, "A", 10);
  const int assignment = AssignNewResource(*plan, task, 8.0, "Crew");
  ApplyResourceQuickRisk(*plan, {task}, kAllAssignedResources, kRiskTypeTriangle, defaults);
  // The number of risks and the slot of this one are noted, because a second run has to reuse the
  // risk and not leave the old one behind.
  const int risks = plan->GetRiskList().GetCount();
  const int slot = plan->GetRecords().GetAssignment(assignment)->Risk;
  // The values are minimum, most likely and maximum percent, then the distribution's position.
  ResourceQuickRiskSettings wider{50, 100, 200, 1};
  ApplyResourceQuickRisk(*plan, {task}, kAllAssignedResources, kRiskTypeUniform, wider);
  EXPECT_EQ(plan->GetRiskList().GetCount(), risks);
  EXPECT_EQ(plan->GetRecords().GetAssignment(assignment)->Risk, slot);
  EXPECT_EQ(AssignmentRisk(assignment)->m_nType, kRiskTypeUniform);
  // 50% of 8 is 4 and 200% of 8 is 16, both taken from the quantity and not from the earlier risk.
  EXPECT_DOUBLE_EQ(AssignmentRisk(assignment)->Param(kRiskParamMin), 4.0);
  EXPECT_DOUBLE_EQ(AssignmentRisk(assignment)->Param(kRiskParamMax), 16.0);
}

TEST_F(ResourceQuickRiskPlan, AChosenResourceTouchesOnlyItsAssignmentsWithOneEditEach) {
  const int a = AppendTestTask(*plan, "A", 10);
  const int b = AppendTestTask(*plan, "B", 10);
  const int crew = AssignNewResource(*plan, a, 8.0, "Crew");
  const int other = AssignNewResource(*plan, a, 2.0, "Crane");
  // The record is filled by hand because task B has to use the same Crew resource, not a new one.
  CAssignment again;
  again.Resource = ResourceOf(crew);
  again.Amount = 4.0;
  ASSERT_TRUE(plan->InsertAssignment(b, again, kAssignmentGroupResources));
  // B has a single assignment, so the first one is the one just inserted.
  const int crewOnB = plan->GetTask(b)->FirstAssignment;
  EXPECT_EQ(ApplyResourceQuickRisk(*plan, {a, b}, ResourceOf(crew), kRiskTypeTriangle, defaults), 2);
  EXPECT_NE(AssignmentRisk(crew), nullptr);
  EXPECT_NE(AssignmentRisk(crewOnB), nullptr);
  EXPECT_EQ(AssignmentRisk(other), nullptr);

  // A resource assigned nowhere in the scope keeps no step.
  const int before = UndoCount();
  // The crane is assigned on A alone, and the scope here is B.
  EXPECT_EQ(ApplyResourceQuickRisk(*plan, {b}, ResourceOf(other), kRiskTypeTriangle, defaults), 0);
  EXPECT_EQ(UndoCount(), before);
}

TEST_F(ResourceQuickRiskPlan, UndoPutsTheResourceTextsBackAndRedoAppliesThemAgain) {
  const int a = AppendTestTask(*plan, "A", 10);
  const int b = AppendTestTask(*plan, "B", 10);
  AssignNewResource(*plan, a, 8.0, "Crew");
  AssignNewResource(*plan, b, 3.0, "Crane");
  const std::vector<std::string> before{ResourceText(a), ResourceText(b)};
  ASSERT_EQ(ApplyResourceQuickRisk(*plan, {a, b}, kAllAssignedResources, kRiskTypeBetaPert, defaults), 2);
  const std::vector<std::string> after{ResourceText(a), ResourceText(b)};
  // Without a change in the texts the undo check below would pass for nothing.
  EXPECT_NE(after, before);
  plan->OnUndo();
  EXPECT_EQ((std::vector<std::string>{ResourceText(a), ResourceText(b)}), before);
  plan->OnRedo();
  EXPECT_EQ((std::vector<std::string>{ResourceText(a), ResourceText(b)}), after);
}

TEST_F(ResourceQuickRiskPlan, UndoOfAResourceAssignedTwiceToATaskPutsBackTheTextBeforeTheRun) {
  const int task = AppendTestTask(*plan, "A", 10);
  const int first = AssignNewResource(*plan, task, 8.0, "Crew");
  CAssignment again;
  again.Resource = ResourceOf(first);
  again.Amount = 4.0;
  ASSERT_TRUE(plan->InsertAssignment(task, again, kAssignmentGroupResources));
  // Both assignments name the same resource on the same task, so one run changes this task's
  // resource text twice.
  ASSERT_EQ(plan->GetTask(task)->AssignmentCount, 2);
  const std::string before = ResourceText(task);
  ASSERT_GT(ApplyResourceQuickRisk(*plan, {task}, ResourceOf(first), kRiskTypeTriangle, defaults), 0);
  // A single undo has to reach back past both changes, to the text before the first and not the
  // one between them.
  plan->OnUndo();
  EXPECT_EQ(ResourceText(task), before);
}

TEST_F(ResourceQuickRiskPlan, ATaskWhoseAssignmentNamesAResourceNoLongerThereIsSkipped) {
  const int task = AppendTestTask(*plan, "A", 10);
  const int kept = AssignNewResource(*plan, task, 8.0, "Crew");
  const int dangling = AssignNewResource(*plan, task, 2.0, "Gone");
  // Points the second assignment at a resource index that the plan does not have.
  plan->GetRecords().GetAssignment(dangling)->Resource = 99;
  // The whole task is passed over, so the intact Crew assignment gets no risk either and no undo
  // step is made.
  EXPECT_EQ(ApplyResourceQuickRisk(*plan, {task}, kAllAssignedResources, kRiskTypeTriangle, defaults), 0);
  EXPECT_EQ(AssignmentRisk(kept), nullptr);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ResourceQuickRiskPlan, TheListHoldsTheAssignableResourcesSortedAfterAllAssigned) {
  ASSERT_TRUE(plan->AddResource("WELD", "welder", 0, 0.0, -1, false, true, false));
  ASSERT_TRUE(plan->AddResource("crane", "Tower crane", 0, 0.0, -1, false, true, false));
  // CASH differs from the other two in the last flag but one, and that keeps it off the list.
  ASSERT_TRUE(plan->AddResource("CASH", "not assignable", 0, 0.0, -1, false, false, false));
  const std::vector<QuickRiskResourceChoice> choices = QuickRiskResourceChoices(*plan);
  ASSERT_EQ(choices.size(), 3U);
  EXPECT_EQ(choices[0].text, "<All assigned resources>");
  EXPECT_EQ(choices[0].resource, kAllAssignedResources);
  // Sorted without regard to case: in plain byte order WELD would come before crane.
  EXPECT_EQ(choices[1].text, "crane, Tower crane");
  EXPECT_EQ(choices[2].text, "WELD, welder");
  // A choice carries the index of the resource in the plan's records, which is not its position in
  // the sorted list.
  EXPECT_EQ(plan->GetRecords().GetResource(choices[2].resource)->ID, "WELD");
}

TEST(ResourceQuickRiskChecks, AResourceAndADistributionComeBeforeTheNumbers) {
  ResourceQuickRiskSettings settings;
  const QuickRiskPercentTexts good{"75", "100", "125"};
  // Everything is wrong in this call, and the missing resource is the fault reported. The
  // distribution comes next, the numbers last.
  EXPECT_EQ(CheckResourceQuickRisk(false, false, {"x", "", ""}, settings), "You have not selected a resource.");
  EXPECT_EQ(CheckResourceQuickRisk(true, false, good, settings), "You have not selected a distribution type.");
  // 100000 is one above the highest percentage accepted, which the next call uses as a good value.
  EXPECT_EQ(CheckResourceQuickRisk(true, true, {"75", "100000", "125"}, settings),
            "Please enter an integer between 0 and 99999.");
  EXPECT_EQ(CheckResourceQuickRisk(true, true, {"50", "99999", "0"}, settings), "") << "no order check here";
  // A passed check also writes the numbers it has read into the settings.
  EXPECT_EQ(settings.mostLikelyPercent, 99999);
}

TEST(ResourceQuickRiskSettingsStore, ThePercentagesAndThePositionComeBack) {
  DocumentTestContext test;
  // With nothing stored yet the distribution reads as -1, meaning that none is chosen.
  EXPECT_EQ(ReadResourceQuickRiskSettings(&test.GetProfile()).distribution, -1);
  StoreResourceQuickRiskSettings(&test.GetProfile(), {60, 90, 300, 2});
  const ResourceQuickRiskSettings read = ReadResourceQuickRiskSettings(&test.GetProfile());
  EXPECT_EQ(read.minimumPercent, 60);
  EXPECT_EQ(read.mostLikelyPercent, 90);
  EXPECT_EQ(read.maximumPercent, 300);
  EXPECT_EQ(read.distribution, 2);
}

}  // namespace
}  // namespace quel
