#pragma once
// How a new register starts: the question "Risk Register" (dialog 3021)
// that the register window asks while it is made for a plan without a
// register, and the profile flag that skips it.
#include "core/app/choice_prompt.h"

namespace quel {

class ApplicationContext;

inline constexpr int kRegisterLoadOptionsDialog = 3021;

// The request: one group, in the dialog's order "Use standard risk
// register", "Import existing risk register", "Launch risk register
// wizard" (import greyed until its command exists), and the box
// "Don't show this again".
ChoicePromptRequest MakeRegisterLoadOptionsRequest();
// The choice (RegisterLoadChoice): none when the profile's "RiskRegister"
// "ShowLoadOptionsDlg" is 0 or the user cancels. OK writes the flag: 0
// with the box ticked, else 1; Cancel writes nothing.
int RunRegisterLoadOptions(ApplicationContext& context);

}  // namespace quel
