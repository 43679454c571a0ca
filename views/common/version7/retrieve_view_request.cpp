/*
 * Builds the view-options question from the current switches and writes the user's answer back
 * into them. The two directions agree by position alone, so both walk the same switch table.
 */
#include "views/common/version7/retrieve_view_request.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "views/string_ids.h"

namespace quel {

ChoicePromptRequest RetrieveViewOptionsRequest(const std::string& viewName, const RetrieveViewOptions& options) {
  ChoicePromptRequest request;
  request.dialogId = kRetrieveViewOptionsDialog;
  request.caption = LoadResString(kStrRetrieveViewOptionsCaption);
  request.text = Format(LoadResString(kStrRetrieveViewName), viewName.c_str());
  for (const RetrieveViewSwitch& entry : kRetrieveViewSwitches)
    request.checks.push_back(ChoiceCheck{entry.key, options.Get(entry.key) != 0});
  request.defaultResult = kChoicePromptOk;
  return request;
}

bool TakeRetrieveViewOptionsAnswer(const ChoicePromptAnswer& answer, RetrieveViewOptions& options) {
  if (answer.result != kChoicePromptOk) return false;
  // An answer with fewer boxes leaves the remaining switches at their former values, and surplus
  // boxes are ignored.
  for (std::size_t n = 0; n < kRetrieveViewSwitches.size() && n < answer.checks.size(); ++n)
    options.Set(kRetrieveViewSwitches[n].key, answer.checks[n] ? 1 : 0);
  return true;
}

RetrieveViewOptionsAsk RetrieveViewOptionsPromptAsk(ApplicationContext& context, const std::string& viewName) {
  IChoicePrompt* prompt = GetChoicePrompt(context);
  if (prompt == nullptr) return {};
  // The prompt is held by bare pointer and must outlive the returned function, while the view name
  // is copied into it.
  return [prompt, viewName](RetrieveViewOptions& options) {
    return TakeRetrieveViewOptionsAnswer(prompt->AskChoice(RetrieveViewOptionsRequest(viewName, options)), options);
  };
}

}  // namespace quel
