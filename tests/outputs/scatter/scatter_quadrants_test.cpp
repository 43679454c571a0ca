// The quadrant and lock arithmetic against brute-force counts.
#include <gtest/gtest.h>

#include <vector>

#include "outputs/scatter/scatter_quadrants.h"
#include "tests/outputs/scatter/scatter_fixture.h"

namespace quel {
namespace {

// Both comparisons include the line itself. With the lines at x = 2 and y = 3, indexes 0, 1 and 2
// count as left and 1 to 4 as below, so the shares are 3/5, 4/5 and, for both, 2/5. The other
// quadrants follow by subtraction: 60 - 40 = 20, 80 - 40 = 40 and 100 - 60 - 40 = 0.
TEST(ScatterQuadrantSets, PointsOnALineCountLeftOrBelow) {
  const std::vector<double> x = {1, 2, 2, 3, 4};
  const std::vector<double> y = {5, 1, 3, 3, 2};
  ScatterQuadrants sets;
  ComputeScatterQuadrants(x, y, 2, 3, sets);
  EXPECT_EQ(sets.left, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(sets.below, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(sets.both, (std::vector<int>{1, 2}));
  const ScatterShares shares = ComputeScatterShares(sets, x.size());
  EXPECT_DOUBLE_EQ(shares.xShare, 60);
  EXPECT_DOUBLE_EQ(shares.yShare, 80);
  EXPECT_DOUBLE_EQ(shares.lowerLeft, 40);
  EXPECT_DOUBLE_EQ(shares.UpperLeft(), 20);
  EXPECT_DOUBLE_EQ(shares.LowerRight(), 40);
  EXPECT_DOUBLE_EQ(shares.upperRight, 0);
}

// With every x on the line, a strict comparison would give 0 instead of 100.
TEST(ScatterQuadrantSets, EveryXEqualGivesTheWholeXShare) {
  const std::vector<double> x(7, 4.0);
  const std::vector<double> y = {1, 2, 3, 4, 5, 6, 7};
  ScatterQuadrants sets;
  ComputeScatterQuadrants(x, y, 4.0, 3, sets);
  EXPECT_DOUBLE_EQ(ComputeScatterShares(sets, x.size()).xShare, 100);
}

// The lines at 10 lie above all values, so the size of the set shows how many pairs were visited:
// two, the length of the shorter list.
TEST(ScatterQuadrantSets, OnlyPairsBothListsHoldCount) {
  const std::vector<double> x = {1, 2, 3, 4};
  const std::vector<double> y = {1, 2};
  ScatterQuadrants sets;
  ComputeScatterQuadrants(x, y, 10, 10, sets);
  EXPECT_EQ(sets.both.size(), 2u);
}

// Both fives take the rank of the last one, 2 of 3, so each reads 66.67 rather than 33.33 and
// 66.67.
TEST(ScatterLock, EqualValuesShareTheHighestPercentileOfTheirRun) {
  const std::vector<double> sorted = {5, 5, 7};
  const std::vector<double> p = ScatterRunPercentiles(sorted);
  EXPECT_NEAR(p[0], 66.6667, 1e-3);
  EXPECT_NEAR(p[1], 66.6667, 1e-3);
  EXPECT_DOUBLE_EQ(p[2], 100);
}

// The value not exceeded with probability p: the smallest with F >= p.
double ScatterTestQuantile(std::vector<double> v, double p) {
  // The list is taken by value, so sorting leaves the caller's iteration order alone; finish and
  // cost stay paired by index. The list must not be empty.
  std::sort(v.begin(), v.end());
  // The slack of 1e-9 keeps a product that lands just above a whole number, such as 0.07 x 100 in
  // doubles, from being rounded up to the next rank. For p = 0.3 and 200 values the rank is 60 and
  // the index 59; p = 0 is held at index 0.
  const auto k = static_cast<std::size_t>(std::max(0.0, std::ceil(p * static_cast<double>(v.size()) - 1e-9) - 1));
  return v[std::min(k, v.size() - 1)];
}

TEST(ScatterLock, TablesHoldTheLockedShareByBruteForce) {
  std::vector<double> finish;
  std::vector<double> cost;
  MakeScatterSamples(200, finish, cost);
  ScatterLockTables tables;
  const auto qx = [&](double p) { return ScatterTestQuantile(finish, p); };
  const auto qy = [&](double p) { return ScatterTestQuantile(cost, p); };
  ASSERT_TRUE(BuildScatterLockTables(finish, cost, 20, qx, qy, tables));
  // The size is asserted first because the loop below reads the table with operator[], which would
  // silently insert a zero for a missing key.
  ASSERT_EQ(tables.xToY.size(), 101u);
  ASSERT_EQ(tables.yToX.size(), 101u);
  const std::size_t h = 200 * 20 / 100;
  // The loop starts above the 20 percent lock, since an X line with fewer than h = 40 iterations
  // to its left could not hold 40 in the lower left wherever the Y line stood.
  for (int l = 30; l <= 100; l += 10) {
    // With the X line at l and the Y line at the table's value, the lower
    // left holds at least h iterations.
    const double xv = qx(l / 100.0);
    const double yv = qy(tables.xToY[l] / 100.0);
    std::size_t inside = 0;
    for (std::size_t i = 0; i < finish.size(); ++i) inside += finish[i] <= xv && cost[i] <= yv;
    EXPECT_GE(inside, h) << l;
  }
}

TEST(ScatterLock, SmallLockCountsGiveEveryEntryAHundred) {
  const std::vector<double> x = {1, 2, 3};
  const std::vector<double> y = {3, 1, 2};
  ScatterLockTables tables;
  const auto q = [](double p) { return 3 * p; };
  ASSERT_TRUE(BuildScatterLockTables(x, y, 50, q, q, tables));  // h = 1
  for (const auto& [key, value] : tables.xToY) EXPECT_EQ(value, 100) << key;
  for (const auto& [key, value] : tables.yToX) EXPECT_EQ(value, 100) << key;
}

// The single entry put in beforehand shows that a refused lock returns false before the tables are
// cleared or filled.
TEST(ScatterLock, LocksOutsideOneToAHundredKeepTheTables) {
  const std::vector<double> x = {1, 2, 3};
  ScatterLockTables tables;
  tables.xToY[5] = 7;
  const auto q = [](double p) { return p; };
  for (const double lock : {0.5, 100.5, -3.0}) {
    EXPECT_FALSE(BuildScatterLockTables(x, x, lock, q, q, tables));
    EXPECT_EQ(tables.xToY.size(), 1u);
  }
}

}  // namespace
}  // namespace quel
