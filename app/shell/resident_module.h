#pragma once
// A module the program creates at start and keeps for its run (the weather
// calendars and the risk factors modules), created by its class id through
// the automation class registry. Either may be missing.
#include <string_view>

#include "register/commands/module_port.h"

namespace quel {

class IResidentModule {
 public:
  virtual ~IResidentModule() = default;
  // Starts the module listening to the program's events (for the plan the
  // program bound it to); a second start changes nothing.
  virtual void LaunchStartQuellarion() = 0;
  // Asks the module to end its own work before the program closes.
  virtual void LaunchStopQuellarion() = 0;
  // One method without arguments; what failed, when it did.
  virtual ModuleCallResult Call(std::string_view method) = 0;
};

}  // namespace quel
