#include "exchange/projectserver/ui/msp_server_logon_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "exchange/projectserver/import/msp_server_logon.h"

namespace quel {
namespace {

QString LogonText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CMspServerLogonDlg::CMspServerLogonDlg(const ChoicePromptRequest& request, QWidget* parent) : QDialog(parent) {
  setWindowTitle(LogonText(request.caption));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  QLineEdit** edits[] = {&url_, &user_, &password_};
  for (std::size_t e = 0; e < 3; ++e) {
    *edits[e] = new QLineEdit(this);
    const ChoiceEdit* given = e < request.edits.size() ? &request.edits[e] : nullptr;
    if (given != nullptr) (*edits[e])->setText(LogonText(given->text));
    form->addRow(given != nullptr ? LogonText(given->label) : QString(), *edits[e]);
  }
  password_->setEchoMode(QLineEdit::Password);
  QCheckBox** checks[] = {&remember_, &useWindows_};
  for (std::size_t c = 0; c < 2; ++c) {
    const ChoiceCheck* given = c < request.checks.size() ? &request.checks[c] : nullptr;
    *checks[c] = new QCheckBox(given != nullptr ? LogonText(given->label) : QString(), this);
    if (given != nullptr) (*checks[c])->setChecked(given->checked);
    layout->addWidget(*checks[c]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(useWindows_, &QCheckBox::toggled, this, [this] { FollowWindowsAccount(); });
  FollowWindowsAccount();
  // The focus goes where the user has still to type.
  if (!useWindows_->isChecked()) (user_->text().isEmpty() ? user_ : password_)->setFocus();
}

void CMspServerLogonDlg::FollowWindowsAccount() {
  const bool own = !useWindows_->isChecked();
  user_->setEnabled(own);
  password_->setEnabled(own);
  remember_->setEnabled(own);
}

ChoicePromptAnswer CMspServerLogonDlg::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  answer.texts = {url_->text().toStdString(), user_->text().toStdString(), password_->text().toStdString()};
  answer.checks = {remember_->isChecked(), useWindows_->isChecked()};
  return answer;
}

}  // namespace quel
