// The Gantt view's structure commands on a real plan: each is one undo step
// that gives the plan back byte for byte and replays to the same plan, and
// refusals change nothing and leave no step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/editing/undo/undo_list.h"
#include "model/fields/task_field_ids.h"
#include "model/filters/filter.h"
#include "model/records/link_record.h"
#include "tests/document/comparable_plan_stream.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

// The base plan has seven rows: S1 holds A and S2, S2 holds B, S3 holds C, and D stands at the top
// level. Nearly all expected parents, levels and row numbers below rest on that outline. Helpers
// select by ID, and the round trip check compares whole plan streams.
class BarchartStructureTest : public ViewUndoPlanTest {
 protected:
  // Summaries as the plan keeps them: no remaining duration of their own
  // and the plan's percent-complete method of summaries.
  void SetUp() override {
    // The base set-up has to come first, because Task looks the summaries up in the plan it makes.
    ViewUndoPlanTest::SetUp();
    for (const char* id : {"S1", "S2", "S3"}) {
      Task(id).RemainingDuration = 0;
      Task(id).PercentCompleteDefinition = Plan().Settings().defaultTask.TaskPCRoll;
    }
  }
  // Selects the block of rows from the first ID to the last; IDs between them are not looked at,
  // so a scattered selection needs AddCell instead. Column -1 stands for the whole row. The list
  // must not be empty, since front() is read at once.
  void SelectIds(const std::vector<std::string>& ids) {
    View().Selection().Select(-1, RowOf(ids.front()));
    if (ids.size() > 1) View().Selection().ExtendTo(-1, RowOf(ids.back()));
  }
  // An empty string means the task is at the top level.
  std::string ParentOf(const std::string& id) {
    const int parent = Plan().GetParentTaskIndex(Index(id));
    return parent >= 0 ? Plan().GetTask(parent)->ID : std::string();
  }
  // The task lands at the end of the plan. A failed ASSERT here leaves just this helper, so the
  // calling test runs on.
  void AddTopTask(const std::string& id) {
    CTask task = Plan().GetRecords().GetDefaultTask();
    task.ID = id;
    task.RemainingDuration = 2;
    ASSERT_TRUE(Plan().AppendTask(task, false));
    // Appending alone does not put the task in the view's list; without this update RowOf could
    // not find the new row.
    Plan().UpdateViewBases(nullptr, kHintGeneral);
  }
  // Holds the texts of the whole test so far, oldest first. Nothing is cleared between commands,
  // so a later count includes the earlier messages.
  std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : Prompt().Messages()) texts.push_back(request.text);
    return texts;
  }
  // Where two plan streams first differ; empty when they are equal.
  static std::string FirstDifference(const std::string& got, const std::string& want) {
    if (got == want) return {};
    // Stops at the first unequal byte or at the end of the shorter stream, so `at` never passes
    // the end of either text and the substr below cannot throw.
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    // Shows up to 80 bytes, beginning 40 before the difference: a mismatch at byte 100 prints
    // bytes 60 to 139, one at byte 12 prints from byte 0.
    const auto around = [at](const std::string& text) {
      const std::size_t from = at > 40 ? at - 40 : 0;
      std::string shown;
      // The streams hold binary data, so bytes outside printable ASCII become dots. Where char is
      // signed, bytes above 127 are negative and fail the first comparison.
      for (char c : text.substr(from, 80)) shown += c >= 32 && c < 127 ? c : '.';
      return shown;
    };
    // The cast makes byte 0xFF read as 255 and not -1. "end" tells that this stream is a prefix of
    // the other.
    const auto byteAt = [at](const std::string& text) {
      return at < text.size() ? std::to_string(static_cast<unsigned char>(text[at])) : std::string("end");
    };
    return "byte " + std::to_string(at) + " (" + byteAt(got) + " for " + byteAt(want) + "): got [" + around(got) +
           "] want [" + around(want) + "]";
  }
  // Runs the command and checks that Undo gives the plan back and Redo
  // the plan the command made.
  template <typename Command>
  void ExpectOneStepRoundTrip(Command command) {
    const std::string before = ComparablePlanStream(Plan());
    // Counted here and not assumed to be zero, so a test may have made steps of its own before the
    // command.
    const int steps = UndoCount();
    command();
    // Stops before OnUndo, which without a new step would undo something else or nothing and give
    // a misleading difference.
    ASSERT_EQ(UndoCount(), steps + 1);
    const std::string after = ComparablePlanStream(Plan());
    // A command that does nothing would pass both comparisons below, so a real change is required
    // first.
    ASSERT_NE(after, before);
    Plan().OnUndo();
    EXPECT_EQ(FirstDifference(ComparablePlanStream(Plan()), before), "") << "after Undo";
    // The helper ends with the command redone. Callers rely on this: their checks after the call
    // look at the replayed plan, not just at the first run.
    Plan().OnRedo();
    EXPECT_EQ(FirstDifference(ComparablePlanStream(Plan()), after), "") << "after Redo";
  }
};

// S1 has no row above it that could become its parent.
TEST_F(BarchartStructureTest, DemoteOfTheFirstRowChangesNothingAndLeavesNoStep) {
  SelectIds({"S1"});
  const std::string before = ComparablePlanStream(Plan());
  View().OnDemoteTask();
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(FirstDifference(ComparablePlanStream(Plan()), before), "");
}

TEST_F(BarchartStructureTest, DemoteUnderTheOwnParentIsRefusedAndLeavesNoStep) {
  // The nearest row above A at its level or shallower is S1, its parent.
  SelectIds({"A"});
  const std::string before = ComparablePlanStream(Plan());
  // DemoteRow reports the refusal by its result. The command that follows works on the selection
  // and returns nothing, so it is judged by the plan and the undo count.
  EXPECT_FALSE(View().DemoteRow(RowOf("A")));
  View().OnDemoteTask();
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(FirstDifference(ComparablePlanStream(Plan()), before), "");
}

// The new parent is the nearest row above at the task's level or shallower. For D at level 0 the
// row directly above is C at level 1, which is passed over, so S3 takes D as its child after C.
TEST_F(BarchartStructureTest, DemoteMakesTheTaskTheLastChildAboveAndRedoReplaysThroughTheRealRow) {
  SelectIds({"D"});
  ExpectOneStepRoundTrip([this] { View().OnDemoteTask(); });
  EXPECT_EQ(ParentOf("D"), "S3");
  EXPECT_EQ(Task("D").SummaryLevel, 1);
  // Just the part before the first tab is compared. If there were no tab, find would return npos
  // and substr would take the whole text.
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo demote task D");
}

// Both rows are selected, yet C must move only as part of S3's branch: S3 goes from level 0 to 1
// and C from 1 to 2. A second demotion of C would show up as another level or parent.
TEST_F(BarchartStructureTest, DemoteOfASummaryWithItsChildrenMovesTheChildrenOnce) {
  // S3 and C go under S1 beside S2; C stays S3's child.
  SelectIds({"S3", "C"});
  ExpectOneStepRoundTrip([this] { View().OnDemoteTask(); });
  EXPECT_EQ(ParentOf("S3"), "S1");
  EXPECT_EQ(ParentOf("C"), "S3");
  EXPECT_EQ(Task("C").SummaryLevel, 2);
}

TEST_F(BarchartStructureTest, DemoteRemovesTheLinkBetweenTheTaskAndItsNewParent) {
  // S3 is D's predecessor and is about to become its parent, a pair that may not stay linked.
  ASSERT_TRUE(Plan().AddLink(Index("S3"), Index("D"), 0, kLinkFinishToStart, false));
  SelectIds({"D"});
  View().OnDemoteTask();
  EXPECT_EQ(ParentOf("D"), "S3");
  EXPECT_EQ(Plan().GetTaskFieldText(task_field::kPrecedingTasks, Task("D")), "");
  // The user is told which link went; a demote that removes none says nothing.
  ASSERT_EQ(MessageTexts().size(), 1U);
  // The message names the child first and the new parent second.
  EXPECT_NE(MessageTexts().front().find(": D - S3"), std::string::npos) << MessageTexts().front();
  Plan().OnUndo();
  // This also checks the undo: the link can be removed only if OnUndo has put it back.
  ASSERT_TRUE(Plan().RemoveLink(Index("S3"), Index("D"), 0, kLinkFinishToStart));
  // Selected again by ID, so the second demote does not depend on the selection that the first
  // demote and the undo left behind.
  SelectIds({"D"});
  View().OnDemoteTask();
  EXPECT_EQ(ParentOf("D"), "S3");
  // Still the one message from the first demote, since the list is never cleared.
  EXPECT_EQ(MessageTexts().size(), 1U);
}

TEST_F(BarchartStructureTest, PromoteOfALastChildMakesItTopLevel) {
  SelectIds({"C"});
  ExpectOneStepRoundTrip([this] { View().OnPromoteTask(); });
  EXPECT_EQ(ParentOf("C"), "");
  EXPECT_EQ(Task("C").SummaryLevel, 0);
}

// A goes from level 1 to 0 without changing its row. S2 below it is still at level 1 and so falls
// under A, which turns A into a summary.
TEST_F(BarchartStructureTest, PromoteOfALevelOneTaskAdoptsItsFollowingSiblings) {
  // A is followed by its sibling S2, whose child B stays with S2.
  SelectIds({"A"});
  ExpectOneStepRoundTrip([this] { View().OnPromoteTask(); });
  EXPECT_EQ(ParentOf("A"), "");
  EXPECT_EQ(Task("A").TaskType, kTaskSummary);
  EXPECT_EQ(ParentOf("S2"), "A");
  EXPECT_EQ(ParentOf("B"), "S2");
}

// S1 is already at level 0 and cannot rise. One such row stops the whole command, so A is not
// promoted on its own.
TEST_F(BarchartStructureTest, PromoteOfSeveralRowsWithATopLevelOneDoesNothing) {
  SelectIds({"S1", "A"});
  const std::string before = ComparablePlanStream(Plan());
  View().OnPromoteTask();
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(FirstDifference(ComparablePlanStream(Plan()), before), "");
}

TEST_F(BarchartStructureTest, OutlineAndLinkCommandsRefuseDuringARiskRun) {
  SelectIds({"D"});
  Plan().SetRiskRunning(true);
  const std::string before = ComparablePlanStream(Plan());
  View().OnDemoteTask();
  View().OnPromoteTask();
  // Switched off before the comparison, so the plan is judged in its normal state.
  Plan().SetRiskRunning(false);
  EXPECT_EQ(FirstDifference(ComparablePlanStream(Plan()), before), "");
  EXPECT_EQ(UndoCount(), 0);
  // Two equal texts, one for each of the two commands. The same refusal by the link command is
  // checked in LinkTasksRefusesABadTypeAMonitorAndARiskRun.
  EXPECT_EQ(MessageTexts(), std::vector<std::string>(2, "Sorry, this function is not available during a risk analysis"));
}

TEST_F(BarchartStructureTest, InsertUnderASummaryTakesTheRowsLevelAndParent) {
  View().Selection().Select(0, RowOf("B"));
  const int tasks = Plan().GetTaskCount();
  ExpectOneStepRoundTrip([this] { View().OnInsertTask(); });
  ASSERT_EQ(Plan().GetTaskCount(), tasks + 1);
  // A new task is appended to the records wherever its row is shown, so the old task count is its
  // index.
  const CTask& added = *Plan().GetTask(tasks);
  EXPECT_EQ(ParentOf(added.ID), "S2");
  // Level 2 is B's own level: S1 is 0, S2 is 1, B is 2.
  EXPECT_EQ(added.SummaryLevel, 2);
}

TEST_F(BarchartStructureTest, AnInsertedTaskShowsAtTheCurrentRowAfterTheCommandsUpdatesAndAfterRedo) {
  const int row = RowOf("B");
  View().Selection().Select(0, row);
  const std::vector<std::string> before = Shown();
  View().OnInsertTask();
  // The command picks the ID, so it is read back from the last record instead of being written
  // into the test.
  const std::string added = Plan().GetTask(Plan().GetTaskCount() - 1)->ID;
  // A reschedule and a general change keep the row where the user put it.
  Plan().RunTimeAnalysis(1, 0);
  Plan().UpdateViewBases(nullptr, kHintGeneral);
  std::vector<std::string> expected = before;
  // The new row takes B's place and pushes B down. With B at row 3 the list becomes S1, A, S2, the
  // new task, B, S3, C, D.
  expected.insert(expected.begin() + row, added);
  EXPECT_EQ(Shown(), expected);
  Plan().OnUndo();
  EXPECT_EQ(Shown(), before);
  // Redo has to bring back the row position as well as the task; a task merely appended again
  // would show elsewhere.
  Plan().OnRedo();
  EXPECT_EQ(Shown(), expected);
}

TEST_F(BarchartStructureTest, TheListIsFilteredAgainOnAStructureNoticeAndOnALevellingStepOnlyForItsFilter) {
  CTask task = Plan().GetRecords().GetDefaultTask();
  task.ID = "E";
  ASSERT_TRUE(Plan().AppendTask(task, false));
  // Looks at the list as it is displayed now and asks for no refresh, which is what lets the test
  // tell the two notices apart.
  const auto shows = [this](const std::string& id) {
    const std::vector<std::string> ids = Shown();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  // The last argument tells the kinds of notice apart: 9 is the levelling step, 10 the structure
  // change. E is in the plan by now but not yet in the list.
  Plan().UpdateViewTaskLists(nullptr, -1, -1, 9);
  EXPECT_FALSE(shows("E")) << "a levelling step leaves a list whose filter does not test scheduling";
  EXPECT_FALSE(View().FilterUsesBeenScheduled());
  Plan().UpdateViewTaskLists(nullptr, -1, -1, 10);
  EXPECT_TRUE(shows("E")) << "a structure change filters again";

  // A reference to the view's own filter, so the criterion added below counts without ApplyFilter.
  CFilter& filter = View().GetTaskList()->GetFilter();
  const int criterion = filter.AppendCriterion();
  ASSERT_GT(criterion, -1);
  // Naming the field is enough for the answer to turn from false to true; the criterion gets no
  // value to compare with.
  filter.GetCriterion(criterion).FieldName.SetField(Plan().GetTaskFields(), 153);
  EXPECT_TRUE(View().FilterUsesBeenScheduled());
}

TEST_F(BarchartStructureTest, StructureCommandsRefuseAFilterHidingParents) {
  CFilter& filter = View().GetTaskList()->GetFilter();
  // The view's filter is changed in place and not applied again, so D's row can still be found
  // below.
  filter.SetShowParentTasks(false);
  ASSERT_GT(filter.AppendCriterion(), -1);
  View().Selection().Select(0, RowOf("D"));
  const std::string before = ComparablePlanStream(Plan());
  View().OnInsertTask();
  View().OnDemoteTask();
  EXPECT_EQ(FirstDifference(ComparablePlanStream(Plan()), before), "");
  EXPECT_EQ(UndoCount(), 0);
  ASSERT_EQ(Prompt().Messages().size(), 2u);
  // rfind with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(MessageTexts()[0].rfind("This operation is only available when the filtering", 0), 0u);
}

TEST_F(BarchartStructureTest, DeletingASummaryRowTakesItsBranchInOneStep) {
  // The link crosses the edge of the deleted branch: B goes and C stays. Undo must restore it
  // together with the tasks for the streams to match.
  ASSERT_TRUE(Plan().AddLink(Index("B"), Index("C"), 1, kLinkFinishToStart, false));
  SelectIds({"S1"});
  ExpectOneStepRoundTrip([this] { View().OnEditDelete(); });
  // Only S1 was selected, yet A, S2 and B are gone with it.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"S3", "C", "D"}));
}

TEST_F(BarchartStructureTest, DeleteWithATextBoxSelectedDeletesOnlyTheBoxAsOneStep) {
  // This reference is used through delete, undo and redo, so it follows the same list in the
  // view's settings all the way.
  auto& items = View().Settings().m_freeTextItems;
  for (const char* text : {"first", "second", "third"}) {
    CFreeTextItem item;
    item.text = text;
    items.push_back(item);
  }
  SelectIds({"A"});
  // A row and a text box are now selected together. The delete must take the box and leave the row
  // alone.
  View().SelectFreeText(1);
  const int tasks = Plan().GetTaskCount();
  View().OnEditDelete();
  EXPECT_EQ(Plan().GetTaskCount(), tasks) << "the selected rows stay";
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[1].text, "third");
  // -1 means no box is selected; index 1 would now point to "third".
  EXPECT_EQ(View().SelectedFreeText(), -1);
  EXPECT_EQ(UndoCount(), 1);
  Plan().OnUndo();
  ASSERT_EQ(items.size(), 3U);
  // Undo puts the box back at its old position, between the other two and not at the end.
  EXPECT_EQ(items[1].text, "second");
  Plan().OnRedo();
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[1].text, "third");
}

TEST_F(BarchartStructureTest, DeletingTheLastRowsOfAViewScrolledToItsEndMovesItsFirstRowBack) {
  View().ScrollRowsTo(RowOf("D"));
  // If the view had not scrolled this far, the check at the end would hold without anything having
  // moved.
  ASSERT_EQ(View().Geometry().m_firstVisibleRow, RowOf("D"));
  // S3 takes C with it, which leaves five of seven rows. The first visible row was 6, so an
  // unchanged value would fail the comparison with 5.
  SelectIds({"S3"});
  View().OnEditDelete();
  const int shown = View().GetTaskList()->GetVisibleCount();
  EXPECT_LE(View().Geometry().m_firstVisibleRow, shown) << "not left past the end of the list";
}

TEST_F(BarchartStructureTest, DeleteInCellModeEmptiesTheCellsAsOneStep) {
  // The second column (the description) of A and B.
  View().Selection().Select(1, RowOf("A"));
  View().Selection().AddCell(1, RowOf("B"));
  // In row mode the same delete would remove the tasks and not empty their cells.
  ASSERT_TRUE(View().Selection().IsCellMode());
  const int field = View().Settings().m_columns[1].GetFieldId(Plan().GetTaskFields());
  // Filled before the round trip, so that the snapshot before the delete has texts to lose and to
  // get back.
  Plan().SetTaskField(Index("A"), field, &Task("A"), "alpha", false);
  Plan().SetTaskField(Index("B"), field, &Task("B"), "beta", false);
  const int tasks = Plan().GetTaskCount();
  ExpectOneStepRoundTrip([this] { View().OnEditDelete(); });
  EXPECT_EQ(Plan().GetTaskCount(), tasks);
  EXPECT_EQ(Plan().GetTaskFieldText(field, Task("A")), "");
  EXPECT_EQ(Plan().GetTaskFieldText(field, Task("B")), "");
}

TEST_F(BarchartStructureTest, DeleteOnEveryCellOfARowIsUndoneToTheTaskItWasWithNoNudgeLeft) {
  Plan().SetTaskField(Index("D"), task_field::kDescription, &Task("D"), "Deliver", false);
  // Settles the dates before the start is noted, so that a later difference can come only from the
  // delete or its undo.
  Plan().RunTimeAnalysis(0, 0);
  const int columns = View().Settings().ColumnCount();
  bool hasStart = false;
  // The start must be among the emptied cells, because a nudge left by editing it is what this
  // test looks for.
  for (int column = 0; column < columns; ++column)
    hasStart |= View().Settings().m_columns[static_cast<std::size_t>(column)].GetFieldId(Plan().GetTaskFields()) ==
                task_field::kStart;
  ASSERT_TRUE(hasStart) << "the default sheet shows the start";
  View().Selection().Select(0, RowOf("D"));
  // Reaching from column 0 to the last column covers the whole row but stays a cell selection;
  // column -1 would have selected the row itself.
  View().Selection().ExtendTo(columns - 1, RowOf("D"));
  ASSERT_FALSE(View().Selection().IsRowMode());
  const int start = Task("D").Start;
  ExpectOneStepRoundTrip([this] { View().OnEditDelete(); });
  EXPECT_NE(Plan().GetTaskFieldText(task_field::kDescription, Task("D")), "Deliver") << "the cells are emptied";
  // The round trip ended with a redo, so the step is undone once more before the old values are
  // checked.
  Plan().OnUndo();
  EXPECT_EQ(Task("D").NudgeDate, 0);
  EXPECT_EQ(Task("D").Start, start);
  EXPECT_EQ(Plan().GetTaskFieldText(task_field::kDescription, Task("D")), "Deliver");
  EXPECT_EQ(Task("D").RemainingDuration, 4);
}

TEST_F(BarchartStructureTest, DissolveJoinsEveryPredecessorToEverySuccessorInOneStep) {
  for (const char* id : {"P1", "P2", "X", "N1", "N2", "N3"}) AddTopTask(id);
  // X gets two predecessors and three successors. Dissolving it must replace these five links by 2
  // x 3 = 6 direct ones.
  for (const char* from : {"P1", "P2"}) ASSERT_TRUE(Plan().AddLink(Index(from), Index("X"), 0, kLinkFinishToStart, false));
  for (const char* to : {"N1", "N2", "N3"}) ASSERT_TRUE(Plan().AddLink(Index("X"), Index(to), 0, kLinkFinishToStart, false));
  View().Selection().Select(0, RowOf("X"));
  ExpectOneStepRoundTrip([this] { View().OnDissolveTask(); });
  // -1 is the index of an ID the plan does not have.
  EXPECT_EQ(Index("X"), -1);
  for (const char* from : {"P1", "P2"})
    EXPECT_EQ(Plan().GetTaskFieldText(task_field::kSucceedingTasks, Task(from)), "N1;N2;N3") << from;
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo Dissolve task X");
}

TEST_F(BarchartStructureTest, DissolveOfTwoRowsIsRefused) {
  SelectIds({"C", "D"});
  const std::string before = ComparablePlanStream(Plan());
  View().OnDissolveTask();
  EXPECT_EQ(FirstDifference(ComparablePlanStream(Plan()), before), "");
  // Comparing the whole list also proves that there was no second message.
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Sorry, you can't dissolve more than one task at once"});
}


TEST_F(BarchartStructureTest, LinkTasksChainsTheSelectedRowsInScreenOrder) {
  View().Selection().Select(-1, RowOf("A"));
  View().Selection().AddCell(-1, RowOf("B"));
  // AddCell picks single rows, so S2, S3 and C between the chosen ones stay out of the chain. The
  // links are A to B and B to D, with none from A to D.
  View().Selection().AddCell(-1, RowOf("D"));
  ExpectOneStepRoundTrip([this] { EXPECT_TRUE(View().LinkSelectedRows(0, "", "")); });
  EXPECT_EQ(Plan().GetTaskFieldText(task_field::kSucceedingTasks, Task("A")), "B");
  EXPECT_EQ(Plan().GetTaskFieldText(task_field::kSucceedingTasks, Task("B")), "D");
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo multiple links");
}

TEST_F(BarchartStructureTest, LadderLinksStartsAndFinishesAfterTheOldSuccessors) {
  // An older successor that the ladder must neither replace nor drop.
  ASSERT_TRUE(Plan().AddLink(Index("A"), Index("D"), 0, kLinkFinishToStart, false));
  View().Selection().Select(-1, RowOf("A"));
  View().Selection().AddCell(-1, RowOf("B"));
  ASSERT_TRUE(View().LinkSelectedRows(3, "1", "2"));
  // A bit set of what was found: the bit numbered by the link's kind for links to B, and bit 8 for
  // the old link to D. This needs the kinds to be below 8.
  int kinds = 0;
  const CTask& a = Task("A");
  for (int i = 0; i < a.SuccessorCount; ++i) {
    // A task's links lie together, predecessors first. With FirstLink 10 and two predecessors, its
    // first successor would be link 12.
    const CLink& link = *Plan().GetLink(a.FirstLink + a.PredecessorCount + i);
    if (link.Task == Index("B")) kinds |= 1 << link.Kind;
    if (link.Task == Index("D")) kinds |= 1 << 8;
  }
  // Equality also fails for an extra kind of link between A and B.
  EXPECT_EQ(kinds, (1 << kLinkStartToStart) | (1 << kLinkFinishToFinish) | (1 << 8));
}

TEST_F(BarchartStructureTest, LinkTasksRefusesABadTypeAMonitorAndARiskRun) {
  View().Selection().Select(-1, RowOf("C"));
  View().Selection().AddCell(-1, RowOf("D"));
  const std::string before = ComparablePlanStream(Plan());
  // Type 4 is refused silently: the two messages expected at the end belong to the risk run and
  // the monitor.
  EXPECT_FALSE(View().LinkSelectedRows(4, "", ""));
  Plan().SetRiskRunning(true);
  EXPECT_FALSE(View().LinkSelectedRows(0, "", ""));
  Plan().SetRiskRunning(false);
  Task("D").TaskType = kTaskMonitor;
  EXPECT_FALSE(View().LinkSelectedRows(0, "", ""));
  // The test changed the type itself, so it is put back before the streams are compared.
  Task("D").TaskType = kTaskNormal;
  EXPECT_EQ(FirstDifference(ComparablePlanStream(Plan()), before), "");
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Sorry, this function is not available during a risk analysis",
                                                      "You cannot link monitor tasks."}));
}

TEST_F(BarchartStructureTest, UnlinkRemovesOnlyTheLinksAmongTheSelectedTasks) {
  ASSERT_TRUE(Plan().AddLink(Index("A"), Index("B"), 0, kLinkFinishToStart, false));
  ASSERT_TRUE(Plan().AddLink(Index("B"), Index("C"), 0, kLinkFinishToStart, false));
  // C is selected but D is not. A link goes only when both its ends are selected, so this one must
  // survive.
  ASSERT_TRUE(Plan().AddLink(Index("C"), Index("D"), 0, kLinkFinishToStart, false));
  View().Selection().Select(-1, RowOf("A"));
  View().Selection().AddCell(-1, RowOf("B"));
  View().Selection().AddCell(-1, RowOf("C"));
  ExpectOneStepRoundTrip([this] { View().OnUnlinkTasks(); });
  EXPECT_EQ(Plan().GetTaskFieldText(task_field::kSucceedingTasks, Task("A")), "");
  EXPECT_EQ(Plan().GetTaskFieldText(task_field::kSucceedingTasks, Task("B")), "");
  EXPECT_EQ(Plan().GetTaskFieldText(task_field::kSucceedingTasks, Task("C")), "D");
}

TEST_F(BarchartStructureTest, FillDownCopiesTheFirstRowAndKeepsTheBulkEditFlag) {
  const int field = View().Settings().m_columns[1].GetFieldId(Plan().GetTaskFields());
  Plan().SetTaskField(Index("A"), field, &Task("A"), "alpha", false);
  // The second pass runs with time analysis already suspended. The command must leave the flag as
  // it found it, not simply clear it.
  for (const bool suspended : {false, true}) {
    SCOPED_TRACE(suspended);
    Plan().Context().SetTimeAnalysisSuspended(suspended);
    View().Selection().Select(1, RowOf("A"));
    View().Selection().ExtendTo(1, RowOf("B"));
    ASSERT_TRUE(View().CanFillDown());
    // After the first pass S2 and B already hold "alpha", so the second fill changes no text and
    // would fail the check that the plan differs.
    if (!suspended) {
      ExpectOneStepRoundTrip([this] { View().OnFillDown(); });
    } else {
      View().OnFillDown();
    }
    EXPECT_EQ(Plan().Context().IsTimeAnalysisSuspended(), suspended);
    // The range from A to B includes S2, the row between them.
    for (const char* id : {"S2", "B"}) EXPECT_EQ(Plan().GetTaskFieldText(field, Task(id)), "alpha") << id;
  }
  Plan().Context().SetTimeAnalysisSuspended(false);
}

TEST_F(BarchartStructureTest, FillDownIsOffForRowsWithDifferentColumns) {
  View().Selection().Select(1, RowOf("A"));
  // The two cells share no column, so there is no first cell to copy down from.
  View().Selection().AddCell(2, RowOf("B"));
  EXPECT_FALSE(View().CanFillDown());
}

}  // namespace
}  // namespace quel
