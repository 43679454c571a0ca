// The module's one creatable class, clsCritPathRpt, and the library's entry
// that makes it. Launch runs one report; a failing automation call fails
// Launch with the program's code and description.
#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/critical_path_report/path_report_run.h"

namespace {

// The report's options live as long as the library is loaded.
quel::critpath::CriticalPathOptions& ModuleOptions() {
  static quel::critpath::CriticalPathOptions options;
  return options;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) quel::Dispatch* CriticalPathReportCreate(const char*) {
  auto application = std::make_shared<quel::Ref<quel::Dispatch>>();
  return quel::HandOverModuleObject(new quel::ModuleClass(
      "CriticalPathReport.clsCritPathRpt", "_clsCritPathRpt", "{8D2B5E47-1F6A-4C39-B8E0-6A4D2F9C7E15}",
      {{"Launch", [application] {
          quel::critpath::ShowReportOptions(quel::ProgramApplication(*application), ModuleOptions());
        }}}));
}
