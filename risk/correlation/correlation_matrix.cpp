/*
 * Provides the matrix operations, the eigen-decomposition of symmetric matrices and the repair of
 * correlation matrices that have negative eigenvalues. A decomposition first reduces the matrix to
 * tridiagonal form and then diagonalises that, with the same matrix carrying the transformation
 * from one step to the next. The repair decomposes, raises the negative eigenvalues, rebuilds the
 * matrix and checks again until none is negative or the number of checks runs out. The change it
 * caused is measured on the scale of rank coefficients.
 */
#include "risk/correlation/correlation_matrix.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "risk/correlation/correlation_coefficients.h"

namespace quel {

namespace {

// An eigenvalue such as -1e-12, left by rounding, thus becomes 0 and does not set off a repair.
constexpr double kNegligible = 1e-10;  // entries and eigenvalues below count as 0
constexpr int kMaxSweeps = 500;        // QL sweeps for one eigenvalue
constexpr int kMaxRepairChecks = 50;
constexpr double kRaisedEigenvalue = 0.001;

// sqrt(a² + b²) without overflow or destructive underflow.
double Hypot(double a, double b) {
  const double absA = std::fabs(a);
  const double absB = std::fabs(b);
  if (absA > absB) {
    // Dividing by the larger value keeps the square at most 1: for 3e200 and 4e200 the other
    // branch gives 4e200 * 1.25 = 5e200, although the squares themselves would overflow.
    const double ratio = absB / absA;
    return absA * std::sqrt(1.0 + ratio * ratio);
  }
  // Reached with absA not above absB, so a zero here means both are zero; it avoids 0/0.
  if (absB == 0.0) return 0.0;
  const double ratio = absA / absB;
  return absB * std::sqrt(1.0 + ratio * ratio);
}

double WithSignOf(double magnitude, double sign) { return sign >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude); }

// 2^-53: halved from 1 while 1 + eps still differs from 1.
double MachineTolerance() {
  double eps = 1.0;
  while (1.0 + eps > 1.0) eps *= 0.5;
  return eps;
}

// Householder reduction of the symmetric matrix a (n x n, overwritten with
// the accumulated transformation) to tridiagonal form: diagonal d,
// sub-diagonal e with e[0] = 0.
void ReduceToTridiagonal(CMatrix& a, std::vector<double>& d, std::vector<double>& e) {
  const int n = a.GetRows();
  // Rows are reduced from the last upwards. Only the lower triangle is read as matrix data,
  // because the upper one gradually fills with vectors kept for the accumulation.
  for (int i = n - 1; i > 0; --i) {
    const int l = i - 1;
    double h = 0.0;
    if (l > 0) {
      double scale = 0.0;
      for (int k = 0; k <= l; ++k) scale += std::fabs(a.Get(i, k));
      // The row is already zero left of the diagonal. h stays 0, which later tells the
      // accumulation that there is no reflection to apply.
      if (scale == 0.0) {
        e[static_cast<std::size_t>(i)] = a.Get(i, l);
      } else {
        for (int k = 0; k <= l; ++k) {
          const double v = a.Get(i, k) / scale;
          a.Set(i, k, v);
          h += v * v;
        }
        double f = a.Get(i, l);
        // The sign is opposite to f, so f - g adds magnitudes and loses no digits. A row 0.3, 0.4
        // has scale 0.7 and g = -5/7, so e becomes -0.5, the row's length with the sign turned.
        double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
        e[static_cast<std::size_t>(i)] = scale * g;
        h -= f * g;
        a.Set(i, l, f - g);
        f = 0.0;
        for (int j = 0; j <= l; ++j) {
          // Keeps the vector divided by h in column i, where the accumulation below reads it.
          a.Set(j, i, a.Get(i, j) / h);
          g = 0.0;
          // Two loops make one matrix-vector product, taking the entries right of the diagonal
          // from their mirror images in the lower triangle.
          for (int k = 0; k <= j; ++k) g += a.Get(j, k) * a.Get(i, k);
          for (int k = j + 1; k <= l; ++k) g += a.Get(k, j) * a.Get(i, k);
          e[static_cast<std::size_t>(j)] = g / h;
          f += e[static_cast<std::size_t>(j)] * a.Get(i, j);
        }
        const double hh = f / (h + h);
        for (int j = 0; j <= l; ++j) {
          f = a.Get(i, j);
          g = e[static_cast<std::size_t>(j)] - hh * f;
          // Must be stored before the inner loop, which reads e[0] to e[j] in their corrected
          // form. These places are only borrowed; their final values come as i descends.
          e[static_cast<std::size_t>(j)] = g;
          for (int k = 0; k <= j; ++k)
            a.Set(j, k, a.Get(j, k) - (f * e[static_cast<std::size_t>(k)] + g * a.Get(i, k)));
        }
      }
    } else {
      e[static_cast<std::size_t>(i)] = a.Get(i, l);
    }
    d[static_cast<std::size_t>(i)] = h;
  }
  d[0] = 0.0;
  e[0] = 0.0;
  for (int i = 0; i < n; ++i) {
    const int l = i - 1;
    // Until it is overwritten below, d[i] still holds h, nonzero only where a reflection was made.
    if (d[static_cast<std::size_t>(i)] != 0.0) {
      for (int j = 0; j <= l; ++j) {
        double g = 0.0;
        for (int k = 0; k <= l; ++k) g += a.Get(i, k) * a.Get(k, j);
        for (int k = 0; k <= l; ++k) a.Set(k, j, a.Get(k, j) - g * a.Get(k, i));
      }
    }
    // The diagonal has to be saved before the next line replaces it with the identity's 1.
    d[static_cast<std::size_t>(i)] = a.Get(i, i);
    a.Set(i, i, 1.0);
    for (int j = 0; j <= l; ++j) {
      a.Set(j, i, 0.0);
      a.Set(i, j, 0.0);
    }
  }
}

// QL iteration with implicit shifts on the tridiagonal (d, e), applying every
// rotation to z. False when one eigenvalue needs more than kMaxSweeps sweeps.
bool DiagonaliseTridiagonal(std::vector<double>& d, std::vector<double>& e, CMatrix& z) {
  const int n = static_cast<int>(d.size());
  const auto at = [](std::vector<double>& v, int i) -> double& { return v[static_cast<std::size_t>(i)]; };
  // Shifted so that e[i] couples d[i] and d[i + 1], as the loops below expect.
  for (int i = 1; i < n; ++i) at(e, i - 1) = at(e, i);
  at(e, n - 1) = 0.0;
  const double eps = MachineTolerance();
  for (int l = 0; l < n; ++l) {
    int sweeps = 0;
    int m = l;
    do {
      // Finds the end of the block that starts at l; m equal to l means that d[l] has settled as
      // an eigenvalue.
      for (m = l; m < n - 1; ++m) {
        if (std::fabs(at(e, m)) <= eps * (std::fabs(at(d, m)) + std::fabs(at(d, m + 1)))) break;
      }
      if (m == l) break;
      if (sweeps++ == kMaxSweeps) return false;
      double g = (at(d, l + 1) - at(d, l)) / (2.0 * at(e, l));
      double r = Hypot(g, 1.0);
      // r takes the sign of g, so the divisor cannot cancel to zero. For diagonal 1, 1 and
      // coupling 0.5, g becomes 0.5, and this single sweep yields the eigenvalues 0.5 and 1.5.
      g = at(d, m) - at(d, l) + at(e, l) / (g + WithSignOf(r, g));
      double s = 1.0;
      double c = 1.0;
      double p = 0.0;
      bool deflated = false;
      for (int i = m - 1; i >= l; --i) {
        double f = s * at(e, i);
        const double b = c * at(e, i);
        r = Hypot(f, g);
        at(e, i + 1) = r;
        // Leaves before the divisions by r; the shift still pending in p is taken off d[i + 1]
        // first.
        if (r == 0.0) {
          at(d, i + 1) -= p;
          at(e, m) = 0.0;
          deflated = true;
          break;
        }
        s = f / r;
        c = g / r;
        g = at(d, i + 1) - p;
        r = (at(d, i) - g) * s + 2.0 * c * b;
        p = s * r;
        at(d, i + 1) = g + p;
        g = c * r - b;
        // Applies the same rotation to two columns of z, so that column k ends as the eigenvector
        // of d[k].
        for (int k = 0; k < n; ++k) {
          f = z.Get(k, i + 1);
          z.Set(k, i + 1, s * z.Get(k, i) + c * f);
          z.Set(k, i, c * z.Get(k, i) - s * f);
        }
      }
      // Jumps to the loop condition, where m still differs from l, so the block is searched again
      // without the closing updates.
      if (deflated) continue;
      at(d, l) -= p;
      at(e, l) = g;
      at(e, m) = 0.0;
    } while (m != l);
  }
  return true;
}

void ZeroNegligible(std::vector<double>& values) {
  for (double& v : values) {
    if (std::fabs(v) < kNegligible) v = 0.0;
  }
}

}  // namespace

// Old contents are never kept: the matrix is zeroed, or its memory released when a dimension is
// not positive.
void CMatrix::Resize(int rows, int cols) {
  m_nRows = rows;
  m_nCols = cols;
  if (rows > 0 && cols > 0) {
    m_values.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
  } else {
    std::vector<double>().swap(m_values);
  }
}

void CMatrix::Multiply(const CMatrix& other, CMatrix& out) const {
  assert(other.m_nRows == m_nCols);
  // Built apart from the operands, so out may be one of them.
  CMatrix product(m_nRows, other.m_nCols);
  if (!product.m_values.empty()) {
    for (int i = 0; i < m_nRows; ++i) {
      const double* left = Row(i);
      double* target = product.Row(i);
      for (int k = 0; k < m_nCols; ++k) {
        const double factor = left[k];
        const double* right = other.Row(k);
        for (int j = 0; j < other.m_nCols; ++j) target[j] += factor * right[j];
      }
    }
  }
  out = std::move(product);
}

bool CMatrix::GetColumn(int col, std::vector<double>& vector) const {
  if (col < 0 || col >= m_nCols) return false;
  vector.resize(static_cast<std::size_t>(std::max(m_nRows, 0)));
  for (int i = 0; i < m_nRows; ++i) vector[static_cast<std::size_t>(i)] = Get(i, col);
  return true;
}

void CMatrix::Transpose() {
  CMatrix swapped(m_nCols, m_nRows);
  for (int i = 0; i < m_nRows; ++i) {
    for (int j = 0; j < m_nCols; ++j) swapped.Set(j, i, Get(i, j));
  }
  *this = std::move(swapped);
}

// The matrix must be square, which is not checked, and only its lower triangle counts. Column k of
// vectors belongs to values[k], in no particular order. False means the iteration did not converge
// and the results are unusable.
bool CMatrix::EigenSymmetric(CMatrix& vectors, std::vector<double>& values) const {
  const int n = m_nRows;
  vectors = *this;
  values.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
  if (n <= 0) return true;
  std::vector<double> offDiagonal(static_cast<std::size_t>(n), 0.0);
  ReduceToTridiagonal(vectors, values, offDiagonal);
  ZeroNegligible(values);
  ZeroNegligible(offDiagonal);
  const bool converged = DiagonaliseTridiagonal(values, offDiagonal, vectors);
  ZeroNegligible(values);
  return converged;
}

// True means the target needed no change. False covers two outcomes that the caller tells apart by
// out: a repaired matrix of full size, or an empty one when the repair failed. The
// eigen-decomposition is handed over only on success and belongs to the matrix in out.
bool RepairCorrelationMatrix(const CMatrix& target, CMatrix& out, SymmetricEigen* eigen) {
  const int n = target.GetRows();
  out = target;
  if (target.GetCols() != n) {
    out.Resize(0, 0);
    return false;
  }
  bool unchanged = true;
  CMatrix vectors;
  std::vector<double> values;
  std::vector<std::pair<double, int>> sorted;
  for (int check = 0; check < kMaxRepairChecks; ++check) {
    // A decomposition that did not converge (non-finite coefficients) gives
    // no usable eigenvalues: the matrix cannot be repaired.
    if (!out.EigenSymmetric(vectors, values)) break;
    sorted.clear();
    for (int i = 0; i < n; ++i) sorted.emplace_back(values[static_cast<std::size_t>(i)], i);
    // The index travels with each value, so that raised values find their way back to their
    // eigenvectors.
    std::sort(sorted.begin(), sorted.end());
    std::size_t raised = 0;
    while (raised < sorted.size() && sorted[raised].first < 0.0) sorted[raised++].first = kRaisedEigenvalue;
    if (raised == 0) {
      if (eigen != nullptr) *eigen = {std::move(vectors), std::move(values)};
      return unchanged;
    }
    unchanged = false;
    // As many of the next smallest eigenvalues as were negative are lifted to the same floor:
    // -0.2, 0, 1.9, 2.3 become 0.001, 0.001, 1.9, 2.3.
    for (std::size_t k = raised; k < std::min(2 * raised, sorted.size()); ++k) {
      if (sorted[k].first < kRaisedEigenvalue) sorted[k].first = kRaisedEigenvalue;
    }
    double sum = 0.0;
    for (const auto& [value, index] : sorted) {
      values[static_cast<std::size_t>(index)] = value;
      sum += value;
    }
    if (!std::isfinite(sum) || sum <= 0.0) break;
    // Brings the eigenvalue sum back to n, the trace of a matrix with unit diagonal; in the
    // example above the factor is 4 / 4.202, about 0.952.
    const double scale = n / sum;
    for (double& value : values) value *= scale;
    // out := V diag(values) Vᵀ with an exact unit diagonal.
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j <= i; ++j) {
        double entry = 0.0;
        for (int k = 0; k < n; ++k)
          entry += vectors.Get(i, k) * values[static_cast<std::size_t>(k)] * vectors.Get(j, k);
        out.Set(i, j, entry);
        out.Set(j, i, entry);
      }
      // Forcing the diagonal to 1 alters the eigenvalues again and may make one negative, hence
      // the next check.
      out.Set(i, i, 1.0);
    }
  }
  out.Resize(0, 0);
  return false;
}

CorrelationChange MeasureCorrelationChange(const CMatrix& target, const CMatrix& repaired) {
  CorrelationChange change;
  // An empty matrix, as a failed repair leaves it, yields the default result.
  const int n = std::min({target.GetRows(), target.GetCols(), repaired.GetRows(), repaired.GetCols()});
  if (n <= 0) return change;
  double sum = 0.0;
  // The smallest positive normal number, so largest stays above 0 even for identical matrices.
  change.largest = std::numeric_limits<double>::min();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double diff = std::fabs(ProductMomentToRank(target.Get(i, j)) - ProductMomentToRank(repaired.Get(i, j)));
      sum += diff;
      if (diff > change.largest) change.largest = diff;
    }
  }
  // The mean covers the diagonal too: in a 2 x 2 matrix whose pair moved by 0.1, largest is 0.1
  // and the mean 0.2 / 4 = 0.05.
  change.mean = sum / (static_cast<double>(n) * static_cast<double>(n));
  return change;
}

}  // namespace quel
