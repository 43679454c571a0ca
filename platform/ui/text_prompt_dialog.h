#pragma once
// The dialog of a typed text request (such as a plan's "Password" prompt and
// its verification): the label, a possibly masked edit holding the request's
// text selected, an information line, OK, Cancel and the request's extra
// button, each closing the dialog with its result.
#include <QDialog>

#include "core/app/text_prompt.h"

class QLineEdit;
class QPushButton;

namespace quel {

class TextPromptDialog final : public QDialog {
 public:
  explicit TextPromptDialog(const TextPromptRequest& request, QWidget* parent = nullptr);

  QLineEdit* Edit() const { return edit_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  // Null when the request has no extra button.
  QPushButton* ExtraButton() const { return extra_; }

  // Shows the dialog modally and gives its answer.
  TextPromptAnswer Ask();

 private:
  QLineEdit* edit_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* extra_ = nullptr;
};

}  // namespace quel
