/*
 * Answers each prompt at once from the request's own defaults, leaving the question behind in the
 * context's last error, where a later prompt overwrites it.
 */
#include "core/app/headless_prompt.h"

#include "core/application_context.h"

namespace quel {

namespace {

std::string CaptionAndText(const std::string& caption, const std::string& text) {
  // Caption "Plan" and text "Open?" give "Plan: Open?"; an empty caption adds no stray colon.
  return caption.empty() ? text : caption + ": " + text;
}

}  // namespace

// Unlike the other two requests, this one keeps the text alone, without its caption.
PromptAnswer HeadlessPrompt::Ask(const PromptRequest& request) {
  context_.m_strLastError = request.text;
  return PromptAnswer{request.defaultResult, false};
}

ChoicePromptAnswer HeadlessPrompt::AskChoice(const ChoicePromptRequest& request) {
  context_.m_strLastError = CaptionAndText(request.caption, request.text);
  return DefaultChoiceAnswer(request);
}

TextPromptAnswer HeadlessPrompt::AskText(const TextPromptRequest& request) {
  context_.m_strLastError = CaptionAndText(request.caption, request.label);
  return TextPromptAnswer{request.defaultResult, request.initialText};
}

}  // namespace quel
