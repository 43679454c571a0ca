// What the view-state, layout and nudge undo records do beyond giving the
// streams back: steps per summary found by ID, closed views, text boxes
// that moved, zoom positions, sizes, refused layouts and plan-wide records
// that must keep the user's manual analysis setting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/editing/tasks/keyboard_nudge_undo.h"
#include "document/editing/tasks/task_nudge_date_undo.h"
#include "document/editing/undo/undo_size.h"
#include "document/editing/undo/view_state_undo.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/sorting/sort_spec.h"
#include "scheduling/analysis/time_analysis.h"
#include "views/barchart/commands/barchart_layout_undo.h"
#include "views/barchart/commands/text_box_undo.h"
#include "views/common/timescale/timescale_dialog_fields.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"

namespace quel {
namespace {

// Fixture for records and commands on the shared plan of ViewUndoPlanTest. Its outline, as the
// tests below show it, has S1 holding S2 and A, S2 holding B, S3 holding C, and D on its own:
// seven rows when expanded, and S1, S3 and D when contracted.
class ViewUndoBehaviourTest : public ViewUndoPlanTest {
 protected:
  // Needs at least one ID, and each must stand on a shown row. The first one starts a new
  // selection and the others are added to it, so one command then acts on several rows.
  void SelectRows(const std::vector<std::string>& ids) {
    View().Selection().Select(0, RowOf(ids[0]));
    for (std::size_t i = 1; i < ids.size(); ++i) View().Selection().AddCell(0, RowOf(ids[i]));
  }
  // The view stays alive (its sheet owns it) but the plan no longer has it.
  void CloseView() { Plan().RemoveView(&View()); }
  // Texts in the order the prompt received them, so a test can check wording, order and the
  // absence of further messages in one comparison.
  std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : Prompt().Messages()) texts.push_back(request.text);
    return texts;
  }
};

TEST_F(ViewUndoBehaviourTest, EachContractedSummaryIsAStepOfItsOwnFoundByIdAfterRowsMoved) {
  // One command over three selected summaries has to leave three records, each undone by itself.
  SelectRows({"S1", "S2", "S3"});
  View().OnContractSummary();
  ASSERT_EQ(UndoCount(), 3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"S1", "S3", "D"}));
  // Sorted by ID from Z to A: every row moves.
  CSortSpec sort(&Plan().GetTaskFields());
  // Sorting swaps the two summaries still shown: S1 goes from the first row to the second and S3
  // takes its place. A record that kept a row number would now expand S3.
  CSortKey& key = sort.GetKey(sort.AddKey());
  key.Field = CFieldName(Plan().GetTaskFields(), task_field::kId);
  key.Descending = true;
  View().GetTaskList()->GetSortSpec().Copy(sort);
  // The new sort spec takes effect only through this refresh; the check below makes sure the rows
  // really moved before Undo is tried.
  View().RefreshTaskList(false);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"S3", "S1", "D"}));

  Plan().OnUndo();  // S1's step: the lower rows were contracted first
  EXPECT_FALSE(Collapsed("S1"));
  EXPECT_TRUE(Collapsed("S2"));
  EXPECT_TRUE(Collapsed("S3"));
  // Only S1 is open again, so S2 and A appear below it. B stays hidden because S2 keeps its own
  // contracted flag.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"S3", "S1", "S2", "A", "D"}));
  // The menu text carries more after a tab, so the comparison stops there. Without a tab, find
  // gives npos and substr returns the whole text.
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo contract task");
}

TEST_F(ViewUndoBehaviourTest, ExpandingThreeSummariesGivesThreeExpandSteps) {
  // Sets the flags directly on the task list, which leaves no undo step, so the count below holds
  // expand steps only. The rows have to be rebuilt afterwards for row lookups to match the flags.
  for (const char* id : {"S1", "S2", "S3"}) View().GetTaskList()->CollapseTask(Index(id), true);
  View().RebuildRows();
  // S1 goes first and alone: while it is contracted, S2 has no row that could be selected.
  SelectRows({"S1"});
  View().OnExpandSummary();
  SelectRows({"S2", "S3"});
  View().OnExpandSummary();
  ASSERT_EQ(UndoCount(), 3);
  // Sorted by ID from Z to A: every row moves.
  CSortSpec sort(&Plan().GetTaskFields());
  CSortKey& key = sort.GetKey(sort.AddKey());
  key.Field = CFieldName(Plan().GetTaskFields(), task_field::kId);
  key.Descending = true;
  View().GetTaskList()->GetSortSpec().Copy(sort);
  View().RefreshTaskList(false);
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo expand task");
  Plan().OnUndo();
  // The newest step is S3's, the lower of the two rows in the second selection. The other two
  // summaries stay open until their own steps are undone.
  EXPECT_TRUE(Collapsed("S3"));
  EXPECT_FALSE(Collapsed("S2"));
  EXPECT_FALSE(Collapsed("S1"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo expand task");
    Plan().OnUndo();
  }
  // All three flags are back while the sort remains, so the outline steps do not touch the row
  // order.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"S3", "S1", "D"}));
}

TEST_F(ViewUndoBehaviourTest, ContractAllThatChangesNothingLeavesNoStep) {
  View().OnContractToTopLevel();
  ASSERT_EQ(UndoCount(), 1);
  // Everything is contracted already, so before and after are equal and the count stays at the one
  // step of the first call.
  View().OnContractToTopLevel();
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(ViewUndoBehaviourTest, ARestoredOutlineShowsTheRowsOfItsFlags) {
  // The snapshot taken after the flags changed but before the rows were
  // rebuilt, as the commands take it.
  auto record = std::make_unique<CUndoExpandContractAll>(Plan(), View());
  View().GetTaskList()->CollapseAll();
  // The after state has to come from the collapse flags, since the rows still show the expanded
  // outline here. A snapshot of the rows would make Redo bring back seven of them instead of
  // three.
  record->SaveAfterState();
  View().RebuildRows();
  const std::vector<std::string> contracted = Shown();
  ASSERT_TRUE(record->Undo());
  // Undo and Redo must rebuild the rows themselves; nothing in the test does it between the calls.
  EXPECT_EQ(View().GetTaskList()->GetVisibleCount(), 7);
  ASSERT_TRUE(record->Redo());
  EXPECT_EQ(View().GetTaskList()->GetVisibleCount(), 3);
  EXPECT_EQ(Shown(), contracted);
}

TEST_F(ViewUndoBehaviourTest, RedoOfAFilterOfAClosedViewTellsWhyAndDropsTheStep) {
  auto record = std::make_unique<CUndoFilter>(Plan(), View());
  View().GetTaskList()->GetFilter().SetIgnoreFilter(true);
  record->SaveAfterState();
  Plan().AddUndo(std::move(record));
  // Undone while the view is still open, so that the step waits on the redo side when the view
  // closes.
  Plan().OnUndo();
  ASSERT_TRUE(Plan().GetUndoHistory().CanRedo());
  CloseView();
  Plan().OnRedo();
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{
                "Varendel Risk Analysis could not redo the filter because the view has been closed."});
  // The failed step is gone from both sides: it can't be tried again by Redo, and it did not
  // return to the undo list as if it had worked.
  EXPECT_FALSE(Plan().GetUndoHistory().CanRedo());
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewUndoBehaviourTest, ClosedViewsFailTheirStepsWithTheirOwnMessageOrNone) {
  // The records are made while the view belongs to the plan. Closing it afterwards is what each of
  // them has to notice by itself.
  CUndoTextBoxAdd add(Plan(), View(), CFreeTextItem());
  CUndoTextBoxDelete remove(Plan(), View(), CFreeTextItem());
  CUndoExpandTask expand(Plan(), View(), "S1");
  CUndoContractTask contract(Plan(), View(), "S1");
  CUndoZoom zoom(Plan(), View(), 2, 3, 0);
  CUndoLoadBarchartView layout(Plan(), View());
  CUndoCustomBars bars(Plan(), View());
  CUndoRowHeight rows(Plan(), View(), 2, 1);
  CUndoExpandContractAll all(Plan(), View());
  all.SaveAfterState();
  CloseView();

  EXPECT_FALSE(add.Redo());
  EXPECT_FALSE(remove.Undo());
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Can't redo adding a text box because the view has been deleted!",
                                      "Can't undo deleting the text box because the view has been deleted!"}));
  // These six fail by their return value alone. The message count at the end, still two, proves
  // that none of them prompted in either direction.
  for (CUndo* silent : std::vector<CUndo*>{&expand, &contract, &zoom, &layout, &bars, &rows}) {
    EXPECT_FALSE(silent->Undo());
    EXPECT_FALSE(silent->Redo());
  }
  EXPECT_TRUE(all.Undo()) << "changes nothing and is not a failure";
  EXPECT_TRUE(all.Redo());
  EXPECT_EQ(Prompt().Messages().size(), 2U);
}

TEST_F(ViewUndoBehaviourTest, AnAddedTextBoxUndoesWhereverItNowStands) {
  auto& items = View().Settings().m_freeTextItems;
  CFreeTextItem old;
  old.text = "old";
  items.push_back(old);
  CFreeTextItem added;
  added.text = "added";
  // The record is made before the item gets its place on the chart, in the order the insertion
  // helper of the table test uses.
  CUndoTextBoxAdd record(Plan(), View(), added);
  PlaceNewFreeTextItem(added, View().Geometry().m_firstVisibleRow, View().Settings().m_firstVisibleTime);
  items.insert(items.begin(), added);
  // Sent to back: no step, the added item is no longer the head.
  std::swap(items[0], items[1]);
  // The list is now old, added. Removing whatever stands at the head would delete the wrong box,
  // so Undo has to recognise the added one.
  ASSERT_TRUE(record.Undo());
  ASSERT_EQ(items.size(), 1U);
  EXPECT_EQ(items[0].text, "old");
}

TEST_F(ViewUndoBehaviourTest, AddThenDeleteThenUndoBothPutsTheItemBackAtItsIndexThenRemovesTheAdded) {
  auto& items = View().Settings().m_freeTextItems;
  for (const char* text : {"first", "second"}) {
    CFreeTextItem item;
    item.text = text;
    items.push_back(item);
  }
  CFreeTextItem added;
  added.text = "added";
  auto add = std::make_unique<CUndoTextBoxAdd>(Plan(), View(), added);
  PlaceNewFreeTextItem(added, View().Geometry().m_firstVisibleRow, View().Settings().m_firstVisibleTime);
  items.insert(items.begin(), added);
  Plan().AddUndo(std::move(add));
  // Made before the erase, because items[2] no longer refers to this item afterwards. The list is
  // added, first, second at this point, which gives index 2.
  auto remove = std::make_unique<CUndoTextBoxDelete>(Plan(), View(), items[2]);
  remove->SetItemIndex(2);
  items.erase(items.begin() + 2);
  Plan().AddUndo(std::move(remove));

  // Steps come back newest first, and the index relies on that: 2 is a valid place only while the
  // added box still stands at the head. With that box gone first, the list would hold just one
  // item.
  Plan().OnUndo();
  ASSERT_EQ(items.size(), 3U);
  EXPECT_EQ(items[2].text, "second");
  Plan().OnUndo();
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[0].text, "first");
  EXPECT_EQ(items[1].text, "second");
}

TEST_F(ViewUndoBehaviourTest, APicturesAddRecordCountsItsDrawnImageAndTheDeleteRecordDoesNot) {
  CFreeTextItem picture;
  picture.isText = 0;
  picture.insertedWidth = 40;
  picture.insertedHeight = 30;
  picture.image = std::string(500, 'x');
  // Both records get the same picture, so the 500 bytes of image data and other equal parts cancel
  // out in the subtraction below.
  const CUndoTextBoxAdd add(Plan(), View(), picture);
  const CUndoTextBoxDelete remove(Plan(), View(), picture);
  // Each record's own heap block is taken off first, as the two classes may differ in size. What
  // remains is the drawn image, 40 * 30 * 4 = 4800 bytes, counted by the add record only.
  EXPECT_EQ((add.GetSize() - HeapBlockBytes(sizeof(CUndoTextBoxAdd))) -
                (remove.GetSize() - HeapBlockBytes(sizeof(CUndoTextBoxDelete))),
            40 * 30 * 4);
  EXPECT_EQ(add.GetDescription(), "add picture");
  EXPECT_EQ(remove.GetDescription(), "delete picture");
}

TEST_F(ViewUndoBehaviourTest, UndoOfAZoomGivesBackTheLevelAndTheChartPositionOfTheMomentOfTheZoom) {
  View().SetZoomLevel(3);
  const int atZoom = View().Settings().m_firstVisibleTime;
  Plan().ClearUndoList();
  View().SetZoomLevel(4);
  // Scrolling after the zoom is no step, yet Undo must return to the position held when the zoom
  // was made and not to this one.
  View().ScrollChartTo(atZoom + 400);
  Plan().OnUndo();
  EXPECT_EQ(View().Settings().m_zoomLevel, 3);
  EXPECT_EQ(View().Settings().m_firstVisibleTime, atZoom);
  // The level is 3 again after Undo, so this call changes nothing and must not record.
  View().SetZoomLevel(3);
  EXPECT_EQ(UndoCount(), 0) << "the same level is no step";
}

TEST_F(ViewUndoBehaviourTest, UndoOfATimescaleKeepsTextBoxesSingleAndTheColumnScroll) {
  CFreeTextItem item;
  item.text = "box";
  View().Settings().m_freeTextItems.push_back(item);
  // Different values for the two arguments, so a mix-up on restoring would show.
  View().SetFirstSheetColumns(1, 2);
  SelectRows({"S1"});
  View().OnContractSummary();
  Plan().ClearUndoList();
  TimescaleDialogFields fields = View().GetTimescaleFields();
  fields.zoomLevel = 5;
  View().ApplyTimescale(fields);
  // Scroll and boxes are changed behind the record's back. Undo has to bring both back from its
  // own stored layout.
  View().SetFirstSheetColumns(0, 0);
  View().Settings().m_freeTextItems.clear();
  Plan().OnUndo();
  EXPECT_EQ(View().Settings().m_zoomLevel, 2);
  // One box after Undo and still one after Redo. Redo loads the layout while the restored box is
  // in the list, so a load that merely appended would leave two.
  ASSERT_EQ(View().Settings().m_freeTextItems.size(), 1U);
  EXPECT_EQ(View().Settings().m_freeTextItems[0].text, "box");
  EXPECT_EQ(View().GetFirstSheetColumn(false), 1);
  EXPECT_EQ(View().GetFirstSheetColumn(true), 2);
  // The outline was contracted before the timescale step and must survive the reload of the view's
  // layout.
  EXPECT_TRUE(Collapsed("S1"));
  Plan().OnRedo();
  EXPECT_EQ(View().Settings().m_zoomLevel, 5);
  EXPECT_EQ(View().Settings().m_freeTextItems.size(), 1U);
}

// A view whose stored settings its stream refuses on loading.
class RefusingLayoutView final : public IDocumentView, public IBarchartLayoutUndoView {
 public:
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
  // One method for both directions, chosen by the archive. The text is checked before it is
  // assigned, so a refused load leaves the setting as it was.
  void ExchangeLayout(CArchive& archive) override {
    if (archive.IsLoading()) {
      const std::string read = archive.ReadString();
      if (read != "good") throw CArchiveException(CArchiveException::genericException, "", "refused");
      setting = read;
    } else {
      archive.WriteString(setting);
    }
  }
  int GetFirstSheetColumn(bool) const override { return 0; }
  void SetFirstSheetColumns(int, int) override {}
  void DeleteAllFreeTextItems() override {}
  std::string setting = "good";
};

TEST_F(ViewUndoBehaviourTest, ALayoutTheStreamRefusesFailsTheStepAndTheViewKeepsItsSettings) {
  RefusingLayoutView view;
  // The plan must know the view. Otherwise the record would fail as it does for a closed view, and
  // the refusal would never be reached.
  Plan().AddView(&view);
  CUndoLoadBarchartView record(Plan(), view);
  // The record was built with "good" as its before state. This makes "bad" the after state, which
  // saves without complaint and is refused only when Redo loads it.
  view.setting = "bad";
  record.SaveAfterState();
  view.setting = "good";
  EXPECT_FALSE(record.Redo());
  EXPECT_EQ(view.setting, "good");
  // The failed Redo does not spoil the record: its before state still loads.
  EXPECT_TRUE(record.Undo());
  // The view is a local object, so it leaves the plan before it goes out of scope.
  Plan().RemoveView(&view);
}

TEST_F(ViewUndoBehaviourTest, CustomBarsUndoToExactlyTheFormerOnesInOrder) {
  auto& bars = View().Settings().m_customBars;
  bars.assign(2, CCustomBars());
  bars[0].description = "one";
  bars[1].description = "two";
  const std::vector<CCustomBars> former = bars;
  CUndoCustomBars record(Plan(), View());
  // One bar goes between the former two and one behind them, making four. Cutting the list back to
  // its former length would keep the wrong second bar.
  bars.insert(bars.begin() + 1, CCustomBars());
  bars.emplace_back();
  record.SaveAfterState();
  ASSERT_TRUE(record.Undo());
  EXPECT_EQ(bars, former);
}

TEST_F(ViewUndoBehaviourTest, ANudgeThatDoesNotMoveTheStartLeavesNoStep) {
  EXPECT_FALSE(NudgeTaskWithUndo(Plan(), Index("D"), -3)) << "already at its earliest";
  EXPECT_EQ(UndoCount(), 0);
}

// In manual calculation the task waits for the analysis, but the nudge is
// a change all the same, and Undo takes it back.
TEST_F(ViewUndoBehaviourTest, ANudgeInManualCalculationIsAStepThatUndoes) {
  Plan().GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int startBefore = Task("C").Start;
  const int nudgeBefore = Task("C").NudgeDate;
  ASSERT_TRUE(NudgeTaskWithUndo(Plan(), Index("C"), 5));
  // The start stays put because no analysis runs, so whether the nudge counts as a change can't be
  // judged by the start alone.
  EXPECT_EQ(Task("C").Start, startBefore);
  EXPECT_NE(Task("C").NudgeDate, nudgeBefore);
  EXPECT_EQ(UndoCount(), 1);
  Plan().OnUndo();
  EXPECT_EQ(Task("C").NudgeDate, nudgeBefore);
}

TEST_F(ViewUndoBehaviourTest, UndoOfASummaryNudgeTakesItsChildrenBackToo) {
  // C lies under S3. The record is made for the summary, but it must also cover what the nudge
  // wrote to the child.
  const int startBefore = Task("C").Start;
  ASSERT_TRUE(NudgeTaskWithUndo(Plan(), Index("S3"), 5));
  ASSERT_GT(Task("C").Start, startBefore);
  Plan().OnUndo();
  EXPECT_EQ(Task("C").NudgeDate, 0);
  EXPECT_EQ(Task("C").Start, startBefore);
}

// Counts finished analyses through the plan's event hook, to tell one run from a run per restored
// task.
class ResetUndoAnalysisCount final : public ITimeAnalysisEvents {
 public:
  void BeforeTimeAnalysis() override {}
  void AfterTimeAnalysis() override { ++count; }
  void BeforeRiskIteration(int) override {}
  int count = 0;
};

TEST_F(ViewUndoBehaviourTest, UndoOfAResetRestoresPeriodsAndNudgeDatesWithOneAnalysisAndKeepsManualMode) {
  Plan().NudgeTask(Index("A"), 0, 5, true);
  const int dataDate = Plan().PlanInfo().TimeNow;
  // Zero means the split was accepted. With a nudge on A and a period on B, the reset has two
  // kinds of data to remove and Undo two to restore.
  ASSERT_EQ(Plan().InsertTaskSplit(Index("B"), dataDate + 2, dataDate + 3), 0);
  Plan().RunTimeAnalysis(0, 0);
  const int nudged = Task("A").NudgeDate;
  ASSERT_GT(nudged, 0);
  const std::string periods = Plan().GetTaskFieldText(task_field::kSuspendDates, Task("B"));
  ASSERT_FALSE(periods.empty());
  Plan().ClearUndoList();
  // The answers must be queued before the reset, which asks while it runs.
  Prompt().ScriptChoice({0, 0}, {true});
  Plan().ResetNudgedStarts(nullptr, {});
  ASSERT_EQ(UndoCount(), 1);
  ASSERT_EQ(Task("B").SplitCount, 0);

  ResetUndoAnalysisCount analyses;
  Plan().GetTimeAnalysis().SetEvents(&analyses);
  Plan().OnUndo();
  // Detached before the Redo, so only the Undo is counted and the plan keeps no pointer to the
  // local counter.
  Plan().GetTimeAnalysis().SetEvents(nullptr);
  EXPECT_EQ(analyses.count, 1);
  Plan().OnRedo();
  Plan().Context().SetTimeAnalysisSuspended(true);  // "Manual Schedule Analysis"
  Plan().OnUndo();
  // Restoring has to work with analysis suspended too, and must leave it suspended: a record that
  // switches it off or on for its own run has to put back what it found.
  EXPECT_EQ(Task("A").NudgeDate, nudged);
  EXPECT_EQ(Plan().GetTaskFieldText(task_field::kSuspendDates, Task("B")), periods);
  EXPECT_TRUE(Plan().Context().IsTimeAnalysisSuspended()) << "the user's setting is kept";
}

TEST_F(ViewUndoBehaviourTest, AResetThatChangesNothingLeavesNoStep) {
  // The same answers as in the test above, but on a plan without nudges or periods, so the missing
  // step comes from the lack of change and not from a different choice.
  Prompt().ScriptChoice({0, 0}, {true});
  Plan().ResetNudgedStarts(nullptr, {});
  EXPECT_EQ(UndoCount(), 0);
}

}  // namespace
}  // namespace quel
