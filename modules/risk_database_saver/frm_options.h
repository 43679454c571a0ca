#pragma once
// "Publishing Options": the project ID written into every PlanID and
// whether the rows go into the chosen database beside its earlier ones.
// Cancelled until OK closes it (the window's close box counts as Cancel).
#include <string>
#include <string_view>

#include "modules/common/module_window.h"

namespace quel::dbsaver {

inline constexpr std::string_view kPublishOptionsFormName = "RiskDatabaseSaver.frmOptions";

class FrmPublishOptions final : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kPublishOptionsFormName; }
  std::string projectId;
  bool append = false;
  bool blnCancelled = true;
};

}  // namespace quel::dbsaver
