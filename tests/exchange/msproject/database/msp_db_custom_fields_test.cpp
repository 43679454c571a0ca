// The task custom field tables of a project database: each value becomes
// the task's value of the plan user field of the field's name (or, for
// outline codes, its alias), with a matching type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "tests/exchange/msproject/database/msp_db_tables.h"
#include "tests/exchange/msproject/database/msp_import_run.h"

namespace quel {
namespace {

// Tasks 10 and 11 of one day each; Monday 1 January 2024 is OLE day 45292.
// A text in a number column reads 0.
constexpr std::string_view kCustomFieldsSql = R"(
CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT, PROJ_INFO_START_DATE DATETIME,
  PROJ_OPT_MINUTES_PER_DAY INTEGER);
INSERT INTO MSP_PROJECTS VALUES (1, 'Fields', 45292.0, 480);
INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_OUTLINE_NUM, TASK_REM_DUR, TASK_DUR_FMT) VALUES
  (1, 10, 1, 'A', '1', 4800, 7),
  (1, 11, 2, 'B', '2', 4800, 7);
CREATE TABLE MSP_CONVERSIONS (CONV_VALUE INTEGER, CONV_STRING TEXT);
INSERT INTO MSP_CONVERSIONS VALUES (188743731, 'Text1'), (188743737, 'Text3'), (188743768, 'Number2'),
  (188743787, 'Cost2'), (188743783, 'Duration1'), (188743752, 'Flag1'), (188743753, 'Flag2'),
  (188743741, 'Finish3'), (188743948, 'Date4'), (188744096, 'Outline Code1'), (188744097, 'Outline Code2');
CREATE TABLE MSP_ATTRIBUTE_STRINGS (PROJ_ID INTEGER, AS_ID INTEGER, AS_VALUE TEXT);
INSERT INTO MSP_ATTRIBUTE_STRINGS VALUES (1, 5, 'Discipline'), (1, 6, 'Remark');
CREATE TABLE MSP_FIELD_ATTRIBUTES (PROJ_ID INTEGER, ATTRIB_FIELD_ID INTEGER, ATTRIB_ID INTEGER, AS_ID INTEGER);
INSERT INTO MSP_FIELD_ATTRIBUTES VALUES (1, 188744096, 206, 5), (1, 188743737, 206, 6), (1, 188744097, 205, 6);
CREATE TABLE MSP_OUTLINE_CODES (PROJ_ID INTEGER, CODE_UID INTEGER, OC_FIELD_ID INTEGER, OC_CACHED_FULL_NAME TEXT);
INSERT INTO MSP_OUTLINE_CODES VALUES (1, 1, 188744096, 'Civil'), (1, 2, 188744096, 'Civil.Roads'),
  (1, 0, 188744096, 'Project row'), (1, 3, 188744097, 'Unaliased');
CREATE TABLE MSP_CODE_FIELDS (PROJ_ID INTEGER, CODE_REF_UID INTEGER, CODE_FIELD_ID INTEGER, CODE_UID INTEGER);
INSERT INTO MSP_CODE_FIELDS VALUES (1, 10, 188744096, 2), (1, 11, 188744096, 1), (1, 11, 188744097, 999);
CREATE TABLE MSP_TEXT_FIELDS (PROJ_ID INTEGER, TEXT_CATEGORY INTEGER, TEXT_REF_UID INTEGER, TEXT_FIELD_ID INTEGER,
  TEXT_VALUE TEXT);
INSERT INTO MSP_TEXT_FIELDS VALUES (1, 0, 10, 188743737, 'rough'), (1, 1, 11, 188743731, 'a resource''s'),
  (1, 0, 11, 12345, 'nameless'), (1, 0, 99, 188743731, 'no such task'), (2, 0, 11, 188743731, 'other project');
CREATE TABLE MSP_NUMBER_FIELDS (PROJ_ID INTEGER, NUM_CATEGORY INTEGER, NUM_REF_UID INTEGER, NUM_FIELD_ID INTEGER,
  NUM_VALUE REAL);
INSERT INTO MSP_NUMBER_FIELDS VALUES (1, 0, 10, 188743787, 12345), (1, 0, 10, 188743768, 12345),
  (1, 0, 11, 188743768, 'lots');
CREATE TABLE MSP_DURATION_FIELDS (PROJ_ID INTEGER, DUR_CATEGORY INTEGER, DUR_REF_UID INTEGER, DUR_FIELD_ID INTEGER,
  DUR_VALUE INTEGER, DUR_FMT INTEGER);
INSERT INTO MSP_DURATION_FIELDS VALUES (1, 0, 10, 188743783, 4800, 7), (1, 0, 11, 188743783, 7200, 7);
CREATE TABLE MSP_FLAG_FIELDS (PROJ_ID INTEGER, FLAG_CATEGORY INTEGER, FLAG_REF_UID INTEGER, FLAG_FIELD_ID INTEGER,
  FLAG_VALUE BIT);
INSERT INTO MSP_FLAG_FIELDS VALUES (1, 0, 10, 188743752, -1), (1, 0, 11, 188743752, 0), (1, 0, 10, 188743753, -1);
CREATE TABLE MSP_DATE_FIELDS (PROJ_ID INTEGER, DATE_CATEGORY INTEGER, DATE_REF_UID INTEGER, DATE_FIELD_ID INTEGER,
  DATE_VALUE DATETIME);
INSERT INTO MSP_DATE_FIELDS VALUES (1, 0, 10, 188743741, 45296.0), (1, 0, 10, 188743948, 45293.0);
)";

// Imports one database of custom field values before each test and reads the outcome back by field
// name. A value row names its field by number; MSP_CONVERSIONS turns that number into a name, and
// for an outline code MSP_FIELD_ATTRIBUTES and MSP_ATTRIBUTE_STRINGS can replace it by an alias.
// The tests then look at the type of the user field, the values of the tasks and the list of
// codes.
class MspDatabaseCustomFields : public MspDatabaseImportRun {
 protected:
  void SetUp() override {
    // The task table's SQL has to come first, since the second text inserts into MSP_TASKS. A
    // fatal failure here keeps the test body from running on a plan that was not imported.
    ASSERT_EQ(Import(Database(std::string(kMspTasksTableSql) + std::string(kCustomFieldsSql))), 1);
  }
  // The task is named by its plan ID: unique ids 10 and 11 of the database have become "00001" and
  // "00002".
  std::string Value(const std::string& task, const std::string& field) {
    return Plan().GetTaskUserFieldTextByName(TaskById(task), field);
  }
  // The field's type, -1 when the plan has no user field of that name.
  int TypeOf(const std::string& name) {
    int field = -1;
    if (!Plan().GetTaskFields().FindUserFieldByName(field, name)) return -1;
    return Plan().GetTaskFields().GetField(field).Type;
  }
  // The list is empty both for a missing field and for one without codes; TypeOf tells the two
  // apart.
  std::vector<std::string> Codes(const std::string& name) {
    int field = -1;
    std::vector<std::string> codes;
    if (!Plan().GetTaskFields().FindUserFieldByName(field, name)) return codes;
    const CTaskField& definition = Plan().GetTaskFields().GetField(field);
    for (int c = 0; c < definition.GetCodeValueCount(); ++c) codes.push_back(definition.GetCodeValue(c));
    return codes;
  }
};

TEST_F(MspDatabaseCustomFields, ValuesBecomeUserFieldsOfTheFieldsNamesAndTypes) {
  struct Case {
    const char* field;
    int type;
    const char* a;
    const char* b;
  };
  // Cost2 and Number2 both store 12345, but a cost is in hundredths and reads 123.45. For task B,
  // Number2 has the text 'lots' and reads 0.00, while Cost2 has no row and stays empty. Flag2 has
  // no row for B either, yet a flag then reads "No". Discipline is the alias of Outline Code1,
  // where task A refers to code 2 and B to code 1.
  for (const Case& c : {Case{"Text3", kFieldTypeText, "rough", ""}, Case{"Cost2", kFieldTypeCost, "123.45", ""},
                        Case{"Number2", kFieldTypeNumber, "12,345.00", "0.00"}, Case{"Flag1", kFieldTypeCode, "Yes", "No"},
                        Case{"Flag2", kFieldTypeCode, "Yes", "No"}, Case{"Discipline", kFieldTypeCode, "Civil.Roads", "Civil"}}) {
    EXPECT_EQ(TypeOf(c.field), c.type) << c.field;
    EXPECT_EQ(Value("00001", c.field), c.a) << c.field;
    EXPECT_EQ(Value("00002", c.field), c.b) << c.field;
  }
  // Being listed in MSP_CONVERSIONS does not make a field; without an accepted value Text1 never
  // appears in the plan.
  EXPECT_EQ(TypeOf("Text1"), -1) << "only another owner's, another project's and unknown tasks' values";
  // Text3 does have an attribute row leading to 'Remark', but only outline codes take such an
  // alias.
  EXPECT_EQ(TypeOf("Remark"), -1) << "text fields keep their own names";
  EXPECT_EQ(TypeOf("Outline Code1"), -1);
  // The row with CODE_UID 0 is left out of the codes.
  EXPECT_EQ(Codes("Discipline"), (std::vector<std::string>{"Civil", "Civil.Roads"}));
  // Its attribute row has ATTRIB_ID 205, where the aliased Outline Code1 has 206, so 'Remark' is
  // not used as its name. The field and its code exist although no task holds a valid value.
  EXPECT_EQ(Codes("Outline Code2"), (std::vector<std::string>{"Unaliased"})) << "no alias: the field's name";
  // Task 11 refers to CODE_UID 999, which has no row in MSP_OUTLINE_CODES; the value stays empty
  // and the import goes on.
  EXPECT_EQ(Value("00002", "Outline Code2"), "") << "a code the table lacks";
}

TEST_F(MspDatabaseCustomFields, DurationsAreConvertedWithTheirRoundingWarned) {
  EXPECT_EQ(TypeOf("Duration1"), kFieldTypeDuration);
  // Durations are in tenths of a minute. At 480 minutes a day 4800 is one day, so 7200 is 1.5
  // days, which a plan in whole days rounds to 2.
  EXPECT_TRUE(Logged("00002 Duration field value changed from 1.50 days to 2.00 days"));
  // An exact conversion must not be logged, or each duration would bring a warning.
  EXPECT_FALSE(Logged("00001 Duration field value changed from 1.00 days to 1.00 days"));
  EXPECT_EQ(Value("00001", "Duration1"), "1");
  EXPECT_EQ(Value("00002", "Duration1"), "2");
}

TEST_F(MspDatabaseCustomFields, DateFieldsKeepTheirDateAndTakeTheirKindFromTheName) {
  // Both values come from MSP_DATE_FIELDS, so only the name tells them apart: "Finish" gives a
  // finish date, and "Date" is taken as a start date.
  EXPECT_EQ(TypeOf("Finish3"), kFieldTypeFinishDate);
  EXPECT_EQ(TypeOf("Date4"), kFieldTypeStartDate);
  int friday = 0;
  int tuesday = 0;
  // Day 45296 is Friday 5 January and 45293 is Tuesday 2 January, counted from Monday the 1st as
  // 45292. The last number is the period of the day, the first and only one in a day plan.
  ASSERT_TRUE(Plan().GetDates().PartsToDateChecked(2024, 1, 5, 1, friday));
  ASSERT_TRUE(Plan().GetDates().PartsToDateChecked(2024, 1, 2, 1, tuesday));
  EXPECT_EQ(Plan().GetTaskUserDateByName(TaskById("00001"), "Finish3"), friday);
  EXPECT_EQ(Plan().GetTaskUserDateByName(TaskById("00001"), "Date4"), tuesday);
}

}  // namespace
}  // namespace quel
