/*
 * Asks for a sheet title in a single edit and returns it as a text prompt answer. The title goes
 * into the edit when exec starts and comes back through accept.
 */
#include "views/common/ui/tab_title_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quel {

CTabTitleDlg::CTabTitleDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Sheet Title"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral(" Sheet "), this);
  auto* row = new QHBoxLayout(group);
  auto* label = new QLabel(QStringLiteral("Title:"), group);
  edit_ = new QLineEdit(group);
  edit_->setObjectName(QStringLiteral("1825"));
  label->setBuddy(edit_);
  row->addWidget(label);
  row->addWidget(edit_, 1);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CTabTitleDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CTabTitleDlg::reject);
  layout->addWidget(buttons);
}

void CTabTitleDlg::LoadTitle() {
  edit_->setText(QString::fromStdString(title));
  // With everything selected, the first key typed replaces the old title.
  edit_->selectAll();
  edit_->setFocus();
}

int CTabTitleDlg::exec() {
  LoadTitle();
  return QDialog::exec();
}

// `title` changes here and nowhere else in the dialog, so Cancel leaves the text it was opened
// with.
void CTabTitleDlg::accept() {
  title = edit_->text().toStdString();
  QDialog::accept();
}

TextPromptAnswer AskSheetTitle(const TextPromptRequest& request, QWidget* parent) {
  CTabTitleDlg dialog(parent);
  dialog.title = request.initialText;
  TextPromptAnswer answer;
  // Preset for Cancel, where the answer carries the request's text unchanged and the result keeps
  // its initial value.
  answer.text = request.initialText;
  if (dialog.exec() == QDialog::Accepted) {
    answer.result = kTextPromptOk;
    answer.text = dialog.title;
  }
  return answer;
}

}  // namespace quel
