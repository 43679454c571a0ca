#include "outputs/cashflow/pcf_series.h"

#include <gtest/gtest.h>

#include <vector>

namespace quel {
namespace {

TEST(PcfEarnedValue, RatiosNeverDivideByZero) {
  const struct {
    double acwp, bcwp, bcws, bac;
    double cpi, eac, spi;
  } cases[] = {
      {100.0, 50.0, 200.0, 400.0, 0.5, 800.0, 0.25},
      {0.0, 50.0, 200.0, 400.0, 0.0, 400.0, 0.25},  // no actuals: CPI 0, EAC = BAC
      {100.0, 50.0, 0.0, 400.0, 0.5, 800.0, 0.0},   // no planned value to date: SPI 0
      {100.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    PcfEarnedValue ev;
    ev.acwp = c.acwp;
    ev.bcwp = c.bcwp;
    ev.bcws = c.bcws;
    ev.bac = c.bac;
    ComputeEarnedValueRatios(ev);
    EXPECT_DOUBLE_EQ(ev.cpi, c.cpi);
    EXPECT_DOUBLE_EQ(ev.eac, c.eac);
    EXPECT_DOUBLE_EQ(ev.spi, c.spi);
  }
}

TEST(PcfSpreading, FractionalRangesAndStretching) {
  const std::vector<double> source = {10.0, 20.0, 30.0};
  EXPECT_DOUBLE_EQ(SumPcfSeriesRange(source, 0.0, 3.0), 60.0);
  EXPECT_DOUBLE_EQ(SumPcfSeriesRange(source, 0.5, 1.5), 5.0 + 10.0);
  EXPECT_DOUBLE_EQ(SumPcfSeriesRange(source, 1.25, 1.75), 10.0);
  // Copying periods [0, 2] onto [0, 2] keeps them.
  std::vector<double> copy(3, 0.0);
  SpreadPcfSeries(source, 0.0, 2.0, copy, 0.0, 2.0);
  EXPECT_EQ(copy, (std::vector<double>{10.0, 20.0, 0.0}));
  // One period's 90 spread evenly over [1, 4] keeps its total.
  std::vector<double> target(4, 0.0);
  SpreadPcfSeries({90.0}, 0.0, 1.0, target, 1.0, 4.0);
  const std::vector<double> even = {0.0, 30.0, 30.0, 30.0};
  for (std::size_t i = 0; i < even.size(); ++i) EXPECT_NEAR(target[i], even[i], 1e-9) << i;
}

}  // namespace
}  // namespace quel
