#include "core/app/wait_pumping.h"

#include <algorithm>
#include <chrono>

#include "core/application_context.h"
#include "core/app/message_pump.h"

namespace quel {
namespace {

// The pump gets the time in slices so that a pump that waits for events
// returns often enough to see the clock.
constexpr std::chrono::milliseconds kPumpSlice{10};

}  // namespace

void WaitPumpingMessages(ApplicationContext& context, unsigned milliseconds) {
  const std::chrono::milliseconds duration{milliseconds};
  const auto deadline = context.Clock().Now() + duration;
  const auto realDeadline = std::chrono::steady_clock::now() + duration;
  for (;;) {
    const auto now = context.Clock().Now();
    if (now >= deadline || std::chrono::steady_clock::now() >= realDeadline) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    context.MessagePump().ProcessEvents(std::clamp(left, std::chrono::milliseconds{1}, kPumpSlice));
  }
}

}  // namespace quel
