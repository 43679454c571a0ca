/*
 * Runs the commands that remove and move sheets and views against the default window of a new
 * plan, then steps back and forth through the plan's undo list. Each test makes a pane or tab
 * active, calls a command on the window, and compares tab titles and pane kinds with the starting
 * layout. The commands act on whatever is active, so the activation has to come first. Removals
 * also ask through the context's prompt, whose answer must be scripted before the command runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "tests/document/document_test_context.h"
#include "tests/views/common/tab_titles.h"
#include "views/common/arrangement_commands.h"
#include "views/common/arrangement_undo.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"

namespace quel {
namespace {

// The kinds of a sheet's panes, top to bottom.
std::vector<int> PaneKinds(const CQuelSplitterView& sheet) {
  std::vector<int> kinds;
  for (int row = 0; row < sheet.GetPaneCount(); ++row) kinds.push_back(sheet.GetPane(row)->GetViewType());
  return kinds;
}

// The expected values are plain ints because GetViewType() results are collected as ints. The two
// lists differ only in order, so a comparison with the other one shows that the panes really
// changed places.
const std::vector<int> kGanttKinds{static_cast<int>(StoredViewKind::Barchart), static_cast<int>(StoredViewKind::ResourceGraph)};
const std::vector<int> kMovedKinds{static_cast<int>(StoredViewKind::ResourceGraph), static_cast<int>(StoredViewKind::Barchart)};
const std::vector<std::string> kDefaultTitles{"Default Gantt", "Default Gantt 2"};

// A new plan with its default window: "Default Gantt" (barchart over
// resource graph) and "Default Gantt 2" (barchart), the first one active.
class ArrangementCommandsTest : public ::testing::Test {
 protected:
  // The view layer has to be attached before Window(0) can be fetched from it. The modified flag
  // is cleared last, so a flag found set in a test comes from the test's own steps and not from
  // building the window.
  void SetUp() override {
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), ViewFactory()));
    window_ = GetPlanWorkspaces(*plan_)->Window(0);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(window_->SetActiveTab(0));
    plan_->SetModifiedFlag(false);
  }
  // Looks the sheet up by index on each call. Undo can rebuild the sheets, so a reference kept
  // from before an undo may point to a sheet that is gone.
  CQuelSplitterView& Sheet(int tab) const { return *window_->GetTabWnd(tab); }
  // The row counts within the active sheet, so a test that wants a pane of another tab must call
  // SetActiveTab first.
  void ActivatePane(int row) const { window_->SetFrameActiveView(window_->GetActiveSheet()->GetPane(row), false); }
  std::string UndoText() const { return plan_->OnUpdateUndo().text; }

  // Declared before plan_, so the plan is destroyed while the context it was made from still
  // exists. window_ is a plain pointer into the plan's workspaces and owns nothing.
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  CQuelTabView* window_ = nullptr;
};

TEST_F(ArrangementCommandsTest, EnabledStatesFollowTheActiveSheetAndPane) {
  struct Case {
    int tab;
    int row;
    bool removeSheet, left, right, removeView, up, down;
  };
  // Tab 0 has two panes and tab 1 has one. Row 1 of tab 0 can therefore move up but not down,
  // while the single pane of tab 1 can neither move nor be removed.
  const Case cases[] = {
      {0, 0, true, false, true, true, false, true},
      {0, 1, true, false, true, true, true, false},
      {1, 0, true, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab << " row " << c.row);
    window_->SetActiveTab(c.tab);
    ActivatePane(c.row);
    EXPECT_EQ(CanRemoveSheet(*window_), c.removeSheet);
    EXPECT_EQ(CanMoveSheetLeft(*window_), c.left);
    EXPECT_EQ(CanMoveSheetRight(*window_), c.right);
    EXPECT_EQ(CanRemoveView(*window_), c.removeView);
    EXPECT_EQ(CanMoveViewUp(*window_), c.up);
    EXPECT_EQ(CanMoveViewDown(*window_), c.down);
  }
  // With one sheet left, removal must be disabled, so a window never loses its last tab through
  // the command.
  window_->RemoveSheet(1);
  EXPECT_FALSE(CanRemoveSheet(*window_));
}

TEST_F(ArrangementCommandsTest, CancelledRemovalChangesNothingAndRecordsNothing) {
  context_.Prompt().Script(PromptResult::Cancel);
  RemoveActiveSheet(*window_);
  context_.Prompt().Script(PromptResult::Cancel);
  RemoveActiveView(*window_);
  EXPECT_EQ(Titles(*window_), kDefaultTitles);
  EXPECT_EQ(PaneKinds(Sheet(0)), kGanttKinds);
  EXPECT_FALSE(plan_->OnUpdateUndo().enabled);
  EXPECT_FALSE(plan_->IsModified());
  // The count is asserted before indexing: one question for each of the two cancelled commands, in
  // the order they were called.
  ASSERT_EQ(context_.Prompt().Shown().size(), 2u);
  EXPECT_EQ(context_.Prompt().Shown()[0].text, "Are you sure you want to remove this sheet?");
  EXPECT_EQ(context_.Prompt().Shown()[1].text, "Are you sure you want to remove this view?");
}

TEST_F(ArrangementCommandsTest, RemovedSheetComesBackWithItsViewsOnUndo) {
  context_.Prompt().Script(PromptResult::Ok);
  RemoveActiveSheet(*window_);
  EXPECT_EQ(Titles(*window_), std::vector<std::string>{"Default Gantt 2"});
  EXPECT_TRUE(plan_->IsModified());
  // The remaining sheet's pane is the window's active view again.
  EXPECT_EQ(window_->GetFrameActiveView(), Sheet(0).GetPane(0));
  EXPECT_EQ(UndoText(), "Undo Remove Sheet\tCtrl+Z");

  plan_->OnUndo();
  EXPECT_EQ(Titles(*window_), kDefaultTitles);
  EXPECT_EQ(PaneKinds(Sheet(0)), kGanttKinds);
  EXPECT_EQ(Sheet(1).GetPaneCount(), 1);
  plan_->OnRedo();
  EXPECT_EQ(Titles(*window_), std::vector<std::string>{"Default Gantt 2"});
}

TEST_F(ArrangementCommandsTest, MovingASheetIsUndoneAndDoesNotMarkThePlanModified) {
  MoveActiveSheetRight(*window_);
  EXPECT_EQ(Titles(*window_), (std::vector<std::string>{"Default Gantt 2", "Default Gantt"}));
  // The moved sheet stays active, so the next call acts on the same sheet, now at index 1 of 2,
  // and finds no place further right.
  EXPECT_EQ(window_->GetActiveTab(), 1);
  EXPECT_FALSE(plan_->IsModified());
  MoveActiveSheetRight(*window_);  // already last: nothing, no step
  plan_->OnUndo();
  EXPECT_EQ(Titles(*window_), kDefaultTitles);
  // One undo empties the list, which proves that the second move recorded no step of its own.
  EXPECT_FALSE(plan_->OnUpdateUndo().enabled);
}

TEST_F(ArrangementCommandsTest, MovingAViewMarksThePlanModifiedAndUndoRestoresTheOrder) {
  ActivatePane(1);
  MoveActiveViewUp(*window_);
  EXPECT_EQ(PaneKinds(Sheet(0)), kMovedKinds);
  EXPECT_TRUE(plan_->IsModified());
  EXPECT_EQ(UndoText(), "Undo Move View Up\tCtrl+Z");
  plan_->OnUndo();
  EXPECT_EQ(PaneKinds(Sheet(0)), kGanttKinds);
  plan_->OnRedo();
  EXPECT_EQ(PaneKinds(Sheet(0)), kMovedKinds);
}

TEST_F(ArrangementCommandsTest, RemovedViewComesBackWithItsHeight) {
  // The two rows get different heights, so the 120 expected after the undo cannot be mistaken for
  // the height of row 0.
  Sheet(0).SetRowHeight(0, 300);
  Sheet(0).SetRowHeight(1, 120);
  ActivatePane(1);
  context_.Prompt().Script(PromptResult::Ok);
  RemoveActiveView(*window_);
  EXPECT_EQ(PaneKinds(Sheet(0)), std::vector<int>{static_cast<int>(StoredViewKind::Barchart)});
  plan_->OnUndo();
  EXPECT_EQ(PaneKinds(Sheet(0)), kGanttKinds);
  EXPECT_EQ(Sheet(0).GetRowHeight(1), 120);
}

TEST_F(ArrangementCommandsTest, ARecordOfASheetThatHasGoneChangesNothing) {
  // The record is completed while its sheet still exists. Once the sheet is removed, Undo() has to
  // report false rather than apply the stored state to the sheet that remains.
  CUndoSheet record(Sheet(1), "Move View Up");
  record.SaveAfterState();
  window_->RemoveSheet(1);
  EXPECT_FALSE(record.Undo());
  EXPECT_EQ(Titles(*window_), std::vector<std::string>{"Default Gantt"});
}

// Undoing a sheet move rebuilds every sheet; the view move before it still
// replays on its own sheet.
TEST_F(ArrangementCommandsTest, AViewMoveIsUndoneOnItsSheetAfterTheSheetsWereRebuilt) {
  ActivatePane(1);
  MoveActiveViewUp(*window_);
  MoveActiveSheetRight(*window_);
  EXPECT_EQ(Titles(*window_), (std::vector<std::string>{"Default Gantt 2", "Default Gantt"}));
  // Steps come back newest first: this one reverses the sheet move and puts the changed sheet back
  // at tab 0, and the next reverses the view move there.
  plan_->OnUndo();
  plan_->OnUndo();
  EXPECT_EQ(Titles(*window_), kDefaultTitles);
  EXPECT_EQ(PaneKinds(Sheet(0)), kGanttKinds);
  EXPECT_EQ(Sheet(1).GetPaneCount(), 1);
}

}  // namespace
}  // namespace quel
