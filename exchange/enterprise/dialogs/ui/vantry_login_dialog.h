#pragma once
// "Logon to Varendel": login name, password ('*' for each character typed),
// the databases the bridge lists and "Remember Password", over the engine's
// VantryLoginModel, which checks and stores what OK accepts.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quel::enterprise {

class VantryLoginModel;

class CVantryLogin final : public QDialog {
  Q_OBJECT
 public:
  CVantryLogin(VantryLoginModel& model, QWidget* parent = nullptr);

  QLineEdit* UserBox() const { return user_; }
  QLineEdit* PasswordBox() const { return password_; }
  QComboBox* DatabaseList() const { return databases_; }
  QCheckBox* RememberBox() const { return remember_; }

  void accept() override;

 private:
  VantryLoginModel& model_;
  QLineEdit* user_;
  QLineEdit* password_;
  QComboBox* databases_;
  QCheckBox* remember_;
};

}  // namespace quel::enterprise
