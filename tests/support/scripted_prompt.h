#pragma once
// A prompt for tests: answers from a script, in order, and records every
// request shown. With the script used up it answers with the request's default.
#include <deque>
#include <vector>

#include "core/prompt.h"

namespace quel {

class ScriptedPrompt final : public IPrompt {
 public:
  void Script(PromptResult result, bool dontTellMeAgain = false) { answers_.push_back({result, dontTellMeAgain}); }
  PromptAnswer Ask(const PromptRequest& request) override;

  const std::vector<PromptRequest>& Shown() const { return shown_; }
  bool ScriptUsedUp() const { return answers_.empty(); }

 private:
  std::deque<PromptAnswer> answers_;
  std::vector<PromptRequest> shown_;
};

}  // namespace quel
