/*
 * Turns three percentages into duration estimates on a project's tasks and keeps the dialog's
 * settings in the registry. Loading and storing use the same value names under one key, so a name
 * changed in one must change in the other. CheckQuickRiskPercentages reports bad input as a
 * refusal, while ApplyQuickRisk parses the same texts again without checking their order. It is
 * therefore meant to be called on settings that have passed the check.
 */
#include "companions/msp_addin/quick_risk.h"

#include <cmath>
#include <stdexcept>

#include "companions/common/registry_access.h"
#include "companions/common/tool_box.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"

namespace quel {
namespace {

// ApplyQuickRisk adds 0, 1 and 2 to this number to reach the three duration fields, so the order
// of its fractions decides which field gets which estimate.
constexpr std::int32_t kDuration1 = 188743783;
constexpr std::int32_t kFlag20 = 188743981;

std::string QuickRiskKey(const std::string& profileKey) { return profileKey + "\\MspRiskAddin\\QuickRisk"; }

// "90" gives 0.9. The exception's text is shown to the user as the refusal.
double Percent(const std::string& text) {
  const std::optional<double> number = NumberOfText(text);
  if (!number) throw std::invalid_argument("Please enter a number.");
  return *number / 100.0;
}

// The unit's text as the host reads it back ("4 days", "3 hrs", "45 mins").
std::string UnitsText(long units, const std::string& rounding) {
  if (rounding == "Hour") return std::to_string(units) + " hrs";
  // Here a unit is a quarter of an hour, so 3 units are written as 45 minutes.
  if (rounding == "15 Minute") return std::to_string(units * 15) + " mins";
  return std::to_string(units) + " days";
}

}  // namespace

QuickRiskSettings LoadQuickRiskSettings(const std::string& profileKey, const std::string& projectUnit) {
  QuickRiskSettings settings;
  // Set before the registry is read, because the current value is passed on as the default for
  // "Rounding".
  settings.rounding = projectUnit;
  const std::string key = QuickRiskKey(profileKey);
  settings.minimum = GetRegValue(RegistryRoot::CurrentUser, key, "Min", settings.minimum);
  settings.mostLikely = GetRegValue(RegistryRoot::CurrentUser, key, "Ml", settings.mostLikely);
  settings.maximum = GetRegValue(RegistryRoot::CurrentUser, key, "Max", settings.maximum);
  settings.rounding = GetRegValue(RegistryRoot::CurrentUser, key, "Rounding", settings.rounding);
  settings.overwriteExisting = ToLong(GetRegValue(RegistryRoot::CurrentUser, key, "OverwriteExisting", "1")) != 0;
  return settings;
}

void StoreQuickRiskSettings(const std::string& profileKey, const QuickRiskSettings& settings) {
  const std::string key = QuickRiskKey(profileKey);
  SetRegValue(RegistryRoot::CurrentUser, key, "Min", kRegSz, settings.minimum);
  SetRegValue(RegistryRoot::CurrentUser, key, "Ml", kRegSz, settings.mostLikely);
  SetRegValue(RegistryRoot::CurrentUser, key, "Max", kRegSz, settings.maximum);
  SetRegValue(RegistryRoot::CurrentUser, key, "Rounding", kRegSz, settings.rounding);
  SetRegValue(RegistryRoot::CurrentUser, key, "OverwriteExisting", kRegSz,
              std::string(settings.overwriteExisting ? "1" : "0"));
}

std::optional<QuickRiskRefusal> CheckQuickRiskPercentages(const QuickRiskSettings& settings) {
  const std::string* boxes[] = {&settings.minimum, &settings.mostLikely, &settings.maximum};
  double fractions[3] = {0, 0, 0};
  for (int box = 0; box < 3; ++box) {
    try {
      fractions[box] = Percent(*boxes[box]);
    } catch (const std::invalid_argument& error) {
      // The first box that holds no number ends the check, before any comparison is made.
      return QuickRiskRefusal{error.what(), box};
    }
  }
  // The negated comparison refuses equal values too: 100, 100 and 125 stop here with the focus on
  // box 0.
  if (!(fractions[0] < fractions[1])) return QuickRiskRefusal{"The Minimum is greater than the Most Likely", 0};
  if (!(fractions[1] < fractions[2])) return QuickRiskRefusal{"The Most Likely is greater than the Maximum", 2};
  return std::nullopt;
}

bool IsNumericKey(int keyCode) {
  return (keyCode >= 48 && keyCode <= 58) || (keyCode >= 37 && keyCode <= 40) || keyCode == 190 || keyCode == 8 ||
         keyCode == 46;
}

long QuickRiskUnits(double fraction, double minutes, double unitMinutes) {
  // Rounds to whole minutes first, then to whole units. With 2400 minutes left and a 480-minute
  // day, 0.9 gives 2160 minutes, or 4.5 days, which becomes 4; 1.25 gives 3000 minutes, or 6.25
  // days, which becomes 6. A step without a result counts as 0.
  const long rounded = RoundedToInt(fraction * minutes).value_or(0);
  return RoundedToInt(static_cast<double>(rounded) / unitMinutes).value_or(0);
}

void ApplyQuickRisk(Dispatch& project, const QuickRiskSettings& settings) {
  // Parsed before any task is touched, so a text that is no number throws with the project
  // unchanged.
  const double fractions[] = {Percent(settings.minimum), Percent(settings.mostLikely), Percent(settings.maximum)};
  // An 8-hour day gives 480 minutes. An unknown rounding name gives 0, which keeps every task from
  // being written.
  const double unitMinutes = settings.rounding == "Day"    ? std::nearbyint(MspNumber(project, "HoursPerDay") * 60.0)
                             : settings.rounding == "Hour" ? 60.0
                             : settings.rounding == "15 Minute" ? 15.0
                                                                 : 0.0;
  const Ref<Dispatch> tasks = MspObjectOf(project, "Tasks");
  const long count = tasks ? MspCollectionCount(*tasks) : 0;
  for (long row = 1; row <= count; ++row) {
    try {
      const Ref<Dispatch> task = MspItem(*tasks, row);
      // Blank rows come back as null and must be tested before the two property reads.
      if (!task || MspBool(*task, "Summary") || MspBool(*task, "ExternalTask")) continue;
      const double remaining = MspNumber(*task, "RemainingDuration");
      // Written as a negation so that a NaN is skipped along with zero and negative durations.
      if (!(remaining > 0)) continue;
      if (!settings.overwriteExisting && MspBool(*task, "Flag20")) continue;
      bool written = unitMinutes > 0;
      for (int estimate = 0; estimate < 3 && written; ++estimate) {
        const long units = QuickRiskUnits(fractions[estimate], remaining, unitMinutes);
        // A refused field ends the loop for this task and withholds the mark; estimates already
        // written stay, and the next task is still tried.
        try {
          MspCall(*task, "SetField", {Variant::I4(kDuration1 + estimate), Variant::Text(UnitsText(units, settings.rounding))});
        } catch (const std::exception&) {
          written = false;
        }
      }
      // The mark says the three estimates are there.
      if (written) MspCall(*task, "SetField", {Variant::I4(kFlag20), Variant::Text("Yes")});
    } catch (const std::exception&) {
      // A task the host cannot read is passed over.
    }
  }
}

}  // namespace quel
