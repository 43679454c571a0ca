/*
 * Builds the values a plan starts with and splits the template from which new task IDs are
 * numbered. Plain defaults come from the member initialisers of the settings structs; the
 * functions here add what those cannot hold, such as texts loaded from the string table, the parts
 * of the ID template, the levelling keys and the colour and percentile tables.
 */
#include "document/plan_settings.h"

#include <cstddef>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/string_ids.h"
#include "model/string_ids.h"

namespace quel {

namespace {

constexpr std::size_t kLinkCategoryCount = 256;

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Works backwards from the last '+': for "AB0010+5" it stands at index 6 and the digit scan stops
// at 2, giving prefix "AB", number 10, 4 digits and increment 5. Both failure checks come before
// the first write to parts.
bool ParseDefaultTaskId(std::string_view text, DefaultTaskIdTemplate& parts) {
  const std::size_t plus = text.rfind('+');
  if (plus == std::string_view::npos) return false;
  const int increment = ParseIntPrefix(text.substr(plus + 1));
  if (increment == 0) return false;

  std::size_t digitsBegin = plus;
  while (digitsBegin > 0 && IsAsciiDigit(text[digitsBegin - 1])) --digitsBegin;
  const std::string_view digits = text.substr(digitsBegin, plus - digitsBegin);

  parts.text = MakeUpper(text);
  parts.prefix = MakeUpper(text.substr(0, digitsBegin));
  parts.number = ParseIntPrefix(digits);
  parts.digits = static_cast<int>(digits.size());
  parts.increment = increment;
  return true;
}

// Unlike the built-in list in MakeBuiltInPlanSettings, this one has no kFieldPriority key, so the
// two must not be merged.
void RestoreDefaultLevelPriority(PlanLevellingSettings& levelling) {
  levelling.LevelPriorityName = LoadResString(kStrLevelPriorityName);
  levelling.LevelPriority = {LevelPriorityKey{kFieldTotalStartFloat}, LevelPriorityKey{kFieldFreeStartFloat}};
}

PlanSettings MakeBuiltInPlanSettings() {
  PlanSettings settings;
  settings.display.m_strWeekText = LoadResString(kStrWeekText);
  settings.riskView.m_strVARText = LoadResString(kStrCumulativeAxisTitle);
  settings.riskView.m_strVALText = LoadResString(kStrHitAxisTitle);
  settings.riskView.m_strHAText = LoadResString(kStrHorizontalAxisTitle);
  settings.defaultTask.Description = LoadResString(kStrNewTaskDescription);

  // The built-in ID template always parses; keep its parts in step with it.
  DefaultTaskIdTemplate id;
  if (ParseDefaultTaskId(settings.defaultTask.ID, id)) {
    settings.defaultTask.ID = id.text;
    settings.defaultTask.IdPrefix = id.prefix;
    settings.defaultTask.IdNumber = id.number;
    settings.defaultTask.IdDigits = id.digits;
    settings.defaultTask.IdIncrement = id.increment;
  }

  settings.levelling.LevelPriorityName = LoadResString(kStrLevelPriorityName);
  settings.levelling.LevelPriority = {LevelPriorityKey{kFieldPriority}, LevelPriorityKey{kFieldTotalStartFloat},
                                      LevelPriorityKey{kFieldFreeStartFloat}};
  return settings;
}

std::vector<ColourRef> MakeDefaultLinkColours() {
  // Category 0 and those from 5 up keep this black.
  std::vector<ColourRef> colours(kLinkCategoryCount, MakeRgb(0, 0, 0));
  colours[1] = MakeRgb(0, 255, 0);
  colours[2] = MakeRgb(0, 0, 255);
  colours[3] = MakeRgb(255, 255, 0);
  colours[4] = MakeRgb(255, 0, 255);
  return colours;
}

RiskPercentileTable MakeDefaultRiskPercentiles() {
  constexpr int kStart = 2;
  constexpr int kFinish = 3;
  constexpr int kCost = 5;
  // The table holds colours as int, which leaves room for -1 as no colour.
  const int blue = static_cast<int>(MakeRgb(0, 0, 255));
  const int green = static_cast<int>(MakeRgb(0, 255, 0));
  RiskPercentileTable table;
  // Assigning the six entries below keeps this capacity, so the table can grow to kCapacity
  // without reallocating.
  table.entries.reserve(RiskPercentileTable::kCapacity);
  table.entries = {{kStart, 50.0, blue}, {kFinish, 50.0, blue}, {kStart, 80.0, green},
                   {kFinish, 80.0, green}, {kCost, 50.0, -1},   {kCost, 80.0, -1}};
  table.groupName = "Risk Outputs";
  return table;
}

}  // namespace quel
