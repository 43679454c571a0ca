// The Suspend and Resume pages and the User Fields pages with the real
// plan, field setter and undo history.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "document/task_edit/split_pages.h"
#include "document/task_edit/user_field_pages.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

namespace tf = task_field;

// One normal task T of 20 days in a new plan.
class SplitUserPagesTest : public ::testing::Test {
 protected:
  SplitUserPagesTest() : plan(context.MakeNewPlan()) {
    task = plan->AppendNewTask(false);
    plan->GetTask(task)->ID = "T";
    // Durations are held in sub-units, so the 20 days are multiplied by the plan's sub-units per
    // day.
    plan->GetTask(task)->RemainingDuration = 20 * plan->GetSubUnitsPerDay();
    plan->GetRecords().InvalidateTaskIdIndex();
    context.Context().events.SetStartupComplete(true);
    // Day() counts from the task's Start, so the analysis that schedules the task runs before any
    // test asks for a date. The undo list is cleared last, so the tests start with none.
    plan->RunTimeAnalysis(0, 0);
    plan->ClearUndoList();
  }
  // The record is fetched from the plan at each call, so no reference is held across edits.
  CTask& Task() { return *plan->GetTask(task); }
  std::string Field(int field) { return plan->GetTaskFieldText(field, Task()); }
  const PlanUndoHistory& History() const { return plan->GetUndoHistory(); }
  // Gives an empty text when nothing can be undone, so a comparison fails plainly instead of
  // reading through a null pointer.
  std::string NewestStep() const {
    return History().GetNewestUndo() != nullptr ? History().GetNewestUndo()->GetDescription() : std::string();
  }
  // Formats a date the given number of days after the task's start, in the same form as the grid,
  // so the result can be both typed and compared.
  std::string Day(int days) { return plan->FormatDate(Task().Start + days * plan->GetSubUnitsPerDay(), false); }
  // A template, so that each kind of page can be shown through the same two calls, with the task
  // set before the refresh.
  template <class Page>
  void Show(Page& page) {
    page.SetTask(plan.get(), task);
    page.UpdatePage();
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  int task = -1;
};

TEST_F(SplitUserPagesTest, TaskWithoutPeriodsShowsHeadingAndOneEntryRow) {
  CTaskBoxSplitDates page;
  Show(page);
  const GridCellModel& cells = page.Grid().Cells();
  // The heading and one empty row, in which a first period can be typed.
  ASSERT_EQ(cells.RowCount(), 2);
  EXPECT_EQ(cells.GetItemText(0, 1), "Suspend Date");
  EXPECT_EQ(cells.GetItemText(0, 2), "Resume Date");
  EXPECT_TRUE(cells.IsCellEditable(1, 1));
  EXPECT_FALSE(cells.IsCellEditable(1, 0));
}

TEST_F(SplitUserPagesTest, TypedSuspendOrResumeDateMakesATwoDayPeriod) {
  CTaskBoxSplitDates page;
  Show(page);
  GridCellModel& cells = page.Grid().Cells();
  // Only the suspend date is given, so the resume date is set two days later: day 3 gives the
  // period from 3 to 5. A new empty row then follows it, which makes three rows.
  ASSERT_TRUE(cells.CommitText(1, CSplitDatesGrid::kSuspendColumn, Day(3)));
  ASSERT_EQ(Task().SplitCount, 1);
  EXPECT_EQ(plan->GetSplitFinish(task, 0) - plan->GetSplitStart(task, 0), 2 * plan->GetSubUnitsPerDay());
  EXPECT_EQ(NewestStep(), "Suspend and Resume - Dates");
  ASSERT_EQ(cells.RowCount(), 3);
  EXPECT_EQ(cells.GetItemText(1, 0), "1");
  EXPECT_EQ(cells.GetItemText(2, 1), "");
  // With only a resume date the period is laid backwards: day 12 gives a suspend date of day 10.
  ASSERT_TRUE(cells.CommitText(2, CSplitDatesGrid::kResumeColumn, Day(12)));
  ASSERT_EQ(Task().SplitCount, 2);
  EXPECT_EQ(cells.GetItemText(2, CSplitDatesGrid::kSuspendColumn), Day(10));
  EXPECT_EQ(page.Grid().PeriodsText(), Day(3) + "," + Day(5) + ";" + Day(10) + "," + Day(12));
  // The task field gives the same text as the grid: a comma between the two dates and a semicolon
  // between periods.
  EXPECT_EQ(Field(tf::kSuspendDates), page.Grid().PeriodsText());
}

TEST_F(SplitUserPagesTest, DeleteRemovesAWholePeriodButNotTheEntryRow) {
  CTaskBoxSplitDates page;
  Show(page);
  GridCellModel& cells = page.Grid().Cells();
  ASSERT_TRUE(cells.CommitText(1, 1, Day(3)));
  ASSERT_TRUE(cells.CommitText(2, 1, Day(10)));
  ASSERT_EQ(Task().SplitCount, 2);
  // The last row is the empty entry row. It stands for no period, so Delete has nothing to remove
  // there.
  cells.SetFocusCell({cells.RowCount() - 1, 1});
  EXPECT_FALSE(cells.PressDelete());
  EXPECT_EQ(Task().SplitCount, 2);
  // The focus is on the resume date, yet the period goes as a whole. The period from day 10 moves
  // up into row 1 and is numbered 1 again.
  cells.SetFocusCell({1, 2});
  EXPECT_TRUE(cells.PressDelete());
  ASSERT_EQ(Task().SplitCount, 1);
  EXPECT_EQ(cells.GetItemText(1, 1), Day(10));
  EXPECT_EQ(cells.GetItemText(1, 0), "1");
}

TEST_F(SplitUserPagesTest, TextThatIsNoDateIsRefusedAndCommitsNothing) {
  CTaskBoxSplitDates page;
  Show(page);
  GridCellModel& cells = page.Grid().Cells();
  EXPECT_FALSE(cells.CommitText(1, 1, "soon"));
  EXPECT_EQ(cells.GetItemText(1, 1), "");
  EXPECT_EQ(cells.RowCount(), 2);
  // The refused text leaves neither a step nor a new period, and the entry row is empty again.
  EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(SplitUserPagesTest, NeverSuspendedIsOneStepAndDisablesTheLimits) {
  // Set directly in the record, so the page starts from the task's own settings without an undo
  // step.
  Task().SplitMode = kSplitTaskSettings;
  CTaskBoxSplitOptions page;
  Show(page);
  // Choice 2 stands for the task's own settings, the one in which the limits can be edited; choice
  // 0 below means never.
  EXPECT_EQ(page.GetChoice(), 2);
  EXPECT_TRUE(page.LimitsEnabled());
  // Loading records nothing.
  EXPECT_EQ(History().GetUndoCount(), 0);
  EXPECT_EQ(page.LimitText(CTaskBoxSplitOptions::kMaximumSuspends), "Unlimited");
  EXPECT_EQ(page.LimitText(CTaskBoxSplitOptions::kMaximumNonWork), "Unlimited");
  EXPECT_TRUE(page.OnChoice(0));
  EXPECT_EQ(Task().SplitMode, kSplitNever);
  EXPECT_EQ(Field(tf::kSuspendable), "Never");
  EXPECT_FALSE(page.LimitsEnabled());
  ASSERT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(NewestStep(), "Suspend and Resume - Task is suspendable");
  // Refreshing the page sets its controls again, and that must not be taken for a choice by the
  // user, so the count stays at one.
  page.UpdatePage();
  EXPECT_EQ(History().GetUndoCount(), 1);
}

TEST_F(SplitUserPagesTest, LimitsShowUnlimitedForZeroAndRefuseBadDurations) {
  EXPECT_TRUE(CTaskBoxSplitOptions::ShowsUnlimited(CTaskBoxSplitOptions::kMaximumSuspends, "0"));
  EXPECT_TRUE(CTaskBoxSplitOptions::ShowsUnlimited(CTaskBoxSplitOptions::kMaximumNonWork, "0"));
  // Zero means "Unlimited" for the two maximum values only; a minimum of zero is shown as the
  // number it is.
  EXPECT_FALSE(CTaskBoxSplitOptions::ShowsUnlimited(CTaskBoxSplitOptions::kMinimumWork, "0"));
  EXPECT_FALSE(CTaskBoxSplitOptions::ShowsUnlimited(CTaskBoxSplitOptions::kMaximumSuspends, "10"));
  Task().SplitMode = kSplitTaskSettings;
  CTaskBoxSplitOptions page;
  Show(page);
  EXPECT_TRUE(page.CommitLimit(CTaskBoxSplitOptions::kMaximumSuspends, "3"));
  EXPECT_EQ(Task().MaxSplitAllowed, 3);
  EXPECT_EQ(NewestStep(), "Suspend and Resume - Maximum No. of suspends");
  // The accepted limit has already left a step, so the refused one is checked against this count
  // and not against zero.
  const int steps = History().GetUndoCount();
  EXPECT_FALSE(page.CommitLimit(CTaskBoxSplitOptions::kMinimumWork, "lots"));
  EXPECT_EQ(History().GetUndoCount(), steps);
  EXPECT_FALSE(context.Prompt().Shown().empty());
}

class UserFieldPagesTest : public SplitUserPagesTest {
 protected:
  // Runs after the base constructor, so the plan and its task already exist.
  UserFieldPagesTest() {
    // A new plan defines some user fields of its own; these tests make
    // their own.
    CTaskFields& fields = plan->GetTaskFields();
    while (fields.GetCount() > kBuiltInFieldCount) fields.RemoveField(fields.GetCount() - 1);
  }
  // The returned number is the field's index, which also serves to read its text from the task.
  int AddField(const char* name, int type) { return plan->GetTaskFields().FindOrAddUserField(name, type); }
};

TEST_F(UserFieldPagesTest, PagesWithoutFieldsOfTheirTypeShowTheHeadingOnly) {
  // Ids 14 to 19 are the user field pages; one past the end gives a null pointer, checked last.
  for (int id = 14; id <= 19; ++id) {
    std::unique_ptr<CTaskBoxUserFields> page = CTaskBoxUserFields::Make(id);
    ASSERT_NE(page, nullptr);
    Show(*page);
    for (int g = 0; g < page->GridCount(); ++g) EXPECT_EQ(page->Grid(g).Cells().RowCount(), 1) << id;
  }
  EXPECT_EQ(CTaskBoxUserFields::Make(20), nullptr);
}

TEST_F(UserFieldPagesTest, CostValuesInCurrencyFormAndDeleteClears) {
  const int cost = AddField("Contingency", kFieldTypeCost);
  std::unique_ptr<CTaskBoxUserFields> page = CTaskBoxUserFields::Make(16);
  Show(*page);
  GridCellModel& cells = page->Grid(0).Cells();
  ASSERT_EQ(cells.RowCount(), 2);
  EXPECT_EQ(cells.GetItemText(0, 1), "Costs");
  EXPECT_EQ(cells.GetItemText(1, 0), "Contingency");
  // Each row carries the index of its field, which ties the cell to the field it writes.
  EXPECT_EQ(cells.GetItemData(1, 0), cost);
  ASSERT_TRUE(cells.CommitText(1, 1, "1500"));
  // The step is named after the field itself.
  EXPECT_EQ(NewestStep(), "Contingency");
  // The edited cell keeps the page's own form.
  EXPECT_EQ(cells.GetItemText(1, 1), plan->FormatCost(1500));
  cells.SetFocusCell({1, 1});
  EXPECT_TRUE(cells.PressDelete());
  EXPECT_EQ(plan->GetTaskFieldText(cost, Task()), "");
  // A field added meanwhile shows from the next fill.
  AddField("Reserve", kFieldTypeCost);
  // Adding a field does not touch a page already shown: it keeps the heading and one field until
  // UpdatePage, which then makes three rows.
  EXPECT_EQ(cells.RowCount(), 2);
  page->UpdatePage();
  EXPECT_EQ(cells.RowCount(), 3);
}

TEST_F(UserFieldPagesTest, CodeChosenFromTheListIsStoredAsItsCode) {
  const int code = AddField("Area", kFieldTypeCode);
  CTaskField& field = *plan->GetTaskFields().GetEditableField(code);
  field.AddCodeValue("N", "North");
  field.AddCodeValue("S", "South");
  std::unique_ptr<CTaskBoxUserFields> page = CTaskBoxUserFields::Make(19);
  Show(*page);
  CUserFieldGrid& grid = page->Grid(0);
  grid.SetFocusCell(1, 1);
  ASSERT_EQ(grid.Cells().Cell(1, 1)->type, GridCellType::combo);
  // Each choice joins the code and its description, so the text picked is not the text stored.
  ASSERT_EQ(grid.Cells().Cell(1, 1)->choices, (std::vector<std::string>{"N - North", "S - South"}));
  // The typed text matches its choice without regard to case. The task then stores only the code
  // "S", while the cell shows the full choice as it is listed.
  ASSERT_TRUE(grid.Cells().CommitText(1, 1, "s - south"));
  EXPECT_EQ(plan->GetTaskFieldText(code, Task()), "S");
  EXPECT_EQ(grid.Cells().GetItemText(1, 1), "S - South");
  // The delete text clears the field instead of being looked up among the choices.
  ASSERT_TRUE(grid.Cells().CommitText(1, 1, kDeleteRowText));
  EXPECT_EQ(plan->GetTaskFieldText(code, Task()), "");
  EXPECT_EQ(grid.Cells().GetItemText(1, 1), "");
}

TEST_F(UserFieldPagesTest, LayoutAtClientWidth1000) {
  struct Case {
    int page;
    std::vector<int> lefts;
    int width;
  };
  // Where a page has two grids, 10 units stay free between them: 240 wide and the next at 250, or
  // 280 wide and the next at 290.
  const Case cases[] = {{16, {0}, 600}, {14, {0, 250}, 240}, {17, {0, 290}, 280}, {18, {0}, 500}};
  for (const Case& c : cases) {
    std::unique_ptr<CTaskBoxUserFields> page = CTaskBoxUserFields::Make(c.page);
    const std::vector<CTaskBoxUserFields::GridPlace> places = page->Layout(1000);
    ASSERT_EQ(places.size(), c.lefts.size()) << c.page;
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(places[i].left, c.lefts[i]) << c.page;
      EXPECT_EQ(places[i].width, c.width) << c.page;
      // The first column takes half the grid's width, for example 120 of 240.
      EXPECT_EQ(page->Grid(static_cast<int>(i)).Cells().GetColumnWidth(0), c.width / 2) << c.page;
    }
  }
  // A client width of 99 gives no places at all, so a caller must not count on one place for each
  // grid.
  EXPECT_TRUE(CTaskBoxUserFields::Make(16)->Layout(99).empty());
}

TEST_F(UserFieldPagesTest, NotesBoxesWriteFields50And73) {
  CTaskBoxUserNotes page;
  Show(page);
  // Box 0 writes the first notes field and box 1 the second, each as an undo step of its own.
  EXPECT_TRUE(page.CommitNotes(0, "first"));
  EXPECT_TRUE(page.CommitNotes(1, "second"));
  EXPECT_EQ(Field(tf::kNotes1), "first");
  EXPECT_EQ(Field(tf::kNotes2), "second");
  EXPECT_EQ(History().GetUndoCount(), 2);
  const std::vector<CTaskBoxUserNotes::BoxPlace> places = CTaskBoxUserNotes::Layout(800);
  ASSERT_EQ(places.size(), 2u);
  // At a width of 800 the second box starts 10 units past the middle, at 410, and its 390 units
  // reach exactly to the right edge.
  EXPECT_EQ(places[1].left, 410);
  EXPECT_EQ(places[1].width, 390);
}

}  // namespace
}  // namespace quel
