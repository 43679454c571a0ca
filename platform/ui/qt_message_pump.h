#pragma once
// The message pump of the Qt program: engine waits run the application's
// event loop, so windows repaint and timers fire while they wait.
#include "core/app/message_pump.h"

namespace quel {

class QtMessagePump final : public IMessagePump {
 public:
  void ProcessEvents(std::chrono::milliseconds maxWait) override;
};

}  // namespace quel
