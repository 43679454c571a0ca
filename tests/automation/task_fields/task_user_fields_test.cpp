// TaskUserFieldDefinitions, their Codes and codes through late-bound calls
// on the sample plan of the headless host: names unique ignoring case,
// codes stored with their descriptions, types fixed while tasks use the
// field, objects following their field and code, the plan marked changed,
// and the Task User Fields dialog's engine reading what automation made.
#include <gtest/gtest.h>

#include <string>

#include "document/user_fields/user_fields_table.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/automation/result_codes.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// Fields of this type have a Codes collection. A field of type 1 answers a read of Codes with
// success and an empty object, so the tests about codes start from type 8.
constexpr int kCodeFieldType = 8;
constexpr int kTextFieldType = 1;

// Each test works on one definitions collection read in SetUp. That collection is a snapshot:
// fields added through it join it, but a field removed through another collection stays listed in
// it. Tests that need the plan's present state read TaskUserFieldDefinitions again or go through
// PlanField.
class TaskUserFieldObjectTest : public SamplePlanAutomationTest {
 protected:
  void SetUp() override {
    SamplePlanAutomationTest::SetUp();
    definitions_ = Object(*plan_, "TaskUserFieldDefinitions");
    // Taken before a test adds anything. With n sample fields, the first new one is member n + 1
    // of the one-based collection and index n in the zero-based dialog table.
    sampleFields_ = Get(*definitions_, "Count").value.IntValue();
    // Starts each test with a clear flag, so that a later IsModified can only come from the test's
    // own calls.
    Document().SetModifiedFlag(false);
  }
  void TearDown() override {
    // Let go before the base fixture takes down what its own SetUp made, the reverse of the order
    // in SetUp.
    definitions_ = Ref<Dispatch>();
    SamplePlanAutomationTest::TearDown();
  }
  // Hands back the whole result, for tests that expect a refusal and look at its code and error
  // text. NewField is the form for an add that should succeed.
  InvokeResult AddField(const std::string& name, int type) {
    return Call(*definitions_, "Add", {Variant::Text(name), Variant::I4(type)});
  }
  Ref<Dispatch> NewField(const std::string& name, int type) {
    const InvokeResult added = AddField(name, type);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_EQ(added.hr, S_OK) << name;
    return Ref<Dispatch>(added.value.ObjectValue());
  }
  InvokeResult AddCode(Dispatch& codes, const std::string& code, const std::string& description) {
    return Call(codes, "Add", {Variant::Text(code), Variant::Text(description)});
  }
  // The plan's definition of the user field of that name.
  const CTaskField* PlanField(const std::string& name) {
    // The lookup fills in the id, which then picks the field. The pointer leads into the plan's
    // own table, so the tests call this anew for each check and don't hold it across a change.
    int id = -1;
    return Document().GetTaskFields().FindUserFieldByName(id, name) ? &Document().GetTaskFields().GetField(id)
                                                                    : nullptr;
  }
  // Gives the first task a value in the user field.
  void UseField(const std::string& name, const std::string& value) {
    // Item counts from one, so 1 is the task at index 0.
    const Ref<Dispatch> task(Get(*tasks_, "Item", {Variant::I4(1)}).value.ObjectValue());
    const Ref<Dispatch> values = Object(*task, "UserFields");
    // A failed ASSERT leaves only this helper, not the calling test. After a successful put the
    // field counts as in use, which blocks its removal and a change of its type.
    ASSERT_EQ(PutWith(*values, "UserField", {Variant::Text(name), Variant::Text(value)}).hr, S_OK) << name;
  }

  Ref<Dispatch> definitions_;
  // The sample plan's own user fields come first.
  std::int64_t sampleFields_ = 0;
};

TEST_F(TaskUserFieldObjectTest, NamesAreUniqueIgnoringCase) {
  const Ref<Dispatch> owner = NewField("Risk Owner", kCodeFieldType);
  EXPECT_TRUE(Document().IsModified()) << "a new field marks the plan";
  // Fatal, because the next line reads through the pointer.
  ASSERT_NE(PlanField("Risk Owner"), nullptr);
  EXPECT_EQ(PlanField("Risk Owner")->Type, kCodeFieldType);
  // Both the case and the type differ from the first field, so the refusal shows that the name
  // alone decides.
  const InvokeResult twice = AddField("RISK owner", kTextFieldType);
  EXPECT_EQ(twice.hr, MakeInterfaceError(5625));
  ASSERT_TRUE(twice.error.has_value());
  EXPECT_EQ(twice.error->description, "Error - The task user field with this ID already exists.");
  // The check for a free name doesn't leave out the field being renamed, so a put that changes
  // nothing but the case is refused as well.
  EXPECT_EQ(Put(*owner, "ID", Variant::Text("risk owner")).hr, MakeInterfaceError(5625)) << "its own name counts";
  // 0 and 9 lie just outside 1 and 8, which the other adds use with success. Each try has a name
  // of its own, such as "Typed 9", so the error can't be the one for a name already taken.
  for (const int type : {0, 9, -1})
    EXPECT_EQ(AddField("Typed " + std::to_string(type), type).hr, MakeInterfaceError(5001)) << type;
  // One add succeeded and four were refused, so the count is up by exactly one.
  EXPECT_EQ(Get(*definitions_, "Count").value.IntValue(), sampleFields_ + 1);
  EXPECT_EQ(Get(*Object(*definitions_, "Item", {Variant::Text("Risk Owner")}), "FieldType").value.IntValue(),
            kCodeFieldType);
  // Uniqueness ignores case but lookup doesn't: "risk owner" can't be added beside "Risk Owner",
  // nor does it find it.
  EXPECT_EQ(Get(*definitions_, "Item", {Variant::Text("risk owner")}).hr, MakeInterfaceError(5000))
      << "the collection's keys are exact";
}

TEST_F(TaskUserFieldObjectTest, CodesKeepTheirDescriptions) {
  const Ref<Dispatch> owner = NewField("Risk Owner", kCodeFieldType);
  const Ref<Dispatch> codes = Object(*owner, "Codes");
  ASSERT_TRUE(codes);
  // Creating the field has marked the plan, so the flag is cleared to see what adding a code does
  // by itself.
  Document().SetModifiedFlag(false);
  const InvokeResult added = AddCode(*codes, "PM", "Project manager");
  ASSERT_EQ(added.hr, S_OK);
  EXPECT_TRUE(Document().IsModified());
  ASSERT_EQ(PlanField("Risk Owner")->CodeValues.size(), 1U);
  // Code and description are kept as one string with "#@#" between them. Whatever changes one part
  // has to write the other back unchanged.
  EXPECT_EQ(PlanField("Risk Owner")->CodeValues[0], "PM#@#Project manager");
  // Blanks around the code and its case are left out of the comparison, so " pm " meets the stored
  // "PM".
  const InvokeResult again = AddCode(*codes, " pm ", "again");
  EXPECT_EQ(again.hr, MakeInterfaceError(5627));
  ASSERT_TRUE(again.error.has_value());
  EXPECT_EQ(again.error->description, "Error - The task user field code already exists.");

  ASSERT_EQ(AddCode(*codes, "QS", "Quantity surveyor").hr, S_OK);
  const Ref<Dispatch> pm(added.value.ObjectValue());
  // A clash on renaming has its own error, 5628, where a clash on adding gives 5627. Here too case
  // is ignored: "qs" meets "QS".
  EXPECT_EQ(Put(*pm, "ID", Variant::Text("qs")).hr, MakeInterfaceError(5628));
  ASSERT_EQ(Put(*pm, "ID", Variant::Text("PMO")).hr, S_OK);
  EXPECT_EQ(Get(*pm, "ID").value.TextValue(), "PMO");
  EXPECT_EQ(Get(*pm, "Description").value.TextValue(), "Project manager");
  // Only the part before the separator was replaced, and the code kept its place at index 0.
  EXPECT_EQ(PlanField("Risk Owner")->CodeValues[0], "PMO#@#Project manager");
  ASSERT_EQ(Put(*pm, "Description", Variant::Text("Office")).hr, S_OK);
  // The collection read before the rename finds the code under its new ID, so its keys follow a
  // rename made through a member.
  EXPECT_EQ(Get(*Object(*codes, "Item", {Variant::Text("PMO")}), "Description").value.TextValue(), "Office");
  EXPECT_EQ(Get(*Object(*owner, "Codes"), "Count").value.IntValue(), 2) << "a new snapshot at every read";

  const Ref<Dispatch> text = NewField("Remark", kTextFieldType);
  const InvokeResult none = Get(*text, "Codes");
  // Scripts get success and nothing, not an error, so they have to test the object before using
  // it.
  EXPECT_EQ(none.hr, S_OK);
  EXPECT_FALSE(none.value.ObjectValue()) << "a Text field has no codes";
}

TEST_F(TaskUserFieldObjectTest, AFieldTasksUseKeepsItsTypeAndStays) {
  const Ref<Dispatch> owner = NewField("Risk Owner", kCodeFieldType);
  const Ref<Dispatch> codes = Object(*owner, "Codes");
  ASSERT_EQ(AddCode(*codes, "PM", "Project manager").hr, S_OK);
  const Ref<Dispatch> spare = NewField("Spare", kTextFieldType);
  // No task has a value in this field yet, so its type may change from 1 to 5. The range check
  // still applies, as the refused 99 shows.
  ASSERT_EQ(Put(*spare, "FieldType", Variant::I4(5)).hr, S_OK);
  EXPECT_EQ(Get(*spare, "FieldType").value.IntValue(), 5);
  EXPECT_EQ(Put(*spare, "FieldType", Variant::I4(99)).hr, MakeInterfaceError(5001));

  UseField("Risk Owner", "PM");
  // Cleared after the task got its value, so that the check further down shows that neither
  // refused call marks the plan.
  Document().SetModifiedFlag(false);
  const InvokeResult retype = Put(*owner, "FieldType", Variant::I4(kTextFieldType));
  EXPECT_EQ(retype.hr, MakeInterfaceError(5626));
  ASSERT_TRUE(retype.error.has_value());
  EXPECT_EQ(retype.error->description,
            "Error - The task user field cannot be deleted or change its type as it is in use.");
  EXPECT_EQ(Get(*owner, "FieldType").value.IntValue(), kCodeFieldType);
  // Removal is refused with the same error as the change of type, since both would affect values
  // the tasks hold.
  EXPECT_EQ(Call(*definitions_, "Remove", {Variant::Text("Risk Owner")}).hr, MakeInterfaceError(5626));
  EXPECT_FALSE(Document().IsModified());

  // A code the tasks hold may go; the tasks keep their values.
  ASSERT_EQ(Call(*codes, "Remove", {Variant::Text("PM")}).hr, S_OK);
  EXPECT_TRUE(Document().IsModified());
  EXPECT_TRUE(PlanField("Risk Owner")->CodeValues.empty());
  // The task still reads "PM" although the field no longer lists that code. Code that looks up a
  // task's value among the field's codes must therefore expect to find no match.
  const Ref<Dispatch> task(Get(*tasks_, "Item", {Variant::I4(1)}).value.ObjectValue());
  EXPECT_EQ(Get(*Object(*task, "UserFields"), "UserField", {Variant::Text("Risk Owner")}).value.TextValue(), "PM");
}

TEST_F(TaskUserFieldObjectTest, ADefinitionFollowsItsFieldUntilItGoes) {
  const Ref<Dispatch> owner = NewField("Risk Owner", kCodeFieldType);
  const Ref<Dispatch> codes = Object(*owner, "Codes");
  const Ref<Dispatch> pm(AddCode(*codes, "PM", "Project manager").value.ObjectValue());
  // Renamed through another snapshot's object.
  const Ref<Dispatch> other =
      Object(*Object(*plan_, "TaskUserFieldDefinitions"), "Item", {Variant::Text("Risk Owner")});
  ASSERT_EQ(Put(*other, "ID", Variant::Text("Owner")).hr, S_OK);
  // The object made before the rename reads the new name, so it looks at the field and keeps no
  // copy of the name.
  EXPECT_EQ(Get(*owner, "ID").value.TextValue(), "Owner");
  EXPECT_EQ(Get(*Object(*plan_, "TaskUserFieldDefinitions"), "Item", {Variant::Text("Owner")}).hr, S_OK);

  Document().SetModifiedFlag(false);
  // Removed through a fresh collection on purpose: definitions_ isn't told and goes on listing the
  // field, which the last check of this test needs.
  ASSERT_EQ(Call(*Object(*plan_, "TaskUserFieldDefinitions"), "Remove", {Variant::Text("Owner")}).hr, S_OK);
  EXPECT_TRUE(Document().IsModified()) << "a removal marks the plan";
  EXPECT_EQ(PlanField("Owner"), nullptr);
  const InvokeResult gone = Get(*owner, "ID");
  EXPECT_EQ(gone.hr, MakeInterfaceError(6960));
  ASSERT_TRUE(gone.error.has_value());
  EXPECT_EQ(gone.error->description, "Error - This Task User Field Definition is no longer valid.");
  // A code object fails with its definition's error, 6960, while the Codes collection has its own,
  // 6980.
  EXPECT_EQ(Get(*pm, "Description").hr, MakeInterfaceError(6960));
  EXPECT_EQ(Get(*codes, "Count").hr, MakeInterfaceError(6980));
  // The new field was added right after the sample's, so it sits at sampleFields_ + 1. The
  // position is still found in this snapshot, but the field behind it is gone, hence 5624.
  EXPECT_EQ(Call(*definitions_, "Remove", {Variant::I4(static_cast<std::int32_t>(sampleFields_ + 1))}).hr,
            MakeInterfaceError(5624))
      << "the older snapshot still lists it";
}

TEST_F(TaskUserFieldObjectTest, TheDialogShowsWhatAutomationMade) {
  const Ref<Dispatch> owner = NewField("Risk Owner", kCodeFieldType);
  ASSERT_EQ(AddCode(*Object(*owner, "Codes"), "PM", "Project manager").hr, S_OK);
  // The returned object is dropped at once. The field belongs to the plan and stays there without
  // it.
  NewField("Remark", kTextFieldType);
  // Built after the adds, directly on the document, so it shows what automation stored there.
  CUserFieldsTable dialog(Document());
  const int first = static_cast<int>(sampleFields_);
  ASSERT_EQ(dialog.GetFieldCount(), first + 2);
  EXPECT_EQ(dialog.GetField(first).LongName, "Risk Owner");
  // The dialog's table returns only the part after the separator of the stored "PM#@#Project
  // manager".
  EXPECT_EQ(dialog.GetField(first).GetCodeDescription(0), "Project manager");
  EXPECT_EQ(dialog.GetField(first + 1).LongName, "Remark");
  EXPECT_EQ(dialog.GetField(first + 1).Type, kTextFieldType);
}

TEST_F(TaskUserFieldObjectTest, ChangesWaitForTheRiskAnalysis) {
  const Ref<Dispatch> owner = NewField("Risk Owner", kCodeFieldType);
  // Only the flag is set and no analysis runs. While it is set, adding, retyping and removing
  // fields and removing codes give 5005, but renaming a field and adding a code go through.
  Document().SetRiskRunning(true);
  EXPECT_EQ(AddField("During", kTextFieldType).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*owner, "FieldType", Variant::I4(kTextFieldType)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*definitions_, "Remove", {Variant::I4(1)}).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*owner, "ID", Variant::Text("Renamed")).hr, S_OK) << "a name is no schedule input";
  const Ref<Dispatch> codes = Object(*owner, "Codes");
  Document().SetModifiedFlag(false);
  EXPECT_EQ(AddCode(*codes, "PM", "Project manager").hr, S_OK);
  EXPECT_TRUE(Document().IsModified());
  // No task has a value in this field, so only the running analysis can be the reason for the
  // refusal.
  EXPECT_EQ(Call(*codes, "Remove", {Variant::Text("PM")}).hr, MakeInterfaceError(5005));
  Document().SetRiskRunning(false);
}

TEST_F(TaskUserFieldObjectTest, ObjectsOfAClosedPlanFail) {
  const Ref<Dispatch> owner = NewField("Risk Owner", kCodeFieldType);
  ASSERT_EQ(Call(*plan_, "Close", {Variant::Bool(false)}).hr, S_OK);
  // The objects outlive the plan and answer with errors: 6880 from the collection, and from a
  // definition the same 6960 as when its field was removed.
  EXPECT_EQ(Get(*definitions_, "Count").hr, MakeInterfaceError(6880));
  EXPECT_EQ(AddField("Late", kTextFieldType).hr, MakeInterfaceError(6880));
  EXPECT_EQ(Get(*owner, "ID").hr, MakeInterfaceError(6960));
}

TEST_F(TaskUserFieldObjectTest, AddingToAPlanWithoutTasksMarksIt) {
  while (Get(*tasks_, "Count").value.IntValue() > 0) ASSERT_EQ(Call(*tasks_, "Remove", {Variant::I4(1)}).hr, S_OK);
  // Clears whatever the removals left in the flag. The new field has to mark the plan even though
  // there is no task record it could touch.
  Document().SetModifiedFlag(false);
  NewField("Lonely", kTextFieldType);
  EXPECT_TRUE(Document().IsModified());
}

}  // namespace
}  // namespace quel
