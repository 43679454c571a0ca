// Whether a sort-specification priority lets a cycle carry the last
// calculation forward: only when every key reads values that calculation
// keeps current; a user field reads its stored value, and a key whose field
// no longer resolves reads nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/dates/plan_number_format.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_field_table.h"
#include "model/fields/task_field_values.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/sorting/sort_engine.h"
#include "model/sorting/sort_spec.h"
#include "scheduling/levelling/levelling_priority.h"

namespace quel {

namespace {

// Each case lists field numbers; the test turns them into sort keys, builds a
// SortSpecLevellingPriority from them and compares ReadsOnlyCarriedValues() with the answer the
// case expects. No task is appended and nothing is sorted, so the answer has to come from the keys
// alone. The value source here returns only empty or zero results and is there because
// SortPlanAccess takes one.
class UnreadFieldValues final : public ITaskFieldValues {
 public:
  std::string GetTaskFieldText(int, const CTask&, int, int, bool, int) const override { return {}; }
  int GetTaskDateField(int, const CTask&, bool, int) const override { return 0; }
  double GetTaskNumericField(int, const CTask&) const override { return 0.0; }
  bool GetTaskFlagField(int, const CTask&) const override { return false; }
};

// The cases are built before any fixture exists, so they cannot hold the number AddUserField
// returns; the test body swaps this marker for userField.
constexpr int kUserKey = -2;     // the user field the fixture adds
constexpr int kMissingKey = -3;  // a field reference that resolves to none

struct PriorityReadsCase {
  const char* name;
  std::vector<int> fields;
  bool carried;
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its name instead of
// dumping its bytes.
void PrintTo(const PriorityReadsCase& c, std::ostream* os) { *os << c.name; }

class SortSpecPriorityReads : public ::testing::TestWithParam<PriorityReadsCase> {
 protected:
  // The built-in table is filled before the user field is added, so that the new field is numbered
  // after the built-in ones.
  SortSpecPriorityReads() {
    InitTaskFieldTable(fields, {"Standard"});
    CTaskField text;
    text.LongName = "Crew";
    text.Type = kFieldTypeText;
    userField = fields.AddUserField(text);
  }

  CTaskFields fields;
  PlanRecords records;
  UnreadFieldValues values;
  PlanNumberFormat numbers;
  int userField = -1;
};

TEST_P(SortSpecPriorityReads, CarriesForwardOnlyOverKeptValues) {
  // A number below the built-in count would make the UserField case test a built-in field or none.
  ASSERT_GE(userField, kBuiltInFieldCount);
  CSortSpec spec(&fields);
  for (const int field : GetParam().fields) {
    // The key is fetched afresh on each pass, so no reference is held across a later AddKey.
    CSortKey& key = spec.GetKey(spec.AddKey());
    if (field == kMissingKey)
      key.Field.FromText("No such field");
    else
      key.Field = CFieldName(fields, field == kUserKey ? userField : field);
  }
  const SortSpecLevellingPriority priority(SortPlanAccess{records, fields, values, numbers}, spec);
  // One key outside the kept values is enough for false, wherever it stands: JustInTimeLast has it
  // second, CriticalFirst has it first.
  EXPECT_EQ(priority.ReadsOnlyCarriedValues(), GetParam().carried);
}

std::string PriorityReadsCaseName(const ::testing::TestParamInfo<PriorityReadsCase>& info) {
  return info.param.name;
}

namespace tf = task_field;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, SortSpecPriorityReads,
    ::testing::Values(
        PriorityReadsCase{"NoKeys", {}, true},
        PriorityReadsCase{"NewPlan", {tf::kPriority, tf::kTotalStartFloat, tf::kFreeStartFloat}, true},
        PriorityReadsCase{"TextAndDates", {tf::kId, tf::kDescription, tf::kLateFinish, tf::kStart}, true},
        PriorityReadsCase{"LevellingMarks", {tf::kBeenScheduled, tf::kNudgedDate, tf::kNumberOfSuspends}, true},
        PriorityReadsCase{"UserField", {kUserKey, tf::kRemainingDuration}, true},
        PriorityReadsCase{"MissingField", {kMissingKey, tf::kPriority}, true},
        PriorityReadsCase{"JustInTimeLast", {tf::kPriority, tf::kJustInTimeFinish}, false},
        PriorityReadsCase{"CriticalFirst", {tf::kCritical, tf::kPriority}, false},
        PriorityReadsCase{"Cost", {tf::kBudgetCost}, false},
        PriorityReadsCase{"Slippage", {tf::kSlippage}, false}),
    PriorityReadsCaseName);
// clang-format on

}  // namespace

}  // namespace quel
