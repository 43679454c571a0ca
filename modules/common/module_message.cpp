/*
 * Turns a module's title and text into one prompt request and hands back only the result part of
 * the answer.
 */
#include "modules/common/module_message.h"

#include "modules/common/module_host.h"

namespace quel {

PromptResult ShowModuleMessage(std::string_view moduleTitle, std::string text, PromptButtons buttons,
                               PromptIcon icon) {
  ModuleHost* host = CurrentModuleHost();
  // A host may be set and still lack a prompt, so both pointers are tested.
  if (host == nullptr || host->prompt == nullptr) {
    WriteModuleLog(std::string(moduleTitle) + ": " + text);
    return PromptResult::Ok;
  }
  PromptRequest request;
  request.text = std::move(text);
  request.caption = std::string(moduleTitle);
  request.buttons = buttons;
  request.icon = icon;
  return host->prompt->Ask(request).result;
}

}  // namespace quel
