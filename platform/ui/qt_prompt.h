#pragma once
// The prompt of the Qt program: the engine's questions as message boxes with
// their button sets, a "Don't tell me about this again" box when the message
// offers one, and the Yes / Yes to All / No / Cancel dialog.
#include "core/prompt.h"

class QWidget;

namespace quel {

class QtPrompt final : public IPrompt {
 public:
  // Message boxes belong to the main window once there is one.
  void SetParentWindow(QWidget* parent) { parent_ = parent; }
  PromptAnswer Ask(const PromptRequest& request) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace quel
