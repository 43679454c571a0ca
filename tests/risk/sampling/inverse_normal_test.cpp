#include "risk/sampling/inverse_normal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

namespace quel {

namespace {

// The standard normal distribution function, from the C library's erfc.
double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

TEST(InverseNormalTest, MatchesKnownQuantiles) {
  struct Case {
    double p;
    double quantile;
  };
  const Case cases[] = {
      {0.5, 0.0},
      {0.975, 1.959963984540054},
      {0.025, -1.959963984540054},
      {0.8413447460685429, 1.0},
      {1e-6, -4.753424308822899},
      {1.0 - 1e-6, 4.753424308822899},
  };
  for (const Case& c : cases) {
    // Relative error of the approximation is below 1.15e-9.
    EXPECT_NEAR(InverseNormal(c.p), c.quantile, 1.2e-9 * std::max(1.0, std::fabs(c.quantile))) << c.p;
  }
}

TEST(InverseNormalTest, InvertsTheDistributionFunctionAcrossTheRange) {
  for (double p = 1e-12; p < 1.0; p = p < 0.01 ? p * 3.0 : p + 0.00731) {
    const double x = InverseNormal(p);
    ASSERT_TRUE(std::isfinite(x)) << p;
    EXPECT_NEAR(NormalCdf(x), p, 1e-8 * std::max(p, 1e-3)) << p;
    // Symmetric, where 1 - p is exact enough to tell.
    if (p > 1e-4) {
      EXPECT_NEAR(InverseNormal(1.0 - p), -x, 1e-8 * std::max(1.0, std::fabs(x))) << p;
    }
  }
}

// The rational pieces meet within the approximation's own error.
TEST(InverseNormalTest, IsContinuousAtTheBreakPoints) {
  for (double breakPoint : {0.02425, 0.97575}) {
    const double below = InverseNormal(std::nextafter(breakPoint, 0.0));
    const double above = InverseNormal(std::nextafter(breakPoint, 1.0));
    EXPECT_NEAR(below, above, 1e-8) << breakPoint;
    EXPECT_NEAR(NormalCdf(below), breakPoint, 3e-10);
  }
}

TEST(InverseNormalTest, EndPointsAndNumbersOutsideReportErrors) {
  errno = 0;
  EXPECT_EQ(InverseNormal(0.0), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(InverseNormal(1.0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(errno, ERANGE);
  for (double p : {-0.1, 1.5, std::numeric_limits<double>::quiet_NaN()}) {
    errno = 0;
    EXPECT_EQ(InverseNormal(p), 0.0);
    EXPECT_EQ(errno, EDOM);
  }
  // The generator's extreme numbers still give finite scores.
  EXPECT_TRUE(std::isfinite(InverseNormal(1.0 / 2147483647.0)));
  EXPECT_TRUE(std::isfinite(InverseNormal(2147483646.0 / 2147483647.0)));
}

}  // namespace

}  // namespace quel
