#pragma once
// The register window's module calls through the program's class registry:
// the class created by its ProgID (a module library loaded in-process gets
// the program's live objects), then the method called without arguments.
#include "register/commands/module_port.h"

namespace quel {

class RegistryModulePort final : public IModulePort {
 public:
  ModuleCallResult CallMethod(std::string_view progId, std::string_view method) override;
  bool IsRegistered(std::string_view progId) const override;
};

}  // namespace quel
