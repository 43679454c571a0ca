// The chart's date span widened by the displayed custom bars that apply to
// a task, and the condition values read once for a pass over the tasks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/styles/custom_bar_date_extent.h"
#include "views/barchart/painting/document_custom_bar_values.h"
#include "views/barchart/styles/take_custom_bars.h"
#include "views/barchart/view_barchart.h"
#include "views/styles/parsed_condition_values.h"

namespace quel {

namespace {

// Works on the view and plan of the undo tests, so that a bar taken by the view can be undone.
class CustomBarDateExtentTest : public ViewUndoPlanTest {
 protected:
  // Sets just the end field; the start field stays as a new bar has it.
  CCustomBars StartToLateFinish() {
    CCustomBars bar;
    bar.endField.SetField(Plan().GetTaskFields(), task_field::kLateFinish);
    return bar;
  }
};

// Only the end of the span may move, to the late finish 30 past the plan's end. Undoing the taken
// bar has to bring the old span back.
TEST_F(CustomBarDateExtentTest, ABarEndingAtALateFinishBeyondThePlanWidensTheSpan) {
  const std::pair<int, int> before = View().PlanSpan();
  CTask& d = Task("D");
  d.LateFinish = before.second + 30;
  const int lateFinishShown = Plan().GetTaskDateField(task_field::kLateFinish, d);
  // Makes sure that the field shows the value just written before the span is measured against it.
  ASSERT_EQ(lateFinishShown, before.second + 30);
  TakeCustomBars(View(), {StartToLateFinish()});
  EXPECT_EQ(View().PlanSpan().first, before.first);
  EXPECT_EQ(View().PlanSpan().second, lateFinishShown);
  Plan().OnUndo();
  EXPECT_EQ(View().PlanSpan(), before);
}

// Calls WidenByCustomBars directly with a start span, so the bars need not be taken by the view. A
// hidden bar, a bar for another task kind and an empty list must each change nothing.
TEST_F(CustomBarDateExtentTest, HiddenOrNotApplyingBarsLeaveTheSpan) {
  const std::pair<int, int> before = View().PlanSpan();
  Task("D").LateFinish = before.second + 30;
  CCustomBars hidden = StartToLateFinish();
  hidden.display = 0;
  CCustomBars summariesOnly = StartToLateFinish();
  summariesOnly.taskKind = 3;
  EXPECT_EQ(WidenByCustomBars(Plan(), {hidden, summariesOnly}, before), before);
  // A bar starting at a finish starts one period later.
  CCustomBars fromFinish = StartToLateFinish();
  fromFinish.startField.SetField(Plan().GetTaskFields(), task_field::kFinish);
  fromFinish.endField.SetField(Plan().GetTaskFields(), task_field::kFinish);
  // The span passed in starts 5 after the plan's end, so that the bar can pull the start back:
  // finish plus one gives before.second + 1, while the end stays on the finish itself.
  EXPECT_EQ(WidenByCustomBars(Plan(), {fromFinish}, {before.second + 5, before.second}),
            std::make_pair(before.second + 1, before.second));
  EXPECT_EQ(WidenByCustomBars(Plan(), {}, before), before);
}

// Runs each condition over every task twice, with values read afresh and with values kept after
// the first reading. The answers must agree, whatever they are.
TEST_F(CustomBarDateExtentTest, ReadingEachValueOnceGivesEveryTaskTheSameAnswer) {
  struct ConditionCase {
    int field;
    int op;
    const char* value;
  };
  const ConditionCase conditions[] = {{task_field::kStart, 1, "01/01/2000"}, {task_field::kFinish, 3, "01/01/2100"},
                                      {task_field::kRemainingDuration, 0, "4d"},
                                      {task_field::kRemainingDuration, 5, "4"}, {task_field::kTotalFinishFloat, 2, "0"},
                                      {task_field::kStart, 6, "20"}};
  const DocumentCustomBarValues plain(Plan());
  // Reads through plain, which therefore has to be declared first and live as long. One object
  // serves all conditions and tasks, so texts met again are answered from what it kept.
  const ParsedConditionValues once(plain);
  for (const ConditionCase& condition : conditions) {
    CCustomBars bar;
    bar.conditionField = condition.field;
    bar.conditionOperator = condition.op;
    bar.conditionValue = condition.value;
    for (int task = 0; task < Plan().GetTaskCount(); ++task)
      EXPECT_EQ(bar.AppliesToTask(once, *Plan().GetTask(task)), bar.AppliesToTask(plain, *Plan().GetTask(task)))
          << condition.field << " " << condition.op << " " << condition.value;
  }
}

// Counts the readings it is asked for.
class CountingConditionValues final : public CustomBarTaskValues {
 public:
  // The field readings return fixed values because the test below asks only for parsed texts.
  int FieldType(int) const override { return 0; }
  bool FlagSet(int, const CTask&) const override { return false; }
  int DateField(int, const CTask&) const override { return 0; }
  double NumericField(int, const CTask&) const override { return 0.0; }
  std::string FieldText(int, const CTask&) const override { return {}; }
  // The result is the length of the text, so a right answer can be told from a wrong one.
  int ParseDate(std::string_view text) const override {
    ++reads;
    return static_cast<int>(text.size());
  }
  int DurationSubUnits(std::string_view text) const override { return ParseDate(text); }
  // Goes through ParseDate like the duration, so each reading of any kind counts once: "abc" gives
  // 3 * 1.5 = 4.5.
  double ParseNumber(std::string_view text) const override { return ParseDate(text) * 1.5; }
  // Mutable because the counting happens inside const methods.
  mutable int reads = 0;
};

// A thousand passes ask for the same date and number, and one duration follows. Three texts make
// three readings, and ReadCount has to agree with the count kept by the source.
TEST(ParsedConditionValues, EachTextIsReadOnceAndGivesTheSameAnswer) {
  const CountingConditionValues counting;
  const ParsedConditionValues values(counting);
  for (int pass = 0; pass < 1000; ++pass) {
    EXPECT_EQ(values.ParseDate("12/05/2026"), 10);
    EXPECT_EQ(values.ParseNumber("abc"), 4.5);
  }
  EXPECT_EQ(values.DurationSubUnits("4d"), 2);
  EXPECT_EQ(counting.reads, 3);
  EXPECT_EQ(values.ReadCount(), 3);
}

}  // namespace

}  // namespace quel
