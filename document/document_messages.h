#pragma once
// A message box of the plan document, captioned with the application's
// title. The text is kept as the application's last error, so automation
// callers can read why a step did not happen.
#include <string>

#include "core/prompt.h"

namespace quel {

class ApplicationContext;

struct DocumentMessage {
  std::string text;
  PromptResult result = PromptResult::Ok;
};

DocumentMessage ShowDocumentMessage(ApplicationContext& context, std::string text,
                                    PromptButtons buttons = PromptButtons::Ok,
                                    PromptIcon icon = PromptIcon::Warning,
                                    PromptResult defaultResult = PromptResult::Ok);

}  // namespace quel
