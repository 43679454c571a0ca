#include "core/app/macro_hooks.h"

namespace quel {

int RunMacroEvent(ApplicationContext& /*context*/, std::string_view /*section*/, std::string_view /*event*/,
                  std::string_view /*module*/) {
  return 0;
}

int AfterPlanOpened(ApplicationContext& /*context*/) { return 0; }

}  // namespace quel
