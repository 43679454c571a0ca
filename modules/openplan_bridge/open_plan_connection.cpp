// The connection to Open Plan: the login dialog, Open Plan's application
// object and its login, and the closing of the project and the connection;
// with the program's module settings and the plan's Open Plan project name.
#include <optional>

#include "core/prompt.h"
#include "modules/common/module_message.h"
#include "modules/openplan_bridge/open_plan_calls.h"
#include "modules/openplan_bridge/open_plan_forms.h"
#include "modules/openplan_bridge/open_plan_module.h"
#include "platform/automation/ipc/create_object.h"

namespace quel::openplan {

// One instance, built on the first call and kept until the program ends; every caller gets the
// same state.
OpenPlanModule& TheOpenPlanModule() {
  static OpenPlanModule module;
  return module;
}

Dispatch& ProgramApp(OpenPlanModule& module) { return ProgramApplication(module.programApplication); }

std::string GetModuleSettingText(OpenPlanModule& module, const std::string& moduleName, const std::string& section,
                                 const std::string& entry, const std::string& defaultValue) {
  return CallMethod(ProgramApp(module), "GetModuleSetting",
                    {Variant::Text(moduleName), Variant::Text(section), Variant::Text(entry),
                     Variant::Text(defaultValue)})
      .TextValue();
}

void SaveModuleSettingText(OpenPlanModule& module, const std::string& moduleName, const std::string& section,
                           const std::string& entry, const std::string& value) {
  CallMethod(ProgramApp(module), "SaveModuleSetting",
             {Variant::Text(moduleName), Variant::Text(section), Variant::Text(entry), Variant::Text(value)});
}

void ShowOpenPlanMessage(const std::string& text, int icon) {
  ShowModuleMessage(kOpenPlanModuleTitle, text, PromptButtons::Ok, static_cast<PromptIcon>(icon));
}

// Gives false for a cancelled dialog, an application object that cannot be created and a refused
// login; only the last shows a message. On true, OpenPlanApplication is set and stays set until
// CloseOpenPlan.
bool LoginToOpenPlan(OpenPlanModule& module) {
  {
    // The form lives only in this block. Its destructor sets LoginDialogClosed to true and
    // overwrites the typed password, so the flag must be tested and the values copied before the
    // block ends.
    OpenPlanLoginForm form(module);
    // No window for the dialog (no user to ask) reads as Cancel.
    if (!ShowOpenPlanForm(form) || form.g_bCancel || module.LoginDialogClosed) return false;
    module.OpenPlanUserId = form.txtUserID;
    module.OpenPlanPassword = form.txtPassword;
    module.RememberLogin = form.RememberMeCheck;
  }
  Ref<Dispatch> application;
  if (Failed(CreateObject("opp.application", application)) || !application) return false;
  module.OpenPlanApplication = application;
  // Stays 0 when the first read fails; the later comparison then sees any nonzero value as a
  // change and makes call 8.
  std::int32_t before = 0;
  try {
    before = OpLong(*application, 3);
  } catch (const AutomationFailure&) {
  }
  bool loggedIn = false;
  std::string reason;
  try {
    // The arguments are passed by reference, so they need named variables that outlive the call.
    Variant user = Variant::Text(module.OpenPlanUserId);
    Variant password = Variant::Text(module.OpenPlanPassword);
    // A plain false and a thrown failure both end in the message below, but only the failure adds
    // a reason to it.
    loggedIn = OpBool(*application, 19, {Variant::ByRef(user), Variant::ByRef(password)});
  } catch (const AutomationFailure& failure) {
    // A database that cannot be opened says why, on a line of its own.
    reason = FailureText(failure);
  }
  // The password has done its work; it stays nowhere.
  std::fill(module.OpenPlanPassword.begin(), module.OpenPlanPassword.end(), '\0');
  module.OpenPlanPassword.clear();
  if (!loggedIn) {
    ShowOpenPlanMessage(reason.empty() ? "Unsuccessful login to Deltek Open Plan"
                                       : "Unsuccessful login to Deltek Open Plan\n" + reason,
                        static_cast<int>(PromptIcon::Warning));
    // Dropping the reference again keeps a set OpenPlanApplication meaning a logged-in one.
    module.OpenPlanApplication = Ref<Dispatch>();
    return false;
  }
  // From here on the login stands: the remaining calls each ignore their failures, and the result
  // is true whatever they do.
  try {
    OpCall(*application, 10);
  } catch (const AutomationFailure&) {
  }
  try {
    if (OpLong(*application, 3) != before) OpCall(*application, 8);
  } catch (const AutomationFailure&) {
  }
  // "True" is the exact text the login form compares with when it is next built. The user id saved
  // is the one the application reports, not the one typed. Without the tick the stored id is
  // overwritten with an empty text, so the next dialog starts blank.
  try {
    if (module.RememberLogin) {
      SaveModuleSettingText(module, kLoginSettingsModule, "Login", "RememberMe", "True");
      SaveModuleSettingText(module, kLoginSettingsModule, "Login", "UserID", OpText(*application, 26));
    } else {
      SaveModuleSettingText(module, kLoginSettingsModule, "Login", "RememberMe", "False");
      SaveModuleSettingText(module, kLoginSettingsModule, "Login", "UserID", "");
    }
  } catch (const AutomationFailure&) {
  }
  return true;
}

// The project is closed before the application, and saved before it is closed. With neither object
// set nothing is called, so a second call does no harm.
void CloseOpenPlan(OpenPlanModule& module, bool saveChanges) {
  // Every step runs, so the connection ends even when the save fails; the
  // first failure is passed on afterwards.
  std::optional<AutomationFailure> failed;
  // Keeps the first failure only: if the save and the close both fail, the caller sees the one
  // from the save.
  const auto step = [&failed](Dispatch& object, DispId id) {
    try {
      OpCall(object, id);
    } catch (const AutomationFailure& failure) {
      if (!failed) failed = failure;
    }
  };
  if (module.OpenPlanProject) {
    // The module's reference is taken away before the calls, so no failure can leave the module
    // holding a project that is being closed. The local reference keeps the object alive for both
    // steps.
    const Ref<Dispatch> project = std::move(module.OpenPlanProject);
    module.OpenPlanProject = Ref<Dispatch>();
    if (saveChanges) step(*project, 56);
    step(*project, 55);
  }
  if (module.OpenPlanApplication) {
    const Ref<Dispatch> application = std::move(module.OpenPlanApplication);
    module.OpenPlanApplication = Ref<Dispatch>();
    step(*application, 9);
  }
  // Thrown last, when both module references are already cleared.
  if (failed) throw *failed;
}

// Writes to the active plan, whichever that is at the time. Text field 1 is the slot
// GetPlanProjectName reads back, so the two indexes must change together.
void SetPlanProjectName(OpenPlanModule& module, const std::string& projectName) {
  const Ref<Dispatch> plan = GetObjectValue(ProgramApp(module), "ActivePlan");
  const Ref<Dispatch> fields = GetObjectValue(*plan, "UserFields");
  PutValue(*fields, "Text", {Variant::I4(1), Variant::Text(projectName)});
  PutValue(*fields, "FieldDescription",
           {Variant::I4(0), Variant::I4(1), Variant::Text(kOpenPlanProjectNameDescription)});
}

std::string GetPlanProjectName(Dispatch& plan) {
  return GetText(*GetObjectValue(plan, "UserFields"), "Text", {Variant::I4(1)});
}

}  // namespace quel::openplan
