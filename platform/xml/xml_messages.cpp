/*
 * Turns operations and errors of the XML layer into status texts and prompts, each of which is
 * skipped when there is no context.
 */
#include "platform/xml/xml_messages.h"

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "platform/string_ids.h"

namespace quel {
XmlBusyScope::XmlBusyScope(const ApplicationContext* context, unsigned int statusText) : context_(context) {
  if (context_ == nullptr) return;
  context_->SetWaitCursor(true);
  context_->SetStatusText(LoadResString(statusText));
}

XmlBusyScope::~XmlBusyScope() {
  if (context_ == nullptr) return;
  // Clears the status text instead of restoring an earlier one, so the end of an inner scope also
  // blanks the text of an outer one.
  context_->SetStatusText({});
  context_->SetWaitCursor(false);
}

void ShowXmlMessage(ApplicationContext* context, const std::string& text, const std::string& caption) {
  if (context == nullptr) return;
  PromptRequest request;
  request.text = text;
  request.caption = caption.empty() ? LoadResString(kStrApplicationTitle) : caption;
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Error;
  request.defaultResult = PromptResult::Ok;
  context->Prompt().Ask(request);
}

void ShowXmlParseError(ApplicationContext* context, const XmlParseError& error) {
  // The argument order has to match the placeholders of the string-table text; filePosition is not
  // passed.
  ShowXmlMessage(context, Format(LoadResString(kStrParseError), error.code, error.reason, error.line,
                                 error.linePosition, error.sourceText, error.url));
}

}  // namespace quel
