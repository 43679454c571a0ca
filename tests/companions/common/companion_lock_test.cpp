// The lock a running companion holds, seen from another process: taken, it
// tells the program runs; a second holder is refused; it goes with the
// process that held it.
#include <gtest/gtest.h>

#include <csignal>

#include "companions/common/companion_lock.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(CompanionLockTest, HeldWhileItsProcessRuns) {
  TempDir runtime;
  ScopedEnvironmentVariable place("XDG_RUNTIME_DIR", runtime.path().c_str());
  EXPECT_FALSE(IsCompanionRunning("MspRiskAddin"));

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = StartChild([&] {
    CompanionLock lock;
    const char taken = lock.TryTake("MspRiskAddin") ? 'y' : 'n';
    (void)!::write(ready[1], &taken, 1);
    ::pause();
    return 0;
  });
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  EXPECT_EQ(taken, 'y');
  EXPECT_TRUE(IsCompanionRunning("MspRiskAddin"));
  EXPECT_FALSE(IsCompanionRunning("VantryBridge"));
  CompanionLock second;
  EXPECT_FALSE(second.TryTake("MspRiskAddin"));

  ::kill(holder, SIGKILL);
  WaitForChild(holder);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_FALSE(IsCompanionRunning("MspRiskAddin"));
  EXPECT_TRUE(second.TryTake("MspRiskAddin"));
  EXPECT_TRUE(IsCompanionRunning("MspRiskAddin"));
  second.Release();
  EXPECT_FALSE(IsCompanionRunning("MspRiskAddin"));
}

}  // namespace
}  // namespace quel
