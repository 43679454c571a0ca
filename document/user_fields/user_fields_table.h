#pragma once
// What the Task User Fields dialog does without its window: a working copy
// of the plan's user field definitions edited in two grids, the fields
// (name and type, one empty row at the end for a new field) and the code
// values of the Code field of the focus row (code and description, one
// empty row at the end for a new value). Nothing reaches the plan before
// OnOK. The Qt dialog shows the cell models and calls the hooks; tests
// drive it headless.
#include <string>
#include <vector>

#include "model/fields/task_field.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;

// The dialog keeps its controls where they are while it is this small or smaller.
inline constexpr int kUserFieldsLeastSize = 275;

class CUserFieldsTable {
 public:
  enum FieldColumn : int { kName = 0, kType = 1 };
  enum CodeColumn : int { kCode = 0, kDescription = 1 };

  // The working set: copies of the plan's user fields in id order, each
  // marked used when some task holds a value for its GUID.
  explicit CUserFieldsTable(CBrenmoDoc& document);

  GridCellModel& FieldCells() { return fields_; }
  GridCellModel& CodeCells() { return codes_; }
  int GetFieldCount() const { return static_cast<int>(working_.size()); }
  const CTaskField& GetField(int index) const { return working_.at(static_cast<std::size_t>(index)).field; }
  bool IsUsed(int index) const { return working_.at(static_cast<std::size_t>(index)).used; }
  // The field whose code values the code grid shows; -1 for none.
  int GetCodeField() const { return codeField_; }

  // The dialog opens: headings, one row per field and the empty row.
  void Open();
  // The focus came to a cell of the field grid: the code grid shows that
  // row's field, and a Type cell becomes a drop-down of the eight types.
  void OnFieldFocus(int row, int column);

  // The ends of in-place edits (the cell already holds `text`); false
  // refuses the edit and the cell gets its old text back.
  bool ValidateFieldEdit(int row, int column, const std::string& text);
  bool ValidateCodeEdit(int row, int column, const std::string& text);

  // The buttons, on the focus row of their grid; false when they did
  // nothing. Delete never asks.
  bool DeleteField();
  bool MoveFieldUp();
  bool MoveFieldDown();
  bool DeleteCode();
  bool MoveCodeUp();
  bool MoveCodeDown();

  // OK: the values of deleted fields go from every task, the plan's user
  // fields become the working set in its order (ids from 203), and the plan
  // is marked modified and its views updated.
  void OnOK();

 private:
  struct WorkingField {
    CTaskField field;
    bool used = false;
  };

  bool IsFieldRow(int row) const { return row >= 1 && row <= GetFieldCount(); }
  // Writes the field into its row; the Type cell is read-only for a used
  // field. A last row written gets an empty row after it.
  void SetRow(int row);
  void AddEmptyRow();
  void ShowCodeList(int field);
  void SwapFields(int row, int other);
  void SwapCodes(int row, int other);
  bool DeleteFieldRow(int row);
  bool DeleteCodeRow(int row);

  CBrenmoDoc& document_;
  std::vector<WorkingField> working_;
  GridCellModel fields_;
  GridCellModel codes_;
  int codeField_ = -1;
};

}  // namespace quel
