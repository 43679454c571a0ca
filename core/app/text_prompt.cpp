#include "core/app/text_prompt.h"

#include "core/application_context.h"

namespace quel {

ITextPrompt* GetTextPrompt(ApplicationContext& context) { return dynamic_cast<ITextPrompt*>(&context.Prompt()); }

TextPromptAnswer AskTextThroughContext(ApplicationContext& context, const TextPromptRequest& request) {
  if (ITextPrompt* prompt = GetTextPrompt(context)) return prompt->AskText(request);
  context.m_strLastError = request.caption.empty() ? request.label : request.caption + ": " + request.label;
  return TextPromptAnswer{request.defaultResult, request.initialText};
}

}  // namespace quel
