#pragma once
// "Link Categories": the list of categories and their descriptions, the
// current row's two boxes, "Use as default for new plans", OK and Cancel
// over the category names form.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quel::userfields {

class CategoryNamesWindow;

class frmUserTypeNames final : public QDialog {
  Q_OBJECT
 public:
  frmUserTypeNames(CategoryNamesWindow& form, QWidget* parent = nullptr);
  QTreeWidget* List() const { return lstUserTypes_; }
  QLineEdit* Category() const { return edtUserType_; }
  QLineEdit* Description() const { return edtDescription_; }
  QCheckBox* Default() const { return chkDefault_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCurrentRow();

  CategoryNamesWindow& form_;
  QTreeWidget* lstUserTypes_;
  QLineEdit* edtUserType_;
  QLineEdit* edtDescription_;
  QCheckBox* chkDefault_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};

}  // namespace quel::userfields
