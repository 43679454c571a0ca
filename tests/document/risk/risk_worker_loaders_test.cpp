// The copies' loaders: every copy is loaded and readied on a thread of its
// own, never on the caller's; the copies come in the order they were
// readied, a copy that cannot be readied is left out, a waiter for a copy
// that will not come is told so once every loader is done, and a run that
// gives them up does not wait for one still being readied.
#include "document/risk/risk_worker_loaders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "risk/run/risk_thread_start.h"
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

  // Starts `count` loaders; the readying that comes `held`-th (from 0)
  // waits until `go` is set.
  int StartHoldingOne(RiskWorkerLoaders& loaders, int count, int held, std::atomic<bool>& go) {
    return loaders.Start(count, stream, values, [this, held, &go](RiskWorkerPlan&) {
      if (readyings.fetch_add(1) == held) go.wait(false);
      return true;
    });
  }

  RiskWorkerStream stream;
  RiskWorkerPlanValues values;
  std::atomic<int> readyings{0};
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
  std::set<const RiskWorkerPlan*> copies;
  for (std::size_t n = 0; n < 3; ++n) {
    RiskWorkerPlan* copy = loaders.WaitForReady(n);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Plan().GetTask(29)->ID, "S29");
    copies.insert(copy);
  }
  EXPECT_EQ(copies.size(), 3u);
  EXPECT_EQ(loaders.WaitForReady(3), nullptr);
  EXPECT_TRUE(loaders.AllDone());
  EXPECT_EQ(loaders.ReadyCount(), 3);
  EXPECT_EQ(threads.size(), 3u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  loaders.Release(false);
  loaders.Join();
}

TEST_F(RiskWorkerLoadersTest, ACopyThatCannotBeReadiedIsLeftOut) {
  std::atomic<int> calls{0};
  RiskWorkerLoaders loaders;
  ASSERT_EQ(loaders.Start(3, stream, values, [&](RiskWorkerPlan&) { return calls.fetch_add(1) != 1; }), 3);
  EXPECT_NE(loaders.WaitForReady(0), nullptr);
  EXPECT_NE(loaders.WaitForReady(1), nullptr);
  EXPECT_EQ(loaders.WaitForReady(2), nullptr);
  EXPECT_EQ(calls.load(), 3);
}

// The first copy serves while another is still being readied.
TEST_F(RiskWorkerLoadersTest, TheFirstCopyReadiedServesWhileOthersAreStillMade) {
  std::atomic<bool> go{false};
  RiskWorkerLoaders loaders;
  ASSERT_EQ(StartHoldingOne(loaders, 2, 1, go), 2);
  EXPECT_NE(loaders.WaitForReady(0), nullptr);
  EXPECT_EQ(loaders.ReadyCount(), 1);
  EXPECT_FALSE(loaders.AllDone());
  go.store(true);
  go.notify_all();
  EXPECT_NE(loaders.WaitForReady(1), nullptr);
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
    EXPECT_FALSE(loaders.AllDone());
    // The run goes on at once; the copies finish and go on their threads.
    loaders.Release(true);
    go.store(true);
    go.notify_all();
  }
  EXPECT_EQ(readying.load(), 2);
}

// The n-th worker runs on the thread that readied the n-th copy, with
// that copy waiting for it at once; a worker for a copy that never comes
// is dropped at the end, and none is taken once the copies are released.
TEST_F(RiskWorkerLoadersTest, EachWorkerRunsOnTheThreadThatReadiedItsCopy) {
  std::mutex mutex;
  std::map<const RiskWorkerPlan*, std::thread::id> readiedOn;
  std::atomic<int> calls{0};
  RiskWorkerLoaders loaders;
  ASSERT_EQ(loaders.Start(4, stream, values, [&](RiskWorkerPlan& copy) {
              const std::scoped_lock lock(mutex);
              readiedOn[&copy] = std::this_thread::get_id();
              // The third readied is left out.
              return calls.fetch_add(1) != 2;
            }),
            4);
  std::vector<std::thread::id> ranOn(4);
  std::vector<std::thread::id> copyReadiedOn(4);
  std::vector<const RiskWorkerPlan*> ranWith(4, nullptr);
  std::atomic<int> ran{0};
  int taken = 0;
  for (int w = 0; w < 4; ++w) {
    taken += loaders.Take(w, [&, w] {
      const auto n = static_cast<std::size_t>(w);
      ranWith[n] = loaders.WaitForReady(n);
      ranOn[n] = std::this_thread::get_id();
      {
        // Read while the copy is certain to live: a copy left out goes at
        // once, and a copy loaded later may take its place in memory.
        const std::scoped_lock lock(mutex);
        copyReadiedOn[n] = readiedOn[ranWith[n]];
      }
      ran.fetch_add(1);
      ran.notify_all();
    }) ? 1 : 0;
  }
  // A worker not begun by the end is dropped: these wait to have begun.
  for (int seen = ran.load(); seen < 3; seen = ran.load()) ran.wait(seen);
  EXPECT_GE(taken, 3);
  // Every loader done: the fourth worker has no copy.
  for (std::size_t n = 0; n < 3; ++n) ASSERT_NE(loaders.WaitForReady(n), nullptr);
  EXPECT_EQ(loaders.WaitForReady(3), nullptr);
  EXPECT_FALSE(loaders.Take(3, [] {}));
  loaders.Finish();
  for (std::size_t w = 0; w < 3; ++w) {
    const std::scoped_lock lock(mutex);
    ASSERT_NE(ranWith[w], nullptr) << w;
    EXPECT_EQ(ranOn[w], copyReadiedOn[w]) << w;
    EXPECT_NE(ranOn[w], std::this_thread::get_id()) << w;
  }
  EXPECT_EQ(ranWith[3], nullptr);
  EXPECT_FALSE(loaders.Take(0, [] {}));
  loaders.Join();
}

// A worker given before its copy is readied begins once it is; the end
// waits for a worker that runs, and a worker given after the release is
// refused.
TEST_F(RiskWorkerLoadersTest, AWorkerGivenEarlyBeginsOnceItsCopyIsReadied) {
  std::atomic<bool> go{false};
  std::atomic<bool> running{false};
  std::atomic<bool> ended{false};
  RiskWorkerLoaders loaders;
  ASSERT_EQ(loaders.Start(1, stream, values, [&](RiskWorkerPlan&) {
              go.wait(false);
              return true;
            }),
            1);
  ASSERT_TRUE(loaders.Take(0, [&] {
    running.store(true);
    running.notify_all();
    ended.wait(false);
  }));
  EXPECT_FALSE(running.load());
  go.store(true);
  go.notify_all();
  running.wait(false);
  std::thread ender([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ended.store(true);
    ended.notify_all();
  });
  loaders.Finish();
  EXPECT_TRUE(ended.load());
  ender.join();
  loaders.Release(false);
  EXPECT_FALSE(loaders.Take(0, [] {}));
}

// Threads begun ahead of the plan load it once it is given, no more of
// them than the copies wanted, none on the caller's thread; those the
// system would not start leave fewer loaders, and threads never given a
// plan end with the loaders.
TEST_F(RiskWorkerLoadersTest, ThreadsBegunAheadLoadThePlanOnceGiven) {
  struct Case {
    int begun;
    int wanted;
    int starts;  // thread starts the system allows (-1: any)
    int loading;
  };
  const std::vector<Case> cases{{4, 4, -1, 4}, {6, 3, -1, 3}, {3, 5, -1, 3}, {4, 4, 2, 2}, {4, 4, 1, 1},
                                {4, 4, 0, 0}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.begun) + " begun, " + std::to_string(c.wanted) + " wanted, " +
                             std::to_string(c.starts) + " starts";
    std::mutex mutex;
    std::set<std::thread::id> threads;
    RiskWorkerLoaders loaders;
    int loading = 0;
    {
      std::optional<RiskThreadStartLimit> limit;
      if (c.starts >= 0) limit.emplace(c.starts);
      loaders.Begin(c.begun);
      loading = loaders.Start(c.wanted, stream, values, [&](RiskWorkerPlan& copy) {
        const std::scoped_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
        return copy.Plan().GetTaskCount() == 30;
      });
    }
    EXPECT_EQ(loading, c.loading) << what;
    EXPECT_EQ(loaders.Started(), c.loading) << what;
    for (std::size_t n = 0; n < static_cast<std::size_t>(c.loading); ++n) {
      EXPECT_NE(loaders.WaitForReady(n), nullptr) << what;
    }
    EXPECT_EQ(loaders.WaitForReady(static_cast<std::size_t>(c.loading)), nullptr) << what;
    EXPECT_TRUE(loaders.AllDone()) << what;
    const std::scoped_lock lock(mutex);
    EXPECT_EQ(threads.size(), static_cast<std::size_t>(c.loading)) << what;
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << what;
  }
  // Begun and given up before a plan, or never given one: the threads end.
  {
    RiskWorkerLoaders released;
    released.Begin(3);
    released.Release(true);
    released.Join();
    EXPECT_EQ(released.Started(), 0);
  }
  RiskWorkerLoaders abandoned;
  abandoned.Begin(3);
}

// Once the copies are released and gone, nothing of the loaders reads the
// records kept aside any more, though their threads may still be ending:
// the plan may take its records back before they are joined. Copies that
// ran a worker, copies that waited, and one still loading alike.
TEST_F(RiskWorkerLoadersTest, ReleasedCopiesLeaveTheRecordsBeforeTheThreadsAreJoined) {
  ASSERT_TRUE(stream.tasks);
  const long alone = stream.tasks.use_count();
  std::atomic<bool> go{false};
  RiskWorkerLoaders loaders;
  // The third is still being readied when the copies go.
  ASSERT_EQ(StartHoldingOne(loaders, 3, 2, go), 3);
  ASSERT_NE(loaders.WaitForReady(1), nullptr);
  std::atomic<bool> ran{false};
  ASSERT_TRUE(loaders.Take(0, [&] {
    ran.store(true);
    ran.notify_all();
  }));
  ran.wait(false);
  loaders.Finish();
  EXPECT_GT(stream.tasks.use_count(), alone);
  go.store(true);
  go.notify_all();
  loaders.ReleaseCopies();
  EXPECT_EQ(stream.tasks.use_count(), alone);
  loaders.Join();
}

TEST_F(RiskWorkerLoadersTest, AStreamThatDoesNotLoadGivesNoCopies) {
  RiskWorkerLoaders loaders;
  RiskWorkerStream broken = stream;
  broken.bytes.resize(broken.bytes.size() / 2);
  ASSERT_EQ(loaders.Start(2, broken, values, [](RiskWorkerPlan&) { return true; }), 2);
  EXPECT_EQ(loaders.WaitForReady(0), nullptr);
  EXPECT_TRUE(loaders.AllDone());
}

// A plan stored before the run's values are known: its copies load at
// once, and none is readied until the values come; each is readied with
// them.
TEST_F(RiskWorkerLoadersTest, CopiesLoadedAheadAreReadiedWithTheValuesGivenLater) {
  RiskWorkerLoaders loaders;
  ASSERT_EQ(loaders.StartLoading(3, stream), 3);
  EXPECT_EQ(loaders.ReadyCount(), 0);
  EXPECT_FALSE(loaders.AllDone());
  RiskWorkerPlanValues later = values;
  later.modified = !values.modified;
  later.state.m_nDeterministicPlanFinish = values.state.m_nDeterministicPlanFinish + 1234;
  std::atomic<int> wrong{0};
  loaders.GiveRunValues(later, [&](RiskWorkerPlan& copy) {
    if (copy.Plan().IsModified() != later.modified ||
        copy.Plan().GetRiskRunState().m_nDeterministicPlanFinish != later.state.m_nDeterministicPlanFinish) {
      ++wrong;
    }
    return true;
  });
  for (std::size_t n = 0; n < 3; ++n) {
    RiskWorkerPlan* copy = loaders.WaitForReady(n);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Plan().GetTask(29)->ID, "S29");
    EXPECT_EQ(copy->Plan().IsModified(), later.modified);
  }
  EXPECT_EQ(wrong.load(), 0);
  loaders.Release(false);
  loaders.Join();
}

// A run that gives its copies up before their values come: every loader
// ends without a copy, and no one waits for one.
TEST_F(RiskWorkerLoadersTest, CopiesReleasedBeforeTheirValuesAreDropped) {
  std::atomic<int> readied{0};
  RiskWorkerLoaders loaders;
  ASSERT_EQ(loaders.StartLoading(3, stream), 3);
  loaders.Release(true);
  EXPECT_EQ(loaders.WaitForReady(0), nullptr);
  EXPECT_TRUE(loaders.AllDone());
  loaders.GiveRunValues(values, [&](RiskWorkerPlan&) {
    ++readied;
    return true;
  });
  loaders.Join();
  EXPECT_EQ(readied.load(), 0);
}

}  // namespace
}  // namespace quel
