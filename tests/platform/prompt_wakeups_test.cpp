// The thread that asks for prompt wake-ups has the short slice while the
// scope lives and its own setting back after it, whether that was the
// system's slice or one it had asked for itself; a thread under another
// policy is left alone. Each case runs on a thread of its own, so the test
// program's thread keeps its setting whatever happens.
#include "platform/prompt_wakeups.h"
#include "platform/scheduling_attributes.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdint>
#include <thread>

namespace quel {
namespace {

using Attributes = SchedulingAttributes;

bool Read(Attributes& out) { return ReadThreadSchedulingAttributes(out); }
bool Write(Attributes in) { return WriteThreadSchedulingAttributes(in); }

// Whether this system reports and keeps a slice a thread asks for: older
// ones ignore the request, and the scope then changes nothing there.
bool SlicesHonoured() {
  bool honoured = false;
  std::thread([&] {
    Attributes a;
    if (!Read(a) || a.policy != SCHED_OTHER) return;
    a.runtime = 500'000;
    Attributes b;
    honoured = Write(a) && Read(b) && b.runtime == 500'000;
  }).join();
  return honoured;
}

TEST(PromptWakeupsScopeTest, TheShortSliceLastsAsLongAsTheScopeAndTheThreadsOwnSettingComesBack) {
  if (!SlicesHonoured()) GTEST_SKIP() << "this system keeps no slice a thread asks for";
  // The system's own slice, and one the thread had asked for itself.
  for (const std::uint64_t own : {std::uint64_t{0}, std::uint64_t{700'000}}) {
    SCOPED_TRACE(own == 0 ? "the system's slice" : "a slice of its own");
    std::thread([&] {
      Attributes a;
      ASSERT_TRUE(Read(a));
      if (own != 0) {
        a.runtime = own;
        ASSERT_TRUE(Write(a));
      }
      const std::uint64_t before = CurrentThreadSliceNanoseconds();
      ASSERT_NE(before, 0U);
      {
        const PromptWakeupsScope prompt;
        EXPECT_EQ(CurrentThreadSliceNanoseconds(), PromptWakeupsScope::kSliceNanoseconds);
        Attributes during;
        ASSERT_TRUE(Read(during));
        EXPECT_EQ(during.nice, a.nice);
      }
      EXPECT_EQ(CurrentThreadSliceNanoseconds(), before);
    }).join();
  }
}

TEST(PromptWakeupsScopeTest, AThreadUnderAnotherPolicyIsLeftAsItIs) {
  std::thread([] {
    Attributes a;
    ASSERT_TRUE(Read(a));
    a.policy = SCHED_BATCH;
    a.runtime = 0;
    if (!Write(a)) GTEST_SKIP() << "this system lets no thread choose the batch policy";
    Attributes before;
    ASSERT_TRUE(Read(before));
    {
      const PromptWakeupsScope prompt;
      Attributes during;
      ASSERT_TRUE(Read(during));
      EXPECT_EQ(during.policy, static_cast<std::uint32_t>(SCHED_BATCH));
      EXPECT_EQ(during.runtime, before.runtime);
      EXPECT_EQ(CurrentThreadSliceNanoseconds(), 0U);
    }
    Attributes after;
    ASSERT_TRUE(Read(after));
    EXPECT_EQ(after.policy, static_cast<std::uint32_t>(SCHED_BATCH));
    EXPECT_EQ(after.runtime, before.runtime);
  }).join();
}

}  // namespace
}  // namespace quel
