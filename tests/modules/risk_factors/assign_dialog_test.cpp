// "Assign Risk Factors" over the headless program's plan with its Gantt
// chart: the rows of a task, ticking, writing only the changed rows, the
// combined state of a summary task, milestones and moving along the chart.
#include <gtest/gtest.h>

#include "tests/modules/risk_factors/assign_fixture.h"

namespace quel::riskfactors {
namespace {

// TaskType values handed to AddTask; its default of 0 leaves the property alone and gives a normal
// task.
constexpr std::int32_t kSummary = 1;
constexpr std::int32_t kMilestone = 5;

TEST_F(AssignDialogTest, ANormalTaskShowsItsParallelAndSeriesFactors) {
  AddTask("A100");
  // Groups are split by semicolons and (P) marks a factor as parallel: factor 2 is parallel, 1 and
  // 3 are in series, hence the False in the middle of column 2.
  SetText("A100", "(2(P));(1,3)");
  Open("A100");
  EXPECT_EQ(dialog_->SelectedTaskText(), "A100 - Task A100");
  // Column -1 is the row header; 0 is the assigned box, 1 the factor's name and 2 the in-series
  // box.
  EXPECT_EQ(Column(-1), (std::vector<std::string>{"1.", "2.", "3."}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"True", "True", "True"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"F1", "F2", "F3"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"True", "False", "True"}));
  EXPECT_TRUE(dialog_->RowsEnabled());
}

TEST_F(AssignDialogTest, TickingAssignedTicksInSeriesAndClearingItEmptiesAndDisablesIt) {
  AddTask("A100");
  Open("A100");
  EXPECT_EQ(Column(2), (std::vector<std::string>{"", "", ""}));
  Tick(1, 0, true);
  EXPECT_EQ(grid_.Text(1, 2), "True");
  EXPECT_TRUE(grid_.CheckEnable(1, 2));
  Tick(1, 0, false);
  EXPECT_EQ(grid_.Text(1, 2), "");
  EXPECT_FALSE(grid_.CheckEnable(1, 2));
}

TEST_F(AssignDialogTest, OnlyTheChangedRowsAreWritten) {
  AddTask("A100");
  SetText("A100", "(1,3)");
  Open("A100");
  // Rows count from 0, so this is factor 2. The tick also sets in series; clearing that next
  // leaves the factor assigned in parallel, while the (1,3) group stays as it was.
  Tick(1, 0, true);
  Tick(1, 2, false);
  dialog_->Ok();
  EXPECT_EQ(Text("A100"), "(2(P));(1,3)");
  EXPECT_TRUE(dialog_->Closing());
}

TEST_F(AssignDialogTest, CancelKeepsTheShownTasksText) {
  AddTask("A100");
  SetText("A100", "(1,3)");
  Open("A100");
  Tick(0, 0, false);
  dialog_->Cancel();
  EXPECT_EQ(Text("A100"), "(1,3)");
  EXPECT_EQ(settings_->GetDialogTop(), "180");
}

TEST_F(AssignDialogTest, ASummaryShowsTheMixedStatesOfTheTasksBelowIt) {
  AddTask("S", kSummary);
  for (const char* child : {"A", "B", "C"}) AddTask(child, 0, "S");
  SetText("A", "(1)");
  SetText("B", "(1)");
  SetText("C", "(1(P));(2)");
  Open("S");
  const std::vector<SummaryAssignment> states = dialog_->GetSummaryAssignments(*TaskById("S"));
  // Asserted before the states are indexed; there is one for each of the three factors.
  ASSERT_EQ(states.size(), 3u);
  // Factor 1 is on A, B and C, so the assignment is uniform, but it is in series on A and B and
  // parallel on C, so the setting is not.
  EXPECT_TRUE(states[0].assignedTo && states[0].allAssignedSame && states[0].atLeastOneInSeries);
  EXPECT_FALSE(states[0].allSetTheSame);
  EXPECT_EQ(grid_.Text(0, 0), "True");
  // The first colour goes with a uniform state and the second with a mixed one: for factor 1 the
  // assigned cell is uniform and the in-series cell mixed, for factor 2 the other way round.
  EXPECT_EQ(grid_.CellBackColor(0, 0), static_cast<std::int32_t>(0x80000005u));
  EXPECT_EQ(grid_.CellBackColor(0, 2), static_cast<std::int32_t>(0x80000010u));
  // Factor 2 on one of the three, in series.
  EXPECT_TRUE(states[1].assignedTo && states[1].allSetTheSame);
  EXPECT_FALSE(states[1].allAssignedSame);
  EXPECT_EQ(grid_.CellBackColor(1, 0), static_cast<std::int32_t>(0x80000010u));
  EXPECT_EQ(grid_.CellBackColor(1, 2), static_cast<std::int32_t>(0x80000005u));
  EXPECT_FALSE(states[2].assignedTo);
}

TEST_F(AssignDialogTest, ChangesOnASummaryAreAskedOnceAndWrittenToBothLevelsBelow) {
  AddTask("S", kSummary);
  AddTask("A", 0, "S");
  AddTask("T", kSummary, "S");
  AddTask("B", 0, "T");
  SetText("B", "(2)");
  Open("S");
  Tick(2, 0, true);
  dialog_->Ok();
  EXPECT_EQ(ui_->Texts(),
            std::vector<std::string>{"Changes made on summary tasks will be applied to all sub tasks.  Apply changes?"});
  EXPECT_EQ(Text("A"), "(3)");
  // B keeps its own factor 2 and gains 3 in the same series group, while A, which had none, gets
  // "(3)".
  EXPECT_EQ(Text("B"), "(2,3)");
  // The summary task holds no text of its own; the change lands on the tasks below.
  EXPECT_EQ(Text("S"), "");
}

TEST_F(AssignDialogTest, AMilestoneShowsDisabledUntickedRowsAndGetsNothingWritten) {
  AddTask("M", kMilestone);
  // The milestone has a text already, to show that it is neither displayed nor cleared by OK.
  SetText("M", "(1)");
  Open("M");
  EXPECT_FALSE(dialog_->RowsEnabled());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"False", "False", "False"}));
  dialog_->Ok();
  EXPECT_EQ(Text("M"), "(1)");
}

TEST_F(AssignDialogTest, NextSavesAndMovesDownAndOnTheLastRowShowsTheTaskAgain) {
  AddTask("A");
  AddTask("B");
  Open("A");
  Tick(0, 0, true);
  dialog_->Next();
  EXPECT_EQ(Text("A"), "(1)");
  EXPECT_EQ(dialog_->SelectedTaskText(), "B - Task B");
  Tick(1, 0, true);
  // B is the last row, so there is nowhere to move, but the tick must still be saved; the rows are
  // then read again from the stored "(2)".
  dialog_->Next();
  EXPECT_EQ(Text("B"), "(2)");
  EXPECT_EQ(dialog_->SelectedTaskText(), "B - Task B");
  EXPECT_EQ(Column(0), (std::vector<std::string>{"False", "True", "False"}));
  dialog_->Previous();
  EXPECT_EQ(dialog_->SelectedTaskText(), "A - Task A");
}

}  // namespace
}  // namespace quel::riskfactors

namespace quel::riskfactors {
namespace {

TEST_F(AssignDialogTest, TheAssignCommandShowsTheDialogForAssignViewOneOnly) {
  AddTask("A100");
  Show("A100");
  std::vector<std::string> forms;
  // Takes the place of the real window: the name is noted and nothing is displayed.
  ui_->onWindow = [&](ModuleWindow& window) {
    forms.emplace_back(window.FormName());
    return true;
  };
  module_->RunCommand("assign");
  EXPECT_EQ(forms, std::vector<std::string>{"frmAssignRisk"});
  CallMethod(*app_, "SaveModuleSetting", {Variant::Text("RiskFactors"), Variant::Text("RiskFactors"),
                                          Variant::Text("AssignView"), Variant::Text("2")});
  module_->RunCommand("assign");
  // Still one entry, so with AssignView at 2 the second command opened no window.
  EXPECT_EQ(forms.size(), 1u);
}

}  // namespace
}  // namespace quel::riskfactors
