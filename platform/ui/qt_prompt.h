#pragma once
// The prompt of the Qt program: the engine's questions as message boxes with
// their button sets, a "Don't tell me about this again" box when the message
// offers one, and the Yes / Yes to All / No / Cancel dialog; and the choices
// an engine step asks for, as a dialog of radio groups and check boxes.
#include <functional>
#include <map>

#include "core/app/choice_prompt.h"
#include "core/prompt.h"

class QWidget;

namespace quel {

class QtPrompt final : public IPrompt, public IChoicePrompt {
 public:
  // Message boxes belong to the main window once there is one.
  void SetParentWindow(QWidget* parent) { parent_ = parent; }
  PromptAnswer Ask(const PromptRequest& request) override;
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override;

  // The dialog that answers the requests naming `dialogId`, in place of the
  // plain dialog of radio groups.
  using ChoiceDialog = std::function<ChoicePromptAnswer(const ChoicePromptRequest&, QWidget* parent)>;
  void SetChoiceDialog(int dialogId, ChoiceDialog dialog) { dialogs_[dialogId] = std::move(dialog); }

 private:
  QWidget* parent_ = nullptr;
  std::map<int, ChoiceDialog> dialogs_;
};

}  // namespace quel
