// Work over many items on several threads: every item exactly once, each
// run's writes seen by the caller when the call returns, and a failing run
// reaching the caller after every run begun has ended.
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/parallel_runs.h"

namespace quel {
namespace {

TEST(ForEachRunInParallel, EveryItemOnceInRunsOfTheGivenSize) {
  struct Case {
    std::size_t count;
    std::size_t itemsPerRun;
  };
  for (const Case c : {Case{1, 4096}, Case{4096, 4096}, Case{4097, 4096}, Case{100000, 4096}, Case{37, 1},
                       Case{1000, 0}}) {
    SCOPED_TRACE(testing::Message() << c.count << " items, " << c.itemsPerRun << " a run");
    // Called many times in a row: helpers of an earlier call that start late
    // must find nothing of this one's to do.
    for (int round = 0; round < 20; ++round) {
      std::vector<int> seen(c.count, 0);
      std::atomic<int> badRuns{0};
      ForEachRunInParallel(c.count, c.itemsPerRun, [&](std::size_t first, std::size_t last) {
        const std::size_t size = c.itemsPerRun == 0 ? 1 : c.itemsPerRun;
        if (first % size != 0 || last - first > size || last > c.count) ++badRuns;
        for (std::size_t i = first; i < last; ++i) ++seen[i];
      });
      ASSERT_EQ(badRuns.load(), 0);
      for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(seen[i], 1) << "item " << i;
    }
  }
}

TEST(ForEachRunInParallel, AFailingRunReachesTheCallerAfterEveryRunBegunHasEnded) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> running{0};
    std::atomic<int> stillRunningAtReturn{-1};
    bool thrown = false;
    try {
      ForEachRunInParallel(64 * 100, 100, [&](std::size_t first, std::size_t) {
        ++running;
        if (first == 3 * 100) {
          --running;
          throw std::runtime_error("run 3");
        }
        volatile double sum = 0.0;
        for (int k = 0; k < 20000; ++k) sum = sum + k;
        --running;
      });
    } catch (const std::runtime_error& error) {
      thrown = std::string(error.what()) == "run 3";
      stillRunningAtReturn = running.load();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(stillRunningAtReturn.load(), 0);
  }
}

// The helpers are kept between calls: a step cut into runs does not start
// threads of its own each time.
TEST(ForEachRunInParallel, KeepsItsHelperThreadsBetweenCalls) {
  std::mutex mutex;
  std::set<long> threads;
  for (int call = 0; call < 50; ++call) {
    ForEachRunInParallel(64, 1, [&](std::size_t, std::size_t) {
      volatile double sum = 0.0;
      for (int k = 0; k < 2000; ++k) sum = sum + k;
      const std::scoped_lock lock(mutex);
      threads.insert(static_cast<long>(syscall(SYS_gettid)));
    });
  }
  EXPECT_LE(threads.size(), static_cast<std::size_t>(std::max(std::thread::hardware_concurrency(), 2U)));
}

// Runs that cut work of their own into runs, and many callers at once,
// share the helpers: every item is still done once, and no call waits on a
// helper busy elsewhere.
TEST(ForEachRunInParallel, NestedCallsAndManyCallersEachDoEveryItemOnce) {
  std::vector<std::thread> callers;
  std::atomic<int> wrong{0};
  for (int c = 0; c < 12; ++c) {
    callers.emplace_back([&wrong] {
      for (int round = 0; round < 10; ++round) {
        std::vector<std::atomic<int>> seen(40 * 50);
        ForEachRunInParallel(40, 1, [&](std::size_t first, std::size_t last) {
          for (std::size_t outer = first; outer < last; ++outer) {
            ForEachRunInParallel(50, 7, [&](std::size_t from, std::size_t to) {
              for (std::size_t i = from; i < to; ++i) ++seen[outer * 50 + i];
            });
          }
        });
        for (const std::atomic<int>& count : seen) {
          if (count.load() != 1) ++wrong;
        }
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(wrong.load(), 0);
}

// A thread that keeps its runs takes them all itself, in order and in runs
// of the given size, until the outermost scope ends.
TEST(ForEachRunInParallel, RunsStayOnAThreadThatKeepsThem) {
  const auto runsOnThisThreadInOrder = [] {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    bool elsewhere = false;
    ForEachRunInParallel(1000, 64, [&](std::size_t first, std::size_t last) {
      if (std::this_thread::get_id() != caller) elsewhere = true;
      runs.emplace_back(first, last);
    });
    if (elsewhere || runs.size() != 16) return false;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (runs[r].first != 64 * r || runs[r].second != std::min<std::size_t>(1000, 64 * (r + 1))) return false;
    }
    return true;
  };
  {
    const RunsStayOnThisThread outer;
    EXPECT_TRUE(runsOnThisThreadInOrder());
    {
      const RunsStayOnThisThread inner;
      EXPECT_TRUE(runsOnThisThreadInOrder());
    }
    EXPECT_TRUE(runsOnThisThreadInOrder());
  }
}

}  // namespace
}  // namespace quel
