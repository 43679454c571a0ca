// The Duration Uncertainty page with the real plan, risk list and undo
// history: "On", grid edits, notes and the risk-analysis guard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/risk/risk_duration_page.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "model/records/plan_records.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/document_test_context.h"
#include "tests/document/task_edit/cell_edit_fakes.h"

namespace quel {
namespace {

// The page works on a real plan with one task and no risk. Grid edits reach the page by way of
// deferred calls, so these tests run the queue after a focus or a commit before they look at the
// undo steps.
class DurationPageTest : public ::testing::Test {
 protected:
  DurationPageTest() : plan(context.MakeNewPlan()), calls(log), page(calls) {
    task = plan->AppendNewTask(false);
    plan->GetTask(task)->ID = "T";
    plan->GetTask(task)->Description = "Dig";
    plan->GetTask(task)->RemainingDuration = 10;
    plan->GetRecords().InvalidateTaskIdIndex();
    // The setup edits are wiped from the undo list and the modified flag, so what a test finds
    // there comes from the page.
    plan->ClearUndoList();
    plan->SetModifiedFlag(false);
    page.SetTask(plan.get(), task);
    page.UpdatePage();
  }
  // Descriptions come newest first, so index 0 is the latest step.
  std::vector<std::string> Steps() const { return plan->GetUndoHistory().GetUndoDescriptions(); }

  // The page is declared last: it takes the deferred calls in its constructor and the plan's raw
  // pointer later, so it has to be destroyed before both.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  int task = -1;
  CallLog log;
  FakeDeferredCalls calls;
  CTaskBoxRiskDuration page;
};

TEST_F(DurationPageTest, TaskWithoutRiskShowsTheNoRiskForm) {
  EXPECT_EQ(page.GetRisk(), nullptr);
  EXPECT_FALSE(page.Controls().gridShown);
  EXPECT_FALSE(page.Controls().onChecked);
  EXPECT_FALSE(page.Controls().notesShown);
  EXPECT_EQ(page.GetPageId(), 9);
}

TEST_F(DurationPageTest, TickingOnAddsTheQuickRiskAsOneStep) {
  // The task has no risk yet, so the first tick creates one and switches it on in the same step.
  ASSERT_TRUE(page.ToggleOn());
  ASSERT_NE(page.GetRisk(), nullptr);
  EXPECT_TRUE(page.Controls().onChecked);
  EXPECT_TRUE(page.Controls().gridShown);
  EXPECT_EQ(page.Grid().Cells().GetItemText(0, 1), "Triangle");
  ASSERT_EQ(Steps().size(), 1u);
  // rfind with position 0 equals 0 exactly when the text starts with the prefix; the rest of the
  // description is left open.
  EXPECT_EQ(Steps()[0].rfind("Add Risk ", 0), 0u) << Steps()[0];
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(DurationPageTest, UntickingIsOneStepAndUndoTicksAgain) {
  page.ToggleOn();
  // Forgets the step that added the risk, so the one counted below is the untick.
  plan->ClearUndoList();
  page.ToggleOn();
  EXPECT_FALSE(page.Controls().onChecked);
  ASSERT_EQ(Steps().size(), 1u);
  EXPECT_EQ(Steps()[0].rfind("Modify Risk On ", 0), 0u) << Steps()[0];
  plan->OnUndo();
  // Undo changes the plan, and the controls are read again after the page has been refreshed from
  // it.
  page.UpdatePage();
  EXPECT_TRUE(page.Controls().onChecked);
}

TEST_F(DurationPageTest, GridEditIsOneStepAndAnUnchangedTextNone) {
  page.ToggleOn();
  plan->ClearUndoList();
  GridCellModel& cells = page.Grid().Cells();
  page.Grid().FocusCell(2, 1);
  // Lets a snapshot requested by the focus be taken before the value changes. Taken later it would
  // already hold the new value, and there would be no difference to record.
  calls.RunAll();
  const std::string same = cells.GetItemText(2, 1);
  // The commit succeeds, but the risk ends up as it was, so no step may appear.
  ASSERT_TRUE(cells.CommitText(2, 1, same));
  calls.RunAll();
  EXPECT_TRUE(Steps().empty());
  // A new edit begins with a new focus, which gives it its own starting state.
  page.Grid().FocusCell(2, 1);
  calls.RunAll();
  ASSERT_TRUE(cells.CommitText(2, 1, "11"));
  calls.RunAll();
  ASSERT_EQ(Steps().size(), 1u);
  EXPECT_EQ(Steps()[0].rfind("Modify Risk ", 0), 0u);
  double mostLikely = 0;
  ASSERT_TRUE(page.GetRisk()->GetMostLikely(mostLikely));
  plan->OnUndo();
  double undone = 0;
  // After the undo the risk is looked up again through the task's index, and not through a pointer
  // taken earlier.
  ASSERT_TRUE(plan->GetRisk(plan->GetTask(task)->DurationRisk)->GetMostLikely(undone));
  EXPECT_NE(undone, mostLikely);
}

TEST_F(DurationPageTest, TypeChangeShowsTheNewTypesControlsAndRecordsIt) {
  page.ToggleOn();
  plan->ClearUndoList();
  page.Grid().FocusCell(0, 1);
  calls.RunAll();
  ASSERT_TRUE(page.Grid().Cells().CommitText(0, 1, "Discrete"));
  calls.RunAll();
  // Discrete consists of points, so the buttons have to appear, and row 1 changes from a Triangle
  // value to the headings.
  EXPECT_TRUE(page.Controls().pointButtonsShown);
  EXPECT_EQ(page.Grid().Cells().GetItemText(1, 1), "Weighting");
  EXPECT_EQ(Steps().size(), 1u);
}

TEST_F(DurationPageTest, NotesChangeTheRiskAndMarkThePlanWithoutAStep) {
  page.ToggleOn();
  plan->ClearUndoList();
  // Ticking "On" has already marked the plan as modified. The flag is reset so that the last check
  // proves the notes set it.
  plan->SetModifiedFlag(false);
  // Two calls, as when typing: the later text replaces the earlier one, and neither becomes an
  // undo step.
  page.SetNotes("w");
  page.SetNotes("wet");
  EXPECT_EQ(page.GetRisk()->GetNotes(), "wet");
  EXPECT_TRUE(Steps().empty());
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(DurationPageTest, DuringARiskAnalysisOnIsRefusedAndTheGridDisabled) {
  page.ToggleOn();
  plan->ClearUndoList();
  plan->SetRiskRunning(true);
  // The page has to be updated after the flag changes for the grid to show as disabled; the
  // refusal of "On" below is checked separately.
  page.UpdatePage();
  EXPECT_FALSE(page.IsGridEnabled());
  EXPECT_FALSE(page.ToggleOn());
  EXPECT_TRUE(Steps().empty());
  EXPECT_EQ(page.GetRisk()->m_bRiskOn, 1);
  // Asserted first because back() on an empty vector is undefined.
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "Sorry, this function is not available during a risk analysis");
  plan->SetRiskRunning(false);
}

TEST_F(DurationPageTest, PointInsertIsOneStep) {
  page.ToggleOn();
  // The text goes straight into the risk, past the page, so the page is refreshed to match and the
  // undo list cleared before the insert.
  ASSERT_TRUE(SetFromText(*page.GetRisk(), "General(5;15;{10};{3})", false));
  page.UpdatePage();
  plan->ClearUndoList();
  page.Grid().FocusCell(3, 0);
  // Unlike a cell edit, the insert records its step within the call; the deferred queue is not run
  // here. The single point in row 3 becomes two.
  page.InsertPoint();
  EXPECT_EQ(page.GetRisk()->m_lstPoints.size(), 2u);
  EXPECT_EQ(Steps().size(), 1u);
}

}  // namespace
}  // namespace quel
