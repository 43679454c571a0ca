#pragma once
// The exchange's login, options and project dialogs as the program's
// windows drive them: each form holds the values its window shows and
// carries out its buttons; the window shows it modally through the
// program's port and reads back what the form decided.
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"
#include "modules/openplan_bridge/open_plan_module.h"

namespace quel::openplan {

inline constexpr std::string_view kLoginFormName = "frmOpenPlanLogIn";
inline constexpr std::string_view kOptionsFormName = "frmOptions";
inline constexpr std::string_view kProjectFormName = "frmProject";
inline constexpr std::string_view kProjectsFormName = "frmProjects";

// "Deltek Open Plan Login". Its life brackets the module's
// LoginDialogClosed: false from its creation, true once it is gone or its
// window was closed by the close button.
class OpenPlanLoginForm final : public ModuleWindow {
 public:
  explicit OpenPlanLoginForm(OpenPlanModule& module);
  ~OpenPlanLoginForm() override;
  std::string_view FormName() const override { return kLoginFormName; }

  // False (the dialog stays open, the focus on the user id) when the user
  // id is empty, after the message.
  bool Login();
  void Cancel() { g_bCancel = true; }
  // The window's close button.
  void Closed() { module_.LoginDialogClosed = true; }

  std::string txtUserID;
  std::string txtPassword;
  bool RememberMeCheck = false;
  bool g_bCancel = false;

 private:
  OpenPlanModule& module_;
};

// "Deltek OpenPlan Options".
class OpenPlanOptionsForm final : public ModuleWindow {
 public:
  explicit OpenPlanOptionsForm(OpenPlanModule& module);
  std::string_view FormName() const override { return kOptionsFormName; }
  void Ok();

  bool opShowAll = true;

 private:
  OpenPlanModule& module_;
};

// "Deltek Open Plan Projects" with the list of the database's projects.
class OpenPlanProjectsForm final : public ModuleWindow {
 public:
  enum class Unit { Day, Hours, Quarter };
  // Fills the list (LoadList); an Open Plan failure passes to the caller.
  explicit OpenPlanProjectsForm(OpenPlanModule& module);
  std::string_view FormName() const override { return kProjectsFormName; }
  const std::vector<std::string>& Rows() const { return rows_; }
  // Row from 0, -1 for none; false (nothing happens) without a row.
  bool Open(int row, Unit unit);

 private:
  void LoadList();

  OpenPlanModule& module_;
  std::vector<std::string> names_;
  std::vector<std::string> rows_;
};

// "Deltek Open Plan Projects" asking for one project name.
class OpenPlanProjectForm final : public ModuleWindow {
 public:
  explicit OpenPlanProjectForm(OpenPlanModule& module);
  std::string_view FormName() const override { return kProjectFormName; }
  // False (the dialog stays open) when Open Plan's list has no such name,
  // after the message.
  bool Open();
  // "List Projects...": the caller closes this dialog, then this shows the
  // project list in its place.
  void ShowList();

  std::string txtProject;

 private:
  OpenPlanModule& module_;
};

// Shows the form through the program's port; false when there is no
// window for it (as under automation), which reads as cancelled.
bool ShowOpenPlanForm(ModuleWindow& form);

}  // namespace quel::openplan
