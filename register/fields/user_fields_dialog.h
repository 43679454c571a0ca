#pragma once
// The user fields dialog's engine: working copies of the register's user
// field definitions shown in a field grid (name, type, an entry row last)
// and, for a code field, its values in a code grid (an entry row last). The
// register's definitions are replaced only on OK. Rows count from 1 below
// the heading row.
#include <memory>
#include <string>
#include <vector>

#include "register/user_field.h"

namespace quel {

class CRiskRegisterDlg;

class CRiskRegisterUserFieldsDlg {
 public:
  explicit CRiskRegisterUserFieldsDlg(CRiskRegisterDlg& reg);

  // Field grid rows: one per working field, then the entry row.
  int FieldRowCount() const { return static_cast<int>(m_listWork.size()) + 2; }
  // The field of the row; null for the heading and the entry row.
  CUserField* FieldOfRow(int row) const;
  // The begin-edit hook: the row's field is shown in the code grid.
  void OnBeginFieldEdit(int row);
  // The validate-edit hooks; false refuses the text (the cell keeps its old
  // one). The Delete key's text deletes the row's field or code value.
  bool ValidateFieldEdit(int row, int column, const std::string& text);
  bool ValidateCodeEdit(int row, const std::string& text);

  // Shows the field's values when it is a code field; else the code grid
  // empties and its buttons are disabled.
  void ShowCodes(CUserField* field);
  // Code grid rows: heading, values, and the entry row of a code field.
  int CodeRowCount() const;
  const std::string& CodeOfRow(int row) const;
  bool CodeButtonsEnabled() const { return codeButtons_; }
  CUserField* CodeField() const { return m_pField; }

  // The buttons, on the row r of the focus cell of the grid beside them;
  // each returns the row the focus moves to (r when nothing moved). Delete
  // asks first when a risk holds a value for the field.
  int OnDeleteField(int r);
  int OnFieldUp(int r);
  int OnFieldDown(int r);
  int OnDeleteCode(int r);
  int OnCodeUp(int r);
  int OnCodeDown(int r);

  // The register takes the working definitions, in order.
  void OnOK();

  CRiskRegisterDlg* m_pRegister;
  std::vector<std::unique_ptr<CUserField>> m_listWork;
  std::string m_strTabName;
  CUserField* m_pField = nullptr;

 private:
  int FieldCount() const { return static_cast<int>(m_listWork.size()); }
  int CodeCount() const;
  bool codeButtons_ = false;
};

}  // namespace quel
