/*
 * Turns one plan value into a minimum, most likely and maximum estimate. The percentages come from
 * the profile or from the defaults, are divided by 100 and end as factors in ScaleQuickRisk, which
 * multiplies, then rounds, then swaps. Nothing is kept between calls.
 */
#include "risk/inputs/quick_risk_values.h"

#include <string>
#include <utility>

#include "core/text.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

constexpr const char* kRiskSection = "Risk";

// For 10 periods at 75 % the product 7.5 becomes 8, while 7.4 becomes 7.
double RoundToPeriods(double value) { return static_cast<double>(static_cast<long long>(value + 0.5)); }

}  // namespace

QuickRiskPercents ReadQuickRiskPercents(const Profile* profile, QuickRiskElement element) {
  QuickRiskPercents percents;
  if (profile == nullptr) return percents;
  const char* infix = element == QuickRiskElement::Assignment    ? "Res"
                      : element == QuickRiskElement::SubResource ? "SubRes"
                                                                 : "";
  const auto read = [&](const char* part, double fallback) {
    // The minimum for an assignment is read from QuickRiskResMinPercent, the one for a task
    // duration from QuickRiskMinPercent.
    const std::string key = std::string("QuickRisk") + infix + part + "Percent";
    return static_cast<double>(profile->GetProfileInt(kRiskSection, key, static_cast<int>(fallback)));
  };
  // Each member still holds its default when it is passed as the fallback, so a setting that is
  // absent keeps it.
  percents.minimum = read("Min", percents.minimum);
  percents.mostLikely = read("ML", percents.mostLikely);
  percents.maximum = read("Max", percents.maximum);
  return percents;
}

bool ReadAutoComplete3Pt(const Profile* profile) {
  if (profile == nullptr) return true;
  return EqualsNoCase(profile->GetProfileString("Options", "AutoComplete3Pt", "TRUE"), "TRUE");
}

QuickRiskTriple ScaleQuickRisk(double value, double minimumFactor, double mostLikelyFactor, double maximumFactor,
                               bool roundToPeriods, bool swapNegative) {
  QuickRiskTriple triple{value * minimumFactor, value * mostLikelyFactor, value * maximumFactor};
  if (roundToPeriods) {
    triple.minimum = RoundToPeriods(triple.minimum);
    triple.mostLikely = RoundToPeriods(triple.mostLikely);
    triple.maximum = RoundToPeriods(triple.maximum);
  }
  // A value of -100 with factors 0.75, 1 and 1.25 gives -75, -100 and -125; the exchange puts -125
  // back as the minimum.
  if (swapNegative && value < 0.0) std::swap(triple.minimum, triple.maximum);
  return triple;
}

QuickRiskTriple QuickRiskFromPercents(double value, const QuickRiskPercents& percents, bool usePercents,
                                      bool roundToPeriods, bool swapNegative) {
  // Factors of 1 rather than a plain copy, so that rounding still applies.
  if (!usePercents) return ScaleQuickRisk(value, 1.0, 1.0, 1.0, roundToPeriods, swapNegative);
  return ScaleQuickRisk(value, percents.minimum / 100.0, percents.mostLikely / 100.0, percents.maximum / 100.0,
                        roundToPeriods, swapNegative);
}

}  // namespace quel
