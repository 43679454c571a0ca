#pragma once
// The cash-flow window's results table: one row per display period, the
// cumulative then the per-period values of the probabilistic percentiles
// and mean and of the seven series. Texts only; the window's grid shows
// them read-only.
#include <string>
#include <utility>
#include <vector>

namespace quel {

struct PcfTableLayout {
  int headingOffset = 0;  // 1 when a discount rate is shown
  int firstDataRow = 2;
  int percentiles = 0;    // n
  int probabilisticColumns = 0;  // n + 1 with probabilistic data, else 0
  int rows = 0;
  int columns = 0;
  int FirstPerPeriodColumn() const { return 2 + probabilisticColumns + 7; }
  int CumulativeSeriesColumn(int s) const { return 2 + probabilisticColumns + s; }
  int PerPeriodSeriesColumn(int s) const { return FirstPerPeriodColumn() + probabilisticColumns + s; }
};

struct PcfTableSpan {
  int row = 0;
  int firstColumn = 0;
  int lastColumn = 0;
};

struct PcfTable {
  PcfTableLayout layout;
  std::vector<std::vector<std::string>> cells;  // [row][column]
  std::vector<PcfTableSpan> spans;              // merged heading cells
  // The value each data cell shows, held for the exports (a cell that
  // shows no value holds NaN).
  std::vector<std::vector<double>> numbers;  // [row][column]
  std::string& At(int row, int column) {
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  const std::string& At(int row, int column) const {
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  double NumberAt(int row, int column) const {
    return numbers[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  // A cell showing a value: its text and the value itself.
  void Put(int row, int column, std::string text, double value) {
    At(row, column) = std::move(text);
    numbers[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
  }
};

// The layout and headings for the display periods; discountPeriodName is
// shown in the title row when the rate is not 0.
PcfTable LayOutPcfTable(int displayPeriods, const std::vector<int>& percentiles, bool probabilistic,
                        double discountRatePercent, const std::string& discountPeriodName,
                        const std::vector<std::string>& seriesNames, const std::vector<std::string>& periodStarts);

}  // namespace quel
