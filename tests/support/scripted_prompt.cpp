/*
 * Plays queued answers back one by one, keeping each request even when its default answers it.
 */
#include "tests/support/scripted_prompt.h"

namespace quel {

PromptAnswer ScriptedPrompt::Ask(const PromptRequest& request) {
  shown_.push_back(request);
  if (answers_.empty()) return PromptAnswer{request.defaultResult, false};
  const PromptAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace quel
