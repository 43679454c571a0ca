/*
 * Builds the choices of the bar width list and translates a chosen item back into a width. Both
 * list builders put the automatic choice first with data -1, then add period codes for time types
 * or indexes into the list's own widths for amounts. BarWidthOfItem reads that data again, so it
 * needs the same list and must be told which of the two kinds it is.
 */
#include "outputs/distribution_graph/histogram_bar_widths.h"

#include <algorithm>
#include <cmath>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "risk/results/result_bars.h"
#include "risk/results/risk_results_types.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

// A list never offers more round widths than this.
constexpr std::size_t kShownWidths = 7;
// Far more steps than any double width needs; ends the series for widths
// no plan produces.
constexpr int kMaxSeriesSteps = 2000;

// Compares relative to the larger value, so rounding in the computed series does not matter: 100
// and 100.00000001 are the same width, 100 and 100.001 are not.
bool SameWidth(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)); }

}  // namespace

HistogramBarWidthList TimeBarWidthList(int resultType, int barWidth, int autoCode, int subUnitsPerDay) {
  HistogramBarWidthList list;
  const std::string periods = LoadResString(kStrBarWidthPeriods);
  const std::string first = barWidth == -1 ? Format(LoadResString(kStrAutomaticOf), GetHashToken(periods, autoCode))
                                           : LoadResString(kStrAutomatic);
  list.items.push_back({first, -1});
  std::vector<int> codes;
  // Periods finer than the plan's time unit are left out: 480 units a day offer all of them, 24
  // start at hours and 1 starts at days.
  if (subUnitsPerDay > 24) codes.push_back(kBarSubUnit);
  if (subUnitsPerDay > 1) codes.push_back(kBarHour);
  codes.insert(codes.end(), {kBarDay, kBarWeek, kBarFourWeeks});
  if (IsDateResultType(resultType)) codes.push_back(kBarMonth);
  codes.insert(codes.end(), {kBarQuarter, kBarYear});
  for (const int code : codes) list.items.push_back({GetHashToken(periods, code), code});
  // Automatic stays selected when the stored code is not offered, for example a month kept from a
  // date type while a duration is shown.
  list.selected = 0;
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].data == barWidth) list.selected = static_cast<int>(i);
  return list;
}

HistogramBarWidthList AmountBarWidthList(double barWidth, double autoWidth,
                                         const std::function<std::string(double)>& formatValue,
                                         const std::function<std::string(double)>& formatDecimal) {
  HistogramBarWidthList list;
  const bool automatic = barWidth < 0;
  const double width = automatic ? autoWidth : barWidth;
  list.items.push_back({automatic ? Format(LoadResString(kStrAutomaticOf), formatValue(autoWidth))
                                  : LoadResString(kStrAutomatic),
                        -1});
  list.selected = 0;
  // Zero, NaN and infinite widths get the automatic choice only; written as a negation, the test
  // catches NaN too.
  if (!(width > 0) || !std::isfinite(width)) return list;

  // 0.1, 0.25, 0.5, 1, 2.5, 5, 10, ... up to the first at least 9 widths.
  constexpr double kMultipliers[] = {1.0, 2.5, 5.0};
  bool found = false;
  double candidate = 0.1;
  int power = -1;
  // For width 5 the series runs from 0.1 to 50, where 50 / 5 = 10 passes the limit of 9.
  for (int step = 0; candidate / width < 9.0 && step < kMaxSeriesSteps; ++step) {
    candidate = kMultipliers[step % 3] * std::pow(10.0, power);
    if (step % 3 == 2) ++power;
    list.widths.push_back(candidate);
    found = found || SameWidth(candidate, width);
  }
  // A width outside the series is appended after the round ones, not sorted in, so it is always
  // among the last seven that are shown.
  if (!found) list.widths.push_back(width);

  // Keeps the largest round widths: for width 5 the nine candidates lose 0.1 and 0.25, and the
  // list shows 0.5 to 50.
  const std::size_t from = list.widths.size() > kShownWidths ? list.widths.size() - kShownWidths : 0;
  for (std::size_t i = from; i < list.widths.size(); ++i) {
    // The data is the index in the full widths vector, not the position in the shown list, because
    // the first widths may have been skipped.
    list.items.push_back({formatDecimal(list.widths[i]), static_cast<int>(i)});
    // The width drawn is the one selected, also when it is not a round one.
    if (!automatic && SameWidth(list.widths[i], width)) list.selected = static_cast<int>(list.items.size() - 1);
  }
  return list;
}

// In the list for width 5, item 5 holds data 6, and widths[6] is 10. For time types the data is
// itself the result.
double BarWidthOfItem(const HistogramBarWidthList& list, int item, bool amounts) {
  if (item < 0 || item >= static_cast<int>(list.items.size())) return -1.0;
  const int data = list.items[static_cast<std::size_t>(item)].data;
  if (data < 0) return -1.0;
  if (!amounts) return data;
  return data < static_cast<int>(list.widths.size()) ? list.widths[static_cast<std::size_t>(data)] : -1.0;
}

}  // namespace quel
