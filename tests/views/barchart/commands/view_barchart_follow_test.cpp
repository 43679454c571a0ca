// The Gantt view's chains of predecessors and successors and its bookmarks
// on a real plan: what the rows show, the view's own filter afterwards, and
// the undo steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "model/filters/filter.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/document/document_test_context.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

using FollowIds = std::vector<std::string>;

// T1 -> T2 -> T3, T4 -> T3; T5 stands alone.
class BarchartFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_ = context_.MakeNewPlan();
    ViewFactory factory;
    RegisterBarchartView(factory);
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), factory));
    for (int i = 0; i < 5; ++i) {
      CTask task;
      task.ID = "T" + std::to_string(i + 1);
      task.Start = 2 * i;
      task.Finish = 2 * i + 3;
      task.RemainingDuration = 3;
      ASSERT_TRUE(plan_->AppendTask(task, false));
    }
    // Pairs are zero-based task indexes, from and to: {3, 2} links T4 to T3, against the list
    // order. T3 so has two predecessors, one of which has a predecessor of its own. The links come
    // after the loop because both ends must exist.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {3, 2}})
      ASSERT_TRUE(plan_->AddLink(from, to, 0, kLinkFinishToStart, false));
    plan_->UpdateViewBases(nullptr, kHintGeneral);
  }

  CViewBarchart& View() {
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(*plan_)->Window(0)->GetTabWnd(0)->GetPane(0));
  }
  FollowIds Rows() {
    FollowIds ids;
    for (int row = 0; row < View().Rows().RowCount(); ++row)
      if (const int task = View().GetTaskAtRow(row); task >= 0) ids.push_back(plan_->GetTask(task)->ID);
    return ids;
  }
  std::string CurrentId() {
    int task = -1;
    // Without a current task the result is an empty string, so a comparison fails cleanly and the
    // plan is not asked for task -1.
    return View().GetCurrentTask(&task) ? plan_->GetTask(task)->ID : std::string();
  }
  // ASSERT leaves just this helper. A failure is recorded, but the calling test goes on with its
  // next line.
  void GoTo(int task) { ASSERT_TRUE(View().GoToTask(task, false)); }
  // Returns the list's live filter by reference; a test that wants the earlier state must copy it.
  CFilter& ViewFilter() { return View().GetTaskList()->GetFilter(); }
  CFilter OnlyIds(const FollowIds& ids) {
    CFilter filter(&plan_->GetTaskFields());
    filter.SetDescription("Chosen");
    for (const std::string& id : ids) {
      FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
      // Criteria are joined by Or, because a task has one ID and could never match two of them at
      // once.
      criterion.Logic = kFilterOr;
      criterion.Selection = id;
    }
    return filter;
  }
  std::string UndoText() { return plan_->OnUpdateUndo().text; }
  int UndoCount() { return plan_->GetUndoHistory().GetUndoCount(); }
  // Asks the view for the command's state as a menu would before it opens, so the tests see the
  // tick and not merely the flag behind it.
  bool Checked(int command) {
    CommandState state(command);
    View().Commands().RunUpdate(state);
    return state.checked == 1;
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

TEST_F(BarchartFollowTest, TheSuccessorChainShowsTheChainKeepsTheUsersFilterAndASecondPressRestoresIt) {
  // Leaves T1 out, so the rows of the restored filter differ from both the full list and the
  // chain.
  CFilter mine = OnlyIds({"T2", "T3", "T4", "T5"});
  View().ApplyFilter(&mine);
  GoTo(3);  // T4
  // ApplyFilter has changed the plan already; clearing the flag shows that the chain command sets
  // it by itself.
  plan_->SetModifiedFlag(false);
  View().OnFilterSuccessors();
  // T4 leads to T3 and T3 to nothing. The rows stay in list order, so T3 stands above T4, where
  // the chain starts.
  EXPECT_EQ(Rows(), (FollowIds{"T3", "T4"}));
  EXPECT_EQ(CurrentId(), "T4");
  // The chain decides what the list shows while the view's own filter stays as the user set it.
  // The second press depends on that.
  EXPECT_TRUE(ViewFilter() == mine);
  EXPECT_TRUE(Checked(CViewBarchart::kFilterSuccessorsCommand));
  EXPECT_FALSE(Checked(CViewBarchart::kFilterPredecessorsCommand));
  EXPECT_NE(UndoText().find("show chain of successors"), std::string::npos) << UndoText();
  EXPECT_TRUE(plan_->IsModified());

  View().OnFilterSuccessors();
  EXPECT_EQ(Rows(), (FollowIds{"T2", "T3", "T4", "T5"}));
  EXPECT_FALSE(Checked(CViewBarchart::kFilterSuccessorsCommand));
  EXPECT_NE(UndoText().find("cancel chain of successors"), std::string::npos) << UndoText();

  // Switching the chain on and off were two steps, so the first Undo shows the chain again and the
  // second the user's filter.
  plan_->OnUndo();
  EXPECT_EQ(Rows(), (FollowIds{"T3", "T4"}));
  plan_->OnUndo();
  EXPECT_EQ(Rows(), (FollowIds{"T2", "T3", "T4", "T5"}));
  plan_->OnRedo();
  EXPECT_EQ(Rows(), (FollowIds{"T3", "T4"}));
  EXPECT_TRUE(ViewFilter() == mine);
}

TEST_F(BarchartFollowTest, UndoAndRedoOfChainStepsPutTheMenuTicksBackWithTheList) {
  GoTo(2);  // T3
  View().OnFilterPredecessors();
  // The chain has rebuilt the rows, so T3 is made current again before the next chain starts from
  // it.
  GoTo(2);
  View().OnFilterSuccessors();  // switches the predecessor chain off
  ASSERT_TRUE(Checked(CViewBarchart::kFilterSuccessorsCommand));
  CFilter any = OnlyIds({"T1", "T2"});
  View().ApplyFilter(&any);  // clears both

  // The history now holds predecessors on, successors on and filter applied. Each Undo has to
  // restore the flags together with the rows, or the ticks would describe a list no longer shown.
  plan_->OnUndo();
  EXPECT_TRUE(Checked(CViewBarchart::kFilterSuccessorsCommand));
  EXPECT_FALSE(Checked(CViewBarchart::kFilterPredecessorsCommand));
  plan_->OnUndo();
  EXPECT_FALSE(Checked(CViewBarchart::kFilterSuccessorsCommand));
  EXPECT_TRUE(Checked(CViewBarchart::kFilterPredecessorsCommand));
  // T3 with its direct predecessors T2 and T4, and T1 through T2; T5 has no link and stays out.
  EXPECT_EQ(Rows(), (FollowIds{"T1", "T2", "T3", "T4"}));
  plan_->OnUndo();
  EXPECT_FALSE(Checked(CViewBarchart::kFilterPredecessorsCommand));

  plan_->OnRedo();
  EXPECT_TRUE(Checked(CViewBarchart::kFilterPredecessorsCommand));
  plan_->OnRedo();
  EXPECT_TRUE(Checked(CViewBarchart::kFilterSuccessorsCommand));
  EXPECT_FALSE(Checked(CViewBarchart::kFilterPredecessorsCommand));
  plan_->OnRedo();
  EXPECT_FALSE(Checked(CViewBarchart::kFilterSuccessorsCommand));
  EXPECT_EQ(Rows(), (FollowIds{"T1", "T2"}));
}

TEST_F(BarchartFollowTest, SwitchingOneChainOnSwitchesTheOtherOffAndAnyFilterChangeClearsBoth) {
  GoTo(2);  // T3
  View().OnFilterPredecessors();
  EXPECT_EQ(Rows(), (FollowIds{"T1", "T2", "T3", "T4"}));
  EXPECT_NE(UndoText().find("show chain of predecessors"), std::string::npos) << UndoText();
  View().OnFilterPredecessors();  // off
  GoTo(4);  // T5
  View().OnFilterSuccessors();
  // T5 has no links, so its chain is the task itself and not an empty list.
  EXPECT_EQ(Rows(), (FollowIds{"T5"}));
  // Pressed while the successor chain is on: the two flags exclude each other, so this switches
  // one on and the other off.
  View().OnFilterPredecessors();
  EXPECT_TRUE(View().ShowsPredecessorChain());
  EXPECT_FALSE(View().ShowsSuccessorChain());

  CFilter any = OnlyIds({"T1"});
  View().ApplyFilter(&any);
  EXPECT_FALSE(View().ShowsPredecessorChain());
  EXPECT_EQ(Rows(), (FollowIds{"T1"}));
}

TEST_F(BarchartFollowTest, AChainWithNoTaskInTheAnchorRowDoesNothing) {
  // The empty row below the tasks.
  View().Selection().Select(0, View().Rows().RowCount());
  // Guards the premise: if the anchor row held a task, the two commands would have work to do and
  // the test would prove nothing.
  ASSERT_LT(View().GetTaskAtRow(View().Selection().GetAnchorRow()), 0);
  const int steps = UndoCount();
  View().OnFilterSuccessors();
  View().OnFilterPredecessors();
  // Neither command may leave an empty step in the history.
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_EQ(Rows().size(), 5U);
  EXPECT_FALSE(View().ShowsSuccessorChain());
}

TEST_F(BarchartFollowTest, NextAndPreviousBookmarkVisitTheShownMarkedRowsRoundTheEnd) {
  struct Case {
    FollowIds marked;
    int anchorTask;
    bool next;
    std::string expected;
  };
  // With no marks the current task stays. A single mark is found again from its own row. From T4,
  // next wraps to T1; from T1, previous with T2 and T4 marked wraps to T4.
  const std::vector<Case> cases = {
      {{}, 2, true, "T3"},           {{}, 2, false, "T3"},           {{"T3"}, 2, true, "T3"},
      {{"T3"}, 2, false, "T3"},      {{"T1", "T4"}, 1, true, "T4"},  {{"T1", "T4"}, 3, true, "T1"},
      {{"T1", "T4"}, 1, false, "T1"}, {{"T2", "T4"}, 0, false, "T4"},
      // T5 is hidden by the filter below.
      {{"T5"}, 0, true, "T1"},
  };
  CFilter shown = OnlyIds({"T1", "T2", "T3", "T4"});
  View().ApplyFilter(&shown);
  for (const Case& c : cases) {
    for (int i = 0; i < plan_->GetTaskCount(); ++i) {
      CTask& task = *plan_->GetTask(i);
      // Written for each task in each case, so no mark is left over from the case before.
      task.Bookmark = std::find(c.marked.begin(), c.marked.end(), task.ID) != c.marked.end();
    }
    GoTo(c.anchorTask);
    if (c.next)
      View().OnNextBookmark();
    else
      View().OnPreviousBookmark();
    EXPECT_EQ(CurrentId(), c.expected) << c.anchorTask << (c.next ? " next" : " previous");
  }
}

TEST_F(BarchartFollowTest, ToggleBookmarkSwitchesTheSelectedRowsOnlyAndMarksThePlanModified) {
  View().Selection().Select(1, 0);
  View().Selection().ExtendTo(1, 1);
  View().Selection().AddCell(1, 3);  // rows 0 to 3, row 2 not selected
  plan_->SetModifiedFlag(false);
  const int steps = UndoCount();
  View().OnToggleBookmark();
  FollowIds marked;
  for (int i = 0; i < plan_->GetTaskCount(); ++i)
    if (plan_->GetTask(i)->Bookmark) marked.push_back(plan_->GetTask(i)->ID);
  // T3 lies between the selected rows but is not selected itself, so working from the bounds of
  // the selection would wrongly mark it.
  EXPECT_EQ(marked, (FollowIds{"T1", "T2", "T4"}));
  EXPECT_TRUE(plan_->IsModified());
  // Bookmarks change the plan, as the modified flag shows, but toggling them adds no undo step.
  EXPECT_EQ(UndoCount(), steps);

  // A selection reaching the empty row below the tasks toggles nothing.
  View().Selection().Select(1, 4);
  View().Selection().ExtendTo(1, View().Rows().RowCount());
  View().OnToggleBookmark();
  // T5 in row 4 is selected too, yet stays unmarked: one selected row without a task stops the
  // whole command.
  EXPECT_FALSE(plan_->GetTask(4)->Bookmark);

  // Toggling has set the flag, so it is cleared again to see that clearing the bookmarks sets it
  // as well.
  plan_->SetModifiedFlag(false);
  View().OnClearBookmarks();
  for (int i = 0; i < plan_->GetTaskCount(); ++i) EXPECT_FALSE(plan_->GetTask(i)->Bookmark) << i;
  EXPECT_TRUE(plan_->IsModified());
}

TEST_F(BarchartFollowTest, ShowOnlyBookmarkedIsOneStepOnAndNoneOffAndKeepsTheUsersFilter) {
  CFilter mine = OnlyIds({"T1", "T2", "T3"});
  View().ApplyFilter(&mine);
  plan_->GetTask(1)->Bookmark = true;
  plan_->GetTask(4)->Bookmark = true;
  const int steps = UndoCount();
  View().ToggleBookmarkedOnly();
  // T5 is marked but outside the user's filter, and T1 and T3 pass the filter but are unmarked.
  // The mode replaces the filter in the list and does not narrow it.
  EXPECT_EQ(Rows(), (FollowIds{"T2", "T5"}));
  EXPECT_TRUE(View().IsBookmarkedOnly());
  EXPECT_TRUE(Checked(CViewBarchart::kBookmarkedOnlyCommand));
  EXPECT_TRUE(ViewFilter() == mine);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_NE(UndoText().find("show only bookmarked tasks"), std::string::npos) << UndoText();
  std::string name;
  EXPECT_EQ(*View().GetFilterName(&name), "show bookmarked tasks only");

  View().ToggleBookmarkedOnly();
  EXPECT_EQ(Rows(), (FollowIds{"T1", "T2", "T3"}));
  EXPECT_FALSE(View().IsBookmarkedOnly());
  // Still one more than before: leaving the mode adds no step of its own.
  EXPECT_EQ(UndoCount(), steps + 1);
}

TEST_F(BarchartFollowTest, IgnoringTheFilterFirstLeavesTheBookmarkedOnlyMode) {
  CFilter mine = OnlyIds({"T1", "T2"});
  View().ApplyFilter(&mine);
  plan_->GetTask(3)->Bookmark = true;
  View().ToggleBookmarkedOnly();
  ASSERT_EQ(Rows(), (FollowIds{"T4"}));
  // One press both leaves the bookmarked mode and ignores the user's filter, so all five tasks
  // appear.
  View().OnIgnoreFilter();
  EXPECT_FALSE(View().IsBookmarkedOnly());
  EXPECT_EQ(Rows().size(), 5U);
  EXPECT_NE(UndoText().find("ignore filter"), std::string::npos) << UndoText();
  plan_->OnUndo();
  EXPECT_FALSE(View().IsFilterIgnored());
  // Undo returns to the user's filter, not to the bookmarked rows, which would be T4 alone.
  EXPECT_EQ(Rows(), (FollowIds{"T1", "T2"}));
}

TEST_F(BarchartFollowTest, BookmarkedOnlyOverThePredecessorChainLeavesTheFilterUnchanged) {
  GoTo(2);  // T3
  View().OnFilterPredecessors();
  plan_->GetTask(4)->Bookmark = true;
  // A copy, because ViewFilter returns a reference and the comparison below would otherwise set
  // the filter against itself.
  const CFilter before = ViewFilter();
  View().ToggleBookmarkedOnly();
  EXPECT_TRUE(ViewFilter() == before);
  // The list shows the user's own filter: every task.
  EXPECT_EQ(Rows().size(), 5U);
}

}  // namespace
}  // namespace quel
