// The PERT view as a plan view: its stored form through the plan file, the
// layout following the task table, the mouse gates and the scroll ranges.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "document/document_shell.h"
#include "document/editing/undo/undo_list.h"
#include "platform/archive.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/support/archive_test_support.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/pert/pert_test_plan.h"
#include "tests/views/pert/recording_view_host.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Knows the one view kind these tests store. The same factory has to serve both saving and
// opening, since the opened plan makes its views through it.
ViewFactory PertFactory() {
  ViewFactory factory;
  factory.Register(StoredViewKind::Pert, [](CBrenmoDoc* document) { return std::make_unique<CViewPERT>(document); });
  return factory;
}

// Stands in for the window around the plan, and lets a test switch the edit bar's state on and off
// between two clicks.
class EditingShell final : public IPlanDocumentShell {
 public:
  bool IsEditBarEditing() const override { return editing; }
  bool editing = false;
};

class ViewPertTest : public PertTestPlan {
 protected:
  ViewPertTest() : view(plan.get()) { view.SetHost(&host); }
  // Takes the host away from the view before the fixture's members are destroyed.
  ~ViewPertTest() override { view.SetHost(nullptr); }

  void Draw() {
    canvas.Clear();
    view.DrawView(canvas);
  }
  // Boxes of 140 x 48 with gaps 66 and 22 (7-px characters, 16-px lines).
  static CanvasPoint Centre(int column, int row) { return {66 + 206 * column + 70, 22 + 70 * row + 24}; }

  // Declared before the view and so destroyed after it.
  RecordingViewHost host;
  CViewPERT view;
};

// Two columns and two rows are four half cells each way, numbered 0 to 3, which is the upper end
// of both ranges. The page sizes count whole cells: 800 / 206 is about 3.9 and 600 / 70 about 8.6,
// giving 4 and 9.
TEST_F(ViewPertTest, LaysTheNetworkOutAtTheFirstPaintAndSetsScrollRangesInHalfCells) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  Link(a, b);
  Link(a, c);
  Draw();
  const PertLayout& shown = view.State().layout;
  EXPECT_EQ(shown.ColumnCount(), 2);
  EXPECT_EQ(shown.RowCount(), 2);
  // The newest link leads A's successor list: A and C form the chain.
  EXPECT_EQ(shown.TaskAt(1, 0), c);
  EXPECT_EQ(shown.TaskAt(1, 1), b);
  EXPECT_EQ(view.LastPaint().geometry.boxWidth, 140);
  // 800 x 600 drawing area: 800 / 206 and 600 / 70 cells a page.
  EXPECT_EQ(host.ranges[0], (std::array<int, 3>{0, 3, 4}));
  EXPECT_EQ(host.ranges[1], (std::array<int, 3>{0, 3, 9}));
}

TEST_F(ViewPertTest, OnlyTasksTheViewsFilterPassesGetABox) {
  const int a = Add("A");
  const int b = Add("B");
  Link(a, b);
  const int index = view.Filter().AppendCriterion();
  view.Filter().GetCriterion(index).Selection = "B";  // ID equals B
  view.RecalcLayout();  // as loaded settings apply their filter
  Draw();
  const PertLayout& shown = view.State().layout;
  EXPECT_FALSE(shown.IsShown(a));
  EXPECT_TRUE(shown.IsShown(b));
  EXPECT_EQ(shown.listTaskCount, 1);
  // The layout still counts the hidden A when it finds the columns, so B stays in column 1 and
  // does not move to column 0.
  EXPECT_EQ(shown.TaskAt(1, 0), b);  // still after its hidden predecessor
}

TEST_F(ViewPertTest, ScrollPositionsBeyondTheLayoutComeBackIntoRange) {
  // A current task is set beforehand, so the paint does not choose one itself. One box gives the
  // range 0 to 1 in half cells: 40 comes back to 1, and -3 to 0.
  view.MutableState().currentTask = Add("A");
  view.MutableState().horizontalPosition = 40;
  view.MutableState().verticalPosition = -3;
  Draw();
  EXPECT_EQ(view.State().horizontalPosition, 1);
  EXPECT_EQ(view.State().verticalPosition, 0);
  EXPECT_EQ(host.positions, (std::array<int, 2>{1, 0}));
}

// Without tasks there is no cell to scroll over, so both ranges end at 0 and not at a negative
// number. GetCurrentTask must also refuse, as there is no first task to fall back on.
TEST_F(ViewPertTest, AnEmptyPlanPaintsAnEmptyChartWithEmptyRanges) {
  Draw();
  EXPECT_EQ(view.State().layout.ColumnCount(), 0);
  EXPECT_EQ(host.ranges[0][1], 0);
  EXPECT_EQ(host.ranges[1][1], 0);
  int task = 0;
  EXPECT_FALSE(view.GetCurrentTask(&task));
}

TEST_F(ViewPertTest, ClicksWaitWhileTheTopEditBarEditsAndTheMenuNeedsFocusWithoutCapture) {
  EditingShell shell;
  plan->SetDocumentShell(&shell);
  const int a = Add("A");
  Draw();
  // The first paint picks a current box by itself. Clearing it here means that A can become
  // current again just through a click that gets past the gate.
  view.MutableState().currentTask = kPertNoCurrentTask;
  shell.editing = true;
  view.OnLButtonDown(Centre(0, 0));
  EXPECT_NE(view.State().currentTask, a);
  shell.editing = false;
  view.OnLButtonDown(Centre(0, 0));
  view.OnLButtonUp(Centre(0, 0));
  EXPECT_EQ(view.State().currentTask, a);

  // The menu needs the focus and a free mouse at the same time. The two refusals break one
  // condition each, and the third click meets both and opens the single menu.
  host.focused = false;
  view.OnRButtonDown(Centre(0, 0));
  EXPECT_TRUE(host.menus.empty());
  host.focused = true;
  host.captured = true;
  view.OnRButtonDown(Centre(0, 0));
  EXPECT_TRUE(host.menus.empty());
  host.captured = false;
  view.OnRButtonDown(Centre(0, 0));
  EXPECT_EQ(host.menus.size(), 1U);
  // The shell is a local and the plan outlives it, so the plan must not keep the pointer.
  plan->SetDocumentShell(nullptr);
}

// Undo of a task added by a double click deletes it: the layout's indexes
// above it move down, its box goes with the count and comes back with redo
// in the same place.
TEST_F(ViewPertTest, TheLayoutFollowsTasksRemovedAndPutBackByUndoAndRedo) {
  const int a = Add("A");
  const int b = Add("B");
  Link(a, b);
  Draw();
  // Ten pixels beside the centre of the empty cell in column 0, row 2, so that the box is made
  // away from the cell's middle and its offsets have something to preserve.
  const CanvasPoint empty{Centre(0, 2).x + 10, Centre(0, 2).y};
  view.OnLButtonDblClk(empty);
  const int added = plan->GetTaskCount() - 1;
  ASSERT_EQ(view.GetFreeBoxCount(), 1);
  // A copy and not a reference, since undo removes this box from the layout and redo puts in a new
  // one.
  const PertFreeBox box = view.State().layout.FreeBoxes()[0];
  EXPECT_EQ(box.task, added);

  plan->OnUndo();
  EXPECT_EQ(plan->GetTaskCount(), 2);
  EXPECT_EQ(view.GetFreeBoxCount(), 0);
  // The linked pair must not be touched by the removal: B is still found in the cell after A.
  EXPECT_EQ(view.State().layout.TaskAt(1, 0), b);

  plan->OnRedo();
  ASSERT_EQ(view.GetFreeBoxCount(), 1);
  const PertFreeBox back = view.State().layout.FreeBoxes()[0];
  EXPECT_EQ(back.task, added);
  EXPECT_EQ(back.offsetX, box.offsetX);
  EXPECT_EQ(back.offsetY, box.offsetY);
  EXPECT_TRUE(view.State().layout.IsFreePlaced(added));
}

// Rescheduling lays the network out again at once; a box the user placed
// by a double click keeps its place and is drawn once.
TEST_F(ViewPertTest, RescheduledPlansAreLaidOutAgainAroundTheBoxesTheUserPlaced) {
  // The user works in this view: the analysis' notice leaves its layout.
  host.focused = true;
  const int a = Add("A");
  const int b = Add("B");
  Draw();
  // One row below cell (1,1), so the click lands in column 1, row 2, clear of A and B in column 0.
  view.OnLButtonDblClk({Centre(1, 1).x, Centre(1, 1).y + 70});
  const int added = plan->GetTaskCount() - 1;
  ASSERT_EQ(view.GetFreeBoxCount(), 1);
  const PertFreeBox box = view.State().layout.FreeBoxes()[0];
  Link(a, b);
  plan->RunTimeAnalysis(1, 0);
  // The analysis alone does not reach the view here. The hint does, and the layout is read below
  // without a paint in between, so it has to be remade while the hint is handled.
  plan->UpdateViewBases(nullptr, kHintRescheduled);
  const PertLayout& shown = view.State().layout;
  EXPECT_EQ(shown.TaskAt(1, 0), b);  // B moved after A
  ASSERT_EQ(view.GetFreeBoxCount(), 1);
  EXPECT_EQ(shown.FreeBoxes()[0].offsetX, box.offsetX);
  EXPECT_TRUE(shown.IsFreePlaced(added));
  // The new layout must leave a box placed by hand out of the grid. A task with both a free box
  // and a cell would be drawn twice, so the whole grid is searched for it.
  for (int c = 0; c < shown.ColumnCount(); ++c)
    for (int r = 0; r < shown.RowCount(); ++r) EXPECT_NE(shown.TaskAt(c, r), added) << c << "," << r;
}

// While a risk analysis holds the views a rescheduled plan changes nothing:
// no new layout, no repaint.
TEST_F(ViewPertTest, ARescheduleWhileARiskRunHoldsTheViewsChangesNothing) {
  host.focused = true;
  const int a = Add("A");
  const int b = Add("B");
  Draw();
  ASSERT_EQ(view.State().layout.TaskAt(0, 1), b);
  // From here on the plan and the chart disagree: the link calls for B in column 1, while the
  // layout still has it in column 0, row 1. That makes an unwanted layout visible.
  Link(a, b);
  plan->RunTimeAnalysis(1, 0);
  plan->SetRiskRunning(true);
  const int repaints = host.invalidated;
  plan->UpdateViewBases(nullptr, kHintRescheduled);
  EXPECT_EQ(view.State().layout.TaskAt(0, 1), b);
  EXPECT_EQ(host.invalidated, repaints);
  plan->SetRiskRunning(false);
  // The same hint is sent once more after the risk run. This time B moves and a repaint is asked
  // for, so it was the running flag that held the view back.
  plan->UpdateViewBases(nullptr, kHintRescheduled);
  EXPECT_EQ(view.State().layout.TaskAt(1, 0), b);
  EXPECT_GT(host.invalidated, repaints);
}

// The three tasks stand in columns 0 to 2. Deleting through the plan, with no analysis asked for,
// changes the indexes but not the positions: cell (1,0) becomes empty, and C keeps column 2 while
// its index goes from 2 to 1. The current task, which was C, follows it to 1.
TEST_F(ViewPertTest, ADeletedTaskLeavesItsCellEmptyAndLaterTasksMoveDown) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  Link(a, b);
  Link(b, c);
  Draw();
  view.MutableState().currentTask = c;
  ASSERT_TRUE(plan->DeleteTask(nullptr, b, false, true, false));
  const PertLayout& shown = view.State().layout;
  EXPECT_EQ(shown.TaskAt(1, 0), kPertCellEmpty);
  EXPECT_EQ(shown.TaskAt(2, 0), 1);
  EXPECT_EQ(shown.PlaceOf(1).column, 2);
  EXPECT_EQ(view.State().currentTask, 1);
}

// Counts the plan's full time analyses.
class AnalysisCount final : public ITimeAnalysisEvents {
 public:
  // The interface asks for all three methods, but just the end of an analysis matters here.
  void BeforeTimeAnalysis() override {}
  void AfterTimeAnalysis() override { ++count; }
  void BeforeRiskIteration(int) override {}
  int count = 0;
};

// The plan holds S, its child C and the loose task O, at indexes 0 to 2. Deleting S must take C
// along with one analysis for both, and leave O at index 0.
TEST_F(ViewPertTest, TheBoxMenusDeleteTaskRemovesTheBoxWithItsSubTasksAsOneUndoStep) {
  const int summary = Add("S", kTaskSummary);
  const int child = Add("C");
  Add("O");
  ASSERT_TRUE(plan->AddParentChildLinks(summary, child));
  Draw();
  host.focused = true;
  // The recording host answers the menu with this command, as if the user had picked Delete Task.
  host.menuCommand = 33034;
  view.MutableState().currentTask = summary;
  plan->SetModifiedFlag(false);
  AnalysisCount analyses;
  plan->GetTimeAnalysis().SetEvents(&analyses);
  const PertGeometry& g = view.LastPaint().geometry;
  // The click point comes from the last paint's geometry and the summary's place, so it stays
  // right when the layout puts the box elsewhere. Five pixels each way get it inside the box.
  const CanvasPoint at = g.BoxPosition(view.State().layout.PlaceOf(summary).column,
                                       view.State().layout.PlaceOf(summary).row);
  view.OnRButtonDown({at.x + 5, at.y + 5});
  // The counter is a local, so the plan's analysis has to let go of it before the test ends.
  plan->GetTimeAnalysis().SetEvents(nullptr);
  ASSERT_EQ(host.menus.size(), 1U);
  EXPECT_EQ(analyses.count, 1);
  ASSERT_EQ(plan->GetTaskCount(), 1);
  EXPECT_EQ(plan->GetTask(0)->ID, "O");
  EXPECT_TRUE(plan->IsModified());
  EXPECT_EQ(view.State().currentTask, kPertNoCurrentTask);
  // Place and grid are two records of the same thing and both hold task indexes. After the
  // renumbering, the cell named by O's place has to name O again.
  const PertTaskPlace& kept = view.State().layout.PlaceOf(0);  // O moved down to index 0
  EXPECT_EQ(view.State().layout.TaskAt(kept.column, kept.row), 0);

  // A single undo brings back both tasks, under their old indexes.
  plan->OnUndo();
  ASSERT_EQ(plan->GetTaskCount(), 3);
  EXPECT_EQ(plan->GetTask(summary)->ID, "S");
  EXPECT_EQ(plan->GetTask(child)->ID, "C");
}

// The order is B, S, C1, C2, A. Both links cross the edge of the group that is deleted, B to C1
// and C2 to A, so the deletion must also take them off the tasks that stay. B keeps index 0 and A
// moves from 4 to 1, each with its bookmark.
TEST_F(ViewPertTest, TheDeleteKeyRemovesTheTasksTogetherAndKeepsTheOthersBookmarks) {
  const int before = Add("B");
  const int summary = Add("S", kTaskSummary);
  const int first = Add("C1");
  const int second = Add("C2");
  const int after = Add("A");
  ASSERT_TRUE(plan->AddParentChildLinks(summary, first));
  ASSERT_TRUE(plan->AddParentChildLinks(summary, second));
  Link(before, first);
  Link(second, after);
  Task(before).Bookmark = true;
  Task(after).Bookmark = true;
  Draw();
  view.MutableState().currentTask = summary;
  AnalysisCount analyses;
  plan->GetTimeAnalysis().SetEvents(&analyses);
  view.OnCommand(33032);
  plan->GetTimeAnalysis().SetEvents(nullptr);
  EXPECT_EQ(analyses.count, 1);
  ASSERT_EQ(plan->GetTaskCount(), 2);
  EXPECT_EQ(Task(0).ID, "B");
  EXPECT_EQ(Task(1).ID, "A");
  EXPECT_TRUE(Task(0).Bookmark);
  EXPECT_TRUE(Task(1).Bookmark);
  EXPECT_EQ(Task(0).SuccessorCount, 0);
  EXPECT_EQ(Task(1).PredecessorCount, 0);

  plan->OnUndo();
  // Undo has to restore more than the five records: the parent of C2 and the link from B to C1 are
  // checked as well.
  ASSERT_EQ(plan->GetTaskCount(), 5);
  EXPECT_EQ(Task(first).ID, "C1");
  EXPECT_EQ(Task(second).ID, "C2");
  EXPECT_EQ(plan->GetParentTaskIndex(second), summary);
  EXPECT_EQ(Task(before).SuccessorCount, 1);
}

// With automatic time analysis switched off, deleting a task leaves the
// plan waiting for an analysis instead of recalculating its dates.
TEST_F(ViewPertTest, DeleteLeavesTheAnalysisToTheUserWhenItIsNotAutomatic) {
  const int first = Add("A");
  const int second = Add("B");
  Add("C");
  Link(first, second);
  Draw();
  plan->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  // Cleared after the plan is built, so a pending analysis seen below comes from the deletion.
  plan->GetTimeAnalysis().SetTimeAnalysisPending(false);
  view.MutableState().currentTask = second;
  AnalysisCount analyses;
  plan->GetTimeAnalysis().SetEvents(&analyses);
  view.OnCommand(33032);
  plan->GetTimeAnalysis().SetEvents(nullptr);
  ASSERT_EQ(plan->GetTaskCount(), 2);
  // No analysis has run, and the pending flag takes its place. The dates stay as they were until
  // the user asks for an analysis.
  EXPECT_EQ(analyses.count, 0);
  EXPECT_TRUE(plan->GetTimeAnalysis().IsTimeAnalysisPending());
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(ViewPertTest, BoxSizeCyclesAndFontAndSpacingStopAtTheirLimits) {
  // The kind starts at 1, so three presses pass through 2 and 0 and end where they began.
  for (const int expected : {2, 0, 1}) {
    view.OnCommand(33003);
    EXPECT_EQ(view.Settings().contentsKind, expected);
  }
  view.Settings().fontSize = 2;
  view.OnCommand(33008);
  // The first press takes the size from 2 to 1, and the second has to leave it there.
  view.OnCommand(33008);
  EXPECT_EQ(view.Settings().fontSize, 1);
  view.Settings().horizontalSpacing = 15;
  view.Settings().verticalSpacing = 10;
  view.OnCommand(33010);
  // The two spacings shrink together or not at all. At 15 and 10 the vertical one is already at
  // its limit, so the horizontal one stays at 15 too. At 15 and 15 both lose 5.
  EXPECT_EQ(view.Settings().horizontalSpacing, 15);
  view.Settings().verticalSpacing = 15;
  view.OnCommand(33010);
  EXPECT_EQ(view.Settings().horizontalSpacing, 10);
  EXPECT_EQ(view.Settings().verticalSpacing, 10);
}

// ---- The stored form ----

PertSettings ChangedSettings() {
  // A field that storing or loading drops comes back with its default, which shows wherever the
  // value here differs from that default. A new setting therefore needs a line here and one in
  // ExpectSameSettings. Styles 0 and 24 are the first and last of the 25, so a loop that ends too
  // early is noticed.
  PertSettings s;
  s.contentsKind = 2;
  s.customWidth = 40;
  s.strikeOutCompleted = false;
  s.inProgressStyles = false;
  s.showLeadsAndLags = false;
  s.showLinksToHidden = false;
  s.horizontalSpacing = 65;
  s.verticalSpacing = 35;
  s.frameAroundSubTasks = false;
  s.frameHeader = false;
  s.frameHeaderLikeThis = true;
  s.summaryColour = MakeRgb(1, 2, 3);
  s.summaryFillStyle = 4;
  s.fonts[3] = {kPertFontBold | kPertFontUnderline, MakeRgb(9, 8, 7)};
  s.fontSize = 11;
  s.faceName = "Liberation Serif";
  s.customCells[0] = 0;
  s.customCells[3] = 16;
  s.styles[0] = {MakeRgb(10, 20, 30), 5};
  s.styles[24] = {MakeRgb(40, 50, 60), 2};
  s.filterPredecessors = true;
  s.filterSuccessors = true;
  s.logicView = true;
  s.backwardRelationships = 3;
  s.forwardRelationships = 99;
  s.showParentTasks = true;
  s.highlighterColour = MakeRgb(0, 255, 255);
  s.trackLogicWithinItself = true;
  return s;
}

// Compares field by field with EXPECT, so one run reports all the differences. The index printed
// in the loops tells which font or style differs.
void ExpectSameSettings(const PertSettings& a, const PertSettings& b) {
  EXPECT_EQ(a.contentsKind, b.contentsKind);
  EXPECT_EQ(a.customWidth, b.customWidth);
  EXPECT_EQ(a.strikeOutCompleted, b.strikeOutCompleted);
  EXPECT_EQ(a.inProgressStyles, b.inProgressStyles);
  EXPECT_EQ(a.showLeadsAndLags, b.showLeadsAndLags);
  EXPECT_EQ(a.showLinksToHidden, b.showLinksToHidden);
  EXPECT_EQ(a.horizontalSpacing, b.horizontalSpacing);
  EXPECT_EQ(a.verticalSpacing, b.verticalSpacing);
  EXPECT_EQ(a.frameAroundSubTasks, b.frameAroundSubTasks);
  EXPECT_EQ(a.frameHeader, b.frameHeader);
  EXPECT_EQ(a.frameHeaderLikeThis, b.frameHeaderLikeThis);
  EXPECT_EQ(a.summaryColour, b.summaryColour);
  EXPECT_EQ(a.summaryFillStyle, b.summaryFillStyle);
  for (std::size_t i = 0; i < a.fonts.size(); ++i) {
    EXPECT_EQ(a.fonts[i].style, b.fonts[i].style) << i;
    EXPECT_EQ(a.fonts[i].colour, b.fonts[i].colour) << i;
  }
  EXPECT_EQ(a.fontSize, b.fontSize);
  EXPECT_EQ(a.faceName, b.faceName);
  EXPECT_EQ(a.customCells, b.customCells);
  for (std::size_t i = 0; i < a.styles.size(); ++i) {
    EXPECT_EQ(a.styles[i].colour, b.styles[i].colour) << i;
    EXPECT_EQ(a.styles[i].lineStyle, b.styles[i].lineStyle) << i;
  }
  EXPECT_EQ(a.filterPredecessors, b.filterPredecessors);
  EXPECT_EQ(a.filterSuccessors, b.filterSuccessors);
  EXPECT_EQ(a.logicView, b.logicView);
  EXPECT_EQ(a.backwardRelationships, b.backwardRelationships);
  EXPECT_EQ(a.forwardRelationships, b.forwardRelationships);
  EXPECT_EQ(a.showParentTasks, b.showParentTasks);
  EXPECT_EQ(a.highlighterColour, b.highlighterColour);
  EXPECT_EQ(a.trackLogicWithinItself, b.trackLogicWithinItself);
}

// Returns the file's whole content, or an empty string when it cannot be opened. The archive is a
// local, so the file is free again on return.
std::string PertFileBytes(const fs::path& file) {
  CFileException error;
  std::optional<CArchive> archive = CArchive::OpenForLoading(file, error);
  return archive ? archive->GetBuffer() : std::string();
}

TEST(ViewPertStoredForm, ASheetWithAPertViewSurvivesSaveAndOpenWithEverySetting) {
  DocumentTestContext context;
  const TempDir folder;
  const ViewFactory factory = PertFactory();
  auto plan = context.MakeNewPlan();
  // The views have to be attached before the plan is saved, as the sheets and panes reach the file
  // through them.
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), factory));
  CQuelTabView* window = GetPlanWorkspaces(*plan)->Window(0);
  CQuelSplitterView* sheet = window->NewSheet("Network");
  // The sheet takes over the new view. The plain pointer is good until the plan is reset below.
  auto* view = dynamic_cast<CViewPERT*>(sheet->AddPane(factory.Make(StoredViewKind::Pert, plan.get()), -1, false));
  ASSERT_NE(view, nullptr);
  const PertSettings changed = ChangedSettings();
  view->Settings() = changed;
  const fs::path first = folder.path() / "first.plan";
  ASSERT_TRUE(plan->OnSaveDocument(first));
  plan.reset();  // lets go of the file

  auto reopened = context.MakeDocument();
  // Attached before opening, because loading fills these workspaces and makes the stored view
  // through their factory.
  reopened->SetPlanViews(std::make_unique<PlanWorkspaces>(reopened.get(), factory));
  ASSERT_TRUE(reopened->OnOpenDocument(first));
  ASSERT_FALSE(reopened->IsLoadFailed());
  const CQuelTabView* loaded = GetPlanWorkspaces(*reopened)->Window(0);
  // The added sheet is the third tab, so the PERT view is looked for at index 2.
  ASSERT_EQ(loaded->GetTabsNum(), 3);
  auto* back = dynamic_cast<CViewPERT*>(loaded->GetTabWnd(2)->GetPane(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetViewType(), 3);
  ExpectSameSettings(back->Settings(), changed);
  EXPECT_EQ(back->GetPageSetup()->pageSetupKind, kPageSetupPert);

  const fs::path second = folder.path() / "second.plan";
  ASSERT_TRUE(reopened->OnSaveDocument(second));
  // Compares the lengths of the two files, not their bytes. A setting that was lost or stored
  // twice on the second save would change the length.
  EXPECT_EQ(PertFileBytes(second).size(), PertFileBytes(first).size());
}

TEST(ViewPertStoredForm, TheSettingsBlockStoresEveryValueAndLoadingRemakesTheFonts) {
  CViewPERT stored(nullptr);
  stored.Settings() = ChangedSettings();
  CArchive out = CArchive::ForStoring();
  stored.SerializeSettings(out, 0);
  const std::string bytes = out.GetBuffer();

  CViewPERT loaded(nullptr);
  CArchive in = CArchive::ForLoading(bytes);
  EXPECT_EQ(loaded.SerializeSettings(in, 0), 1);
  ExpectSameSettings(loaded.Settings(), ChangedSettings());
  // 11 points are 11 * 96 / 72 = 14.7 pixels, rounded to 15. The minus sign is the Windows way of
  // giving a character height instead of a cell height. The value shows that loading also remakes
  // the fonts and does not just fill in the settings.
  EXPECT_EQ(loaded.BoxFonts()[0].lfHeight, -15);  // 11 points at 96 dpi
}

// A record from before the version marker: every section loads and the
// page setup stays the view's own.
TEST(ViewPertStoredForm, ARecordWithoutTheMarkerLoadsEverySectionAndKeepsThePageSetup) {
  CViewPERT stored(nullptr);
  stored.Settings() = ChangedSettings();
  stored.GetPageSetup()->orientation = CPageSetup::kPortrait;
  CArchive out = CArchive::ForStoring();
  stored.SerializeSettings(out, 0);
  const std::string bytes = out.GetBuffer();
  const PertSettings& s = stored.Settings();
  // Spells out the section as it is stored: its name, then the values of ChangedSettings in stored
  // order. It has to be kept in step with that function, or the search below finds nothing.
  std::vector<std::string> spider{"Spider", "1", "1", "1", "3", "99", "1", std::to_string(s.highlighterColour), "1"};
  std::vector<std::string> marked = spider;
  marked.push_back("8.0.0030+");
  const std::size_t at = bytes.find(ArchiveList(marked));
  ASSERT_NE(at, std::string::npos);
  // Cuts the record where the marked section begins and ends it with the same section without the
  // marker. The page setup stored behind it falls away as well.
  const std::string older = bytes.substr(0, at) + ArchiveList(spider);

  for (const bool withMarker : {true, false}) {
    CViewPERT loaded(nullptr);
    // The loading view starts in landscape while the stored one is in portrait, so the orientation
    // tells where the page setup came from: portrait from the record, landscape from the view
    // itself.
    loaded.GetPageSetup()->orientation = CPageSetup::kLandscape;
    CArchive in = CArchive::ForLoading(withMarker ? bytes : older);
    EXPECT_EQ(loaded.SerializeSettings(in, 0), 1);
    ExpectSameSettings(loaded.Settings(), ChangedSettings());
    EXPECT_EQ(loaded.GetPageSetup()->orientation, withMarker ? CPageSetup::kPortrait : CPageSetup::kLandscape);
  }
}

}  // namespace
}  // namespace quel
