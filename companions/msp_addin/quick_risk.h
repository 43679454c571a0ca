#pragma once
// Quick risk: a three-point duration estimate for every ordinary task of
// the project in one step (percentages of the remaining duration rounded to
// whole days, hours or quarter hours), written into Duration1 to Duration3
// with their unit and marked in Flag20; the dialog's settings kept under
// the profile key's "MspRiskAddin\QuickRisk".
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel {

struct QuickRiskSettings {
  std::string minimum = "90";
  std::string mostLikely = "100";
  std::string maximum = "125";
  std::string rounding = "Day";
  bool overwriteExisting = true;
};

// The stored settings; the rounding unit defaults to the project's option
// `QuellarionUnit` (`projectUnit`), the stored one wins.
QuickRiskSettings LoadQuickRiskSettings(const std::string& profileKey, const std::string& projectUnit = "Day");
void StoreQuickRiskSettings(const std::string& profileKey, const QuickRiskSettings& settings);

// The three boxes read: a refusal names its text and the box that gets the
// focus (0 minimum, 1 most likely, 2 maximum).
struct QuickRiskRefusal {
  std::string text;
  int box;
};
std::optional<QuickRiskRefusal> CheckQuickRiskPercentages(const QuickRiskSettings& settings);

// Keys a percentage box takes: digits, arrows, the full stop, backspace, delete.
bool IsNumericKey(int keyCode);

// The whole units of `fraction` of `minutes`, halves to even both times.
long QuickRiskUnits(double fraction, double minutes, double unitMinutes);

// Writes the estimates into every plain task with remaining work (those
// with Flag20 only when overwriting); a step the host refuses is skipped.
void ApplyQuickRisk(Dispatch& project, const QuickRiskSettings& settings);

}  // namespace quel
