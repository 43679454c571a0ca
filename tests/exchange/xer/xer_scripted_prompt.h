#pragma once
// A prompt for the XER import tests: message boxes and choice requests are
// answered from scripts in order (a used-up script gives the request's
// default) and everything shown is logged in the order it was shown: a
// message box by its text, a choice request by "choice:" and its caption.
#include <deque>
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"
#include "core/prompt.h"

namespace quel {

class XerScriptedPrompt final : public IPrompt, public IChoicePrompt {
 public:
  // OK with these selections; check boxes and edits given replace the
  // opening ones, the others stay as they open.
  void ScriptChoice(std::vector<int> selections, std::vector<bool> checks = {}, std::vector<std::string> texts = {}) {
    choiceAnswers_.push_back({kChoicePromptOk, std::move(selections), std::move(checks), std::move(texts)});
  }
  void ScriptCancel() { choiceAnswers_.push_back({kChoicePromptCancel, {}, {}, {}}); }

  PromptAnswer Ask(const PromptRequest& request) override {
    log_.push_back(request.text);
    messages_.push_back(request);
    return PromptAnswer{request.defaultResult, false};
  }
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override {
    log_.push_back("choice:" + request.caption);
    choices_.push_back(request);
    if (choiceAnswers_.empty()) return DefaultChoiceAnswer(request);
    ChoicePromptAnswer answer = choiceAnswers_.front();
    choiceAnswers_.pop_front();
    const ChoicePromptAnswer opening = DefaultChoiceAnswer(request);
    if (answer.checks.empty()) answer.checks = opening.checks;
    if (answer.texts.empty()) answer.texts = opening.texts;
    if (answer.selections.empty()) answer.selections = opening.selections;
    return answer;
  }

  const std::vector<std::string>& Log() const { return log_; }
  const std::vector<PromptRequest>& Messages() const { return messages_; }
  const std::vector<ChoicePromptRequest>& Choices() const { return choices_; }

 private:
  std::deque<ChoicePromptAnswer> choiceAnswers_;
  std::vector<std::string> log_;
  std::vector<PromptRequest> messages_;
  std::vector<ChoicePromptRequest> choices_;
};

}  // namespace quel
