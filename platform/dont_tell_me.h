#pragma once
// Messages that offer "Do not display this message again". The user's answer
// is kept in the profile, section "dont_tell_me", under the request's key, as
// the integer value of its PromptResult (Ok = 1, Cancel = 2, ... YesToAll = 8;
// 0 or a missing value means "ask").
#include <string_view>

#include "core/prompt.h"

namespace quel {

class ApplicationContext;

inline constexpr std::string_view kDontTellMeSection = "dont_tell_me";

// Asks through the context's prompt unless the user earlier chose not to be
// asked this question again; then the answer given at that time comes back
// (with dontTellMeAgain set) and nothing is shown. A request without a key, or
// a context without a profile, always asks.
PromptAnswer AskWithDontTellMe(ApplicationContext& context, const PromptRequest& request);

}  // namespace quel
