// The Resource Uncertainty page with the real plan, risk list and undo
// history: the assignment list, its boxes (the quick risk of an assignment)
// and the selected row as assignments come and go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/risk/risk_resources_page.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/document_test_context.h"
#include "tests/document/task_edit/cell_edit_fakes.h"

namespace quel {
namespace {

// Task W with the resources R1 (8 units) and R2 (2 units).
class RiskResourcesPageTest : public ::testing::Test {
 protected:
  // The checks here and in AssignCrew are EXPECT, since ASSERT cannot be used in a constructor. As
  // the members are built in order, log must come before calls and calls before page.
  RiskResourcesPageTest() : plan(context.MakeNewPlan()), calls(log), page(calls) {
    for (const char* id : {"R1", "R2"})
      EXPECT_TRUE(plan->AddResource(id, std::string("Crew ") + id, kLoadingNormal, 1.0, 0, false, true, false));
    task = plan->AppendNewTask(false);
    plan->GetTask(task)->ID = "W";
    plan->GetTask(task)->RemainingDuration = 10;
    // The ID was written straight into the record, so the index from IDs to tasks has to be
    // rebuilt before it is used.
    plan->GetRecords().InvalidateTaskIdIndex();
    AssignCrew("R1", 8.0);
    AssignCrew("R2", 2.0);
    plan->ClearUndoList();
    plan->SetModifiedFlag(false);
    // SetTask comes before UpdatePage, which fills the list from the task that was set.
    page.SetTask(plan.get(), task);
    page.UpdatePage();
  }
  void AssignCrew(const std::string& id, double amount) {
    CAssignment assignment;
    // The defaults are filled in first; done the other way round, they could overwrite the amount.
    plan->NewAssignmentFromDefaults(assignment, plan->FindResourceById(id));
    assignment.Amount = amount;
    EXPECT_TRUE(plan->InsertAssignment(task, assignment, kAssignmentGroupResources));
  }
  std::vector<std::string> Steps() const { return plan->GetUndoHistory().GetUndoDescriptions(); }
  GridCellModel& List() { return page.List().Cells(); }
  // A click on the row's box: the focus moves there, then the box turns.
  void ClickBox(int row) {
    page.List().FocusCell(row, 0);
    // The space key is the kind of edit start that turns a check box, so no editor text is
    // involved.
    List().StartEdit(row, 0, {GridEditStart::Kind::space});
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  int task = -1;
  CallLog log;
  FakeDeferredCalls calls;
  CTaskBoxRiskResources page;
};

TEST_F(RiskResourcesPageTest, ListsTheAssignmentsWithNoRowSelectedAtFirst) {
  EXPECT_EQ(page.GetPageId(), 11);
  // The title row and two assignments. Nothing is selected yet, so there is no risk to show and
  // the distribution grid stays hidden.
  ASSERT_EQ(List().RowCount(), 3);
  EXPECT_EQ(List().GetItemText(0, 0), "On");
  EXPECT_EQ(List().GetItemText(0, 1), "Task Resources");
  EXPECT_EQ(List().GetItemText(1, 1), "R1, Crew R1");
  EXPECT_FALSE(List().GetCheck(1, 0));
  EXPECT_FALSE(List().IsCellEditable(1, 1));
  EXPECT_EQ(page.SelectedRow(), -1);
  EXPECT_EQ(page.GetRisk(), nullptr);
  EXPECT_FALSE(page.Controls().gridShown);
}

TEST_F(RiskResourcesPageTest, ATaskWithoutAssignmentsShowsOnlyTheTitleRow) {
  const int other = plan->AppendNewTask(false);
  page.SetTask(plan.get(), other);
  page.UpdatePage();
  // The title row cannot be selected, so with no assignment there is no row to select.
  EXPECT_EQ(List().RowCount(), 1);
  EXPECT_EQ(page.SelectedRow(), -1);
  EXPECT_FALSE(page.Controls().gridShown);
}

TEST_F(RiskResourcesPageTest, TickingAnAssignmentGivesItsQuickRiskAsOneStep) {
  ClickBox(1);
  ASSERT_EQ(Steps().size(), 1u);
  EXPECT_EQ(Steps()[0].rfind("Add Risk ", 0), 0u) << Steps()[0];
  const CRisk* risk = page.GetRisk();
  ASSERT_NE(risk, nullptr);
  // The quick risk is built around the assignment's amount of 8 units: 6 and 10 lie 2 units, a
  // quarter of 8, to either side.
  EXPECT_EQ(FormatDistribution(*risk), "Triangle(6;8;10)");
  EXPECT_TRUE(page.Controls().gridShown);
  EXPECT_EQ(page.SelectedRow(), 1);
  EXPECT_EQ(List().GetItemText(1, 1), "R1, Crew R1") << "the mark follows at the next refresh";
  page.UpdatePage();
  EXPECT_EQ(List().GetItemText(1, 1), "* R1, Crew R1");
  EXPECT_TRUE(List().GetCheck(1, 0));
  EXPECT_EQ(page.SelectedRow(), 1);
}

TEST_F(RiskResourcesPageTest, UntickingTurnsTheRiskOffAsOneStep) {
  ClickBox(2);
  // The refresh puts the new risk into the list before the box is clicked again.
  page.UpdatePage();
  // Drops the "Add Risk" step of the first click, so the count below covers the second click
  // alone.
  plan->ClearUndoList();
  ClickBox(2);
  ASSERT_EQ(Steps().size(), 1u);
  EXPECT_EQ(Steps()[0].rfind("Modify Risk On ", 0), 0u) << Steps()[0];
  ASSERT_NE(page.GetRisk(), nullptr);
  // Unticking keeps the risk and only switches it off, so its distribution is still there. The
  // star in the list goes, as it marks assignments whose risk is on.
  EXPECT_EQ(page.GetRisk()->m_bRiskOn, 0);
  page.UpdatePage();
  EXPECT_EQ(List().GetItemText(2, 1), "R2, Crew R2");
}

TEST_F(RiskResourcesPageTest, SelectingARowShowsItsRiskInTheGrid) {
  ClickBox(1);
  // R2 has no risk, so moving the focus to it must leave the page without one instead of still
  // showing that of R1.
  page.List().FocusCell(2, 1);
  EXPECT_EQ(page.SelectedRow(), 2);
  EXPECT_EQ(page.GetRisk(), nullptr);
  page.List().FocusCell(1, 1);
  ASSERT_NE(page.GetRisk(), nullptr);
  EXPECT_EQ(page.Grid().Cells().GetItemText(0, 1), "Triangle");
  page.List().FocusCell(0, 1);
  // GetRisk follows the selected row, so clicking the title leaves the risk of R1 on show.
  EXPECT_EQ(page.SelectedRow(), 1) << "the title row is never selected";
}

TEST_F(RiskResourcesPageTest, WhenTheSelectedRowGoesTheLastRowIsSelected) {
  page.List().FocusCell(2, 1);
  // The assignment is removed in the plan behind the page's back; the page learns of it only at
  // UpdatePage.
  ASSERT_TRUE(plan->RemoveAssignment(task, plan->FindResourceById("R2"), kAssignmentGroupResources));
  page.UpdatePage();
  EXPECT_EQ(List().RowCount(), 2);
  // Row 2 no longer exists, so the selection falls back to row 1, now the last, and the list's
  // focus moves with it. Once R1 goes too, the selection is -1.
  EXPECT_EQ(page.SelectedRow(), 1);
  EXPECT_EQ(List().FocusCell(), (GridCellPos{1, 1}));
  ASSERT_TRUE(plan->RemoveAssignment(task, plan->FindResourceById("R1"), kAssignmentGroupResources));
  page.UpdatePage();
  EXPECT_EQ(page.SelectedRow(), -1);
}

TEST_F(RiskResourcesPageTest, DuringARiskAnalysisTheBoxesChangeNothing) {
  plan->SetRiskRunning(true);
  // The refresh is what disables the list once the flag is set.
  page.UpdatePage();
  EXPECT_FALSE(page.IsListEnabled());
  // The click reaches the cells even though the list is disabled, so the page's own check has to
  // refuse it.
  ClickBox(1);
  EXPECT_FALSE(List().GetCheck(1, 0)) << "the box is set back";
  // The assignment record is read directly: -1 means that no risk was attached, whatever the list
  // shows.
  EXPECT_EQ(plan->GetRecords().TryGetAssignment(plan->GetTask(task)->FirstAssignment)->Risk, -1);
  EXPECT_TRUE(Steps().empty());
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "Sorry, this function is not available during a risk analysis");
  plan->SetRiskRunning(false);
}

}  // namespace
}  // namespace quel
