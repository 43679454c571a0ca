/*
 * Checks CTaskFields, the collection in which a field's id is its position: built-in fields fill 0
 * to 202 and user fields follow from 203. Most tests start from MakeTaskFields, add user fields if
 * needed, then look fields up by id, name, guid or code, or move them about. Reads outside the
 * range give a fallback field, while editing access gives null. Removing or inserting a field
 * shifts the ids after it, so an id is good only until the next such change.
 */
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text.h"

namespace quel {

namespace {

// A plan's field collection with a handful of built-in rows set.
CTaskFields MakeTaskFields() {
  CTaskFields fields;
  // Has to come first. On an empty collection SetBuiltInField ignores its ids and GetEditableField
  // returns null, so the long name assignments below would go through a null pointer.
  fields.ResetBuiltInFields();
  fields.SetBuiltInField(task_field::kId, "ID  ", 10, 0, true, 0, 0, true, true, true, true, true, false, false, 6, 0);
  fields.SetBuiltInField(task_field::kNumericTaskName, "NNAM", 255, 1, true, 0, 0, true, true, true, true, true, false,
                         true, 30, 0);
  fields.SetBuiltInField(task_field::kFinish, "FIN ", 20, 0, false, 0, 0, true, true, true, true, true, true, false,
                         12, 1);
  fields.SetBuiltInField(150, "SMR4FLTR", 20, 0, false, 0, 0, true, true, false, false, false, false, false, 10, 7);
  // Long names are set separately because SetBuiltInField has no parameter for them.
  fields.GetEditableField(task_field::kId)->LongName = "ID";
  fields.GetEditableField(task_field::kNumericTaskName)->LongName = "Name";
  fields.GetEditableField(task_field::kFinish)->LongName = "Finish";
  return fields;
}

// Sets only name and type. AddUserField fills in heading, width, category, index and the
// attributes of the type.
CTaskField UserField(const std::string& name, int type) {
  CTaskField field;
  field.LongName = name;
  field.Type = type;
  return field;
}

TEST(CTaskFields, EmptyCollectionHasOnlyTheFallback) {
  const CTaskFields fields;
  EXPECT_EQ(fields.GetCount(), 0);
  EXPECT_EQ(fields.GetField(-1).LongName, "** Unknown Field **");
  EXPECT_EQ(fields.GetField(task_field::kId).LongName, "** Unknown Field **");
}

TEST(CTaskFields, ResetGivesDefaultBuiltInFields) {
  CTaskFields fields = MakeTaskFields();
  fields.AddUserField(UserField("Extra", 1));
  fields.ResetBuiltInFields();
  ASSERT_EQ(fields.GetCount(), 203);
  // Field 202 is the last built-in one, so this also shows that the whole range was created anew
  // and the user field at 203 is gone.
  const CTaskField& field = fields.GetField(task_field::kJustInTimeFinish);
  EXPECT_EQ(field.Code, "");
  EXPECT_EQ(field.DefaultWidth, 10);
  EXPECT_EQ(field.Index, -1);
  EXPECT_FALSE(field.IsUserField);
  EXPECT_NE(fields.GetField(task_field::kId).Guid, fields.GetField(task_field::kNumericTaskName).Guid);
}

TEST(CTaskFields, SetBuiltInFieldWritesTheTableAttributes) {
  CTaskFields fields;
  fields.ResetBuiltInFields();
  // The seven flags alternate between false and true, so two neighbouring parameters swapped by
  // mistake would show up below.
  fields.SetBuiltInField(7, "RDUR", 9, 4, true, 2, 1, false, true, false, true, false, true, false, 8, 2);
  const CTaskField& field = fields.GetField(task_field::kOriginalDuration);
  EXPECT_EQ(field.Code, "RDUR");
  EXPECT_EQ(field.MaxLength, 9);
  EXPECT_EQ(field.Type, 4);
  EXPECT_TRUE(field.Editable);
  EXPECT_EQ(field.TotalKind, 2);
  EXPECT_EQ(field.NumberStyle, 1);
  EXPECT_FALSE(field.OfferSort);
  EXPECT_TRUE(field.OfferFilter);
  EXPECT_FALSE(field.OfferColumn);
  EXPECT_TRUE(field.OfferBoxContents);
  EXPECT_FALSE(field.OfferBarText);
  EXPECT_TRUE(field.OfferDatePoint);
  EXPECT_FALSE(field.OfferResourceSheet);
  EXPECT_EQ(field.DefaultWidth, 8);
  EXPECT_EQ(field.Category, 2);

  // Outside the collection: ignored.
  fields.SetBuiltInField(kBuiltInFieldCount, "XXXX", 1, 1, true, 0, 0, true, true, true, true, true, true, true, 1, 1);
  fields.SetBuiltInField(-1, "XXXX", 1, 1, true, 0, 0, true, true, true, true, true, true, true, 1, 1);
  EXPECT_EQ(fields.GetCount(), 203);
  // The write to -1 must not have landed in the fallback field, which GetField returns for that id
  // and whose code stays empty.
  EXPECT_EQ(fields.GetField(-1).Code, "");
}

TEST(CTaskFields, IdsOutsideTheCollectionGiveTheFallback) {
  const CTaskFields fields = MakeTaskFields();
  // 203 is the first id past the end. 500, the id that FindFieldByCode gives for the data date,
  // has no field behind it either.
  for (int id : {-1, -2, 203, 500, 100000}) {
    EXPECT_EQ(fields.GetField(id).LongName, "** Unknown Field **") << id;
  }
  CTaskFields editable = MakeTaskFields();
  // Callers must test for null here, unlike with GetField. Handing out the fallback for editing
  // would let one caller change it for the others.
  EXPECT_EQ(editable.GetEditableField(-1), nullptr);
  EXPECT_EQ(editable.GetEditableField(kBuiltInFieldCount), nullptr);
  EXPECT_EQ(editable.GetEditableField(task_field::kNumericTaskName), &editable.GetField(task_field::kNumericTaskName));
}

TEST(CTaskFields, AddUserFieldSetsUserAttributes) {
  CTaskFields fields = MakeTaskFields();
  // Second heading, width and category are given values that AddUserField must replace: the
  // heading with the long name, the width with 12, the category with 5. First heading, guid and
  // code values must survive.
  CTaskField definition = UserField("Budget", kFieldTypeCost);
  definition.Heading1 = "Top";
  definition.Heading2 = "Old";
  definition.DefaultWidth = 40;
  definition.Category = 2;
  definition.AddCodeValue("A", "a");
  const int id = fields.AddUserField(definition);
  ASSERT_EQ(id, 203);
  ASSERT_EQ(fields.GetCount(), 204);
  const CTaskField& field = fields.GetField(kBuiltInFieldCount);
  EXPECT_EQ(field.LongName, "Budget");
  EXPECT_EQ(field.Heading1, "Top");
  EXPECT_EQ(field.Heading2, "Budget");
  EXPECT_EQ(field.DefaultWidth, 12);
  EXPECT_EQ(field.Category, 5);
  EXPECT_EQ(field.Index, kBuiltInFieldCount);
  EXPECT_TRUE(field.IsUserField);
  EXPECT_TRUE(field.Editable);
  EXPECT_EQ(field.Guid, definition.Guid);
  EXPECT_EQ(field.CodeValues, definition.CodeValues);
  // These three come from the cost type, since the definition passed in never had
  // SetTypeAttributes called on it.
  EXPECT_EQ(field.MaxLength, 20);
  EXPECT_EQ(field.TotalKind, 4);
  EXPECT_EQ(field.NumberStyle, 2);

  EXPECT_EQ(fields.AddUserField(UserField("Due", kFieldTypeFinishDate)), kBuiltInFieldCount + 1);
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount + 1).Index, kBuiltInFieldCount + 1);
  EXPECT_TRUE(fields.GetField(kBuiltInFieldCount + 1).OfferDatePoint);
}

TEST(CTaskFields, FindUserFieldByNameSearchesUserFieldsOnly) {
  CTaskFields fields = MakeTaskFields();
  fields.AddUserField(UserField("Region", 1));
  fields.AddUserField(UserField("Name", 1));
  fields.AddUserField(UserField("REGION", 1));
  // An unlikely starting value, so a search that forgot to write its result would be noticed.
  int id = 99;
  // "Region" at 203 and "REGION" at 205 both match without regard to case, and the lower id wins.
  // The name must match in full, so "Regio" finds nothing.
  EXPECT_TRUE(fields.FindUserFieldByName(id, "region"));
  EXPECT_EQ(id, 203);
  EXPECT_TRUE(fields.FindUserFieldByName(id, "name"));
  EXPECT_EQ(id, 204) << "the built-in field 1 of that name is not a user field";
  EXPECT_FALSE(fields.FindUserFieldByName(id, "Finish"));
  EXPECT_EQ(id, -1);
  id = 99;
  EXPECT_FALSE(fields.FindUserFieldByName(id, "Regio"));
  EXPECT_EQ(id, -1);
}

TEST(CTaskFields, FindOrAddUserField) {
  CTaskFields fields = MakeTaskFields();
  EXPECT_EQ(fields.FindOrAddUserField("User Integer 2", kFieldTypeInteger), kBuiltInFieldCount);
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount).Type, kFieldTypeInteger);
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount).NumberStyle, 1);
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount).Guid.size(), 38u);
  // The name alone decides: the integer field is returned although text is asked for, and the
  // count stays at 204.
  EXPECT_EQ(fields.FindOrAddUserField("user integer 2", kFieldTypeText), kBuiltInFieldCount);
  EXPECT_EQ(fields.GetCount(), 204);
  EXPECT_EQ(fields.FindOrAddUserField("User Text 1", kFieldTypeText), kBuiltInFieldCount + 1);
  EXPECT_NE(fields.GetField(kBuiltInFieldCount).Guid, fields.GetField(kBuiltInFieldCount + 1).Guid);
}

TEST(CTaskFields, FindFieldByGuid) {
  CTaskFields fields = MakeTaskFields();
  fields.AddUserField(UserField("A", 1));
  const std::string guid = fields.GetField(kBuiltInFieldCount).Guid;
  int id = 99;
  EXPECT_TRUE(fields.FindFieldByGuid(id, guid));
  EXPECT_EQ(id, 203);
  // Built-in fields are searched as well as user fields. Case counts, so the lower-cased guid
  // below is not found.
  EXPECT_TRUE(fields.FindFieldByGuid(id, fields.GetField(task_field::kCalendar).Guid));
  EXPECT_EQ(id, 5);
  EXPECT_FALSE(fields.FindFieldByGuid(id, MakeLower(guid)));
  EXPECT_EQ(id, -1);
  EXPECT_FALSE(fields.FindFieldByGuid(id, ""));
  EXPECT_EQ(id, -1);
}

TEST(CTaskFields, FindFieldByCode) {
  CTaskFields fields = MakeTaskFields();
  struct Case {
    const char* code;
    bool found;
    int id;
  };
  // The results are those of a typed code padded or cut to four characters: "fin" finds "FIN " and
  // "NNAMX" finds "NNAM", while the eight-character code is out of reach. The data date returns
  // false yet sets id 500, so a caller has to look at the id too. Empty text must not match the
  // many rows whose code is still empty.
  const Case cases[] = {
      {"id", true, 0},     {"ID", true, 0},       {"ID  ", true, 0},  {"nnam", true, 1},
      {"NNAMX", true, 1},  {"fin", true, 15},     {"FIN", true, 15},  {"SMR4FLTR", false, -1},
      {"SMR4", false, -1}, {"XXXX", false, -1},   {"", false, -1},
      {"<Data Date>", false, 500}, {"<data date>", false, 500}, {"<DATA DATE>", false, 500},
  };
  for (const Case& c : cases) {
    int id = 99;
    EXPECT_EQ(fields.FindFieldByCode(id, c.code), c.found) << c.code;
    EXPECT_EQ(id, c.id) << c.code;
  }
}

TEST(CTaskFields, RemoveDetachAndInsertShiftIds) {
  CTaskFields fields = MakeTaskFields();
  fields.AddUserField(UserField("A", 1));
  fields.AddUserField(UserField("B", 1));
  fields.AddUserField(UserField("C", 1));

  // A, B and C hold 203, 204 and 205. Removing A moves B to 203 and C to 204.
  fields.RemoveField(kBuiltInFieldCount);
  ASSERT_EQ(fields.GetCount(), 205);
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount).LongName, "B");
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount + 1).LongName, "C");

  // Detaching closes the gap as removal does, but hands the field to the caller, who owns it until
  // it is inserted again.
  std::unique_ptr<CTaskField> detached = fields.DetachField(kBuiltInFieldCount);
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(detached->LongName, "B");
  EXPECT_EQ(fields.GetCount(), 204);
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount).LongName, "C");

  // Inserts before the field now at that id, so C moves from 203 back to 204.
  fields.InsertField(kBuiltInFieldCount, std::move(detached));
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount).LongName, "B");
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount + 1).LongName, "C");
  EXPECT_EQ(fields.GetCount(), 205);
}

TEST(CTaskFields, BadIndexesLoseNothing) {
  CTaskFields fields = MakeTaskFields();
  fields.AddUserField(UserField("A", 1));
  fields.RemoveField(kBuiltInFieldCount + 1);
  fields.RemoveField(-1);
  EXPECT_EQ(fields.GetCount(), 204);
  EXPECT_EQ(fields.DetachField(kBuiltInFieldCount + 1), nullptr);
  EXPECT_EQ(fields.DetachField(-1), nullptr);

  // An insert outside the collection appends instead of shifting ids.
  fields.InsertField(-1, std::make_unique<CTaskField>(UserField("B", 1)));
  fields.InsertField(1000, std::make_unique<CTaskField>(UserField("C", 1)));
  // The position is valid, but a null field must not be stored: C stays at 205 and the count at
  // 206.
  fields.InsertField(kBuiltInFieldCount + 2, nullptr);
  ASSERT_EQ(fields.GetCount(), 206);
  EXPECT_EQ(fields.GetField(task_field::kId).LongName, "ID");
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount + 1).LongName, "B");
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount + 2).LongName, "C");
  // Inserting at the end is allowed.
  fields.InsertField(kBuiltInFieldCount + 3, std::make_unique<CTaskField>(UserField("D", 1)));
  EXPECT_EQ(fields.GetField(kBuiltInFieldCount + 3).LongName, "D");
}

TEST(CTaskFields, RemoveUserFieldsKeepsTheBuiltInFields) {
  CTaskFields fields = MakeTaskFields();
  fields.AddUserField(UserField("A", 1));
  fields.AddUserField(UserField("B", 1));
  fields.RemoveUserFields();
  EXPECT_EQ(fields.GetCount(), 203);
  EXPECT_EQ(fields.GetField(task_field::kNumericTaskName).LongName, "Name");
  // With no user fields left, a second call must not cut into the built-in ones.
  fields.RemoveUserFields();
  EXPECT_EQ(fields.GetCount(), 203);
  int id = 0;
  EXPECT_FALSE(fields.FindUserFieldByName(id, "A"));
}

}  // namespace

}  // namespace quel
