#pragma once
// Discounting of per-period cash flows, their net present value and the
// internal rate of return, with the result codes of the latter and their
// texts. Series are per period of one period type; element 0 is the first
// period. Rates are fractions (0.08 for 8 %).
#include <span>
#include <string>
#include <vector>

namespace quel {

// Results of CalculateIrr.
inline constexpr int kIrrOk = 0;
inline constexpr int kIrrPurelyPositive = 1;
inline constexpr int kIrrPurelyNegative = 2;
inline constexpr int kIrrTooFewPeriods = 3;
inline constexpr int kIrrNetCashOutgoing = 4;
inline constexpr int kIrrTooManyCrossings = 5;
inline constexpr int kIrrDivergence = 6;
inline constexpr int kIrrUnresolved = 7;

// "Treat positive cash as".
inline constexpr int kCashIncoming = 0;
inline constexpr int kCashOutgoing = 1;

// The length of one period of the type in years: day 1/365.25, week
// 7/365.25, 4 weeks 28/365.25, 12 weeks 84/365.25, month 1/12, quarter 1/4,
// year 1, hour 1/(24 x 365.25), quarter hour 1/(96 x 365.25); custom periods
// have no fixed length and count as a year.
double GetPeriodYearFraction(int periodType);

// The rate per period of a yearly rate: (1 + yearlyRate)^fraction - 1.
double GetPeriodRate(int periodType, double yearlyRate);

// presentValues[i] = series[i] / (1 + p)^(i + s) with p the period rate and
// s 1 when the first period is discounted too, else 0; the net present value
// is their sum (0 for an empty series). presentValues' storage is reused.
void DiscountCashFlow(int periodType, double yearlyRate, bool discountFirstPeriod, std::span<const double> series,
                      std::vector<double>& presentValues, double& netPresentValue);

// The sum of series[i] / (1 + periodRate)^i.
double PresentValueAtRate(double periodRate, std::span<const double> series);

// The yearly internal rate of return of the series (irr, 0 unless the result
// is kIrrOk). cashDirection is kCashIncoming or kCashOutgoing. yearlyRate and
// discountFirstPeriod are accepted for symmetry with DiscountCashFlow and not
// used. The running total must change sign exactly once; the root of the
// present value is then found by the secant method, stopping when two
// estimates differ by less than 0.00005, and made yearly by the period type.
int CalculateIrr(int periodType, double yearlyRate, bool discountFirstPeriod, int cashDirection,
                 std::span<const double> series, double& irr);

// The text of a result code; empty for kIrrOk.
std::string GetIrrResultText(int code);

}  // namespace quel
