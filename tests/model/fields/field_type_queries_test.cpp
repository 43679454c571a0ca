/*
 * Tests two questions asked about field ids: whether a field holds a finish date, and whether it
 * may be used to position something by date. Built-in finish dates are known by id alone, while
 * user fields need the field list, where their type decides.
 */
#include "model/fields/field_type_queries.h"

#include <gtest/gtest.h>

#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {

// The three user fields get ids 203 (finish date), 204 (start date) and 205 (text), in the order
// of this list. The tests rely on that order, and on kFinish being marked as offered.
CTaskFields FieldsForTypeQueries() {
  CTaskFields fields;
  fields.ResetBuiltInFields();
  fields.GetEditableField(task_field::kFinish)->OfferDatePoint = true;
  for (const auto& [name, type] : {std::pair{"Due", kFieldTypeFinishDate}, std::pair{"Begin", kFieldTypeStartDate},
                                   std::pair{"Note", kFieldTypeText}}) {
    CTaskField field;
    field.LongName = name;
    field.Type = type;
    fields.AddUserField(field);
  }
  return fields;
}

TEST(IsFinishDateField, BuiltInFinishDates) {
  for (int id : {13, 15, 17, 19, 21, 116, 140, 202}) {
    EXPECT_TRUE(IsFinishDateField(id, nullptr)) << id;
  }
  for (int id : {-1, 0, 12, 14, 16, 20, 22, 115, 139, 201, 500}) {
    EXPECT_FALSE(IsFinishDateField(id, nullptr)) << id;
  }
}

// Without the list, the type of field 203 cannot be looked up, so the answer is false. 206 is one
// past the last field and must give false as well.
TEST(IsFinishDateField, UserFieldsOfTypeFinishDateNeedTheFields) {
  const CTaskFields fields = FieldsForTypeQueries();
  EXPECT_TRUE(IsFinishDateField(kBuiltInFieldCount, &fields));
  EXPECT_FALSE(IsFinishDateField(kBuiltInFieldCount, nullptr));
  EXPECT_FALSE(IsFinishDateField(kBuiltInFieldCount + 1, &fields));
  EXPECT_FALSE(IsFinishDateField(kBuiltInFieldCount + 2, &fields));
  EXPECT_FALSE(IsFinishDateField(kBuiltInFieldCount + 3, &fields));
  EXPECT_TRUE(IsFinishDateField(task_field::kFinish, &fields));

  // A built-in field is not a user field, whatever its type.
  CTaskFields typed = FieldsForTypeQueries();
  typed.GetEditableField(task_field::kCalendar)->Type = kFieldTypeFinishDate;
  EXPECT_FALSE(IsFinishDateField(task_field::kCalendar, &typed));
}

// The id itself is returned if the field qualifies, otherwise 0. User fields qualify by having a
// date type, start or finish, while 15 is the built-in field the helper marked as offered.
// Negative ids and ids past the end also give 0.
TEST(GetDatePositionField, OfferedDateFieldsOnly) {
  const CTaskFields fields = FieldsForTypeQueries();
  EXPECT_EQ(GetDatePositionField(15, fields), 15);
  EXPECT_EQ(GetDatePositionField(203, fields), 203);
  EXPECT_EQ(GetDatePositionField(204, fields), 204);
  EXPECT_EQ(GetDatePositionField(205, fields), 0);
  EXPECT_EQ(GetDatePositionField(14, fields), 0);
  EXPECT_EQ(GetDatePositionField(-1, fields), 0);
  EXPECT_EQ(GetDatePositionField(206, fields), 0);
}

}  // namespace

}  // namespace quel
