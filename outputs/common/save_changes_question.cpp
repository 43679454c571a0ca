/*
 * Asks with No preset as the default result and hands back the prompt's answer unchanged, leaving
 * the saving to the caller.
 */
#include "outputs/common/save_changes_question.h"

#include "core/resource_strings.h"

namespace quel {

PromptResult AskToSaveChanges(IPrompt& prompt, unsigned text) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.buttons = PromptButtons::YesNoCancel;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::No;
  return prompt.Ask(request).result;
}

}  // namespace quel
