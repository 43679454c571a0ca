#pragma once
// Messages that offer "Don't tell me about this again". The choice is kept in
// the profile, section "dont_tell_me", under the message's key, and each key
// follows one rule, fixed by the table in dont_tell_me.cpp:
// - SuppressAnswersCancel: a ticked box is saved as 1 by the buttons that
//   save the choice (all but Cancel); while the value is non-zero the
//   message is not shown and answers Cancel (2).
// - ReverseSense: the value is 1 (or missing) while the message shows; a
//   ticked box writes 0; while it is 0 the message is not shown and answers OK.
// - RememberBoxState: the one OK button writes the box's state, 1 or 0; while
//   the value is non-zero the message is not shown and answers OK.
// - RememberAnswer (every key not in the table): a ticked box saves the
//   answer given (its PromptResult value); while a valid answer is stored the
//   message is not shown and answers it.
#include <string_view>

#include "core/prompt.h"

namespace quel {

class ApplicationContext;
class Profile;

inline constexpr std::string_view kDontTellMeSection = "dont_tell_me";

enum class DontTellMeRule { RememberAnswer, SuppressAnswersCancel, ReverseSense, RememberBoxState };

DontTellMeRule DontTellMeRuleOf(std::string_view key);

// The answer of a message the user chose not to see again; none when the
// message is to be shown (always so without a key or a profile).
bool FindSuppressedAnswer(const Profile* profile, std::string_view key, PromptResult& answer);
// Keeps the user's choice after the message was shown and answered; false
// only when the profile could not be written.
bool SaveDontTellMeChoice(Profile* profile, std::string_view key, const PromptAnswer& answer);

// Asks through the context's prompt unless the user chose not to see the
// message again; then the key's hidden answer comes back (with
// dontTellMeAgain set) and nothing is shown. A request without a key, or a
// context without a profile, always asks.
PromptAnswer AskWithDontTellMe(ApplicationContext& context, const PromptRequest& request);

}  // namespace quel
