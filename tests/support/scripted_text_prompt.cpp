/*
 * Answers message boxes and text requests from two separate queues. Neither script fixes the order
 * between the two kinds; only the shared log shows it.
 */
#include "tests/support/scripted_text_prompt.h"

namespace quel {

PromptAnswer ScriptedTextPrompt::Ask(const PromptRequest& request) {
  messages_.push_back(request);
  log_.push_back({false, request.text});
  if (messageAnswers_.empty()) return PromptAnswer{request.defaultResult, false};
  const PromptResult result = messageAnswers_.front();
  messageAnswers_.pop_front();
  // The message script holds results alone, so the second member is false here.
  return PromptAnswer{result, false};
}

TextPromptAnswer ScriptedTextPrompt::AskText(const TextPromptRequest& request) {
  textRequests_.push_back(request);
  log_.push_back({true, request.caption});
  // Without a scripted answer the initial text comes back unchanged.
  if (textAnswers_.empty()) return TextPromptAnswer{request.defaultResult, request.initialText};
  TextPromptAnswer answer = textAnswers_.front();
  textAnswers_.pop_front();
  return answer;
}

std::vector<std::string> ScriptedTextPrompt::MessageTexts() const {
  std::vector<std::string> texts;
  for (const PromptRequest& request : messages_) texts.push_back(request.text);
  return texts;
}

}  // namespace quel
