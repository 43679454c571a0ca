/*
 * Tries the shell first and, only when that reports failure, builds one message that becomes the
 * context's last error before it is shown in an Ok-only prompt, whose answer is ignored.
 */
#include "platform/open_document.h"

#include <string>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "platform/string_ids.h"

namespace quel {

bool OpenDocumentOrSay(ApplicationContext& context, const std::filesystem::path& file) {
  if (context.Shell().OpenDocument(file)) return true;
  PromptRequest request;
  request.text = Format(LoadResString(kStrNoProgramToShowFile), file.string());
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Information;
  request.defaultResult = PromptResult::Ok;
  context.m_strLastError = request.text;
  context.Prompt().Ask(request);
  return false;
}

}  // namespace quel
