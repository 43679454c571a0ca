#pragma once
// The dense matrix of the correlation code, its symmetric eigen-decomposition
// and the repair of correlation matrices whose coefficients, typed pair by
// pair, are not mutually consistent (a matrix with a negative eigenvalue is
// the correlation matrix of no set of variables).
#include <cstddef>
#include <vector>

namespace quel {

class CMatrix {
 public:
  CMatrix() = default;
  CMatrix(int rows, int cols) { Resize(rows, cols); }

  // Discards the contents; the new values are 0. Storage exists only when
  // both counts are positive; the counts are kept as given either way.
  void Resize(int rows, int cols);
  int GetRows() const { return m_nRows; }
  int GetCols() const { return m_nCols; }

  // No bounds checks: callers stay inside the dimensions.
  double Get(int row, int col) const { return m_values[Offset(row, col)]; }
  void Set(int row, int col, double value) { m_values[Offset(row, col)] = value; }
  // The row's values, contiguous.
  double* Row(int row) { return m_values.data() + Offset(row, 0); }
  const double* Row(int row) const { return m_values.data() + Offset(row, 0); }

  // out := this × other. The inner dimension is this matrix's column count
  // (other must have that many rows). The product is built apart and then
  // moved into out, so out may be either operand.
  void Multiply(const CMatrix& other, CMatrix& out) const;
  // False, leaving the vector as it was, for a column outside the matrix;
  // otherwise the vector holds the column.
  bool GetColumn(int col, std::vector<double>& vector) const;
  // In place: rows and columns swap.
  void Transpose();

  // For a symmetric square matrix: column i of vectors is the eigenvector of
  // values[i], in the order the QL iteration leaves them (not sorted). The
  // matrix itself is unchanged. Entries and eigenvalues below 1e-10 in
  // magnitude count as 0. Returns false when the iteration did not converge
  // (more than 500 sweeps for one eigenvalue, which only non-finite entries
  // cause in practice); the results are then partial and must not be used.
  bool EigenSymmetric(CMatrix& vectors, std::vector<double>& values) const;

 private:
  std::size_t Offset(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nCols) + static_cast<std::size_t>(col);
  }

  int m_nRows = 0;
  int m_nCols = 0;
  std::vector<double> m_values;  // row by row, one block
};

// Repairs a correlation matrix (square, symmetric, product-moment
// coefficients, unit diagonal) by raising its negative eigenvalues.
// true: the target has no negative eigenvalue and out equals it.
// false with a non-empty out: out holds the repaired matrix (unit diagonal,
// no negative eigenvalue).
// false with out emptied to 0 x 0: the repair failed.
// eigen, when given, takes the decomposition of out whenever out is usable,
// so that a re-ordering by out need not decompose it again.
struct SymmetricEigen {
  CMatrix vectors;
  std::vector<double> values;
};
bool RepairCorrelationMatrix(const CMatrix& target, CMatrix& out, SymmetricEigen* eigen = nullptr);

// How much a repair moved the coefficients, measured in rank-coefficient
// units over every entry of the two n x n matrices, diagonal included.
struct CorrelationChange {
  double mean = 0.0;
  double largest = 0.0;
};
CorrelationChange MeasureCorrelationChange(const CMatrix& target, const CMatrix& repaired);

// A change the planner is asked about: the largest entry moved by more.
inline constexpr double kCorrelationChangeToAsk = 0.05;

}  // namespace quel
