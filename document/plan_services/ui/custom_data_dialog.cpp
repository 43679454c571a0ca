/*
 * Shows one named text at a time and passes what the user does to model_, which decides what is
 * allowed next. Choosing a name reloads the text, typing hands the whole new text to the model,
 * and Save calls the model's Save(); each of these ends in ApplyState(), which sets the controls
 * from the model. The flag showing_ separates the dialog's own text changes from the user's.
 */
#include "document/plan_services/ui/custom_data_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel {

CustomDataDialog::CustomDataDialog(CBrenmoDoc& plan, QWidget* parent) : QDialog(parent), model_(plan) {
  setWindowTitle(QStringLiteral("User Defined Plan Data"));
  names_ = new QComboBox(this);
  for (const std::string& name : model_.GetNames()) names_->addItem(QString::fromStdString(name));
  text_ = new QPlainTextEdit(this);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  save_ = new QPushButton(QStringLiteral("Save"), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);

  auto* top = new QHBoxLayout;
  top->addWidget(names_, 1);
  top->addWidget(save_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(text_, 1);
  layout->addWidget(buttons);
  resize(520, 380);

  // Connected after the names were added, because adding the first item already changes the
  // current index. The entry to start with is shown by the ShowEntry() call at the end instead.
  connect(names_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (showing_ || !model_.Select(index)) return;
    ShowEntry();
  });
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    if (showing_) return;
    model_.EditText(text_->toPlainText().toStdString());
    ApplyState();
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    model_.Save();
    ApplyState();
  });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ShowEntry();
}

void CustomDataDialog::ShowEntry() {
  // setPlainText emits textChanged before it returns; without the flag the loaded text would go to
  // EditText as if the user had typed it.
  showing_ = true;
  text_->setPlainText(QString::fromStdString(model_.GetText()));
  showing_ = false;
  ApplyState();
}

void CustomDataDialog::ApplyState() {
  save_->setEnabled(model_.IsSaveEnabled());
  names_->setEnabled(model_.IsChoiceEnabled());
  // Without an entry there is nothing to edit, and nothing may be stored.
  text_->setReadOnly(!model_.IsEditEnabled());
}

void CustomDataDialog::accept() {
  // Runs before the dialog closes. Cancel goes to reject() and so never reaches the model.
  model_.Ok();
  QDialog::accept();
}

void RunCustomDataDialog(CBrenmoDoc& plan, QWidget* parent) {
  CustomDataDialog dialog(plan, parent);
  dialog.exec();
}

}  // namespace quel
