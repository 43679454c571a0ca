// Assignments written as resource lists (fields 32, 53-56, 64, 138, 185)
// and values typed into demand and resource-risk formulas (field 41).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

// Each test starts from a plan holding R1 and R2 and one task that has no assignments yet. The
// resources and the task are held as indexes, and the task is analysed once before the first
// write.
class AssignmentFields : public PlanComponentsTest {
 protected:
  AssignmentFields() {
    for (const char* id : {"R1", "R2"})
      EXPECT_TRUE(document->AddResource(id, "", kLoadingNormal, 1.0, -1, false, true, false));
    r1 = document->FindResourceById("R1");
    r2 = document->FindResourceById("R2");
    task = AddTask("A", 5);
    document->RunTimeAnalysis(0, 0);
  }
  // Returns the writer's code: 0 when the text was taken, 1 when it was refused. The column
  // matters for kCalculatedValue, where its formula says which resource and which value the text
  // is meant for.
  int Write(int fieldId, const std::string& text, bool show = false, const TaskFieldColumn* column = nullptr) {
    return document->SetTaskField(task, fieldId, nullptr, text, show, 0, column);
  }
  // A task's assignments lie side by side from FirstAssignment on. They are copied out, so a list
  // taken before a write can be compared with one taken after it.
  std::vector<CAssignment> Own() {
    std::vector<CAssignment> own;
    for (int i = 0; i < Task(task).AssignmentCount; ++i)
      own.push_back(*document->GetAssignment(Task(task).FirstAssignment + i));
    return own;
  }
  // The message of the last refusal.
  std::string LastError() { return context.Context().m_strLastError; }

  int r1 = -1, r2 = -1, task = -1;
};

TEST_F(AssignmentFields, UnitsAssignedReplaceTheListAndAskBeforeRemoving) {
  ASSERT_EQ(Write(task_field::kAssignedUnits, "R1[2];R2[3]"), 0);
  ASSERT_EQ(Own().size(), 2u);
  EXPECT_EQ(Own()[0].Amount, 2.0);
  EXPECT_EQ(Own()[1].Resource, r2);
  // With messages each removal is asked; No keeps it.
  context.Prompt().Script(PromptResult::Yes);
  // The scripted answers are used up in order: Yes removes R1, No keeps R2.
  context.Prompt().Script(PromptResult::No);
  Write(task_field::kAssignedUnits, "", true);
  EXPECT_EQ(context.Prompt().Shown().size(), 2u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, "Do you want to remove the existing resource assignment R1?");
  ASSERT_EQ(Own().size(), 1u);
  EXPECT_EQ(Own()[0].Resource, r2);
  // Without messages every assignment goes.
  Write(task_field::kAssignedUnits, "");
  EXPECT_TRUE(Own().empty());
}

TEST_F(AssignmentFields, RefusedListsChangeNothing) {
  // Gives the task something to lose, so that a list applied halfway shows up against the snapshot
  // below.
  ASSERT_EQ(Write(task_field::kBudgetUnits, "r1[7]"), 0);  // found whatever the case
  const std::vector<CAssignment> before = Own();
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].Budget, 7.0);
  struct Case {
    int field;
    std::string text;
    unsigned int message;  // of edit errors 98, 97, 96 and 15
  };
  // "R1[2];R9" has a good first entry. Were entries stored as they are read, R1's budget would go
  // from 7 to 2 before R9 fails, so the whole list has to be checked first. The last row is
  // refused for its field, not its text.
  for (const Case& c : {Case{task_field::kAssignedUnits, "R1[2];R1[3]", kStrResourceAssignedTwice},
                        Case{task_field::kBudgetUnits, "R1[2];R9", kStrResourceDoesNotExist},
                        Case{task_field::kAssignedUnits, "R1[2", kStrAssignmentFormatIncorrect},
                        Case{task_field::kSummaryResourceId, "R1", kStrItemNotAllowed}}) {
    context.Context().m_strLastError.clear();
    EXPECT_EQ(Write(c.field, c.text), 1) << c.text;
    EXPECT_EQ(LastError(), LoadResString(c.message)) << c.text;
    EXPECT_EQ(Own(), before) << c.text;
  }
}

TEST_F(AssignmentFields, RemainingAndLoadingSettleTheAmount) {
  ASSERT_EQ(Write(task_field::kAssignedUnits, "R1[1]"), 0);
  // Bound once and read after both writes, so the test relies on neither write moving the record.
  CAssignment& assignment = *document->GetAssignment(Task(task).FirstAssignment);
  assignment.Loading = kLoadingSpread;
  Task(task).RemainingDuration = 10;
  Task(task).CalculatedDuration = 5;
  assignment.Remaining = 20.0;
  // With automatic analysis on, the durations set by hand above could be recalculated before the
  // amount is derived from them.
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  // Going from spread to normal turns the 20 remaining units into a rate: 20 / CalculatedDuration
  // 5 = 4. Dividing by RemainingDuration 10 would give 2, so the two durations are kept different
  // on purpose.
  ASSERT_EQ(Write(task_field::kResourceLoading, "R1[Normal]"), 0);
  EXPECT_EQ(assignment.Loading, kLoadingNormal);
  EXPECT_EQ(assignment.Amount, 4.0);
  // The write placed the task provisionally: the amount follows its
  // calculated duration then.
  ASSERT_EQ(Write(task_field::kRemainingUnits, "R1[15]"), 0);
  // An ASSERT, because the next line divides by this value.
  ASSERT_GT(Task(task).CalculatedDuration, 0);
  EXPECT_EQ(assignment.Amount, 15.0 / Task(task).CalculatedDuration);
}

TEST_F(AssignmentFields, RiskFunctionsKeepTheListedRisks) {
  ASSERT_EQ(Write(task_field::kAssignedUnits, "R1[2];R2[3]"), 0);
  ASSERT_EQ(Write(task_field::kResourceFunctions, "R1[TRIANGLE(1;2;3)];R2[TRIANGLE(2;3;4)]"), 0);
  ASSERT_GE(Own()[1].Risk, 0);
  // The new list names R1 alone. R2 keeps its assignment but drops to Risk -1, which means no
  // risk.
  ASSERT_EQ(Write(task_field::kResourceFunctions, "R1[TRIANGLE(1;2;5)]"), 0);
  ASSERT_GE(Own()[0].Risk, 0);
  EXPECT_EQ(Own()[1].Risk, -1);
  // The third TRIANGLE argument is the maximum. Semicolons inside the parentheses separate
  // arguments, not list entries.
  EXPECT_EQ(document->GetRisk(Own()[0].Risk)->Param(kRiskParamMax), 5.0);
  // Three risks were written in all; the replaced one of R1 and the dropped one of R2 must both
  // have left the plan's list.
  EXPECT_EQ(document->GetRiskList().GetCount(), 1);
}

TEST_F(AssignmentFields, DemandFormulasWriteBackIntoTheAssignment) {
  const auto column = [](const std::string& formula) { return TaskFieldColumn{formula, 0, 0}; };
  // The letter in @DEM picks the value written: A lands in Actual and leaves Amount at 0. R1 is
  // not assigned yet, so the first write also creates the assignment.
  const TaskFieldColumn actual = column("@DEM(\"R1\",A)");
  ASSERT_EQ(Write(task_field::kCalculatedValue, "5", false, &actual), 0);
  ASSERT_EQ(Own().size(), 1u);
  EXPECT_EQ(Own()[0].Actual, 5.0);
  EXPECT_EQ(Own()[0].Amount, 0.0);
  // Everything 0: the assignment goes.
  ASSERT_EQ(Write(task_field::kCalculatedValue, "0", false, &actual), 0);
  EXPECT_TRUE(Own().empty());

  // A selector of two letters is passed over: the result is 0 and no assignment appears. An
  // unknown resource, below, is refused with 1 and a message.
  const TaskFieldColumn twoLetters = column("@DEM(\"R1\",AB)");
  EXPECT_EQ(Write(task_field::kCalculatedValue, "5", true, &twoLetters), 0);
  EXPECT_TRUE(Own().empty());
  const TaskFieldColumn unknown = column("@DEM(\"R9\",B)");
  EXPECT_EQ(Write(task_field::kCalculatedValue, "5", false, &unknown), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrResourceDoesNotExist));

  // Writing the maximum to an unassigned R2 creates the assignment and its risk together, with 9
  // as both the amount and the risk's maximum.
  const TaskFieldColumn maximum = column("@RESRISKMA(\"R2\")");
  ASSERT_EQ(Write(task_field::kCalculatedValue, "9", false, &maximum), 0);
  ASSERT_EQ(Own().size(), 1u);
  EXPECT_EQ(Own()[0].Amount, 9.0);
  ASSERT_GE(Own()[0].Risk, 0);
  EXPECT_EQ(document->GetRisk(Own()[0].Risk)->Param(kRiskParamMax), 9.0);
  // Blank text takes away the risk only; the assignment is still there to be read.
  ASSERT_EQ(Write(task_field::kCalculatedValue, "", false, &maximum), 0);
  EXPECT_EQ(Own()[0].Risk, -1);
}

}  // namespace

}  // namespace quel
