/*
 * Checks the cash-flow table's layout as plain cell texts, without a window. The column count
 * follows from the percentiles and the probabilistic switch, and a discount rate adds a title row
 * that moves the other rows down by one.
 */
#include "outputs/cashflow/pcf_table.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

const std::vector<std::string> kPcfTestSeries = {"Scheduled", "Early", "Late", "Actual (ACWP)",
                                                 "Planned (BCWS)", "Earned (BCWP)", "Estimated"};

// Two leading columns and seven series in both groups give 2 + 2 * 7 = 16. Probabilistic data add
// a mean and the percentiles to each group: 16 + 2 * (1 + 2) = 22.
TEST(PcfTableLayout, HeadingRowsAndColumnCounts) {
  const struct {
    double rate;
    bool probabilistic;
    std::vector<int> percentiles;
    int headingRows, columns;
  } cases[] = {
      {0.0, true, {20, 80}, 2, 22},
      {7.5, true, {20, 80}, 3, 22},
      {0.0, false, {}, 2, 16},
      {0.0, true, {10, 50, 90}, 2, 24},
  };
  for (const auto& c : cases) {
    const PcfTable table = LayOutPcfTable(4, c.percentiles, c.probabilistic, c.rate, "month", kPcfTestSeries, {});
    EXPECT_EQ(table.layout.firstDataRow, c.headingRows);
    EXPECT_EQ(table.layout.columns, c.columns);
    EXPECT_EQ(table.layout.rows, 4 + c.headingRows);
  }
}

// The title takes row 0, so the headings are rows 1 and 2 and the data start at row 3; row 4 is
// the second period.
TEST(PcfTableLayout, DiscountTitleIsMergedOverAllColumns) {
  const PcfTable table = LayOutPcfTable(2, {20, 80}, true, 7.5, "month", kPcfTestSeries, {"1/1", "1/2"});
  EXPECT_EQ(table.At(0, 0), "Discounted at 7.50%, Discount Period: month");
  ASSERT_FALSE(table.spans.empty());
  EXPECT_EQ(table.spans[0].row, 0);
  EXPECT_EQ(table.spans[0].lastColumn, table.layout.columns - 1);
  EXPECT_EQ(table.At(1, 2), "Cumulative");
  EXPECT_EQ(table.At(1, table.layout.FirstPerPeriodColumn()), "Per-period");
  EXPECT_EQ(table.At(2, 1), "Period Start");
  EXPECT_EQ(table.At(4, 1), "1/2");
}

// The percentile passed here gets no column because the data are not probabilistic. Cumulative
// series fill columns 2..8 and per-period ones 9..15.
TEST(PcfTableLayout, WithoutDataTheCumulativeGroupStartsWithScheduled) {
  const PcfTable table = LayOutPcfTable(1, {20}, false, 0.0, "", kPcfTestSeries, {});
  EXPECT_EQ(table.At(1, 2), "Scheduled");
  EXPECT_EQ(table.At(1, 9), "Scheduled");
  EXPECT_EQ(table.At(1, 15), "Estimated");
}

}  // namespace
}  // namespace quel
