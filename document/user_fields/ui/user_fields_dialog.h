#pragma once
// The "Task User Fields" dialog: the plan's user fields (name and type) in
// one grid and the code values of the Code field of the focus row in
// another, each with delete, move up and move down buttons. The rules are
// CUserFieldsTable's; this window shows them and keeps its grids' widths and
// its place in the profile.
#include <QDialog>

#include "document/task_select/follow_resize.h"
#include "document/user_fields/user_fields_table.h"

class QGroupBox;
class QPushButton;

namespace quel {

class CBrenmoDoc;
class GridWidget;

class CUserFieldsDlg final : public QDialog {
 public:
  explicit CUserFieldsDlg(CBrenmoDoc& document, QWidget* parent = nullptr);

  CUserFieldsTable& Table() { return table_; }
  GridWidget& FieldGrid() { return *fieldGrid_; }
  GridWidget& CodeGrid() { return *codeGrid_; }
  QPushButton& DeleteFieldButton() { return *deleteField_; }
  QPushButton& FieldUpButton() { return *fieldUp_; }
  QPushButton& FieldDownButton() { return *fieldDown_; }
  QPushButton& DeleteCodeButton() { return *deleteCode_; }
  QPushButton& CodeUpButton() { return *codeUp_; }
  QPushButton& CodeDownButton() { return *codeDown_; }
  QPushButton& OkButton() { return *ok_; }
  QPushButton& CancelButton() { return *cancel_; }
  QGroupBox& Frame() { return *frame_; }

  int exec() override;
  void accept() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Both grids show the table's cells again, the focus where the table has it.
  void ShowTables();
  // Runs a row button of a grid and shows the result.
  void RunButton(bool (CUserFieldsTable::*button)());

  CBrenmoDoc& document_;
  CUserFieldsTable table_;
  GridWidget* fieldGrid_ = nullptr;
  GridWidget* codeGrid_ = nullptr;
  QGroupBox* frame_ = nullptr;
  QPushButton* deleteField_ = nullptr;
  QPushButton* fieldUp_ = nullptr;
  QPushButton* fieldDown_ = nullptr;
  QPushButton* deleteCode_ = nullptr;
  QPushButton* codeUp_ = nullptr;
  QPushButton* codeDown_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  FollowedSize followed_;
};

}  // namespace quel
