#pragma once
// The login window "Retrieving risks from Project Server...": the database
// login and the log option, filled from the current values when it opens;
// Ok takes what the user typed, Cancel (or the window's close box) ends the
// import.
#include <string_view>

#include "modules/common/module_window.h"
#include "modules/sharepoint_risks/login_settings.h"

namespace quel::sharepoint {

inline constexpr std::string_view kDbLoginFormName = "frmDBLogin";

class FrmDbLogin final : public ModuleWindow {
 public:
  explicit FrmDbLogin(LoginSettings opening) : values(std::move(opening)) {}
  std::string_view FormName() const override { return kDbLoginFormName; }

  // Set by the window: the four texts and the check box.
  LoginSettings values;
  bool accepted = false;
};

}  // namespace quel::sharepoint
