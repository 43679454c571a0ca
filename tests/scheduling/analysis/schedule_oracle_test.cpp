// The critical path of networks with finish-to-start links and no
// calendars against a longest-path computation written here (Kahn's
// topological order, forward and backward sweeps), and a published textbook
// example with its early/late table.
//
// Conventions: a book start ES (periods from the project start) is date
// DD + ES; a book finish EF is the last period worked, DD + EF - 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <random>
#include <vector>

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

struct Network {
  std::vector<int> duration;
  std::vector<std::vector<int>> predecessors;
};

struct Book {
  std::vector<int> es, ef, ls, lf;
  int length = 0;
};

// Longest paths by Kahn's algorithm, independent of the scheduler.
Book LongestPaths(const Network& network) {
  const std::size_t n = network.duration.size();
  std::vector<std::vector<int>> successors(n);
  std::vector<int> waiting(n, 0);
  for (std::size_t t = 0; t < n; ++t) {
    for (const int p : network.predecessors[t]) {
      successors[static_cast<std::size_t>(p)].push_back(static_cast<int>(t));
      ++waiting[t];
    }
  }
  std::deque<int> ready;
  for (std::size_t t = 0; t < n; ++t)
    if (waiting[t] == 0) ready.push_back(static_cast<int>(t));
  std::vector<int> order;
  while (!ready.empty()) {
    const int t = ready.front();
    ready.pop_front();
    order.push_back(t);
    for (const int s : successors[static_cast<std::size_t>(t)])
      if (--waiting[static_cast<std::size_t>(s)] == 0) ready.push_back(s);
  }
  Book book;
  book.es.assign(n, 0);
  book.ef.assign(n, 0);
  for (const int t : order) {
    const auto i = static_cast<std::size_t>(t);
    for (const int p : network.predecessors[i]) book.es[i] = std::max(book.es[i], book.ef[static_cast<std::size_t>(p)]);
    book.ef[i] = book.es[i] + network.duration[i];
    book.length = std::max(book.length, book.ef[i]);
  }
  book.lf.assign(n, book.length);
  book.ls.assign(n, 0);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const auto i = static_cast<std::size_t>(*it);
    for (const int s : successors[i]) book.lf[i] = std::min(book.lf[i], book.ls[static_cast<std::size_t>(s)]);
    book.ls[i] = book.lf[i] - network.duration[i];
  }
  return book;
}

// Builds the network into a plan (no calendars), runs the analysis and
// compares every task with the book.
void CheckAgainstBook(const Network& network, int calendar) {
  ScheduleTestPlan plan;
  const int dataDate = plan.Date(2024, 6, 3);
  plan.analysis.Settings().DataDate = dataDate;
  for (const int d : network.duration) plan.AddTask(d, calendar);
  for (std::size_t t = 0; t < network.duration.size(); ++t)
    for (const int p : network.predecessors[t]) plan.Link(p, static_cast<int>(t));
  ASSERT_EQ(plan.Run(), 0);
  const Book book = LongestPaths(network);
  EXPECT_EQ(plan.analysis.GetPlanFinish(), dataDate + book.length - 1);
  for (std::size_t t = 0; t < network.duration.size(); ++t) {
    const CTask& task = plan.Result(static_cast<int>(t));
    SCOPED_TRACE(t);
    ASSERT_EQ(task.EarlyStart, dataDate + book.es[t]);
    ASSERT_EQ(task.EarlyFinish, dataDate + book.ef[t] - 1);
    ASSERT_EQ(task.Start, dataDate + book.es[t]);
    ASSERT_EQ(task.LateStart, dataDate + book.ls[t]);
    ASSERT_EQ(task.LateFinish, dataDate + book.lf[t] - 1);
    ASSERT_EQ(task.TotalFloat, book.ls[t] - book.es[t]);
    ASSERT_EQ(task.Critical, book.ls[t] == book.es[t]);
  }
}

// A random activity-on-node network: tasks in random index order, each
// with up to three distinct predecessors earlier in a hidden topological
// order.
Network RandomNetwork(std::mt19937& random, int count) {
  std::vector<int> topo(static_cast<std::size_t>(count));
  std::iota(topo.begin(), topo.end(), 0);
  std::shuffle(topo.begin(), topo.end(), random);
  Network network;
  std::uniform_int_distribution<int> duration(1, 10);
  std::uniform_int_distribution<int> fanIn(0, 3);
  network.duration.resize(static_cast<std::size_t>(count));
  network.predecessors.resize(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const int task = topo[static_cast<std::size_t>(k)];
    network.duration[static_cast<std::size_t>(task)] = duration(random);
    if (k == 0) continue;
    std::uniform_int_distribution<int> earlier(0, k - 1);
    const int links = fanIn(random);
    std::vector<int>& list = network.predecessors[static_cast<std::size_t>(task)];
    for (int l = 0; l < links; ++l) {
      const int p = topo[static_cast<std::size_t>(earlier(random))];
      if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
    }
  }
  return network;
}

TEST(ScheduleOracleTest, RandomFinishToStartNetworksWithoutCalendars) {
  std::mt19937 random(20240603);
  for (const int count : {2, 10, 50, 300, 2000}) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(count);
      CheckAgainstBook(RandomNetwork(random, count), -1);
    }
  }
}

// On "7 Day" every period works: the same answers.
TEST(ScheduleOracleTest, RandomNetworkOnSevenDayCalendar) {
  std::mt19937 random(7);
  CheckAgainstBook(RandomNetwork(random, 500), ScheduleTestPlan::kSevenDay);
}

// A chain of 30000 tasks whose index order runs against the links: the
// traversal goes 30000 deep without recursion.
TEST(ScheduleOracleTest, LongChainAgainstIndexOrder) {
  const int count = 30000;
  Network network;
  network.duration.assign(static_cast<std::size_t>(count), 1);
  network.predecessors.resize(static_cast<std::size_t>(count));
  for (int t = 0; t + 1 < count; ++t) network.predecessors[static_cast<std::size_t>(t)].push_back(t + 1);
  CheckAgainstBook(network, -1);
}

// Hillier and Lieberman's "Reliable Construction Company" project
// (Introduction to Operations Research): 14 activities, 44 weeks, critical
// path A B C E F J L N. Durations read as days on "7 Day".
TEST(ScheduleOracleTest, ReliableConstructionCompanyTextbookTable) {
  enum { A, B, C, D, E, F, G, H, I, J, K, L, M, N };
  Network network;
  network.duration = {2, 4, 10, 6, 4, 5, 7, 9, 7, 8, 4, 5, 2, 6};
  network.predecessors = {{}, {A}, {B}, {C}, {C}, {E}, {D}, {E, G}, {C}, {F, I}, {J}, {J}, {H}, {K, L}};
  // The book's table: ES, EF, LS, LF (weeks).
  const int table[14][4] = {{0, 2, 0, 2},     {2, 6, 2, 6},     {6, 16, 6, 16},   {16, 22, 20, 26}, {16, 20, 16, 20},
                            {20, 25, 20, 25}, {22, 29, 26, 33}, {29, 38, 33, 42}, {16, 23, 18, 25}, {25, 33, 25, 33},
                            {33, 37, 34, 38}, {33, 38, 33, 38}, {38, 40, 42, 44}, {38, 44, 38, 44}};
  const Book book = LongestPaths(network);
  ASSERT_EQ(book.length, 44);
  for (int t = 0; t < 14; ++t) {
    const auto i = static_cast<std::size_t>(t);
    ASSERT_EQ(book.es[i], table[t][0]);
    ASSERT_EQ(book.lf[i], table[t][3]);
  }

  ScheduleTestPlan plan;
  const int dataDate = plan.Date(2024, 6, 3);
  plan.analysis.Settings().DataDate = dataDate;
  for (const int d : network.duration) plan.AddTask(d, ScheduleTestPlan::kSevenDay);
  for (std::size_t t = 0; t < 14; ++t)
    for (const int p : network.predecessors[t]) plan.Link(p, static_cast<int>(t));
  plan.Run();
  EXPECT_EQ(plan.analysis.GetPlanFinish(), dataDate + 43);
  for (int t = 0; t < 14; ++t) {
    SCOPED_TRACE(static_cast<char>('A' + t));
    const CTask& task = plan.Result(t);
    EXPECT_EQ(task.EarlyStart, dataDate + table[t][0]);
    EXPECT_EQ(task.EarlyFinish, dataDate + table[t][1] - 1);
    EXPECT_EQ(task.LateStart, dataDate + table[t][2]);
    EXPECT_EQ(task.LateFinish, dataDate + table[t][3] - 1);
    EXPECT_EQ(task.TotalFloat, table[t][2] - table[t][0]);
    const bool onPath = t == A || t == B || t == C || t == E || t == F || t == J || t == L || t == N;
    EXPECT_EQ(task.Critical, onPath);
  }
  // The slack of D, G, H and M is 4 weeks, of I 2, of K 1.
  EXPECT_EQ(plan.Result(D).TotalFloat, 4);
  EXPECT_EQ(plan.Result(I).TotalFloat, 2);
  EXPECT_EQ(plan.Result(K).TotalFloat, 1);
}

}  // namespace

}  // namespace quel
