/*
 * Moves the schedule checker's options between the settings store and a struct, and parses the
 * dialog's number boxes. Load and Store must agree on section and key names, and every value is
 * kept as text. Stored numbers that cannot be read fall back to a default, whereas the variance
 * box refuses text that is not a whole number.
 */
#include "companions/msp_addin/schedule_checker/checker_options.h"

#include <cmath>
#include <cctype>

#include "companions/common/application_settings.h"
#include "companions/common/tool_box.h"
#include "core/text.h"

namespace quel {
namespace {

constexpr std::string_view kApplication = "MspRiskAddin";
constexpr std::string_view kOutputSection = "ScheduleChecker\\Output";
constexpr std::string_view kOptionsSection = "ScheduleChecker\\Options";

// Text that is no number, or that RoundedToInt gives no result for, yields the fallback; a
// fraction is rounded.
long StoredNumber(const ApplicationSettings& settings, std::string_view section, std::string_view key, long fallback) {
  const std::string text = settings.GetSetting(kApplication, section, key);
  const std::optional<double> number = NumberOfText(text);
  const std::optional<int> whole = number ? RoundedToInt(*number) : std::nullopt;
  return whole ? *whole : fallback;
}

}  // namespace

double LeadingNumberOf(std::string_view text) {
  const std::string trimmed = Trim(std::string(text));
  std::size_t end = 0;
  bool point = false;
  // A second point ends the run, so "1.2.3" passes on "1.2"; a leading sign ends it before any
  // digit is taken.
  while (end < trimmed.size() &&
         (std::isdigit(static_cast<unsigned char>(trimmed[end])) != 0 || (trimmed[end] == '.' && !point))) {
    point = point || trimmed[end] == '.';
    ++end;
  }
  return NumberOfText(trimmed.substr(0, end)).value_or(0.0);
}

ScheduleCheckerOptions LoadScheduleCheckerOptions(const ApplicationSettings& settings) {
  ScheduleCheckerOptions options;
  // 1787 is 0x6FB: every kCheck bit except kCheckDistributionVariance (0x100).
  options.checks = StoredNumber(settings, kOutputSection, "CheckOptions", 1787);
  options.longLagDays = StoredNumber(settings, kOutputSection, "CheckOptionsLongLag", 0);
  // -1 stands for "nothing usable stored" and becomes 2, so a stored -1 also loads as 2.
  const long variance = StoredNumber(settings, kOutputSection, "CheckDistVar", -1);
  options.varianceThreshold = variance == -1 ? 2 : variance;
  // The default 7 contains both named direction bits, 1 and 2.
  options.openEndDirections = StoredNumber(settings, kOutputSection, "CheckOptionsOpenEnded", 7);
  options.constraintFilter = StoredNumber(settings, kOutputSection, "CheckNoPreds", 1);
  // Only the exact text "0" turns these two flags off.
  options.fullReport = settings.GetSetting(kApplication, kOutputSection, "Full Report", "1") != "0";
  options.allTasks = settings.GetSetting(kApplication, kOptionsSection, "Filter", "1") != "0";
  return options;
}

bool StoreScheduleCheckerOptions(ApplicationSettings& settings, const ScheduleCheckerOptions& options) {
  // `&=` does not short-circuit, so the remaining values are still written after one fails, and
  // the result is false if any failed.
  bool stored = settings.SaveSetting(kApplication, kOutputSection, "CheckOptions", std::to_string(options.checks));
  stored &= settings.SaveSetting(kApplication, kOutputSection, "CheckOptionsLongLag", std::to_string(options.longLagDays));
  stored &= settings.SaveSetting(kApplication, kOutputSection, "CheckDistVar", std::to_string(options.varianceThreshold));
  stored &= settings.SaveSetting(kApplication, kOutputSection, "CheckOptionsOpenEnded",
                                 std::to_string(options.openEndDirections));
  stored &= settings.SaveSetting(kApplication, kOutputSection, "CheckNoPreds", std::to_string(options.constraintFilter));
  stored &= settings.SaveSetting(kApplication, kOutputSection, "Full Report", options.fullReport ? "1" : "0");
  stored &= settings.SaveSetting(kApplication, kOptionsSection, "Filter", options.allTasks ? "1" : "0");
  return stored;
}

std::optional<long> ReadVarianceText(std::string_view text) {
  std::string trimmed = Trim(std::string(text));
  // Only one sign is removed: "25%" reads as 25, while "25%%" leaves a sign that the digit test
  // refuses.
  if (!trimmed.empty() && trimmed.back() == '%') trimmed.pop_back();
  for (const char c : trimmed)
    if (c < '0' || c > '9') return std::nullopt;
  // Comes after the sign is removed, so "%" alone also reads as 0.
  if (trimmed.empty()) return 0L;
  const std::optional<int> whole = RoundedToInt(LeadingNumberOf(trimmed));
  return whole ? std::optional<long>(*whole) : std::nullopt;
}

// Unlike the variance box this refuses nothing: "2.5 days" gives 2 and "3.5" gives 4.
long ReadLongLagText(std::string_view text) { return RoundedToInt(LeadingNumberOf(text)).value_or(0); }

}  // namespace quel
