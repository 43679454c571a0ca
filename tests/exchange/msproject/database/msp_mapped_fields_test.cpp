// The values of mapped custom fields, the task lookups by unique id and
// outline number, and the flag fields' "No".
#include "exchange/msproject/dbimport/msp_mapped_fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_task_index.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/msproject/database/sqlite_fixture.h"

namespace quel {
namespace {

// Task 10 has Cost3, Number1, Text1, Duration1 (8 hours, and one with no
// value) and two Number2 rows; task 11 only a category-1 Text1.
constexpr std::string_view kFieldsSql = R"(
CREATE TABLE MSP_NUMBER_FIELDS (PROJ_ID INTEGER, NUM_CATEGORY INTEGER, NUM_REF_UID INTEGER, NUM_FIELD_ID INTEGER,
  NUM_VALUE REAL);
INSERT INTO MSP_NUMBER_FIELDS VALUES (1, 0, 10, 188743788, 12345);
INSERT INTO MSP_NUMBER_FIELDS VALUES (1, 0, 10, 188743767, 12345);
INSERT INTO MSP_NUMBER_FIELDS VALUES (1, 0, 10, 188743768, 1);
INSERT INTO MSP_NUMBER_FIELDS VALUES (1, 0, 10, 188743768, 2);
INSERT INTO MSP_NUMBER_FIELDS VALUES (2, 0, 11, 188743767, 99);
CREATE TABLE MSP_TEXT_FIELDS (PROJ_ID INTEGER, TEXT_CATEGORY INTEGER, TEXT_REF_UID INTEGER, TEXT_FIELD_ID INTEGER,
  TEXT_VALUE TEXT);
INSERT INTO MSP_TEXT_FIELDS VALUES (1, 0, 10, 188743731, 'Triangular');
INSERT INTO MSP_TEXT_FIELDS VALUES (1, 1, 11, 188743731, 'a resource''s text');
CREATE TABLE MSP_DURATION_FIELDS (PROJ_ID INTEGER, DUR_CATEGORY INTEGER, DUR_REF_UID INTEGER, DUR_FIELD_ID INTEGER,
  DUR_VALUE INTEGER, DUR_FMT INTEGER);
INSERT INTO MSP_DURATION_FIELDS VALUES (1, 0, 10, 188743783, 9600, 7);
INSERT INTO MSP_DURATION_FIELDS VALUES (1, 0, 10, 188743784, NULL, 7);
INSERT INTO MSP_DURATION_FIELDS VALUES (1, 0, 10, 188743785, 14400, 8);
)";

// The first part of a map row is matched with the field ID column of a value table, and the third
// part gives the kind, which decides the table and the format. Cost3 and Number1 store the same
// 12345, so only the kind tells their results apart.
constexpr std::string_view kMapRowCost3 = "188743788|Cost3|COST|Cost3|0";
constexpr std::string_view kMapRowNumber1 = "188743767|Number1|NUM|Number1|0";
// Two stored rows match this field for task 10, so no single value can be chosen.
constexpr std::string_view kMapRowNumber2 = "188743768|Number2|NUM|Number2|0";
constexpr std::string_view kMapRowText1 = "188743731|Text1|TEXT|Text1|0";
constexpr std::string_view kMapRowDuration1 = "188743783|Duration1|DUR|Duration1|0";
constexpr std::string_view kMapRowDuration2 = "188743784|Duration2|DUR|Duration2|0";
constexpr std::string_view kMapRowDuration3 = "188743785|Duration3|DUR|Duration3|0";

// Holds one connection to the field tables and a plan for formatting. The two tasks are bare
// records outside the plan; the lookups need only their unique IDs.
class MspMappedFields : public ::testing::Test {
 protected:
  // The project ID and the minutes per day are set by hand here because no project row is read.
  // ExternalUnique is what the REF_UID columns are compared with.
  MspMappedFields() {
    const std::filesystem::path file = test_.Files() / "fields.mpd";
    EXPECT_TRUE(WriteSqliteFixture(file, kFieldsSql));
    connection_ = RecordConnection::Open("Data Source=" + file.string());
    state_.projectId = 1;
    state_.minutesPerDay = 480;
    task_.ExternalUnique = 10;
    other_.ExternalUnique = 11;
  }
  // Declared first because plan_ is made from it during member initialisation, and so destroyed
  // last.
  ImportTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_ = test_.MakeNewPlan();
  std::unique_ptr<RecordConnection> connection_;
  MspDatabaseState state_;
  CTask task_;
  CTask other_;
};

// The expected texts come from the plan's own formatting where the kind has one. Duration1 is 9600
// tenths at 4800 a day, so 2 units; Duration3 is 14400 in elapsed format 8, so 1 unit.
TEST_F(MspMappedFields, ValuesByKindAsThePlanShowsThem) {
  MspMappedFieldReader reader(*connection_, state_, *plan_);
  struct Case {
    std::string_view row;
    const CTask* task;
    std::string expected;
  };
  // Duration2 has a row with a null value, so its fallback "3" is taken as a number of units and
  // formatted like a duration. The plain fallbacks cover two matching rows, a text of category 1,
  // a number of project 2, an empty map row and the kind LINK, which gives no value even though
  // the text exists.
  for (const Case& c : {Case{kMapRowCost3, &task_, "123.45"}, Case{kMapRowNumber1, &task_, plan_->FormatDecimalTrimmed(12345)},
                        Case{kMapRowText1, &task_, "Triangular"}, Case{kMapRowDuration1, &task_, plan_->FormatDuration(2, false)},
                        Case{kMapRowDuration2, &task_, plan_->FormatDuration(3, false)},
                        Case{kMapRowDuration3, &task_, plan_->FormatDuration(1, false)},
                        Case{kMapRowNumber2, &task_, "fallback"}, Case{kMapRowText1, &other_, "fallback"},
                        Case{kMapRowNumber1, &other_, "fallback"}, Case{"", &task_, "fallback"},
                        Case{"188743731|Text1|LINK|Text1|0", &task_, "fallback"}})
    EXPECT_EQ(reader.GetMappedFieldValue(c.row, *c.task, c.row == kMapRowDuration2 ? "3" : "fallback"), c.expected)
        << c.row << " of " << c.task->ExternalUnique;
}

// The map has one row, so only index 0 is valid. -1 and 1 lie just outside on either side and must
// return the fallback without touching the vector.
TEST_F(MspMappedFields, RowIndexesOutsideTheMapGiveTheFallback) {
  MspMappedFieldReader reader(*connection_, state_, *plan_);
  const std::vector<std::string> rows = {std::string(kMapRowCost3)};
  EXPECT_EQ(reader.GetMappedFieldValue(rows, 0, task_, "x"), "123.45");
  EXPECT_EQ(reader.GetMappedFieldValue(rows, -1, task_, "x"), "x");
  EXPECT_EQ(reader.GetMappedFieldValue(rows, 1, task_, "x"), "x");
}

TEST_F(MspMappedFields, MissingTablesGiveTheFallback) {
  const std::filesystem::path file = test_.Files() / "bare.mpd";
  // This file has no number table, and its text table lacks the columns a lookup needs. Both cases
  // must end in the fallback instead of an error reaching the caller.
  ASSERT_TRUE(WriteSqliteFixture(file, "CREATE TABLE MSP_TEXT_FIELDS (PROJ_ID INTEGER);"));
  std::unique_ptr<RecordConnection> bare = RecordConnection::Open("Data Source=" + file.string());
  MspMappedFieldReader reader(*bare, state_, *plan_);
  EXPECT_EQ(reader.GetMappedFieldValue(kMapRowCost3, task_, "x"), "x") << "no table";
  EXPECT_EQ(reader.GetMappedFieldValue(kMapRowText1, task_, "x"), "x") << "no columns";
}

// The result is units times minutes per unit times 10. With one unit a day a unit is the
// 480-minute working day: 3 * 480 * 10 = 14400. With 24 or 96 it is a clock hour or quarter: 8 *
// 60 * 10 and 32 * 15 * 10 both give 4800.
TEST(MspDurationUnits, BackToTenthsOfAMinute) {
  EXPECT_EQ(MSPDurationFromUnits(3, 480, 1), 14400);
  EXPECT_EQ(MSPDurationFromUnits(8, 480, 24), 4800);
  EXPECT_EQ(MSPDurationFromUnits(32, 480, 96), 4800);
}

// Add takes the task index, the unique ID and the outline number. Unique ID 5 and outline 1.10 are
// each added twice, and later entries must not replace the first.
TEST(MspTaskLookups, TheFirstTaskOfAnIdOrOutlineNumberWins) {
  MspTaskIndex index;
  index.Add(0, 5, "1");
  index.Add(1, 6, "1.10");
  index.Add(2, 5, "1.10");
  // A task without an outline number must not become the parent of top-level numbers such as 7,
  // whose parent part is empty.
  index.Add(3, 7, "");
  int task = -1;
  EXPECT_TRUE(index.FindTaskByUid(5, task));
  EXPECT_EQ(task, 0);
  EXPECT_FALSE(index.FindTaskByUid(8, task));
  EXPECT_TRUE(index.FindParentByOutline("1.10.2", task));
  EXPECT_EQ(task, 1);
  // The parent is found by cutting the last part: 1.3 gives 1, which is task 0. Neither 1.3 itself
  // nor its neighbours need to be in the index.
  EXPECT_TRUE(index.FindParentByOutline("1.3", task));
  EXPECT_EQ(task, 0);
  EXPECT_FALSE(index.FindParentByOutline("7", task)) << "no parent above the top";
  // Cutting 2.1 gives 2, which was never added, so there is no parent.
  EXPECT_FALSE(index.FindParentByOutline("2.1", task));
}

TEST(MspFlagFields, EmptyValuesBecomeNo) {
  ImportTestContext test;
  auto plan = test.MakeNewPlan();
  CTask task;
  task.ID = "A";
  ASSERT_TRUE(plan->AppendTask(task, false));
  task.ID = "B";
  ASSERT_TRUE(plan->AppendTask(task, false));
  plan->SetTaskUserFieldTextByName(*plan->GetTask(0), "Flag1", 8, "Yes", false);
  // Flag1 has a value on the first task only and Flag2 on neither, so this covers a partly filled
  // field and an unused one. A value already present is kept.
  FillEmptyMspFlagFields(*plan, {"Flag1", "Flag2"});
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*plan->GetTask(0), "Flag1"), "Yes");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*plan->GetTask(1), "Flag1"), "No");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*plan->GetTask(0), "Flag2"), "No");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*plan->GetTask(1), "Flag2"), "No");
}

}  // namespace
}  // namespace quel
