/*
 * Shows and edits one risk's values of the register's user fields, one row per field under a fixed
 * heading row. RebuildFields records each field's list position in its row, and FieldOfRow uses it
 * to get back to the definition, so the rows must be rebuilt when the field list changes. Values
 * live in the risk under the field's ID and do not depend on row order. An edit passes through
 * OnBeginEdit, which supplies the codes, and ValidateEdit, which checks, stores and redisplays the
 * value.
 */
#include "register/qualitative/grid_risk_user_values.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "register/qualitative_risk.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

CGridRiskUserValues::CGridRiskUserValues(CRiskRegisterDlg& owner) : register_(owner) {
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  cells_.SetBeginEditHook([this](int row, int column) { OnBeginEdit(row, column); });
}

void CGridRiskUserValues::RebuildFields() {
  const UserFieldDefinitions& fields = register_.m_listUserFields;
  cells_.SetSize(1 + static_cast<int>(fields.size()), 2);
  cells_.SetFixedRowCount(1);
  cells_.SetReadOnly(0, 0, true);
  cells_.SetReadOnly(0, 1, true);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    cells_.SetItemText(row, 0, fields[i].Name);
    cells_.SetReadOnly(row, 0, true);
    // The row keeps its field's place in the list; the values follow GUIDs.
    cells_.SetItemData(row, 0, static_cast<std::int64_t>(i));
    // Both date types share one cell class; finishSense is what tells a finish date from a start
    // date.
    if (fields[i].Type == kUserFieldStartDateType || fields[i].Type == kUserFieldFinishDateType) {
      cells_.SetCellClass(row, 1, GridCellClassName(GridCellType::dateTime), false);
      if (GridCell* cell = cells_.Cell(row, 1)) cell->finishSense = fields[i].Type == kUserFieldFinishDateType;
    } else if (fields[i].Type == kUserFieldTextType) {
      if (GridCell* cell = cells_.Cell(row, 1)) cell->format = kTextWordBreak;
    }
  }
  cells_.SetColumnWidth(0, 150);
  cells_.SetColumnWidth(1, 450);
  ShowRisk(m_pRisk);
}

// Null for the heading row and for rows outside the grid. The index check also catches a position
// beyond a list that has shrunk since the last rebuild; a negative position turns into a huge
// unsigned number and fails the same check.
CUserField* CGridRiskUserValues::FieldOfRow(int row) {
  if (row < 1 || row >= cells_.RowCount()) return nullptr;
  const auto index = static_cast<std::size_t>(cells_.GetItemData(row, 0));
  return index < register_.m_listUserFields.size() ? &register_.m_listUserFields[index] : nullptr;
}

// Only cost values are reformatted, by parsing the stored text and printing it as the document's
// cost; the others appear as stored.
std::string CGridRiskUserValues::ShownValue(const CUserField& field, const std::string& value) const {
  const CBrenmoDoc& document = *register_.m_pDoc;
  return field.Type == kUserFieldCostType ? document.FormatCost(document.ParseNumber(value, false)) : value;
}

void CGridRiskUserValues::ShowRisk(CQualitativeRisk* risk) {
  m_pRisk = risk;
  for (int row = 1; row < cells_.RowCount(); ++row) {
    const CUserField* field = FieldOfRow(row);
    std::string text;
    if (risk != nullptr && field != nullptr) {
      // Looked up with find, so merely showing a risk adds no entry for a field it has no value
      // for; that cell stays empty.
      const auto value = risk->UserFieldValues.find(field->ID);
      if (value != risk->UserFieldValues.end()) text = ShownValue(*field, value->second.GetValueText());
    }
    GridCell* cell = cells_.Cell(row, 1);
    // OnBeginEdit turns code cells into combos. They go back to plain here, so a list opened for
    // one risk does not linger when another is shown.
    if (cell->type == GridCellType::combo) cell->type = GridCellType::plain;
    cell->text = text;
    cell->readOnly = risk == nullptr || risk->Status == kRiskDeleted;
  }
  cells_.SetItemText(0, 1, risk != nullptr ? Format(LoadResString(kStrFieldsForRisk), risk->ID, risk->Title) : std::string());
}

void CGridRiskUserValues::OnBeginEdit(int row, int column) {
  const CUserField* field = FieldOfRow(row);
  if (column != 1 || field == nullptr || field->Type != kUserFieldCodeType) return;
  cells_.SetCellClass(row, column, GridCellClassName(GridCellType::combo));
  cells_.SetChoices(row, column, field->ListValues);
}

bool CGridRiskUserValues::ValidateEdit(int row, int /*column*/, const std::string& typed) {
  if (m_pRisk == nullptr) return false;
  const std::string text = typed;
  CUserField* field = FieldOfRow(row);
  if (field == nullptr) return false;
  // Refused before the risk is touched, so a bad code leaves the old value in place. Case is
  // ignored: "ab" passes for a code "AB". A code field with an empty list refuses every text,
  // since none_of is true on an empty range.
  if (field->Type == kUserFieldCodeType &&
      std::none_of(field->ListValues.begin(), field->ListValues.end(),
                   [&](const std::string& code) { return EqualsNoCase(code, text); }))
    return false;
  // try_emplace leaves an existing entry as it is, so the next line replaces it with a blank one
  // tied to the current definition. The text is then parsed into a fresh value, not on top of the
  // old one.
  auto value = m_pRisk->UserFieldValues.try_emplace(field->ID, field, std::string()).first;
  value->second = CRiskUserField(field, std::string());
  value->second.SetValueFromText(text, *register_.m_pDoc);
  // Puts the stored value in the cell instead of the typed text, so the user sees what the field's
  // type made of it.
  cells_.SetItemText(row, 1, ShownValue(*field, value->second.GetValueText()));
  register_.SetModified(true);
  if (changed_) changed_(*m_pRisk);
  return true;
}

}  // namespace quel
