#pragma once
// A prompt for tests that also answers text requests (core/app/text_prompt.h):
// message boxes and text requests are answered from two scripts, each in
// order, and everything shown is recorded in one log in the order it was
// shown. A used-up script answers with the request's default.
#include <deque>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "core/app/text_prompt.h"

namespace quel {

class ScriptedTextPrompt final : public IPrompt, public ITextPrompt {
 public:
  // One entry of the log: a message box (its text) or a text request (its
  // caption).
  struct Shown {
    bool textRequest = false;
    std::string text;
  };

  void Script(PromptResult result) { messageAnswers_.push_back(result); }
  void ScriptText(int result, std::string text = {}) { textAnswers_.push_back({result, std::move(text)}); }

  PromptAnswer Ask(const PromptRequest& request) override;
  TextPromptAnswer AskText(const TextPromptRequest& request) override;

  const std::vector<Shown>& Log() const { return log_; }
  const std::vector<PromptRequest>& Messages() const { return messages_; }
  const std::vector<TextPromptRequest>& TextRequests() const { return textRequests_; }
  // The texts of the message boxes shown, in order.
  std::vector<std::string> MessageTexts() const;
  bool ScriptsUsedUp() const { return messageAnswers_.empty() && textAnswers_.empty(); }

 private:
  std::deque<PromptResult> messageAnswers_;
  std::deque<TextPromptAnswer> textAnswers_;
  std::vector<Shown> log_;
  std::vector<PromptRequest> messages_;
  std::vector<TextPromptRequest> textRequests_;
};

}  // namespace quel
