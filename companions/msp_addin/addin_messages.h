#pragma once
// The add-in's message boxes: its title unless another is given.
#include <string>

#include "core/prompt.h"

namespace quel {

PromptResult ShowAddinMessage(IPrompt& prompt, std::string text, PromptIcon icon,
                              PromptButtons buttons = PromptButtons::Ok, std::string caption = {});

}  // namespace quel
