/*
 * Checks how a task record is built, copied, compared and turned into dates and status text.
 * Copying and comparing follow different rules: assignment carries nearly all fields and clones
 * the user field values, while Equals looks at a smaller set, so a copied field such as Start can
 * differ between records that count as equal. The tests share no records; each builds its own and
 * changes it step by step. Text formatting is reached through an interface, which lets a fake
 * stand in for the plan's services.
 */
#include "model/records/task_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/records/plan_records.h"
#include "model/fields/task_status_text.h"

namespace quel {

namespace {

// Returns an owning pointer because the record takes over the value it is given.
std::unique_ptr<CTaskFieldAssigned> Value(const std::string& guid, const std::string& value) {
  return std::make_unique<CTaskFieldAssigned>(guid, 1, value);
}

// The risk indexes start at -1 and not at 0; the status text test below shows that this default
// prints as no uncertainty.
TEST(CTask, ConstructedWithTheDefaultTaskValues) {
  const CTask task;
  EXPECT_EQ(task.Document, nullptr);
  EXPECT_TRUE(task.ID.empty());
  EXPECT_EQ(task.RemainingDuration, 1);
  EXPECT_EQ(task.Priority, 50);
  EXPECT_EQ(task.PercentCompleteDefinition, 1);
  EXPECT_EQ(task.Calendar, -1);
  EXPECT_EQ(task.DurationRisk, -1);
  EXPECT_EQ(task.LinksRisk, -1);
  EXPECT_EQ(task.BranchRisk, -1);
  EXPECT_EQ(task.ExistenceRisk, -1);
  EXPECT_EQ(task.ExternalUnique, -1);
  EXPECT_EQ(task.CanStretch, -1);
  EXPECT_EQ(task.RowStyle, (std::array<std::int32_t, 5>{-1, 0, 0, -1, -1}));
  EXPECT_EQ(task.IndividualStyleValue, -1);
  EXPECT_EQ(task.IndividualStyleValue3, -1);
  EXPECT_EQ(task.ShapeStyles[2].Value(11), -1);
  EXPECT_EQ(task.Start, 0);
  EXPECT_EQ(task.BudgetCost, 0.0);
  EXPECT_FALSE(task.IgnoreTask);
  EXPECT_TRUE(task.UserFieldValues.empty());
}

// The cast to the base applies the base's offset, so equal addresses prove that the schedule
// fields come first in the record. With an alignment that is a multiple of 64, the block also
// starts on a 64-byte boundary, and its size limit keeps it within four such units.
TEST(CTask, ScheduleFieldsFormTheAlignedBlockAtTheStartOfTheRecord) {
  const CTask task;
  const auto* record = reinterpret_cast<const char*>(&task);
  const auto* block = reinterpret_cast<const char*>(static_cast<const TaskScheduleFields*>(&task));
  EXPECT_EQ(block, record);
  EXPECT_EQ(alignof(CTask) % 64, 0u);
  EXPECT_LE(sizeof(TaskScheduleFields), 256u);
}

// The target's three per-slot fields get values that differ from both the source and the
// constructed 0. The checks can then tell a field left alone from one that was copied or reset.
TEST(CTask, CopyTakesEveryFieldButTheThreePerSlotValues) {
  PlanRecords store;
  CTask source(&store);
  source.ID = "A";
  source.Description = "Dig";
  source.Notes3 = "kept";
  source.Reserved1 = 11;
  source.Start = 40;
  source.LoopCursor = 3;
  source.PurgePredecessorCount = 2;
  source.GroupCode = "G";
  source.ShapeStyles[1].Value(9) = 4;
  source.BarTexts[3].Name = "Field";
  source.UncopiedValue1 = 7;
  source.PurgePosition = 8;
  source.UncopiedValue2 = 9;

  CTask target;
  target.UncopiedValue1 = 1;
  target.PurgePosition = 2;
  target.UncopiedValue2 = 3;
  target = source;
  // The pointer itself is copied, so both records refer to the same store.
  EXPECT_EQ(target.Document, &store);
  EXPECT_EQ(target.ID, "A");
  EXPECT_EQ(target.Notes3, "kept");
  EXPECT_EQ(target.Reserved1, 11);
  EXPECT_EQ(target.Start, 40);
  EXPECT_EQ(target.LoopCursor, 3);
  EXPECT_EQ(target.PurgePredecessorCount, 2);
  EXPECT_EQ(target.GroupCode, "G");
  EXPECT_EQ(target.ShapeStyles[1].Value(9), 4);
  EXPECT_EQ(target.BarTexts[3].Name, "Field");
  EXPECT_EQ(target.UncopiedValue1, 1);
  EXPECT_EQ(target.PurgePosition, 2);
  EXPECT_EQ(target.UncopiedValue2, 3);

  // The copy constructor constructs and then assigns: the per-slot values
  // are the constructed ones.
  const CTask constructed(source);
  EXPECT_EQ(constructed.ID, "A");
  EXPECT_EQ(constructed.UncopiedValue1, 0);
  EXPECT_EQ(constructed.PurgePosition, 0);
  EXPECT_EQ(constructed.UncopiedValue2, 0);

  // Moves follow the same rule.
  CTask moved;
  moved.PurgePosition = 5;
  // The right side is a temporary, so this takes the move path. PurgePosition must keep the
  // target's 5 and not take the source's 8.
  moved = CTask(source);
  EXPECT_EQ(moved.ID, "A");
  EXPECT_EQ(moved.PurgePosition, 5);
}

// Each copied value is an object of its own: the pointers differ, and a change made through the
// copy does not reach the source.
TEST(CTask, CopyDeepCopiesUserFieldValues) {
  CTask source;
  source.SetUserFieldValue(Value("{G1}", "one"));
  source.SetUserFieldValue(Value("{G2}", "two"));
  CTask copy = source;
  ASSERT_EQ(copy.UserFieldValues.size(), 2u);
  EXPECT_NE(copy.FindUserFieldValue("{G1}"), source.FindUserFieldValue("{G1}"));
  copy.UserFieldValues.SetText("{G1}", 0, "changed");
  EXPECT_EQ(source.FindUserFieldValue("{G1}")->Value, "one");

  // Assignment replaces the target's values by copies of the source's.
  CTask target;
  target.SetUserFieldValue(Value("{OLD}", "x"));
  // The old value is gone afterwards, which shows that assignment replaces the set and does not
  // merge the two.
  target = source;
  EXPECT_EQ(target.FindUserFieldValue("{OLD}"), nullptr);
  ASSERT_NE(target.FindUserFieldValue("{G2}"), nullptr);
  EXPECT_EQ(target.FindUserFieldValue("{G2}")->Value, "two");
}

TEST(CTask, CopiedValuesAreKeyedByTheirGuid) {
  CTask source;
  // A value is filed under its own GUID; a null one is ignored.
  source.SetUserFieldValue(Value("{RIGHT}", "v"));
  source.SetUserFieldValue(std::unique_ptr<CTaskFieldAssigned>());
  const CTask copy = source;
  // A count of 1 shows that the null value left no empty entry behind.
  EXPECT_EQ(copy.UserFieldValues.size(), 1u);
  ASSERT_NE(copy.FindUserFieldValue("{RIGHT}"), nullptr);
  EXPECT_EQ(copy.FindUserFieldValue("{RIGHT}")->Guid, "{RIGHT}");
}

// The pointer is compared as well as the ID. An assignment that cleared its values before copying
// them would lose them here, and one that cloned them would leave old pointers dangling. The alias
// keeps the self-assignment from being plain in the source, which some compilers warn about.
TEST(CTask, SelfAssignmentChangesNothing) {
  CTask task;
  task.ID = "X";
  task.SetUserFieldValue(Value("{G}", "v"));
  const CTaskFieldAssigned* before = task.FindUserFieldValue("{G}");
  CTask& alias = task;
  task = alias;
  EXPECT_EQ(task.ID, "X");
  EXPECT_EQ(task.FindUserFieldValue("{G}"), before);
}

// Equals: members marked compared make a difference, others do not.
struct EqualsCase {
  // Also becomes the test's name, once the characters that are not letters or digits are dropped.
  const char* name;
  // Changes one member of a copy that is equal up to then.
  std::function<void(CTask&)> change;
  // True if Equals must see the change, false if it must overlook it.
  bool compared;
};

class CTaskEquals : public ::testing::TestWithParam<EqualsCase> {};

// The second record starts as a copy and is first checked to be equal, so any difference comes
// from the one change. Both directions are tried because Equals has to be symmetric.
TEST_P(CTaskEquals, SeesOnlyComparedMembers) {
  CTask a;
  a.ID = "T1";
  CTask b = a;
  ASSERT_TRUE(a.Equals(b));
  GetParam().change(b);
  EXPECT_EQ(a.Equals(b), !GetParam().compared);
  EXPECT_EQ(b.Equals(a), !GetParam().compared);
}

INSTANTIATE_TEST_SUITE_P(
    Members, CTaskEquals,
    ::testing::Values(
        EqualsCase{"ID case", [](CTask& rec) { rec.ID = "t1"; }, true},
        EqualsCase{"Description", [](CTask& rec) { rec.Description = "x"; }, true},
        EqualsCase{"Comment", [](CTask& rec) { rec.Comment = "x"; }, true},
        EqualsCase{"Priority", [](CTask& rec) { rec.Priority = 51; }, true},
        EqualsCase{"TaskType", [](CTask& rec) { rec.TaskType = kTaskSummary; }, true},
        EqualsCase{"TargetFinish", [](CTask& rec) { rec.TargetFinish = 9; }, true},
        EqualsCase{"NudgeDate", [](CTask& rec) { rec.NudgeDate = 9; }, true},
        EqualsCase{"stored reserved", [](CTask& rec) { rec.Reserved12To15[3] = 1; }, true},
        EqualsCase{"Reserved17", [](CTask& rec) { rec.Reserved17 = 1; }, true},
        EqualsCase{"SuccessorCount", [](CTask& rec) { rec.SuccessorCount = 1; }, true},
        EqualsCase{"ActualCost", [](CTask& rec) { rec.ActualCost = 0.5; }, true},
        EqualsCase{"EnteredPercentComplete", [](CTask& rec) { rec.EnteredPercentComplete = 1; }, true},
        EqualsCase{"Notes2", [](CTask& rec) { rec.Notes2 = "n"; }, true},
        EqualsCase{"ReservedText1", [](CTask& rec) { rec.ReservedText1 = "n"; }, true},
        EqualsCase{"ReservedText5", [](CTask& rec) { rec.ReservedText5 = "n"; }, true},
        EqualsCase{"CriticalityIndex", [](CTask& rec) { rec.CriticalityIndex = 0.1; }, true},
        EqualsCase{"FontStyle", [](CTask& rec) { rec.FontStyle = kFontBold; }, true},
        EqualsCase{"row style", [](CTask& rec) { rec.RowStyle[4] = 2; }, true},
        EqualsCase{"shape style", [](CTask& rec) { rec.ShapeStyles[2].Value(11) = 0; }, true},
        EqualsCase{"CanStretch", [](CTask& rec) { rec.CanStretch = 2; }, true},
        EqualsCase{"IndividualStyleValue2", [](CTask& rec) { rec.IndividualStyleValue2 = 1; }, true},
        EqualsCase{"IndividualStyleValue3", [](CTask& rec) { rec.IndividualStyleValue3 = 1; }, true},
        EqualsCase{"Document",
                   [](CTask& rec) {
                     // Static, because the record keeps this address and is compared after the
                     // lambda has returned.
                     static PlanRecords other;
                     rec.Document = &other;
                   },
                   true},
        EqualsCase{"Start", [](CTask& rec) { rec.Start = 5; }, false},
        EqualsCase{"EarlyFinish", [](CTask& rec) { rec.EarlyFinish = 5; }, false},
        EqualsCase{"TotalFloat", [](CTask& rec) { rec.TotalFloat = 5; }, false},
        EqualsCase{"CalculatedDuration", [](CTask& rec) { rec.CalculatedDuration = 5; }, false},
        EqualsCase{"LinkEnds", [](CTask& rec) { rec.LinkEnds = 0x21; }, false},
        EqualsCase{"BaselineBudgetCost", [](CTask& rec) { rec.BaselineBudgetCost = 5; }, false},
        EqualsCase{"Notes3", [](CTask& rec) { rec.Notes3 = "n"; }, false},
        EqualsCase{"GroupCode", [](CTask& rec) { rec.GroupCode = "g"; }, false},
        EqualsCase{"IgnoreTask", [](CTask& rec) { rec.IgnoreTask = true; }, false},
        EqualsCase{"DurationRisk", [](CTask& rec) { rec.DurationRisk = 0; }, false},
        EqualsCase{"IndividualStyleValue", [](CTask& rec) { rec.IndividualStyleValue = 0; }, false},
        EqualsCase{"bar text", [](CTask& rec) { rec.BarTexts[0].Name = "x"; }, false},
        EqualsCase{"user field value", [](CTask& rec) { rec.SetUserFieldValue(Value("{G}", "v")); }, false}),
    [](const ::testing::TestParamInfo<EqualsCase>& param) {
      std::string name;
      // Test names may not hold spaces, so "ID case" becomes IDcase. The cast is needed because
      // isalnum is undefined for negative char values.
      for (const char* c = param.param.name; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
      return name;
    });

// Baseline dates with one of them missing.
struct TargetCase {
  // The first three fields are the input and the last two the expected results; a 0 in a target
  // date means that it is missing.
  std::int32_t type;
  std::int32_t targetStart;
  std::int32_t targetFinish;
  std::int32_t start;
  std::int32_t finish;
};

// For a milestone the two dates lie one apart: a finish of 100 gives the start 99, and a start of
// 100 gives the finish 101. For a normal task the missing date equals the given one. Two given
// dates are returned as they are. With both missing the result must stay 0, or a milestone would
// end up with -1 and 1.
TEST(CTask, TargetDatesFillAMissingOneFromTheOther) {
  const TargetCase cases[] = {
      {kTaskStartMilestone, 0, 100, 99, 100},
      {kTaskFinishMilestone, 100, 0, 100, 101},
      {kTaskFinishMilestone, 0, 100, 99, 100},
      {kTaskStartMilestone, 100, 0, 100, 101},
      {kTaskNormal, 0, 100, 100, 100},
      {kTaskNormal, 100, 0, 100, 100},
      {kTaskSummary, 20, 50, 20, 50},
      {kTaskStartMilestone, 20, 50, 20, 50},
      // No baseline at all stays no baseline.
      {kTaskStartMilestone, 0, 0, 0, 0},
      {kTaskNormal, 0, 0, 0, 0},
  };
  for (const TargetCase& c : cases) {
    CTask task;
    task.TaskType = c.type;
    task.TargetStart = c.targetStart;
    task.TargetFinish = c.targetFinish;
    EXPECT_EQ(task.GetTargetStart(), c.start) << c.type << " " << c.targetStart << " " << c.targetFinish;
    EXPECT_EQ(task.GetTargetFinish(), c.finish) << c.type << " " << c.targetStart << " " << c.targetFinish;
  }
}

// The style is read as one value and set as one value, so a style field left out on either side
// would show up as a default in the target.
TEST(CTask, IndividualStyleTravelsAsOne) {
  CTask source;
  source.FontStyle = kFontItalic | kFontUnderlineOff;
  source.RowStyle = {1, 2, 3, 4, 5};
  source.RowStyleValue = 6;
  source.ShapeStyles[0].Value(1) = 0x00FF00;
  source.BarTexts[1].Name = "Left";
  source.ExtraBarTexts[1].Name = "Right";
  // The row's background colour and the two summary values belong to it too.
  source.IndividualStyleValue = 9;
  source.IndividualStyleValue2 = 1;
  source.IndividualStyleValue3 = 0;
  source.Priority = 7;  // not part of the individual style

  CTask target;
  target.SetIndividualStyle(source.GetIndividualStyle());
  EXPECT_EQ(target.FontStyle, source.FontStyle);
  EXPECT_EQ(target.RowStyle, source.RowStyle);
  EXPECT_EQ(target.RowStyleValue, 6);
  EXPECT_EQ(target.ShapeStyles, source.ShapeStyles);
  EXPECT_EQ(target.BarTexts[1].Name, "Left");
  EXPECT_EQ(target.ExtraBarTexts[1].Name, "Right");
  EXPECT_EQ(target.IndividualStyleValue, 9);
  EXPECT_EQ(target.IndividualStyleValue2, 1);
  EXPECT_EQ(target.IndividualStyleValue3, 0);
  // The source's 7 must not arrive: the target still has the constructed priority.
  EXPECT_EQ(target.Priority, CTask().Priority);
}

// Texts of the plan's services, in a recognisable form.
class FakeStatusText final : public ITaskStatusText {
 public:
  // The letter records which flag was passed, so a start date formatted as a finish date would
  // show in the text.
  std::string FormatDate(int date, bool finish) const override {
    return (finish ? "F" : "S") + std::to_string(date);
  }
  std::string FormatRemainingDuration(const CTask& task) const override {
    return std::to_string(task.RemainingDuration) + "d";
  }
  // The cast drops the fraction, which keeps the expected texts short: 250.0 becomes $250.
  std::string FormatCost(double cost) const override { return "$" + std::to_string(static_cast<int>(cost)); }
  // Knows risk 2 alone. For any other index it returns false and leaves the text untouched, and
  // the caller is then expected to write None.
  bool FormatRiskDistribution(int risk, std::string& text) const override {
    if (risk != 2) return false;
    text = "Triangle(1;2;3)";
    return true;
  }
};

// One task passes through the three stages, and each step adds a field to what is already set. The
// later stage must win although the earlier fields keep their values.
TEST(CTask, StatusTextByProgress) {
  const FakeStatusText text;
  CTask task;
  task.Start = 10;
  task.RemainingDuration = 4;
  task.RemainingCost = 250;
  EXPECT_EQ(task.GetStatusText(text), "Start:S10  RemDur:4d  Cost: $250  Uncertainty: None");
  task.DurationRisk = 2;
  EXPECT_EQ(task.GetStatusText(text), "Start:S10  RemDur:4d  Cost: $250  Uncertainty: Triangle(1;2;3)");
  // A risk index the risk list does not hold reads as none.
  task.DurationRisk = 5;
  EXPECT_EQ(task.GetStatusText(text), "Start:S10  RemDur:4d  Cost: $250  Uncertainty: None");
  // The actual start takes the place of the planned one: the text shows 8, though Start is still
  // 10. Remaining duration, cost and uncertainty are still given.
  task.ActualStart = 8;
  EXPECT_EQ(task.GetStatusText(text), "INPROGRESS: Started:S8  RemDur:4d  Cost: $250  Uncertainty: None");
  // An actual finish ends the remaining work, so only the two actual dates are left in the text,
  // even though the remaining duration and cost still hold 4 and 250.
  task.ActualFinish = 30;
  EXPECT_EQ(task.GetStatusText(text), "COMPLETED: Started:S8 Finished:F30");
}

}  // namespace

}  // namespace quel
