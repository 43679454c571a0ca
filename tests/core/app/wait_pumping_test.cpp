/*
 * Tests the wait that keeps delivering events while it lasts. A scripted pump moves a fake clock
 * forward by the time it is given in each round, so the main cases run without really sleeping and
 * can demand exact times. The last case uses a clock that stands still and measures real time
 * instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/app/clock.h"
#include "core/app/message_pump.h"
#include "core/app/wait_pumping.h"

namespace quel {
namespace {

using std::chrono::milliseconds;

// A pump whose time is the fake clock's: each round advances the clock by
// the time it was given and delivers the events posted for that moment.
class ScriptedPump final : public IMessagePump {
 public:
  // The start is read here, so the times given to Post are offsets from the pump's construction.
  explicit ScriptedPump(FixedClock& clock) : clock_(clock), start_(clock.Now()) {}
  void Post(milliseconds at, std::string event) { posted_.emplace(at, std::move(event)); }
  void ProcessEvents(milliseconds maxWait) override {
    ++rounds;
    clock_.Set(clock_.Now() + maxWait);
    const auto elapsed = std::chrono::duration_cast<milliseconds>(clock_.Now() - start_);
    // The multimap is sorted by time and keeps equal times in posting order, so the loop can stop
    // at the first event still in the future. Erasing each one as it is delivered prevents a
    // second delivery.
    for (auto it = posted_.begin(); it != posted_.end() && it->first <= elapsed;) {
      delivered.push_back(it->second);
      it = posted_.erase(it);
    }
  }
  int rounds = 0;
  std::vector<std::string> delivered;

 private:
  FixedClock& clock_;
  std::chrono::system_clock::time_point start_;
  std::multimap<milliseconds, std::string> posted_;
};

struct PumpFixture : testing::Test {
  PumpFixture() {
    // The clock comes first because the pump binds a plain reference to it.
    clock = std::make_shared<FixedClock>(std::chrono::system_clock::time_point{std::chrono::hours{1000}});
    pump = std::make_shared<ScriptedPump>(*clock);
    context.SetClock(clock);
    context.SetMessagePump(pump);
  }
  ApplicationContext context;
  std::shared_ptr<FixedClock> clock;
  std::shared_ptr<ScriptedPump> pump;
};

TEST_F(PumpFixture, AZeroWaitReturnsAtOnce) {
  WaitPumpingMessages(context, 0);
  EXPECT_EQ(pump->rounds, 0);
}

TEST_F(PumpFixture, EventsPostedDuringTheWaitAreDeliveredInOrder) {
  pump->Post(milliseconds{5}, "paint");
  pump->Post(milliseconds{120}, "timer");
  pump->Post(milliseconds{120}, "mouse");
  pump->Post(milliseconds{349}, "key");
  pump->Post(milliseconds{900}, "later");
  const auto start = clock->Now();
  WaitPumpingMessages(context, 350);
  EXPECT_EQ(pump->delivered, (std::vector<std::string>{"paint", "timer", "mouse", "key"}));
  // The clock moves only by what each round was given, so this is the sum of all rounds. A last
  // round not cut to the remaining time would overshoot 350; "key" at 349 is still inside, "later"
  // at 900 is not.
  EXPECT_EQ(clock->Now() - start, milliseconds{350});
}

TEST(WaitPumpingMessages, AClockThatStandsStillCannotHoldTheWait) {
  ApplicationContext context;
  context.SetClock(std::make_shared<FixedClock>(std::chrono::system_clock::time_point{}));
  // A clock that never moves must not hold the wait for ever: it ends on
  // real time.
  const auto begun = std::chrono::steady_clock::now();
  WaitPumpingMessages(context, 30);
  // Only the lower limit is checked, as a loaded machine may take longer.
  EXPECT_GE(std::chrono::steady_clock::now() - begun, milliseconds{30});
}

}  // namespace
}  // namespace quel
