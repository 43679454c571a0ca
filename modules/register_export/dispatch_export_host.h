#pragma once
// The export's view of the program through its object model: the
// Application object (the program's own in-process object when the module
// runs inside it) and its active Plan. A refused call throws.
#include "modules/register_export/export_host.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/ref.h"

namespace quel::regexport {

class DispatchExportHost final : public ExportHost {
 public:
  explicit DispatchExportHost(Ref<Dispatch> application) : application_(std::move(application)) {}

  std::filesystem::path ExePath() override;
  bool HasActivePlan() override;
  std::string PlanPath() override;
  void SavePlan() override;
  std::string GetCustomData(std::string_view name) override;
  void MouseWaitPointer(bool on) override;
  // Whether the program shows its window (the run then shows its own).
  bool ProgramVisible();

 private:
  Dispatch& ActivePlan();

  Ref<Dispatch> application_;
  Ref<Dispatch> plan_;
};

}  // namespace quel::regexport
