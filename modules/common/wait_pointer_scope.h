#pragma once
// The program's wait pointer for the length of a module's run: switched on
// through the Application's MouseWaitPointer when made, off again when the
// scope ends on any path.
#include "platform/automation/dispatch.h"

namespace quel {

class MouseWaitPointerScope {
 public:
  // Throws AutomationFailure when the pointer cannot be switched on.
  explicit MouseWaitPointerScope(Dispatch& application);
  // A failure to switch it off is dropped: the run is ending anyway.
  ~MouseWaitPointerScope();
  MouseWaitPointerScope(const MouseWaitPointerScope&) = delete;
  MouseWaitPointerScope& operator=(const MouseWaitPointerScope&) = delete;

 private:
  Ref<Dispatch> application_;
};

}  // namespace quel
