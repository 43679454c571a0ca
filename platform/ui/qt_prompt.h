#pragma once
// The prompt of the Qt program: the engine's questions as message boxes with
// their button sets, a "Don't tell me about this again" box when the message
// offers one, and the Yes / Yes to All / No / Cancel dialog; and the choices
// an engine step asks for, as a dialog of radio groups and check boxes, or
// as the dialog of its own that a request names; and the texts it asks for.
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "core/app/choice_prompt.h"
#include "core/app/text_prompt.h"
#include "core/prompt.h"

class QWidget;

namespace quel {

class QtPrompt final : public IPrompt, public IChoicePrompt, public ITextPrompt {
 public:
  // The dialog that answers the choice requests naming its template.
  using ChoiceDialog = std::function<ChoicePromptAnswer(const ChoicePromptRequest& request, QWidget* parent)>;
  void SetChoiceDialog(int dialogId, ChoiceDialog dialog) { choiceDialogs_[dialogId] = std::move(dialog); }
  // The dialog that answers the text requests naming its template.
  using TextDialog = std::function<TextPromptAnswer(const TextPromptRequest& request, QWidget* parent)>;
  void SetTextDialog(int dialogId, TextDialog dialog) { textDialogs_[dialogId] = std::move(dialog); }

  // Message boxes belong to the main window once there is one.
  void SetParentWindow(QWidget* parent) { parent_ = parent; }
  // While `unattended` answers true (no window is visible), messages, and
  // the choice and text requests when `headless` answers them too, go to
  // `headless` instead: they take their default answers.
  void SetUnattended(std::function<bool()> unattended, std::shared_ptr<IPrompt> headless) {
    unattended_ = std::move(unattended);
    headless_ = std::move(headless);
  }
  PromptAnswer Ask(const PromptRequest& request) override;
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override;
  TextPromptAnswer AskText(const TextPromptRequest& request) override;

 private:
  QWidget* parent_ = nullptr;
  std::function<bool()> unattended_;
  std::shared_ptr<IPrompt> headless_;
  std::map<int, ChoiceDialog> choiceDialogs_;
  std::map<int, TextDialog> textDialogs_;
};

}  // namespace quel
