/*
 * Finds the text-asking side of the context's prompt, or falls back to a temporary headless
 * prompt.
 */
#include "core/app/text_prompt.h"

#include "core/app/headless_prompt.h"
#include "core/application_context.h"

namespace quel {

// A cross-cast: it succeeds when the prompt object also implements ITextPrompt.
ITextPrompt* GetTextPrompt(ApplicationContext& context) { return dynamic_cast<ITextPrompt*>(&context.Prompt()); }

TextPromptAnswer AskTextThroughContext(ApplicationContext& context, const TextPromptRequest& request) {
  if (ITextPrompt* prompt = GetTextPrompt(context)) return prompt->AskText(request);
  return HeadlessPrompt(context).AskText(request);
}

}  // namespace quel
