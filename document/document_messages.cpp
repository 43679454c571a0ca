/*
 * Puts a captioned prompt to the user through the application context and hands back the answer
 * together with the text shown.
 */
#include "document/document_messages.h"

#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"

namespace quel {

DocumentMessage ShowDocumentMessage(ApplicationContext& context, std::string text, PromptButtons buttons,
                                    PromptIcon icon, PromptResult defaultResult) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = buttons;
  request.icon = icon;
  request.defaultResult = defaultResult;
  // Stored before asking, so the text is already there while the prompt waits.
  context.m_strLastError = text;
  DocumentMessage message;
  message.result = context.Prompt().Ask(request).result;
  message.text = std::move(text);
  return message;
}

}  // namespace quel
