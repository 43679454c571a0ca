/*
 * Builds a prompt request with the add-in's title as the fallback caption and returns the user's
 * answer.
 */
#include "companions/msp_addin/addin_messages.h"

#include "companions/msp_addin/addin_commands.h"

namespace quel {

PromptResult ShowAddinMessage(IPrompt& prompt, std::string text, PromptIcon icon, PromptButtons buttons,
                              std::string caption) {
  PromptRequest request;
  request.text = std::move(text);
  request.caption = caption.empty() ? std::string(kAddinTitle) : std::move(caption);
  request.buttons = buttons;
  request.icon = icon;
  // Where Cancel is offered beside Ok, it is the default result; other button sets default to Ok.
  request.defaultResult = buttons == PromptButtons::OkCancel ? PromptResult::Cancel : PromptResult::Ok;
  return prompt.Ask(request).result;
}

}  // namespace quel
