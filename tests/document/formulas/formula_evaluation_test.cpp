// Evaluating calculated columns on a plan: operators on the plan's working
// time, column and field references, errors, and the summary and monitor
// aggregates.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "document/brenmo_doc.h"
#include "model/fields/task_field_ids.h"
#include "model/filters/filter_criterion.h"
#include "model/filters/filter_field_ids.h"
#include "model/records/task_record.h"
#include "model/summaries/monitor_tasks.h"
#include "tests/document/formulas/formula_fixture.h"

namespace quel {
namespace {

// Monday to Friday, counted without the plan's calendars.
bool IsWeekday(std::chrono::sys_days day) {
  using namespace std::chrono;
  const weekday w{day};
  return w != Saturday && w != Sunday;
}
std::chrono::sys_days Civil(int y, unsigned m, unsigned d) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}};
}

// Turns calendar days computed with the standard library into plan time, so expected dates do not
// depend on the working-time code under test.
class FormulaEvaluation : public FormulaTest {
 protected:
  // The plan time of a civil day (day plans).
  int PlanDay(std::chrono::sys_days d) {
    const std::chrono::year_month_day ymd{d};
    return Day(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())));
  }
};

TEST_F(FormulaEvaluation, ResultsShowAsTheSheetShowsThem) {
  // @CHOOSE counts its choices from 1.
  EXPECT_EQ(Text("@CHOOSE(2, \"a\", \"b\", \"c\")"), "b");
  EXPECT_EQ(Text("\"ab\" + \"cd\""), "abcd");
  EXPECT_EQ(Text("1/0"), "Error");
  EXPECT_EQ(Text("ERRCOL2 + 1"), "Error");
  EXPECT_EQ(Text(""), "");
  EXPECT_EQ(Text("ID + \"!\""), "T1!");
  EXPECT_EQ(Text("[5]"), document->FormatDuration(5 * document->SubUnitsPerDay(), false));
  EXPECT_EQ(Text("[1/1/2005]"), document->FormatDate(Day(2005, 1, 1), false));
  // 1 + 6 - 0.5 gives 6.5, which fails if the operators are taken strictly from left to right.
  EXPECT_DOUBLE_EQ(Number("1 + 2 * 3 - 4 / 8"), 6.5);
  EXPECT_DOUBLE_EQ(Number("-[5]"), -5.0 * document->SubUnitsPerDay());
  EXPECT_DOUBLE_EQ(Number("\"a\" < \"b\""), 1.0);
  // Comparisons give 1 or 0, and texts are compared with regard to case.
  EXPECT_DOUBLE_EQ(Number("\"a\" = \"A\""), 0.0);
  EXPECT_DOUBLE_EQ(Number("2 > 1 AND NOT 0"), 1.0);
}

TEST_F(FormulaEvaluation, DateArithmeticCountsTheTasksWorkingDays) {
  using namespace std::chrono;
  // With one sub-unit a day, plan time counts whole days. The expected values below rely on that.
  ASSERT_EQ(document->SubUnitsPerDay(), 1);
  // Five weekdays back from Saturday 1 January 2005.
  sys_days expected = Civil(2005, 1, 1);
  // A day is counted after stepping onto it, so the start does not count. From Saturday the walk
  // passes 31, 30, 29 and 28 December and ends on Monday the 27th.
  for (int left = 5; left > 0;) {
    expected -= days{1};
    if (IsWeekday(expected)) --left;
  }
  EXPECT_DOUBLE_EQ(Number("[1/1/2005] - 5"), PlanDay(expected));
  EXPECT_DOUBLE_EQ(Number("[3/1/2005] + 1"), PlanDay(Civil(2005, 1, 4)));
  // 7 January 2005 is a Friday, so one working day later is Monday the 10th.
  EXPECT_DOUBLE_EQ(Number("[7/1/2005] + 1"), PlanDay(Civil(2005, 1, 10)));

  // date - date: weekdays after the right date up to the left one.
  for (const auto& [from, to] : {std::pair{Civil(2004, 12, 27), Civil(2005, 1, 3)},
                                  std::pair{Civil(2005, 1, 1), Civil(2005, 3, 31)},
                                  std::pair{Civil(2005, 3, 31), Civil(2005, 1, 1)}}) {
    int count = 0;
    const bool forward = from <= to;
    // Leaves out the earlier date and includes the later one. From 27 December to 3 January that
    // gives the 28th to the 31st and the 3rd, five days.
    for (sys_days d = std::min(from, to) + days{1}; d <= std::max(from, to); d += days{1}) count += IsWeekday(d);
    // Builds "[to] - [from]" in the day/month/year order of date literals.
    SetFormula("[" + std::to_string(static_cast<unsigned>(year_month_day{to}.day())) + "/" +
               std::to_string(static_cast<unsigned>(year_month_day{to}.month())) + "/" +
               std::to_string(static_cast<int>(year_month_day{to}.year())) + "] - [" +
               std::to_string(static_cast<unsigned>(year_month_day{from}.day())) + "/" +
               std::to_string(static_cast<unsigned>(year_month_day{from}.month())) + "/" +
               std::to_string(static_cast<int>(year_month_day{from}.year())) + "]");
    const FormulaToken difference = columns.EvaluateCell(0, task);
    ASSERT_TRUE(difference.IsOperand());
    // Subtracting two dates must give a duration, not a plain number or another date.
    EXPECT_EQ(difference.sub, kValDuration);
    // From the later date back to the earlier one the sign turns.
    EXPECT_DOUBLE_EQ(difference.value, forward ? count : -count);
  }
  // No date stays no date.
  EXPECT_DOUBLE_EQ(Number("AS + 5"), 0.0);
  EXPECT_DOUBLE_EQ(Number("AS - 5"), 0.0);
}

TEST_F(FormulaEvaluation, ErrorsAndOutOfRangeValues) {
  // The literal alone parses without an error; the range error appears once the value is used.
  EXPECT_EQ(ErrorOf("[1/1/1850] + 1"), kFormulaDateRange);
  EXPECT_EQ(ErrorOf("@PWS(-100000)"), kFormulaDateRange);
  // Nothing is short-circuited: the branch @IF does not take still fails.
  EXPECT_EQ(ErrorOf("@IF(1, 2, @YEAR(@DATE(5, 2, 29)))"), kFormulaBadDateFormat);
  // Mirrors the line before, so the failing argument is the branch not taken in both. Year 5
  // stands for 2005, which has no 29 February.
  EXPECT_EQ(ErrorOf("@IF(0, @YEAR(@DATE(5, 2, 29)), 2)"), kFormulaBadDateFormat);
  EXPECT_EQ(ErrorOf("0 AND 1/0"), kFormulaSyntax);
  // A column whose formula is refused shows the error of its code.
  EXPECT_EQ(ErrorOf("1 +"), kFormulaSyntax);
  EXPECT_EQ(ErrorOf("(1 + 2"), kFormulaNoCloseBracket);
}

TEST_F(FormulaEvaluation, ColumnReferencesReadOtherColumns) {
  Task(task).EarlyStart = Day(2005, 1, 7);
  // The formula sits in column 1, so the extra definition becomes COL2. The assertions below
  // expect its field to read as the early start.
  SetFormula("COL2 + 1", {FormulaColumnDef{"", 16, 'f', 2}});
  const int es = document->GetTaskDateField(task_field::kEarlyStart, Task(task), true);
  const FormulaToken shifted = columns.EvaluateCell(0, task);
  ASSERT_TRUE(shifted.IsOperand());
  EXPECT_EQ(shifted.sub, kValDate);
  // A missing date is 0 and stays 0 when shifted, so without this check the comparison below could
  // pass without testing anything.
  ASSERT_NE(es, 0);
  // The expected value comes from the task's own working time, so adding 1 means one working
  // period.
  EXPECT_DOUBLE_EQ(shifted.value, document->AddWorkingPeriods(Task(task), es, 1, 0, false));

  SetFormula("COL2 + COL2", {FormulaColumnDef{"ID + \"x\"", FormulaColumnDef::kCalculatedField, 'f', 2}});
  EXPECT_EQ(columns.GetCellText(0, task), "T1xT1x");
  // The spacer column cannot be read.
  SetFormula("COL2", {FormulaColumnDef{"", 40, 'f', 2}});
  EXPECT_EQ(columns.GetCellText(0, task), "Error");
}

TEST_F(FormulaEvaluation, StoredCyclesEndWithAnError) {
  // Column 1 reads 2, 2 reads 3 and 3 reads 1. Each of them must end in an error rather than
  // recurse without end.
  SetFormula("COL2 + 1", {FormulaColumnDef{"COL3", FormulaColumnDef::kCalculatedField, 'f', 2},
                          FormulaColumnDef{"COL1", FormulaColumnDef::kCalculatedField, 'f', 2}});
  for (int column = 0; column < 3; ++column) EXPECT_EQ(columns.GetCellText(column, task), "Error") << column;
  // The shortest cycle: a column that reads itself.
  SetFormula("COL1");
  EXPECT_EQ(columns.GetCellText(0, task), "Error");
}

TEST_F(FormulaEvaluation, SummaryRowsAggregateTheirSubtasks) {
  // The lengths of the IDs are the data: 1 for P, 2 for C1 and 3 for CC2.
  const int parent = AddTask("P", 1);
  const int first = AddTask("C1", 1);
  const int second = AddTask("CC2", 1);
  const int empty = AddTask("E", 1);
  ASSERT_TRUE(document->AttachChildTask(parent, first));
  ASSERT_TRUE(document->AttachChildTask(parent, second));
  document->RecalcOutlineLevels();
  // A summary with no subtasks, made by setting the type directly. It checks that averages over
  // nothing give 0 instead of dividing by zero.
  Task(empty).TaskType = kTaskSummary;
  ASSERT_EQ(Task(parent).TaskType, kTaskSummary);

  // Sets all three columns anew on each call, so the mode of the last call stays in force for
  // whatever reads the columns next.
  auto value = [&](char mode, int row) {
    columns.SetColumns({FormulaColumnDef{"@LENGTH(ID)", FormulaColumnDef::kCalculatedField, mode, 2},
                        FormulaColumnDef{"COL1 * 10", FormulaColumnDef::kCalculatedField, 'f', 2},
                        FormulaColumnDef{"@LENGTH(ID)", FormulaColumnDef::kCalculatedField, 'f', 2}});
    return columns.EvaluateCell(0, row);
  };
  struct Case {
    char mode;
    double expected;
  };
  // The subtasks give 2 and 3. Mode s adds them to 5, o also adds the parent's own 1, a averages
  // them to 2.5, w gives (2 * 2 + 3 * 3) / (2 + 3), and f ignores them and evaluates the parent's
  // own formula.
  for (const Case& c : {Case{'s', 5}, Case{'o', 6}, Case{'a', 2.5}, Case{'w', 13.0 / 5.0}, Case{'f', 1}}) {
    const FormulaToken result = value(c.mode, parent);
    ASSERT_TRUE(result.IsOperand()) << c.mode;
    EXPECT_DOUBLE_EQ(result.value, c.expected) << c.mode;
  }
  for (char mode : {'s', 'a', 'w'}) EXPECT_DOUBLE_EQ(value(mode, empty).value, 0.0) << mode;
  // Mode b yields a token kind of its own, which shows as empty text and not as 0.
  EXPECT_EQ(value('b', parent).kind, kTokBlankSummary);
  EXPECT_EQ(columns.GetCellText(0, parent), "");
  // Subtasks are not summaries: their own value.
  EXPECT_DOUBLE_EQ(value('s', second).value, 3);
  // A reference from a summary row reads the aggregate of its level.
  value('s', parent);
  // The call just above is made for its effect of leaving column 1 in mode s. Column 2 then
  // computes 5 * 10 on the parent row.
  const FormulaToken tenfold = columns.EvaluateCell(1, parent);
  ASSERT_TRUE(tenfold.IsOperand());
  EXPECT_DOUBLE_EQ(tenfold.value, 50);
}

TEST_F(FormulaEvaluation, TextsBlanksAndErrorsAddNothingToAnAggregate) {
  const int parent = AddTask("P", 1);
  const int number = AddTask("N", 1);
  const int text = AddTask("X", 1);
  for (int child : {number, text}) ASSERT_TRUE(document->AttachChildTask(parent, child));
  document->RecalcOutlineLevels();
  // N gives 7 and X gives the error of 1/0. The parent's own formula would fail as well, so the
  // sum holds only if errors are skipped and the parent is left out.
  columns.SetColumns({FormulaColumnDef{"@IF(@LENGTH(ID) = 1, @IF(ID = \"N\", 7, 1/0), 0)",
                                       FormulaColumnDef::kCalculatedField, 's', 2}});
  const FormulaToken sum = columns.EvaluateCell(0, parent);
  ASSERT_TRUE(sum.IsOperand());
  EXPECT_DOUBLE_EQ(sum.value, 7);
}

TEST_F(FormulaEvaluation, MonitorRowsSumTheTasksTheirFilterPasses) {
  AddTask("A1", 1);
  AddTask("A22", 1);
  AddTask("B1", 1);
  const int monitor = AddTask("AM", 1);
  ASSERT_EQ(document->MakeMonitorTask(monitor, false), kMonitorDone);
  // The filter compares with "A" yet lets longer IDs pass, which excludes B1 and the fixture's T1.
  ASSERT_EQ(document->SetMonitorFilter(monitor, Filter(filter_field::kId, kFilterEqual, "A", 1)), kMonitorDone);
  columns.SetColumns({FormulaColumnDef{"@LENGTH(ID)", FormulaColumnDef::kCalculatedField, 's', 2}});
  const FormulaToken sum = columns.EvaluateCell(0, monitor);
  ASSERT_TRUE(sum.IsOperand());
  // A1 and A22; the monitor itself passes its filter but is left out.
  EXPECT_DOUBLE_EQ(sum.value, 5);
}

}  // namespace
}  // namespace quel
