// The Dates, Constraints and Costs pages with the real plan, field setter
// and undo history: which cells edit, what an edit records, the layout, the
// constraint date rules and the cost texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "document/task_edit/constraints_page.h"
#include "document/task_edit/dates_page.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

namespace tf = task_field;

// One normal task T of 5 days in a new plan.
class DetailDatesTest : public ::testing::Test {
 protected:
  // The record is filled in directly, not through the field setter, so the ID index has to be
  // invalidated by hand. Analyse comes last because it needs the duration and also drops any undo
  // steps the setup left behind.
  DetailDatesTest() : plan(context.MakeNewPlan()) {
    task = plan->AppendNewTask(false);
    plan->GetTask(task)->ID = "T";
    plan->GetTask(task)->RemainingDuration = 5 * plan->GetSubUnitsPerDay();
    plan->GetRecords().InvalidateTaskIdIndex();
    context.Context().events.SetStartupComplete(true);
    Analyse();
  }
  void Analyse() {
    // Dates are calculated first and the undo list emptied afterwards, so a test can count its own
    // steps from zero.
    plan->RunTimeAnalysis(0, 0);
    plan->ClearUndoList();
  }
  // Looks the record up again on each call, so no test holds a reference across an edit, undo or
  // redo.
  CTask& Task() { return *plan->GetTask(task); }
  std::string Field(int field) { return plan->GetTaskFieldText(field, Task()); }
  const PlanUndoHistory& History() const { return plan->GetUndoHistory(); }
  std::string NewestStep() const {
    // An empty history gives an empty string, so a comparison with a step name fails instead of
    // dereferencing null.
    return History().GetNewestUndo() != nullptr ? History().GetNewestUndo()->GetDescription() : std::string();
  }
  std::string DayText(int days, bool finish = false) {
    // Days are counted from the task's current start and may be negative: DayText(-2) is two days
    // before it. The text therefore changes once an edit has moved the start.
    return plan->FormatDate(Task().Start + days * plan->GetSubUnitsPerDay(), finish);
  }

  // Declared before plan because the constructor makes the plan from it, and so that the plan is
  // destroyed first.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  int task = -1;
};

TEST_F(DetailDatesTest, LabelsTitleAndColours) {
  CTaskBoxDates page;
  const GridCellModel& start = page.StartGrid().Cells();
  const GridCellModel& finish = page.FinishGrid().Cells();
  ASSERT_EQ(start.RowCount(), 8);
  EXPECT_EQ(start.GetItemText(0, 0), "Start Dates");
  EXPECT_EQ(start.GetItemText(6, 0), "Total Start Float");
  EXPECT_EQ(finish.GetItemText(0, 0), "Finish Dates");
  EXPECT_EQ(finish.GetItemText(1, 0), "Finish");
  EXPECT_EQ(finish.GetItemText(7, 0), "Free Finish Float");
  // Must hold before element 0 is read below. The one merged range is the title, across columns 0
  // to 1.
  ASSERT_EQ(start.MergedCells().size(), 1u);
  EXPECT_EQ(start.MergedCells()[0].first, 0);
  EXPECT_EQ(start.MergedCells()[0].last, 1);
  // A cell without a background yields 0 here, which fails the comparison instead of throwing.
  EXPECT_EQ(start.Cell(0, 0)->background.value_or(0), 0xFAAA7Au);
  EXPECT_EQ(finish.Cell(3, 0)->background.value_or(0), 0xFDD9C4u);
  EXPECT_TRUE(finish.Cell(3, 0)->readOnly);
}

TEST_F(DetailDatesTest, EditableCellsByTaskType) {
  struct Case {
    int type;
    bool actualStart;
    bool actualFinish;
  };
  // Each entry gives the type, then whether the actual start and the actual finish can be edited.
  // A start milestone takes just the start and a finish milestone just the finish; the baseline
  // cells stay editable for all six types.
  const Case cases[] = {{kTaskNormal, true, true},     {kTaskSummary, false, false},
                        {kTaskStartMilestone, true, false}, {kTaskMonitor, false, false},
                        {kTaskHammock, false, false},  {kTaskFinishMilestone, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Task().TaskType = c.type;
    // A new page for each type, so no cell state from the previous type can carry over.
    CTaskBoxDates page;
    page.SetTask(plan.get(), task);
    page.UpdatePage();
    EXPECT_EQ(page.StartGrid().Cells().IsCellEditable(CDateGrid::kActualRow, 1), c.actualStart);
    EXPECT_EQ(page.FinishGrid().Cells().IsCellEditable(CDateGrid::kActualRow, 1), c.actualFinish);
    EXPECT_TRUE(page.StartGrid().Cells().IsCellEditable(CDateGrid::kBaselineRow, 1));
    EXPECT_TRUE(page.FinishGrid().Cells().IsCellEditable(CDateGrid::kBaselineRow, 1));
    // Row 1 holds the current date and rows 4 to 7 the other calculated values; none of them
    // accepts typing, whatever the task type.
    for (int row : {1, 4, 5, 6, 7}) EXPECT_FALSE(page.StartGrid().Cells().IsCellEditable(row, 1)) << row;
  }
}

TEST_F(DetailDatesTest, DeleteClearsBaselineStartAsOneNamedStep) {
  // Written straight into the record, so it leaves no undo step and the count of 1 below belongs
  // to the delete alone.
  Task().TargetStart = Task().Start;
  CTaskBoxDates page;
  page.SetTask(plan.get(), task);
  page.UpdatePage();
  GridCellModel& cells = page.StartGrid().Cells();
  // The baseline has to be visible first, or the empty text after the delete would prove nothing.
  ASSERT_FALSE(cells.GetItemText(CDateGrid::kBaselineRow, 1).empty());
  cells.SetFocusCell({CDateGrid::kBaselineRow, 1});
  EXPECT_TRUE(cells.PressDelete());
  EXPECT_EQ(Task().TargetStart, 0);
  EXPECT_EQ(cells.GetItemText(CDateGrid::kBaselineRow, 1), "");
  ASSERT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(NewestStep(), "Baseline Start");
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(DetailDatesTest, SameDateOrNoDateRecordsNothing) {
  CTaskBoxDates page;
  page.SetTask(plan.get(), task);
  page.UpdatePage();
  GridCellModel& cells = page.StartGrid().Cells();
  const std::string before = cells.GetItemText(CDateGrid::kActualRow, 1);
  // The cell's own text is committed unchanged. False here means that nothing was changed, and the
  // history stays empty.
  EXPECT_FALSE(cells.CommitText(CDateGrid::kActualRow, 1, before));
  // The baseline is empty to begin with; text that gives no date leaves it at 0 and records no
  // step either.
  EXPECT_FALSE(cells.CommitText(CDateGrid::kBaselineRow, 1, "no date"));
  EXPECT_EQ(cells.GetItemText(CDateGrid::kBaselineRow, 1), "");
  EXPECT_EQ(History().GetUndoCount(), 0);
  EXPECT_EQ(Task().TargetStart, 0);
}

TEST_F(DetailDatesTest, AcceptedActualStartReloadsMovedDates) {
  CTaskBoxDates page;
  page.SetTask(plan.get(), task);
  page.UpdatePage();
  // Actual dates lie before the data date.
  const std::string later = DayText(-2);
  // Kept so that the test can show the start really moved; a match with the plan's field alone
  // would also hold if nothing had happened.
  const std::string startBefore = page.StartGrid().Cells().GetItemText(1, 1);
  ASSERT_TRUE(page.StartGrid().Cells().CommitText(CDateGrid::kActualRow, 1, later));
  EXPECT_EQ(NewestStep(), "Actual Start");
  // The current start and finish moved with it and show at once.
  EXPECT_EQ(page.StartGrid().Cells().GetItemText(1, 1), Field(tf::kStart));
  EXPECT_NE(page.StartGrid().Cells().GetItemText(1, 1), startBefore);
  EXPECT_EQ(page.FinishGrid().Cells().GetItemText(1, 1), Field(tf::kFinish));
}

TEST_F(DetailDatesTest, GridsKeepTheirWidthOnWidePages) {
  // The gap between the grids is 20 in both cases. At 500 they fill the page, 240 + 20 + 240; at
  // 1000 they stay 340 wide and end at 700, leaving the rest empty.
  const CTaskBoxDates::GridPlaces wide = CTaskBoxDates::Layout(1000);
  EXPECT_EQ(wide.width, 340);
  EXPECT_EQ(wide.finishLeft, 360);
  const CTaskBoxDates::GridPlaces narrow = CTaskBoxDates::Layout(500);
  EXPECT_EQ(narrow.width, 240);
  EXPECT_EQ(narrow.finishLeft, 260);
}

TEST_F(DetailDatesTest, LoadingConstraintsNeverWritesThePlan) {
  // This type takes no date, yet the record holds one. The page shows 0 and a disabled box, while
  // the stored date must survive the loading.
  Task().ConstraintType = kConstraintAsLateAsPossible;
  Task().ConstraintDate = Task().Start;
  CTaskBoxConstraints page;
  page.SetTask(plan.get(), task);
  page.UpdatePage();
  EXPECT_FALSE(page.GetShown().dateEnabled);
  EXPECT_EQ(page.GetShown().constraintDate, 0);
  EXPECT_EQ(Task().ConstraintDate, Task().Start);
  Task().ConstraintType = kConstraintMustStartOn;
  // The opposite case: the type wants a date and there is none. Loading enables the box but must
  // not fill in a default, since that would modify a plan the user has merely looked at.
  Task().ConstraintDate = 0;
  page.UpdatePage();
  EXPECT_TRUE(page.GetShown().dateEnabled);
  EXPECT_FALSE(page.GetShown().constraintFinishSense);
  EXPECT_EQ(Task().ConstraintDate, 0);
  EXPECT_FALSE(plan->IsModified());
  EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(DetailDatesTest, AsLateAsPossibleClearsTheDateInTheTypeStep) {
  Task().ConstraintType = kConstraintMustStartOn;
  Task().ConstraintDate = Task().Start + plan->GetSubUnitsPerDay();
  // Copied now because the record's own value is cleared by the type change and is needed again
  // after the undo.
  const int date = Task().ConstraintDate;
  CTaskBoxConstraints page;
  page.SetTask(plan.get(), task);
  page.UpdatePage();
  ASSERT_TRUE(page.OnTypeSelected(kConstraintAsLateAsPossible));
  EXPECT_EQ(Task().ConstraintType, kConstraintAsLateAsPossible);
  EXPECT_EQ(Task().ConstraintDate, 0);
  EXPECT_FALSE(page.GetShown().dateEnabled);
  // Type and date change together in a single step. Were the date a second step, one undo would
  // bring back the type without its date.
  ASSERT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(NewestStep(), "Constraint Type");
  EXPECT_TRUE(plan->IsModified());
  plan->OnUndo();
  EXPECT_EQ(Task().ConstraintType, kConstraintMustStartOn);
  EXPECT_EQ(Task().ConstraintDate, date);
  plan->OnRedo();
  EXPECT_EQ(Task().ConstraintType, kConstraintAsLateAsPossible);
  EXPECT_EQ(Task().ConstraintDate, 0);
}

TEST_F(DetailDatesTest, StartConstraintLeftWithoutADateGetsTheCurrentStart) {
  CTaskBoxConstraints page;
  page.SetTask(plan.get(), task);
  page.UpdatePage();
  ASSERT_TRUE(page.OnTypeSelected(kConstraintMustStartOn));
  // Empties the date explicitly, so that the default date has something to fill whatever the type
  // selection left there.
  ASSERT_TRUE(page.CommitConstraintDate(""));
  EXPECT_EQ(Task().ConstraintDate, 0);
  // The focus went into the date box: the user is about to type the date.
  EXPECT_FALSE(page.ApplyDefaultDate(true));
  EXPECT_EQ(Task().ConstraintDate, 0);
  const int steps = History().GetUndoCount();
  EXPECT_TRUE(page.ApplyDefaultDate(false));
  EXPECT_EQ(Task().ConstraintDate, Task().Start);
  // The default date is a step of its own, apart from the type change, so undoing it returns to
  // the empty date and keeps the type.
  EXPECT_EQ(History().GetUndoCount(), steps + 1);
  EXPECT_EQ(NewestStep(), "Constraint Date");
  plan->OnUndo();
  EXPECT_EQ(Task().ConstraintDate, 0);
  // A date already there stays.
  plan->OnRedo();
  EXPECT_FALSE(page.ApplyDefaultDate(false));
}

TEST_F(DetailDatesTest, ConstraintDateReadsInTheSenseOfItsType) {
  CTaskBoxConstraints page;
  page.SetTask(plan.get(), task);
  const std::string day = DayText(3);
  int start = 0;
  int finish = 0;
  // The same text is read twice, once as a start and once as a finish, to get the two values that
  // the commits below must store.
  ASSERT_TRUE(plan->ParseDate(day, start, false));
  ASSERT_TRUE(plan->ParseDate(day, finish, true));
  ASSERT_TRUE(page.OnTypeSelected(kConstraintFinishOn));
  EXPECT_TRUE(page.GetShown().constraintFinishSense);
  ASSERT_TRUE(page.CommitConstraintDate(day));
  EXPECT_EQ(Task().ConstraintDate, finish);
  // Changing the type switches how the next typed date is read, so the same day text now has to
  // give the start value.
  ASSERT_TRUE(page.OnTypeSelected(kConstraintStartOn));
  EXPECT_FALSE(page.GetShown().constraintFinishSense);
  ASSERT_TRUE(page.CommitConstraintDate(day));
  EXPECT_EQ(Task().ConstraintDate, start);
}

TEST_F(DetailDatesTest, AlwaysCriticalDisabledForMonitorAndHammock) {
  CTaskBoxConstraints page;
  page.SetTask(plan.get(), task);
  // Summary is in the list to show that the box is disabled for two types and not for everything
  // but normal tasks.
  for (int type : {kTaskMonitor, kTaskHammock, kTaskNormal, kTaskSummary}) {
    Task().TaskType = type;
    page.UpdatePage();
    EXPECT_EQ(page.GetShown().alwaysCriticalEnabled, type != kTaskMonitor && type != kTaskHammock) << type;
  }
  // The loop ends on a summary task; the commit is tried on a normal one.
  Task().TaskType = kTaskNormal;
  EXPECT_TRUE(page.CommitAlwaysCritical(true));
  EXPECT_TRUE(Task().AlwaysCritical);
  EXPECT_EQ(NewestStep(), "Always Critical");
}

TEST_F(DetailDatesTest, CostsInThePlansCurrencyWithNegativesInParentheses) {
  plan->GetNumberFormat().SetCurrencySymbol("EUR");
  plan->GetNumberFormat().SetCostDecimals(1);
  Task().RemainingCost = -1234.5;
  Task().BudgetCost = 100;
  CTaskBoxCosts page;
  page.SetTask(plan.get(), task);
  page.UpdatePage();
  EXPECT_EQ(page.Text(CTaskBoxCosts::kRemaining), plan->FormatCost(-1234.5));
  EXPECT_NE(page.Text(CTaskBoxCosts::kRemaining).find('('), std::string::npos);
  EXPECT_NE(page.Text(CTaskBoxCosts::kRemaining).find("EUR"), std::string::npos);
  // Looks for "234.5" and not "1234.5", so a thousands separator after the 1 does not matter. The
  // one decimal comes from the setting above.
  EXPECT_NE(page.Text(CTaskBoxCosts::kRemaining).find("234.5"), std::string::npos);
  EXPECT_EQ(page.Text(CTaskBoxCosts::kBudget), plan->FormatCost(100));
}

}  // namespace
}  // namespace quel
