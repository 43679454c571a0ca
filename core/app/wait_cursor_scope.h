#pragma once
// The wait cursor for a scope: shown when made, taken away when the scope
// ends or, earlier, at End().
#include "core/application_context.h"

namespace quel {

class WaitCursorScope {
 public:
  explicit WaitCursorScope(const ApplicationContext& context) : context_(context) { context_.SetWaitCursor(true); }
  ~WaitCursorScope() { End(); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
  void End() {
    if (busy_) context_.SetWaitCursor(false);
    busy_ = false;
  }

 private:
  const ApplicationContext& context_;
  bool busy_ = true;
};

}  // namespace quel
