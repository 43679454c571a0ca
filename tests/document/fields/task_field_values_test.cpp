// Values behind task fields: date numbers under progress, retained logic
// and milestone mode, costs and earned value, percent complete expected,
// slippage, risk values, indicator flags and user-field numbers.
#include "document/fields/task_field_values.h"

#include <gtest/gtest.h>

#include <string>

#include "model/fields/task_field_ids.h"
#include "risk/inputs/risk_parts.h"
#include "tests/support/task_field_reader_fixture.h"

namespace quel {

namespace {

// Checks the numbers, dates, flags and some texts that task fields give, by setting up a small
// plan in memory and comparing each field with a value worked out by hand. Tests write task
// members directly, then ask the plan for a field by id and task index through Date, Number or
// Text, or call the reader's flag method. Most change members or settings between reads without
// any rebuild, so they also rely on fields being worked out from the plan's current state. Only
// the indicator test calls Build, after adding its links.
class TaskFieldValuesTest : public ::testing::Test {
 protected:
  // GoogleTest constructs a new fixture object for every test, so options, risks, splits and user
  // fields set in one test do not carry over to the next.
  ReaderPlan plan;
};

// Every date gets its own value, so a result shows which member it came from: 90 can only be the
// actual start, 100 the early start, 200 the late start.
TEST_F(TaskFieldValuesTest, StartAndFinishFollowProgressAndRetainedLogic) {
  const int t = plan.AddTask("A1");
  CTask& task = plan.Task(t);
  task.Start = 110;
  task.Finish = 119;
  task.EarlyStart = 100;
  task.EarlyFinish = 109;
  task.LateStart = 200;
  task.LateFinish = 209;
  task.ActualStart = 90;

  // One row holds the two inputs that choose between calculated and actual dates, the actual
  // finish (0 while unfinished), and the six dates expected. The preference is passed with each
  // read, while retained logic is a plan option.
  struct Case {
    bool retainedLogic;
    bool preferActualStart;
    int actualFinish;
    int start, finish, earlyStart, earlyFinish, lateStart, lateFinish;
  };
  const Case cases[] = {
      // Progress override: a started task shows its actual start everywhere.
      {false, false, 0, 90, 119, 90, 109, 90, 209},
      // Retained logic keeps the calculated starts unless asked to prefer.
      {true, false, 0, 110, 119, 100, 109, 200, 209},
      {true, true, 0, 90, 119, 100, 109, 200, 209},
      // A finished task shows its actual dates under either option.
      {true, false, 95, 90, 95, 90, 95, 90, 95},
      {false, false, 95, 90, 95, 90, 95, 90, 95},
  };
  for (const Case& c : cases) {
    // Option and actual finish change on the same task between rows, so each read has to follow
    // the current values. In the third row the preference moves only Start, from 110 to 90; early
    // and late start stay at 100 and 200.
    plan.settings.options.RetainedLogic = c.retainedLogic;
    task.ActualFinish = c.actualFinish;
    SCOPED_TRACE(testing::Message() << "retained " << c.retainedLogic << " prefer " << c.preferActualStart
                                    << " AF " << c.actualFinish);
    EXPECT_EQ(plan.Date(task_field::kStart, t, c.preferActualStart), c.start);
    EXPECT_EQ(plan.Date(task_field::kFinish, t, c.preferActualStart), c.finish);
    EXPECT_EQ(plan.Date(task_field::kEarlyStart, t, c.preferActualStart), c.earlyStart);
    EXPECT_EQ(plan.Date(task_field::kEarlyFinish, t, c.preferActualStart), c.earlyFinish);
    EXPECT_EQ(plan.Date(task_field::kLateStart, t, c.preferActualStart), c.lateStart);
    EXPECT_EQ(plan.Date(task_field::kLateFinish, t, c.preferActualStart), c.lateFinish);
    // The actual date fields give the stored members whatever the options are, and an unfinished
    // task reads as 0.
    EXPECT_EQ(plan.Date(task_field::kActualStart, t), 90);
    EXPECT_EQ(plan.Date(task_field::kActualFinish, t), c.actualFinish);
  }
}

TEST_F(TaskFieldValuesTest, StoredDatesByField) {
  const int t = plan.AddTask("A1");
  CTask& task = plan.Task(t);
  task.TargetStart = 20;
  task.TargetFinish = 21;
  task.NudgeDate = 109;
  task.InterimActStart = 115;
  task.InterimActFinish = 116;
  task.MeanStart = 139;
  task.MeanFinish = 140;
  task.ConstraintDate = 184;
  task.JustInTimeStart = 201;
  task.JustInTimeFinish = 202;
  // Each member was given its own field id as value, so a field wired to the wrong member fails
  // with the id printed.
  for (const int id : {20, 21, 109, 115, 116, 139, 140, 184, 201, 202}) EXPECT_EQ(plan.Date(id, t), id) << id;
  // Fields without a date, negative and unknown ids.
  for (const int id : {0, 7, 30, -1, 203, 10208}) EXPECT_EQ(plan.Date(id, t), 0) << id;
}

TEST_F(TaskFieldValuesTest, MilestoneModeHidesTheOtherDateUnlessTheOptionShowsIt) {
  const int s = plan.AddTask("S", kTaskStartMilestone);
  const int f = plan.AddTask("F", kTaskFinishMilestone);
  for (const int t : {s, f}) {
    CTask& task = plan.Task(t);
    // Start dates are 50 and finish dates 49, so the value alone tells which side of the milestone
    // was read.
    task.Start = task.EarlyStart = task.LateStart = task.TargetStart = 50;
    task.Finish = task.EarlyFinish = task.LateFinish = task.TargetFinish = 49;
  }
  // Start milestone: no finish-sense dates.
  EXPECT_EQ(plan.Date(task_field::kEarlyStart, s, false, 1), 50);
  for (const int id : {task_field::kActualFinish, task_field::kFinish, task_field::kEarlyFinish,
                       task_field::kLateFinish, task_field::kBaselineFinish})
    EXPECT_EQ(plan.Date(id, s, false, 1), 0) << id;
  // The last argument switches milestone mode: with 0 the start milestone still gives its early
  // finish of 49, with 1 the same read gives 0.
  EXPECT_EQ(plan.Date(task_field::kEarlyFinish, s, false, 0), 49);
  // Finish milestone: no start-sense dates.
  EXPECT_EQ(plan.Date(task_field::kEarlyFinish, f, false, 1), 49);
  for (const int id : {task_field::kActualStart, task_field::kStart, task_field::kEarlyStart, task_field::kLateStart,
                       task_field::kBaselineStart})
    EXPECT_EQ(plan.Date(id, f, false, 1), 0) << id;

  // The reader's option overrides milestone mode, so from here both milestones show the date that
  // was hidden above.
  plan.reader.SetShowMilestoneDates(true);
  EXPECT_EQ(plan.Date(task_field::kEarlyFinish, s, false, 1), 49);
  EXPECT_EQ(plan.Date(task_field::kEarlyStart, s, false, 1), 50);
  EXPECT_EQ(plan.Date(task_field::kEarlyStart, f, false, 1), 50);
}

TEST_F(TaskFieldValuesTest, CostsAndEarnedValue) {
  const int t = plan.AddTask("A1");
  // The amounts are budget, actual and remaining, in that order, as the reads below confirm. Total
  // cost is 30 + 50 = 80, which leaves a variance of 100 - 80 = 20, or 20 percent of the budget.
  plan.SetCosts(t, 100.0, 30.0, 50.0);
  CTask& task = plan.Task(t);
  task.EarnedCost = 25.0;
  task.PercentComplete = 40.0;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kPercentCostVariance, t), 20.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kBudgetCost, t), 100.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kBudgetAtCompletion, t), 100.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kActualCost, t), 30.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kAcwp, t), 30.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kRemainingCost, t), 50.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kTotalCost, t), 80.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kEstimateAtCompletion, t), 80.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kTotalCostVariance, t), 20.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kVarianceAtCompletion, t), 20.0);
  // Earned value comes from percent complete and budget, 40% of 100 = 40, and not from the stored
  // EarnedCost of 25. Cost variance is then 40 - 30 = 10.
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kBcwp, t), 40.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kCostVariance, t), 10.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kEarnedCost, t), 25.0);
  // No baseline: nothing scheduled yet.
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kBcws, t), 0.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kScheduledVariance, t), 40.0);

  // The percentage divides by the budget, so a zero budget has to give 0 instead of an infinite or
  // undefined number.
  task.BudgetCost = 0.0;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kPercentCostVariance, t), 0.0);

  // An excluded task's costs count as 0; its budget field still shows.
  task.BudgetCost = 100.0;
  task.Excluded = true;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kActualCost, t), 0.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kTotalCost, t), 0.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kBudgetCost, t), 100.0);
  // The variance drops to 0 as well. Zeroing only the actual and remaining costs would have left
  // 100 - 0 = 100 here.
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kTotalCostVariance, t), 0.0);
}

// Calls GetTaskCost directly on a task outside the plan. The amounts are powers of two, so a sum
// reveals its parts: 't' gives 6 = 2 + 4, actual plus remaining, without budget or earned cost. An
// unknown letter gives 0.
TEST_F(TaskFieldValuesTest, TaskCostByLetter) {
  CTask task;
  task.BudgetCost = 1.0;
  task.ActualCost = 2.0;
  task.RemainingCost = 4.0;
  task.EarnedCost = 8.0;
  const std::pair<char, double> cases[] = {{'b', 1.0}, {'a', 2.0}, {'r', 4.0}, {'e', 8.0}, {'t', 6.0}, {'x', 0.0}};
  for (const auto& [kind, value] : cases) EXPECT_DOUBLE_EQ(GetTaskCost(task, kind), value) << kind;
  // Ignoring the task zeroes every letter, the budget included.
  task.IgnoreTask = true;
  for (const auto& [kind, value] : cases) EXPECT_DOUBLE_EQ(GetTaskCost(task, kind), 0.0) << kind;
}

// Expected percent is the share of baseline working days that lie before the data date. The data
// date itself is not counted as done: on the 13th nine of ten days are over, giving 90, and 100 is
// reached only on the 14th.
TEST_F(TaskFieldValuesTest, PercentCompleteExpectedAlongTheBaseline) {
  const int t = plan.AddTask("A1");
  CTask& task = plan.Task(t);
  task.TargetStart = plan.Day(2024, 3, 4);
  task.TargetFinish = plan.Day(2024, 3, 13);  // ten working days
  task.BudgetCost = 200.0;
  struct Case {
    int dataDate;
    double expected;
  };
  const Case cases[] = {
      {plan.Day(2024, 3, 1), 0.0},     // before the baseline
      {plan.Day(2024, 3, 4), 0.0},     // at its start
      {plan.Day(2024, 3, 5), 10.0},    // one day done
      {plan.Day(2024, 3, 9), 50.0},    // the middle
      {plan.Day(2024, 3, 13), 90.0},   // on the last day
      {plan.Day(2024, 3, 14), 100.0},  // the day after
      {plan.Day(2024, 4, 1), 100.0},   // after it
  };
  for (const Case& c : cases) {
    plan.info.TimeNow = c.dataDate;
    EXPECT_DOUBLE_EQ(plan.Number(task_field::kExpectedPercentComplete, t), c.expected) << c.dataDate;
    // With a budget of 200, scheduled cost is 200 * percent / 100, hence twice the percentage: 50
    // percent on the 9th gives 100.
    EXPECT_DOUBLE_EQ(plan.Number(task_field::kBcws, t), c.expected * 2.0) << c.dataDate;
  }
  plan.info.TimeNow = plan.Day(2024, 3, 9);
  // Without a baseline start the result is 0, although the same data date gave 50 percent above.
  task.TargetStart = 0;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kExpectedPercentComplete, t), 0.0);
}

TEST_F(TaskFieldValuesTest, PercentCompleteExpectedSkipsSplitGaps) {
  const int t = plan.AddTask("A1");
  CTask& task = plan.Task(t);
  task.TargetStart = plan.Day(2024, 3, 1);
  task.TargetFinish = plan.Day(2024, 3, 10);
  // Works on the 1st and 2nd, pauses strictly between the 2nd and the 7th.
  task.FirstSplit = plan.splits.GetSplitCount();
  plan.splits.AppendSplit(plan.Day(2024, 3, 2), plan.Day(2024, 3, 7));
  task.SplitCount = 1;
  // Counting the pause as work would give 6 of 10 days, or 60 percent, instead of 2 of 6, about
  // 33.3.
  plan.info.TimeNow = plan.Day(2024, 3, 7);
  // Working: 1, 2, 7, 8, 9, 10 (6 days); before the data date: 1 and 2.
  EXPECT_NEAR(plan.Number(task_field::kExpectedPercentComplete, t), 200.0 / 6.0, 1e-9);
}

// Slippage is signed: finishing on the 13th against a baseline of the 10th gives 3, finishing on
// the 8th gives -2. Both baseline dates are needed, so with only the finish set it stays 0.
TEST_F(TaskFieldValuesTest, SlippageIsTheWorkingDurationFromTheBaselineFinish) {
  const int t = plan.AddTask("A1");
  CTask& task = plan.Task(t);
  task.TargetFinish = plan.Day(2024, 3, 10);
  task.Finish = plan.Day(2024, 3, 13);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kSlippage, t), 0.0);  // no baseline start
  task.TargetStart = plan.Day(2024, 3, 1);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kSlippage, t), 3.0);
  task.Finish = plan.Day(2024, 3, 8);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kSlippage, t), -2.0);
  EXPECT_EQ(plan.Text(task_field::kSlippage, t), "-2d");
}

// Parent and child entries must not count as predecessors or successors. With the single link from
// A to B, A starts the network and B ends it, and the summary, which has no logic link, is both.
TEST_F(TaskFieldValuesTest, IndicatorFlagsLookAtLogicLinksOnly) {
  const int s = plan.AddTask("S", kTaskSummary);
  const int a = plan.AddTask("A");
  const int b = plan.AddTask("B");
  plan.ConnectParent(s, a);
  plan.ConnectParent(s, b);
  plan.Connect(a, b);
  plan.Build();
  // A has only its parent entry before it, B only its child entry... none.
  EXPECT_TRUE(plan.reader.GetTaskFlagField(task_field::kStartTaskIndicator, plan.Task(a)));
  EXPECT_FALSE(plan.reader.GetTaskFlagField(task_field::kFinishTaskIndicator, plan.Task(a)));
  EXPECT_FALSE(plan.reader.GetTaskFlagField(task_field::kStartTaskIndicator, plan.Task(b)));
  EXPECT_TRUE(plan.reader.GetTaskFlagField(task_field::kFinishTaskIndicator, plan.Task(b)));
  // The summary holds only child entries.
  EXPECT_TRUE(plan.reader.GetTaskFlagField(task_field::kStartTaskIndicator, plan.Task(s)));
  EXPECT_TRUE(plan.reader.GetTaskFlagField(task_field::kFinishTaskIndicator, plan.Task(s)));
  // Read as numbers, flags become 1 and 0.
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kStartTaskIndicator, a), 1.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kFinishTaskIndicator, a), 0.0);

  EXPECT_FALSE(plan.reader.GetTaskFlagField(task_field::kBeenScheduled, plan.Task(a)));
  // This flag follows the member at once, with no new Build.
  plan.Task(a).ResourceScheduled = true;
  EXPECT_TRUE(plan.reader.GetTaskFlagField(task_field::kBeenScheduled, plan.Task(a)));
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kBeenScheduled, a), 1.0);
  // Ids that are not flag fields, unknown and negative ones included, give false.
  for (const int id : {0, 25, 28, 151, -1}) EXPECT_FALSE(plan.reader.GetTaskFlagField(id, plan.Task(a))) << id;
}

// Either IgnoreTask or Excluded is enough to make the ignore field read as set. Number and text
// have to agree: 1 goes with "Y", 0 with an empty text.
TEST_F(TaskFieldValuesTest, IgnoreAndBookmarkValuesAgreeWithTheirTexts) {
  const int t = plan.AddTask("A1");
  CTask& task = plan.Task(t);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kIgnoreTask, t), 0.0);
  EXPECT_EQ(plan.Text(task_field::kIgnoreTask, t), "");
  task.IgnoreTask = true;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kIgnoreTask, t), 1.0);
  EXPECT_EQ(plan.Text(task_field::kIgnoreTask, t), "Y");
  task.IgnoreTask = false;
  task.Excluded = true;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kIgnoreTask, t), 1.0);
  EXPECT_EQ(plan.Text(task_field::kIgnoreTask, t), "Y");

  EXPECT_DOUBLE_EQ(plan.Number(task_field::kBookmarked, t), 0.0);
  task.Bookmark = true;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kBookmarked, t), 1.0);
  EXPECT_EQ(plan.Text(task_field::kBookmarked, t), "Y");
}

// Most members hold their own field id, so a mixed-up field shows in the failure message. Where
// that is impossible the table gives the value: a set AlwaysCritical and a non-empty
// CrossProjectLinks both read as 1.
TEST_F(TaskFieldValuesTest, MembersByField) {
  const int t = plan.AddTask("A1", kTaskSummary);
  CTask& task = plan.Task(t);
  task.OriginalDuration = 7;
  task.RemainingDuration = 1;
  task.CalculatedDuration = 8;
  task.ActualDuration = 5;
  task.PercentComplete = 9.5;
  plan.SetFloats(t, 22, 23, 24, 25);
  task.Priority = 30;
  task.CriticalityIndex = 106.5;
  task.AlwaysCritical = true;
  task.ProjectNumber = 113;
  task.CrossProjectLinks = "X";
  task.InterimRemainingDuration = 117;
  task.MeanDuration = 141;
  task.DurationStdDeviation = 142;
  task.DurationSensitivity = 143;
  task.MeanCost = 144;
  task.CostStdDeviation = 145;
  task.CostSensitivity = 146;
  task.DurationCruciality = 148;
  task.PercentageTaskExisted = 149;
  task.ScheduleSensitivityIndex = 179;
  task.ElapsedDurationStdDeviation = 180;
  task.ElapsedMeanDuration = 181;
  task.SplitCount = 3;
  task.SchedulingWarnings = 3;
  task.BaselineBudgetCost = 186;
  // Zero is not the default everywhere: with no risk attached, 102 reads -1 and 158 reads 100,
  // while ids without a number, such as 2, 41 and -1, read 0.
  const std::pair<int, double> cases[] = {
      {7, 7},     {8, 8},     {9, 9.5},   {22, 22},   {23, 23},   {24, 24},   {25, 25},     {30, 30},
      {106, 106.5}, {110, 1}, {113, 113}, {114, 1},   {117, 117}, {141, 141}, {142, 142},   {143, 143},
      {144, 144}, {145, 145}, {146, 146}, {148, 148}, {149, 149}, {179, 179}, {180, 180},   {181, 181},
      {164, 3},   {182, 3},   {186, 186}, {10204, 8}, {10205, 5}, {41, 0},    {2, 0},       {-1, 0},
      {10206, 0}, {102, -1},  {101, 0},   {158, 100},
  };
  for (const auto& [id, value] : cases) EXPECT_DOUBLE_EQ(plan.Number(id, t), value) << id;
  // The task type matters for the remaining duration: as a summary the task gave 8 for id 8, but
  // as a normal task it gives the stored 1.
  task.TaskType = kTaskNormal;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kRemainingDuration, t), 1.0);
}

TEST_F(TaskFieldValuesTest, UserFieldNumbersByType) {
  const int t = plan.AddTask("A1");
  struct Case {
    int type;
    const char* value;
    double expected;
  };
  // Integer and duration fields cut toward zero, so -2.9 becomes -2 and not -3, and 1e30 is held
  // at the largest 32-bit integer. Cost accepts thousands separators. Text and date fields have no
  // number and give 0, as does text that cannot be read.
  const Case cases[] = {
      {kFieldTypeInteger, "2.9", 2.0},   {kFieldTypeInteger, "-2.9", -2.0}, {kFieldTypeDuration, "3.7", 3.0},
      {kFieldTypeNumber, "2.9", 2.9},    {kFieldTypeCost, "1,234.5", 1234.5}, {kFieldTypeText, "2.9", 0.0},
      {kFieldTypeNumber, "abc", 0.0},    {kFieldTypeStartDate, "12", 0.0},  {kFieldTypeInteger, "1e30", 2147483647.0},
  };
  for (const Case& c : cases) {
    // Each case gets a new user field of its type, so no value from an earlier row can be read by
    // mistake.
    const int id = plan.AddNumberedUserField(c.type);
    plan.SetUserValue(t, id, c.value);
    EXPECT_DOUBLE_EQ(plan.Number(id, t), c.expected) << c.type << " " << c.value;
  }
  // A field the task holds no value of.
  const int empty = plan.AddUserField("Empty", kFieldTypeNumber);
  EXPECT_DOUBLE_EQ(plan.Number(empty, t), 0.0);
}

// Only the two date types yield a date: the text field gives 0 even though "777" would parse as a
// number.
TEST_F(TaskFieldValuesTest, UserDateFieldsGiveTheirDateNumber) {
  const int t = plan.AddTask("A1");
  const int start = plan.AddUserField("Start 1", kFieldTypeStartDate);
  const int finish = plan.AddUserField("Finish 1", kFieldTypeFinishDate);
  const int text = plan.AddUserField("Text 1", kFieldTypeText);
  plan.SetUserValue(t, start, "12345");
  plan.SetUserValue(t, finish, "not a date");
  plan.SetUserValue(t, text, "777");
  EXPECT_EQ(plan.Date(start, t), 12345);
  EXPECT_EQ(plan.Date(finish, t), 0);
  EXPECT_EQ(plan.Date(text, t), 0);
  // Any stored text reads as the plan's number format reads it, plain
  // integers too (which are read directly).
  for (const char* stored : {"-5", "0012", "-0", "12.7", "1,234", "2147483647", "-2147483648", "99999999999", " 42",
                             "+7", "", "7x"}) {
    plan.SetUserValue(t, start, stored);
    EXPECT_EQ(plan.Date(start, t), TruncateFieldNumber(plan.numbers.TextToDouble(stored))) << '"' << stored << '"';
  }
  // Pins a literal result too, since the loop only shows that two conversions agree. Negative
  // numbers pass through unchanged.
  plan.SetUserValue(t, start, "-5");
  EXPECT_EQ(plan.Date(start, t), -5);
}

TEST_F(TaskFieldValuesTest, DurationRiskValues) {
  const int t = plan.AddTask("A1");
  const int r = plan.AddTriangleDurationRisk(2.0, 4.0, 9.0);
  CRisk& risk = plan.risks.At(r);
  CTask& task = plan.Task(t);
  // The risk exists already but the task does not refer to it yet, so the distribution reads -1,
  // the value for none.
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kUseDurationDistribution, t), 0.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationDistribution, t), -1.0);
  // The task refers to its risk by index; from here the fields read the triangle's minimum 2, most
  // likely 4 and maximum 9.
  task.DurationRisk = r;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kUseDurationDistribution, t), 1.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationDistribution, t), kRiskTypeTriangle);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationMinimum, t), 2.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationMaximum, t), 9.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationMostLikely, t), 4.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationStdDev, t), 0.0);  // a triangle has no standard deviation
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationShape, t), 0.0);
  // Switching the risk off clears the use flag even though the task still refers to it.
  risk.m_bRiskOn = 0;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kUseDurationDistribution, t), 0.0);

  // Only a normal task's duration is sampled.
  task.TaskType = kTaskSummary;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationDistribution, t), -1.0);
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationMinimum, t), 0.0);
  EXPECT_EQ(plan.Text(task_field::kDurationDistribution, t), "");

  task.TaskType = kTaskNormal;
  // The same risk changes type in place. The shape, 0 for the triangle, now comes from its
  // parameter, and its text adds the thousands separator and two decimals.
  risk.m_nType = kRiskTypeModifiedBetaPert;
  risk.SetParam(kRiskParamShape, 1234.5);
  EXPECT_EQ(plan.Text(task_field::kDurationShape, t), "1,234.50");
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kDurationShape, t), 1234.5);
}

// A task without an existence risk is certain to exist, so the number is 100 while the text stays
// empty.
TEST_F(TaskFieldValuesTest, ExistenceProbability) {
  const int t = plan.AddTask("A1");
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kTaskExistence, t), 100.0);
  EXPECT_EQ(plan.Text(task_field::kTaskExistence, t), "");
  const int r = plan.risks.Add(kRiskKindExistence, kRiskTypeTriangle);
  // The probability is stored in the risk per task, as a pair of task index and percentage, so the
  // task must both appear in this list and point to the risk for 80 to be found.
  plan.risks.At(r).m_lstTaskExist.emplace_back(t, 80.0);
  plan.Task(t).ExistenceRisk = r;
  EXPECT_DOUBLE_EQ(plan.Number(task_field::kTaskExistence, t), 80.0);
  EXPECT_EQ(plan.Text(task_field::kTaskExistence, t), "80.00");
}

}  // namespace

}  // namespace quel
