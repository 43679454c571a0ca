#pragma once
// The application's hooks for module macros and for the step after a plan
// was created, opened or imported. Commands and importers call them at
// fixed points (an import raises "BeforeImport" and "AfterImport" in the
// section "Macros" under its module's name). No module binds macros to
// them in this program, so both do nothing and give 0; the calls stay so
// that the points are kept where a module would hook in.
#include <string_view>

namespace quel {

class ApplicationContext;

inline constexpr std::string_view kMacroSection = "Macros";
inline constexpr std::string_view kBeforeImportEvent = "BeforeImport";
inline constexpr std::string_view kAfterImportEvent = "AfterImport";

int RunMacroEvent(ApplicationContext& context, std::string_view section, std::string_view event,
                  std::string_view module);
int AfterPlanOpened(ApplicationContext& context);

}  // namespace quel
