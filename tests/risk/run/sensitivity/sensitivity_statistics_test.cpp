// Mean, standard deviation, product-moment and rank correlation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "risk/run/sensitivity/sensitivity_statistics.h"

namespace quel {

namespace {

using Series = std::vector<double>;

// The eight values sum to 40, and their squared deviations from 5 to 32, which is divided by n - 1
// = 7.
TEST(SensitivityStatisticsTest, MeanAndSampleStandardDeviation) {
  const Series v{2, 4, 4, 4, 5, 5, 7, 9};
  EXPECT_DOUBLE_EQ(SeriesMean(v), 5.0);
  EXPECT_DOUBLE_EQ(SeriesStdDev(v, v.size(), 5.0), std::sqrt(32.0 / 7.0));
  // The first three values 2, 4, 4 have the mean 10/3 and the deviations -4/3, 2/3 and 2/3.
  EXPECT_DOUBLE_EQ(SeriesStdDev(v, 3, 10.0 / 3.0), std::sqrt((16.0 / 9 + 4.0 / 9 + 4.0 / 9) / 2));
  // With one value n - 1 would be zero, so the result is defined as 0.
  EXPECT_EQ(SeriesStdDev(v, 1, 2.0), 0.0);
  EXPECT_EQ(SeriesMean({}), 0.0);
}

TEST(SensitivityStatisticsTest, MidRanksFromZero) {
  struct Case {
    Series values;
    Series ranks;
    bool ties;
  };
  // Tied values share the mean of their positions: in 3, 1, 3, 2 the two 3s hold positions 2 and 3
  // and both get 2.5.
  for (const Case& c : {Case{{3, 1, 3, 2}, {2.5, 0, 2.5, 1}, true}, Case{{10, 30, 20}, {0, 2, 1}, false},
                        Case{{5, 5, 5}, {1, 1, 1}, true}, Case{{}, {}, false}, Case{{-1, 7}, {0, 1}, false},
                        Case{{2, 1, 2, 1, 2}, {3, 0.5, 3, 0.5, 3}, true}}) {
    Series ranks;
    EXPECT_EQ(RankValues(c.values, ranks), c.ties);
    EXPECT_EQ(ranks, c.ranks);
  }
  Series ranks;
  RankValues(Series{std::numeric_limits<double>::quiet_NaN(), 1.0, 0.5}, ranks);
  EXPECT_EQ(ranks, (Series{2, 1, 0})) << "a value that is not a number ranks last";
}

TEST(SensitivityStatisticsTest, ProductMomentEdgesAndKnownReference) {
  const Series x{1, 2, 3, 4, 5};
  EXPECT_DOUBLE_EQ(ProductMomentCorrelation(x, Series{2, 4, 6, 8, 10}, 5), 1.0);
  EXPECT_DOUBLE_EQ(ProductMomentCorrelation(x, Series{5, 4, 3, 2, 1}, 5), -1.0);
  EXPECT_EQ(ProductMomentCorrelation(x, Series{7, 7, 7, 7, 7}, 5), 0.0) << "constant series";
  EXPECT_EQ(ProductMomentCorrelation(x, Series{9}, 1), 1.0) << "one pair";
  EXPECT_EQ(ProductMomentCorrelation(Series{}, Series{}, 0), 1.0);
  const Series y{2, 1, 4, 3, 6};
  const double mean = SeriesMean(x);
  const double sd = SeriesStdDev(x, 5, mean);
  // Handing in the mean and deviation of the first series must not change the result, so a caller
  // can compute them once for many second series.
  EXPECT_DOUBLE_EQ(ProductMomentCorrelation(x, y, 5, true, mean, sd), ProductMomentCorrelation(x, y, 5));
  // The products of deviations sum to 10, the squares to 10 and 14.8, and 10 / sqrt(148) =
  // 0.82199.
  EXPECT_NEAR(ProductMomentCorrelation(x, y, 5), 0.8219949365, 1e-9);  // (calc)
  // Only the first n pairs count.
  EXPECT_DOUBLE_EQ(ProductMomentCorrelation(Series{1, 2, 3, 0}, Series{1, 2, 3, 100}, 3), 1.0);
}

TEST(SensitivityStatisticsTest, RankCorrelationWithAndWithoutTies) {
  // Monotonic but not linear: rank correlation 1, product-moment less.
  const Series x{1, 2, 3, 4, 5, 6};
  const Series cubes{1, 8, 27, 64, 125, 216};
  EXPECT_DOUBLE_EQ(RankCorrelation(x, cubes), 1.0);
  EXPECT_LT(ProductMomentCorrelation(x, cubes, 6), 0.99);
  EXPECT_DOUBLE_EQ(RankCorrelation(x, Series{6, 5, 4, 3, 2, 1}), -1.0);
  // Without ties the formula gives what the product-moment of the ranks gives.
  const Series y{3, 1, 2, 6, 4, 5};
  // The ranks of y are 2, 0, 1, 5, 3, 4 against 0 to 5, so the squared differences sum to 12 and
  // the result is 1 - 72/210 = 0.657.
  EXPECT_NEAR(RankCorrelation(x, y), 1.0 - 6.0 * (4 + 1 + 1 + 4 + 1 + 1) / (6.0 * 35.0), 1e-15);
  Series rx;
  Series ry;
  RankValues(x, rx);
  RankValues(y, ry);
  EXPECT_NEAR(RankCorrelation(x, y), ProductMomentCorrelation(rx, ry, 6), 1e-12);
  // With ties the product-moment of the mid-ranks is used.
  const Series tied{3, 1, 3, 2};
  const Series other{4, 1, 2, 3};
  EXPECT_NEAR(RankCorrelation(tied, other),
              ProductMomentCorrelation(Series{2.5, 0, 2.5, 1}, Series{3, 0, 1, 2}, 4), 1e-15);
  // Around the mean rank 1.5 the products sum to 3 and the squares to 4.5 and 5, giving 3 /
  // sqrt(22.5).
  EXPECT_NEAR(RankCorrelation(tied, other), 0.632455532, 1e-9);  // (calc)
  EXPECT_EQ(RankCorrelation(x, Series{2, 2, 2, 2, 2, 2}), 0.0) << "all tied";
  // A single pair counts as fully correlated here, so a caller that wants 0 for one iteration has
  // to handle that itself.
  EXPECT_EQ(RankCorrelation(Series{4}, Series{1}), 1.0);
}

}  // namespace

}  // namespace quel
