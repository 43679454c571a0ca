/*
 * Shows a modal dialog that edits a caller-owned FrmPublishOptions in place. The constructor fills
 * the boxes from the form, accept copies them back, and blnCancelled tells the caller which way
 * the dialog ended. The form is held by reference, so it must outlive the window.
 */
#include "modules/risk_database_saver/ui/publish_options_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel::dbsaver {

PublishOptionsWindow::PublishOptionsWindow(FrmPublishOptions& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle(QStringLiteral("Publishing Options"));
  setFont(QFont(QStringLiteral("Tahoma")));
  // Set before the dialog is shown, so Cancel, Escape or closing the window leaves it true; accept
  // clears it.
  form_.blnCancelled = true;
  auto* label = new QLabel(QStringLiteral("Project ID :"));
  label->setObjectName("lblProjectID");
  projectId_ = new QLineEdit(QString::fromStdString(form.projectId));
  projectId_->setObjectName("txtProjID");
  append_ = new QCheckBox(QStringLiteral("Append risks to the existing database"));
  append_->setObjectName("chkAppend");
  append_->setChecked(form.append);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName("cmdCancel");
  // accept is virtual, so this reaches the override below, which stores the boxes before the
  // dialog closes.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* idRow = new QHBoxLayout;
  idRow->addWidget(label);
  idRow->addWidget(projectId_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(idRow);
  layout->addWidget(append_);
  layout->addLayout(buttons);
}

void PublishOptionsWindow::accept() {
  form_.projectId = projectId_->text().toStdString();
  form_.append = append_->isChecked();
  form_.blnCancelled = false;
  QDialog::accept();
}

void ShowPublishOptions(FrmPublishOptions& form, QWidget* parent) {
  PublishOptionsWindow window(form, parent);
  window.exec();
}

}  // namespace quel::dbsaver
