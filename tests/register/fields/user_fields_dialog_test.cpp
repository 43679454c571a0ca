// The user fields dialog's engine: the entry row, names, types, code values,
// the buttons and what the register keeps on OK and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register/fields/user_fields_dialog.h"
#include "register/qualitative/risk_register_qual.h"
#include "tests/register/commands/register_command_fixture.h"

namespace quel {
namespace {

// Works the user field editor directly by rows, and through its command with a hook that plays the
// user. The editor changes a list of its own, m_listWork, and the register's m_listUserFields
// takes it over on OK, while Cancel leaves the register as it was. Row 0 holds no field, the five
// fields of a new register fill rows 1 to 5, and the row after the last field is the entry row,
// where typing a name makes a new field. Code values belong to the field whose row was edited
// last.
class RegisterUserFieldsTest : public RegisterCommandTest {
 protected:
  std::vector<std::string> WorkingNames(const CRiskRegisterUserFieldsDlg& editor) {
    std::vector<std::string> names;
    for (const auto& field : editor.m_listWork) names.push_back(field->Name);
    return names;
  }
};

TEST_F(RegisterUserFieldsTest, TheEntryRowMakesATextFieldAndNamesAreComparedExactly) {
  auto dlg = OpenCommandRegister();
  CRiskRegisterUserFieldsDlg editor(*dlg);
  // Seven rows are the title row, five fields and the entry row, which has no field behind it.
  ASSERT_EQ(editor.FieldRowCount(), 7);
  EXPECT_EQ(editor.FieldOfRow(6), nullptr);
  // Column 0 is the name and column 1 the type. A name in the entry row adds a field and a new
  // entry row below it.
  EXPECT_TRUE(editor.ValidateFieldEdit(6, 0, "Site"));
  ASSERT_EQ(editor.FieldRowCount(), 8);
  const CUserField& site = *editor.FieldOfRow(6);
  EXPECT_EQ(site.Type, kUserFieldTextType);
  EXPECT_EQ(site.ID.size(), 38u);
  // Risks hold their values under the field's ID, so a repeated ID would mix the values of two
  // fields.
  for (const auto& other : dlg->m_listUserFields) EXPECT_NE(other.ID, site.ID);

  EXPECT_TRUE(editor.ValidateFieldEdit(7, 0, "SITE"));
  // An exact duplicate is refused in the entry row and in an existing row alike, and adds no
  // field; SITE was taken because it differs in case.
  EXPECT_FALSE(editor.ValidateFieldEdit(8, 0, "Site"));
  EXPECT_FALSE(editor.ValidateFieldEdit(1, 0, "UserText2"));
  EXPECT_EQ(editor.FieldRowCount(), 9);
  // A row below the entry row makes nothing.
  EXPECT_FALSE(editor.ValidateFieldEdit(12, 0, "Far"));
  EXPECT_EQ(editor.FieldRowCount(), 9);
}

TEST_F(RegisterUserFieldsTest, TypesByTextAndCodeValuesThatSurviveAnotherType) {
  auto dlg = OpenCommandRegister();
  CRiskRegisterUserFieldsDlg editor(*dlg);
  // Makes row 2 the current field. It is a text field, so the code grid has its title row only.
  editor.OnBeginFieldEdit(2);
  EXPECT_FALSE(editor.CodeButtonsEnabled());
  EXPECT_EQ(editor.CodeRowCount(), 1);
  // The type is matched without regard to case. The code grid now gains an entry row, giving two
  // rows.
  EXPECT_TRUE(editor.ValidateFieldEdit(2, 1, "code"));
  EXPECT_EQ(editor.FieldOfRow(2)->Type, kUserFieldCodeType);
  EXPECT_TRUE(editor.CodeButtonsEnabled());
  EXPECT_EQ(editor.CodeRowCount(), 2);
  EXPECT_TRUE(editor.ValidateCodeEdit(1, "North"));
  EXPECT_TRUE(editor.ValidateCodeEdit(2, "South"));
  EXPECT_EQ(editor.CodeRowCount(), 4);
  EXPECT_EQ(editor.CodeOfRow(2), "South");

  // Leaving the code type locks the values but does not drop them, so they are back when the type
  // is Code again.
  EXPECT_TRUE(editor.ValidateFieldEdit(2, 1, "Text"));
  EXPECT_FALSE(editor.CodeButtonsEnabled());
  EXPECT_FALSE(editor.ValidateCodeEdit(1, "West"));
  // An unknown type name is not refused, but it leaves the field as text.
  EXPECT_TRUE(editor.ValidateFieldEdit(2, 1, "Nonsense"));
  EXPECT_EQ(editor.FieldOfRow(2)->Type, kUserFieldTextType);
  EXPECT_TRUE(editor.ValidateFieldEdit(2, 1, "Code"));
  EXPECT_EQ(editor.FieldOfRow(2)->ListValues, (std::vector<std::string>{"North", "South"}));
}

TEST_F(RegisterUserFieldsTest, CodeButtonsMoveAndDeleteValues) {
  auto dlg = OpenCommandRegister();
  CRiskRegisterUserFieldsDlg editor(*dlg);
  // The type edit itself makes row 1 current, so the code edits below need no OnBeginFieldEdit.
  editor.ValidateFieldEdit(1, 1, "Code");
  for (int row = 1; row <= 3; ++row) editor.ValidateCodeEdit(row, std::string(1, static_cast<char>('A' + row - 1)));
  CUserField& field = *editor.FieldOfRow(1);
  // A move returns the row where the value now stands, and the ends do not wrap. From A, B, C,
  // moving row 1 down gives B, A, C and returns 2; moving row 3 up then gives B, C, A.
  EXPECT_EQ(editor.OnCodeDown(3), 3);
  EXPECT_EQ(editor.OnCodeUp(1), 1);
  EXPECT_EQ(editor.OnCodeDown(1), 2);
  EXPECT_EQ(field.ListValues, (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(editor.OnCodeUp(3), 2);
  EXPECT_EQ(field.ListValues, (std::vector<std::string>{"B", "C", "A"}));
  // The Delete key on a value and the button on the entry row.
  EXPECT_FALSE(editor.ValidateCodeEdit(2, "__DELETE__"));
  // With C gone only two values are left, so row 3 is the entry row and nothing is removed.
  EXPECT_EQ(editor.OnDeleteCode(3), 3);
  EXPECT_EQ(field.ListValues, (std::vector<std::string>{"B", "A"}));
}

TEST_F(RegisterUserFieldsTest, FieldButtonsReorderAndTheRegisterTakesTheOrderOnOk) {
  auto dlg = OpenCommandRegister();
  // Made before the command, so its caption shows that an existing page follows the new tab name.
  CRiskRegisterQual qualitative(*dlg);
  // A copy of the text, since the entries of the list change places on OK.
  const std::string movedId = dlg->m_listUserFields[2].ID;
  host_.userFields = [&](CRiskRegisterUserFieldsDlg& editor) {
    EXPECT_EQ(editor.OnFieldUp(1), 1);
    EXPECT_EQ(editor.OnFieldDown(5), 5);
    // Moving row 3 up gives 1, 3, 2, 4, 5, and moving row 4 down then gives 1, 3, 2, 5, 4.
    EXPECT_EQ(editor.OnFieldUp(3), 2);
    EXPECT_EQ(editor.OnFieldDown(4), 5);
    EXPECT_EQ(WorkingNames(editor),
              (std::vector<std::string>{"UserText1", "UserText3", "UserText2", "UserText5", "UserText4"}));
    // Row 2 now holds the former third field, so the new name must arrive together with that
    // field's ID.
    editor.ValidateFieldEdit(2, 0, "Renamed");
    editor.m_strTabName = "Site data";
    editor.OnOK();
    return true;
  };
  dlg->OnCommand(33606);
  ASSERT_EQ(dlg->m_listUserFields.size(), 5u);
  EXPECT_EQ(dlg->m_listUserFields[1].Name, "Renamed");
  EXPECT_EQ(dlg->m_listUserFields[1].ID, movedId);
  EXPECT_EQ(dlg->m_strUserTabName, "Site data");
  EXPECT_EQ(qualitative.SubPageCaptions()[kQualUserPage], "Site data");
  // The map points into the list, so it has to be filled again whenever the list is taken over; an
  // old pointer would lead to another field.
  EXPECT_EQ(dlg->m_mapUserFields.at(movedId), &dlg->m_listUserFields[1]);
  EXPECT_TRUE(dlg->IsModified());
  EXPECT_EQ(dlg->GetSelectedTab(), kRegisterQualitativePage);
}

TEST_F(RegisterUserFieldsTest, DeletingAFieldThatRisksHoldAsksFirst) {
  auto dlg = OpenCommandRegister();
  // Refers to the register's own list, so it stays valid while the working list loses fields.
  const CUserField& held = dlg->m_listUserFields[0];
  for (const char* id : {"R1", "R2"})
    dlg->AddRisk(id).UserFieldValues.insert_or_assign(held.ID, CRiskUserField(&held, "kept"));
  CRiskRegisterUserFieldsDlg editor(*dlg);

  prompt_->Script(PromptResult::No);
  EXPECT_EQ(editor.OnDeleteField(1), 1);
  EXPECT_EQ(editor.m_listWork.size(), 5u);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text,
            "2 risks hold a value for the user field \"UserText1\". Deleting the field removes these values when the "
            "register is saved.\n\nDelete the field?");

  prompt_->Script(PromptResult::Yes);
  // The delete marker in the name cell asks the same question as the button. The edit returns
  // false even though the field is gone.
  EXPECT_FALSE(editor.ValidateFieldEdit(1, 0, "__DELETE__"));
  EXPECT_EQ(WorkingNames(editor), (std::vector<std::string>{"UserText2", "UserText3", "UserText4", "UserText5"}));
  // A field no risk holds goes without a question.
  EXPECT_EQ(editor.OnDeleteField(4), 4);
  // Row 4 was the last of the four fields left; the message count of two shows that it went
  // without asking.
  EXPECT_EQ(editor.m_listWork.size(), 3u);
  EXPECT_EQ(prompt_->Messages().size(), 2u);
}

TEST_F(RegisterUserFieldsTest, CancelAfterDeletingKeepsTheFieldAndItsValues) {
  auto dlg = OpenCommandRegister();
  const CUserField& held = dlg->m_listUserFields[0];
  dlg->AddRisk("R1").UserFieldValues.insert_or_assign(held.ID, CRiskUserField(&held, "kept"));
  host_.userFields = [&](CRiskRegisterUserFieldsDlg& editor) {
    prompt_->Script(PromptResult::Yes);
    editor.OnDeleteField(1);
    // Stands for Cancel: the Yes above only removed the field from the working list.
    return false;
  };
  dlg->OnCommand(33606);
  EXPECT_EQ(dlg->m_listUserFields.size(), 5u);
  EXPECT_EQ(dlg->m_listRisks[0]->UserFieldValues.at(held.ID).GetValueText(), "kept");
  EXPECT_FALSE(dlg->IsModified());
}

}  // namespace
}  // namespace quel
