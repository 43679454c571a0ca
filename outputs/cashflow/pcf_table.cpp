/*
 * Builds the empty cash-flow results table: heading texts, period numbers and period starts are
 * set, while the value cells stay blank with NaN as their number. The layout is worked out first,
 * because the size of both grids and the place of each heading follow from it.
 */
#include "outputs/cashflow/pcf_table.h"

#include <cmath>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "outputs/string_ids.h"

namespace quel {

PcfTable LayOutPcfTable(int displayPeriods, const std::vector<int>& percentiles, bool probabilistic,
                        double discountRatePercent, const std::string& discountPeriodName,
                        const std::vector<std::string>& seriesNames, const std::vector<std::string>& periodStarts) {
  PcfTable table;
  PcfTableLayout& l = table.layout;
  // A rate other than 0 adds a title row, which moves both heading rows and the data down by one.
  l.headingOffset = discountRatePercent != 0.0 ? 1 : 0;
  l.firstDataRow = l.headingOffset + 2;
  l.percentiles = probabilistic ? static_cast<int>(percentiles.size()) : 0;
  l.probabilisticColumns = probabilistic ? l.percentiles + 1 : 0;
  // Two leading columns, then two blocks of percentiles, mean and seven series. With 3 percentiles
  // a block has 3 + 1 + 7 = 11 columns, so the table has 24 and the per-period block starts at
  // column 13.
  l.columns = probabilistic ? 2 * l.percentiles + 18 : 16;
  l.rows = displayPeriods + l.firstDataRow;
  table.cells.assign(static_cast<std::size_t>(l.rows), std::vector<std::string>(static_cast<std::size_t>(l.columns)));
  table.numbers.assign(static_cast<std::size_t>(l.rows),
                       std::vector<double>(static_cast<std::size_t>(l.columns), std::nan("")));
  const int h = l.headingOffset;
  if (h == 1) {
    table.At(0, 0) = Format(LoadResString(kStrPcfDiscountedAt), discountRatePercent, discountPeriodName);
    table.spans.push_back({0, 0, l.columns - 1});
  }
  table.At(h, 2) = LoadResString(kStrPcfCumulativeHeading);
  table.spans.push_back({h, 2, l.FirstPerPeriodColumn() - 1});
  table.At(h, l.FirstPerPeriodColumn()) = LoadResString(kStrPcfPerPeriodHeading);
  table.spans.push_back({h, l.FirstPerPeriodColumn(), l.columns - 1});
  table.At(h + 1, 0) = LoadResString(kStrPcfPeriod);
  table.At(h + 1, 1) = LoadResString(kStrPcfPeriodStart);
  for (const int first : {2, l.FirstPerPeriodColumn()}) {
    for (int k = 0; k < l.percentiles; ++k)
      table.At(h + 1, first + k) = Format("P%d", percentiles[static_cast<std::size_t>(k)]);
    if (probabilistic) table.At(h + 1, first + l.percentiles) = LoadResString(kStrPcfMean);
    // Names past the seventh are dropped, as they would run into the next block.
    for (int s = 0; s < 7 && s < static_cast<int>(seriesNames.size()); ++s)
      table.At(h + 1, first + l.probabilisticColumns + s) = seriesNames[static_cast<std::size_t>(s)];
  }
  for (int i = 0; i < displayPeriods; ++i) {
    table.At(l.firstDataRow + i, 0) = std::to_string(i + 1);
    // Periods without a start text keep a blank cell.
    if (static_cast<std::size_t>(i) < periodStarts.size()) table.At(l.firstDataRow + i, 1) = periodStarts[static_cast<std::size_t>(i)];
  }
  return table;
}

}  // namespace quel
