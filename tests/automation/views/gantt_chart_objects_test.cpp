// The Gantt chart pane from a script: cell texts, the active cell and the
// selection by 1-based rows and columns, a task's row, the task list's rows
// and their objects, over the real barchart of the sample plan's window.
#include <gtest/gtest.h>

#include "model/filters/filter.h"
#include "model/filters/filter_criterion.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "platform/automation/enum_variant.h"
#include "tests/automation/views/view_plan_fixture.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/editing/barchart_keys.h"
#include "views/barchart/editing/cell_selection.h"
#include "views/barchart/geometry/barchart_rows.h"

namespace quel {
namespace {

// The field that the re-sort test uses as its sort key.
constexpr int kIdField = 0;

// The tests drive the chart through late-bound calls and compare the answers with the view's own
// rows, columns and selection. Script rows and columns count from 1 while the view's count from 0,
// so the helpers and comparisons shift by one.
class GanttChartObjectsTest : public ViewPlanAutomationTest {
 protected:
  void SetUp() override {
    ViewPlanAutomationTest::SetUp();
    gantt_ = Object(*plan_, "ActiveGanttChart");
    ASSERT_TRUE(gantt_);
    // The counts are taken once, before a test changes anything, so a test that hides a task can
    // still compare with the full number of rows. Row 4 is used below, hence the demand for more
    // than three.
    rows_ = Chart().Rows().RowCount();
    columns_ = Chart().Settings().ColumnCount();
    ASSERT_GT(rows_, 3);
    ASSERT_GT(columns_, 1);
  }
  void TearDown() override {
    // The chart object is released before the base takes down the plan and its windows.
    gantt_ = Ref<Dispatch>();
    ViewPlanAutomationTest::TearDown();
  }
  InvokeResult CellText(int row, int column) {
    return Call(*gantt_, "GetCellText", {Variant::I4(row), Variant::I4(column)});
  }
  InvokeResult SetActive(int row, int column) {
    return Call(*gantt_, "SetActiveCell", {Variant::I4(row), Variant::I4(column)});
  }
  InvokeResult Select(int row, int column, bool keep) {
    return Call(*gantt_, "SetSelection", {Variant::I4(row), Variant::I4(column), Variant::Bool(keep)});
  }
  // The cell comes back through by-reference arguments, so both variables start as integers and
  // have to live until the call returns. The result is 1-based.
  std::pair<int, int> ActiveCell() {
    Variant row = Variant::I4(0);
    Variant column = Variant::I4(0);
    const InvokeResult got = Call(*gantt_, "GetActiveCell", {Variant::ByRef(row), Variant::ByRef(column)});
    EXPECT_EQ(got.hr, S_OK);
    return {static_cast<int>(row.IntValue()), static_cast<int>(column.IntValue())};
  }
  // A result of 0 means that the id has no row: it is unknown, differs in letter case, or its task
  // is hidden at the moment.
  int TaskRow(const std::string& id) {
    return static_cast<int>(Call(*gantt_, "GetTaskRow", {Variant::Text(id)}).value.IntValue());
  }
  Ref<Dispatch> RowObjects() { return Object(*Object(*gantt_, "TaskList"), "Tasks"); }
  // This is the view's own task list. Changing its filter, sort or collapsed tasks does not move
  // the rows until they are rebuilt or the list is applied again.
  CTaskList& List() { return *Chart().GetTaskList(); }
  // The text the sheet shows in a cell, read from the view's own cells.
  std::string Shown(int row, int column) {
    // A row is first turned into a task index, because sorting, filtering and collapsing make the
    // two differ. Cell (3, 2) reads the task at row index 2 and the field of column index 1.
    const CTask& task = *Document().GetTask(Chart().Rows().GetTaskAtRow(row - 1));
    const int field = Chart().Settings().m_columns[static_cast<std::size_t>(column - 1)].m_field.GetFieldId();
    return Chart().Cells()->GetCellText(field, task, column - 1, false, 0);
  }

  Ref<Dispatch> gantt_;
  int rows_ = 0;
  int columns_ = 0;
};

TEST_F(GanttChartObjectsTest, TheActiveGanttChartIsAGanttChartAndTheOtherKindGettersGiveNothing) {
  EXPECT_EQ(InterfaceName(*gantt_), "_GanttChart");
  const InvokeResult view = Get(*plan_, "ActiveView");
  ASSERT_EQ(view.hr, S_OK);
  // The generic getter hands the view out as VT_UNKNOWN; the interface name tells which kind of
  // view it is.
  EXPECT_EQ(view.value.Type(), VT_UNKNOWN);
  EXPECT_EQ(InterfaceName(*view.value.ObjectValue()), "_GanttChart");
  // A getter for another kind of view is no error while a Gantt chart is active: it succeeds and
  // gives a null object, so a script has to test the object and not the error.
  for (const char* getter : {"ActiveResourceGraph", "ActiveResourceSheet", "ActivePrecedenceNetwork"}) {
    const InvokeResult none = Get(*plan_, getter);
    EXPECT_EQ(none.hr, S_OK) << getter;
    EXPECT_EQ(none.value.ObjectValue(), nullptr) << getter;
  }
}

TEST_F(GanttChartObjectsTest, CellsOutsideTheSheetAreRefusedAndAFailureLeavesTheNextCallAlone) {
  const InvokeResult last = CellText(1, columns_);
  ASSERT_EQ(last.hr, S_OK);
  EXPECT_EQ(last.value.TextValue(), Shown(1, columns_));
  EXPECT_EQ(CellText(1, 1).value.TextValue(), Shown(1, 1));
  struct Case {
    int row;
    int column;
  };
  // The four cells lie one step outside the right, upper, lower and left edge. Row or column 0 is
  // refused here, although SetSelection accepts it.
  for (const Case bad : {Case{1, columns_ + 1}, Case{0, 1}, Case{rows_ + 1, 1}, Case{1, 0}}) {
    const InvokeResult refused = CellText(bad.row, bad.column);
    EXPECT_EQ(ErrorNumber(refused), 5001) << bad.row << "," << bad.column;
    EXPECT_EQ(Description(refused), "Error - Value is out of range.");
    EXPECT_TRUE(refused.value.IsEmpty());
  }
  ASSERT_EQ(SetActive(3, 2).hr, S_OK);
  EXPECT_EQ(ActiveCell(), std::make_pair(3, 2));
  // The last row and column are still inside; one more in either direction is refused below.
  EXPECT_EQ(SetActive(rows_, columns_).hr, S_OK);
  EXPECT_EQ(ActiveCell(), std::make_pair(rows_, columns_));
  EXPECT_EQ(ErrorNumber(SetActive(rows_ + 1, 1)), 5001);
  EXPECT_EQ(ErrorNumber(SetActive(1, columns_ + 1)), 5001);
  EXPECT_EQ(ActiveCell(), std::make_pair(rows_, columns_)) << "a refused move changes nothing";
}

TEST_F(GanttChartObjectsTest, ARowNumberAsATextIsTheDispatchLayersTypeMismatch) {
  // The text cannot be converted to a row number, so the plain type mismatch code is expected in
  // place of a number of the interface such as 5001.
  const InvokeResult refused = Call(*gantt_, "GetCellText", {Variant::Text("three"), Variant::I4(1)});
  EXPECT_EQ(refused.hr, DISP_E_TYPEMISMATCH);
}

TEST_F(GanttChartObjectsTest, SelectionsOfWholeRowsAndAddedCells) {
  // Column 0 stands for the whole row, and row 0 is taken as the first row, so the view reports
  // row index 0 and the active cell reads (1, 1).
  ASSERT_EQ(Select(0, 0, false).hr, S_OK);
  EXPECT_TRUE(Chart().Selection().IsRowMode());
  EXPECT_EQ(Chart().Selection().GetSelectedRows(), std::vector<int>{0});
  EXPECT_EQ(ActiveCell(), std::make_pair(1, 1)) << "a whole row counts as the first column";

  ASSERT_EQ(Select(2, 3, false).hr, S_OK);
  const std::vector<CellBlock> single = Chart().Selection().Blocks();
  EXPECT_EQ(Select(3, 0, true).hr, S_OK) << "a whole row does not join cells, and still succeeds";
  // The blocks are compared as a whole, so the ignored row may neither add a block nor alter the
  // existing one.
  EXPECT_EQ(Chart().Selection().Blocks(), single);
  EXPECT_EQ(ActiveCell(), std::make_pair(2, 3));
  // A single cell does join the selection: there are two blocks now, and the active cell follows
  // to the added one.
  ASSERT_EQ(Select(4, 2, true).hr, S_OK);
  EXPECT_EQ(Chart().Selection().Blocks().size(), 2u);
  EXPECT_EQ(ActiveCell(), std::make_pair(4, 2));
  EXPECT_EQ(ErrorNumber(Select(rows_ + 1, 0, false)), 5001);
  EXPECT_EQ(ErrorNumber(Select(1, columns_ + 1, true)), 5001);
  EXPECT_EQ(ErrorNumber(Select(-1, 0, false)), 5001);
}

TEST_F(GanttChartObjectsTest, TheActiveCellWithoutACurrentCellAndOnTheEmptyRow) {
  Chart().Selection().Clear();
  // With nothing selected the answer is the first cell and not an error or zeros.
  EXPECT_EQ(ActiveCell(), std::make_pair(1, 1));
  // The view is moved directly, because SetActiveCell refuses this row. Index rows_ is one past
  // the last task's row, so the script sees it as rows_ + 1.
  Chart().MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, 0, rows_, false, CellMove::New);
  EXPECT_EQ(ActiveCell().first, rows_ + 1);
}

TEST_F(GanttChartObjectsTest, AMoveSelectsTheTaskThatTheCurrentTaskIsThen) {
  // The row is looked up by id, so the test does not depend on where the sample plan puts the
  // task.
  const int row = TaskRow("A1020");
  ASSERT_GT(row, 0);
  ASSERT_EQ(Select(row, 0, false).hr, S_OK);
  int task = -1;
  ASSERT_TRUE(Chart().GetCurrentTask(&task));
  EXPECT_EQ(Document().GetTask(task)->ID, "A1020");
  EXPECT_EQ(Call(*gantt_, "GetCellText", {Variant::I4(row), Variant::I4(1)}).value.TextValue(), Shown(row, 1));
}

TEST_F(GanttChartObjectsTest, TaskRowsCloseUpUnderACollapsedSummaryAndIgnoreOtherLetterCase) {
  const int summary = TaskRow("A1000");
  const int child = TaskRow("A1010");
  const int below = TaskRow("A2000");
  ASSERT_GT(child, summary);
  ASSERT_GT(below, child);
  EXPECT_EQ(TaskRow("a1010"), 0);
  EXPECT_EQ(TaskRow("NO SUCH TASK"), 0);
  int index = -1;
  ASSERT_TRUE(Document().FindTaskIndexById("A1000", index));
  // CollapseTask takes a document index and not a row, hence the lookup by id. The row map changes
  // with the RebuildRows that follows.
  List().CollapseTask(index, true);
  Chart().RebuildRows();
  EXPECT_EQ(TaskRow("A1010"), 0);
  EXPECT_EQ(TaskRow("A1000"), summary);
  // A2000 comes directly under the summary, so all rows between the two are gone and not just that
  // of A1010.
  EXPECT_EQ(TaskRow("A2000"), summary + 1) << "the rows below close up";
  EXPECT_EQ(Get(*RowObjects(), "Count").value.IntValue(), Chart().Rows().RowCount());
}

TEST_F(GanttChartObjectsTest, AFilterAppliedAgainHidesItsTaskAndTheRowsCountAnew) {
  // No field is set on the criterion, so its preset field is the one compared with A1020. The test
  // is "not equal", which lets all tasks but that one through.
  CFilter filter(&Document().GetTaskFields());
  FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
  criterion.Test = kFilterNotEqual;
  criterion.Selection = "A1020";
  // Storing the filter does not hide anything yet; ApplyFilterAndSort evaluates it and rebuilds
  // the rows.
  List().GetFilter() = filter;
  ASSERT_GT(TaskRow("A1020"), 0) << "nothing changes before the call";
  ASSERT_EQ(Call(*Object(*gantt_, "TaskList"), "ApplyFilterAndSort").hr, S_OK);
  EXPECT_EQ(TaskRow("A1020"), 0);
  EXPECT_EQ(Get(*RowObjects(), "Count").value.IntValue(), rows_ - 1);
}

TEST_F(GanttChartObjectsTest, ARowObjectFindsItsTaskByIdAndFailsOnceAResortMovedIt) {
  const Ref<Dispatch> details = RowObjects();
  const Ref<Dispatch> first = Object(*details, "Item", {Variant::Text("A1000")});
  ASSERT_TRUE(first);
  EXPECT_EQ(Get(*Object(*first, "Task"), "ID").value.TextValue(), "A1000");
  // Looking up a row by id respects letter case, as GetTaskRow does, but a miss is an error here
  // and not a 0.
  EXPECT_EQ(ErrorNumber(Get(*details, "Item", {Variant::Text("a1000")})), 5000);
  EXPECT_EQ(Get(*Object(*Object(*details, "Item", {Variant::I4(2)}), "Task"), "ID").value.TextValue(),
            Document().GetTask(Chart().Rows().GetTaskAtRow(1))->ID);

  CSortSpec sort(&Document().GetTaskFields());
  CSortKey& key = sort.GetKey(sort.AddKey());
  key.Field = CFieldName(Document().GetTaskFields(), kIdField);
  // Descending order moves A1000 away from the row where its object was taken.
  key.Descending = true;
  List().GetSortSpec() = sort;
  ASSERT_EQ(Call(*Object(*gantt_, "TaskList"), "ApplyFilterAndSort").hr, S_OK);
  // A held row object does not follow its task to the new row but fails, so a script has to fetch
  // it again after a sort.
  const InvokeResult moved = Get(*first, "Task");
  EXPECT_EQ(ErrorNumber(moved), 6500);
  EXPECT_EQ(Description(moved), "Error - This object doesn't belong to a valid view.");
  // The collection taken before the sort still works and finds the task at its new row.
  const Ref<Dispatch> again = Object(*details, "Item", {Variant::Text("A1000")});
  EXPECT_EQ(Get(*Object(*again, "Task"), "ID").value.TextValue(), "A1000");
}

TEST_F(GanttChartObjectsTest, TheRowEnumeratorWalksTheRowsInOrder) {
  const Ref<Dispatch> walker(Get(*RowObjects(), "_NewEnum").value.ObjectValue());
  auto& enumerator = dynamic_cast<EnumVariant&>(*walker);
  std::vector<Variant> all;
  // One more than the number of rows is asked for, so a surplus entry would show in the size
  // check; the enumerator simply stops at the end.
  enumerator.Next(static_cast<std::size_t>(rows_) + 1, all);
  ASSERT_EQ(static_cast<int>(all.size()), rows_);
  EXPECT_EQ(all.front().Type(), VT_DISPATCH);
  EXPECT_EQ(Get(*Object(*all.back().ObjectValue(), "Task"), "ID").value.TextValue(),
            Document().GetTask(Chart().Rows().GetTaskAtRow(rows_ - 1))->ID);
}

TEST_F(GanttChartObjectsTest, APrintWithoutAPrinterIsToldByTheViewAndTheCallStillSucceeds) {
  // Cleared first, so the message checked below can come from no earlier call.
  context_.m_strLastError.clear();
  EXPECT_EQ(Call(*gantt_, "PrintGanttChart").hr, S_OK);
  EXPECT_EQ(context_.m_strLastError, "Failed to create the printer DC");
}

TEST_F(GanttChartObjectsTest, EveryMemberRefusesWhileAModalFormShows) {
  // The form blocks methods and property reads alike with 5004. The last call shows that the
  // refusals leave nothing behind once the form is gone.
  host_.SetModalFormShowing(true);
  EXPECT_EQ(ErrorNumber(CellText(1, 1)), 5004);
  EXPECT_EQ(ErrorNumber(Get(*gantt_, "TaskList")), 5004);
  host_.SetModalFormShowing(false);
  EXPECT_EQ(CellText(1, 1).hr, S_OK);
}

}  // namespace
}  // namespace quel
