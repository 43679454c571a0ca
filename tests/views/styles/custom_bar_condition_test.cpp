#include "views/styles/custom_bar_condition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "model/fields/task_field.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "views/styles/custom_bars.h"

namespace quel {
namespace {

constexpr int kTextField = 120;
constexpr int kDateField = 121;
constexpr int kDurationField = 122;
constexpr int kNumberField = 123;
constexpr int kFlagField = 26;
constexpr int kIndicatorNumber = 27;

// Each field of one type with the task's value; typed values read as
// plain integers ("3d" and "3" are both 3).
class Values final : public CustomBarTaskValues {
 public:
  // The text field and the flag field both fall to the default and report text.
  int FieldType(int field) const override {
    switch (field) {
      case kDateField:
        return kFieldTypeStartDate;
      case kDurationField:
        return kFieldTypeDuration;
      case kNumberField:
      case kIndicatorNumber:
        return kFieldTypeNumber;
      default:
        return kFieldTypeText;
    }
  }
  // Depends on the field as well as the switch, so a flag test on another field fails even while
  // the flag is set.
  bool FlagSet(int field, const CTask&) const override { return field == kFlagField && flag; }
  // 40 lies just below the 41 used in the cases: "less" holds and "greater or equal" does not.
  int DateField(int, const CTask&) const override { return 40; }
  double NumericField(int, const CTask&) const override { return 2.5; }
  // The number's text is "2.50" while its value is 2.5, so a comparison by value can be told from
  // one by text: "2.5" equals it only as a number, and ".50" is found only in the text.
  std::string FieldText(int field, const CTask&) const override {
    if (field == kDurationField) return "3d";
    if (field == kNumberField) return "2.50";
    if (field == kIndicatorNumber) return "12";
    return "xABCx";
  }
  int ParseDate(std::string_view text) const override { return std::stoi(std::string(text)); }
  // stoi stops at the first character that is no digit, so "3d" gives 3. It throws when no number
  // leads the text, so date and duration cases must start with one.
  int DurationSubUnits(std::string_view text) const override { return std::stoi(std::string(text)); }
  double ParseNumber(std::string_view text) const override { return ParseDoublePrefix(text); }
  bool flag = true;
};

struct ConditionCase {
  const char* name;
  int field;
  // As the cases use them: 0 equal, 1 greater, 2 greater or equal, 3 less, 4 less or equal, 5 not
  // equal, 6 contains. 9 is no operator and never matches.
  int op;
  const char* value;
  bool applies;
};

class CustomBarCondition : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(CustomBarCondition, ComparesTheTasksValueOnTheLeft) {
  const ConditionCase& c = GetParam();
  CCustomBars bar;
  bar.conditionField = c.field;
  bar.conditionOperator = c.op;
  bar.conditionValue = c.value;
  CTask task;
  EXPECT_EQ(bar.MatchesCondition(Values{}, task), c.applies);
}

// In TextGreaterByCodeUnit the first characters decide: x is 120 and X is 88, so the task's text
// is greater. The last argument names each test after its case, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, CustomBarCondition,
    ::testing::Values(ConditionCase{"NoCondition", CCustomBars::kNoConditionField, 0, "", true},
                      ConditionCase{"FlagSet", kFlagField, CCustomBars::kFlagTest, "", true},
                      ConditionCase{"FlagOfAnotherField", kTextField, CCustomBars::kFlagTest, "", false},
                      ConditionCase{"TextEqualIgnoresCase", kTextField, 0, "xabcx", true},
                      ConditionCase{"TextContains", kTextField, 6, "abc", true},
                      ConditionCase{"TextContainsNot", kTextField, 6, "abd", false},
                      ConditionCase{"TextGreaterByCodeUnit", kTextField, 1, "XAB", true},
                      ConditionCase{"DateLess", kDateField, 3, "41", true},
                      ConditionCase{"DateGreaterOrEqual", kDateField, 2, "41", false},
                      ConditionCase{"DurationEqual", kDurationField, 0, "3", true},
                      ConditionCase{"NumberNotEqual", kNumberField, 5, "2.5", false},
                      ConditionCase{"NumberLessOrEqual", kNumberField, 4, "2.5", true},
                      // "contains" on a number compares the texts.
                      ConditionCase{"NumberContainsText", kNumberField, 6, ".50", true},
                      // The indicator fields compare their texts: "12" < "3".
                      ConditionCase{"IndicatorComparesTexts", kIndicatorNumber, 3, "3", true},
                      ConditionCase{"UnknownOperator", kTextField, 9, "xabcx", false}),
    [](const ::testing::TestParamInfo<ConditionCase>& param) { return std::string(param.param.name); });

TEST(CustomBarTaskKind, MilestonesAreBothKindsAndSummariesOnlyType1) {
  // Lists the task types each kind accepts. Kind 0 takes every type listed here and kind 6 takes
  // none.
  const std::map<int, std::vector<int>> selects = {
      {0, {kTaskNormal, kTaskSummary, kTaskStartMilestone, kTaskMonitor, kTaskHammock, kTaskFinishMilestone}},
      {1, {kTaskNormal}},
      {2, {kTaskStartMilestone, kTaskFinishMilestone}},
      {3, {kTaskSummary}},
      {4, {kTaskHammock}},
      {5, {kTaskMonitor}},
      {6, {}}};
  for (const auto& [kind, types] : selects) {
    CCustomBars bar;
    bar.taskKind = kind;
    // Each type is tried against each kind, so a type wrongly accepted fails the test just as a
    // missing one does.
    for (int type = 0; type <= 5; ++type) {
      CTask task;
      task.TaskType = type;
      const bool expected = std::find(types.begin(), types.end(), type) != types.end();
      EXPECT_EQ(bar.MatchesTaskKind(task), expected) << "kind " << kind << " type " << type;
    }
  }
}

TEST(CustomBarApplies, AndNeedsBothOrEitherAndIgnoredConditionLeavesTheKindTest) {
  CTask summary;
  summary.TaskType = kTaskSummary;
  CCustomBars bar;
  bar.taskKind = 1;  // normal tasks
  // The join is still at its default, And: the missing condition counts as met, but a summary is
  // not a normal task.
  EXPECT_FALSE(bar.AppliesToTask(Values{}, summary));
  bar.conditionJoin = 1;
  EXPECT_TRUE(bar.AppliesToTask(Values{}, summary));  // Or with no condition: every task
  // With a field set the condition no longer holds by itself, so under Or the result now follows
  // the flag.
  bar.conditionField = kFlagField;
  Values off;
  off.flag = false;
  // Neither side holds here. The next line sets the flag again, and that side alone is enough
  // under Or.
  EXPECT_FALSE(bar.AppliesToTask(off, summary));
  EXPECT_TRUE(bar.AppliesToTask(Values{}, summary));
  bar.conditionJoin = 0;
  // The same bar and values under And: the flag holds but the kind does not.
  EXPECT_FALSE(bar.AppliesToTask(Values{}, summary));
}

}  // namespace
}  // namespace quel
