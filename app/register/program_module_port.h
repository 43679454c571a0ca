#pragma once
// The register window's module calls in the program: through the class
// registry, with the window's requests reaching the module while it runs
// through the module host (its close of the window "Risk Register" and its
// command 33573); the module host's own answers come back afterwards.
#include "register/commands/ui/registry_module_port.h"

namespace quel {

class ProgramModulePort final : public IModulePort {
 public:
  ModuleCallResult CallMethod(std::string_view progId, std::string_view method) override {
    return registry_.CallMethod(progId, method);
  }
  ModuleCallResult CallWithWindowRequests(std::string_view progId, std::string_view method,
                                          const ModuleWindowRequests& requests) override;
  bool IsRegistered(std::string_view progId) const override { return registry_.IsRegistered(progId); }

 private:
  RegistryModulePort registry_;
};

}  // namespace quel
