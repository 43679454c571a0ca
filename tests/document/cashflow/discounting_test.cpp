#include "document/cashflow/discounting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/cashflow/period_types.h"

namespace quel {

namespace {

// The present value by its closed form: every value divided by
// (1 + yearly rate) raised to the years from the start to its period.
double ClosedFormPresentValue(const std::vector<double>& series, double yearlyRate, double yearsPerPeriod, int shift) {
  double sum = 0.0;
  for (std::size_t i = 0; i < series.size(); ++i)
    sum += series[i] * std::pow(1.0 + yearlyRate, -yearsPerPeriod * (static_cast<double>(i) + shift));
  return sum;
}

// The per-period rate of return by bisection of the present value on
// (-0.99, 10); the series' present value must change sign there once.
double BisectionRate(const std::vector<double>& series) {
  const auto pv = [&](double x) {
    double sum = 0.0;
    for (std::size_t i = 0; i < series.size(); ++i) sum += series[i] / std::pow(1.0 + x, static_cast<double>(i));
    return sum;
  };
  double low = -0.99, high = 10.0;
  const bool lowPositive = pv(low) > 0.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (low + high);
    if ((pv(mid) > 0.0) == lowPositive) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return 0.5 * (low + high);
}

TEST(Discounting, PresentValuesMatchTheClosedForm) {
  const std::vector<double> series = {-1200.0, 300.0, 450.5, 0.0, 610.25, -80.0, 700.0};
  struct Case {
    int type;
    double yearsPerPeriod;
  };
  const std::vector<Case> cases = {
      {kPeriodTypeDay, 1.0 / 365.25}, {kPeriodTypeWeek, 7.0 / 365.25},         {kPeriodTypeFourWeeks, 28.0 / 365.25},
      {kPeriodTypeMonth, 1.0 / 12.0}, {kPeriodTypeTwelveWeeks, 84.0 / 365.25}, {kPeriodTypeQuarter, 0.25},
      {kPeriodTypeYear, 1.0},         {kPeriodTypeHour, 1.0 / (24 * 365.25)},  {kPeriodTypeCustom, 1.0},
  };
  for (const Case& c : cases) {
    for (bool first : {false, true}) {
      std::vector<double> presentValues = {9.0};
      double npv = -1.0;
      DiscountCashFlow(c.type, 0.085, first, series, presentValues, npv);
      ASSERT_EQ(presentValues.size(), series.size());
      const double expected = ClosedFormPresentValue(series, 0.085, c.yearsPerPeriod, first ? 1 : 0);
      EXPECT_NEAR(npv, expected, 1e-9 * std::fabs(expected)) << "type " << c.type << " first " << first;
      EXPECT_NEAR(presentValues[2], series[2] * std::pow(1.085, -c.yearsPerPeriod * (2 + (first ? 1 : 0))), 1e-9);
    }
  }
}

TEST(Discounting, KnownValues) {
  std::vector<double> presentValues;
  double npv = 0.0;
  DiscountCashFlow(kPeriodTypeMonth, 0.12, false, std::vector<double>{100, 100, 100}, presentValues, npv);
  EXPECT_NEAR(npv, 297.18895463478395, 1e-9);
  DiscountCashFlow(kPeriodTypeMonth, 0.12, true, std::vector<double>{100, 100, 100}, presentValues, npv);
  EXPECT_NEAR(npv, 294.39549672548213, 1e-9);
  // Years are discounted with the yearly rate itself.
  DiscountCashFlow(kPeriodTypeYear, 0.1, false, std::vector<double>{100, 110, 121}, presentValues, npv);
  ASSERT_EQ(presentValues.size(), 3u);
  for (double value : presentValues) EXPECT_NEAR(value, 100.0, 1e-12);
}

TEST(Discounting, ZeroRateKeepsTheValuesAndEmptySeriesHaveNoValue) {
  const std::vector<double> series = {5.5, -2.0, 7.25};
  std::vector<double> presentValues;
  double npv = 0.0;
  for (bool first : {false, true}) {
    DiscountCashFlow(kPeriodTypeWeek, 0.0, first, series, presentValues, npv);
    EXPECT_EQ(presentValues, series);
    EXPECT_EQ(npv, 10.75);
  }
  presentValues = {1.0, 2.0};
  DiscountCashFlow(kPeriodTypeWeek, 0.05, true, std::vector<double>{}, presentValues, npv);
  EXPECT_TRUE(presentValues.empty());
  EXPECT_EQ(npv, 0.0);
  EXPECT_NEAR(PresentValueAtRate(0.1, std::vector<double>{-100, 110}), 0.0, 1e-12);
  EXPECT_NEAR(PresentValueAtRate(0.25, std::vector<double>{1, 1.25, 1.5625}), 3.0, 1e-12);
}

// Series whose running total starts at or below 0 and changes sign once:
// the rate of return exists and is unique; the secant search must find the
// same per-period rate as bisection, within its stopping tolerance.
TEST(InternalRateOfReturn, AgreesWithBisection) {
  const std::vector<std::vector<double>> cases = {
      {-100, 110},
      {-1000, 300, 400, 500},
      {0, -100, 120},
      {-500, -200, 300, 300, 300, 50},
      {-250, 0, 0, 40, 80, 80, 80, 80, 20},
      {-10000, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200},
  };
  for (const std::vector<double>& series : cases) {
    double irr = -1.0;
    ASSERT_EQ(CalculateIrr(kPeriodTypeYear, 0.05, false, kCashIncoming, series, irr), kIrrOk) << series.size();
    EXPECT_NEAR(irr, BisectionRate(series), 5e-5) << series.size();
  }
  double irr = 0.0;
  ASSERT_EQ(CalculateIrr(kPeriodTypeYear, 0.0, false, kCashIncoming, std::vector<double>{-100, 110}, irr), kIrrOk);
  EXPECT_NEAR(irr, 0.1, 1e-9);
}

TEST(InternalRateOfReturn, IsMadeYearlyByThePeriodType) {
  // A monthly flow returning 1 % a month: 12.68 % a year.
  std::vector<double> monthly = {-1000.0};
  for (int i = 0; i < 24; ++i) monthly.push_back(1000.0 * 0.01 / (1.0 - std::pow(1.01, -24)));
  double irr = 0.0;
  ASSERT_EQ(CalculateIrr(kPeriodTypeMonth, 0.0, false, kCashIncoming, monthly, irr), kIrrOk);
  EXPECT_NEAR(irr, 0.12682503013196977, 1e-6);

  struct Case {
    int type;
    double periodsPerYear;
  };
  const std::vector<Case> cases = {
      {kPeriodTypeDay, 365.25},  {kPeriodTypeWeek, 365.25 / 7}, {kPeriodTypeFourWeeks, 365.25 / 28},
      {kPeriodTypeQuarter, 4.0}, {kPeriodTypeYear, 1.0},        {kPeriodTypeCustom, 1.0}};
  const std::vector<double> series = {-1000, 10, 10, 1005};
  const double perPeriod = BisectionRate(series);
  for (const Case& c : cases) {
    ASSERT_EQ(CalculateIrr(c.type, 0.0, false, kCashIncoming, series, irr), kIrrOk);
    // Compare per period: the yearly value amplifies the search tolerance.
    EXPECT_NEAR(std::pow(1.0 + irr, 1.0 / c.periodsPerYear) - 1.0, perPeriod, 5e-5) << c.type;
  }
  ASSERT_EQ(CalculateIrr(kPeriodTypeDay, 0.0, false, kCashIncoming, std::vector<double>{-10000, 10002}, irr), kIrrOk);
  EXPECT_NEAR(irr, 0.07577646725808629, 1e-3);
}

TEST(InternalRateOfReturn, ResultCodesAndTheirTexts) {
  struct Case {
    std::vector<double> series;
    int direction;
    int code;
  };
  const std::vector<Case> cases = {
      {{}, kCashIncoming, kIrrTooFewPeriods},
      {{-100}, kCashIncoming, kIrrTooFewPeriods},
      {{-100, 50}, kCashIncoming, kIrrNetCashOutgoing},
      // Outgoing cash with a positive total: refused before anything else.
      {{-100, 110}, kCashOutgoing, kIrrNetCashOutgoing},
      {{100, -200, 150}, kCashIncoming, kIrrTooManyCrossings},
      // Negative periods, but the running total never goes below 0.
      {{100, -50, 20}, kCashIncoming, kIrrPurelyPositive},
      {{0, 0, 5}, kCashIncoming, kIrrPurelyPositive},
      {{-100, -50}, kCashOutgoing, kIrrPurelyNegative},
      // The secant leaves the rates above -100 %, or its line is flat: both
      // stop as divergence instead of computing with undefined values.
      {{-10, 100, -10, -50}, kCashIncoming, kIrrDivergence},
      {{-50, 100, 50, -100}, kCashIncoming, kIrrDivergence},
      {{0, -10, 1000, 300, -1000}, kCashIncoming, kIrrUnresolved},
  };
  for (const Case& c : cases) {
    double irr = 123.0;
    EXPECT_EQ(CalculateIrr(kPeriodTypeMonth, 0.1, true, c.direction, c.series, irr), c.code) << c.series.size();
    EXPECT_EQ(irr, 0.0);
  }
  // Outgoing flows: the root of the negated present value is the same.
  double irr = 0.0;
  ASSERT_EQ(CalculateIrr(kPeriodTypeYear, 0.0, false, kCashOutgoing, std::vector<double>{100, -110}, irr), kIrrOk);
  EXPECT_NEAR(irr, 0.1, 1e-6);

  EXPECT_EQ(GetIrrResultText(kIrrOk), "");
  EXPECT_EQ(GetIrrResultText(kIrrPurelyPositive), "Purely positive cashflow");
  EXPECT_EQ(GetIrrResultText(kIrrPurelyNegative), "Purely negative cashflow");
  EXPECT_EQ(GetIrrResultText(kIrrTooFewPeriods), "Not enough time periods to calculate IRR");
  EXPECT_EQ(GetIrrResultText(kIrrNetCashOutgoing), "Net cash flow is outgoing - cannot calculate IRR");
  EXPECT_EQ(GetIrrResultText(kIrrTooManyCrossings), "Too many cash flow crossing points");
  EXPECT_EQ(GetIrrResultText(kIrrDivergence), "Divergence");
  EXPECT_EQ(GetIrrResultText(kIrrUnresolved), "Unresolved error");
  EXPECT_EQ(GetIrrResultText(42), "Unresolved error");
}

}  // namespace

}  // namespace quel
