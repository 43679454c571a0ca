#pragma once
// The designer's messages: message boxes over its window, titled with the
// program's name when the engine gives no caption.
#include <memory>

#include "core/prompt.h"

class QWidget;

namespace quel {

class QtPrompt;

class DesignerPrompt final : public IPrompt {
 public:
  DesignerPrompt();
  ~DesignerPrompt() override;
  void SetParentWindow(QWidget* parent);
  PromptAnswer Ask(const PromptRequest& request) override;

 private:
  std::unique_ptr<QtPrompt> boxes_;
};

}  // namespace quel
