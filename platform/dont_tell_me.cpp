/*
 * Decides whether a message may be skipped, and stores the user's wish to skip it.
 * AskWithDontTellMe first looks for a stored answer, shows the prompt only if there is none, and
 * then saves the new choice. Reading and saving both go through DontTellMeRuleOf, so one key has
 * the same meaning in both directions. A change to one switch needs the matching change in the
 * other.
 */
#include "platform/dont_tell_me.h"

#include <array>
#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/text.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

struct KeyRule {
  std::string_view key;
  DontTellMeRule rule;
};

// The keys of the shared message dialogs and of the messages that callers
// show with a check box of their own.
constexpr std::array kKeyRules{
    KeyRule{"Blankplan", DontTellMeRule::SuppressAnswersCancel},
    KeyRule{"TemplateBlankplan", DontTellMeRule::SuppressAnswersCancel},
    KeyRule{"v7ImportBudgetCost", DontTellMeRule::SuppressAnswersCancel},
    KeyRule{"vantryImportProjSpecACTs", DontTellMeRule::SuppressAnswersCancel},
    KeyRule{"VantryUpdateWarning", DontTellMeRule::SuppressAnswersCancel},
    KeyRule{"RiskPercentileTaskField", DontTellMeRule::SuppressAnswersCancel},
    KeyRule{"AcceptMitigationResponse", DontTellMeRule::SuppressAnswersCancel},
    KeyRule{"Warn_No_AS", DontTellMeRule::ReverseSense},
    KeyRule{"GoOrCancel", DontTellMeRule::RememberBoxState},
};

// Works as a range test only while the PromptResult values from Ok to YesToAll have no gaps. A
// missing key is read as 0, so 0 must stay outside the range.
bool IsPromptResult(int value) {
  return value >= static_cast<int>(PromptResult::Ok) && value <= static_cast<int>(PromptResult::YesToAll);
}

}  // namespace

DontTellMeRule DontTellMeRuleOf(std::string_view key) {
  // Case is ignored here, so "goorcancel" gets the rule of "GoOrCancel".
  for (const KeyRule& entry : kKeyRules)
    if (EqualsNoCase(entry.key, key)) return entry.rule;
  return DontTellMeRule::RememberAnswer;
}

bool FindSuppressedAnswer(const Profile* profile, std::string_view key, PromptResult& answer) {
  // On each false return `answer` is left as the caller set it.
  if (profile == nullptr || key.empty()) return false;
  switch (DontTellMeRuleOf(key)) {
    case DontTellMeRule::SuppressAnswersCancel:
      if (profile->GetProfileInt(kDontTellMeSection, key, 0) == 0) return false;
      answer = PromptResult::Cancel;
      return true;
    case DontTellMeRule::ReverseSense:
      // The default is 1 here, not 0, so that a missing key shows the message.
      if (profile->GetProfileInt(kDontTellMeSection, key, 1) != 0) return false;
      answer = PromptResult::Ok;
      return true;
    case DontTellMeRule::RememberBoxState:
      if (profile->GetProfileInt(kDontTellMeSection, key, 0) == 0) return false;
      answer = PromptResult::Ok;
      return true;
    case DontTellMeRule::RememberAnswer: {
      // A value that is no answer at all (edited by hand) does not silence the message.
      const int stored = profile->GetProfileInt(kDontTellMeSection, key, 0);
      if (!IsPromptResult(stored)) return false;
      answer = static_cast<PromptResult>(stored);
      return true;
    }
  }
  return false;
}

bool SaveDontTellMeChoice(Profile* profile, std::string_view key, const PromptAnswer& answer) {
  if (profile == nullptr || key.empty()) return true;
  switch (DontTellMeRuleOf(key)) {
    case DontTellMeRule::SuppressAnswersCancel:
      // Cancel is the one button that does not save the choice.
      if (!answer.dontTellMeAgain || answer.result == PromptResult::Cancel) return true;
      return profile->WriteProfileInt(kDontTellMeSection, key, 1);
    case DontTellMeRule::ReverseSense:
      // An unticked box writes nothing and counts as success; false comes only from a failed
      // write.
      return !answer.dontTellMeAgain || profile->WriteProfileInt(kDontTellMeSection, key, 0);
    case DontTellMeRule::RememberBoxState:
      return profile->WriteProfileInt(kDontTellMeSection, key, answer.dontTellMeAgain ? 1 : 0);
    case DontTellMeRule::RememberAnswer:
      // Cancel is stored too under this rule: it is saved as 2, and the next lookup answers
      // Cancel.
      return !answer.dontTellMeAgain ||
             profile->WriteProfileInt(kDontTellMeSection, key, static_cast<int>(answer.result));
  }
  return true;
}

PromptAnswer AskWithDontTellMe(ApplicationContext& context, const PromptRequest& request) {
  Profile* profile = context.GetProfile();
  PromptResult hidden = PromptResult::Ok;
  // This must come before Ask, or the message would appear despite the stored choice. Both helpers
  // accept a null profile.
  if (FindSuppressedAnswer(profile, request.dontTellMeKey, hidden)) return PromptAnswer{hidden, true};
  const PromptAnswer answer = context.Prompt().Ask(request);
  // A profile that cannot be written only means the message comes again.
  SaveDontTellMeChoice(profile, request.dontTellMeKey, answer);
  return answer;
}

}  // namespace quel
