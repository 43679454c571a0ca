/*
 * Shows the values of a FrmDbLogin for editing and writes them back only when the user accepts.
 * The constructor fills the widgets and connects the buttons, and accept copies the widgets into
 * the form and marks it accepted. The window keeps a reference to the form, which must outlive it
 * and is where the caller finds the outcome once ShowDbLogin returns.
 */
#include "modules/sharepoint_risks/ui/frm_db_login_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel::sharepoint {
namespace {

// The box is created without a parent; adding it to the layout gives it to the frame, and Qt
// deletes it along with that.
QLineEdit* AddLoginBox(QFormLayout& layout, const char* label, const std::string& value, const char* name) {
  auto* box = new QLineEdit(QString::fromStdString(value));
  box->setObjectName(name);
  layout.addRow(QString::fromUtf8(label), box);
  return box;
}

}  // namespace

FrmDbLoginWindow::FrmDbLoginWindow(FrmDbLogin& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle(QStringLiteral("Retrieving risks from Project Server..."));
  auto* frame = new QGroupBox(QStringLiteral("Database Authentication"));
  frame->setObjectName("Frame1");
  auto* fields = new QFormLayout(frame);
  user_ = AddLoginBox(*fields, "User Name :", form.values.user, "txtDBUser");
  password_ = AddLoginBox(*fields, "Password :", form.values.password, "txtDBPassword");
  password_->setEchoMode(QLineEdit::Password);
  server_ = AddLoginBox(*fields, "Database Server :", form.values.server, "txtDBServer");
  name_ = AddLoginBox(*fields, "Database Name :", form.values.name, "txtDBName");
  log_ = new QCheckBox(QStringLiteral("Create Import Log:"));
  log_->setObjectName("chkCreateLog");
  log_->setLayoutDirection(Qt::RightToLeft);
  log_->setChecked(form.values.createLog);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
  // QDialog::accept is virtual, so this connection reaches the override below, which copies the
  // values. Cancel goes to QDialog::reject and leaves the form untouched.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(log_);
  layout->addWidget(buttons);
}

void FrmDbLoginWindow::accept() {
  form_.values.user = user_->text().toStdString();
  form_.values.password = password_->text().toStdString();
  form_.values.server = server_->text().toStdString();
  form_.values.name = name_->text().toStdString();
  form_.values.createLog = log_->isChecked();
  form_.accepted = true;
  // Must come last: it closes the dialog and ends exec, after which the caller relies on the
  // form's values.
  QDialog::accept();
}

void ShowDbLogin(FrmDbLogin& form, QWidget* parent) {
  FrmDbLoginWindow window(form, parent);
  window.exec();
}

}  // namespace quel::sharepoint
