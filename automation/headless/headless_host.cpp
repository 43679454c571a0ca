#include "automation/headless/headless_host.h"

namespace quel {

void HeadlessHost::CloseMainWindow() {
  bool cancel = false;
  hub_.FireBeforeClose(cancel);
  if (!cancel) closed_ = true;
}

}  // namespace quel
