#pragma once
// The prompt used when no user is present: every question takes its default
// answer and its text is kept as the application's last error.
#include "core/prompt.h"

namespace quel {

class ApplicationContext;

class HeadlessPrompt final : public IPrompt {
 public:
  explicit HeadlessPrompt(ApplicationContext& context) : context_(context) {}
  PromptAnswer Ask(const PromptRequest& request) override;

 private:
  ApplicationContext& context_;
};

}  // namespace quel
