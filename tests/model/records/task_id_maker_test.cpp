// New task IDs from the plan's ID settings.
#include "model/records/task_id_maker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "tests/support/case_names.h"

namespace quel {

namespace {

// The settings are taken by reference because each new ID moves the next number on; a copy would
// give the same start again.
std::vector<std::string> MakeIds(PlanRecords& store, TaskIdSettings& settings, int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) ids.push_back(MakeNewTaskId(store, settings));
  return ids;
}

// ASSERT_TRUE leaves only this helper, which must return void for it; the calling test carries on.
void AddTask(PlanRecords& store, const std::string& id) {
  CTask task = store.GetDefaultTask();
  task.ID = id;
  ASSERT_TRUE(store.AppendTask(task));
}

// The default settings start at 10, step by 10 and pad to four digits. The default task's ID
// follows as a preview of the next number and its step.
TEST(TaskIdMaker, ANewPlanCountsInTens) {
  PlanRecords store;
  TaskIdSettings settings;
  EXPECT_EQ(MakeIds(store, settings, 3), (std::vector<std::string>{"0010", "0020", "0030"}));
  EXPECT_EQ(settings.nextNumber, 40);
  EXPECT_EQ(store.GetDefaultTask().ID, "0040+10");
}

// Numbers in use are passed over even when several stand in a row: after 0040, both 0050 and 0060
// are skipped.
TEST(TaskIdMaker, IdsInUseAreSkipped) {
  PlanRecords store;
  AddTask(store, "0020");
  AddTask(store, "0050");
  AddTask(store, "0060");
  TaskIdSettings settings;
  EXPECT_EQ(MakeIds(store, settings, 4), (std::vector<std::string>{"0010", "0030", "0040", "0070"}));
  EXPECT_EQ(store.GetDefaultTask().ID, "0080+10");
}

// The removal moves 0010 from index 1 to 0, so a lookup by the old positions would miss it and
// hand the ID out twice.
TEST(TaskIdMaker, IdsInUseAreFoundAfterTheTableChanged) {
  PlanRecords store;
  AddTask(store, "X");
  AddTask(store, "0010");
  ASSERT_TRUE(store.RemoveTaskRecord(0));  // the ID index is not current now
  TaskIdSettings settings;
  EXPECT_EQ(MakeNewTaskId(store, settings), "0020");
}

// oldPattern is the default task's ID before the call. Its text from the first plus sign is
// carried over, and only the part before it is replaced.
struct PatternCase {
  const char* prefix;
  int number;
  int digits;
  int increment;
  const char* oldPattern;
  const char* id;
  const char* newPattern;
};

class TaskIdPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TaskIdPattern, PrefixPaddingAndPatternTail) {
  const PatternCase& c = GetParam();
  PlanRecords store;
  store.GetDefaultTask().ID = c.oldPattern;
  TaskIdSettings settings{c.prefix, c.number, c.digits, c.increment};
  EXPECT_EQ(MakeNewTaskId(store, settings), c.id);
  EXPECT_EQ(store.GetDefaultTask().ID, c.newPattern);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskIdPattern,
    ::testing::Values(PatternCase{"AB", 5, 3, 5, "AB005+5", "AB005", "AB010+5"},
                      // The tail runs from the first '+'.
                      PatternCase{"X", 7, 2, 1, "X07+1+junk", "X07", "X08+1+junk"},
                      PatternCase{"", 10, 4, 10, "no plus", "0010", "0020"},
                      // More digits than the count asks for are kept.
                      PatternCase{"T", 12345, 2, 1, "T12345+1", "T12345", "T12346+1"},
                      PatternCase{"", 3, 0, 2, "3+2", "3", "5+2"},
                      // An increment of 0 counts as 1.
                      PatternCase{"", 1, 1, 0, "1+0", "1", "2+0"}),
    [](const auto& param) { return "From" + CaseName(param.param.oldPattern); });

// The padding counts digits without the sign, so -7 with three digits gives -007.
TEST(TaskIdMaker, ANegativeNumberKeepsItsSignBeforeThePadding) {
  EXPECT_EQ(FormatTaskId("P", -7, 3), "P-007");
  EXPECT_EQ(FormatTaskId("", 0, 4), "0000");
}

}  // namespace

}  // namespace quel
