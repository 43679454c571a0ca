#include "core/app/choice_prompt.h"

#include "core/app/headless_prompt.h"
#include "core/application_context.h"

namespace quel {

IChoicePrompt* GetChoicePrompt(ApplicationContext& context) {
  return dynamic_cast<IChoicePrompt*>(&context.Prompt());
}

ChoicePromptAnswer DefaultChoiceAnswer(const ChoicePromptRequest& request) {
  ChoicePromptAnswer answer;
  answer.result = request.defaultResult;
  for (std::size_t g = 0; g < request.groups.size(); ++g) {
    answer.selections.push_back(g < request.defaultSelections.size() ? request.defaultSelections[g]
                                                                     : request.groups[g].selected);
  }
  for (const ChoiceCheck& check : request.checks) answer.checks.push_back(check.checked);
  for (const ChoiceEdit& edit : request.edits) answer.texts.push_back(edit.text);
  return answer;
}

ChoicePromptAnswer AskChoiceThroughContext(ApplicationContext& context, const ChoicePromptRequest& request) {
  if (IChoicePrompt* prompt = GetChoicePrompt(context)) return prompt->AskChoice(request);
  return HeadlessPrompt(context).AskChoice(request);
}

}  // namespace quel
