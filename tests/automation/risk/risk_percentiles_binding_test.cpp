// The plan wrapper's percentiles, statistics and cumulative percentages on a
// real run of the sample plan with risks: which fields take which values,
// the values' types, and percentiles against the iterations' own values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/fields/task_schedule_fields.h"
#include "platform/automation/variant.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

// Finishes a seeded run of the sample plan with risks before each test, then reads its
// distributions back through the wrapper or puts them into task fields and plan user values. The
// base SetUp must go first, because the run goes through the wrapper it creates. Two tests walk
// tables of which value type fits which field or kind. The third rebuilds a task's distribution
// from the single iterations and holds the percentiles against it.
class RiskPercentilesBindingTest : public RiskPlanWrapperTest {
 protected:
  void SetUp() override {
    RiskPlanWrapperTest::SetUp();
    ASSERT_TRUE(RunSeeded(kPercentileIterations));
  }
  // Also the number of values the rank test sorts, so the run and that calculation cannot drift
  // apart.
  static constexpr int kPercentileIterations = 40;
};

TEST_F(RiskPercentilesBindingTest, TaskFieldsTakeThePercentilesTheirTypeCanHold) {
  const struct {
    int fieldType;
    const char* name;
  } fields[] = {{kFieldTypeText, "P Text"},         {kFieldTypeStartDate, "P Start"},
                {kFieldTypeFinishDate, "P Finish"}, {kFieldTypeDuration, "P Duration"},
                {kFieldTypeInteger, "P Integer"},   {kFieldTypeNumber, "P Number"},
                {kFieldTypeCost, "P Cost"}};
  // The fields are added after the run in SetUp, and the results must still be usable for the puts
  // below.
  for (const auto& field : fields) plan_->GetTaskFields().FindOrAddUserField(field.name, field.fieldType);
  // Rows: the percentile types 1 duration to 5 cost; columns: the fields above.
  const bool percentileFits[5][7] = {{true, false, false, true, true, true, true},
                                     {false, true, false, false, false, false, false},
                                     {false, false, true, false, false, false, false},
                                     {true, false, false, false, true, true, true},
                                     {true, false, false, false, true, true, true}};
  // Statistics: the mean (2), then the standard deviation (5), a plain number for every type.
  const bool meanFits[5][7] = {{true, false, false, false, true, true, false},
                               {false, true, false, false, false, false, false},
                               {false, false, true, false, false, false, false},
                               {true, false, false, false, true, true, false},
                               {true, false, false, false, true, true, false}};
  for (int type = 1; type <= 5; ++type) {
    for (int f = 0; f < 7; ++f) {
      // Types count from 1 and the rows from 0. For type 2 the row is {false, true, ...}, so a
      // start percentile fits the start date field alone and not even the text field.
      const bool fits = percentileFits[type - 1][f];
      EXPECT_EQ(wrapper_->SetTaskPercentiles(type, fields[f].name, 80, false), fits) << type << " " << fields[f].name;
      EXPECT_EQ(wrapper_->GetErrorNumber(), fits ? 0 : kErrorPercentileFieldUnsuited);
      if (!fits) {
        EXPECT_EQ(wrapper_->GetErrorText(), "This percentile cannot be assigned to this field.");
      }
      // The mean is stricter than a percentile: the duration and cost fields refuse it for each
      // type, although they take some percentiles.
      EXPECT_EQ(wrapper_->SetTaskStatistics(type, fields[f].name, 2, false), meanFits[type - 1][f]) << type << " " << f;
      // Columns 0, 4 and 5 are text, integer and number, which can hold a standard deviation of
      // any type. The date fields follow the mean's table, so type 2 into the start date field is
      // expected to be accepted.
      const bool number = f == 0 || f == 4 || f == 5;
      EXPECT_EQ(wrapper_->SetTaskStatistics(type, fields[f].name, 5, false), number || meanFits[type - 1][f]) << type;
    }
  }
  // An unknown field name gives the same error as a field of the wrong type.
  EXPECT_FALSE(wrapper_->SetTaskPercentiles(1, "no such field", 80, false));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorPercentileFieldUnsuited);
  // The text field would take type 1, so in the last two rows the percentile alone is at fault. A
  // value out of range has its own number, 5001, apart from the unsuited field.
  for (const auto& [type, percentile] : {std::pair{0, 50.0}, {6, 50.0}, {1, 100.5}, {1, -1.0}}) {
    EXPECT_FALSE(wrapper_->SetTaskPercentiles(type, "P Text", percentile, false));
    EXPECT_EQ(wrapper_->GetErrorNumber(), 5001);
  }
  EXPECT_FALSE(wrapper_->SetTaskStatistics(1, "P Text", 11, false));
  EXPECT_EQ(wrapper_->GetErrorNumber(), 5001);
}

TEST_F(RiskPercentilesBindingTest, PlanUserValuesTakeThePercentilesTheirKindCanHold) {
  // Kinds 0 text, 1 integer, 2 decimal, 3 start date, 4 finish date.
  const struct {
    int type;
    // Indexed by kind, in the order listed above. Type 0 fits each kind, while type 2 fits only
    // the start date and type 3 only the finish date.
    bool fits[5];
  } percentile[] = {{0, {true, true, true, true, true}},      {1, {true, true, true, false, false}},
                    {2, {false, false, false, true, false}},  {3, {false, false, false, false, true}},
                    {4, {true, true, true, false, false}},    {5, {true, true, true, false, false}}};
  for (const auto& row : percentile) {
    for (int kind = 0; kind < 5; ++kind) {
      wrapper_->SetPlanPercentiles(row.type, kind, 0, 80, "");
      // Looks at this one error and not at the return value: a put may fail for another reason,
      // such as the plan having no start distribution, and the kind still counts as fitting.
      const bool refused = wrapper_->GetErrorNumber() == kErrorPercentileFieldUnsuited;
      EXPECT_EQ(!refused, row.fits[kind]) << row.type << " " << kind;
    }
  }
  // The standard deviation of the start is a number; its mean a date.
  EXPECT_TRUE(wrapper_->SetPlanStatistics(2, 2, 0, 5, "")) << wrapper_->GetErrorText();
  // The same type, kind and slot as the accepted put above; only the statistic differs, so the
  // refusal comes from the mean being a date.
  EXPECT_FALSE(wrapper_->SetPlanStatistics(2, 2, 0, 2, ""));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorPercentileFieldUnsuited);
  EXPECT_TRUE(wrapper_->SetPlanStatistics(3, 4, 14, 2, "")) << wrapper_->GetErrorText();
  // The first two rows are one past the last slot: text slots end at 29, which is accepted below,
  // and slot 15 is refused for integers. The others try an unknown kind and a negative slot.
  for (const auto& [kind, slot] : {std::pair{0, 30}, {1, 15}, {5, 0}, {2, -1}}) {
    EXPECT_FALSE(wrapper_->SetPlanPercentiles(1, kind, slot, 50, ""));
    EXPECT_EQ(wrapper_->GetErrorNumber(), 5001) << kind << " " << slot;
  }
  EXPECT_TRUE(wrapper_->SetPlanPercentiles(1, 0, 29, 50, "")) << wrapper_->GetErrorText();
  EXPECT_TRUE(wrapper_->SetPlanPercentiles(1, 2, 3, 80, "")) << wrapper_->GetErrorText();
  Variant p80;
  ASSERT_TRUE(wrapper_->GetPlanPercentile(1, 80, "", p80));
  // The percentile is read here as a whole number while the user value is a decimal, hence the
  // tolerance of one.
  EXPECT_NEAR(plan_->GetPlanUserNumber(3), static_cast<double>(p80.IntValue()), 1.0);
}

TEST_F(RiskPercentilesBindingTest, PercentilesAreTheIterationsOwnValuesAtThatRank) {
  // A task with a duration risk, so that its durations can differ from one iteration to the next.
  const int task = FindTask(kTaskNormal, true);
  ASSERT_GE(task, 0);
  const std::string id = TaskId(task);
  std::vector<double> durations;
  // Iterations are numbered from 1, so the last one is included.
  for (int i = 1; i <= kPercentileIterations; ++i) {
    Variant value;
    ASSERT_TRUE(wrapper_->RiskResult(i, 1, id, value));
    durations.push_back(static_cast<double>(value.IntValue()));
  }
  std::sort(durations.begin(), durations.end());
  for (const double p : {10.0, 50.0, 80.0, 100.0}) {
    Variant value;
    ASSERT_TRUE(wrapper_->GetTaskPercentile(id, 1, p, value));
    EXPECT_EQ(value.Type(), VT_I4);
    // The inverted empirical distribution: the smallest value with at least p % at or below it.
    const auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(p / 100.0 * kPercentileIterations)));
    // Ranks count from 1. With 40 iterations 10 % is rank 4, 80 % is rank 32 and 100 % is rank 40,
    // the longest duration, found at index 39. The lower limit of 1 on the rank keeps this index
    // from going below zero.
    EXPECT_EQ(static_cast<double>(value.IntValue()), durations[rank - 1]) << p;
  }
  const struct {
    int type;
    int statistic;
    // The type follows the statistic as well as the value: for the start, statistics 0 and 4 are
    // dates but 5 is a plain number.
    VarType vt;
  } forms[] = {{1, 0, VT_R8}, {2, 0, VT_DATE}, {2, 4, VT_DATE}, {2, 5, VT_R8}, {3, 2, VT_DATE}, {5, 2, VT_R8},
               {3, 12, VT_R8}};
  for (const auto& row : forms) {
    Variant value;
    ASSERT_TRUE(wrapper_->GetTaskStatistic(id, row.type, row.statistic, value)) << row.type;
    EXPECT_EQ(value.Type(), row.vt) << row.type << " " << row.statistic;
  }
  Variant iterations;
  ASSERT_TRUE(wrapper_->GetPlanStatistic(1, 12, "", iterations));
  // Statistic 12 gives the number of iterations behind the distribution.
  EXPECT_EQ(iterations.RealValue(), kPercentileIterations);
  Variant start;
  ASSERT_TRUE(wrapper_->GetTaskPercentile(id, 2, 50, start));
  EXPECT_EQ(start.Type(), VT_DATE);
  Variant none;
  ASSERT_TRUE(wrapper_->GetPlanPercentile(2, 50, "", none)) << "the plan has no start distribution";
  // A distribution that does not exist is no error: the call succeeds and leaves the value empty,
  // unlike the unknown task below.
  EXPECT_TRUE(none.IsEmpty());
  Variant missing;
  EXPECT_FALSE(wrapper_->GetTaskPercentile("NO SUCH TASK", 1, 50, missing));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorRiskTaskMissing);
  EXPECT_EQ(wrapper_->GetErrorText(), "Task does not exist.");

  // Cumulative percentages: below, inside and at the end of the distribution.
  double percentage = -1;
  ASSERT_TRUE(wrapper_->GetCumulativePercentageAtPlanValue(1, Variant::Text("0"), "", percentage));
  EXPECT_EQ(percentage, 0.0);
  Variant longest;
  ASSERT_TRUE(wrapper_->GetPlanStatistic(1, 1, "", longest));
  Variant maximum;
  ASSERT_TRUE(wrapper_->GetTaskStatistic(id, 5, 1, maximum));
  // The maximum itself must give 100, so the percentage counts values at or below the one asked
  // about.
  ASSERT_TRUE(wrapper_->GetCumulativePercentageAtTaskValue(id, 5, Variant::R8(maximum.RealValue()), percentage));
  EXPECT_EQ(percentage, 100.0);
  // Below any cost of the run. The 100 left from the call before shows that 0 is really written.
  ASSERT_TRUE(wrapper_->GetCumulativePercentageAtTaskValue(id, 5, Variant::R8(-1), percentage));
  EXPECT_EQ(percentage, 0.0);
  Variant finish;
  ASSERT_TRUE(wrapper_->GetTaskPercentile(id, 3, 50, finish));
  // The date goes back in just as the percentile call returned it, so the two calls must agree on
  // the form of a date.
  ASSERT_TRUE(wrapper_->GetCumulativePercentageAtTaskValue(id, 3, finish, percentage));
  EXPECT_GT(percentage, 0.0);
  EXPECT_LE(percentage, 100.0);
  ASSERT_TRUE(wrapper_->GetCumulativePercentageAtPlanValue(2, finish, "", percentage));
  EXPECT_EQ(percentage, 0.0) << "the plan has no start distribution";
  // An unknown resource is refused, whereas the missing distribution above reads as 0.
  EXPECT_FALSE(wrapper_->GetCumulativePercentageAtPlanValue(0, Variant::R8(1), "NO SUCH RESOURCE", percentage));
  EXPECT_EQ(wrapper_->GetErrorText(), "Resource name not found");
}

}  // namespace
}  // namespace quel
