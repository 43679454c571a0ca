/*
 * Builds a one-line text prompt from a request and returns the typed text with the result of the
 * button that closed it. Each button ends the dialog through done() with its own code, and Ask
 * runs the dialog and reads that code back.
 */
#include "platform/ui/text_prompt_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel {

TextPromptDialog::TextPromptDialog(const TextPromptRequest& request, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(request.caption));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QString::fromStdString(request.label), this);
  label->setWordWrap(true);
  layout->addWidget(label);
  edit_ = new QLineEdit(QString::fromStdString(request.initialText), this);
  edit_->setObjectName(QStringLiteral("text"));
  if (request.masked) edit_->setEchoMode(QLineEdit::Password);
  // Selected, so that typing replaces the initial text.
  edit_->selectAll();
  label->setBuddy(edit_);
  layout->addWidget(edit_);
  if (!request.information.empty()) layout->addWidget(new QLabel(QString::fromStdString(request.information), this));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  // Enter in the edit presses this button.
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  connect(ok_, &QPushButton::clicked, this, [this] { done(kTextPromptOk); });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(kTextPromptCancel); });
  if (!request.extraButtonText.empty()) {
    extra_ = new QPushButton(QString::fromStdString(request.extraButtonText), this);
    buttons->addWidget(extra_);
    // The result is captured by value, since the request is only a reference and may be gone when
    // the button is clicked.
    connect(extra_, &QPushButton::clicked, this, [this, result = request.extraButtonResult] { done(result); });
  }
  layout->addLayout(buttons);
  edit_->setFocus();
}

// The text comes back with every result, Cancel included, so a caller must look at the result
// before using it.
TextPromptAnswer TextPromptDialog::Ask() {
  const int result = exec();
  // Closing the window is Cancel.
  return TextPromptAnswer{result == QDialog::Rejected ? kTextPromptCancel : result, edit_->text().toStdString()};
}

}  // namespace quel
