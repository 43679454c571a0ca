/*
 * Turns a result code into its label and into the text sent for its value. Below 333 the remainder
 * by 3 picks the kind and the quotient picks the percentile or statistic; from 333 on, a range
 * table leads to a plan user field. ResultCodeValueText neither loads nor checks a distribution,
 * so the caller must have loaded the one for the code's kind first.
 */
#include "exchange/enterprise/writeback/result_codes.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/plan_units.h"
#include "model/dates/plan_dates.h"
#include "risk/results/risk_results_file.h"

namespace quel::enterprise {
namespace {

constexpr int kResultCodes = 423;
constexpr int kPercentileCodes = 300;
constexpr int kStatisticCodes = 333;
constexpr int kMaxHitsCode = 315;

// The statistic words of codes 300-329, three codes each.
constexpr std::array<unsigned int, 10> kStatisticWords{1883, 1884, 1885, 1886, 1887, 1888, 1889, 1890, 1891, 1895};

struct UserFieldRange {
  int first;
  int kind;  // GetPlanUserFieldText's kind
  const char* name;
};
// Must stay in ascending order, since the lookup keeps the last range that starts at or below the
// code. Each range ends where the next begins, the last at 422: 30 texts, then 15 fields of each
// other kind.
constexpr std::array<UserFieldRange, 5> kUserFieldRanges{{
    {333, 0, "User Text"},
    {363, 1, "User Integer"},
    {378, 2, "User Decimal"},
    {393, 3, "User Start Date"},
    {408, 4, "User Finish Date"},
}};

// Null outside 333-422. Code 380 passes the starts 333, 363 and 378 but not 393, so it belongs to
// "User Decimal" with index 2.
const UserFieldRange* UserFieldRangeOf(int code) {
  if (code < kStatisticCodes || code >= kResultCodes) return nullptr;
  const UserFieldRange* found = &kUserFieldRanges.front();
  for (const UserFieldRange& range : kUserFieldRanges)
    if (code >= range.first) found = &range;
  return found;
}

std::string KindWord(int kind) { return LoadResString(kind == 0 ? 1896 : kind == 1 ? 1861 : 1858); }

// The statistic of codes 300-332 from the loaded distribution.
double StatisticValue(const CRiskFile& results, int code) {
  // Three neighbouring codes share a statistic, as the loaded distribution already settles the
  // kind: 318, 319 and 320 all give 6, the standard deviation. Codes 330-332 give 10 and take the
  // default.
  switch ((code - kPercentileCodes) / 3) {
    case 0: return results.GetMinimum();
    case 1: return results.GetMaximum();
    case 2: return results.GetMean();
    case 3: return results.GetMedian();
    case 4: return results.GetMode();
    case 5: return results.GetMaxHits();
    case 6: return results.GetStdDeviation();
    case 7: return results.GetVariance();
    case 8: return results.GetSkewness();
    case 9: return results.GetDeterministicConfidence(false);
    default: return results.GetTargetConfidence(false);
  }
}

}  // namespace

int GetResultCodeCount() { return kResultCodes; }

int GetResultCodeKind(int code) { return code % 3; }

int ResultKindDistributionType(int kind) { return kind == 0 ? 3 : kind == 1 ? 5 : 1; }

bool ResultCodeNeedsDistribution(int code) { return code >= 0 && code < kStatisticCodes; }

std::string GetResultCodeText(int code) {
  if (code < 0) return LoadResString(6300);
  if (code >= kResultCodes) return LoadResString(8809);
  const std::string plan = LoadResString(1959);
  if (const UserFieldRange* range = UserFieldRangeOf(code)) {
    char number[16];
    // Labels count from 01 while the field index counts from 0: code 363 is index 0 and reads
    // "User Integer 01".
    std::snprintf(number, sizeof number, "%.2d", code - range->first + 1);
    return plan + " " + range->name + " " + number;
  }
  const std::string kind = KindWord(GetResultCodeKind(code));
  if (code < kPercentileCodes) {
    char percent[16];
    // Codes 237, 238 and 239 all give 79 + 1, shown as "080", for finish date, cost and duration.
    std::snprintf(percent, sizeof percent, "%.3d", code / 3 + 1);
    return plan + " " + kind + " (" + percent + "%)";
  }
  // Has to be caught before the table lookup: code 330 would give index 10, one past the ten
  // statistic words.
  if (code >= 330) return plan + " " + kind + " " + LoadResString(1857) + " " + LoadResString(1895);
  return plan + " " + kind + " " + LoadResString(kStatisticWords[static_cast<std::size_t>((code - kPercentileCodes) / 3)]);
}

std::string SixDecimals(double value) {
  // The largest double takes 309 digits before the point; with sign, point and six decimals that
  // is 317 characters, so the buffer holds any finite value.
  std::array<char, 400> buffer{};
  const auto written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 6);
  if (written.ec != std::errc()) return "0.000000";
  return std::string(buffer.data(), written.ptr);
}

std::string PlanUserFieldValueText(const CBrenmoDoc& plan, int code) {
  const UserFieldRange* range = UserFieldRangeOf(code);
  return range == nullptr ? std::string() : plan.GetPlanUserFieldText(range->kind, code - range->first);
}

std::string ResultCodeValueText(const CBrenmoDoc& plan, const CRiskFile& results, int code) {
  // Negative codes and codes past the last also go this way and come out as empty text, because
  // they lie in no user field range.
  if (!ResultCodeNeedsDistribution(code)) return PlanUserFieldValueText(plan, code);
  const double value = code < kPercentileCodes
                           ? results.GetPercentileValue((code / 3 + 1) / 100.0, true, false)
                           : StatisticValue(results, code);
  // Max hits, spreads, shape and probabilities are plain numbers whatever
  // the kind.
  if (code >= kMaxHitsCode) return SixDecimals(value);
  // Only percentiles and minimum to mode (codes 0-314) get here; their values are on the scale of
  // the kind itself.
  switch (GetResultCodeKind(code)) {
    case 0:
      // A finish date ends its period: shown in finish sense, as the plan
      // shows finish dates.
      return plan.FormatDate(static_cast<int>(std::floor(value)), true);
    case 1:
      return SixDecimals(value);
    default: {
      // Durations go out in hours, whatever the plan's planning unit.
      const PlanDateSettings& dates = plan.GetDates().Settings();
      // The hours of a single planning unit serve as the factor: at 0.5 hours a unit, a duration
      // of 10 units goes out as "5.000000".
      return SixDecimals(value * PlanUnitsToHours(1, dates.numOfSubUnits, dates.m_dHoursPerDay));
    }
  }
}

}  // namespace quel::enterprise
