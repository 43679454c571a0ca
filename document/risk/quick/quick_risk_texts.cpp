/*
 * Checks what was typed into a dialog box and names the distributions a dialog lists. Both readers
 * return a message, where an empty one means success, and write `value` only then, so a caller can
 * pass its current setting and keep it on failure.
 */
#include "document/risk/quick/quick_risk_texts.h"

#include <charconv>
#include <cmath>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "core/string_ids.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "risk/risk_codes.h"
#include "risk/string_ids.h"

namespace quel {

std::string ReadDialogInteger(std::string_view text, int minimum, int maximum, int& value) {
  const std::string trimmed = Trim(text);
  std::string_view digits = trimmed;
  // from_chars takes no plus sign, so one is dropped: "+5" reads as 5, and "+" alone is no
  // integer.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long read = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
  // The whole text must be used up, so "12a" fails here. Digits too many for a long long are still
  // an integer and get the range message below.
  if (digits.empty() || error == std::errc::invalid_argument || end != digits.data() + digits.size())
    return LoadResString(kStrNotAnInteger);
  if (error != std::errc{} || read < minimum || read > maximum)
    return Format(LoadResString(kStrIntegerRange), minimum, maximum);
  value = static_cast<int>(read);
  return {};
}

std::string ReadDialogNumber(std::string_view text, const PlanNumberFormat& numbers, double& value) {
  const std::string trimmed = Trim(text);
  double read = 0.0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), read);
  const bool plain = !trimmed.empty() && error == std::errc{} && end == trimmed.data() + trimmed.size();
  // The form with a point is tried first and the plan's own form only when that fails.
  if (!plain && (trimmed.empty() || !numbers.TryParseNumber(trimmed, read))) return LoadResString(kStrEnterANumber);
  // from_chars also accepts "inf" and "nan", which are no use as input.
  if (!std::isfinite(read)) return LoadResString(kStrEnterANumber);
  value = read;
  return {};
}

const std::vector<int>& DurationQuickRiskTypes() {
  static const std::vector<int> kTypes{kRiskTypeTriangle, kRiskTypeUniform, kRiskTypeBetaPert, kRiskTypeEnhanced};
  return kTypes;
}

const std::vector<int>& ResourceQuickRiskTypes() {
  static const std::vector<int> kTypes{kRiskTypeTriangle, kRiskTypeUniform, kRiskTypeBetaPert};
  return kTypes;
}

std::vector<QuickRiskDistribution> QuickRiskDistributions(const std::vector<int>& types) {
  const std::string names = LoadResString(kStrDistributionNames);
  std::vector<QuickRiskDistribution> distributions;
  distributions.reserve(types.size());
  // The type code doubles as the position in the name list, so the names must stand in the order
  // of the codes.
  for (const int type : types) distributions.push_back({GetHashToken(names, type), type});
  return distributions;
}

}  // namespace quel
