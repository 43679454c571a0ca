/*
 * Does the window's number work on plain vectors, without touching the plan. Per-iteration values
 * can be summed along the periods, regrouped into display periods and reduced to a mean and
 * percentiles, while deterministic series have their own running-sum and grouping functions. Both
 * kinds of grouping use the displayOf table that BuildPcfPeriodTables fills, and they rely on its
 * indices never decreasing. Callers must pass vectors that match the stated counts, since most
 * loops index without checking.
 */
#include "outputs/cashflow/pcf_statistics.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "document/cashflow/period_types.h"

namespace quel {

namespace {

// Reads a decimal number the way the percentile box means it: leading
// blanks skipped, the longest number prefix taken, 0 when there is none.
double PercentileEntryValue(std::string_view entry) {
  // The copy ends the text at the entry's last character; strtod needs a terminating null, which a
  // view does not promise.
  const std::string text(entry);
  return std::strtod(text.c_str(), nullptr);
}

std::size_t StatIndex(int value) { return static_cast<std::size_t>(value); }

}  // namespace

// Duplicates are kept and a trailing comma adds an entry. The text "80, 20.7,,150" gives 0, 20,
// 80: the fraction is cut, the empty entry counts as 0 and 150 is dropped.
std::vector<int> ParsePercentileList(std::string_view text) {
  std::vector<int> list;
  if (text.empty()) return list;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = text.find(',', from);
    const std::string_view entry = text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
    const double value = PercentileEntryValue(entry);
    if (value >= 0.0 && value <= 100.0) list.push_back(static_cast<int>(value));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  std::sort(list.begin(), list.end());
  return list;
}

PcfStatistics ComputePcfStatistics(const std::vector<double>& values, int iterations, int periods,
                                   const std::vector<int>& percentiles, bool reverse) {
  PcfStatistics table;
  // A run stopped before its first collected iteration has nothing to take
  // a mean or a percentile of.
  if (iterations <= 0 || periods <= 0 || values.size() < StatIndex(iterations) * StatIndex(periods)) return table;
  table.periods = periods;
  table.rows.assign(percentiles.size() + 1, std::vector<double>(static_cast<std::size_t>(periods), 0.0));
  // One period's values are copied here because the percentile selection reorders them, and the
  // input must keep its iteration order.
  std::vector<double> column(StatIndex(iterations));
  for (int j = 0; j < periods; ++j) {
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(j) * static_cast<std::ptrdiff_t>(iterations);
    std::copy(first, first + iterations, column.begin());
    double sum = 0.0;
    for (const double value : column) sum += value;
    table.rows[0][static_cast<std::size_t>(j)] = sum / iterations;
    for (std::size_t k = 0; k < percentiles.size(); ++k) {
      // With 1000 iterations, percentile 80 takes sorted index 80 * 999 / 100 = 799. When reversed
      // it becomes percentile 20 and index 199.
      const int p = reverse ? 100 - percentiles[k] : percentiles[k];
      const auto nth = column.begin() + PercentileIndex(p, iterations);
      // Puts the wanted value in its sorted place without a full sort. The column still holds the
      // same values afterwards, so the next percentile can work on it as it is.
      std::nth_element(column.begin(), nth, column.end());
      table.rows[k + 1][static_cast<std::size_t>(j)] = *nth;
    }
  }
  return table;
}

// Periods must be walked in ascending order, since each one adds the already summed period before
// it. With two iterations, 1, 2, 3, 4, 5, 6 becomes 1, 2, 4, 6, 9, 12.
void AccumulateIterations(std::vector<double>& values, int iterations, int periods) {
  const std::size_t n = StatIndex(iterations);
  for (std::size_t j = 1; j < StatIndex(periods); ++j)
    for (std::size_t i = 0; i < n; ++i) values[j * n + i] += values[(j - 1) * n + i];
}

// Here c is the collection period and d the display period. Weeks build up to four and twelve
// weeks and months to quarters, but the two families do not mix there, because a month does not
// hold a whole number of weeks. A custom period goes with itself alone.
bool IsPeriodCompatible(int c, int d) {
  const bool dayOrHour = c == kPeriodTypeDay || c == kPeriodTypeHour;
  switch (d) {
    case kPeriodTypeDay:
      return dayOrHour;
    case kPeriodTypeWeek:
      return dayOrHour || c == kPeriodTypeWeek;
    case kPeriodTypeFourWeeks:
      return dayOrHour || c == kPeriodTypeWeek || c == kPeriodTypeFourWeeks;
    case kPeriodTypeMonth:
      return dayOrHour || c == kPeriodTypeMonth;
    case kPeriodTypeTwelveWeeks:
      return dayOrHour || c == kPeriodTypeWeek || c == kPeriodTypeFourWeeks || c == kPeriodTypeTwelveWeeks;
    case kPeriodTypeQuarter:
      return dayOrHour || c == kPeriodTypeMonth || c == kPeriodTypeQuarter;
    case kPeriodTypeYear:
      return IsPeriodType(c) && c != kPeriodTypeTwelveWeeks && c != kPeriodTypeCustom;
    case kPeriodTypeHour:
      return c == kPeriodTypeHour;
    case kPeriodTypeCustom:
      return c == kPeriodTypeCustom;
    default:
      return false;
  }
}

int AggregateToDisplayPeriods(std::vector<double>& values, int iterations, int periods,
                              const std::vector<int>& displayOf) {
  if (periods <= 0 || iterations <= 0) {
    values.clear();
    return 0;
  }
  // The last period's index gives the count, which holds because displayOf starts at 0 and does
  // not decrease. With one iteration, values 1, 2, 3 and displayOf 0, 0, 1 become 3, 3 and the
  // result is 2.
  const int count = displayOf[StatIndex(periods - 1)] + 1;
  const std::size_t n = StatIndex(iterations);
  std::vector<double> grouped(StatIndex(count) * n, 0.0);
  for (std::size_t j = 0; j < StatIndex(periods); ++j) {
    const std::size_t to = StatIndex(displayOf[j]) * n;
    for (std::size_t i = 0; i < n; ++i) grouped[to + i] += values[j * n + i];
  }
  values.swap(grouped);
  return count;
}

// Walks the collection periods once, moving the display index forward when a period starts at or
// after the next display boundary. That is at most one step per collection period, so display
// periods must not be shorter than collection periods. Four months shown in quarters give
// displayOf 0, 0, 0, 1 and three display boundaries.
bool BuildPcfPeriodTables(int collectionCount, int dataCount, int collectionType, int displayType,
                          int discountType, const PcfBoundary& boundary, PcfPeriodTables& tables) {
  tables = PcfPeriodTables{};
  if (collectionCount <= 0) return false;
  const int m = collectionCount;
  tables.collectionCount = m;
  tables.collectionBounds.resize(static_cast<std::size_t>(m) + 1);
  tables.displayOf.resize(static_cast<std::size_t>(m));
  tables.discountOf.resize(static_cast<std::size_t>(m));
  int d = 0;
  // Discount periods are numbered from 1, while display periods are numbered from 0.
  int q = 1;
  int nextDiscount = boundary(q, discountType);
  int nextDisplay = boundary(d + 1, displayType);
  for (int j = 0; j < m; ++j) {
    const int bound = boundary(j, collectionType);
    tables.collectionBounds[static_cast<std::size_t>(j)] = bound;
    if (j == 0) tables.displayBounds.push_back(bound);
    if (bound >= nextDiscount) nextDiscount = boundary(++q, discountType);
    tables.discountOf[static_cast<std::size_t>(j)] = q;
    if (bound >= nextDisplay) {
      tables.displayBounds.push_back(nextDisplay);
      nextDisplay = boundary(++d + 1, displayType);
    }
    tables.displayOf[static_cast<std::size_t>(j)] = d;
  }
  tables.collectionBounds[static_cast<std::size_t>(m)] = boundary(m, collectionType);
  // Closes the last display period at its own end, which can lie after the last collection
  // boundary.
  tables.displayBounds.push_back(nextDisplay);
  tables.displayCount = tables.displayOf.back() + 1;
  // The data may cover fewer periods than the tables or more, so the count is capped before it is
  // used as an index.
  const int a = std::min(dataCount, m);
  tables.dataDisplayCount = a < 1 ? 0 : tables.displayOf[static_cast<std::size_t>(a - 1)] + 1;
  tables.shortestPeriod = tables.collectionBounds[1] - tables.collectionBounds[0];
  for (int j = 1; j < m; ++j)
    tables.shortestPeriod = std::min(tables.shortestPeriod, tables.collectionBounds[static_cast<std::size_t>(j) + 1] -
                                                                tables.collectionBounds[static_cast<std::size_t>(j)]);
  return true;
}

PcfSeriesDisplay GroupSeriesToDisplay(const std::vector<double>& perPeriod, const std::vector<double>& cumulative,
                                      const std::vector<int>& displayOf) {
  PcfSeriesDisplay shown;
  // A series may be shorter or longer than the table; the common part is grouped. The cumulative
  // vector must be at least that long.
  const int n = static_cast<int>(std::min(perPeriod.size(), displayOf.size()));
  if (n <= 0) return shown;
  const int count = displayOf[static_cast<std::size_t>(n - 1)] + 1;
  shown.perPeriod.assign(static_cast<std::size_t>(count), 0.0);
  shown.cumulative.assign(static_cast<std::size_t>(count), 0.0);
  for (int i = 0; i < n; ++i) {
    const auto d = static_cast<std::size_t>(displayOf[static_cast<std::size_t>(i)]);
    shown.perPeriod[d] += perPeriod[static_cast<std::size_t>(i)];
    // The last collection period of a display period gives its running sum.
    shown.cumulative[d] = cumulative[static_cast<std::size_t>(i)];
  }
  return shown;
}

// Keeps the length of its input, so an empty series gives empty sums and callers must test for
// that before taking the last one.
std::vector<double> CumulativeOf(const std::vector<double>& perPeriod) {
  std::vector<double> sums(perPeriod.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < perPeriod.size(); ++i) sums[i] = sum += perPeriod[i];
  return sums;
}

}  // namespace quel
