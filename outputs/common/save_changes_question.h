#pragma once
// The question a results window asks when it closes with changed settings:
// Yes saves them, No closes without, Cancel keeps the window open.
#include "core/prompt.h"

namespace quel {

// `text` is the string-table number of the window's question.
PromptResult AskToSaveChanges(IPrompt& prompt, unsigned text);

}  // namespace quel
