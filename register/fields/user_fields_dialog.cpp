/*
 * Edits the register's user fields on private copies, so nothing reaches the register until OnOK
 * writes them back. A grid edit goes through the Validate methods and a button through the On
 * handlers, and both change m_listWork or the ListValues of one field. m_pField names that field
 * and codeButtons_ says whether its values are on show; the code handlers test the flag before
 * they touch the values. Row r of a grid is element r - 1 of its list, row 0 being the heading.
 */
#include "register/fields/user_fields_dialog.h"

#include <algorithm>
#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr int kNameColumn = 0;
constexpr int kTypeColumn = 1;

// Callers check the row first: a negative index would wrap to a huge std::size_t.
std::size_t At(int index) { return static_cast<std::size_t>(index); }

// CodeOfRow returns a reference, so its empty answer needs a string that outlives the call.
const std::string& EmptyCodeText() {
  static const std::string empty;
  return empty;
}

}  // namespace

CRiskRegisterUserFieldsDlg::CRiskRegisterUserFieldsDlg(CRiskRegisterDlg& reg)
    : m_pRegister(&reg), m_strTabName(reg.m_strUserTabName) {
  for (const CUserField& field : reg.m_listUserFields) m_listWork.push_back(std::make_unique<CUserField>(field));
}

CUserField* CRiskRegisterUserFieldsDlg::FieldOfRow(int row) const {
  return row >= 1 && row <= FieldCount() ? m_listWork[At(row - 1)].get() : nullptr;
}

void CRiskRegisterUserFieldsDlg::OnBeginFieldEdit(int row) {
  CUserField* field = FieldOfRow(row);
  m_pField = field;
  ShowCodes(field);
}

bool CRiskRegisterUserFieldsDlg::ValidateFieldEdit(int row, int column, const std::string& text) {
  // Tested before the column, so it works from either one; false keeps the delete text itself from
  // being stored as a name or type.
  if (text == LoadResString(kStrDeleteRow)) {
    OnDeleteField(row);
    return false;
  }
  CUserField* field = FieldOfRow(row);
  if (column == kNameColumn) {
    // The field's own name counts too: retyping it is refused, which leaves the cell as it was.
    for (const auto& other : m_listWork)
      if (other->Name == text) return false;
    if (field == nullptr) {
      // Row 0 has no field either, so the entry row is told apart by its number: with 3 fields it
      // is row 4.
      if (row != FieldCount() + 1) return false;
      // The list holds pointers, so growing it leaves m_pField valid.
      m_listWork.push_back(std::make_unique<CUserField>(text));
      field = m_listWork.back().get();
    }
    field->Name = text;
    ShowCodes(field);
    return true;
  }
  if (column == kTypeColumn && field != nullptr) {
    field->SetTypeFromText(text);
    // The new type may turn the field into a code field or out of one, so the code grid is decided
    // again.
    ShowCodes(field);
    return true;
  }
  return field != nullptr;
}

void CRiskRegisterUserFieldsDlg::ShowCodes(CUserField* field) {
  if (field != nullptr && field->Type == kUserFieldCodeType) {
    m_pField = field;
    codeButtons_ = true;
    return;
  }
  // m_pField stays as it is here; the cleared flag alone empties the grid.
  codeButtons_ = false;
}

int CRiskRegisterUserFieldsDlg::CodeCount() const {
  return m_pField != nullptr ? static_cast<int>(m_pField->ListValues.size()) : 0;
}

int CRiskRegisterUserFieldsDlg::CodeRowCount() const { return codeButtons_ ? CodeCount() + 2 : 1; }

const std::string& CRiskRegisterUserFieldsDlg::CodeOfRow(int row) const {
  if (!codeButtons_ || row < 1 || row > CodeCount()) return EmptyCodeText();
  return m_pField->ListValues[At(row - 1)];
}

bool CRiskRegisterUserFieldsDlg::ValidateCodeEdit(int row, const std::string& text) {
  if (text == LoadResString(kStrDeleteRow)) {
    OnDeleteCode(row);
    return false;
  }
  if (m_pField == nullptr || !codeButtons_ || row < 1) return false;
  // Text in the entry row grows the list to reach it: with 2 values, row 3 resizes to 3 and fills
  // index 2.
  if (row - 1 >= CodeCount()) m_pField->ListValues.resize(At(row));
  m_pField->ListValues[At(row - 1)] = text;
  return true;
}

int CRiskRegisterUserFieldsDlg::OnDeleteField(int r) {
  if (r < 1 || r > FieldCount()) return r;
  const CUserField& field = *m_listWork[At(r - 1)];
  // The values of a deleted field are not written again: say so first.
  int holders = 0;
  for (const auto& risk : m_pRegister->m_listRisks) {
    const auto value = risk->UserFieldValues.find(field.ID);
    if (value != risk->UserFieldValues.end() && !value->second.GetValueText().empty()) ++holders;
  }
  if (holders > 0 &&
      ShowDocumentMessage(m_pRegister->m_pDoc->Context(), Format(LoadResString(kStrDeleteUserFieldQuestion), holders, field.Name),
                          PromptButtons::YesNo, PromptIcon::Question, PromptResult::No)
              .result != PromptResult::Yes)
    return r;
  // Must come before the erase, which frees the field and would leave m_pField dangling.
  if (m_pField == &field) m_pField = nullptr;
  m_listWork.erase(m_listWork.begin() + (r - 1));
  // The next field has moved up into row r. After the last one was deleted r is the entry row,
  // whose null field empties the code grid.
  ShowCodes(FieldOfRow(r));
  return r;
}

int CRiskRegisterUserFieldsDlg::OnFieldUp(int r) {
  if (r < 2 || r > FieldCount()) return r;
  // The pointers change places and the fields stay put, so m_pField still points at the same
  // field.
  std::swap(m_listWork[At(r - 2)], m_listWork[At(r - 1)]);
  ShowCodes(m_listWork[At(r - 2)].get());
  return r - 1;
}

int CRiskRegisterUserFieldsDlg::OnFieldDown(int r) {
  if (r < 1 || r >= FieldCount()) return r;
  std::swap(m_listWork[At(r - 1)], m_listWork[At(r)]);
  ShowCodes(m_listWork[At(r)].get());
  return r + 1;
}

int CRiskRegisterUserFieldsDlg::OnDeleteCode(int r) {
  // CodeRowCount() - 1 is the entry row: with 3 values it is 4, so rows 1 to 3 pass.
  if (!codeButtons_ || r < 1 || r >= CodeRowCount() - 1) return r;
  m_pField->ListValues.erase(m_pField->ListValues.begin() + (r - 1));
  return r - 1;
}

int CRiskRegisterUserFieldsDlg::OnCodeUp(int r) {
  if (!codeButtons_ || r < 2 || r >= CodeRowCount() - 1) return r;
  std::swap(m_pField->ListValues[At(r - 2)], m_pField->ListValues[At(r - 1)]);
  return r - 1;
}

int CRiskRegisterUserFieldsDlg::OnCodeDown(int r) {
  if (!codeButtons_ || r < 1 || r >= CodeCount()) return r;
  std::swap(m_pField->ListValues[At(r - 1)], m_pField->ListValues[At(r)]);
  return r + 1;
}

void CRiskRegisterUserFieldsDlg::OnOK() {
  m_pRegister->m_listUserFields.clear();
  for (const auto& field : m_listWork) m_pRegister->m_listUserFields.push_back(*field);
  // The copies are freed here, so m_pField has to be reset with them.
  m_listWork.clear();
  m_pField = nullptr;
}

}  // namespace quel
