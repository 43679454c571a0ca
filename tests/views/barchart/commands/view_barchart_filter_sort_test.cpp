// The Gantt view's filter and sort changes on a real plan: what the rows
// show, and that Undo and Redo put each change back as one step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/definitions/definition_dialogs.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_manager.h"
#include "document/editing/undo/undo_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/drawing/text_measurer.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "tests/views/common/scripted_definition_selector.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"
#include "views/common/definition_picks/view_sort_picks.h"

namespace quel {
namespace {

// Runs the Gantt pane of a four-task plan through its sort and filter calls and compares the row
// IDs, the stored sort or filter and the wording of the next Undo. The fixture's helpers look the
// pane up afresh at each call, so the tests hold no pointer to it. Some tests write to a task or a
// settings flag directly, so that the pane has something stale to put right. The derived fixture
// adds differing durations, a text measurer and a stored key by ID, which lets its tests tell a
// one-off column sort from the view's own sort.
constexpr int kIdField = 0;
// Tests that use this key change CTask::Start and expect rows to move, so the number must stay
// that of the field Start fills.
constexpr int kFilterSortStartField = 14;

class BarchartFilterSortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_ = context_.MakeNewPlan();
    ViewFactory factory;
    RegisterBarchartView(factory);
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), factory));
    for (int i = 0; i < 4; ++i) {
      CTask task;
      task.ID = "T" + std::to_string(i + 1);
      task.Start = 2 * i;
      // Gives T1 0 to 3, T2 2 to 5, T3 4 to 7 and T4 6 to 9, so order by ID and order by start
      // agree until a test changes a value.
      task.Finish = 2 * i + 3;
      task.RemainingDuration = 3;
      task.CalculatedDuration = 3;
      // A failed ASSERT in SetUp is fatal in GoogleTest, so the test body is not run on a
      // half-filled plan.
      ASSERT_TRUE(plan_->AppendTask(task, false));
    }
    plan_->UpdateViewBases(nullptr, kHintGeneral);
  }

  CViewBarchart& View() {
    // The reference form of dynamic_cast throws std::bad_cast if the first pane is no Gantt view,
    // so a changed default layout fails the test at once.
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(*plan_)->Window(0)->GetTabWnd(0)->GetPane(0));
  }
  // The IDs the view's rows show, top to bottom.
  std::vector<std::string> Rows() {
    std::vector<std::string> ids;
    // A negative task index marks a row without a task. Skipping it keeps the empty row below the
    // tasks out of the expected lists.
    for (int row = 0; row < View().Rows().RowCount(); ++row)
      if (const int task = View().GetTaskAtRow(row); task >= 0) ids.push_back(plan_->GetTask(task)->ID);
    return ids;
  }
  CSortSpec SortBy(int field, bool descending) {
    CSortSpec sort(&plan_->GetTaskFields());
    sort.SetName("By field");
    // AddKey returns the index of the new key and GetKey a reference to it, so the field and
    // direction are set in place. The other key members keep their defaults.
    CSortKey& key = sort.GetKey(sort.AddKey());
    key.Field = CFieldName(plan_->GetTaskFields(), field);
    key.Descending = descending;
    return sort;
  }
  CFilter IdFilter(const std::string& id) {
    CFilter filter(&plan_->GetTaskFields());
    filter.SetDescription("Only " + id);
    // Just the value is set. The expected rows depend on a new criterion comparing the task ID
    // without being given a field.
    filter.GetCriterion(filter.AppendCriterion()).Selection = id;
    return filter;
  }
  // Reads the menu text of the next Undo without undoing anything, which lets a test check how the
  // last step was named.
  std::string UndoText() { return plan_->OnUpdateUndo().text; }

  // Must stay above plan_: members are destroyed in reverse order, so the context that made the
  // plan outlives it.
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

using Ids = std::vector<std::string>;

TEST_F(BarchartFilterSortTest, AnAppliedSortReordersTheRowsAndUndoAndRedoPutEachOrderBack) {
  ASSERT_EQ(Rows(), (Ids{"T1", "T2", "T3", "T4"}));
  CSortSpec sort = SortBy(kIdField, true);
  View().ApplySort(&sort);
  EXPECT_EQ(Rows(), (Ids{"T4", "T3", "T2", "T1"}));
  EXPECT_TRUE(View().GetTaskList()->GetSortSpec() == sort);
  EXPECT_TRUE(plan_->IsModified());
  EXPECT_NE(UndoText().find("sort"), std::string::npos) << UndoText();

  plan_->OnUndo();
  EXPECT_EQ(Rows(), (Ids{"T1", "T2", "T3", "T4"}));
  // A new view sorts by no key, so Undo has to bring back the empty sort as well as the old row
  // order.
  EXPECT_EQ(View().GetTaskList()->GetSortSpec().GetKeyCount(), 0);
  plan_->OnRedo();
  EXPECT_EQ(Rows(), (Ids{"T4", "T3", "T2", "T1"}));
  // Redo restores the whole sort, name included, and not just the order of the rows.
  EXPECT_EQ(View().GetTaskList()->GetSortSpec().GetName(), "By field");
}

TEST_F(BarchartFilterSortTest, ASortChosenInTheSelectorIsAppliedAndCancelOrABrokenFileChangesNothing) {
  // Declared first so that the folder outlives the selectors that point at files in it.
  const TempDir folder;
  CSortSpec sort = SortBy(kIdField, true);
  const std::filesystem::path file = folder.path() / "backwards.srt";
  CFileException error;
  ASSERT_TRUE(WriteSortFile(file, sort, error));
  ScriptedDefinitionSelector chosen(file);
  ASSERT_TRUE(ChooseAndApplySort(View(), chosen));
  EXPECT_EQ(chosen.askedType, kManagedSorts);
  EXPECT_EQ(Rows(), (Ids{"T4", "T3", "T2", "T1"}));
  // Counted after the successful sort, so the two refused choices below are measured against a
  // history that already holds its step.
  const int steps = plan_->GetUndoHistory().GetUndoCount();

  // An empty optional plays the user who closes the selector without choosing.
  ScriptedDefinitionSelector cancelled(std::nullopt);
  EXPECT_FALSE(ChooseAndApplySort(View(), cancelled));
  const std::filesystem::path broken = folder.path() / "broken.srt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(broken) << "not a sort";
  ScriptedDefinitionSelector brokenChoice(broken);
  EXPECT_FALSE(ChooseAndApplySort(View(), brokenChoice));
  // The reversed order shows that the earlier sort is still in force; a reset to no sort would
  // give T1 to T4.
  EXPECT_EQ(Rows(), (Ids{"T4", "T3", "T2", "T1"}));
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), steps);
}

TEST_F(BarchartFilterSortTest, SortNowOrdersByTodaysValuesAndKeepsTheCurrentTask) {
  CSortSpec sort = SortBy(kFilterSortStartField, false);
  View().ApplySort(&sort);
  View().GoToTask(1, false);  // T2
  // Written straight to the task, so the rows keep their old order until Sort Now. The starts are
  // then 0, 100, 4 and 6, which puts T2 last.
  plan_->GetTask(1)->Start = 100;
  View().OnSortNow();
  EXPECT_EQ(Rows(), (Ids{"T1", "T3", "T4", "T2"}));
  int current = -1;
  ASSERT_TRUE(View().GetCurrentTask(&current));
  // Compared by ID and not by row, because T2 has moved from row 1 to row 3.
  EXPECT_EQ(plan_->GetTask(current)->ID, "T2");

  EXPECT_NE(UndoText().find("sort"), std::string::npos) << UndoText();
}

TEST_F(BarchartFilterSortTest, AnAppliedFilterShowsItsTasksClearsTheChainsAndIsOneUndoStep) {
  // Sets the flag without running the chain command, so the rows are still unfiltered and the test
  // sees ApplyFilter itself clear it.
  View().Settings().m_filterSuccessors = 1;
  CFilter filter = IdFilter("T3");
  View().ApplyFilter(&filter);
  EXPECT_EQ(Rows(), (Ids{"T3"}));
  EXPECT_EQ(View().GetTaskList()->GetFilter().GetDescription(), "Only T3");
  EXPECT_EQ(View().Settings().m_filterSuccessors, 0U);
  EXPECT_EQ(UndoText().find("sort"), std::string::npos);

  // One Undo brings back all four rows, so the filter change and its rebuilt list form a single
  // step.
  plan_->OnUndo();
  EXPECT_EQ(Rows(), (Ids{"T1", "T2", "T3", "T4"}));
  plan_->OnRedo();
  EXPECT_EQ(Rows(), (Ids{"T3"}));
}

TEST_F(BarchartFilterSortTest, IgnoringTheFilterAndTakingItBackAreNamedStepsAndClearOnlyIgnores) {
  CFilter filter = IdFilter("T2");
  View().ApplyFilter(&filter);
  View().ClearFilter();
  EXPECT_TRUE(View().IsFilterIgnored());
  // Ignoring leaves the filter stored but out of force, which is why T2's filter can return
  // further down.
  EXPECT_EQ(Rows().size(), 4U);
  EXPECT_NE(UndoText().find("ignore filter"), std::string::npos) << UndoText();
  // The name of the opposite step, "cancel ignore filter", contains "ignore filter" too, so the
  // search above cannot tell them apart alone.
  EXPECT_EQ(UndoText().find("cancel"), std::string::npos) << UndoText();

  // Clearing an ignored filter changes nothing.
  View().ClearFilter();
  EXPECT_TRUE(View().IsFilterIgnored());

  // OnIgnoreFilter is a switch, whereas ClearFilter goes one way: on an ignored filter this call
  // puts it back into force.
  View().OnIgnoreFilter();
  EXPECT_EQ(Rows(), (Ids{"T2"}));
  EXPECT_NE(UndoText().find("cancel ignore filter"), std::string::npos) << UndoText();

  plan_->OnUndo();
  EXPECT_TRUE(View().IsFilterIgnored());
  EXPECT_EQ(Rows().size(), 4U);
}

TEST_F(BarchartFilterSortTest, FilterNowTakesTheIgnoredFilterBackIntoForce) {
  CFilter filter = IdFilter("T4");
  View().ApplyFilter(&filter);
  View().OnIgnoreFilter();
  View().OnFilterNow();
  EXPECT_FALSE(View().IsFilterIgnored());
  EXPECT_EQ(Rows(), (Ids{"T4"}));
  // Undo goes back one step, to the ignored state, and not to the time before the filter was
  // applied.
  plan_->OnUndo();
  EXPECT_TRUE(View().IsFilterIgnored());
}

TEST_F(BarchartFilterSortTest, FilterNowAndIgnoringTheFilterClearTheChainsTakingItBackKeepsThem) {
  CFilter filter = IdFilter("T4");
  View().ApplyFilter(&filter);
  View().Settings().m_filterPredecessors = 1;
  View().OnFilterNow();
  EXPECT_EQ(View().Settings().m_filterPredecessors, 0U);

  View().Settings().m_filterSuccessors = 1;
  View().OnIgnoreFilter();
  EXPECT_TRUE(View().IsFilterIgnored());
  EXPECT_EQ(View().Settings().m_filterSuccessors, 0U);

  // Raised again because the call above cleared it. This second call takes the ignoring back and
  // has to leave the flag at 1.
  View().Settings().m_filterSuccessors = 1;
  View().OnIgnoreFilter();
  EXPECT_FALSE(View().IsFilterIgnored());
  EXPECT_EQ(View().Settings().m_filterSuccessors, 1U);
}

// Hint 8 applies the filter and sort again with the current task kept
// current wherever its new values put it.
TEST_F(BarchartFilterSortTest, TheRefilterHintKeepsTheCurrentTaskCurrentWhereverItMoves) {
  struct Case {
    int newStart;
    Ids rows;
  };
  CSortSpec sort = SortBy(kFilterSortStartField, false);
  View().ApplySort(&sort);
  ASSERT_TRUE(View().GoToTask(1, false));  // T2 on row 1
  // Each case moves T2 from where the one before left it.
  for (const Case& c : {Case{100, {"T1", "T3", "T4", "T2"}}, Case{-10, {"T2", "T1", "T3", "T4"}},
                        Case{5, {"T1", "T3", "T2", "T4"}}}) {
    // The other starts stay 0, 4 and 6, so 100 puts T2 last, -10 puts it first and 5 puts it
    // between T3 and T4.
    plan_->GetTask(1)->Start = c.newStart;
    // Goes through the plan and not the view, as a change made elsewhere would reach the pane.
    plan_->UpdateViewBases(nullptr, CViewBarchart::kHintRefilterKeepingCurrentTask);
    EXPECT_EQ(Rows(), c.rows) << c.newStart;
    int current = -1;
    ASSERT_TRUE(View().GetCurrentTask(&current)) << c.newStart;
    EXPECT_EQ(plan_->GetTask(current)->ID, "T2") << c.newStart;
  }
}

// The one-off sorts of the heading menus and of the selected headings.
class BarchartColumnSortTest : public BarchartFilterSortTest {
 protected:
  void SetUp() override {
    BarchartFilterSortTest::SetUp();
    // Durations 3, 7, 5, 1 from T1 to T4; T1 is current.
    const int durations[] = {3, 7, 5, 1};
    for (int i = 0; i < 4; ++i) plan_->GetTask(i)->RemainingDuration = durations[i];
    // The measurer has to be in place before RecalcLayout, since ClickHeading takes its mouse
    // position from the laid-out columns.
    View().SetTextMeasurer(&measurer_);
    View().RecalcLayout();
    // Written into the list's own sort without ApplySort. The rows are in ID order already, so
    // none has to move.
    View().GetTaskList()->GetSortSpec().Copy(SortBy(kIdField, false));
    View().GetTaskList()->GetSortSpec().SetName("By ID");
  }
  // measurer_ belongs to the derived fixture and is destroyed before plan_, which owns the view.
  // Without this call the view would keep a pointer to a dead object.
  void TearDown() override { View().SetTextMeasurer(nullptr); }
  // The column over both sheets that shows the field.
  int ColumnOf(int field) {
    for (int c = 0; c < View().Settings().ColumnCount(); ++c)
      if (View().Settings().m_columns[static_cast<std::size_t>(c)].GetFieldId(plan_->GetTaskFields()) == field) return c;
    // A fatal ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // and column 0 returned.
    ADD_FAILURE() << "no column of field " << field;
    return 0;
  }
  // A right click on the column's heading.
  void ClickHeading(int column) {
    for (const SheetColumnSpan& span : View().SheetColumns())
      if (span.column == column) {
        // Hits the middle of the span near the top edge, inside the heading. The sort calls that
        // follow use the column clicked here.
        View().OnRButtonDown((span.left + span.right) / 2, 2);
        return;
      }
    ADD_FAILURE() << "column " << column << " not shown";
  }
  const CSortSpec& Sort() { return View().GetTaskList()->GetSortSpec(); }

  FixedTextMeasurer measurer_;
};

TEST_F(BarchartColumnSortTest, AHeadingSortSortsOnceAndKeepsTheViewsOwnKeysUnderItsName) {
  ClickHeading(ColumnOf(task_field::kRemainingDuration));
  ASSERT_TRUE(View().Commands().RunCommand(CViewBarchart::kHeadingSortDescending));
  // Descending durations are 7, 5, 3 and 1, which belong to T2, T3, T1 and T4.
  EXPECT_EQ(Rows(), (Ids{"T2", "T3", "T1", "T4"}));
  EXPECT_EQ(Sort().GetName(), "Descending by column (" +
                                  CFieldName(plan_->GetTaskFields(), task_field::kRemainingDuration)
                                      .GetDisplayName(plan_->GetTaskFields()) +
                                  ")");
  // The view's own key is back for its next re-sort; the current task stayed.
  ASSERT_EQ(Sort().GetKeyCount(), 1);
  EXPECT_EQ(Sort().GetKeyField(0).GetFieldId(), kIdField);
  int current = -1;
  ASSERT_TRUE(View().GetCurrentTask(&current));
  EXPECT_EQ(plan_->GetTask(current)->ID, "T1");
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoDescriptions().front(), "Sort Descending");
  EXPECT_TRUE(plan_->IsModified());
  // Sort Now uses the stored key by ID, so the order by duration is gone; the heading sort ran
  // once.
  View().OnSortNow();
  EXPECT_EQ(Rows(), (Ids{"T1", "T2", "T3", "T4"}));
}

TEST_F(BarchartColumnSortTest, AHeadingSortOnATextColumnComparesTheWholeTextFromItsFirstCharacter) {
  ClickHeading(ColumnOf(kIdField));
  // The first true asks for ascending order. The second sorts by the clicked heading, where false
  // in the next test takes the selected headings.
  View().SortByColumns(true, true);
  // Redo puts back the sort as it was made.
  plan_->OnUndo();
  // Straight after the sort the view holds its own key again, so the key made for the column can
  // be inspected only after Undo and Redo.
  plan_->OnRedo();
  ASSERT_EQ(Sort().GetKeyCount(), 1);
  EXPECT_EQ(Sort().GetKey(0).Length, kSortKeyLengthAll);
  EXPECT_EQ(Sort().GetKey(0).Position, 1);
  EXPECT_FALSE(Sort().GetKey(0).Descending);
}

TEST_F(BarchartColumnSortTest, SelectedHeadingsMakeOneKeyEachInColumnOrder) {
  const int first = ColumnOf(kIdField);
  // Row -1 is the heading row, so this and the next call select three whole columns.
  View().Selection().Select(first, -1);
  View().Selection().ExtendTo(first + 2, -1);
  View().SortByColumns(true, false);
  EXPECT_EQ(Sort().GetName(), "Ascending by multiple columns");
  plan_->OnUndo();
  plan_->OnRedo();
  ASSERT_EQ(Sort().GetKeyCount(), 3);
  for (int k = 0; k < 3; ++k) {
    // Key k has to name the field of column first + k: keys follow the columns from left to right.
    const int field = View().Settings().m_columns[static_cast<std::size_t>(first + k)].GetFieldId(plan_->GetTaskFields());
    EXPECT_EQ(Sort().GetKeyField(k).GetFieldId(), field) << k;
  }
  // A text key of a selection counts from position 0.
  EXPECT_EQ(Sort().GetKey(0).Position, 0);
  EXPECT_EQ(Sort().GetKey(0).Length, kSortKeyLengthAll);
}

TEST_F(BarchartColumnSortTest, ReFilteringWithTheCurrentTaskFilteredOutGoesToTheTopRow) {
  View().MoveToCell(0, 0, 0, 2, false, CellMove::New);
  CFilter filter = IdFilter("T4");
  View().ApplyFilter(&filter);
  // T4 is the one task left, so the former current task has no row to return to and both values
  // have to fall back to 0.
  EXPECT_EQ(View().CurrentRow(), 0);
  EXPECT_EQ(View().Geometry().m_firstVisibleRow, 0);
}

TEST_F(BarchartColumnSortTest, StaggeredDataDateCyclesTheProgressLineWithoutMarkingThePlanModified) {
  // Cleared because building the plan may have set it; the check below then speaks for the command
  // alone.
  plan_->SetModifiedFlag(false);
  CommandTarget& commands = View().Commands();
  std::vector<int> styles;
  for (int i = 0; i < 5; ++i) {
    commands.RunCommand(CViewBarchart::kStaggerDataDateCommand);
    styles.push_back(View().ProgressLineStyle());
  }
  // Five runs from style 0 go through 1 to 4 and wrap to 0.
  EXPECT_EQ(styles, (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_FALSE(plan_->IsModified());
  // A sixth run moves from 0 to style 1, so the command has a line to show a tick for.
  commands.RunCommand(CViewBarchart::kStaggerDataDateCommand);
  CommandState state(CViewBarchart::kStaggerDataDateCommand);
  ASSERT_TRUE(commands.RunUpdate(state));
  EXPECT_EQ(state.checked, 1);
}

}  // namespace
}  // namespace quel
