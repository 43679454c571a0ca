#pragma once
// A prompt for document tests that also answers choice requests
// (core/app/choice_prompt.h): message boxes and choice requests are answered
// from two scripts, in order, and every request shown is recorded. A used-up
// script answers with the request's default.
#include <deque>
#include <vector>

#include "core/app/choice_prompt.h"
#include "core/prompt.h"

namespace quel {

class ScriptedChoicePrompt final : public IPrompt, public IChoicePrompt {
 public:
  void Script(PromptResult result) { messageAnswers_.push_back(result); }
  // OK with these options chosen per group (check boxes as they open).
  void ScriptChoice(std::vector<int> selections, std::vector<bool> checks = {}) {
    choiceAnswers_.push_back({kChoicePromptOk, std::move(selections), std::move(checks), {}});
  }
  void ScriptCancel() { choiceAnswers_.push_back({kChoicePromptCancel, {}, {}, {}}); }

  PromptAnswer Ask(const PromptRequest& request) override {
    messages_.push_back(request);
    if (messageAnswers_.empty()) return PromptAnswer{request.defaultResult, false};
    const PromptResult result = messageAnswers_.front();
    messageAnswers_.pop_front();
    return PromptAnswer{result, false};
  }
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override {
    choices_.push_back(request);
    if (choiceAnswers_.empty()) return DefaultChoiceAnswer(request);
    ChoicePromptAnswer answer = choiceAnswers_.front();
    choiceAnswers_.pop_front();
    if (answer.checks.empty()) {
      for (const ChoiceCheck& check : request.checks) answer.checks.push_back(check.checked);
    }
    return answer;
  }

  const std::vector<PromptRequest>& Messages() const { return messages_; }
  const std::vector<ChoicePromptRequest>& Choices() const { return choices_; }

 private:
  std::deque<PromptResult> messageAnswers_;
  std::deque<ChoicePromptAnswer> choiceAnswers_;
  std::vector<PromptRequest> messages_;
  std::vector<ChoicePromptRequest> choices_;
};

}  // namespace quel
