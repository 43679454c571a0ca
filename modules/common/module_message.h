#pragma once
// A module's message boxes: through the program's prompt, captioned with
// the module's title.
#include <string>
#include <string_view>

#include "core/prompt.h"

namespace quel {

// The default answer (OK) without a host or prompt; the text then goes to
// the log so it is not lost.
PromptResult ShowModuleMessage(std::string_view moduleTitle, std::string text, PromptButtons buttons, PromptIcon icon);

}  // namespace quel
