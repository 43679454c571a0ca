/*
 * Blocks the calling thread for at least maxWait; no event ends it early.
 */
#include "core/app/message_pump.h"

#include <thread>

namespace quel {

void HeadlessMessagePump::ProcessEvents(std::chrono::milliseconds maxWait) { std::this_thread::sleep_for(maxWait); }

}  // namespace quel
