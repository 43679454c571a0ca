/*
 * Tests the table behind the user fields dialog without any window, by committing texts, moving
 * the focus and calling the row operations on its cell models. The table works on its own copy of
 * the fields: edits show at once in its cells, but the plan changes when OnOK() is called. Open()
 * must come before the first use, and a focus must be set before a row is moved or deleted, since
 * those calls take no row. Row 0 is the heading, so field n stands in row n + 1, followed by one
 * empty row.
 */
#include "document/user_fields/user_fields_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// A plan with the user fields Stage (Text), Due (Start Date) and Area (Code,
// codes N and S) and one task that holds a Stage and an Area value.
class UserFieldsTableTest : public ::testing::Test {
 protected:
  // The order matters: the fields must exist before the task can hold their values, and the table
  // is opened last, so that it finds Stage and Area in use.
  void SetUp() override {
    plan_ = test_.MakeNewPlan();
    CTaskFields& fields = plan_->GetTaskFields();
    fields.RemoveUserFields();
    stage_ = fields.FindOrAddUserField("Stage", kFieldTypeText);
    fields.FindOrAddUserField("Due", kFieldTypeStartDate);
    area_ = fields.FindOrAddUserField("Area", kFieldTypeCode);
    // Each entry is a code and its description joined by "#@#"; "N#@#North" shows as N and North
    // in the two columns of the code grid.
    fields.GetEditableField(area_)->SetCodeValues({"N#@#North", "S#@#South"});
    CTask task = plan_->GetRecords().GetDefaultTask();
    task.ID = "T1";
    ASSERT_TRUE(plan_->AppendTask(task, false));
    // The values go to the task inside the plan, not to the local record that was appended.
    CTask& held = *plan_->GetTask(0);
    held.SetUserFieldValue(CTaskFieldAssigned(fields.GetField(stage_), "Pour"));
    held.SetUserFieldValue(CTaskFieldAssigned(fields.GetField(area_), "N"));
    plan_->SetModifiedFlag(false);
    table_ = std::make_unique<CUserFieldsTable>(*plan_);
    table_->Open();
  }

  GridCellModel& Fields() { return table_->FieldCells(); }
  GridCellModel& Codes() { return table_->CodeCells(); }
  std::string Guid(int id) const { return plan_->GetTaskFields().GetField(id).Guid; }
  // Looks the value up by the field's Guid, because the numeric id may change on OK. The result is
  // null when the task holds no value for that field.
  const CTaskFieldAssigned* Value(const std::string& guid) const { return plan_->GetTask(0)->FindUserFieldValue(guid); }
  // Stands in for the grid telling the table which cell has the focus. The field operations and
  // the rows of the code grid follow it.
  void Focus(int row, int column) { table_->OnFieldFocus(row, column); }

  // Members are destroyed in reverse order: the table goes before the plan it refers to, and the
  // plan before its context.
  DocumentTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<CUserFieldsTable> table_;
  int stage_ = -1;
  int area_ = -1;
};

TEST_F(UserFieldsTableTest, OpensWithOneRowPerFieldAndAnEmptyRowWhoseTypeIsReadOnly) {
  // Heading, three fields and the empty row make five.
  ASSERT_EQ(Fields().RowCount(), 5);
  EXPECT_EQ(Fields().GetItemText(0, CUserFieldsTable::kName), "Field Name");
  EXPECT_EQ(Fields().GetItemText(0, CUserFieldsTable::kType), "Type");
  EXPECT_EQ(Fields().GetItemText(2, CUserFieldsTable::kName), "Due");
  EXPECT_EQ(Fields().GetItemText(2, CUserFieldsTable::kType), "Start Date");
  EXPECT_EQ(Fields().GetItemText(4, CUserFieldsTable::kName), "");
  // The empty row has no field behind it yet, so there is no type to change until a name is
  // entered.
  EXPECT_FALSE(Fields().IsCellEditable(4, CUserFieldsTable::kType));
  // Stage and Area hold task values: their types are fixed and shaded.
  EXPECT_FALSE(Fields().IsCellEditable(1, CUserFieldsTable::kType));
  EXPECT_TRUE(Fields().Cell(1, CUserFieldsTable::kType)->background.has_value());
  EXPECT_TRUE(Fields().IsCellEditable(2, CUserFieldsTable::kType));
  // Due holds no task value. It is the counterpart to Stage: editable and without the background
  // colour.
  EXPECT_FALSE(Fields().Cell(2, CUserFieldsTable::kType)->background.has_value());
  EXPECT_EQ(Codes().GetItemText(0, CUserFieldsTable::kCode), "Code");
  EXPECT_EQ(Codes().GetItemText(0, CUserFieldsTable::kDescription), "Description");
}

TEST_F(UserFieldsTableTest, ANameInTheLastRowMakesATextFieldWithAnEditableTypeAndANewEmptyRow) {
  ASSERT_TRUE(Fields().CommitText(4, CUserFieldsTable::kName, "Crew"));
  ASSERT_EQ(table_->GetFieldCount(), 4);
  // Row 4 became the field at index 3. A new field starts as Text, and nothing uses it yet, so its
  // type can still be chosen.
  EXPECT_EQ(table_->GetField(3).Type, kFieldTypeText);
  EXPECT_EQ(Fields().GetItemText(4, CUserFieldsTable::kType), "Text");
  EXPECT_TRUE(Fields().IsCellEditable(4, CUserFieldsTable::kType));
  ASSERT_EQ(Fields().RowCount(), 6);
  EXPECT_EQ(Fields().GetItemText(5, CUserFieldsTable::kName), "");
  // The focus is put on the type cell before the cell is checked for being a drop-down list.
  Focus(4, CUserFieldsTable::kType);
  ASSERT_EQ(Fields().Cell(4, CUserFieldsTable::kType)->type, GridCellType::combo);
  EXPECT_EQ(Fields().Cell(4, CUserFieldsTable::kType)->choices.size(), 8U);
}

TEST_F(UserFieldsTableTest, NamesAlreadyUsedOrEmptyAreRefusedAndTheCellKeepsItsText) {
  struct Case {
    int row;
    const char* name;
    bool accepted;
  };
  // The cases run in order on one table. "stage" is accepted for row 2 because the comparison
  // tells upper from lower case, and it renames Due; the last case then shows that a cell's own
  // present name is refused too. "Area" in row 4 must not create a field.
  for (const Case& typed : {Case{2, "Stage", false}, Case{2, "", false}, Case{4, "Area", false},
                            Case{2, "stage", true}, Case{2, "stage", false}}) {
    SCOPED_TRACE(typed.name);
    // The text is taken just before the commit, as an accepted case earlier in the loop changes
    // what the cell holds.
    const std::string before = Fields().GetItemText(typed.row, CUserFieldsTable::kName);
    EXPECT_EQ(Fields().CommitText(typed.row, CUserFieldsTable::kName, typed.name), typed.accepted);
    if (!typed.accepted) {
      EXPECT_EQ(Fields().GetItemText(typed.row, CUserFieldsTable::kName), before);
    }
  }
  EXPECT_EQ(table_->GetFieldCount(), 3);
  // A refusal shows in the return value and the kept text; no message is raised.
  EXPECT_TRUE(test_.Prompt().Shown().empty());
}

TEST_F(UserFieldsTableTest, TheDeleteButtonNeverAsksWhileTypedDeleteAsksForAUsedFieldAndNoKeepsIt) {
  Focus(1, CUserFieldsTable::kName);
  // The answer must be scripted before the key is pressed, since the question is asked inside
  // PressDelete().
  test_.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(Fields().PressDelete());
  ASSERT_EQ(test_.Prompt().Shown().size(), 1U);
  EXPECT_EQ(test_.Prompt().Shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(Fields().GetItemText(1, CUserFieldsTable::kName), "Stage");
  EXPECT_EQ(table_->GetFieldCount(), 3);
  // Due holds no values: typed delete takes it without a question.
  Focus(2, CUserFieldsTable::kName);
  EXPECT_TRUE(Fields().PressDelete());
  // Area has moved up from row 3 into the gap that Due left.
  EXPECT_EQ(Fields().GetItemText(2, CUserFieldsTable::kName), "Area");
  // The button deletes the used Stage without asking.
  Focus(1, CUserFieldsTable::kName);
  EXPECT_TRUE(table_->DeleteField());
  // The count is still the one question from the typed delete, although Stage holds a value.
  EXPECT_EQ(test_.Prompt().Shown().size(), 1U);
  ASSERT_EQ(table_->GetFieldCount(), 1);
  EXPECT_EQ(Fields().GetItemText(1, CUserFieldsTable::kName), "Area");
  EXPECT_EQ(Fields().RowCount(), 3);
}

TEST_F(UserFieldsTableTest, OkNumbersTheFieldsFromTheTopKeepsRenamedValuesAndDropsDeletedOnes) {
  // Both Guids are read while the old ids still hold. After OK, Area has another id and Stage has
  // none.
  const std::string stageGuid = Guid(stage_);
  const std::string areaGuid = Guid(area_);
  ASSERT_TRUE(Fields().CommitText(1, CUserFieldsTable::kName, "Phase"));
  // Area, the third field, to the top.
  Focus(3, CUserFieldsTable::kName);
  // Area goes from row 3 to 2 to 1. The third call returns false because only the heading is above
  // it, and the focus stays on row 1.
  EXPECT_TRUE(table_->MoveFieldUp());
  EXPECT_TRUE(table_->MoveFieldUp());
  EXPECT_FALSE(table_->MoveFieldUp());
  EXPECT_EQ(Fields().FocusCell().row, 1);
  // Area's fixed type moved with it.
  EXPECT_FALSE(Fields().IsCellEditable(1, CUserFieldsTable::kType));
  // The rows now read Area, Phase, Due. The last has no task values, so its type stays editable in
  // its new place.
  EXPECT_TRUE(Fields().IsCellEditable(3, CUserFieldsTable::kType));
  // Phase (was Stage) is now row 2 and goes.
  Focus(2, CUserFieldsTable::kName);
  ASSERT_EQ(Fields().GetItemText(2, CUserFieldsTable::kName), "Phase");
  EXPECT_TRUE(table_->DeleteField());
  // The field is already gone from the table, but its value stays on the task until OnOK() runs.
  EXPECT_EQ(Value(stageGuid)->Value, "Pour");
  table_->OnOK();

  const CTaskFields& fields = plan_->GetTaskFields();
  // Two of the three fields remain and are numbered from 203 in table order: Area goes from 205 to
  // 203, while Due stays at 204.
  ASSERT_EQ(fields.GetCount(), kBuiltInFieldCount + 2);
  EXPECT_EQ(fields.GetField(203).LongName, "Area");
  EXPECT_EQ(fields.GetField(203).Guid, areaGuid);
  EXPECT_EQ(fields.GetField(203).Index, 203);
  EXPECT_EQ(fields.GetField(204).LongName, "Due");
  EXPECT_EQ(Value(stageGuid), nullptr);
  ASSERT_NE(Value(areaGuid), nullptr);
  // Area's value is still found although the field's number changed, because the task's value is
  // tied to the Guid.
  EXPECT_EQ(Value(areaGuid)->Value, "N");
  EXPECT_TRUE(plan_->IsModified());
}

TEST_F(UserFieldsTableTest, ARenamedFieldKeepsItsTaskValues) {
  const std::string stageGuid = Guid(stage_);
  ASSERT_TRUE(Fields().CommitText(1, CUserFieldsTable::kName, "Phase"));
  table_->OnOK();
  EXPECT_EQ(plan_->GetTaskFields().GetField(203).LongName, "Phase");
  // Renaming changes LongName and leaves the Guid, so the value is still found under the Guid read
  // before the rename.
  ASSERT_NE(Value(stageGuid), nullptr);
  EXPECT_EQ(Value(stageGuid)->Value, "Pour");
}

TEST_F(UserFieldsTableTest, ATypeChangedToCodeShowsAnEmptyListThatTypedCodesGrow) {
  Focus(2, CUserFieldsTable::kType);
  ASSERT_TRUE(Fields().CommitText(2, CUserFieldsTable::kType, "Code"));
  EXPECT_EQ(table_->GetField(1).Type, kFieldTypeCode);
  // The code grid shows the field at index 1, the one in the focused row 2. Its two rows are the
  // heading and an empty row.
  EXPECT_EQ(table_->GetCodeField(), 1);
  ASSERT_EQ(Codes().RowCount(), 2);
  // A description alone makes no entry.
  EXPECT_FALSE(Codes().CommitText(1, CUserFieldsTable::kDescription, "lonely"));
  EXPECT_EQ(Codes().GetItemText(1, CUserFieldsTable::kDescription), "");
  EXPECT_EQ(table_->GetField(1).GetCodeValueCount(), 0);
  ASSERT_TRUE(Codes().CommitText(1, CUserFieldsTable::kCode, "X"));
  ASSERT_EQ(table_->GetField(1).CodeValues.size(), 1U);
  EXPECT_EQ(table_->GetField(1).CodeValues[0], "X#@#");
  EXPECT_EQ(Codes().RowCount(), 3);
  // Now that row 1 has a code, the description is accepted and placed after the separator: "X#@#"
  // becomes "X#@#Ex".
  ASSERT_TRUE(Codes().CommitText(1, CUserFieldsTable::kDescription, "Ex"));
  EXPECT_EQ(table_->GetField(1).CodeValues[0], "X#@#Ex");
  // A field of another type shows no code rows.
  Focus(1, CUserFieldsTable::kName);
  // Only the heading is left for a Text field, not even an empty row, and the heading itself takes
  // no text.
  EXPECT_EQ(Codes().RowCount(), 1);
  EXPECT_FALSE(Codes().CommitText(0, CUserFieldsTable::kCode, "Y"));
}

TEST_F(UserFieldsTableTest, CodeRowsMoveAndDeleteWithTheirButtonsAndTypedDelete) {
  Focus(3, CUserFieldsTable::kName);
  // Area's code grid has the heading, N, S and the empty row.
  ASSERT_EQ(Codes().RowCount(), 4);
  EXPECT_EQ(Codes().GetItemText(2, CUserFieldsTable::kDescription), "South");
  Codes().SetFocusCell({2, CUserFieldsTable::kCode});
  EXPECT_TRUE(table_->MoveCodeUp());
  EXPECT_EQ(Codes().GetItemText(1, CUserFieldsTable::kCode), "S");
  EXPECT_EQ(Codes().FocusCell().row, 1);
  // S is in row 1, directly under the heading, so it cannot go higher. Moving it down returns it
  // to row 2 with the focus, which makes S the code that the typed delete removes.
  EXPECT_FALSE(table_->MoveCodeUp());
  EXPECT_TRUE(table_->MoveCodeDown());
  EXPECT_EQ(Codes().GetItemText(2, CUserFieldsTable::kCode), "S");
  EXPECT_TRUE(Codes().PressDelete());
  EXPECT_EQ(table_->GetField(2).CodeValues, (std::vector<std::string>{"N#@#North"}));
  // Typed delete on the empty last row makes no code of it.
  Codes().SetFocusCell({2, CUserFieldsTable::kCode});
  // With S gone, row 2 is the empty row. There is nothing to delete there, so the call returns
  // false.
  EXPECT_FALSE(Codes().PressDelete());
  Codes().SetFocusCell({1, CUserFieldsTable::kCode});
  EXPECT_TRUE(table_->DeleteCode());
  EXPECT_EQ(table_->GetField(2).GetCodeValueCount(), 0);
  // Deleting the last code leaves the heading and the empty row, so a new code can still be typed.
  EXPECT_EQ(Codes().RowCount(), 2);
}

TEST_F(UserFieldsTableTest, NothingReachesThePlanBeforeOk) {
  ASSERT_TRUE(Fields().CommitText(1, CUserFieldsTable::kName, "Phase"));
  ASSERT_TRUE(Fields().CommitText(4, CUserFieldsTable::kName, "Crew"));
  Focus(3, CUserFieldsTable::kName);
  EXPECT_TRUE(table_->DeleteField());
  // Destroying the table without OnOK() is what cancelling amounts to: the rename, the added field
  // and the deletion must vanish with it.
  table_.reset();
  const CTaskFields& fields = plan_->GetTaskFields();
  // The plan still has its three user fields. Area at 205 keeps both codes and its task value,
  // though the table had deleted it.
  ASSERT_EQ(fields.GetCount(), kBuiltInFieldCount + 3);
  EXPECT_EQ(fields.GetField(203).LongName, "Stage");
  EXPECT_EQ(fields.GetField(205).CodeValues.size(), 2U);
  EXPECT_NE(Value(Guid(area_)), nullptr);
  EXPECT_FALSE(plan_->IsModified());
}

}  // namespace
}  // namespace quel
