// Task Resources on a chart's current task: the dialog's edits become one
// undo step that puts back exact quantities; Cancel leaves no step and the
// task as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "tests/document/editing/task_resources_test_plan.h"
#include "tests/views/pert/recording_view_host.h"
#include "views/common/task_resources_command.h"
#include "views/common/view_base.h"
#include "views/common/view_host.h"

namespace quel {
namespace {

// The smallest chart the command can run on: the test sets the current task directly, and a
// negative number means there is none.
class ChartWithTask final : public CViewBase {
 public:
  explicit ChartWithTask(CBrenmoDoc& plan) : CViewBase(&plan) {}
  void SerializeWorkspace(CArchive& archive, int source) override { SerializeWithClassRecord(archive, source); }
  bool GetCurrentTask(int* task) override {
    *task = current;
    return current >= 0;
  }
  int current = -1;
};

// The base classes are built before the members, so the plan and the task already exist when the
// chart is constructed from them.
class TaskResourcesCommandTest : public ::testing::Test, public TaskResourcesPlan {
 protected:
  TaskResourcesCommandTest() : chart(*plan) {
    chart.current = task;
    chart.SetHost(&host);
  }
  std::vector<std::string> UndoSteps() const { return plan->GetUndoHistory().GetUndoDescriptions(); }

  ChartWithTask chart;
  RecordingViewHost host;
};

TEST_F(TaskResourcesCommandTest, OkMakesTheDialogsEditsOneUndoStepThatPutsBackExactQuantities) {
  const std::vector<CAssignment> before = Assignments();
  // The callback plays the dialog: it edits the grid and returns true for OK or false for Cancel.
  const bool ok = RunTaskResourcesCommand(chart, [](TaskResourcesEdit& edit) {
    EXPECT_EQ(edit.Title(), "T - Resource Amount");
    GridCellModel& cells = edit.Grid().Cells();
    // Row 3 is the blank one below R1 and R2, so a name typed there adds AB with an amount of 1.
    // Column 2 holds the amount, which takes R1 from 1.5 to 4, and row 2 is then deleted, leaving
    // R1[4];AB[1].
    EXPECT_TRUE(cells.CommitText(3, 0, "AB"));
    EXPECT_TRUE(cells.CommitText(1, 2, "4"));
    edit.Grid().SetFocusCell(2, CTaskResGrid3::kId);
    EXPECT_TRUE(edit.Grid().DeleteFocusRow());
    return true;
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(FieldText(), "R1[4];AB[1]");
  const std::vector<CAssignment> after = Assignments();
  // Three edits, a single step: one undo has to take back all of them.
  EXPECT_EQ(UndoSteps(), (std::vector<std::string>{"Resources"}));
  EXPECT_GT(host.invalidated, 0);
  EXPECT_TRUE(plan->IsModified());

  plan->OnUndo();
  EXPECT_EQ(FieldText(), "R1[1.5];R2[1]");
  // The assignments themselves are compared too, as the field text shows only names and amounts.
  EXPECT_EQ(Assignments(), before);
  plan->OnRedo();
  EXPECT_EQ(Assignments(), after);
}

TEST_F(TaskResourcesCommandTest, CancelLeavesNoUndoStepAndTheTaskAsItWas) {
  const std::vector<CAssignment> before = Assignments();
  const bool ok = RunTaskResourcesCommand(chart, [](TaskResourcesEdit& edit) {
    // Both edits succeed in the grid before the callback cancels, so there is something to throw
    // away.
    EXPECT_TRUE(edit.Grid().Cells().CommitText(2, 2, "9"));
    EXPECT_TRUE(edit.Grid().Cells().CommitText(3, 0, "ABC"));
    return false;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Assignments(), before);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(TaskResourcesCommandTest, OkWithoutAChangeRecordsNothingAndNoCurrentTaskOpensNothing) {
  // OK still returns true when nothing was edited, but no empty step is added to the history.
  EXPECT_TRUE(RunTaskResourcesCommand(chart, [](TaskResourcesEdit&) { return true; }));
  EXPECT_TRUE(UndoSteps().empty());
  chart.current = -1;
  bool opened = false;
  // Without a current task the callback must not run at all; it would set the flag.
  EXPECT_FALSE(RunTaskResourcesCommand(chart, [&](TaskResourcesEdit&) { return opened = true; }));
  EXPECT_FALSE(opened);
}

// An assignment with a risk keeps its risk through the step and its undo.
TEST_F(TaskResourcesCommandTest, UndoKeepsTheRiskOfAnAssignmentTheDialogLeftAlone) {
  // The risk is put on the first assignment, R1, while the dialog changes only R2. The step must
  // carry R1 along with its risk, both when it is applied and when it is undone.
  const int first = plan->GetTask(task)->FirstAssignment;
  ASSERT_GE(plan->AddQuickAssignmentRisk("T", first), 0);
  const std::vector<CAssignment> before = Assignments();
  ASSERT_GE(before.front().Risk, 0);
  ASSERT_TRUE(RunTaskResourcesCommand(chart, [](TaskResourcesEdit& edit) {
    return edit.Grid().Cells().CommitText(2, 2, "3");
  }));
  EXPECT_EQ(FieldText(), "R1[1.5];R2[3]");
  plan->OnUndo();
  EXPECT_EQ(Assignments(), before);
  EXPECT_EQ(FieldText(), "R1[1.5];R2[1]");
}

}  // namespace
}  // namespace quel
