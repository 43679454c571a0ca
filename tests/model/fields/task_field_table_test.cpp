/*
 * Checks the built-in task fields that InitTaskFieldTable puts into a CTaskFields collection.
 * Sampled rows are compared with values typed by hand, and general rules are then applied to each
 * built-in id. The remaining tests cover what works on top of the table: lookup by code, the value
 * lists of code fields, refreshing the calendar list and rebuilding. Most tests take their own
 * collection from BuiltTable, so an edit in one cannot reach another.
 */
#include "model/fields/task_field_ids.h"
#include "model/fields/task_field_table.h"
#include "model/fields/task_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {

namespace {

constexpr int kMax = kUnlimitedFieldLength;

// Rows typed independently of the data file. Flags as letters:
// S sort, F filter, C column, P box contents, B bar text, D date point,
// R resource sheet.
struct ExpectedRow {
  int id;
  const char* code;
  const char* longName;
  const char* heading1;
  const char* heading2;
  int type;
  int maxLength;
  bool editable;
  int totalKind;
  int numberStyle;
  // Compared as one string with the result of FlagLetters, so the letters must stand in the order
  // that function appends them: "CR" matches, "RC" would not.
  const char* flags;
  int width;
  int category;
};

// Text is compared exactly, padding included: "ID  " keeps its two trailing spaces, and the long
// name of row 165 begins with a space.
const ExpectedRow kExpectedRows[] = {
    {0, "ID  ", "ID", "", "ID", kFieldTypeText, kMax, true, 0, 0, "SFCPB", 10, 0},
    {1, "NNAM", "Numeric Task Name", "Numeric", "Task Name", kFieldTypeText, 9, false, 0, 0, "", 0, 0},
    {4, "TYPE", "Type of Task", "Task", "Type", kFieldTypeCode, 15, true, 0, 0, "SFCP", 8, 0},
    {9, "PCOM", "Percent Complete", "%", "Complete", kFieldTypeInteger, 8, true, 0, 4, "SFCPB", 9, 0},
    {10, "IS  ", "Imposed Start", "Imposed", "Start", kFieldTypeNone, 20, false, 0, 0, "", 12, 1},
    {15, "PF  ", "Finish", "", "Finish", kFieldTypeFinishDate, 20, false, 0, 0, "SFCPBD", 12, 1},
    {38, "CVAR", "Total Cost Variance", "Total Cost", "Variance", kFieldTypeCost, 255, false, 4, 2, "SFCPB", 10, 3},
    {40, "SP  ", "Spacer Column", "", "", kFieldTypeInteger, 0, false, 0, 0, "CR", 5, 0},
    {66, "RNAM", "ID", "Resource", "ID", kFieldTypeNone, 16, false, 0, 0, "R", 10, 0},
    {79, "INT1", "", "", "Integer 1", kFieldTypeNone, 8, true, 3, 1, "", 10, 5},
    {107, "SHAP", "Risk input - Duration BetaPert Shape", "BetaPert", "Shape", kFieldTypeInteger, 20, true, 0, 1,
     "FCPB", 9, 6},
    {142, "DSDO", "Risk Output - Duration Std Dev", "Dur", "Std Dev", kFieldTypeCost, 20, true, 0, 1, "SFCPB", 8, 7},
    {149, "EXIS", "Risk Output - % Iterations Existed", "% Iterations", "Existed", kFieldTypeInteger, 20, true, 0, 4,
     "SFCPB", 11, 7},
    {158, "PEX ", "Risk input - Task Existence", "Task", "Existence %", kFieldTypeInteger, 255, true, 0, 4, "CPB", 12,
     6},
    {165, "lnk1", " Task ID - Description", "ID - Description", "", kFieldTypeText, 255, false, 0, 0, "", 6, 0},
    {183, "CNST", "Constraint Type", "Constraint", "Type", kFieldTypeCode, 30, true, 0, 0, "SFCPBD", 30, 1},
    {187, "SMR4FLTR", "Subtasks under the summary with ID", "", "", kFieldTypeText, 32, true, 0, 0, "F", 15, 0},
    {188, "NAME", "ID", "ID", "", kFieldTypeText, 32, true, 0, 0, "", 15, 0},
    {190, "BOOK", "Bookmarked", "Book", "marked", kFieldTypeText, 1, true, 0, 0, "SFCPR", 10, 0},
    {202, "JITF", "Just In Time Finish", "Just In Time", "Finish", kFieldTypeFinishDate, 20, false, 0, 0, "SFCPBD", 12,
     1},
};

// Turns the seven offer flags into a string in a fixed order, so one comparison covers them and a
// failure shows which letters differ.
std::string FlagLetters(const CTaskField& field) {
  std::string letters;
  if (field.OfferSort) letters += 'S';
  if (field.OfferFilter) letters += 'F';
  if (field.OfferColumn) letters += 'C';
  if (field.OfferBoxContents) letters += 'P';
  if (field.OfferBarText) letters += 'B';
  if (field.OfferDatePoint) letters += 'D';
  if (field.OfferResourceSheet) letters += 'R';
  return letters;
}

// Without an argument the plan has no calendars, which matters only to tests that look at the
// calendar code list.
CTaskFields BuiltTable(const std::vector<std::string>& calendars = {}) {
  CTaskFields fields;
  InitTaskFieldTable(fields, calendars);
  return fields;
}

TEST(TaskFieldTable, CompiledRowsAreInIdOrder) {
  ASSERT_EQ(kBuiltInTaskFieldRowCount, static_cast<std::size_t>(kBuiltInFieldCount));
  // A row's position has to equal its id, since fields are fetched by id as an index. With 203
  // rows the last one must carry id 202.
  for (std::size_t index = 0; index < kBuiltInTaskFieldRowCount; ++index)
    EXPECT_EQ(kBuiltInTaskFieldRows[index].id, static_cast<int>(index));
}

TEST(TaskFieldTable, BuildsExactlyTheBuiltInFields) {
  const CTaskFields fields = BuiltTable();
  EXPECT_EQ(fields.GetCount(), 203);
  // Valid ids run from 0 to 202, so the count itself is the first id outside and gives the
  // fallback field.
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount).LongName, "** Unknown Field **");
}

TEST(TaskFieldTable, RowsMatchTheReferenceTable) {
  const CTaskFields fields = BuiltTable();
  for (const ExpectedRow& row : kExpectedRows) {
    SCOPED_TRACE("field " + std::to_string(row.id));
    const CTaskField& field = fields.GetField(row.id);
    EXPECT_EQ(field.Code, row.code);
    EXPECT_EQ(field.LongName, row.longName);
    EXPECT_EQ(field.Heading1, row.heading1);
    EXPECT_EQ(field.Heading2, row.heading2);
    EXPECT_EQ(field.Type, row.type);
    EXPECT_EQ(field.MaxLength, row.maxLength);
    EXPECT_EQ(field.Editable, row.editable);
    EXPECT_EQ(field.TotalKind, row.totalKind);
    EXPECT_EQ(field.NumberStyle, row.numberStyle);
    EXPECT_EQ(FlagLetters(field), row.flags);
    EXPECT_EQ(field.DefaultWidth, row.width);
    EXPECT_EQ(field.Category, row.category);
    EXPECT_FALSE(field.IsUserField);
    // Built-in fields keep the default index of -1. AddUserField is what gives a field its own id
    // as index.
    EXPECT_EQ(field.Index, -1);
  }
}

TEST(TaskFieldTable, EveryFieldIsWellFormed) {
  const CTaskFields fields = BuiltTable();
  for (int id = 0; id < kBuiltInFieldCount; ++id) {
    SCOPED_TRACE("field " + std::to_string(id));
    const CTaskField& field = fields.GetField(id);
    // Field 187 has an eight-character code. The other codes are four characters long, with any
    // padding after the text and not before it.
    if (id == 187) {
      EXPECT_EQ(field.Code.size(), 8u);
    } else {
      ASSERT_EQ(field.Code.size(), 4u);
      EXPECT_NE(field.Code[0], ' ');
    }
    // Only the numbered user fields 74-98 are named by their headings alone.
    EXPECT_EQ(field.LongName.empty(), id >= 74 && id <= 98);
    EXPECT_TRUE(field.Heading1.find('#') == std::string::npos && field.Heading2.find('#') == std::string::npos);
    EXPECT_TRUE(field.NumberStyle == 0 || field.NumberStyle == 1 || field.NumberStyle == 2 || field.NumberStyle == 4);
    EXPECT_GE(field.Category, 0);
    EXPECT_LE(field.Category, 7);
    // The rule runs one way: a field of category 7 must be editable, but editable fields also
    // occur elsewhere, such as field 0 in category 0.
    if (field.Category == 7) {
      EXPECT_TRUE(field.Editable);
    }
    // The type decides, not the name: field 10, Imposed Start, has no date type and so offers no
    // date point. Field 183 is the exception, a code field that offers one.
    const bool isDate = field.Type == kFieldTypeStartDate || field.Type == kFieldTypeFinishDate;
    EXPECT_EQ(field.OfferDatePoint, isDate || id == 183);
  }
}

TEST(TaskFieldTable, CodeSearchFindsTheLowerIdOfSharedCodes) {
  const CTaskFields fields = BuiltTable();
  struct Case {
    const char* code;
    int id;
  };
  // Lower-case "cvar" finds the same field as "CVAR", and "ID" finds the code stored with padding
  // as "ID  ". JITF sits at the last id, 202, so the search has to reach the end of the table.
  const Case cases[] = {{"CVAR", 38}, {"cvar", 38}, {"RDES", 67}, {"FUNC", 100}, {"ID", 0}, {"JITF", 202}};
  for (const Case& c : cases) {
    int id = -1;
    EXPECT_TRUE(fields.FindFieldByCode(id, c.code)) << c.code;
    EXPECT_EQ(id, c.id) << c.code;
  }
  // Starts at 0, a valid id, so the -1 checked below must have been written by the failed search.
  int id = 0;
  EXPECT_FALSE(fields.FindFieldByCode(id, "ZZZZ"));
  EXPECT_EQ(id, -1);
}

TEST(TaskFieldTable, CodeFieldsGetTheirLists) {
  const CTaskFields fields = BuiltTable({"Standard", "Night shift"});
  const std::vector<std::string> typeCodes = {"Normal",  "Summary",          "Start Milestone", "Monitor",
                                              "Hammock", "Finish Milestone", "Milestone"};
  // The entry for no calendar comes first and the plan's calendars follow in the order given, so
  // each sits one place higher than in the input: "Night shift" moves from index 1 to 2.
  const std::vector<std::string> calendarCodes = {"<No Calendar>", "Standard", "Night shift"};
  const std::vector<std::string> constraintCodes = {"None (ASAP)",
                                                    "Start on",
                                                    "Start on or before (SNLT)",
                                                    "Start on or after (SNET)",
                                                    "Must start on",
                                                    "Finish on",
                                                    "Finish on or before (FNLT)",
                                                    "Finish on or after (FNET)",
                                                    "Must finish on",
                                                    "As late as possible"};
  const std::vector<std::string> stretchCodes = {"Default", "No", "Yes"};
  for (const int id : {4, 5, 183, 199}) EXPECT_EQ(fields.GetField(id).Type, kFieldTypeCode) << id;
  EXPECT_EQ(fields.GetField(kTaskTypeFieldId).CodeValues, typeCodes);
  EXPECT_EQ(fields.GetField(kTaskCalendarFieldId).CodeValues, calendarCodes);
  EXPECT_EQ(fields.GetField(kConstraintTypeFieldId).CodeValues, constraintCodes);
  EXPECT_EQ(fields.GetField(kCanStretchFieldId).CodeValues, stretchCodes);
  // Code indexes count from 0, so 2 is the third entry. These entries have no description part,
  // and asking for one gives empty text.
  EXPECT_EQ(fields.GetField(kCanStretchFieldId).GetCodeValue(2), "Yes");
  EXPECT_EQ(fields.GetField(kCanStretchFieldId).GetCodeDescription(2), "");
  // No other field has a code list.
  for (int id = 0; id < kBuiltInFieldCount; ++id) {
    if (id == 4 || id == 5 || id == 183 || id == 199) continue;
    EXPECT_TRUE(fields.GetField(id).CodeValues.empty()) << id;
    EXPECT_NE(fields.GetField(id).Type, kFieldTypeCode) << id;
  }
}

TEST(TaskFieldTable, PlanWithoutCalendarsListsOnlyNoCalendar) {
  const CTaskFields fields = BuiltTable();
  EXPECT_EQ(fields.GetField(kTaskCalendarFieldId).CodeValues, std::vector<std::string>{"<No Calendar>"});
}

TEST(TaskFieldTable, RefreshReplacesTheCalendarList) {
  // Three calendars make four entries. The refresh must cut them to two, not add to them, and must
  // leave the seven task types untouched.
  CTaskFields fields = BuiltTable({"A", "B", "C"});
  RefreshCalendarCodeList(fields, {"Five day"});
  EXPECT_EQ(fields.GetField(kTaskCalendarFieldId).CodeValues, (std::vector<std::string>{"<No Calendar>", "Five day"}));
  EXPECT_EQ(fields.GetField(kTaskTypeFieldId).GetCodeValueCount(), 7);

  // A collection that was never built has no calendar field to refresh. The call must leave it
  // empty and not create one.
  CTaskFields empty;
  RefreshCalendarCodeList(empty, {"A"});
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(TaskFieldTable, RebuildDropsUserFieldsAndEdits) {
  CTaskFields fields = BuiltTable();
  CTaskField user;
  user.LongName = "Cost centre";
  user.Type = kFieldTypeText;
  EXPECT_EQ(fields.AddUserField(user), 203);
  // Edits a built-in field in place. The rebuild must restore its code from the table as well as
  // drop user field 203.
  fields.GetEditableField(task_field::kTotalCostVariance)->Code = "XXXX";
  InitTaskFieldTable(fields, {});
  EXPECT_EQ(fields.GetCount(), 203);
  EXPECT_EQ(fields.GetField(task_field::kTotalCostVariance).Code, "CVAR");
}

}  // namespace

}  // namespace quel
