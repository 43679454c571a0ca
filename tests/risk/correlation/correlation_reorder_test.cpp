/*
 * Re-orders the numbers within each column of a sample until the ranks of the columns correlate as
 * a target asks, and checks the result with separately written statistics. Targets start as rank
 * coefficients, become product-moment ones in FromRanks, and are turned back by Rank to be
 * compared with Spearman's coefficient. The calls change the sample in place, so tests that need
 * the old numbers copy them first. Further tests cover degenerate and refused input, and the
 * ranking step alone with scores set by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "risk/correlation/correlation_engine.h"
#include "risk/sampling/risk_random.h"
#include "tests/risk/correlation/correlation_oracles.h"

namespace quel {

namespace {

using correlation_oracles::Matrix;

// Gives the product-moment coefficient of normal variables with this rank coefficient: 0.5 becomes
// about 0.5176. Rank is the inverse; both are written out here so that expected values do not rest
// on the library's own conversion.
double ReorderPm(double rank) { return 2.0 * std::sin(std::numbers::pi * rank / 6.0); }
double Rank(double pm) { return 6.0 / std::numbers::pi * std::asin(pm / 2.0); }

// Square only: the row count is used for both dimensions, so each row must have as many entries as
// there are rows.
CMatrix MakeReorderMatrix(const Matrix& rows) {
  const int n = static_cast<int>(rows.size());
  CMatrix m(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m.Set(i, j, rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
  return m;
}

// A product-moment matrix from rank coefficients given above the diagonal.
Matrix FromRanks(int n, const std::vector<double>& upper) {
  Matrix rows(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 1.0));
  // Coefficients are used up row by row: for n = 3 they are pairs 1-2, 1-3 and 2-3. The list must
  // hold n * (n - 1) / 2 numbers, as next is not checked against its size.
  std::size_t next = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j) rows[i][j] = rows[j][i] = ReorderPm(upper[next++]);
  return rows;
}

// Filled column by column from one generator, so each column is a consecutive run of its numbers.
CMatrix Uniforms(int rows, int cols, std::int64_t seed) {
  RiskRandomGenerator generator(seed);
  CMatrix u(rows, cols);
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) u.Set(r, c, generator.NextRandom());
  return u;
}

// GetColumn's result is ignored: a column outside the matrix gives an empty vector, and two of
// those compare equal, so the index must be valid.
std::vector<double> Column(const CMatrix& m, int col) {
  std::vector<double> column;
  m.GetColumn(col, column);
  return column;
}

// Two columns hold the same numbers, repeats included, exactly when their sorted copies are equal.
// Not for columns with nan, which has no place in the order.
std::vector<double> Sorted(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v;
}

struct ReorderCase {
  std::string name;
  Matrix target;  // product-moment, no negative eigenvalue
};

// Googletest finds this by its name and argument type and prints the case's name in messages
// instead of its raw contents.
void PrintTo(const ReorderCase& c, std::ostream* os) { *os << c.name; }

class ReorderForCorrelationTest : public ::testing::TestWithParam<ReorderCase> {};

// N = 10,000 numbers per column: each column keeps its numbers exactly, and
// the Spearman coefficient of every pair (computed here) lies within 3/sqrt(N)
// of the target's rank coefficient.
TEST_P(ReorderForCorrelationTest, ReachesTheTargetRanksAndKeepsEveryColumnsNumbers) {
  const Matrix& rows = GetParam().target;
  // A target with a negative eigenvalue could not be reached by any order, so a miss below would
  // say nothing about the re-ordering.
  ASSERT_GE(correlation_oracles::JacobiEigenvalues(rows).front(), -1e-12);
  const int n = static_cast<int>(rows.size());
  constexpr int kRows = 10000;
  CMatrix u = Uniforms(kRows, n, 12345);
  const CMatrix before = u;
  ASSERT_TRUE(ReorderForCorrelation(u, MakeReorderMatrix(rows)));
  for (int c = 0; c < n; ++c) EXPECT_EQ(Sorted(Column(u, c)), Sorted(Column(before, c))) << c;
  // 3 / sqrt(10000) = 0.03.
  const double tolerance = 3.0 / std::sqrt(static_cast<double>(kRows));
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const double target = Rank(rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
      EXPECT_NEAR(correlation_oracles::Spearman(Column(u, i), Column(u, j)), target, tolerance) << i << "-" << j;
    }
  }
}

Matrix RepairedInconsistentExample() {
  CMatrix repaired;
  // Gives EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
  // returns a value. False is the expected answer here, as the target has to be altered.
  EXPECT_FALSE(RepairCorrelationMatrix(MakeReorderMatrix(FromRanks(3, {0.9, -0.9, 0.9})), repaired));
  Matrix rows(3, std::vector<double>(3));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = repaired.Get(i, j);
  // Checked here by the test's own means: a Cholesky factor exists.
  EXPECT_TRUE(correlation_oracles::CholeskySucceeds(rows, 1e-12));
  return rows;
}

// The last argument makes each case's name part of its test's name, so names must be unique and
// without signs or points, hence TwoMinus09. Five columns need ten coefficients.
INSTANTIATE_TEST_SUITE_P(
    Targets, ReorderForCorrelationTest,
    ::testing::Values(ReorderCase{"TwoPlus09", FromRanks(2, {0.9})}, ReorderCase{"TwoMinus09", FromRanks(2, {-0.9})},
                      ReorderCase{"ThreeConsistent", FromRanks(3, {0.5, -0.2, 0.3})},
                      ReorderCase{"ThreeRepaired", RepairedInconsistentExample()},
                      ReorderCase{"FiveMixed", FromRanks(5, {0.6, 0.3, 0.0, -0.2, 0.4, 0.1, 0.0, 0.5, -0.1, 0.3})}),
    [](const ::testing::TestParamInfo<ReorderCase>& param) { return param.param.name; });

// The decomposition a repair leaves for the matrix it gives re-orders the
// numbers exactly as decomposing that matrix again would, for a target kept
// as it is and for one repaired.
TEST(ReorderForCorrelationEdgeTest, TheRepairsDecompositionReordersAsDecomposingAgain) {
  for (const Matrix& target : {FromRanks(4, {0.5, -0.2, 0.3, 0.1, 0.0, 0.4}), FromRanks(3, {0.9, -0.9, 0.9})}) {
    CMatrix chosen;
    SymmetricEigen eigen;
    // The return value is not checked because it differs between the two targets: true for the one
    // kept, false for the one repaired.
    RepairCorrelationMatrix(MakeReorderMatrix(target), chosen, &eigen);
    // A failed repair would leave chosen empty and stop the test here.
    ASSERT_EQ(chosen.GetRows(), static_cast<int>(target.size()));
    CMatrix again = Uniforms(300, chosen.GetRows(), 11);
    // Copied before either call, so both start from the same numbers in the same rows.
    CMatrix known = again;
    ASSERT_TRUE(ReorderForCorrelation(again, chosen));
    ASSERT_TRUE(ReorderForCorrelation(known, chosen, &eigen));
    for (int c = 0; c < chosen.GetRows(); ++c) EXPECT_EQ(Column(known, c), Column(again, c)) << c;
  }
}

TEST(ReorderForCorrelationEdgeTest, AnIdentityTargetLeavesTheNumbersWhereTheyWere) {
  CMatrix u = Uniforms(500, 3, 7);
  const CMatrix before = u;
  ASSERT_TRUE(ReorderForCorrelation(u, MakeReorderMatrix({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})));
  // Unsorted columns are compared, so a number that merely changed rows would fail.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Column(u, c), Column(before, c));
}

TEST(ReorderForCorrelationEdgeTest, ACoefficientOfOneMatchesTheRanksExactly) {
  CMatrix u = Uniforms(2000, 2, 99);
  // This target is singular, with eigenvalues 0 and 2, so a method that needs strictly positive
  // ones would not do.
  ASSERT_TRUE(ReorderForCorrelation(u, MakeReorderMatrix({{1, 1}, {1, 1}})));
  EXPECT_EQ(correlation_oracles::Spearman(Column(u, 0), Column(u, 1)), 1.0);
}

TEST(ReorderForCorrelationEdgeTest, DegenerateColumnsAndSizesAreHandled) {
  // A column of one repeated number, a single row, no rows at all.
  CMatrix constant(100, 2);
  for (int r = 0; r < 100; ++r) {
    constant.Set(r, 0, 0.5);
    constant.Set(r, 1, (r + 0.5) / 100.0);
  }
  const CMatrix constantBefore = constant;
  ASSERT_TRUE(ReorderForCorrelation(constant, MakeReorderMatrix(FromRanks(2, {0.7}))));
  // No Spearman coefficient is computed: all 100 equal numbers share the mid rank 50.5, so their
  // spread is zero and the quotient would be 0 / 0.
  EXPECT_EQ(Column(constant, 0), Column(constantBefore, 0));
  EXPECT_EQ(Sorted(Column(constant, 1)), Sorted(Column(constantBefore, 1)));

  CMatrix single = Uniforms(1, 2, 3);
  const CMatrix singleBefore = single;
  EXPECT_TRUE(ReorderForCorrelation(single, MakeReorderMatrix(FromRanks(2, {-0.5}))));
  EXPECT_EQ(Column(single, 0), Column(singleBefore, 0));

  CMatrix empty(0, 2);
  EXPECT_TRUE(ReorderForCorrelation(empty, MakeReorderMatrix(FromRanks(2, {0.5}))));

  // The end points 0 and 1 are usable numbers.
  CMatrix ends(4, 2);
  // The columns start in exactly opposite rank order, coefficient -1, so reaching 1 below requires
  // numbers to move.
  const double values[4][2] = {{0.0, 1.0}, {1.0, 0.0}, {0.5, 0.25}, {0.25, 0.5}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c) ends.Set(r, c, values[r][c]);
  ASSERT_TRUE(ReorderForCorrelation(ends, MakeReorderMatrix({{1, 1}, {1, 1}})));
  EXPECT_EQ(correlation_oracles::Spearman(Column(ends, 0), Column(ends, 1)), 1.0);
}

TEST(ReorderForCorrelationEdgeTest, BadInputIsRefusedAndLeftAlone) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const CMatrix good = Uniforms(50, 2, 5);
  struct Case {
    const char* name;
    double bad;  // put into row 7 of column 1 (no change when 0.5)
    CMatrix target;
  };
  // The last two cases use 0.5, a usable number, so their refusal has to come from the target.
  const Case cases[] = {
      {"number above 1", 1.5, MakeReorderMatrix(FromRanks(2, {0.5}))},
      {"negative number", -0.1, MakeReorderMatrix(FromRanks(2, {0.5}))},
      {"not a number", nan, MakeReorderMatrix(FromRanks(2, {0.5}))},
      {"target of other size", 0.5, MakeReorderMatrix(FromRanks(3, {0.5, 0.5, 0.5}))},
      {"target not a number", 0.5, MakeReorderMatrix({{1, nan}, {nan, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMatrix u = good;
    u.Set(7, 1, c.bad);
    // Taken after the bad number is set, so the comparison covers that entry too.
    const CMatrix before = u;
    EXPECT_FALSE(ReorderForCorrelation(u, c.target));
    for (int col = 0; col < 2; ++col) {
      const std::vector<double> now = Column(u, col);
      const std::vector<double> then = Column(before, col);
      for (std::size_t r = 0; r < now.size(); ++r) {
        // nan is not equal to itself, so an untouched nan needs the second test.
        EXPECT_TRUE(now[r] == then[r] || (std::isnan(now[r]) && std::isnan(then[r])));
      }
    }
  }
}

TEST(ApplyRankOrderTest, EachColumnTakesTheRankOrderOfItsScoresTiesByRow) {
  CMatrix samples(4, 2);
  CMatrix scores(4, 2);
  const double s[4][2] = {{0.4, 10}, {0.1, 20}, {0.3, 30}, {0.2, 40}};
  const double y[4][2] = {{3, -1}, {1, -2}, {3, -3}, {2, -4}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c) {
      samples.Set(r, c, s[r][c]);
      scores.Set(r, c, y[r][c]);
    }
  // Each row receives the number found at its score's rank in the sorted column. Column 0 sorts to
  // 0.1, 0.2, 0.3, 0.4, so rank 2 puts 0.3 into row 0.
  ApplyRankOrder(samples, scores);
  // Column 0: scores 3, 1, 3, 2 rank 2, 0, 3, 1 (the tie by row).
  EXPECT_EQ(Column(samples, 0), (std::vector<double>{0.3, 0.1, 0.4, 0.2}));
  // Column 1: scores fall, so the numbers fall.
  EXPECT_EQ(Column(samples, 1), (std::vector<double>{40, 30, 20, 10}));
}

TEST(ApplyRankOrderTest, ScoresThatAreNotANumberSortLastWithoutHarm) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  CMatrix samples(3, 1);
  CMatrix scores(3, 1);
  const double s[3] = {0.2, 0.3, 0.1};
  const double y[3] = {nan, 2.0, 1.0};
  for (int r = 0; r < 3; ++r) {
    samples.Set(r, 0, s[r]);
    scores.Set(r, 0, y[r]);
  }
  // Ordering by a plain < would break with nan, since std::sort requires a consistent order. With
  // nan last the scores rank 2, 1, 0, so the sorted numbers are laid out in reverse.
  ApplyRankOrder(samples, scores);
  EXPECT_EQ(Column(samples, 0), (std::vector<double>{0.3, 0.2, 0.1}));
}

}  // namespace

}  // namespace quel
