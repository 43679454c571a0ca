/*
 * Implements a dispatch object over a fixed list of callbacks. The constructor publishes each
 * callback's name with its position plus one as id, and Invoke turns the id back into a position.
 * Exceptions become a result code and an error record, so they don't leave Invoke.
 */
#include "modules/common/module_class.h"

#include <exception>
#include <utility>

#include "modules/common/automation_calls.h"

namespace quel {

ModuleClass::ModuleClass(std::string_view progId, std::string_view interfaceName, std::string_view iid,
                         std::vector<ModuleMethod> methods)
    : methods_(std::move(methods)) {
  interface_.name = interfaceName;
  interface_.iid = iid;
  interface_.errorSource = progId;
  for (std::size_t i = 0; i < methods_.size(); ++i) {
    MemberInfo member;
    member.id = static_cast<DispId>(i + 1);
    member.name = methods_[i].name;
    interface_.members.push_back(member);
  }
}

// Arguments passed by the caller are ignored, not rejected.
InvokeResult ModuleClass::Invoke(DispId id, InvokeKind kind, CallArguments&) {
  InvokeResult result;
  if (kind != InvokeKind::Method || id < 1 || static_cast<std::size_t>(id) > methods_.size()) {
    result.hr = DISP_E_MEMBERNOTFOUND;
    return result;
  }
  try {
    methods_[static_cast<std::size_t>(id - 1)].run();
  } catch (const AutomationFailure& failure) {
    result.hr = failure.Code();
    // An empty source falls back to the class's program id.
    result.error = ErrorRecord{interface_.iid, failure.Source().empty() ? interface_.errorSource : failure.Source(),
                               failure.Description()};
  } catch (const std::exception& failure) {
    result.hr = E_FAIL;
    result.error = ErrorRecord{interface_.iid, interface_.errorSource, failure.what()};
  }
  return result;
}

Dispatch* HandOverModuleObject(ModuleClass* object) {
  // This reference belongs to the caller, who must release it.
  object->AddRef();
  return object;
}

}  // namespace quel
