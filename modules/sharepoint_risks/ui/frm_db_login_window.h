#pragma once
// The login window of the Project Server risk import in Qt: the frame
// "Database Authentication" with the four boxes, the log option, Ok and
// Cancel. Ok copies the values into the form.
#include <QDialog>

#include "modules/sharepoint_risks/frm_db_login.h"

class QCheckBox;
class QLineEdit;

namespace quel::sharepoint {

class FrmDbLoginWindow final : public QDialog {
 public:
  explicit FrmDbLoginWindow(FrmDbLogin& form, QWidget* parent = nullptr);

  QLineEdit& UserBox() { return *user_; }
  QLineEdit& PasswordBox() { return *password_; }
  QLineEdit& ServerBox() { return *server_; }
  QLineEdit& NameBox() { return *name_; }
  QCheckBox& LogBox() { return *log_; }

  void accept() override;

 private:
  FrmDbLogin& form_;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* server_ = nullptr;
  QLineEdit* name_ = nullptr;
  QCheckBox* log_ = nullptr;
};

void ShowDbLogin(FrmDbLogin& form, QWidget* parent);

}  // namespace quel::sharepoint
