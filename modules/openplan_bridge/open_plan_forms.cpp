/*
 * Carries out the buttons of the login, options and project dialogs and passes their outcome on
 * through the shared OpenPlanModule. Constructors fill the forms from saved settings or from Open
 * Plan's project list, and ShowOpenPlanForm then runs them modally through the host's windows. The
 * two project forms need a logged-in OpenPlanApplication, since they read its list through it. A
 * chosen project is left in SelectedProjectName for the caller to pick up.
 */
#include "modules/openplan_bridge/open_plan_forms.h"

#include "companions/common/placeholders.h"
#include "core/prompt.h"
#include "modules/common/module_host.h"
#include "modules/openplan_bridge/open_plan_calls.h"

namespace quel::openplan {

bool ShowOpenPlanForm(ModuleWindow& form) {
  ModuleHost* host = CurrentModuleHost();
  return host != nullptr && host->windows != nullptr && host->windows->ShowModal(form);
}

OpenPlanLoginForm::OpenPlanLoginForm(OpenPlanModule& module) : module_(module) {
  module_.LoginDialogClosed = false;
  // Anything but the exact text "True" leaves the box unticked.
  RememberMeCheck = GetModuleSettingText(module_, kLoginSettingsModule, "Login", "RememberMe", "False") == "True";
  txtUserID = GetModuleSettingText(module_, kLoginSettingsModule, "Login", "UserID", "");
}

OpenPlanLoginForm::~OpenPlanLoginForm() {
  module_.LoginDialogClosed = true;
  // The typed password goes with the dialog.
  std::fill(txtPassword.begin(), txtPassword.end(), '\0');
}

// Only the user id is checked here; the password is first tested by the login call itself.
bool OpenPlanLoginForm::Login() {
  if (txtUserID.empty()) {
    ShowOpenPlanMessage("An Open Plan User ID must be entered to log in  ", static_cast<int>(PromptIcon::Question));
    return false;
  }
  // Clears a cancel set earlier, which LoginToOpenPlan would otherwise still act on.
  g_bCancel = false;
  return true;
}

OpenPlanOptionsForm::OpenPlanOptionsForm(OpenPlanModule& module) : module_(module) {
  opShowAll = GetModuleSettingText(module_, kOptionsSettingsModule, "Options", "ListProjects", "All") == "All";
}

void OpenPlanOptionsForm::Ok() {
  SaveModuleSettingText(module_, kOptionsSettingsModule, "Options", "ListProjects", opShowAll ? "All" : "Single");
}

OpenPlanProjectsForm::OpenPlanProjectsForm(OpenPlanModule& module) : module_(module) { LoadList(); }

// names_ and rows_ are filled in step, because Open takes the index of a shown row to find the
// bare project name. A failed read throws out of the constructor, so no half-filled form exists.
void OpenPlanProjectsForm::LoadList() {
  names_.clear();
  rows_.clear();
  const Ref<Dispatch> database = OpObject(*module_.OpenPlanApplication, 18);
  const Ref<Dispatch> list = OpObject(*database, 1);
  const std::int32_t count = OpLong(*list, 65537);
  for (std::int32_t position = 1; position <= count; ++position) {
    const Ref<Dispatch> entry = OpObject(*list, 65539, {Variant::I4(position)});
    const std::string name = OpText(*entry, 2);
    names_.push_back(name);
    rows_.push_back(name + " - " + OpText(*entry, 65537, {Variant::Text("DESCRIPTION")}));
  }
}

bool OpenPlanProjectsForm::Open(int row, Unit unit) {
  if (row < 0 || static_cast<std::size_t>(row) >= names_.size()) return false;
  module_.SelectedProjectName = names_[static_cast<std::size_t>(row)];
  // The same codes as DurationUnits takes: D, H and M scale a day to 1, 24 and 96 sub-units.
  module_.PlanningUnitCode = unit == Unit::Day ? "D" : unit == Unit::Hours ? "H" : "M";
  return true;
}

OpenPlanProjectForm::OpenPlanProjectForm(OpenPlanModule& module) : module_(module) {
  txtProject = GetModuleSettingText(module_, kOptionsSettingsModule, "Options", "LastProject", "");
}

// Reading the entry's name is the test itself and its value is dropped. Any automation failure
// counts as not found. Unlike the list form, this sets no PlanningUnitCode.
bool OpenPlanProjectForm::Open() {
  try {
    const Ref<Dispatch> database = OpObject(*module_.OpenPlanApplication, 18);
    const Ref<Dispatch> list = OpObject(*database, 1);
    (void)OpText(*OpObject(*list, 65539, {Variant::Text(txtProject)}), 2);
  } catch (const AutomationFailure&) {
    ShowOpenPlanMessage(FillPlaceholders("%x was not found as a valid project filename, please try again.", {txtProject}),
                        static_cast<int>(PromptIcon::None));
    return false;
  }
  module_.SelectedProjectName = txtProject;
  return true;
}

// The shown result is not needed: a choice reaches the caller through the module, and cancelling
// leaves SelectedProjectName unchanged.
void OpenPlanProjectForm::ShowList() {
  OpenPlanProjectsForm list(module_);
  ShowOpenPlanForm(list);
}

}  // namespace quel::openplan
