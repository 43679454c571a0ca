/*
 * Creates an object from its ProgID, calls one method on it and folds a failure at either step
 * into a ModuleCallResult, so callers need not handle HRESULTs.
 */
#include "register/commands/ui/registry_module_port.h"

#include "platform/automation/dispatch.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ref.h"

namespace quel {

ModuleCallResult RegistryModulePort::CallMethod(std::string_view progId, std::string_view method) {
  ModuleCallResult result;
  Ref<Dispatch> object;
  std::string problem;
  const HRESULT created = CreateObject(progId, object, &problem);
  if (Failed(created) || !object) {
    // An unregistered class gets the same answer as from the port that has no modules; other
    // creation failures are described below.
    if (created == REGDB_E_CLASSNOTREG) return UnregisteredModulePort().CallMethod(progId, method);
    result.succeeded = false;
    // Creation may report success yet give no object; E_POINTER then keeps a success code out of a
    // failed result.
    result.code = static_cast<std::uint32_t>(Failed(created) ? created : E_POINTER);
    result.source = std::string(progId);
    result.description = problem;
    return result;
  }
  const InvokeResult called = CallMember(*object, method, InvokeKind::Method);
  if (Failed(called.hr)) {
    result.succeeded = false;
    result.code = static_cast<std::uint32_t>(called.hr);
    // Without error details from the call, the ProgID stands as the source and the description
    // stays empty.
    result.source = called.error ? called.error->source : std::string(progId);
    result.description = called.error ? called.error->description : std::string();
  }
  return result;
}

bool RegistryModulePort::IsRegistered(std::string_view progId) const {
  return ProcessClassRegistry().ResolveClassId(progId).has_value();
}

}  // namespace quel
