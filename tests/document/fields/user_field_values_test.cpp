// User-field values: the stored form by the field's type, refusals that
// keep the old value, Code fields, and reading and writing by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/dates/numbers_dates.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer.h"
#include "document/fields/user_field_values.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

class UserFieldValues : public ::testing::Test {
 protected:
  UserFieldValues() : plan(context.MakeNewPlan()) { task.Calendar = 0; }

  int Field(const std::string& name, int type) { return plan->GetTaskFields().FindOrAddUserField(name, type); }
  // The stored text of the task's value; "<none>" without a value.
  std::string Stored(int fieldId) const {
    const CTaskFieldAssigned* value = task.FindUserFieldValue(plan->GetTaskFields().GetField(fieldId).Guid);
    return value == nullptr ? "<none>" : value->GetValue();
  }
  int Set(int fieldId, const std::string& text, bool codeCheck = true, const TaskFieldColumn* column = nullptr) {
    return plan->SetTaskUserFieldValue(task, fieldId, text, codeCheck, 0, false, column);
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  CTask task;
};

TEST_F(UserFieldValues, TextIsStoredInTheFormOfTheFieldsType) {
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
    const int id = Field("Field " + std::to_string(c.type) + c.text, c.type);
    EXPECT_EQ(Set(id, c.text), 0) << c.type << " " << c.text;
    EXPECT_EQ(Stored(id), c.stored) << c.type << " " << c.text;
  }
}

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
  const CTaskFieldAssigned* object = task.FindUserFieldValue(plan->GetTaskFields().GetField(id).Guid);
  ASSERT_EQ(Set(id, "second"), 0);
  EXPECT_EQ(task.FindUserFieldValue(plan->GetTaskFields().GetField(id).Guid), object);
  EXPECT_EQ(Stored(id), "second");
  EXPECT_EQ(task.UserFieldValues.size(), 1U);
  EXPECT_EQ(Set(id, ""), 0);
  EXPECT_EQ(Stored(id), "<none>");
  EXPECT_TRUE(task.UserFieldValues.empty());
}

TEST_F(UserFieldValues, IdsOutsideTheFieldListStoreNothing) {
  for (const int id : {-1, -7, plan->GetTaskFields().GetCount(), 100000}) {
    EXPECT_EQ(Set(id, "5"), 0) << id;
  }
  EXPECT_TRUE(task.UserFieldValues.empty());
}

TEST_F(UserFieldValues, CodeFieldsTakeTheirCodesOrCodeTexts) {
  const int id = Field("Zone", kFieldTypeCode);
  CTaskField* field = plan->GetTaskFields().GetEditableField(id);
  ASSERT_NE(field, nullptr);
  field->AddCodeValue("N1", "North");
  field->AddCodeValue("S1", "South");
  TaskFieldColumn described;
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
  EXPECT_EQ(plan->GetTaskUserDateByName(task, "Unknown"), 0);
  EXPECT_EQ(plan->GetTaskUserDateByName(task, "cost centre"), 0);
}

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
  const CTaskField& field = plan->GetTaskFields().GetField(count);
  EXPECT_EQ(field.LongName, "Supplier");
  EXPECT_EQ(field.Type, kFieldTypeText);
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(task, "supplier"), "ACME");

  // A second call with another type keeps the field and its type.
  EXPECT_EQ(plan->SetTaskUserFieldTextByName(task, "SUPPLIER", kFieldTypeNumber, "7", false), 0);
  EXPECT_EQ(plan->GetTaskFields().GetCount(), count + 1);
  EXPECT_EQ(plan->GetTaskFields().GetField(count).Type, kFieldTypeText);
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

}  // namespace

}  // namespace quel
