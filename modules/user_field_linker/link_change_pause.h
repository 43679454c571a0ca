#pragma once
// Automatic time analysis and view redrawing stay off while many links
// change and are on again afterwards, on every path; then the plan is
// analysed once.
#include "platform/automation/dispatch.h"

namespace quel::userfields {

class LinkChangePause {
 public:
  explicit LinkChangePause(Dispatch& plan);
  ~LinkChangePause();
  LinkChangePause(const LinkChangePause&) = delete;
  LinkChangePause& operator=(const LinkChangePause&) = delete;

 private:
  Dispatch& plan_;
  Ref<Dispatch> workspaces_;
};

}  // namespace quel::userfields
