// The module's one creatable class, clsCritDistRpt, and the library's entry
// that makes it. Launch runs the report and never fails to its caller.
#include <memory>

#include "modules/common/module_class.h"
#include "modules/criticality_dist_report/criticality_names.h"
#include "modules/criticality_dist_report/criticality_report.h"

extern "C" __attribute__((visibility("default"))) quel::Dispatch* CriticalityDistReportCreate(const char*) {
  // The Application, created on the first run and kept for the object's life.
  auto application = std::make_shared<quel::Ref<quel::Dispatch>>();
  return quel::HandOverModuleObject(new quel::ModuleClass(
      quel::kCriticalityReportProgId, "_clsCritDistRpt", "{2E6A9D41-0B7C-4E3F-A815-9C4D6B2F7E10}",
      {{"Launch", [application] { quel::RunCriticalityReport(*application); }}}));
}
