/*
 * Tests CFieldName, a reference to a task field that must survive being saved as text and changes
 * to the field list. Built-in fields are held by number and written between carets, while user
 * fields are held by name plus GUID, since their numbers shift when an earlier one is deleted. The
 * usual path is SetField or FromText to fill the reference, then Resolve to bring its id, GUID and
 * name up to date with a CTaskFields. Each test builds its own field list, so nothing is shared
 * between them.
 */
#include "model/fields/field_name.h"

#include <gtest/gtest.h>

#include <string>

#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {

CTaskFields MakeFields() {
  CTaskFields fields;
  fields.ResetBuiltInFields();
  fields.GetEditableField(task_field::kId)->LongName = "ID";
  fields.GetEditableField(task_field::kRemainingDuration)->LongName = "Remaining Duration";
  fields.GetEditableField(task_field::kInteger2)->LongName = "Integer 2";
  return fields;
}

// Returns the id of the new field. User ids start at kBuiltInFieldCount, which is 203, and follow
// the order of adding, so the first call on a fresh list gives 203 and the second 204.
int AddUser(CTaskFields& fields, const std::string& name, int type = kFieldTypeText) {
  CTaskField field;
  field.LongName = name;
  field.Type = type;
  return fields.AddUserField(field);
}

TEST(CFieldName, DefaultState) {
  const CFieldName name;
  EXPECT_EQ(name.GetName(), "");
  EXPECT_EQ(name.GetFieldId(), -1);
  EXPECT_FALSE(name.ByName);
  EXPECT_EQ(name.Guid, "");
  EXPECT_EQ(name.ToText(), "^^  -1^^");
}

// The number is padded to four places and never cut: 0 takes three blanks, -123 fills the places
// exactly, and 123456 simply makes the text longer.
TEST(CFieldName, WritesTheFieldNumberRightAlignedInFourPlacesOrWider) {
  const std::pair<int, std::string_view> cases[] = {
      {0, "^^   0^^"}, {-123, "^^-123^^"}, {1234, "^^1234^^"}, {-1234, "^^-1234^^"}, {123456, "^^123456^^"}};
  for (const auto& [id, text] : cases) {
    CFieldName name;
    name.FieldId = id;
    EXPECT_EQ(name.ToText(), text) << id;
  }
}

TEST(CFieldName, BuiltInFieldRoundTripsThroughText) {
  const CTaskFields fields = MakeFields();
  CFieldName name(fields, 8);
  EXPECT_FALSE(name.ByName);
  EXPECT_EQ(name.GetFieldId(), task_field::kRemainingDuration);
  EXPECT_EQ(name.ToText(), "^^   8^^");

  CFieldName read;
  // Leftovers are planted so that the checks below prove FromText clears the name and GUID when
  // the text holds a number.
  read.Name = "stale";
  read.Guid = "{stale}";
  read.FromText("^^   8^^");
  EXPECT_EQ(read.GetFieldId(), task_field::kRemainingDuration);
  EXPECT_FALSE(read.ByName);
  EXPECT_EQ(read.GetName(), "");
  EXPECT_EQ(read.Guid, "");
  EXPECT_EQ(read.GetDisplayName(fields), "Remaining Duration");
}

// Text counts as a number only if it has carets at both ends, so "^^   8" is taken as a name. At
// most four characters between them are read: "^^12345^^" gives 1234, "^^  12xx^^" gives 12, and
// nothing between them gives 0. Any other text, even an empty one, becomes a name with id -1.
TEST(CFieldName, FromTextTable) {
  struct Case {
    const char* text;
    int id;
    bool byName;
    const char* name;
  };
  const Case cases[] = {
      {"^^   0^^", 0, false, ""},     {"^^ 202^^", 202, false, ""}, {"^^8^^", 8, false, ""},
      {"^^  12xx^^", 12, false, ""},  {"^^^^", 0, false, ""},      {"^^12345^^", 1234, false, ""},
      {"^^   8", -1, true, "^^   8"}, {"Budget", -1, true, "Budget"}, {"", -1, true, ""},
  };
  for (const Case& c : cases) {
    CFieldName name;
    name.FromText(c.text);
    EXPECT_EQ(name.GetFieldId(), c.id) << c.text;
    EXPECT_EQ(name.ByName, c.byName) << c.text;
    EXPECT_EQ(name.GetName(), c.name) << c.text;
  }
}

// SetField turns the numbered generic fields into by-name references and returns the type a
// matching user field should have. The number in the name follows from the id: 79 and 80 give User
// Integer 1 and 2, and the start dates resume at 118 with number 6, running to 15 at 127. A GUID
// already in the reference is left alone.
TEST(CFieldName, GenericUserFieldsBecomeNamedUserFields) {
  const CTaskFields fields = MakeFields();
  struct Case {
    int id;
    const char* name;
    int type;
  };
  const Case cases[] = {
      {74, "User Text 1", 1},         {78, "User Text 5", 1},          {79, "User Integer 1", 5},
      {80, "User Integer 2", 5},      {84, "User Decimal 1", 6},       {88, "User Decimal 5", 6},
      {89, "User Start Date 1", 2},   {98, "User Finish Date 5", 3},   {118, "User Start Date 6", 2},
      {127, "User Start Date 15", 2}, {128, "User Finish Date 6", 3},  {137, "User Finish Date 15", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CFieldName name;
    name.Guid = "{kept}";
    EXPECT_EQ(name.SetField(fields, c.id), c.type);
    EXPECT_EQ(name.GetName(), c.name);
    EXPECT_EQ(name.GetFieldId(), -1);
    EXPECT_TRUE(name.ByName);
    EXPECT_EQ(name.Guid, "{kept}");
    EXPECT_EQ(name.ToText(), c.name);
  }
  // 73, 99, 117 and 138 lie just outside the converted ranges, so an off-by-one in a bound shows
  // up here. Such ids are stored as they are and reported as type 1.
  for (int id : {73, 99, 117, 138, 202, 0, -1}) {
    CFieldName name;
    EXPECT_EQ(name.SetField(fields, id), 1) << id;
    EXPECT_FALSE(name.ByName) << id;
    EXPECT_EQ(name.GetFieldId(), id);
  }
}

// The generic name means nothing until a user field of that name exists, so the first Resolve
// gives -1. The type returned by SetField is what FindOrAddUserField needs to create it. The match
// ignores case, and a match by name fills in the GUID but keeps the reference's own spelling.
TEST(CFieldName, GenericFieldResolvesToTheUserFieldOfItsName) {
  CTaskFields fields = MakeFields();
  CFieldName name;
  const int type = name.SetField(fields, task_field::kInteger2);
  ASSERT_EQ(type, 5);
  EXPECT_EQ(name.Resolve(fields), -1);
  EXPECT_EQ(name.GetName(), "User Integer 2");

  const int id = fields.FindOrAddUserField("USER INTEGER 2", type);
  EXPECT_EQ(name.Resolve(fields), id);
  EXPECT_EQ(name.Guid, fields.GetField(id).Guid);
  EXPECT_EQ(name.GetName(), "User Integer 2");
}

// The reference stores the name in capitals, while the display name and the text written with the
// field list use the field's own spelling.
TEST(CFieldName, UserFieldReference) {
  CTaskFields fields = MakeFields();
  const int id = AddUser(fields, "Budget");
  CFieldName name;
  EXPECT_EQ(name.SetField(fields, id), 1);
  EXPECT_TRUE(name.ByName);
  EXPECT_EQ(name.GetFieldId(), kBuiltInFieldCount);
  EXPECT_EQ(name.GetName(), "BUDGET");
  EXPECT_EQ(name.Guid, fields.GetField(id).Guid);
  EXPECT_EQ(name.GetDisplayName(fields), "Budget");
  EXPECT_EQ(name.FindCurrentId(fields), 203);
  EXPECT_EQ(name.ToText(fields), "Budget");
}

// No user fields exist, so 203 is the first id past the end. SetField still returns 1 then, so its
// result does not tell whether the reference was changed.
TEST(CFieldName, UserFieldIdBeyondTheCountLeavesTheReferenceUnchanged) {
  CTaskFields fields = MakeFields();
  CFieldName name(fields, 15);
  EXPECT_EQ(name.SetField(fields, kBuiltInFieldCount), 1);
  EXPECT_EQ(name.SetField(fields, 1000), 1);
  EXPECT_EQ(name.GetFieldId(), task_field::kFinish);
  EXPECT_FALSE(name.ByName);
}

// The GUID leads to the renamed field, and Resolve then copies the new name into the reference.
// Until that is done, FindCurrentId finds nothing under the old name.
TEST(CFieldName, ResolveFollowsARename) {
  CTaskFields fields = MakeFields();
  const int id = AddUser(fields, "Budget");
  CFieldName name(fields, id);
  fields.GetEditableField(id)->LongName = "Spending";
  EXPECT_EQ(name.FindCurrentId(fields), -1) << "FindCurrentId goes by name only";
  EXPECT_EQ(name.Resolve(fields), id);
  EXPECT_EQ(name.GetName(), "Spending");
  EXPECT_EQ(name.ToText(fields), "Spending");
}

// First and Second get ids 203 and 204. Deleting the first moves the second down to 203, so the
// stored 204 is stale and only the GUID still identifies the field.
TEST(CFieldName, ResolveFollowsAMoveAfterAnEarlierFieldIsDeleted) {
  CTaskFields fields = MakeFields();
  AddUser(fields, "First");
  const int id = AddUser(fields, "Second");
  CFieldName name(fields, id);
  ASSERT_EQ(name.GetFieldId(), kBuiltInFieldCount + 1);
  fields.RemoveField(kBuiltInFieldCount);
  EXPECT_EQ(name.Resolve(fields), 203);
  EXPECT_EQ(name.GetFieldId(), kBuiltInFieldCount);
  EXPECT_EQ(name.GetName(), "Second");
  EXPECT_EQ(name.GetDisplayName(fields), "Second");
}

TEST(CFieldName, ResolveFollowsAMoveEvenWhenAnotherFieldTakesTheOldPlace) {
  CTaskFields fields = MakeFields();
  AddUser(fields, "First");
  const int id = AddUser(fields, "Second");
  CFieldName name(fields, id);
  fields.RemoveField(kBuiltInFieldCount);
  AddUser(fields, "Second");  // a new field of the same name at the old id 204
  EXPECT_EQ(name.Resolve(fields), 203) << "the GUID wins over the name";
}

// While the field is gone, the reference keeps its stored name as a fallback. A new field of that
// name, in any case, is then accepted although its GUID differs, and the reference takes over the
// new GUID.
TEST(CFieldName, DeletedFieldResolvesToNothingAndIsFoundAgainWhenRedefined) {
  CTaskFields fields = MakeFields();
  AddUser(fields, "Other");
  const int id = AddUser(fields, "Budget");
  CFieldName name(fields, id);
  fields.RemoveField(id);
  EXPECT_EQ(name.Resolve(fields), -1);
  EXPECT_EQ(name.GetName(), "BUDGET");
  EXPECT_EQ(name.ToText(fields), "BUDGET");
  EXPECT_EQ(name.GetDisplayName(fields), "BUDGET");

  const int again = AddUser(fields, "budget");
  EXPECT_EQ(name.FindCurrentId(fields), again);
  EXPECT_EQ(name.Resolve(fields), again);
  EXPECT_EQ(name.Guid, fields.GetField(again).Guid);
  EXPECT_EQ(name.GetName(), "BUDGET");
}

TEST(CFieldName, NameReadFromTextAdoptsTheFieldsGuid) {
  CTaskFields fields = MakeFields();
  AddUser(fields, "Other");
  const int id = AddUser(fields, "COST CENTRE");
  CFieldName name;
  name.FromText("Cost Centre");
  EXPECT_EQ(name.GetFieldId(), -1);
  EXPECT_EQ(name.Resolve(fields), id);
  EXPECT_EQ(name.GetFieldId(), id);
  EXPECT_EQ(name.Guid, fields.GetField(id).Guid);

  // From now on it follows the field by GUID.
  fields.RemoveField(kBuiltInFieldCount);
  // By now both the id and the name differ from what the reference holds, so a correct result can
  // only come through the GUID adopted above.
  fields.GetEditableField(kBuiltInFieldCount)->LongName = "Department";
  EXPECT_EQ(name.Resolve(fields), 203);
  EXPECT_EQ(name.GetName(), "Department");
}

// A reference read from text has no GUID. Were that matched against fields that also lack one,
// Resolve would stop at the ID field or at Budget and never reach Region, the only field with the
// right name.
TEST(CFieldName, NameReadFromTextIsNotMatchedToADefinitionWithoutGuid) {
  CTaskFields fields = MakeFields();
  fields.GetEditableField(task_field::kId)->Guid.clear();
  const int id = AddUser(fields, "Budget");
  fields.GetEditableField(id)->Guid.clear();
  const int target = AddUser(fields, "Region");
  CFieldName name;
  name.FromText("region");
  EXPECT_EQ(name.Resolve(fields), target);
}

TEST(CFieldName, ByIdReferencesResolveToTheirId) {
  const CTaskFields fields = MakeFields();
  CFieldName name;
  name.FromText("^^ 150^^");
  EXPECT_EQ(name.Resolve(fields), 150);
  EXPECT_EQ(name.FindCurrentId(fields), 150);
  EXPECT_EQ(name.ToText(fields), "^^ 150^^");
}

// An id outside the field list must still give something to show, so a fixed text is returned in
// place of an empty name.
TEST(CFieldName, DisplayNameOfAnUnknownIdIsTheFallbackName) {
  const CTaskFields fields = MakeFields();
  CFieldName name;
  name.FromText("^^ 999^^");
  EXPECT_EQ(name.GetDisplayName(fields), "** Unknown Field **");
}

}  // namespace

}  // namespace quel
