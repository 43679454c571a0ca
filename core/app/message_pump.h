#pragma once
// How engine code that waits lets the program's windows stay alive: the Qt
// application processes its events here; headless there is nothing to
// process and the pump just waits.
#include <chrono>

namespace quel {

class IMessagePump {
 public:
  virtual ~IMessagePump() = default;
  // Dispatches the pending events in the order they were posted, waiting at
  // most maxWait for events to arrive.
  virtual void ProcessEvents(std::chrono::milliseconds maxWait) = 0;
};

class HeadlessMessagePump final : public IMessagePump {
 public:
  void ProcessEvents(std::chrono::milliseconds maxWait) override;
};

}  // namespace quel
