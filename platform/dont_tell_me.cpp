#include "platform/dont_tell_me.h"

#include "core/application_context.h"
#include "platform/profile.h"

namespace quel {

namespace {

bool IsPromptResult(int value) {
  return value >= static_cast<int>(PromptResult::Ok) && value <= static_cast<int>(PromptResult::YesToAll);
}

}  // namespace

PromptAnswer AskWithDontTellMe(ApplicationContext& context, const PromptRequest& request) {
  Profile* profile = request.dontTellMeKey.empty() ? nullptr : context.GetProfile();
  if (profile) {
    // A value that is no answer at all (edited by hand) does not silence the question.
    const int stored = profile->GetProfileInt(kDontTellMeSection, request.dontTellMeKey, 0);
    if (IsPromptResult(stored)) return PromptAnswer{static_cast<PromptResult>(stored), true};
  }
  const PromptAnswer answer = context.Prompt().Ask(request);
  // A profile that cannot be written only means the question comes again.
  if (profile && answer.dontTellMeAgain)
    profile->WriteProfileInt(kDontTellMeSection, request.dontTellMeKey, static_cast<int>(answer.result));
  return answer;
}

}  // namespace quel
