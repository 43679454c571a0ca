// User-field values: the stored form by the field's type, refusals that
// keep the old value, Code fields, and reading and writing by name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer.h"
#include "document/fields/user_field_values.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Most tests write to a single task record that is not in the plan, while the field definitions,
// number format and calendars come from the plan. The batch tests append tasks to the plan
// instead, since a batch addresses tasks by index.
class UserFieldValues : public ::testing::Test {
 protected:
  // Duration texts are read on the task's calendar. Calendar 0 matches the one passed to
  // ParseDurationOnCalendar for the expected value of "2d".
  UserFieldValues() : plan(context.MakeNewPlan()) { task.Calendar = 0; }

  // Returns the id of the field with this name and adds the field only if there is none, so asking
  // again for the same name gives the same field.
  int Field(const std::string& name, int type) { return plan->GetTaskFields().FindOrAddUserField(name, type); }
  // The stored text of the task's value; "<none>" without a value.
  std::string Stored(int fieldId) const {
    const CTaskFieldAssigned* value = task.FindUserFieldValue(plan->GetTaskFields().GetField(fieldId).Guid);
    return value == nullptr ? "<none>" : std::string(value->GetValue());
  }
  // Returns 0 when the text is accepted and 1 when it is refused. An accepted text need not leave
  // a value: an empty text or an unknown code removes the one held.
  int Set(int fieldId, const std::string& text, bool codeCheck = true, const TaskFieldColumn* column = nullptr) {
    return plan->SetTaskUserFieldValue(task, fieldId, text, codeCheck, 0, false, column);
  }

  // Declared before plan because the constructor makes the plan from it. Members are built in this
  // order and destroyed in reverse, so the context also outlives the plan.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  CTask task;
};

TEST_F(UserFieldValues, TextIsStoredInTheFormOfTheFieldsType) {
  // The expected dates and duration come from the plan's own parsers, so the cases below check the
  // stored form rather than the parsing. The last argument of ParseDate separates finish dates
  // from start dates.
  int date = 0;
  ASSERT_TRUE(plan->ParseDate("15/03/2024", date, false));
  int finishDate = 0;
  ASSERT_TRUE(plan->ParseDate("15/03/2024", finishDate, true));
  int twoDays = 0;
  ASSERT_TRUE(plan->ParseDurationOnCalendar(twoDays, "2d", true, false, 0));
  const struct {
    int type;
    const char* text;
    std::string stored;
  } cases[] = {
      {kFieldTypeInteger, "12.7", "12"},
      {kFieldTypeInteger, "-12.7", "-12"},
      {kFieldTypeInteger, "abc", "0"},
      {kFieldTypeNumber, "3", "3.000000"},
      {kFieldTypeNumber, "-0.25", "-0.250000"},
      {kFieldTypeCost, "1234.5", "1234.500000"},
      {kFieldTypeText, "  any text ", "  any text "},
      {kFieldTypeStartDate, "15/03/2024", IntToText(date)},
      {kFieldTypeFinishDate, "15/03/2024", IntToText(finishDate)},
      {kFieldTypeDuration, "2d", IntToText(twoDays)},
  };
  for (const auto& c : cases) {
    // Type and text together make the name unique, so each case writes to a new field and cannot
    // pass on a value left by an earlier one. Integers are cut towards zero, -12.7 giving -12 and
    // not -13, and an unreadable number becomes 0 instead of being refused as a bad date is.
    const int id = Field("Field " + std::to_string(c.type) + c.text, c.type);
    EXPECT_EQ(Set(id, c.text), 0) << c.type << " " << c.text;
    EXPECT_EQ(Stored(id), c.stored) << c.type << " " << c.text;
  }
}

// Plain decimal texts, as files bring them, are stored exactly as the
// reading of the number and its writing back give them, under the plan's
// separators and currency symbol whatever they are.
TEST_F(UserFieldValues, PlainDecimalsAreStoredAsTheirNumbersPrintBack) {
  const char* texts[] = {"0",          "000",        "7",           "007",        "12.25",     "0.5",
                         ".5",         "5.",         "000.000",     "999999999",  "999999999.999999",
                         "1000000000", "0001000000000", "123456789.1234567", "0.0000001", "3.14159265",
                         "1.0000005",  "2.675",      "..5",         "1.2.3",      ".",         "1e3",
                         " 12",        "12 ",        "+4",          "-4",         "1,000.5",   "4.50$"};
  // Works out the expected text the long way: parse under the present number format, then print.
  // For integer fields the number is first held within the 32-bit range and then cut towards zero,
  // so 3000000000 would give 2147483647. The limits must come before the conversion, because
  // casting a double that does not fit the integer type is undefined.
  const auto reference = [this](int type, const std::string& text) {
    const double value = plan->ParseNumber(text, true);
    if (type != kFieldTypeInteger) return FormatDouble(value);
    const double held = std::fmin(std::fmax(value, -2147483648.0), 2147483647.0);
    return IntToText(static_cast<long long>(std::trunc(held)));
  };
  const struct {
    const char* thousands;
    const char* decimal;
    const char* currency;
  } formats[] = {{",", ".", "$"}, {".", ",", "$"}, {",", ".", ""}, {",", ".", "0"}, {",", ".", ".5"}};
  // The formats swap the two separators and use currency symbols made of number characters. With
  // "0" or ".5" as the symbol, a text such as "0.5" can contain the symbol, so a plain-looking
  // text may not be stored by a shortcut that ignores the format.
  for (const auto& format : formats) {
    PlanNumberFormat& numbers = plan->GetNumberFormat();
    numbers.SetThousandsSeparator(format.thousands);
    numbers.SetDecimalSymbol(format.decimal);
    numbers.SetCurrencySymbol(format.currency);
    numbers.SetRegional(false);
    // Called after the setters, so that it sees the complete set of symbols and not a mixture of
    // the old and the new format.
    numbers.CheckNumberSeparators();
    for (const int type : {kFieldTypeInteger, kFieldTypeNumber, kFieldTypeCost}) {
      // Only the first format adds these three fields. Later formats find them again by name, and
      // each text replaces the value of the one before.
      const int id = Field("Plain " + std::to_string(type), type);
      for (const char* text : texts) {
        Set(id, text);
        EXPECT_EQ(Stored(id), reference(type, text))
            << type << " \"" << text << "\" " << format.thousands << format.decimal << format.currency;
      }
    }
  }
}

// Both fields get a good value first, so keeping it can be told from storing nothing. "31/02/2024"
// has the right form but names no real day, and it is refused like plain words.
TEST_F(UserFieldValues, UnreadableDatesAndDurationsAreRefusedAndKeepTheValue) {
  const int start = Field("Start", kFieldTypeStartDate);
  const int length = Field("Length", kFieldTypeDuration);
  ASSERT_EQ(Set(start, "15/03/2024"), 0);
  ASSERT_EQ(Set(length, "3d"), 0);
  const std::string startBefore = Stored(start);
  const std::string lengthBefore = Stored(length);
  EXPECT_EQ(Set(start, "not a date"), 1);
  EXPECT_EQ(Set(start, "31/02/2024"), 1);
  EXPECT_EQ(Set(length, "three days"), 1);
  EXPECT_EQ(Stored(start), startBefore);
  EXPECT_EQ(Stored(length), lengthBefore);
}

TEST_F(UserFieldValues, EmptyTextRemovesAndAValueIsReplacedInPlace) {
  const int id = Field("Note", kFieldTypeText);
  ASSERT_EQ(Set(id, "first"), 0);
  // The address is kept to show that the second write changes the existing entry instead of
  // removing it and adding another. The empty text then takes the entry out of the list and does
  // not leave an empty value behind.
  const CTaskFieldAssigned* object = task.FindUserFieldValue(plan->GetTaskFields().GetField(id).Guid);
  ASSERT_EQ(Set(id, "second"), 0);
  EXPECT_EQ(task.FindUserFieldValue(plan->GetTaskFields().GetField(id).Guid), object);
  EXPECT_EQ(Stored(id), "second");
  EXPECT_EQ(task.UserFieldValues.size(), 1U);
  EXPECT_EQ(Set(id, ""), 0);
  EXPECT_EQ(Stored(id), "<none>");
  EXPECT_TRUE(task.UserFieldValues.empty());
}

// The field count itself is the first id past the end. Such writes return 0, so a caller cannot
// take 0 as proof that a value was stored.
TEST_F(UserFieldValues, IdsOutsideTheFieldListStoreNothing) {
  for (const int id : {-1, -7, plan->GetTaskFields().GetCount(), 100000}) {
    EXPECT_EQ(Set(id, "5"), 0) << id;
  }
  EXPECT_TRUE(task.UserFieldValues.empty());
}

// With the code check on, spaces around the text and letter case are ignored, and the code is
// stored in its own spelling: " s1 " becomes "S1". A text that matches no code still returns 0 but
// removes the value, unlike a refused date. With the check off the text is stored as it is.
TEST_F(UserFieldValues, CodeFieldsTakeTheirCodesOrCodeTexts) {
  const int id = Field("Zone", kFieldTypeCode);
  CTaskField* field = plan->GetTaskFields().GetEditableField(id);
  ASSERT_NE(field, nullptr);
  field->AddCodeValue("N1", "North");
  field->AddCodeValue("S1", "South");
  TaskFieldColumn described;
  // With this column format the text is compared with code and description together, so "s1 -
  // south" matches and the code alone does not.
  described.format = kCodeColumnShowsDescription;
  const struct {
    const char* text;
    bool codeCheck;
    const TaskFieldColumn* column;
    const char* stored;
  } cases[] = {
      {"n1", true, nullptr, "N1"},
      {" s1 ", true, nullptr, "S1"},
      {"South", true, nullptr, "<none>"},  // a description is not a code
      {"s1 - south", true, &described, "S1"},
      {"S1", true, &described, "<none>"},  // that column shows "S1 - South"
      {"whatever", false, nullptr, "whatever"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Set(id, "N1"), 0);
    EXPECT_EQ(Set(id, c.text, c.codeCheck, c.column), 0) << c.text;
    EXPECT_EQ(Stored(id), c.stored) << c.text;
  }
}

TEST_F(UserFieldValues, ReadingByNameIgnoresCase) {
  const int id = Field("Cost Centre", kFieldTypeText);
  ASSERT_EQ(Set(id, "CC-42"), 0);
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(task, "COST centre"), "CC-42");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(task, "Unknown"), "");
  // The result 0 stands for no date, both for an unknown field and for a field that holds text.
  EXPECT_EQ(plan->GetTaskUserDateByName(task, "Unknown"), 0);
  EXPECT_EQ(plan->GetTaskUserDateByName(task, "cost centre"), 0);
}

// One stored value is seen two ways: by the date getter as the number the plan's parser gives, and
// by the text getter as that number formatted back into a date.
TEST_F(UserFieldValues, AStartDateFieldReadsAsItsNumberAndItsDateText) {
  const int id = Field("Pour Date", kFieldTypeStartDate);
  ASSERT_EQ(Set(id, "15/03/2024"), 0);
  int date = 0;
  ASSERT_TRUE(plan->ParseDate("15/03/2024", date, false));
  EXPECT_EQ(plan->GetTaskUserDateByName(task, "pour date"), date);
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(task, "Pour Date"), plan->FormatDate(date, false));
}

TEST_F(UserFieldValues, SettingByAnUnknownNameMakesTheFieldOnce) {
  const int count = plan->GetTaskFields().GetCount();
  EXPECT_EQ(plan->SetTaskUserFieldTextByName(task, "Supplier", kFieldTypeText, "ACME", false), 0);
  ASSERT_EQ(plan->GetTaskFields().GetCount(), count + 1);
  // A new field goes to the end of the list, so the count taken before the call is its id.
  const CTaskField& field = plan->GetTaskFields().GetField(count);
  EXPECT_EQ(field.LongName, "Supplier");
  EXPECT_EQ(field.Type, kFieldTypeText);
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(task, "supplier"), "ACME");

  // A second call with another type keeps the field and its type.
  EXPECT_EQ(plan->SetTaskUserFieldTextByName(task, "SUPPLIER", kFieldTypeNumber, "7", false), 0);
  EXPECT_EQ(plan->GetTaskFields().GetCount(), count + 1);
  EXPECT_EQ(plan->GetTaskFields().GetField(count).Type, kFieldTypeText);
  // The type passed for an existing field is ignored: a number field would hold "7.000000", while
  // the text field keeps "7".
  EXPECT_EQ(Stored(count), "7");

  // Values are checked by the field's type.
  EXPECT_EQ(plan->SetTaskUserFieldTextByName(task, "Qty", kFieldTypeInteger, "12.7", false), 0);
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(task, "qty"), "12");
  EXPECT_EQ(plan->SetTaskUserFieldTextByName(task, "Due", kFieldTypeFinishDate, "never", false), 1);
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(task, "Due"), "");

  // No field without a name.
  const int before = plan->GetTaskFields().GetCount();
  EXPECT_EQ(plan->SetTaskUserFieldTextByName(task, "", kFieldTypeText, "x", false), 1);
  plan->SetTaskUserFieldIntByName(task, "", kFieldTypeInteger, 3);
  EXPECT_EQ(plan->GetTaskFields().GetCount(), before);
}

// Unlike the text setter, the integer setter skips the form of the field's type: the number field
// holds "42" and not "42.000000". The type argument matters only when the field is missing and has
// to be made, as for Batch.
TEST_F(UserFieldValues, TheIntegerSetterStoresThePlainIntegerWhateverTheType) {
  const int number = Field("Weight", kFieldTypeNumber);
  plan->SetTaskUserFieldIntByName(task, "weight", kFieldTypeInteger, 42);
  EXPECT_EQ(Stored(number), "42");
  EXPECT_EQ(plan->GetTaskFields().GetField(number).Type, kFieldTypeNumber);
  plan->SetTaskUserFieldIntByName(task, "Weight", kFieldTypeInteger, -3);
  EXPECT_EQ(Stored(number), "-3");
  EXPECT_EQ(task.UserFieldValues.size(), 1U);

  const int count = plan->GetTaskFields().GetCount();
  plan->SetTaskUserFieldIntByName(task, "Batch", kFieldTypeInteger, 9);
  ASSERT_EQ(plan->GetTaskFields().GetCount(), count + 1);
  EXPECT_EQ(plan->GetTaskFields().GetField(count).Type, kFieldTypeInteger);
  EXPECT_EQ(Stored(count), "9");
}

// A task's values listed in their order: each field's name, value and type.
std::vector<std::string> ListedByFieldName(const CBrenmoDoc& plan, const CTask& task) {
  // Gives one entry per value in stored order, so comparing two lists also compares the order of
  // the values. Names replace GUIDs to make a failure readable.
  std::vector<std::string> listed;
  for (const CTaskFieldAssigned& value : task.UserFieldValues) {
    // Stays "?" if no field of the plan has the value's GUID.
    std::string name = "?";
    for (int id = 0; id < plan.GetTaskFields().GetCount(); ++id)
      if (plan.GetTaskFields().GetField(id).Guid == value.Guid) name = plan.GetTaskFields().GetField(id).LongName;
    listed.push_back(name + "=" + std::string(value.Value) + ":" + std::to_string(value.Type));
  }
  return listed;
}

TEST_F(UserFieldValues, ABatchLeavesTheValuesThatOneByOneWritesLeave) {
  // The same writes on tasks 0-2 one by one and on tasks 3-5 through a
  // batch, over values both groups hold before: later writes of a field
  // win, empty texts and unknown codes remove, refused dates keep the held
  // value, in whatever order the fields' GUIDs stand.
  const int names[] = {Field("F0", kFieldTypeText),      Field("F1", kFieldTypeInteger),
                       Field("F2", kFieldTypeStartDate), Field("F3", kFieldTypeNumber),
                       Field("F4", kFieldTypeCode),      Field("F5", kFieldTypeText),
                       Field("F6", kFieldTypeText),      Field("F7", kFieldTypeFinishDate)};
  plan->GetTaskFields().GetEditableField(names[4])->AddCodeValue("N1", "North");
  // Tasks 3 to 5 are the twins of 0 to 2: what is written directly to task n goes through the
  // batch to task n + 3.
  for (int t = 0; t < 6; ++t) {
    CTask added = plan->GetRecords().GetDefaultTask();
    added.ID = "T" + std::to_string(t);
    ASSERT_TRUE(plan->AppendTask(added, false));
  }
  const struct {
    int task;
    int field;
    const char* text;  // null: the integer 77
    bool codeCheck;
  } held[] = {{0, 5, "held five", false}, {0, 2, "15/03/2024", false}, {1, 6, "held six", false},
              {1, 4, "N1", true},         {2, 0, "held zero", false}},
    writes[] = {{0, 7, "15/03/2024", false}, {0, 0, "a", false},      {0, 3, "2.5", false},
                {0, 0, "b", false},          {0, 5, "", false},       {0, 2, "not a date", false},
                {1, 1, "12.7", false},       {1, 6, "new six", false}, {1, 4, "zz", true},
                {1, 1, nullptr, false},      {2, 7, "", false},       {2, 6, "x", false},
                {2, 6, "", false},           {2, 5, "y", false},      {0, 4, "free", false},
                {2, 3, nullptr, false}};
  // The starting values go directly to both groups, so the batch has to merge with values already
  // there. On task 0, for example, F5 is then removed, F2 keeps its date when "not a date" is
  // refused, and F0 ends as "b" because that write follows "a".
  for (const auto& value : held)
    for (const int offset : {0, 3})
      ASSERT_EQ(plan->SetTaskUserFieldText(*plan->GetTask(value.task + offset), names[value.field], value.text,
                                           value.codeCheck),
                0);
  // Copied before the batch exists, to show later that its writes are held back until the commit.
  std::vector<std::vector<std::string>> before;
  for (int t = 3; t < 6; ++t) before.push_back(ListedByFieldName(*plan, *plan->GetTask(t)));
  TaskUserFieldBatch batch(*plan);
  for (const auto& write : writes) {
    CTask& single = *plan->GetTask(write.task);
    if (write.text == nullptr) {
      plan->SetTaskUserFieldInt(single, names[write.field], 77);
      batch.SetInt(write.task + 3, names[write.field], 77);
    } else {
      // The batch must report the same result as the direct write straight away, so a refused date
      // is known to the caller before the commit.
      EXPECT_EQ(batch.SetText(write.task + 3, names[write.field], write.text, write.codeCheck),
                plan->SetTaskUserFieldText(single, names[write.field], write.text, write.codeCheck))
          << write.task << " " << write.text;
    }
  }
  // Nothing reaches the tasks before the commit.
  for (int t = 3; t < 6; ++t)
    EXPECT_EQ(ListedByFieldName(*plan, *plan->GetTask(t)), before[static_cast<std::size_t>(t - 3)]) << t;
  batch.Commit();
  for (int t = 0; t < 3; ++t)
    EXPECT_EQ(ListedByFieldName(*plan, *plan->GetTask(t + 3)), ListedByFieldName(*plan, *plan->GetTask(t))) << t;
  // Tasks and fields outside the plan's are no writes.
  EXPECT_EQ(batch.SetText(6, names[0], "x", false), 0);
  EXPECT_EQ(batch.SetText(0, -1, "x", false), 0);
  batch.SetInt(-1, names[0], 1);
  batch.Commit();
  EXPECT_EQ(ListedByFieldName(*plan, *plan->GetTask(0)), ListedByFieldName(*plan, *plan->GetTask(3)));
}

TEST_F(UserFieldValues, RoomMadeInABatchChangesNoValueItHolds) {
  // Values set before and after room is made (texts longer than a short
  // string holds, so the batch's own text block moves) end as one-by-one
  // writes leave them on a twin task.
  const int text = Field("Reserved text", kFieldTypeText);
  const int number = Field("Reserved number", kFieldTypeNumber);
  for (int t = 0; t < 2; ++t) {
    CTask added = plan->GetRecords().GetDefaultTask();
    added.ID = "R" + std::to_string(t);
    ASSERT_TRUE(plan->AppendTask(added, false));
  }
  const std::string before(40, 'b');
  const std::string after(300, 'a');
  TaskUserFieldBatch batch(*plan);
  // The number is set only before room is made, so 2.25 has to survive the move. The text is set
  // again afterwards, so the 300 letters must win over the 40.
  for (const auto& [field, value] : {std::pair{text, before}, std::pair{number, std::string("2.25")}}) {
    ASSERT_EQ(plan->SetTaskUserFieldText(*plan->GetTask(0), field, value, false), 0);
    ASSERT_EQ(batch.SetText(1, field, value, false), 0);
  }
  // Making room for nothing must work too, while values are already waiting in the batch.
  batch.Reserve(0, 0);
  batch.Reserve(1000, 100000);
  ASSERT_EQ(plan->SetTaskUserFieldText(*plan->GetTask(0), text, after, false), 0);
  ASSERT_EQ(batch.SetText(1, text, after, false), 0);
  batch.Commit();
  EXPECT_EQ(ListedByFieldName(*plan, *plan->GetTask(1)), ListedByFieldName(*plan, *plan->GetTask(0)));
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*plan->GetTask(1), "Reserved text"), after);
}

TEST_F(UserFieldValues, ABatchKeepsIntegerLimitsAndLongTextsOverTwoCommits) {
  // Integers at their limits and texts longer than a short string holds,
  // set through a batch in two commits (the second merging with the values
  // of the first), end as one-by-one writes leave them on a twin task.
  const int text = Field("Long", kFieldTypeText);
  const int number = Field("Count", kFieldTypeInteger);
  const int other = Field("Other", kFieldTypeText);
  for (int t = 0; t < 2; ++t) {
    CTask added = plan->GetRecords().GetDefaultTask();
    added.ID = "L" + std::to_string(t);
    ASSERT_TRUE(plan->AppendTask(added, false));
  }
  // Must outlive the table below, which keeps only a pointer to its characters.
  const std::string longText(200, 'q');
  const struct {
    int field;
    const char* text;  // null: the integer
    int value;
  } rounds[2][3] = {{{number, nullptr, std::numeric_limits<int>::min()}, {text, "a text longer than sixteen", 0},
                     {other, "short", 0}},
                    {{number, nullptr, std::numeric_limits<int>::max()}, {text, longText.c_str(), 0},
                     {other, nullptr, -1}}};
  TaskUserFieldBatch batch(*plan);
  for (const auto& round : rounds) {
    for (const auto& write : round) {
      CTask& single = *plan->GetTask(0);
      if (write.text == nullptr) {
        plan->SetTaskUserFieldInt(single, write.field, write.value);
        batch.SetInt(1, write.field, write.value);
      } else {
        ASSERT_EQ(plan->SetTaskUserFieldText(single, write.field, write.text, false), 0);
        ASSERT_EQ(batch.SetText(1, write.field, write.text, false), 0);
      }
    }
    // Committing inside the loop makes the second round meet the values the first one stored. The
    // twins are compared after each commit, so a failure shows which round broke.
    batch.Commit();
    EXPECT_EQ(ListedByFieldName(*plan, *plan->GetTask(1)), ListedByFieldName(*plan, *plan->GetTask(0)));
  }
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*plan->GetTask(1), "Long"), longText);
  // Find returns null when the task has no value for the field, so this is asserted before the
  // result is used on the next line.
  ASSERT_NE(plan->GetTask(1)->UserFieldValues.Find(plan->GetTaskFields().GetField(number).Guid), nullptr);
  EXPECT_EQ(plan->GetTask(1)->UserFieldValues.Find(plan->GetTaskFields().GetField(number).Guid)->Value, "2147483647");
}

}  // namespace

}  // namespace quel
