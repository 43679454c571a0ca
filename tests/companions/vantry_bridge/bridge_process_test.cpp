// The bridge's switch scan over whole command lines and its idle watch.
#include <gtest/gtest.h>

#include "companions/vantry_bridge/bridge_process.h"

namespace quel {
namespace {

// Tests two decisions of the bridge process without starting one: what a command line asks for,
// and whether an idle process should end. The idle watch is handed the object count and the time
// on each call and remembers what it saw, so the calls must run in time order and long waits are
// mere offsets from one start time.
TEST(BridgeSwitches, TheSwitchCountsOnlyLastOnTheLine) {
  // Slash and dash both introduce a switch and case is ignored; the dash inside /opt/a-b is not
  // taken for one.
  const struct {
    const char* line;
    BridgeSwitch expected;
  } cases[] = {
      {"/usr/bin/VantryBridge /regserver", BridgeSwitch::kRegister},
      {"/usr/bin/VantryBridge -REGSERVER", BridgeSwitch::kRegister},
      {"/opt/a-b/VantryBridge -UnregServer", BridgeSwitch::kUnregister},
      {"/opt/x/VantryBridge /unregserver", BridgeSwitch::kUnregister},
      {"/usr/bin/VantryBridge /regserver x", BridgeSwitch::kServe},
      {"/usr/bin/VantryBridge -Embedding", BridgeSwitch::kServe},
      {"VantryBridge", BridgeSwitch::kServe},
      {"VantryBridge regserver", BridgeSwitch::kServe},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanBridgeSwitches(c.line), c.expected) << c.line;
}

TEST(BridgeIdleWatch, EndsASecondAfterTheLastObjectUnlessAnotherCame) {
  using namespace std::chrono_literals;
  const auto t0 = BridgeIdleWatch::Clock::now();
  BridgeIdleWatch watch(t0);
  EXPECT_FALSE(watch.ShouldEnd(0, t0 + 29s));
  // An object seen at 29.5 s lifts the thirty-second start limit, so 31 s does not end the
  // process.
  EXPECT_FALSE(watch.ShouldEnd(1, t0 + 29500ms));
  EXPECT_FALSE(watch.ShouldEnd(0, t0 + 31s));
  EXPECT_FALSE(watch.ShouldEnd(0, t0 + 31s + 900ms));
  // A new object within the quiet second: the count starts over at its release.
  EXPECT_FALSE(watch.ShouldEnd(1, t0 + 31s + 950ms));
  // The second is counted from the first call with no objects: 32 s starts it, 32.999 s is too
  // early, 33 s ends it.
  EXPECT_FALSE(watch.ShouldEnd(0, t0 + 32s));
  EXPECT_FALSE(watch.ShouldEnd(0, t0 + 32s + 999ms));
  EXPECT_TRUE(watch.ShouldEnd(0, t0 + 33s));
}

// The limit itself counts as reached: 29.999 s goes on, 30 s ends.
TEST(BridgeIdleWatch, AnUnusedStartEndsAfterThirtySeconds) {
  using namespace std::chrono_literals;
  const auto t0 = BridgeIdleWatch::Clock::now();
  BridgeIdleWatch watch(t0);
  EXPECT_FALSE(watch.ShouldEnd(0, t0 + 29999ms));
  EXPECT_TRUE(watch.ShouldEnd(0, t0 + 30s));
}

}  // namespace
}  // namespace quel
