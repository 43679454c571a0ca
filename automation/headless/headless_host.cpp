#include "automation/headless/headless_host.h"

namespace quel {

void HeadlessHost::CloseMainWindow() {
  bool cancel = false;
  hub_.FireBeforeClose(cancel);
  if (!cancel) closed_ = true;
}

void HeadlessHost::EventsEnded() {
  if (!closeAfterEvent_) return;
  closeAfterEvent_ = false;
  CloseMainWindow();
}

}  // namespace quel
