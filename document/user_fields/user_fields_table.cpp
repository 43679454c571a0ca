/*
 * Edits a private copy of the plan's user fields, with two cell models mirroring it for display.
 * The constructor copies the definitions and Open lays out the rows; after that each accepted edit
 * or button changes the copy first and then rewrites the affected cells. Row r of the field cells
 * belongs to working_[r - 1], because row 0 is the heading, and one empty row follows the last
 * field. codeField_ ties the code cells to one field and is set again through ShowCodeList
 * whenever the focus or the order of fields changes. OnOK alone writes to the plan.
 */
#include "document/user_fields/user_fields_table.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "core/colour_ref.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// OnFieldFocus counts from the first type to the last to fill the drop-down, so the type constants
// between them must run without gaps.
constexpr int kFirstType = kFieldTypeText;
// Read-only cells are drawn in the button face colour, RGB(212,208,200).
constexpr ColourRef kReadOnlyShade = 0xC8D0D4;
constexpr int kLastType = kFieldTypeCode;

// The GUIDs some task of the plan holds a value for.
std::set<std::string, std::less<>> GuidsInUse(const PlanRecords& records) {
  std::set<std::string, std::less<>> guids;
  for (int i = 0; i < records.GetTaskCount(); ++i)
    for (const CTaskFieldAssigned& value : records.GetTask(i)->UserFieldValues) guids.emplace(value.Guid);
  return guids;
}

// Sets the lock and its shade together, so that they can't disagree; clearing the background gives
// the cell its normal colour back.
void SetTypeReadOnly(GridCellModel& cells, int row, bool readOnly) {
  cells.SetReadOnly(row, CUserFieldsTable::kType, readOnly);
  if (GridCell* cell = cells.Cell(row, CUserFieldsTable::kType))
    cell->background = readOnly ? std::optional<ColourRef>(kReadOnlyShade) : std::nullopt;
}

}  // namespace

CUserFieldsTable::CUserFieldsTable(CBrenmoDoc& document) : document_(document) {
  const CTaskFields& plan = document.GetTaskFields();
  const auto used = GuidsInUse(document.GetRecords());
  // Ids below kBuiltInFieldCount are the built-in fields and are left out of the copy.
  for (int id = kBuiltInFieldCount; id < plan.GetCount(); ++id) {
    const CTaskField& field = plan.GetField(id);
    // The used mark is taken once, here, and moves with its field; fields added later start as
    // unused.
    working_.push_back({field, used.count(field.Guid) > 0});
  }
  // The hooks capture this, so the table has to stay at its address as long as its cells can be
  // edited.
  fields_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateFieldEdit(row, column, text); });
  codes_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateCodeEdit(row, column, text); });
}

void CUserFieldsTable::Open() {
  fields_.SetSize(1, 2);
  fields_.SetFixedRowCount(1);
  fields_.SetItemText(0, kName, LoadResString(kStrFieldNameHeading));
  fields_.SetItemText(0, kType, LoadResString(kStrTypeHeading));
  AddEmptyRow();
  // Each SetRow fills the last row and so appends the next empty one. With two fields the row
  // count goes 2, 3, 4: the heading, two fields and the empty row.
  for (int row = 1; row <= GetFieldCount(); ++row) SetRow(row);
  codes_.SetSize(1, 2);
  codes_.SetFixedRowCount(1);
  codes_.SetItemText(0, kCode, LoadResString(kStrCodeHeading));
  codes_.SetItemText(0, kDescription, LoadResString(kStrDescriptionHeading));
  ShowCodeList(GetFieldCount() > 0 ? 0 : -1);
}

void CUserFieldsTable::AddEmptyRow() {
  const int row = fields_.RowCount();
  fields_.SetRowCount(row + 1);
  fields_.SetItemText(row, kName, "");
  fields_.SetItemText(row, kType, "");
  // The type stays locked until the row has a name, since there is no field yet to hold it; SetRow
  // unlocks it.
  SetTypeReadOnly(fields_, row, true);
}

void CUserFieldsTable::SetRow(int row) {
  // Row 0 or a row past the working set makes at() throw, so a field must be in working_ before
  // its row is written.
  const WorkingField& working = working_.at(static_cast<std::size_t>(row - 1));
  fields_.SetItemText(row, kName, working.field.LongName);
  fields_.SetItemText(row, kType, working.field.GetTypeName());
  SetTypeReadOnly(fields_, row, working.used);
  if (row == fields_.RowCount() - 1) AddEmptyRow();
}

void CUserFieldsTable::ShowCodeList(int field) {
  // Any index outside the working set, such as that of the empty row, becomes -1.
  codeField_ = field >= 0 && field < GetFieldCount() ? field : -1;
  if (codeField_ < 0 || GetField(codeField_).Type != kFieldTypeCode) {
    // Only the heading stays. codeField_ may still name a field of another type here, which is why
    // ValidateCodeEdit checks the type again.
    codes_.SetRowCount(1);
    return;
  }
  const CTaskField& shown = GetField(codeField_);
  const int count = shown.GetCodeValueCount();
  // Heading, entries and one empty row: three codes make five rows, with row 4 empty.
  codes_.SetRowCount(count + 2);
  for (int i = 0; i < count; ++i) {
    codes_.SetItemText(i + 1, kCode, shown.GetCodeValue(i));
    codes_.SetItemText(i + 1, kDescription, shown.GetCodeDescription(i));
  }
  codes_.SetItemText(count + 1, kCode, "");
  codes_.SetItemText(count + 1, kDescription, "");
}

void CUserFieldsTable::OnFieldFocus(int row, int column) {
  fields_.SetFocusCell({row, column});
  ShowCodeList(IsFieldRow(row) ? row - 1 : -1);
  // The code list has followed the focus by now; the rest concerns only a Type cell that may be
  // edited, so a used field gets no drop-down.
  if (column != kType || !IsFieldRow(row) || !fields_.IsCellEditable(row, column)) return;
  std::vector<std::string> types;
  for (int type = kFirstType; type <= kLastType; ++type) types.push_back(GetFieldTypeName(type));
  fields_.SetCellClass(row, column, "CGridCellCombo");
  fields_.SetChoices(row, column, std::move(types));
}

bool CUserFieldsTable::ValidateFieldEdit(int row, int column, const std::string& typed) {
  // The cell the text lives in may move as rows are added.
  const std::string text = typed;
  if (row < 1 || row >= fields_.RowCount()) return false;
  // Typing the delete text into either cell of a field row removes the field; unlike the Delete
  // button, this asks first when tasks hold values for it.
  if (text == LoadResString(kStrDeleteRow)) {
    if (!IsFieldRow(row)) return false;
    if (IsUsed(row - 1) &&
        ShowDocumentMessage(document_.Context(), LoadResString(kStrUsedFieldDelete), PromptButtons::YesNo,
                            PromptIcon::Question, PromptResult::No)
                .result != PromptResult::Yes)
      return false;
    // DeleteFieldRow keeps the focus column, so the focus is put on the edited cell beforehand.
    fields_.SetFocusCell({row, column});
    DeleteFieldRow(row);
    // The row now shows the field that moved up; it keeps those texts.
    return true;
  }
  if (column == kName) {
    // Names are unique in the set, with case; an empty one is no name.
    if (text.empty()) return false;
    // The search includes the row's own field, so entering its present name again is refused too,
    // and the cell keeps that same text.
    if (std::any_of(working_.begin(), working_.end(),
                    [&](const WorkingField& working) { return working.field.LongName == text; }))
      return false;
    // Within the range checked above, only the empty last row is no field row. With two fields
    // that is row 3; the push makes working_[2] valid, and SetRow(3) then appends row 4.
    if (!IsFieldRow(row)) {
      WorkingField added;
      added.field.Type = kFieldTypeText;
      added.field.SetTypeAttributes(kFieldTypeText);
      working_.push_back(std::move(added));
    }
    working_[static_cast<std::size_t>(row - 1)].field.LongName = text;
    SetRow(row);
    ShowCodeList(row - 1);
    return true;
  }
  if (column == kType && IsFieldRow(row)) {
    WorkingField& working = working_[static_cast<std::size_t>(row - 1)];
    if (working.used) return false;
    working.field.SetTypeFromName(text);
    // Rewrites the cell with the type name the field now reports; ShowCodeList then opens or
    // closes the code rows to suit the new type.
    SetRow(row);
    ShowCodeList(row - 1);
    return true;
  }
  return false;
}

bool CUserFieldsTable::ValidateCodeEdit(int row, int column, const std::string& typed) {
  const std::string text = typed;
  if (codeField_ < 0 || GetField(codeField_).Type != kFieldTypeCode) return false;
  CTaskField& field = working_[static_cast<std::size_t>(codeField_)].field;
  const int count = field.GetCodeValueCount();
  // Row count + 1 is the empty row, where a new entry can begin.
  if (row < 1 || row > count + 1) return false;
  if (text == LoadResString(kStrDeleteRow)) {
    if (row > count) return false;
    codes_.SetFocusCell({row, column});
    DeleteCodeRow(row);
    return true;
  }
  const int index = row - 1;
  if (column == kCode) {
    if (index == count) {
      // A code typed in the empty last row makes a new entry.
      if (text.empty()) return false;
      field.SetCodeValueCount(count + 1);
      codes_.SetRowCount(codes_.RowCount() + 1);
    }
    // Codes, unlike field names, are not compared with each other, and an existing entry may be
    // given an empty code.
    field.SetCodeValueCode(index, text);
    return true;
  }
  // An entry takes its code first: a description alone makes none.
  if (column == kDescription && index < count) {
    field.SetCodeValueDescription(index, text);
    return true;
  }
  return false;
}

bool CUserFieldsTable::DeleteFieldRow(int row) {
  if (!IsFieldRow(row)) return false;
  // The copy shrinks before the rows do, so IsFieldRow below judges the new state. Deleting row 3
  // of three fields leaves the empty row there, and the code list closes.
  working_.erase(working_.begin() + (row - 1));
  fields_.DeleteRow(row);
  fields_.SetFocusCell({row, fields_.FocusCell().column < 0 ? kName : fields_.FocusCell().column});
  ShowCodeList(IsFieldRow(row) ? row - 1 : -1);
  return true;
}

bool CUserFieldsTable::DeleteField() { return DeleteFieldRow(fields_.FocusCell().row); }

void CUserFieldsTable::SwapFields(int row, int other) {
  // The whole entry is swapped, used mark included, so the lock on the Type cell follows its field
  // when both rows are rewritten.
  std::swap(working_[static_cast<std::size_t>(row - 1)], working_[static_cast<std::size_t>(other - 1)]);
  SetRow(row);
  SetRow(other);
  // The focus goes with the moved field, so pressing the button again moves the same one further;
  // a column of -1 becomes 0.
  fields_.SetFocusCell({other, std::max(0, fields_.FocusCell().column)});
  ShowCodeList(other - 1);
}

bool CUserFieldsTable::MoveFieldUp() {
  const int row = fields_.FocusCell().row;
  // Besides the first field, this turns away the heading, the empty row and a missing focus.
  if (row < 2 || row > GetFieldCount()) return false;
  SwapFields(row, row - 1);
  return true;
}

bool CUserFieldsTable::MoveFieldDown() {
  const int row = fields_.FocusCell().row;
  // The last field stays put, as the empty row has to remain at the end.
  if (row < 1 || row >= GetFieldCount()) return false;
  SwapFields(row, row + 1);
  return true;
}

bool CUserFieldsTable::DeleteCodeRow(int row) {
  if (codeField_ < 0) return false;
  CTaskField& field = working_[static_cast<std::size_t>(codeField_)].field;
  if (row < 1 || row > field.GetCodeValueCount()) return false;
  field.RemoveCodeValue(row - 1);
  // Rebuilds the rows from the field; the focus is set afterwards on the same row, which now holds
  // the next code or the empty row.
  ShowCodeList(codeField_);
  codes_.SetFocusCell({row, kCode});
  return true;
}

bool CUserFieldsTable::DeleteCode() { return DeleteCodeRow(codes_.FocusCell().row); }

// Makes no range check: both callers have confirmed that codeField_ and the two rows are valid.
void CUserFieldsTable::SwapCodes(int row, int other) {
  CTaskField& field = working_[static_cast<std::size_t>(codeField_)].field;
  std::swap(field.CodeValues[static_cast<std::size_t>(row - 1)], field.CodeValues[static_cast<std::size_t>(other - 1)]);
  ShowCodeList(codeField_);
  codes_.SetFocusCell({other, std::max(0, codes_.FocusCell().column)});
}

bool CUserFieldsTable::MoveCodeUp() {
  const int row = codes_.FocusCell().row;
  if (codeField_ < 0 || row < 2 || row > GetField(codeField_).GetCodeValueCount()) return false;
  SwapCodes(row, row - 1);
  return true;
}

bool CUserFieldsTable::MoveCodeDown() {
  const int row = codes_.FocusCell().row;
  // Only a row with another entry below it can move down, so the last code and the empty row are
  // refused.
  if (codeField_ < 0 || row < 1 || row >= GetField(codeField_).GetCodeValueCount()) return false;
  SwapCodes(row, row + 1);
  return true;
}

void CUserFieldsTable::OnOK() {
  CTaskFields& plan = document_.GetTaskFields();
  std::set<std::string, std::less<>> kept;
  for (const WorkingField& working : working_) kept.insert(working.field.Guid);
  std::vector<std::string> deleted;
  // Compares by GUID, not by position, so reordered fields count as kept. With A, B, C in the plan
  // and C, A in the copy, only B is deleted. This has to run before RemoveUserFields takes the old
  // list away.
  for (int id = kBuiltInFieldCount; id < plan.GetCount(); ++id)
    if (kept.count(plan.GetField(id).Guid) == 0) deleted.push_back(plan.GetField(id).Guid);
  PlanRecords& records = document_.GetRecords();
  if (!deleted.empty())
    for (int i = 0; i < records.GetTaskCount(); ++i)
      for (const std::string& guid : deleted) records.GetTask(i)->UserFieldValues.erase(guid);
  plan.RemoveUserFields();
  // The order of the working set becomes the order in the plan.
  for (const WorkingField& working : working_) plan.AddUserField(working.field);
  // Comes last, so that views updating themselves find the finished field set and the cleaned
  // tasks.
  document_.SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
}

}  // namespace quel
