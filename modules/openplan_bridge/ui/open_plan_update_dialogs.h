#pragma once
// "Deltek Open Plan Mappings" and "Update Deltek Open Plan Project" over
// their engine forms.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace quel::openplan {

class OpenPlanUpdateForm;
class OpenPlanUpdateProgress;

class frmUpdate final : public QDialog {
 public:
  frmUpdate(OpenPlanUpdateForm& form, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();

  OpenPlanUpdateForm& form_;
  QTreeWidget* lstMappedFields_;
  QComboBox* cmbQuellarion_;
  QComboBox* cmbOpenPlan_;
  QCheckBox* chkApplyAll_;
};

class frmUpdateProgress final : public QDialog {
 public:
  // The run takes place here, while the dialog loads.
  frmUpdateProgress(OpenPlanUpdateProgress& form, QWidget* parent);

 private:
  void ShowState();

  OpenPlanUpdateProgress& form_;
  QProgressBar* pgbOpenPlan_;
  QPlainTextEdit* txtUpdateDetails_;
  QPushButton* cmdCancel_;
};

}  // namespace quel::openplan
