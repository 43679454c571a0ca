#pragma once
// "Export to Mallor Project": the project name (4 characters) and the user
// name, both typed in upper case, "Delete Existing Mallor Project", Save and
// Cancel; controls named and placed as the form describes them.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quel {
class ModuleWindow;
}

namespace quel::mallor {

class MallorExportWindow;

class frmMallorExport final : public QDialog {
 public:
  explicit frmMallorExport(MallorExportWindow& form, QWidget* parent = nullptr);
  QLineEdit* ProjectName() const { return txtProjectName_; }
  QLineEdit* UserName() const { return txtUserName_; }
  QCheckBox* DeleteExisting() const { return chkDelete_; }
  QPushButton* SaveButton() const { return cmdSave_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Save();
  // Greys the owner (the program's main window) while the batch program
  // runs, and gives it back as it was.
  void HoldOwner(bool hold);

  MallorExportWindow& form_;
  QLineEdit* txtProjectName_;
  QLineEdit* txtUserName_;
  QCheckBox* chkDelete_;
  QPushButton* cmdSave_;
  QPushButton* cmdCancel_;
  bool ownerWasEnabled_ = true;
};

void ShowMallorExport(ModuleWindow& window, QWidget* parent);

}  // namespace quel::mallor
