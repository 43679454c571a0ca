#pragma once
// The "User Defined Plan Data" dialog of Show Custom Data...: the plan's
// named texts in a drop-down list, the chosen one's text to edit as raw
// text, "Save" to store it; OK stores the shown text too. While an edit is
// unsaved the list is locked.
#include <QDialog>

#include "document/plan_services/custom_plan_data.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace quel {

class CBrenmoDoc;

class CustomDataDialog final : public QDialog {
 public:
  CustomDataDialog(CBrenmoDoc& plan, QWidget* parent = nullptr);

  QComboBox* NameList() const { return names_; }
  QPlainTextEdit* TextEdit() const { return text_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* OkButton() const { return ok_; }

  void accept() override;

 private:
  void ShowEntry();
  void ApplyState();

  CCustomDataDlg model_;
  QComboBox* names_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool showing_ = false;
};

// Runs the dialog over the plan; nothing marks the plan modified.
void RunCustomDataDialog(CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
