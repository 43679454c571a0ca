#pragma once
// The prompt used when no user is present: every question, choice and text
// request takes its default answer and its text is kept as the application's
// last error.
#include "core/app/choice_prompt.h"
#include "core/app/text_prompt.h"
#include "core/prompt.h"

namespace quel {

class ApplicationContext;

class HeadlessPrompt final : public IPrompt, public IChoicePrompt, public ITextPrompt {
 public:
  explicit HeadlessPrompt(ApplicationContext& context) : context_(context) {}
  PromptAnswer Ask(const PromptRequest& request) override;
  // The default answer; "<caption>: <text>" becomes the last error.
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override;
  // The default result with the initial text; "<caption>: <label>" becomes
  // the last error.
  TextPromptAnswer AskText(const TextPromptRequest& request) override;

 private:
  ApplicationContext& context_;
};

}  // namespace quel
