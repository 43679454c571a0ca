/*
 * Switches the pointer on through CallMethod, which throws on failure, and off through CallMember,
 * whose failure comes back as an ignorable result.
 */
#include "modules/common/wait_pointer_scope.h"

#include "modules/common/automation_calls.h"

namespace quel {

MouseWaitPointerScope::MouseWaitPointerScope(Dispatch& application) : application_(&application) {
  CallMethod(application, "MouseWaitPointer", {Variant::Bool(true)});
}

MouseWaitPointerScope::~MouseWaitPointerScope() {
  CallMember(*application_, "MouseWaitPointer", InvokeKind::Method, {Variant::Bool(false)});
}

}  // namespace quel
