// How a split divides durations and assignments between the two pieces.
#include <gtest/gtest.h>

#include <climits>

#include "document/editing/tasks/task_split_shares.h"

namespace quel {

namespace {

// Half is rounded towards positive infinity, so -3 gives -1 and not -2. INT_MAX is in the list
// because adding one before halving would overflow an int.
TEST(TaskSplitShares, CeilHalfRoundsUpForEveryInt) {
  const struct {
    int n;
    int half;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 3}, {6, 3}, {-1, 0}, {-3, -1}, {-4, -2}, {INT_MAX, 1073741824},
               {INT_MIN, -1073741824}};
  for (const auto& c : cases) EXPECT_EQ(CeilHalf(c.n), c.half) << c.n;
}

// The first piece gets the rounded up half and the second the rest, but at least one day: 1
// becomes 1 and 1, and 0 becomes 0 and 1. That minimum does not apply to a started task, where 0
// stays 0 and 0.
TEST(TaskSplitShares, RemainingDurationsOfThePieces) {
  const struct {
    int remaining;
    bool startedUnfinished;
    int first;
    int second;
  } cases[] = {
      {5, false, 3, 2}, {1, false, 1, 1}, {0, false, 0, 1}, {2, false, 1, 1}, {4, false, 2, 2}, {7, false, 4, 3},
      // The first piece of a started task is the part already worked.
      {5, true, 0, 5}, {0, true, 0, 0},
  };
  for (const auto& c : cases) {
    const SplitPieceDurations d = SplitRemainingDuration(c.remaining, c.startedUnfinished);
    EXPECT_EQ(d.first, c.first) << c.remaining << " " << c.startedUnfinished;
    EXPECT_EQ(d.second, c.second) << c.remaining << " " << c.startedUnfinished;
  }
}

// Every quantity has a different value, so a field that is copied from or shared into the wrong
// one shows up in the comparisons.
CAssignment Loaded(int loading) {
  CAssignment a;
  a.Resource = 4;
  a.Risk = 7;
  a.Loading = loading;
  a.Amount = 2.0;
  a.Budget = 10.0;
  a.Remaining = 6.0;
  a.Earned = 3.0;
  a.Actual = 5.0;
  a.BudgetCost = 100.0;
  a.RemainingCost = 60.0;
  a.EarnedCost = 30.0;
  a.ActualCost = 50.0;
  return a;
}

// The amount is a rate here, so both pieces keep 2.0. Totals follow the durations 3 and 2: the
// budget of 10 becomes 6 and 4, and the actual of 5 becomes 3 and 2.
TEST(TaskSplitShares, NormalLoadingKeepsTheRateAndSharesActualAndBudget) {
  const CAssignment a = Loaded(kLoadingNormal);
  const SplitAssignmentPieces p = DivideAssignmentForSplit(a, 3, 2);
  EXPECT_DOUBLE_EQ(p.first.Amount, 2.0);
  EXPECT_DOUBLE_EQ(p.second.Amount, 2.0);
  EXPECT_DOUBLE_EQ(p.first.Budget, 6.0);
  EXPECT_DOUBLE_EQ(p.second.Budget, 4.0);
  EXPECT_DOUBLE_EQ(p.first.Actual, 3.0);
  EXPECT_DOUBLE_EQ(p.second.Actual, 2.0);
  EXPECT_EQ(p.first.Resource, 4);
  EXPECT_EQ(p.second.Resource, 4);
  // One risk cannot belong to two assignments: the first piece keeps it.
  EXPECT_EQ(p.first.Risk, 7);
  EXPECT_EQ(p.second.Risk, -1);
}

// The amount is a total here and is shared by duration: 2.0 over 3 and 1 days gives 1.5 and 0.5.
TEST(TaskSplitShares, SpreadLoadingSharesTheAmountAndTheFirstKeepsTheQuantities) {
  const CAssignment a = Loaded(kLoadingSpread);
  const SplitAssignmentPieces p = DivideAssignmentForSplit(a, 3, 1);
  EXPECT_DOUBLE_EQ(p.first.Amount, 1.5);
  EXPECT_DOUBLE_EQ(p.second.Amount, 0.5);
  // Comparing whole assignments proves that nothing but the amount changed in the first piece, its
  // risk included.
  CAssignment expectedFirst = a;
  expectedFirst.Amount = 1.5;
  EXPECT_EQ(p.first, expectedFirst);
  EXPECT_EQ(p.second.Risk, -1);
  for (const double value : {p.second.Actual, p.second.Budget, p.second.Remaining, p.second.ActualCost,
                             p.second.BudgetCost, p.second.RemainingCost})
    EXPECT_EQ(value, 0.0);
}

// A front load belongs to the start and goes to the first piece, a back load to the finish and
// goes to the second. The risk goes along with the load, so with back loading it is the second
// piece that keeps it. The other piece still names the resource, with all its quantities at zero.
TEST(TaskSplitShares, FrontAndBackLoadingGoWholeToThePieceHoldingTheirEnd) {
  for (const int loading : {kLoadingFront, kLoadingBack}) {
    const CAssignment a = Loaded(loading);
    const SplitAssignmentPieces p = DivideAssignmentForSplit(a, 3, 2);
    const CAssignment& whole = loading == kLoadingFront ? p.first : p.second;
    const CAssignment& empty = loading == kLoadingFront ? p.second : p.first;
    EXPECT_EQ(whole, a) << loading;
    EXPECT_EQ(empty.Resource, 4);
    EXPECT_EQ(empty.Loading, loading);
    EXPECT_EQ(empty.Risk, -1);
    for (const double value : {empty.Amount, empty.Budget, empty.Remaining, empty.Earned, empty.Actual,
                               empty.BudgetCost, empty.RemainingCost, empty.EarnedCost, empty.ActualCost})
      EXPECT_EQ(value, 0.0) << loading;
  }
}

// Two durations of 0 leave no total to divide by, so each piece takes half: a budget of 10 becomes
// 5 and 5, and a spread amount of 2 becomes 1 and 1.
TEST(TaskSplitShares, PiecesWithoutDurationShareEqually) {
  const SplitAssignmentPieces normal = DivideAssignmentForSplit(Loaded(kLoadingNormal), 0, 0);
  EXPECT_DOUBLE_EQ(normal.first.Budget, 5.0);
  EXPECT_DOUBLE_EQ(normal.second.Budget, 5.0);
  const SplitAssignmentPieces spread = DivideAssignmentForSplit(Loaded(kLoadingSpread), 0, 0);
  EXPECT_DOUBLE_EQ(spread.first.Amount, 1.0);
  EXPECT_DOUBLE_EQ(spread.second.Amount, 1.0);
}

}  // namespace

}  // namespace quel
