/*
 * Turns a yearly rate into a rate per period and uses it to discount a cash-flow series, to sum
 * its net present value and to search for its internal rate of return. The period length in years
 * links the two scales: GetPeriodRate takes it as an exponent, and CalculateIrr takes its inverse
 * to make the found rate yearly again. CalculateIrr first rejects series that fail its sign tests
 * and then runs a secant search over PresentValueAtRate. The functions keep no state between
 * calls.
 */
#include "document/cashflow/discounting.h"

#include <cmath>

#include "core/resource_strings.h"
#include "document/cashflow/period_types.h"
#include "document/string_ids.h"

namespace quel {

namespace {

// Texts that explain why no internal rate of return could be found.

constexpr double kDaysPerYear = 365.25;
// Largest difference of two successive estimates at which the secant
// search has converged.
constexpr double kIrrTolerance = 0.00005;
// Bounds the search: when it uses up these steps without converging, the result stays
// kIrrUnresolved.
constexpr int kIrrSteps = 60;

}  // namespace

double GetPeriodYearFraction(int periodType) {
  switch (periodType) {
    case kPeriodTypeDay:
      return 1.0 / kDaysPerYear;
    case kPeriodTypeWeek:
      return 7.0 / kDaysPerYear;
    case kPeriodTypeFourWeeks:
      return 28.0 / kDaysPerYear;
    case kPeriodTypeTwelveWeeks:
      return 84.0 / kDaysPerYear;
    case kPeriodTypeMonth:
      return 1.0 / 12.0;
    case kPeriodTypeQuarter:
      return 0.25;
    case kPeriodTypeHour:
      return 1.0 / (24.0 * kDaysPerYear);
    case kPeriodTypeQuarterHour:
      return 1.0 / (96.0 * kDaysPerYear);
    default:
      return 1.0;  // year, custom
  }
}

// Compounds instead of dividing: 8 % a year gives 1.08^0.25 - 1, about 1.94 % a quarter, not 2 %.
// The yearly rate must lie above -1, since a fractional power of a negative base is not a number.
double GetPeriodRate(int periodType, double yearlyRate) {
  return std::pow(1.0 + yearlyRate, GetPeriodYearFraction(periodType)) - 1.0;
}

void DiscountCashFlow(int periodType, double yearlyRate, bool discountFirstPeriod, std::span<const double> series,
                      std::vector<double>& presentValues, double& netPresentValue) {
  const double base = 1.0 + GetPeriodRate(periodType, yearlyRate);
  const int shift = discountFirstPeriod ? 1 : 0;
  presentValues.resize(series.size());
  netPresentValue = 0.0;
  for (std::size_t i = 0; i < series.size(); ++i) {
    // For yearly periods at 10 %, the series 100, 110 gives 100 + 100 = 200 without the shift and
    // about 90.91 + 90.91 = 181.82 with it.
    presentValues[i] = series[i] / std::pow(base, static_cast<double>(i) + shift);
    netPresentValue += presentValues[i];
  }
}

double PresentValueAtRate(double periodRate, std::span<const double> series) {
  const double base = 1.0 + periodRate;
  double sum = 0.0;
  for (std::size_t i = 0; i < series.size(); ++i) sum += series[i] / std::pow(base, static_cast<double>(i));
  return sum;
}

int CalculateIrr(int periodType, double /*yearlyRate*/, bool /*discountFirstPeriod*/, int cashDirection,
                 std::span<const double> series, double& irr) {
  irr = 0.0;
  const std::size_t n = series.size();
  if (n < 2) return kIrrTooFewPeriods;

  double total = 0.0;
  for (double value : series) total += value;
  // A total of exactly zero passes for both directions.
  if ((total < 0.0 && cashDirection == kCashIncoming) || (total > 0.0 && cashDirection == kCashOutgoing))
    return kIrrNetCashOutgoing;

  // One change of sign of the running total, and where it happens.
  double highest = 0.0;
  double lowest = 0.0;
  int crossings = 0;
  std::size_t crossing = n;
  double running = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // The first period is compared with itself, so it can never count as a crossing.
    const double previous = i == 0 ? series[0] : running;
    running += series[i];
    const double c = running;
    if (c > highest) highest = c;
    if (c < lowest) lowest = c;
    if ((c < 0.0 && previous > 0.0) || (c > 0.0 && previous <= 0.0)) {
      ++crossings;
      // One-based: for -100, 60, 60 the running totals are -100, -40, 20, so the crossing is
      // period 3 and the second starting rate below is 2 / 3.
      crossing = i + 1;
    }
  }
  if (crossings > 1) return kIrrTooManyCrossings;
  // The exact comparison holds because lowest starts at 0 and is replaced only by a smaller total.
  // A series of zeros ends here too.
  if (lowest == 0.0) return kIrrPurelyPositive;
  if (highest == 0.0) return kIrrPurelyNegative;

  // The sign does not move the root; it keeps outgoing flows positive.
  const double sign = cashDirection == kCashOutgoing ? -1.0 : 1.0;
  const auto f = [&](double x) { return sign * PresentValueAtRate(x, series); };
  double x0 = 0.0;
  double y0 = f(x0);
  double x1 = 2.0 / static_cast<double>(crossing);
  double y1 = f(x1);
  double previousChange = y0 - y1;
  int result = kIrrUnresolved;
  for (int k = 0; k < kIrrSteps; ++k) {
    // A flat secant has no root, and rates of -100 % or below have no
    // present value: the search has left the region where it can converge.
    if (y1 == y0) return kIrrDivergence;
    const double x2 = (x0 * y1 - x1 * y0) / (y1 - y0);
    if (!std::isfinite(x2) || x2 <= -1.0) return kIrrDivergence;
    const double y2 = f(x2);
    if (!std::isfinite(y2)) return kIrrDivergence;
    const double change = std::fabs(y2 - y1);
    // The first five steps may overshoot; from the sixth on, the change in present value must not
    // grow from one step to the next.
    if (k > 4 && previousChange < change) return kIrrDivergence;
    // Measured on the rate per period, before it is made yearly.
    if (std::fabs(x2 - x1) < kIrrTolerance) {
      irr = x2;
      result = kIrrOk;
      break;
    }
    previousChange = change;
    x0 = x1;
    y0 = y1;
    x1 = x2;
    y1 = y2;
  }
  const double fraction = GetPeriodYearFraction(periodType);
  // A monthly 1 % becomes 1.01^12 - 1, about 12.68 % a year. An unresolved search still has irr 0
  // here, and 0 stays 0.
  if (fraction != 1.0) irr = std::pow(1.0 + irr, 1.0 / fraction) - 1.0;
  return result;
}

std::string GetIrrResultText(int code) {
  switch (code) {
    case kIrrOk:
      return {};
    case kIrrPurelyPositive:
      return LoadResString(kStrIrrPurelyPositive);
    case kIrrPurelyNegative:
      return LoadResString(kStrIrrPurelyNegative);
    case kIrrTooFewPeriods:
      return LoadResString(kStrIrrTooFewPeriods);
    case kIrrNetCashOutgoing:
      return LoadResString(kStrIrrNetCashOutgoing);
    case kIrrTooManyCrossings:
      return LoadResString(kStrIrrTooManyCrossings);
    case kIrrDivergence:
      return LoadResString(kStrIrrDivergence);
    // Takes kIrrUnresolved and any code not listed above.
    default:
      return LoadResString(kStrIrrUnresolved);
  }
}

}  // namespace quel
