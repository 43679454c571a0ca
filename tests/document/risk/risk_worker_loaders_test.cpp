// The copies' loaders: every copy is loaded and readied on a thread of its
// own, never on the caller's; a copy that cannot be readied leaves the run
// without copies; the caller sees the copies only once all are there, and
// a run that gives them up does not wait for one still being readied.
#include "document/risk/risk_worker_loaders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/document/risk/risk_run_fixture.h"

namespace quel {
namespace {

class RiskWorkerLoadersTest : public RiskRunFixture {
 protected:
  RiskWorkerLoadersTest() {
    BuildSeries(30);
    stream = StorePlanForRiskWorkers(*doc);
    values = ReadRiskWorkerPlanValues(*doc);
  }

  std::string stream;
  RiskWorkerPlanValues values;
};

TEST_F(RiskWorkerLoadersTest, EachCopyIsLoadedAndReadiedOnAThreadOfItsOwn) {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  RiskWorkerLoaders loaders;
  const int started = loaders.Start(3, stream, values, [&](RiskWorkerPlan& copy) {
    const std::scoped_lock lock(mutex);
    threads.insert(std::this_thread::get_id());
    return copy.Plan().GetTaskCount() == 30;
  });
  ASSERT_EQ(started, 3);
  const auto copies = loaders.Wait();
  EXPECT_TRUE(loaders.Ready());
  ASSERT_EQ(copies.size(), 3u);
  for (const auto& copy : copies) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Plan().GetTask(29)->ID, "S29");
  }
  EXPECT_EQ(threads.size(), 3u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  loaders.Release(false);
  loaders.Join();
}

TEST_F(RiskWorkerLoadersTest, ACopyThatCannotBeReadiedLeavesNone) {
  std::atomic<int> calls{0};
  RiskWorkerLoaders loaders;
  ASSERT_EQ(loaders.Start(3, stream, values, [&](RiskWorkerPlan&) { return calls.fetch_add(1) != 1; }), 3);
  EXPECT_TRUE(loaders.Wait().empty());
  EXPECT_EQ(calls.load(), 3);
}

TEST_F(RiskWorkerLoadersTest, GivingUpDoesNotWaitForACopyBeingReadied) {
  std::atomic<bool> go{false};
  std::atomic<int> readying{0};
  {
    RiskWorkerLoaders loaders;
    ASSERT_EQ(loaders.Start(2, stream, values, [&](RiskWorkerPlan&) {
                readying.fetch_add(1);
                readying.notify_all();
                go.wait(false);
                return true;
              }),
              2);
    for (int seen = readying.load(); seen < 2; seen = readying.load()) readying.wait(seen);
    EXPECT_FALSE(loaders.Ready());
    // The run goes on at once; the copies finish and go on their threads.
    loaders.Release(true);
    go.store(true);
    go.notify_all();
  }
  EXPECT_EQ(readying.load(), 2);
}

TEST_F(RiskWorkerLoadersTest, AStreamThatDoesNotLoadGivesNoCopies) {
  RiskWorkerLoaders loaders;
  ASSERT_EQ(loaders.Start(2, stream.substr(0, stream.size() / 2), values, [](RiskWorkerPlan&) { return true; }), 2);
  EXPECT_TRUE(loaders.Wait().empty());
}

}  // namespace
}  // namespace quel
