/*
 * Asks how a new risk register should start and turns the answer into a load choice.
 * RunRegisterLoadOptions first looks at the profile flag, then puts the request from
 * MakeRegisterLoadOptionsRequest to the user through the context, and on OK stores the flag for
 * the next time.
 */
#include "register/window/register_load_options.h"

#include "core/application_context.h"
#include "platform/profile/profile.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr std::string_view kLoadOptionsSection = "RiskRegister";
constexpr std::string_view kLoadOptionsKey = "ShowLoadOptionsDlg";
// The choice of each radio button, in the dialog's order.
constexpr int kChoiceByOption[] = {kRegisterLoadStandard, kRegisterLoadImport, kRegisterLoadWizard};

}  // namespace

ChoicePromptRequest MakeRegisterLoadOptionsRequest() {
  ChoicePromptRequest request;
  request.dialogId = kRegisterLoadOptionsDialog;
  request.caption = "Risk Register";
  ChoiceGroup group;
  group.label = "Please select from the following options";
  // The position in this list is what the answer returns, so it must keep the order of
  // kChoiceByOption: index 1 gives kRegisterLoadImport.
  group.options = {"Use standard risk register", "Import existing risk register", "Launch risk register wizard"};
  group.selected = 0;
  group.optionEnabled = {true, true, true};
  request.groups.push_back(group);
  request.checks.push_back({"Don't show this again", false, true});
  request.defaultResult = kChoicePromptOk;
  return request;
}

int RunRegisterLoadOptions(ApplicationContext& context) {
  Profile* profile = context.GetProfile();
  // A missing flag reads as 1, so the question is asked until the box has been ticked. Without a
  // profile it is asked each time.
  if (profile != nullptr && profile->GetProfileInt(kLoadOptionsSection, kLoadOptionsKey, 1) == 0) return kRegisterLoadNone;
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MakeRegisterLoadOptionsRequest());
  if (answer.result != kChoicePromptOk) return kRegisterLoadNone;
  // Stays so if OK comes with no usable selection; the flag is still written then. The upper bound
  // 3 must follow the size of kChoiceByOption.
  int choice = kRegisterLoadNone;
  if (!answer.selections.empty() && answer.selections[0] >= 0 && answer.selections[0] < 3)
    choice = kChoiceByOption[answer.selections[0]];
  const bool dontShow = !answer.checks.empty() && answer.checks[0];
  if (profile != nullptr) profile->WriteProfileInt(kLoadOptionsSection, kLoadOptionsKey, dontShow ? 0 : 1);
  return choice;
}

}  // namespace quel
