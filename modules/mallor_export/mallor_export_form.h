#pragma once
// "Export to Mallor Project" over the running program: the older planner's
// project folder from its "mallor.ini", the remembered names, and Save's
// run with the batch program the program finds.
#include <string>

#include "modules/mallor_export/mallor_export_window.h"
#include "platform/automation/dispatch.h"

namespace quel::mallor {

class MallorExportForm final : public MallorExportWindow {
 public:
  explicit MallorExportForm(Ref<Dispatch> application) : application_(std::move(application)) {}

  MallorExportInputs Activate() override;
  MallorExportOutcome Save(const MallorExportInputs& inputs, const MallorExportDialogHooks& hooks) override;
  // Always ending in "/"; known once the dialog has been activated.
  const std::string& ProjectFolder() const { return projectFolder_; }

 private:
  Ref<Dispatch> application_;
  std::string projectFolder_;
};

}  // namespace quel::mallor
