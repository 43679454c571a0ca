#pragma once
// A prompt for the plan services' dialog tests: messages are recorded and
// take their default answer; every text request (a password, its
// verification) shows the program's real text dialog, which the next
// scripted action works as a user would.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/app/text_prompt.h"
#include "core/prompt.h"
#include "platform/ui/text_prompt_dialog.h"

namespace quel {

class WidgetAnsweredPrompt final : public IPrompt, public ITextPrompt {
 public:
  using DialogAction = std::function<void(TextPromptDialog& dialog)>;
  void ScriptText(DialogAction action) { actions_.push_back(std::move(action)); }

  PromptAnswer Ask(const PromptRequest& request) override {
    messages.push_back(request.text);
    return PromptAnswer{request.defaultResult, false};
  }
  TextPromptAnswer AskText(const TextPromptRequest& request) override {
    requests.push_back(request);
    TextPromptDialog dialog(request);
    DialogAction action = [](TextPromptDialog& shown) { shown.CancelButton()->click(); };
    if (!actions_.empty()) {
      action = std::move(actions_.front());
      actions_.pop_front();
    }
    QTimer::singleShot(0, &dialog, [&dialog, action] { action(dialog); });
    return dialog.Ask();
  }

  std::vector<std::string> messages;
  std::vector<TextPromptRequest> requests;

 private:
  std::deque<DialogAction> actions_;
};

// Types the text into the dialog's edit (replacing what it holds) and
// presses the button.
inline WidgetAnsweredPrompt::DialogAction TypeAndPress(std::string text, QPushButton* (TextPromptDialog::*button)() const) {
  return [text = std::move(text), button](TextPromptDialog& dialog) {
    dialog.Edit()->selectAll();
    QTest::keyClick(dialog.Edit(), Qt::Key_Delete);
    QTest::keyClicks(dialog.Edit(), QString::fromStdString(text));
    (dialog.*button)()->click();
  };
}

}  // namespace quel
