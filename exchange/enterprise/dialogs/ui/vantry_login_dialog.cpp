#include "exchange/enterprise/dialogs/ui/vantry_login_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "exchange/enterprise/dialogs/vantry_login.h"

namespace quel::enterprise {

CVantryLogin::CVantryLogin(VantryLoginModel& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      user_(new QLineEdit(this)),
      password_(new QLineEdit(this)),
      databases_(new QComboBox(this)),
      remember_(new QCheckBox(QStringLiteral("Remember Password"), this)) {
  setWindowTitle(QStringLiteral("Logon to Varendel"));
  auto* group = new QGroupBox(this);
  auto* fields = new QVBoxLayout(group);
  fields->addWidget(new QLabel(QStringLiteral("Login Name"), group));
  fields->addWidget(user_);
  fields->addWidget(new QLabel(QStringLiteral("Password"), group));
  password_->setEchoMode(QLineEdit::Password);
  password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  fields->addWidget(password_);
  fields->addWidget(new QLabel(QStringLiteral("Database"), group));
  fields->addWidget(databases_);
  fields->addWidget(remember_);

  auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
  buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CVantryLogin::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CVantryLogin::reject);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(group, 1);
  layout->addWidget(buttons, 0, Qt::AlignTop);

  for (const BridgeClient::Database& database : model_.Databases())
    databases_->addItem(QString::fromStdString(database.name));
  databases_->setCurrentIndex(model_.InitialSelection());
  user_->setText(QString::fromStdString(model_.InitialUser()));
  password_->setText(QString::fromStdString(model_.InitialPassword()));
  remember_->setChecked(model_.RememberPassword());
}

void CVantryLogin::accept() {
  const std::optional<std::string> problem =
      model_.Confirm(databases_->currentIndex(), user_->text().toStdString(), password_->text().toStdString(),
                     remember_->isChecked());
  if (problem) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(*problem));
    return;
  }
  QDialog::accept();
}

}  // namespace quel::enterprise
