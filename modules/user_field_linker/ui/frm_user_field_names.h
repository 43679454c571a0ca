#pragma once
// "Link User Fields": five name boxes, "Use as default for new plans", OK
// and Cancel over the names form.
#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quel::userfields {

class FieldNamesWindow;

class frmUserFieldNames final : public QDialog {
  Q_OBJECT
 public:
  frmUserFieldNames(FieldNamesWindow& form, QWidget* parent = nullptr);
  QLineEdit* Field(int field) const { return edtUF_[static_cast<std::size_t>(field - 1)]; }
  QCheckBox* Default() const { return chkDefault_; }
  QPushButton* OkButton() const { return btnOK_; }
  QPushButton* CancelButton() const { return btnCancel_; }

 private:
  FieldNamesWindow& form_;
  std::array<QLineEdit*, 5> edtUF_{};
  QCheckBox* chkDefault_;
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
};

}  // namespace quel::userfields
