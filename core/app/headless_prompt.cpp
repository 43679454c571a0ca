#include "core/app/headless_prompt.h"

#include "core/application_context.h"

namespace quel {

PromptAnswer HeadlessPrompt::Ask(const PromptRequest& request) {
  context_.m_strLastError = request.text;
  return PromptAnswer{request.defaultResult, false};
}

}  // namespace quel
