/*
 * Checks matrix storage and products, the eigenvalues of symmetric matrices, the repair of
 * inconsistent correlation matrices, and the conversion between rank and product-moment
 * coefficients. Nested vectors go into CMatrix through Make and come back through ToRows, so whole
 * results can be compared exactly. Two checkers carry the numerical tests: one holds a
 * decomposition against its defining equations and a separate Jacobi method, the other decides
 * whether a repaired matrix is usable. The tests share only constant data, so they can run in any
 * order.
 */
#include "risk/correlation/correlation_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

#include "risk/correlation/correlation_coefficients.h"
#include "risk/sampling/risk_random.h"
#include "tests/risk/correlation/correlation_oracles.h"

namespace quel {

namespace {

using correlation_oracles::Matrix;

// The first row sets the column count, so every row must have that length; a longer one would be
// written past the last column. No rows at all give a 0 by 0 matrix without touching rows[0].
CMatrix Make(const Matrix& rows) {
  CMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.empty() ? 0 : rows[0].size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) m.Set(static_cast<int>(i), static_cast<int>(j), rows[i][j]);
  return m;
}

// A matrix without rows becomes an empty vector whatever its column count, so tests that care
// about an empty matrix's shape ask GetRows and GetCols instead.
Matrix ToRows(const CMatrix& m) {
  Matrix rows(static_cast<std::size_t>(m.GetRows()), std::vector<double>(static_cast<std::size_t>(m.GetCols())));
  for (int i = 0; i < m.GetRows(); ++i)
    for (int j = 0; j < m.GetCols(); ++j) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = m.Get(i, j);
  return rows;
}

// 1 moves with 2 and 2 with 3, yet 1 moves against 3, which no real numbers can do. The
// determinant shows it: 1 - 2 * 0.729 - 3 * 0.81 = -2.888.
const Matrix kInconsistent = {{1.0, 0.9, -0.9}, {0.9, 1.0, 0.9}, {-0.9, 0.9, 1.0}};

// Every eigenpair satisfies A v = lambda v, the eigenvectors are
// orthonormal, and the eigenvalues agree with the test's own Jacobi method.
void ExpectEigenDecomposition(const Matrix& rows, double tolerance) {
  const CMatrix a = Make(rows);
  CMatrix vectors;
  std::vector<double> values;
  // A failed ASSERT leaves only this helper, not the test that called it, so a loop over matrices
  // goes on to its next one.
  ASSERT_TRUE(a.EigenSymmetric(vectors, values));
  const int n = a.GetRows();
  ASSERT_EQ(values.size(), rows.size());
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < n; ++i) {
      double av = 0.0;
      // Eigenvectors are columns: Get(j, k) is component j of the vector that belongs to
      // values[k].
      for (int j = 0; j < n; ++j) av += a.Get(i, j) * vectors.Get(j, k);
      EXPECT_NEAR(av, values[static_cast<std::size_t>(k)] * vectors.Get(i, k), tolerance) << "pair " << k;
    }
    for (int l = 0; l < n; ++l) {
      double dot = 0.0;
      for (int i = 0; i < n; ++i) dot += vectors.Get(i, k) * vectors.Get(i, l);
      EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, tolerance);
    }
  }
  std::vector<double> sorted = values;
  // The order in which EigenSymmetric gives its eigenvalues is not relied on; the reference comes
  // ascending, so both must be sorted before they are compared by position.
  std::sort(sorted.begin(), sorted.end());
  const std::vector<double> reference = correlation_oracles::JacobiEigenvalues(rows);
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_NEAR(sorted[i], reference[i], tolerance);
  // The matrix itself is left as it was.
  EXPECT_EQ(ToRows(a), rows);
}

// A matrix that a correlation run can use: symmetric, unit diagonal, no
// negative eigenvalue (by the test's own Jacobi method) and a Cholesky
// factor once a rounding's worth is added to the diagonal.
void ExpectUsableCorrelationMatrix(const CMatrix& m) {
  const Matrix rows = ToRows(m);
  // Must come before the loops, which read rows[j][i] with both indices running up to the row
  // count.
  ASSERT_EQ(m.GetRows(), m.GetCols());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Exact on purpose: a diagonal of 1 within rounding is not enough.
    EXPECT_EQ(rows[i][i], 1.0);
    for (std::size_t j = 0; j < rows.size(); ++j) {
      EXPECT_EQ(rows[i][j], rows[j][i]);
      EXPECT_LE(std::fabs(rows[i][j]), 1.0 + 1e-12);
    }
  }
  // The values are ascending, so front() is the smallest. It needs at least one row, so callers
  // rule out an empty matrix first.
  EXPECT_GE(correlation_oracles::JacobiEigenvalues(rows).front(), -1e-12);
  // The shift lets singular matrices pass. For {{1, 1}, {1, 1}} the second pivot would be 1 - 1 =
  // 0 and fail, but with the shift it is about 2e-12.
  EXPECT_TRUE(correlation_oracles::CholeskySucceeds(rows, 1e-12));
}

TEST(CMatrixTest, ResizeDiscardsContentsAndKeepsTheCounts) {
  CMatrix m;
  EXPECT_EQ(m.GetRows(), 0);
  EXPECT_EQ(m.GetCols(), 0);
  m.Resize(2, 3);
  m.Set(1, 2, 7.0);
  EXPECT_EQ(m.Get(1, 2), 7.0);
  m.Resize(3, 2);
  // Both shapes have six entries and the 7 was in the last one, which is now (2, 1), so contents
  // that survived the resize would show here.
  EXPECT_EQ(m.Get(2, 1), 0.0);
  m.Resize(0, 5);  // no storage, but the given count
  EXPECT_EQ(m.GetRows(), 0);
  EXPECT_EQ(m.GetCols(), 5);
  m.Resize(4, 0);
  EXPECT_EQ(m.GetRows(), 4);
  EXPECT_EQ(m.GetCols(), 0);
}

TEST(CMatrixTest, CopiesAreIndependent) {
  CMatrix a = Make({{1, 2}, {3, 4}});
  CMatrix b = a;
  b.Set(0, 0, 9.0);
  EXPECT_EQ(a.Get(0, 0), 1.0);
  a = b;
  EXPECT_EQ(a.Get(0, 0), 9.0);
  EXPECT_EQ(a.Get(1, 1), 4.0);
}

TEST(CMatrixTest, MultiplyGivesTheProductEvenIntoAnOperand) {
  const Matrix left = {{1, 2, 3}, {4, 5, 6}};
  const Matrix right = {{7, 8}, {9, 10}, {11, 12}};
  const Matrix product = {{58, 64}, {139, 154}};
  CMatrix out;
  Make(left).Multiply(Make(right), out);
  EXPECT_EQ(ToRows(out), product);

  CMatrix a = Make(left);
  // The product is 2 by 2 but a is 2 by 3, so a must also change shape; resizing it before its
  // entries have been read would lose them. The first entry is 1 * 7 + 2 * 9 + 3 * 11 = 58.
  a.Multiply(Make(right), a);  // out is this
  EXPECT_EQ(ToRows(a), product);

  CMatrix square = Make({{1, 1}, {0, 1}});
  square.Multiply(square, square);  // out is both operands
  EXPECT_EQ(ToRows(square), (Matrix{{1, 2}, {0, 1}}));
}

TEST(CMatrixTest, GetColumnRefusesAColumnOutsideAndLeavesTheVector) {
  const CMatrix m = Make({{1, 2}, {3, 4}, {5, 6}});
  // One entry to begin with, so a refused call that cleared or resized the vector would be
  // noticed, and the successful one has to grow it to three.
  std::vector<double> column = {42.0};
  EXPECT_FALSE(m.GetColumn(2, column));
  EXPECT_FALSE(m.GetColumn(-1, column));
  EXPECT_EQ(column, std::vector<double>{42.0});
  EXPECT_TRUE(m.GetColumn(1, column));
  EXPECT_EQ(column, (std::vector<double>{2, 4, 6}));
}

TEST(CMatrixTest, TransposeSwapsRowsAndColumnsInPlace) {
  CMatrix m = Make({{1, 2, 3}, {4, 5, 6}});
  m.Transpose();
  EXPECT_EQ(ToRows(m), (Matrix{{1, 4}, {2, 5}, {3, 6}}));
}

TEST(EigenSymmetricTest, TheInconsistentExampleHasOneNegativeEigenvalue) {
  const CMatrix a = Make(kInconsistent);
  CMatrix vectors;
  std::vector<double> values;
  ASSERT_TRUE(a.EigenSymmetric(vectors, values));
  // The position is looked up in the unsorted values because it also names the eigenvector's
  // column; sorting a copy keeps that link.
  std::size_t smallest = 0;
  for (std::size_t i = 1; i < values.size(); ++i)
    if (values[i] < values[smallest]) smallest = i;
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  // By hand: the first row times (1, -1, 1) is 1 - 0.9 - 0.9 = -0.8, and the three values add up
  // to the trace, 3.
  EXPECT_NEAR(sorted[0], -0.8, 1e-12);
  EXPECT_NEAR(sorted[1], 1.9, 1e-12);
  EXPECT_NEAR(sorted[2], 1.9, 1e-12);
  // Its eigenvector is (1, -1, 1) / sqrt(3), up to sign.
  const int k = static_cast<int>(smallest);
  // An eigenvector and its negative are equally valid, so the first component's sign is used to
  // bring both to the same form.
  const double sign = vectors.Get(0, k) > 0 ? 1.0 : -1.0;
  const double unit = 1.0 / std::sqrt(3.0);
  EXPECT_NEAR(sign * vectors.Get(0, k), unit, 1e-12);
  EXPECT_NEAR(sign * vectors.Get(1, k), -unit, 1e-12);
  EXPECT_NEAR(sign * vectors.Get(2, k), unit, 1e-12);
}

TEST(EigenSymmetricTest, AgreesWithJacobiOnAssortedMatrices) {
  const Matrix cases[] = {
      {{1.0}},
      {{1.0, 0.5}, {0.5, 1.0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},                             // every reduction row of scale zero
      {{3, 0, 0}, {0, 1, 0}, {0, 0, 2}},                             // diagonal, unsorted
      {{1, 0, 0, 0}, {0, 1, 0.6, 0}, {0, 0.6, 1, 0}, {0, 0, 0, 1}},  // a zero row left of the diagonal
      {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},                             // rank one: eigenvalues 0, 0, 3
      {{4, -2, 1, 0.5}, {-2, 5, 0.3, -1}, {1, 0.3, 6, 2}, {0.5, -1, 2, 3}},
  };
  for (const Matrix& rows : cases) {
    SCOPED_TRACE(rows.size());
    ExpectEigenDecomposition(rows, 1e-10);
  }
}

TEST(EigenSymmetricTest, AgreesWithJacobiOnRandomCorrelationLikeMatrices) {
  RiskRandomGenerator generator(4711);
  for (int n : {5, 12, 30}) {
    // Filled with ones so that the diagonal is already right; the loop below writes only the
    // entries off it. Nothing makes these matrices consistent, so negative eigenvalues can occur.
    Matrix rows(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 1.0));
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = i + 1; j < rows.size(); ++j) rows[i][j] = rows[j][i] = 2.0 * generator.NextRandom() - 1.0;
    SCOPED_TRACE(n);
    ExpectEigenDecomposition(rows, 1e-9);
  }
}

TEST(EigenSymmetricTest, NegligibleEigenvaluesBecomeZero) {
  // Eigenvalues 1 +- rho; rho = 1 + 5e-11 gives -5e-11.
  const double rho = 1.0 + 5e-11;
  CMatrix vectors;
  std::vector<double> values;
  ASSERT_TRUE(Make({{1.0, rho}, {rho, 1.0}}).EigenSymmetric(vectors, values));
  std::sort(values.begin(), values.end());
  // An exact comparison: a computed value of -5e-11, though tiny, would fail.
  EXPECT_EQ(values[0], 0.0);
  EXPECT_NEAR(values[1], 2.0, 1e-10);
}

TEST(EigenSymmetricTest, NonFiniteEntriesReportNoConvergence) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  CMatrix vectors;
  std::vector<double> values;
  // Comparisons with nan are false, so an iteration that waits for a small remainder might never
  // see one; the call has to end and return false.
  EXPECT_FALSE(Make({{1.0, nan, 0.2}, {nan, 1.0, 0.3}, {0.2, 0.3, 1.0}}).EigenSymmetric(vectors, values));
}

TEST(RepairCorrelationMatrixTest, AConsistentMatrixIsReturnedUnchanged) {
  const Matrix cases[] = {
      {{1.0}},
      {{1.0, 0.5}, {0.5, 1.0}},
      {{1.0, -0.9}, {-0.9, 1.0}},
      {{1.0, 1.0}, {1.0, 1.0}},  // singular but not negative
      {{1.0, 0.5176, -0.2091}, {0.5176, 1.0, 0.3129}, {-0.2091, 0.3129, 1.0}},
      {{1.0, 1.0 + 5e-11}, {1.0 + 5e-11, 1.0}},  // eigenvalue -5e-11 counts as 0
  };
  for (const Matrix& rows : cases) {
    SCOPED_TRACE(rows[0].size() > 1 ? rows[0][1] : 1.0);
    CMatrix out;
    EXPECT_TRUE(RepairCorrelationMatrix(Make(rows), out));
    // Exact equality, so the target itself must come back rather than a product rebuilt from its
    // eigenvalues, which would differ by rounding. Even the entry 1 + 5e-11 has to stay above 1.
    EXPECT_EQ(ToRows(out), rows);
  }
}

TEST(RepairCorrelationMatrixTest, TheInconsistentExampleIsRepairedToAUsableMatrix) {
  CMatrix out;
  // False means only that the target was not kept. A repaired matrix and a failed repair both
  // return it, and the size of out tells them apart.
  EXPECT_FALSE(RepairCorrelationMatrix(Make(kInconsistent), out));
  ASSERT_EQ(out.GetRows(), 3);
  ASSERT_EQ(out.GetCols(), 3);
  ExpectUsableCorrelationMatrix(out);
  // The repair keeps the pattern of signs and moves the coefficients
  // towards consistency: 1-2 and 2-3 fall, 1-3 rises.
  EXPECT_GT(out.Get(0, 1), 0.0);
  EXPECT_LT(out.Get(0, 1), 0.9);
  EXPECT_GT(out.Get(1, 2), 0.0);
  EXPECT_LT(out.Get(1, 2), 0.9);
  EXPECT_LT(out.Get(0, 2), 0.0);
  EXPECT_GT(out.Get(0, 2), -0.9);
}

TEST(RepairCorrelationMatrixTest, RandomInconsistentMatricesComeOutUsableOrAsFailures) {
  RiskRandomGenerator generator(99);
  int repaired = 0;
  for (int trial = 0; trial < 40; ++trial) {
    // Sizes run from 3 to 10, each used by five of the 40 trials.
    const std::size_t n = 3 + static_cast<std::size_t>(trial % 8);
    Matrix rows(n, std::vector<double>(n, 1.0));
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j) rows[i][j] = rows[j][i] = 1.8 * generator.NextRandom() - 0.9;
    // The margin matches the repair's view that an eigenvalue such as -5e-11 counts as zero;
    // asking for >= 0 here would call such a matrix inconsistent.
    const bool consistent = correlation_oracles::JacobiEigenvalues(rows).front() >= -1e-10;
    CMatrix out;
    const bool unchanged = RepairCorrelationMatrix(Make(rows), out);
    SCOPED_TRACE(trial);
    EXPECT_EQ(unchanged, consistent);
    if (out.GetCols() == 0) {
      EXPECT_FALSE(unchanged);
      EXPECT_EQ(out.GetRows(), 0);
      continue;
    }
    if (!unchanged) ++repaired;
    ExpectUsableCorrelationMatrix(out);
  }
  // Empty results skip the usability check, so without this count a repair that always gave up
  // would pass.
  EXPECT_GT(repaired, 20);
}

TEST(RepairCorrelationMatrixTest, MatricesThatCannotBeRepairedComeBackEmpty) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const CMatrix cases[] = {
      Make({{1.0, nan}, {nan, 1.0}}), Make({{1.0, inf, 0.1}, {inf, 1.0, 0.1}, {0.1, 0.1, 1.0}}),
      Make({{1.0, 0.5, 0.2}, {0.5, 1.0, 0.1}}),  // not square
  };
  for (const CMatrix& target : cases) {
    // Starts out filled, so an empty result can only come from the call.
    CMatrix out = Make({{5.0}});
    EXPECT_FALSE(RepairCorrelationMatrix(target, out));
    EXPECT_EQ(out.GetRows(), 0);
    EXPECT_EQ(out.GetCols(), 0);
  }
}

TEST(MeasureCorrelationChangeTest, MeasuresInRankUnitsOverEveryEntry) {
  const CorrelationChange change = MeasureCorrelationChange(Make({{1, 0}, {0, 1}}), Make({{1, 0.5}, {0.5, 1}}));
  // A coefficient of 0.5 is about 0.4826 in rank units. The two diagonal entries do not change but
  // still count in the mean, giving 2 * 0.4826 / 4, about 0.2413.
  const double rank = 6.0 / std::numbers::pi * std::asin(0.25);
  EXPECT_NEAR(change.largest, rank, 1e-15);
  EXPECT_NEAR(change.mean, 2.0 * rank / 4.0, 1e-15);

  const CorrelationChange none = MeasureCorrelationChange(Make(kInconsistent), Make(kInconsistent));
  EXPECT_EQ(none.mean, 0.0);
  // The smallest positive normal double, not 0, so testing largest == 0 would not recognise two
  // equal matrices.
  EXPECT_EQ(none.largest, std::numeric_limits<double>::min());
}

TEST(CorrelationCoefficientsTest, RankAndProductMomentConvertBothWays) {
  EXPECT_NEAR(RankToProductMoment(0.8), 0.81347, 5e-6);
  EXPECT_NEAR(RankToProductMoment(0.5), 2.0 * std::sin(std::numbers::pi / 12.0), 1e-15);
  // The end points are compared exactly, since a sine or arcsine rounded in the last digit could
  // turn a perfect correlation into one just short of 1.
  EXPECT_EQ(RankToProductMoment(1.0), 1.0);
  EXPECT_EQ(ProductMomentToRank(1.0), 1.0);
  EXPECT_EQ(RankToProductMoment(0.0), 0.0);
  for (double r : {-1.0, -0.9, -0.3, 0.0, 0.25, 0.6, 0.99}) {
    EXPECT_NEAR(ProductMomentToRank(RankToProductMoment(r)), r, 1e-14) << r;
  }
  // The rank coefficient of the completed A-C entry of two 0.8 pairs.
  EXPECT_NEAR(ProductMomentToRank(RankToProductMoment(0.8) * RankToProductMoment(0.8)), 0.644, 5e-4);
}

}  // namespace

}  // namespace quel
