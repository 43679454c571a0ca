// Task field texts: link and assignment lists, date markers, blank zeros,
// number and duration forms, user fields, risk inputs and the fields read
// from names and settings.
#include "document/fields/task_field_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "risk/inputs/risk_parts.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/support/task_field_reader_fixture.h"

namespace quel {

namespace {

// gtest makes a new fixture for each test, so every test starts with its own plan and may change
// settings, fields and risks freely. Tests that read link or assignment lists call Build after the
// last Connect or Assign.
class TaskFieldReaderTest : public ::testing::Test {
 protected:
  ReaderPlan plan;
};

TEST_F(TaskFieldReaderTest, PredecessorEntries) {
  // The properties of one link and the entry that its successor shows. A lag calendar of 0 is the
  // default, -1 none and -2 the succeeding task's; a positive number is an index plus 1, so 2
  // names calendar 1, Night.
  struct Case {
    int kind;
    int lag;
    int lagType;
    double percent;
    int lagCalendar;
    int category;
    int ignore;
    const char* expected;
  };
  // An entry is written only as far as its last part that is not a default, and the parts before
  // that are filled in. Category 3 on a link without lag therefore needs 0d and <Default> in front
  // of it. The type fs is left out when it stands alone or with just a lag. For a percentage link
  // the lag in days is passed over: 3 days at 50 percent show as 50%.
  const Case cases[] = {
      {kLinkFinishToStart, 0, kLagAsValue, 0.0, 0, 0, 0, "A100"},
      {kLinkStartToStart, 0, kLagAsValue, 0.0, 0, 0, 0, "A100[ss]"},
      {kLinkStartToStart, 2, kLagAsValue, 0.0, 0, 0, 0, "A100[ss;2d]"},
      {kLinkFinishToFinish, 2, kLagAsValue, 0.0, 0, 0, 0, "A100[ff;2d]"},
      {kLinkStartToFinish, -1, kLagAsValue, 0.0, 0, 0, 0, "A100[sf;-1d]"},
      {kLinkFinishToStart, 2, kLagAsValue, 0.0, 0, 0, 0, "A100[2d]"},
      {kLinkFinishToStart, 3, kLagAsPercent, 50.0, 0, 0, 0, "A100[50%]"},
      {kLinkFinishToStart, 0, kLagAsPercent, 12.5, 0, 0, 0, "A100[12.5%]"},
      // A percentage lag of 0 is no lag.
      {kLinkFinishToStart, 0, kLagAsPercent, 0.0, 0, 0, 0, "A100"},
      {kLinkStartToStart, 0, kLagAsValue, 0.0, 0, 3, 0, "A100[ss;0d;<Default>;3]"},
      {kLinkFinishToStart, 1, kLagAsValue, 0.0, -1, 0, 0, "A100[fs;1d;<No Calendar>]"},
      {kLinkFinishToFinish, 1, kLagAsValue, 0.0, 2, 0, 0, "A100[ff;1d;Night]"},
      {kLinkFinishToStart, 1, kLagAsValue, 0.0, -1, 0, 1, "A100[fs;1d;<No Calendar>;0; Ignored]"},
      {kLinkFinishToStart, 0, kLagAsValue, 0.0, 0, 0, 1, "A100[fs;0d;<Default>;0; Ignored]"},
      {kLinkStartToStart, 0, kLagAsPercent, 25.0, -2, 7, 1, "A100[ss;25%;<Succeeding Task>;7; Ignored]"},
  };
  std::vector<int> tasks;
  const int a = plan.AddTask("A100");
  for (const Case& c : cases) {
    // The name is built before the push, so the first task is T0 and each task's number equals the
    // index of its case. Every case has its own successor, which keeps its predecessor text to a
    // single entry.
    tasks.push_back(plan.AddTask("T" + std::to_string(tasks.size())));
    CLink link = ReaderPlan::MakeLink(c.kind, c.lag);
    link.LagType = static_cast<std::uint8_t>(c.lagType);
    link.LagPercent = c.percent;
    link.LagCalendar = c.lagCalendar;
    link.Category = static_cast<std::uint8_t>(c.category);
    link.Ignore = static_cast<std::int16_t>(c.ignore);
    plan.Connect(a, tasks.back(), link);
  }
  // Needed once all links are known and before the first text is read, because the lists come from
  // the built records.
  plan.Build();
  for (std::size_t i = 0; i < tasks.size(); ++i)
    EXPECT_EQ(plan.Text(task_field::kPrecedingTasks, tasks[i]), cases[i].expected) << i;
  // The successor list of A100 holds the same entries with the other IDs.
  const std::string successors = plan.Text(task_field::kSucceedingTasks, a);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. It
  // covers the first four cases and the semicolon after them.
  EXPECT_EQ(successors.rfind("T0;T1[ss];T2[ss;2d];T3[ff;2d];", 0), 0U) << successors;
  EXPECT_EQ(plan.Text(task_field::kPrecedingTasks, a), "");
}

TEST_F(TaskFieldReaderTest, LinkListsSkipSummaryLinksAndKeepBlockOrder) {
  const int s = plan.AddTask("S", kTaskSummary);
  const int a = plan.AddTask("A100");
  const int b = plan.AddTask("B200");
  const int c = plan.AddTask("C300");
  // The parent link is shown by the parent field alone. Neither C300's predecessors nor S's
  // successors mention it, although both lists are read below.
  plan.ConnectParent(s, c);
  plan.Connect(a, c);
  CLink category = ReaderPlan::MakeLink(kLinkStartToStart);
  category.Category = 3;
  plan.Connect(b, c, category);
  plan.Build();
  EXPECT_EQ(plan.Text(task_field::kPrecedingTasks, c), "A100;B200[ss;0d;<Default>;3]");
  EXPECT_EQ(plan.Text(task_field::kSucceedingTasks, s), "");
  EXPECT_EQ(plan.Text(task_field::kParentTask, c), "S");
  EXPECT_EQ(plan.Text(task_field::kParentTask, a), "");
  // The link summaries: ID, type and category of each logic link.
  EXPECT_EQ(plan.Text(kPredecessorSummaryFieldId, c), "A100;fs;0;B200;ss;3");
  EXPECT_EQ(plan.Text(task_field::kLinkCategory, c), "A100;fs;0;B200;ss;3");
  EXPECT_EQ(plan.Text(kSuccessorSummaryFieldId, a), "C300;fs;0");
  EXPECT_EQ(plan.Text(kSuccessorSummaryFieldId, c), "");
}

TEST_F(TaskFieldReaderTest, DateMarkers) {
  const int day = plan.Day(2024, 3, 15);
  const std::string date = plan.dates.FormatDate(day, false);
  // The same day is formatted in both senses, because a finish text must be compared with the
  // finish form.
  const std::string finishDate = plan.dates.FormatDate(day, true);
  ASSERT_EQ(date, "15/03/2024");

  // A finish milestone whose finish is its actual finish, with a finish
  // constraint too: the actual marker only.
  const int m = plan.AddTask("M", kTaskFinishMilestone);
  plan.Task(m).Finish = day;
  plan.Task(m).ActualFinish = day;
  plan.Task(m).ConstraintType = kConstraintFinishOnOrBefore;
  plan.Task(m).ConstraintDate = day;
  EXPECT_EQ(plan.Text(task_field::kFinish, m), "A" + finishDate);

  // As late as possible needs no constraint date.
  const int alap = plan.AddTask("L");
  plan.Task(alap).Start = day;
  plan.Task(alap).ConstraintType = kConstraintAsLateAsPossible;
  EXPECT_EQ(plan.Text(task_field::kStart, alap), "*" + date);
  // A format without a date form leaves the marker alone.
  EXPECT_EQ(plan.Text(task_field::kStart, alap, 5, 0), "*");
  EXPECT_EQ(plan.Text(task_field::kFinish, alap, 5, 0), "");
  EXPECT_EQ(plan.Text(task_field::kEarlyStart, alap, 5, 0), "");

  struct Case {
    int field;
    int constraintType;
    int constraintDate;
    bool started;
    const char* marker;
  };
  // An asterisk needs a constraint on the same end as the field, and a date with it. Start on or
  // after marks the start, and finish on does not. Once the task has started, A replaces the
  // asterisk, and the early start takes neither.
  const Case cases[] = {
      {task_field::kStart, kConstraintStartOnOrAfter, day, false, "*"},
      {task_field::kStart, kConstraintStartOnOrAfter, 0, false, ""},  // no constraint date
      {task_field::kStart, kConstraintFinishOn, day, false, ""},
      {task_field::kStart, kConstraintNone, 0, true, "A"},
      {task_field::kStart, kConstraintMustStartOn, day, true, "A"},
      {task_field::kFinish, kConstraintMustFinishOn, day, false, "*"},
      {task_field::kFinish, kConstraintStartOn, day, false, ""},
      {task_field::kFinish, kConstraintAsLateAsPossible, 0, false, ""},
      {task_field::kFinish, kConstraintNone, 0, true, "A"},
      {task_field::kEarlyStart, kConstraintMustStartOn, day, true, ""},  // early start: never marked
  };
  for (const Case& c : cases) {
    const int t = plan.AddTask("C");
    CTask& task = plan.Task(t);
    task.Start = task.EarlyStart = day;
    task.Finish = day;
    task.ConstraintType = c.constraintType;
    task.ConstraintDate = c.constraintDate;
    // Sets both actual dates, so one flag serves the start rows and the finish rows. Each equals
    // the shown date.
    if (c.started) task.ActualStart = task.ActualFinish = day;
    const std::string& shown = c.field == task_field::kFinish ? finishDate : date;
    EXPECT_EQ(plan.Text(c.field, t), c.marker + shown) << c.field << " " << c.constraintType;
  }

  // Switched off, no marker is added.
  plan.settings.display.m_bAddAToDates = false;
  plan.settings.display.m_bAddAsterisksToDates = false;
  EXPECT_EQ(plan.Text(task_field::kFinish, m), finishDate);
  EXPECT_EQ(plan.Text(task_field::kStart, alap), date);
  // With only the asterisks on, an actual date still takes no asterisk.
  plan.settings.display.m_bAddAsterisksToDates = true;
  EXPECT_EQ(plan.Text(task_field::kFinish, m), finishDate);
}

TEST_F(TaskFieldReaderTest, DateFormsAndSenses) {
  const int t = plan.AddTask("A");
  const int day = plan.Day(2024, 3, 15);
  CTask& task = plan.Task(t);
  task.EarlyStart = day;
  task.EarlyFinish = day;
  // Without a time, a format of -1 and form 0 give the same text, since both follow the plan. Form
  // 1 is always day, month and year without a time, and form 2 adds one.
  plan.dates.Settings().m_eDateTimeFormat = edtfNoTime;
  EXPECT_EQ(plan.Text(task_field::kEarlyStart, t, -1, -1), plan.dates.FormatDate(day, false));
  EXPECT_EQ(plan.Text(task_field::kEarlyStart, t, 0, 0), plan.dates.FormatDate(day, false));
  EXPECT_EQ(plan.Text(task_field::kEarlyFinish, t, 0, 0), plan.dates.FormatDate(day, true));
  EXPECT_EQ(plan.Text(task_field::kEarlyStart, t, 1, 0),
            plan.dates.FormatDateAs(day, edfDD_MM_YYYY_slash, edtfNoTime, false));
  // Form 2 shows the time, in 24 hours when the plan shows none.
  EXPECT_EQ(plan.Text(task_field::kEarlyStart, t, 2, 0),
            plan.dates.FormatDateAs(day, edfDD_MM_YYYY_slash, edtf24h, false));
  EXPECT_EQ(plan.Text(task_field::kEarlyFinish, t, 2, 0),
            plan.dates.FormatDateAs(day, edfDD_MM_YYYY_slash, edtf24h, true));
  // With a time of its own the plan decides the clock: form 2 now follows the 12 hours, where it
  // used 24 before. Form 1 still shows no time.
  plan.dates.Settings().m_eDateTimeFormat = edtf12h;
  EXPECT_EQ(plan.Text(task_field::kEarlyStart, t, 2, 0),
            plan.dates.FormatDateAs(day, edfDD_MM_YYYY_slash, edtf12h, false));
  EXPECT_EQ(plan.Text(task_field::kEarlyStart, t, 1, 0),
            plan.dates.FormatDateAs(day, edfDD_MM_YYYY_slash, edtfNoTime, false));
  EXPECT_NE(plan.Text(task_field::kEarlyStart, t, 2, 0), plan.Text(task_field::kEarlyStart, t, 1, 0));
  // No date: the empty text whatever the form.
  for (const int format : {-1, 0, 1, 2, 5}) EXPECT_EQ(plan.Text(task_field::kLateStart, t, format, 0), "") << format;

  // The baseline finish and mean finish of a start milestone read as starts;
  // the constraint date by the kind of constraint.
  plan.dates.Settings().m_eDateTimeFormat = edtf24h;
  task.TargetFinish = task.MeanFinish = task.ConstraintDate = day;
  task.ConstraintType = kConstraintFinishOn;
  EXPECT_EQ(plan.Text(task_field::kBaselineFinish, t), plan.dates.FormatDate(day, true));
  EXPECT_EQ(plan.Text(task_field::kMeanFinish, t), plan.dates.FormatDate(day, true));
  EXPECT_EQ(plan.Text(task_field::kConstraintDate, t), plan.dates.FormatDate(day, true));
  // The date number is unchanged; only the task type and the constraint change. The sense is
  // therefore chosen from the task at each read and is not stored with the date.
  task.TaskType = kTaskStartMilestone;
  task.ConstraintType = kConstraintStartOn;
  EXPECT_EQ(plan.Text(task_field::kBaselineFinish, t), plan.dates.FormatDate(day, false));
  EXPECT_EQ(plan.Text(task_field::kMeanFinish, t), plan.dates.FormatDate(day, false));
  EXPECT_EQ(plan.Text(task_field::kConstraintDate, t), plan.dates.FormatDate(day, false));
  EXPECT_NE(plan.dates.FormatDate(day, false), plan.dates.FormatDate(day, true));
}

TEST_F(TaskFieldReaderTest, BlankZero) {
  const int t = plan.AddTask("A");
  // The hammock has a float of 5 but shows 0d, so its float text counts as a zero and goes blank
  // too. Blanking looks at what would be shown, not at the stored number.
  const int h = plan.AddTask("H", kTaskHammock);
  CTask& task = plan.Task(t);
  task.OriginalDuration = 0;
  task.Priority = 0;
  task.PercentComplete = 0.0;
  plan.Task(h).TotalFloat = 5;
  struct Case {
    int field;
    int task;
    const char* plain;
  };
  const Case cases[] = {
      {task_field::kOriginalDuration, t, "0d"},
      {task_field::kPriority, t, "0"},
      {task_field::kBudgetCost, t, "0.00"},
      {task_field::kPercentComplete, t, "0.00%"},
      {task_field::kTotalFinishFloat, h, "0d"},
      {task_field::kSummaryLevel, t, "0"},
      {task_field::kConstraintType, t, "None (ASAP)"},
      {task_field::kCriticalityIndex, t, "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plan.Text(c.field, c.task), c.plain) << c.field;
    EXPECT_EQ(plan.Text(c.field, c.task, -1, -1, true), "") << c.field;
  }
  // Percentages below the shown precision count as zero; others do not.
  task.PercentComplete = 0.000001;
  EXPECT_EQ(plan.Text(task_field::kPercentComplete, t, -1, -1, true), "");
  task.PercentComplete = 0.5;
  EXPECT_EQ(plan.Text(task_field::kPercentComplete, t, -1, -1, true), "0.50%");
  // Blanking follows the decimals asked for. With none, 0.5 counts as zero and vanishes; with one
  // decimal it shows as 0.5%, and in plan mode as 0.50%.
  EXPECT_EQ(plan.Text(task_field::kPercentComplete, t, 0, 0, true), "");  // rounds to 0
  EXPECT_EQ(plan.Text(task_field::kPercentComplete, t, 0, 1, true), "0.5%");
  task.PercentComplete = 1234.5;
  // Percentages take no thousands separator in plan mode, unlike costs.
  EXPECT_EQ(plan.Text(task_field::kPercentComplete, t), "1234.50%");
  // A non-zero value never blanks.
  task.Priority = 7;
  EXPECT_EQ(plan.Text(task_field::kPriority, t, -1, -1, true), "7");
}

TEST_F(TaskFieldReaderTest, DurationsByTypeAndForm) {
  const int n = plan.AddTask("N");
  const int s = plan.AddTask("S", kTaskSummary);
  const int m = plan.AddTask("M", kTaskMonitor);
  for (const int t : {n, s, m}) {
    CTask& task = plan.Task(t);
    // The three durations differ, so each text tells which field it came from. The normal task
    // shows its remaining 4 days, while the summary and the monitor show the calculated 6. The
    // original duration is 3 for each type.
    task.RemainingDuration = 4;
    task.CalculatedDuration = 6;
    task.OriginalDuration = 3;
    // Four different floats, in the order total start, total finish, free start and free finish,
    // so that a swapped pair shows up at once.
    plan.SetFloats(t, 22, 23, 24, 25);
  }
  EXPECT_EQ(plan.Text(task_field::kRemainingDuration, n), "4d");
  EXPECT_EQ(plan.Text(task_field::kRemainingDuration, s), "6d");
  EXPECT_EQ(plan.Text(task_field::kRemainingDuration, m), "6d");
  EXPECT_EQ(plan.Text(task_field::kOriginalDuration, s), "3d");
  EXPECT_EQ(plan.Text(task_field::kTotalStartFloat, n), "22d");
  EXPECT_EQ(plan.Text(task_field::kTotalFinishFloat, n), "23d");
  EXPECT_EQ(plan.Text(task_field::kFreeStartFloat, n), "24d");
  EXPECT_EQ(plan.Text(task_field::kFreeFinishFloat, n), "25d");
  for (const int field : {task_field::kTotalStartFloat, task_field::kTotalFinishFloat, task_field::kFreeStartFloat,
                          task_field::kFreeFinishFloat})
    EXPECT_EQ(plan.Text(field, m), "0d") << field;
  // Floats of monitors still have their value.
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kTotalFinishFloat, m), 23.0);

  // An explicit unit and decimals; unit 0 is the plan's.
  const DurationText durations = plan.reader.Values().Sources().Durations();
  const DurationPeriods periods = plan.reader.Values().Sources().CalendarPeriods(-1);
  EXPECT_EQ(plan.Text(task_field::kRemainingDuration, n, 1, 1), durations.FormatDurationOnCalendar(4, 1, 1, periods));
  EXPECT_EQ(plan.Text(task_field::kRemainingDuration, n, 3, 2), durations.FormatDurationOnCalendar(4, 3, 2, periods));
  // With unit 0 the three decimals asked for are passed over as well, and the plan's form 4d is
  // used.
  EXPECT_EQ(plan.Text(task_field::kRemainingDuration, n, 0, 3), "4d");
  EXPECT_NE(plan.Text(task_field::kRemainingDuration, n, 1, 1), plan.Text(task_field::kRemainingDuration, n));
  plan.settings.display.m_nDurDecimals = 1;
  EXPECT_EQ(plan.Text(task_field::kRemainingDuration, n), "4.0d");
}

TEST_F(TaskFieldReaderTest, NumbersInPlanModeAndByStyle) {
  const int t = plan.AddTask("A");
  CTask& task = plan.Task(t);
  task.BudgetCost = 1234.56;
  task.CriticalityIndex = 1234.56;
  EXPECT_EQ(plan.Text(task_field::kBudgetCost, t), "1,234.56");
  EXPECT_EQ(plan.Text(task_field::kCriticalityIndex, t), "1234.56");  // plain in plan mode
  // An explicit style replaces the plan's form for every kind of number. Style 0 is plain, 1
  // groups the thousands, 2 adds the currency sign and 4 a percent sign, each with the decimals
  // given: 1234.56 becomes 1234.6 or $1,235.
  EXPECT_EQ(plan.Text(task_field::kBudgetCost, t, 0, 1), "1234.6");
  EXPECT_EQ(plan.Text(task_field::kBudgetCost, t, 2, 0), "$1,235");
  EXPECT_EQ(plan.Text(task_field::kCriticalityIndex, t, 1, 0), "1,235");
  EXPECT_EQ(plan.Text(task_field::kBudgetCost, t, 4, 1), "1234.6%");
  task.BudgetCost = -3.0;
  // In the currency style a negative amount stands in round brackets, without a minus sign.
  EXPECT_EQ(plan.Text(task_field::kBudgetCost, t, 2, 2), "($3.00)");
}

TEST_F(TaskFieldReaderTest, PercentageCostVarianceShowsItsOwnValue) {
  const int t = plan.AddTask("A");
  // Budget 100, actual 30 and remaining 50 leave 100 - 80 = 20, which is 20 percent of the budget.
  // The progress of 60 differs from that on purpose, so the test fails if the percent complete is
  // shown instead.
  plan.SetCosts(t, 100.0, 30.0, 50.0);
  CTask& task = plan.Task(t);
  task.PercentComplete = 60.0;
  EXPECT_EQ(plan.Text(task_field::kPercentCostVariance, t), "20.00");
  // A budget of 0 would make this a division by zero. The field counts as zero then, and is
  // blanked on request.
  task.BudgetCost = 0.0;
  EXPECT_EQ(plan.Text(task_field::kPercentCostVariance, t, -1, -1, true), "");
}

TEST_F(TaskFieldReaderTest, UserFieldsByType) {
  const int t = plan.AddTask("A");
  const int day = plan.Day(2024, 3, 15);
  struct Case {
    int type;
    std::string value;
    int format;
    std::string expected;
  };
  // User values are stored as text and read by the type of their field. Integers and durations are
  // cut and not rounded, so 2.9 gives 2 and 3.9 gives 3d. Dates are stored as day numbers. Text
  // that is no number counts as 0, which shows as 0.00 in a number field and as nothing in a date
  // field.
  const std::vector<Case> cases = {
      {kFieldTypeText, "free text", -1, "free text"},
      {kFieldTypeInteger, "2.9", -1, "2"},
      {kFieldTypeInteger, "0", -1, "0"},
      {kFieldTypeNumber, "3.000000", -1, "3.00"},
      {kFieldTypeCost, "1234.5", -1, "1,234.50"},
      {kFieldTypeDuration, "3", -1, "3d"},
      {kFieldTypeDuration, "3.9", -1, "3d"},
      {kFieldTypeStartDate, std::to_string(day), -1, plan.dates.FormatDate(day, false)},
      {kFieldTypeFinishDate, std::to_string(day), -1, plan.dates.FormatDate(day, true)},
      {kFieldTypeStartDate, "0", -1, ""},
      {kFieldTypeStartDate, "garbage", -1, ""},
      {kFieldTypeNumber, "garbage", -1, "0.00"},
  };
  for (const Case& c : cases) {
    // A new field for every case, so the first check sees a field without a value. That is empty
    // text, whatever the type, and differs from a stored 0.
    const int id = plan.AddNumberedUserField(c.type);
    EXPECT_EQ(plan.Text(id, t, c.format, c.format), "") << "no value yet";
    plan.SetUserValue(t, id, c.value);
    EXPECT_EQ(plan.Text(id, t, c.format, c.format), c.expected) << c.type << " " << c.value;
  }
  const int integer = plan.AddUserField("Int blank", kFieldTypeInteger);
  // The value is cut to 0 before the zero test, so 0.4 is blanked in an integer field.
  plan.SetUserValue(t, integer, "0.4");
  EXPECT_EQ(plan.Text(integer, t, -1, -1, true), "");
}

TEST_F(TaskFieldReaderTest, CodeUserFieldsShowTheDescriptionOnRequest) {
  const int t = plan.AddTask("A");
  CTaskField field;
  field.LongName = "Phase";
  field.Type = kFieldTypeCode;
  field.AddCodeValue("C1", "First");
  field.AddCodeValue("C2", "");
  const int id = plan.fields.AddUserField(field);
  plan.SetUserValue(t, id, "C1");
  EXPECT_EQ(plan.Text(id, t), "C1");
  // Format 1 adds the description to the code, which plan mode leaves out.
  EXPECT_EQ(plan.Text(id, t, 1, 0), "C1 - First");
  // The stored value is matched without regard to case or closing blanks, and the code is shown as
  // its definition spells it. C2 has no description, so no dash follows. A code that the
  // definition lacks, such as C9 below, is shown as stored.
  plan.SetUserValue(t, id, "c2 ");
  EXPECT_EQ(plan.Text(id, t, 1, 0), "C2");
  plan.SetUserValue(t, id, "C9");
  EXPECT_EQ(plan.Text(id, t, 1, 0), "C9");
}

TEST_F(TaskFieldReaderTest, UnknownIdsAndBuiltInFieldsWithoutARule) {
  const int t = plan.AddTask("A");
  // None of these ids names a field: negative numbers, ids beyond the built-in range and the first
  // index after the last field. Each reads as empty text.
  for (const int id : {-1, -5, 10208, 10205, 9999, plan.fields.GetCount()}) EXPECT_EQ(plan.Text(id, t), "") << id;
  EXPECT_EQ(plan.Text(task_field::kCalculatedValue, t), "");
  // A built-in field without a rule of its own shows a value stored under
  // its definition, by its type.
  const int planPriority = 31;
  // Guards the next lines, which rely on this definition being an integer: the stored 12.7 is then
  // cut to 12, in the text and in the number alike.
  ASSERT_EQ(plan.fields.GetField(planPriority).Type, kFieldTypeInteger);
  plan.SetUserValue(t, planPriority, "12.7");
  EXPECT_EQ(plan.Text(planPriority, t), "12");
  EXPECT_DOUBLE_EQ(plan.Number(planPriority, t), 12.0);
  const int userStart6 = 118;
  plan.SetUserValue(t, userStart6, "as typed");
  EXPECT_EQ(plan.Text(userStart6, t), "as typed");
  // Changing a definition's type changes how its stored value shows.
  const int day = plan.Day(2024, 3, 15);
  // Changes the definition in place. The type is looked up at each read, so the same field shows a
  // typed text before this line and a formatted date after it.
  plan.fields.GetEditableField(userStart6)->Type = kFieldTypeStartDate;
  plan.SetUserValue(t, userStart6, std::to_string(day));
  EXPECT_EQ(plan.Text(userStart6, t), "15/03/2024");
  EXPECT_EQ(plan.Date(userStart6, t), day);
}

TEST_F(TaskFieldReaderTest, AssignmentLists) {
  const int t = plan.AddTask("A");
  const int r1 = plan.AddResource("R1");
  const int r2 = plan.AddResource("R2");
  const int r3 = plan.AddResource("SUM");
  CAssignment first;
  first.Resource = r1;
  first.Amount = 2.0;
  first.Budget = 10.0;
  first.Remaining = 4.0;
  first.Earned = 6.0;
  first.Actual = 6.5;
  first.Loading = kLoadingFront;
  // The second assignment copies the first and then changes resource, amount and loading, so the
  // other four amounts are equal for R1 and R2.
  CAssignment second = first;
  second.Resource = r2;
  second.Amount = 1234.5;
  second.Loading = -1;
  CAssignment summary = first;
  summary.Resource = r3;
  summary.Budget = 0.25;
  plan.Assign(t, first);
  plan.Assign(t, second);
  // The last argument marks this as a summary assignment. It appears in the summary resource
  // fields only, and the ordinary lists below do not name SUM.
  plan.Assign(t, summary, true);
  plan.Build();
  EXPECT_EQ(plan.Text(task_field::kAssignedUnits, t), "R1[2];R2[1,234.5]");
  EXPECT_EQ(plan.Text(task_field::kBudgetUnits, t), "R1[10];R2[10]");
  EXPECT_EQ(plan.Text(task_field::kRemainingUnits, t), "R1[4];R2[4]");
  EXPECT_EQ(plan.Text(task_field::kEarnedUnits, t), "R1[6];R2[6]");
  EXPECT_EQ(plan.Text(task_field::kActualUnits, t), "R1[6.5];R2[6.5]");
  EXPECT_EQ(plan.Text(task_field::kSummaryResourceBudget, t), "SUM[0.25]");
  EXPECT_EQ(plan.Text(task_field::kSummaryResourceRemaining, t), "SUM[4]");
  EXPECT_EQ(plan.Text(task_field::kSummaryResourceEarned, t), "SUM[6]");
  EXPECT_EQ(plan.Text(task_field::kSummaryResourceActual, t), "SUM[6.5]");
  EXPECT_EQ(plan.Text(task_field::kSummaryResourceId, t), "SUM");
  // A loading of -1 has no name, but the resource keeps its place in the list with an empty
  // bracket.
  EXPECT_EQ(plan.Text(task_field::kResourceLoading, t), "R1[Front];R2[]");
}

TEST_F(TaskFieldReaderTest, DurationRiskTexts) {
  const int t = plan.AddTask("A");
  const int s = plan.AddTask("S", kTaskSummary);
  const int r = plan.AddTriangleDurationRisk(2.0, 4.0, 9.0);
  CRisk& risk = plan.risks.At(r);
  risk.SetNotes("weather");
  plan.Task(t).DurationRisk = r;
  // The summary shares the normal task's risk, so an empty text for it can only come from its type
  // and not from a missing risk.
  plan.Task(s).DurationRisk = r;
  EXPECT_EQ(plan.Text(task_field::kDurationFunction, t), FormatDistribution(risk));
  EXPECT_EQ(plan.Text(task_field::kDurationFunction, t).rfind("Triangle(", 0), 0U);
  EXPECT_EQ(plan.Text(task_field::kUseDurationDistribution, t), "Y");
  EXPECT_EQ(plan.Text(task_field::kDurationDistribution, t), "Triangle");
  EXPECT_EQ(plan.Text(task_field::kDurationMinimum, t), "2d");
  EXPECT_EQ(plan.Text(task_field::kDurationMaximum, t), "9d");
  EXPECT_EQ(plan.Text(task_field::kDurationMostLikely, t), "4d");
  // A triangle is given by its minimum, most likely value and maximum. The fields for mean and
  // standard deviation stay empty, although the distribution has both in theory.
  EXPECT_EQ(plan.Text(task_field::kDurationStdDev, t), "");
  EXPECT_EQ(plan.Text(task_field::kDurationMean, t), "");
  EXPECT_EQ(plan.Text(task_field::kDurationNotes, t), "weather");
  // Switching the risk off clears the flag that says it is used. The risk itself stays attached to
  // the task.
  risk.m_bRiskOn = 0;
  EXPECT_EQ(plan.Text(task_field::kUseDurationDistribution, t), "");
  // Other task types show none of it.
  for (const int id : {task_field::kDurationFunction, task_field::kUseDurationDistribution,
                       task_field::kDurationDistribution, task_field::kDurationMinimum, task_field::kDurationMaximum,
                       task_field::kDurationStdDev, task_field::kDurationShape, task_field::kDurationMostLikely,
                       task_field::kDurationNotes})
    EXPECT_EQ(plan.Text(id, s), "") << id;
  // A normal distribution has a mean and standard deviation instead.
  risk.m_nType = kRiskTypeNormal;
  risk.SetParam(kRiskParamMean, 5.0);
  risk.SetParam(kRiskParamStdDeviation, 1.5);
  EXPECT_EQ(plan.Text(task_field::kDurationMinimum, t), "");
  EXPECT_EQ(plan.Text(task_field::kDurationStdDev, t), risk.FormatStdDeviation());
  EXPECT_EQ(plan.Text(task_field::kDurationMean, t), risk.FormatMean());
  // The mean is the one value here that a summary shows as well, which is why the loop above for
  // other task types leaves it out.
  EXPECT_EQ(plan.Text(task_field::kDurationMean, s), risk.FormatMean());
  EXPECT_FALSE(plan.Text(task_field::kDurationMean, t).empty());
  // Without a risk everything is empty.
  const int none = plan.AddTask("N");
  for (const int id : {task_field::kDurationFunction, task_field::kUseDurationDistribution,
                       task_field::kDurationDistribution, task_field::kDurationMinimum, task_field::kDurationMean,
                       task_field::kProbabilisticBranch, task_field::kProbabilisticLinks,
                       task_field::kTaskExistenceFunction, task_field::kTaskExistence,
                       task_field::kDurationCorrelation, task_field::kDurationNotes, task_field::kTaskExistenceNotes,
                       task_field::kProbabilisticBranchNotes, task_field::kProbabilisticLinksNotes})
    EXPECT_EQ(plan.Text(id, none), "") << id;
  // An index the list does not hold counts as no risk.
  plan.Task(none).DurationRisk = 42;
  EXPECT_EQ(plan.Text(task_field::kDurationFunction, none), "");
}

TEST_F(TaskFieldReaderTest, BranchLinksAndExistenceRiskTexts) {
  const int t = plan.AddTask("A");
  const int s = plan.AddTask("S", kTaskSummary);
  const int branch = plan.risks.Add(kRiskKindBranch, kRiskTypeTriangle);
  const int links = plan.risks.Add(kRiskKindLinks, kRiskTypeTriangle);
  const int exist = plan.risks.Add(kRiskKindExistence, kRiskTypeTriangle);
  plan.risks.At(branch).SetNotes("branch notes");
  plan.risks.At(links).SetNotes("links notes");
  plan.risks.At(exist).SetNotes("exist notes");
  // The existence chance is kept in the risk as a pair of task index and percentage. Only the
  // normal task has one, yet the summary that shares the risk also reads 75.00.
  plan.risks.At(exist).m_lstTaskExist.emplace_back(t, 75.0);
  for (const int task : {t, s}) {
    plan.Task(task).BranchRisk = branch;
    plan.Task(task).LinksRisk = links;
    plan.Task(task).ExistenceRisk = exist;
  }
  EXPECT_EQ(plan.Text(task_field::kProbabilisticBranch, t), FormatDistribution(plan.risks.At(branch)));
  EXPECT_EQ(plan.Text(task_field::kProbabilisticLinks, t), FormatDistribution(plan.risks.At(links)));
  EXPECT_EQ(plan.Text(task_field::kTaskExistenceFunction, t), FormatDistribution(plan.risks.At(exist)));
  EXPECT_EQ(plan.Text(task_field::kTaskExistenceFunction, s), plan.Text(task_field::kTaskExistenceFunction, t));
  EXPECT_EQ(plan.Text(task_field::kTaskExistenceNotes, t), "exist notes");
  EXPECT_EQ(plan.Text(task_field::kProbabilisticBranchNotes, t), "branch notes");
  EXPECT_EQ(plan.Text(task_field::kProbabilisticLinksNotes, t), "links notes");
  // Notes are shown for the normal task only, while the existence function and percentage are
  // shown for the summary too.
  for (const int id : {task_field::kTaskExistenceNotes, task_field::kProbabilisticBranchNotes,
                       task_field::kProbabilisticLinksNotes})
    EXPECT_EQ(plan.Text(id, s), "") << id;
  EXPECT_EQ(plan.Text(task_field::kTaskExistence, t), "75.00");
  EXPECT_EQ(plan.Text(task_field::kTaskExistence, s), "75.00");
  // Following another task's existence risk shows that reference instead.
  const int parent = plan.risks.Add(kRiskKindExistence, kRiskTypeTriangle);
  // The 75 percent is still stored, but a risk that follows another has its chance set by that
  // one, so the text names the reference instead of the number.
  plan.risks.At(exist).m_nCorrelParent = parent;
  EXPECT_EQ(plan.Text(task_field::kTaskExistence, t), FormatExistenceParent(plan.risks.At(exist)));
}

TEST_F(TaskFieldReaderTest, AssignmentRiskTexts) {
  const int t = plan.AddTask("A");
  const int r1 = plan.AddResource("R1");
  const int r2 = plan.AddResource("R2");
  const int r3 = plan.AddResource("R3");
  const int on = plan.risks.Add(kRiskKindAssignment, kRiskTypeUniform);
  const int off = plan.risks.Add(kRiskKindAssignment, kRiskTypeTriangle);
  plan.risks.At(on).SetParam(kRiskParamMin, 1.0);
  plan.risks.At(on).SetParam(kRiskParamMax, 3.0);
  plan.risks.At(on).SetNotes("first");
  // A risk that is switched off leaves the function list, but its notes are still shown. R3 has no
  // risk and appears in neither text.
  plan.risks.At(off).m_bRiskOn = 0;
  plan.risks.At(off).SetNotes("second");
  CAssignment assignment;
  assignment.Resource = r1;
  assignment.Risk = on;
  plan.Assign(t, assignment);
  assignment.Resource = r2;
  assignment.Risk = off;
  plan.Assign(t, assignment);
  assignment.Resource = r3;
  assignment.Risk = -1;
  plan.Assign(t, assignment);
  plan.Build();
  EXPECT_EQ(plan.Text(task_field::kResourceFunctions, t), "R1[" + FormatDistribution(plan.risks.At(on)) + "]");
  // Notes are joined by a carriage return and line feed and carry no resource id, in the order of
  // the assignments.
  EXPECT_EQ(plan.Text(task_field::kResourceNotes, t), "first\r\nsecond");
}

// A resource assigned twice is named once, with the risk of its first
// assignment, so the text can be written back (a resource named twice is
// refused).
TEST_F(TaskFieldReaderTest, AResourceAssignedTwiceIsNamedOnceInTheRiskText) {
  const int t = plan.AddTask("A");
  const int r1 = plan.AddResource("R1");
  const int r2 = plan.AddResource("R2");
  const int first = plan.risks.Add(kRiskKindAssignment, kRiskTypeUniform);
  const int second = plan.risks.Add(kRiskKindAssignment, kRiskTypeTriangle);
  const int other = plan.risks.Add(kRiskKindAssignment, kRiskTypeTriangle);
  CAssignment assignment;
  // R1 comes first and last with R2 between them, so the repeat is not next to its first mention.
  // The text must keep the order of first use and drop the later risk, not overwrite the earlier
  // one.
  for (const auto& [resource, risk] : {std::pair{r1, first}, std::pair{r2, other}, std::pair{r1, second}}) {
    assignment.Resource = resource;
    assignment.Risk = risk;
    plan.Assign(t, assignment);
  }
  plan.Build();
  EXPECT_EQ(plan.Text(task_field::kResourceFunctions, t), "R1[" + FormatDistribution(plan.risks.At(first)) + "];" +
                                                              "R2[" + FormatDistribution(plan.risks.At(other)) + "]");
}

TEST_F(TaskFieldReaderTest, NamedAndSettingFields) {
  const int t = plan.AddTask("A1");
  CTask& task = plan.Task(t);
  task.Description = "Pour";
  // A change to the base task and the text it must give. Settings such as the suspend limits need
  // more than one field set at once, which is why the change is a function.
  struct Case {
    int field;
    std::function<void(CTask&)> set;
    std::string expected;
  };
  const int day = plan.Day(2024, 3, 15);
  // Numbers without a name, such as task type 6 or calendar 7, give empty text. The suspend limits
  // show only when the task has its own settings, and a limit of 0 then reads Unlimited.
  // Scheduling warnings are bits: 1 is Overflow, 2 is Underflow and 3 shows both.
  const std::vector<Case> cases = {
      {task_field::kTaskType, [](CTask& x) { x.TaskType = kTaskNormal; }, "Normal"},
      {task_field::kTaskType, [](CTask& x) { x.TaskType = kTaskFinishMilestone; }, "Finish Milestone"},
      {task_field::kTaskType, [](CTask& x) { x.TaskType = 6; }, ""},
      {task_field::kCalendar, [](CTask& x) { x.Calendar = -1; }, "<No Calendar>"},
      {task_field::kCalendar, [](CTask& x) { x.Calendar = 1; }, "Night"},
      {task_field::kCalendar, [](CTask& x) { x.Calendar = 7; }, ""},
      {task_field::kPercentCompleteMethod, [](CTask& x) { x.PercentCompleteDefinition = 0; },
       "Entered (unlinked to any other task property)"},
      {task_field::kPercentCompleteMethod, [](CTask& x) { x.PercentCompleteDefinition = 9; }, ""},
      {task_field::kAlwaysCritical, [](CTask& x) { x.AlwaysCritical = true; }, "Y"},
      {task_field::kAlwaysCritical, [](CTask& x) { x.AlwaysCritical = true; x.TaskType = kTaskHammock; }, ""},
      {task_field::kProjectNumber, [](CTask& x) { x.ProjectNumber = -4; }, "-4"},
      {task_field::kCrossProjectLinks, [](CTask& x) { x.CrossProjectLinks = "P2:A1"; }, "Y"},
      {task_field::kCrossProjectLinks, [](CTask& x) { x.CrossProjectLinks.clear(); }, ""},
      {task_field::kInterimRemainingDuration, [](CTask& x) { x.InterimRemainingDuration = 0; }, "0d"},
      {task_field::kSuspendable, [](CTask& x) { x.SplitMode = kSplitTaskSettings; }, "Yes"},
      {task_field::kSuspendable, [](CTask& x) { x.SplitMode = kSplitNever; }, "Never"},
      {task_field::kSuspendable, [](CTask& x) { x.SplitMode = kSplitPlanDefault; }, "Default"},
      {task_field::kMaximumSuspends, [](CTask& x) { x.SplitMode = kSplitTaskSettings; x.MaxSplitAllowed = 3; }, "3"},
      {task_field::kMaximumSuspends, [](CTask& x) { x.SplitMode = kSplitTaskSettings; x.MaxSplitAllowed = 0; },
       "Unlimited"},
      {task_field::kMaximumSuspends, [](CTask& x) { x.SplitMode = kSplitPlanDefault; x.MaxSplitAllowed = 3; }, ""},
      {task_field::kMinimumWorkPeriod,
       [](CTask& x) { x.SplitMode = kSplitTaskSettings; x.MinDurationPerWorkPeriod = 2; }, "2d"},
      {task_field::kMinimumWorkPeriod,
       [](CTask& x) { x.SplitMode = kSplitNever; x.MinDurationPerWorkPeriod = 2; }, ""},
      {task_field::kMaximumNonWorkPeriod,
       [](CTask& x) { x.SplitMode = kSplitTaskSettings; x.MaxDurationPerNonWorkPeriod = 4; }, "4d"},
      {task_field::kMaximumNonWorkPeriod,
       [](CTask& x) { x.SplitMode = kSplitTaskSettings; x.MaxDurationPerNonWorkPeriod = 0; }, "Unlimited"},
      {task_field::kMaximumNonWorkPeriod,
       [](CTask& x) { x.SplitMode = kSplitPlanDefault; x.MaxDurationPerNonWorkPeriod = 0; }, ""},
      {task_field::kLinkTaskIdDescription, [](CTask&) {}, "A1 - Pour"},
      {task_field::kCritical, [](CTask& x) { x.Critical = 0; }, ""},
      {task_field::kCritical, [](CTask& x) { x.Critical = 1; }, "Critical"},
      {task_field::kCritical, [](CTask& x) { x.Critical = 2; }, "Very Critical"},
      {task_field::kSchedulingWarnings, [](CTask& x) { x.SchedulingWarnings = 0; }, ""},
      {task_field::kSchedulingWarnings, [](CTask& x) { x.SchedulingWarnings = 1; }, "Overflow"},
      {task_field::kSchedulingWarnings, [](CTask& x) { x.SchedulingWarnings = 2; }, "Underflow"},
      {task_field::kSchedulingWarnings, [](CTask& x) { x.SchedulingWarnings = 3; }, "Overflow, Underflow"},
      {task_field::kConstraintType, [](CTask& x) { x.ConstraintType = 9; }, "As late as possible"},
      {task_field::kConstraintType, [](CTask& x) { x.ConstraintType = 12; }, ""},
      {task_field::kCanStretch, [](CTask& x) { x.CanStretch = -1; }, "Default"},
      {task_field::kCanStretch, [](CTask& x) { x.CanStretch = 0; }, "Yes"},
      {task_field::kCanStretch, [](CTask& x) { x.CanStretch = 2; }, "No"},
      {task_field::kCanStretch, [](CTask& x) { x.CanStretch = 1; }, ""},
      {task_field::kIgnoreTask, [](CTask& x) { x.IgnoreTask = false; x.Excluded = false; }, ""},
      {task_field::kBookmarked, [](CTask& x) { x.Bookmark = false; }, ""},
      {task_field::kSummaryLevel, [](CTask& x) { x.SummaryLevel = 3; }, "3"},
      {task_field::kNumberOfSuspends, [](CTask& x) { x.SplitCount = 0; }, "0.00"},
      {task_field::kNudgedDate, [day](CTask& x) { x.NudgeDate = day; }, "15/03/2024"},
  };
  for (const Case& c : cases) {
    // Every case changes its own copy, so no setting leaks into the next one. The reader is handed
    // the copy directly, as it works from the record it is given and not from an index in the
    // plan.
    CTask copy = task;
    c.set(copy);
    EXPECT_EQ(plan.reader.GetTaskFieldText(c.field, copy, -1, -1, false, 0), c.expected) << c.field;
  }
}

TEST_F(TaskFieldReaderTest, SuspendAndResumeDates) {
  const int t = plan.AddTask("A");
  CTask& task = plan.Task(t);
  EXPECT_EQ(plan.Text(task_field::kSuspendDates, t), "");
  // The index is taken before the splits are appended, so it points to the first of the two. The
  // task owns the run of SplitCount entries from there on, and those must follow each other in the
  // table.
  task.FirstSplit = plan.splits.GetSplitCount();
  plan.splits.AppendSplit(plan.Day(2024, 3, 4), plan.Day(2024, 3, 8));
  plan.splits.AppendSplit(plan.Day(2024, 3, 12), plan.Day(2024, 3, 14));
  task.SplitCount = 2;
  EXPECT_EQ(plan.Text(task_field::kSuspendDates, t), "04/03/2024,08/03/2024;12/03/2024,14/03/2024");
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kNumberOfSuspends, t), 2.0);
  // A run that reaches past the table stops at its end.
  task.SplitCount = 5;
  EXPECT_EQ(plan.Text(task_field::kSuspendDates, t), "04/03/2024,08/03/2024;12/03/2024,14/03/2024");
}

TEST_F(TaskFieldReaderTest, DamagedBlocksShowWhatTheyCanRead) {
  const int a = plan.AddTask("A100");
  const int b = plan.AddTask("B100");
  const int r = plan.AddResource("R1");
  plan.Connect(a, b);
  CAssignment assignment;
  assignment.Resource = r;
  assignment.Amount = 2.0;
  plan.Assign(b, assignment);
  plan.Build();
  // Damaging a copy leaves the plan's own record whole for the second half of the test.
  CTask copy = plan.Task(b);
  // Blocks that run past the end of their tables.
  copy.PredecessorCount = 3;
  copy.AssignmentCount = 4;
  EXPECT_EQ(plan.reader.GetTaskFieldText(task_field::kPrecedingTasks, copy, -1, -1, false, 0), "A100");
  EXPECT_EQ(plan.reader.GetTaskFieldText(task_field::kAssignedUnits, copy, -1, -1, false, 0), "R1[2]");
  // Now the blocks begin outside their tables, above the end or below zero. Each list field must
  // come out empty without reading anything.
  copy.FirstLink = 5000;
  copy.FirstAssignment = -7;
  copy.FirstSplit = 900;
  copy.SplitCount = 2;
  for (const int id : {6, 51, 52, 32, 53, 60, 64, 138, 159, 168, 185, 197, kSuccessorSummaryFieldId})
    EXPECT_EQ(plan.reader.GetTaskFieldText(id, copy, -1, -1, false, 0), "") << id;
  // No predecessor can be read any more, so the task counts as a start task, although the record
  // still claims three links.
  EXPECT_TRUE(plan.reader.GetTaskFlagField(task_field::kStartTaskIndicator, copy));

  // Records naming a task or resource that is not there.
  plan.records.GetLink(plan.Task(b).FirstLink)->Task = 77;
  plan.records.GetAssignment(plan.Task(b).FirstAssignment)->Resource = -1;
  EXPECT_EQ(plan.Text(task_field::kPrecedingTasks, b), "");
  EXPECT_EQ(plan.Text(task_field::kAssignedUnits, b), "[2]");
  plan.Task(b).Calendar = 55;
  EXPECT_EQ(plan.Text(task_field::kCalendar, b), "");
  EXPECT_EQ(plan.Text(task_field::kRemainingDuration, b), "1d");  // a missing calendar counts elapsed time
}

}  // namespace

}  // namespace quel
