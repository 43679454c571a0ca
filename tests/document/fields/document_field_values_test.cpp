// The plan document's task field values: its field reader answers the
// document's members and is the one that filters read through, on the
// plan's own records, settings and risk list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/fields/task_field_reader.h"
#include "model/filters/filter_field_ids.h"
#include "model/records/link_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

using DocumentFieldValues = PlanComponentsTest;

// The id whose text is the name of a task's duration distribution. The plan reader test lists it
// as Triangle for a triangular risk, and it is empty for a task without one.
constexpr int kDistributionNameField = 102;

TEST_F(DocumentFieldValues, TextsComeFromTheDocumentsReaderWhateverTheReservedArgument) {
  const int a = AddTask("A1", 2);
  Task(a).Description = "Pour the slab";
  // The address check shows that filters and the document share one reader object, so a rule
  // changed in the reader changes both. The loop then takes that reader's plan-mode text as the
  // expected value for both document overloads. The 12345 fills an argument that the reader's own
  // call does not have, and it must not alter the text.
  const ITaskFieldValues& values = document->GetFieldValues();
  EXPECT_EQ(&values, &document->GetFieldReader());

  for (const int field : {filter_field::kId, filter_field::kDescription, filter_field::kRemainingDuration}) {
    const std::string expected = values.GetTaskFieldText(field, Task(a), -1, -1, false, 0);
    EXPECT_EQ(document->GetTaskFieldText(field, Task(a)), expected) << field;
    EXPECT_EQ(document->GetTaskFieldText(field, Task(a), -1, -1, false, 12345, 0), expected) << field;
  }
  EXPECT_EQ(document->GetTaskFieldText(filter_field::kId, Task(a)), "A1");
  EXPECT_EQ(document->GetTaskFieldText(filter_field::kDescription, Task(a)), "Pour the slab");
}

TEST_F(DocumentFieldValues, DurationTextFollowsThePlansSettingsAsTheyStand) {
  const int a = AddTask("A1", 3);
  const std::string before = document->GetTaskFieldText(filter_field::kRemainingDuration, Task(a));
  // Nothing is rebuilt between the two calls, so the text can only differ if the setting is read
  // at each call. The check needs a new plan to start with some other number of decimals than 2.
  document->Settings().display.m_nDurDecimals = 2;
  const std::string after = document->GetTaskFieldText(filter_field::kRemainingDuration, Task(a));
  EXPECT_NE(before, after);
  // The document's own duration text and the reader's agree.
  EXPECT_EQ(document->GetDurationText().Settings().m_nDurDecimals, 2);
  EXPECT_EQ(document->GetDurationText().Settings().lastDateNumber, document->GetTimeAxisLength());
}

TEST_F(DocumentFieldValues, CostsByLetterAndBadIndexes) {
  const int a = AddTask("A1", 1);
  Task(a).ActualCost = 10.0;
  Task(a).RemainingCost = 20.0;
  Task(a).EarnedCost = 5.0;
  Task(a).BudgetCost = 40.0;
  // The letter t has no field of its own: it is actual plus remaining, 10 + 20 = 30, and not the
  // budget of 40. An unknown letter gives 0 and no error.
  const std::vector<std::pair<char, double>> cases = {{'a', 10.0}, {'r', 20.0}, {'e', 5.0},
                                                      {'b', 40.0}, {'t', 30.0}, {'x', 0.0}};
  for (const auto& [kind, value] : cases) EXPECT_DOUBLE_EQ(document->GetTaskCost(kind, a), value) << kind;
  // The task count is one past the last valid index, the nearest bad value above the range.
  for (const int bad : {-1, document->GetTaskCount(), 1000000}) EXPECT_DOUBLE_EQ(document->GetTaskCost('b', bad), 0.0);
  // The budget of 40 is still in the record, so the 0 comes from the ignore flag alone.
  Task(a).IgnoreTask = true;
  EXPECT_DOUBLE_EQ(document->GetTaskCost('b', a), 0.0);
}

TEST_F(DocumentFieldValues, FlagAndNumericValuesReadTheRecordsAsTheyAreNow) {
  const int a = AddTask("A1", 1);
  const int b = AddTask("B1", 1);
  EXPECT_TRUE(document->GetTaskFlagField(filter_field::kStartTaskIndicator, Task(b)));
  // Without links B1 is both a start and a finish task. A predecessor ends the first and leaves
  // the second, since B1 still has no successor. The id field is no flag field and answers false.
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
  EXPECT_FALSE(document->GetTaskFlagField(filter_field::kStartTaskIndicator, Task(b)));
  EXPECT_TRUE(document->GetTaskFlagField(filter_field::kFinishTaskIndicator, Task(b)));
  EXPECT_FALSE(document->GetTaskFlagField(filter_field::kId, Task(b)));

  Task(a).Priority = 7;
  EXPECT_DOUBLE_EQ(document->GetTaskNumericField(filter_field::kPriority, Task(a)), 7.0);
}

TEST_F(DocumentFieldValues, RiskFieldsReadThePlansRiskList) {
  const int a = AddTask("A1", 5);
  EXPECT_EQ(document->GetTaskFieldText(kDistributionNameField, Task(a)), "");
  ASSERT_EQ(document->AddQuickTaskRisk(a), 1);
  ASSERT_GE(Task(a).DurationRisk, 0);
  EXPECT_NE(document->GetTaskFieldText(kDistributionNameField, Task(a)), "");
  // A dangling index reads as no risk, not as another task's.
  Task(a).DurationRisk = document->GetRiskList().GetCount() + 5;
  EXPECT_EQ(document->GetTaskFieldText(kDistributionNameField, Task(a)), "");
}

}  // namespace

}  // namespace quel
